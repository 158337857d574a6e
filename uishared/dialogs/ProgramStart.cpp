/*
 * Start-up helpers for use before the application object exists: choosing a headless platform,
 * copying the arguments, and turning out-of-memory or system errors from the rest of main into a
 * message and status 2.
 */
#include "uishared/dialogs/ProgramStart.h"

#include <cerrno>
#include <cstdlib>
#include <new>
#include <string>
#include <system_error>

#include "platform/ErrorText.h"
#include "platform/StandardError.h"

namespace hx::uishared {

namespace {

bool Unset(const char* name) {
    const char* value = std::getenv(name);
    // An empty value counts as unset, just as a missing one does.
    return !value || !*value;
}

}  // namespace

void ChooseHeadlessPlatform() {
    if (Unset("DISPLAY") && Unset("WAYLAND_DISPLAY") && Unset("QT_QPA_PLATFORM")) {
        // Reached only when QT_QPA_PLATFORM is unset or empty, so an explicit choice is never
        // overridden.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
}

QStringList ProgramArguments(int argc, char** argv) {
    QStringList arguments;
    // Starts at 1 to skip the program's name, and decodes each argument from the local 8-bit
    // encoding.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int RunWithinLimits(const char* program, const std::function<int()>& rest) {
    int code = 0;
    try {
        // Only system_error and bad_alloc are caught here, and any other exception passes through.
        return rest();
    } catch (const std::system_error& stopped) {
        code = stopped.code().value();
    } catch (const std::bad_alloc&) {
        code = ENOMEM;
    }
    platform::WriteStandardError(std::string(program) + ": " + platform::ErrorText(code));
    // The errno-style code becomes the reason text after the program's name.
    return 2;
}

}  // namespace hx::uishared
