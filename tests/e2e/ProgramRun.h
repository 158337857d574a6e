#pragma once

// Starting the real program, and the peers it talks to, as a user or a cron job would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "common/pattern/PatternFileWriter.h"
#include "common/settings/SettingsStore.h"
#include "platform/Cp932.h"
#include "tests/support/TempDir.h"

namespace hx::test {

struct Child {
    int status = -1;
    bool exited = false;  // ended by itself within the time allowed
    bool exitedWith(int code) const {
        return exited && WIFEXITED(status) && WEXITSTATUS(status) == code;
    }
};

// The texts as the null-ended array exec takes; valid while `texts` lives.
inline std::vector<char*> ExecArray(const std::vector<std::string>& texts) {
    std::vector<char*> array;
    for (const auto& t : texts)
        array.push_back(const_cast<char*>(t.c_str()));
    array.push_back(nullptr);
    return array;
}

// Starts `argv` with exactly `env` (nothing inherited), its standard error into the file
// `errorFile` when one is named; 0 when it could not be started.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::string& errorFile = {}) {
    std::vector<char*> args = ExecArray(argv);
    std::vector<char*> envp = ExecArray(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errorFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : pid;
}

// Waits at most a minute for the child to end by itself, calling `meanwhile` every 20 ms;
// a child still running then is killed.
inline Child WaitFor(pid_t pid, const std::function<void()>& meanwhile = {}) {
    Child child;
    if (pid <= 0) return child;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &child.status, WNOHANG) == pid) {
            child.exited = true;
            return child;
        }
        if (meanwhile) meanwhile();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &child.status, 0);
    return child;
}

inline Child RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
                        const std::function<void(pid_t)>& meanwhile = {},
                        const std::string& errorFile = {}) {
    std::vector<std::string> argv{HX2000_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t pid = Spawn(argv, env, errorFile);
    return WaitFor(
        pid, meanwhile ? std::function<void()>([&] { meanwhile(pid); }) : std::function<void()>());
}

// The log's text with every time and weekday replaced by "T" and "W"; the bytes must be CP932.
inline std::string Masked(const std::string& cp932) {
    auto utf8 = platform::Cp932ToUtf8(cp932);
    EXPECT_TRUE(utf8.has_value());
    std::string text = std::regex_replace(
        utf8.value_or(""),
        std::regex("\\d{4}年\\d{1,2}月\\d{1,2}日 \\d{1,2}時\\d{1,2}分\\d{1,2}秒"), "T");
    return std::regex_replace(text, std::regex("(日|月|火|水|木|金|土)曜日"), "W");
}

// Saves at `path` a pattern of `sources` into `destination` (no destination row when empty),
// sealed under the key kept in `settingsFolder`; `adjust` sets the rest.
inline void SavePattern(const std::string& settingsFolder, const std::string& path,
                        const std::vector<std::string>& sources, const std::string& destination,
                        const std::function<void(common::Pattern&)>& adjust = {}) {
    common::Pattern p;
    for (const std::string& source : sources)
        p.sources.emplace_back().path = source;
    if (!destination.empty()) p.destinations.emplace_back().path = destination;
    if (adjust) adjust(p);
    common::SettingsStore store(settingsFolder);
    common::SecretBoxSealer sealer(store.secrets());
    ASSERT_TRUE(common::SavePatternFile(path, p, sealer).ok());
}

// A fresh HOME with its settings and data folders, and a small source tree src/ (three files,
// one in a subfolder, one with a Japanese name), for starting the program in.
struct ProgramSandbox : ::testing::Test {
    TempDir dir;
    std::string home = dir / "home";
    std::string config = home + "/.config";
    std::string data = home + "/.local/share/hx2000/";
    std::string logs = dir / "ログ/";

    void SetUp() override {
        MakeDirs(config + "/hx2000");
        MakeDirs(data);
        MakeDirs(dir / "run");
        ::chmod((dir / "run").c_str(), 0700);
        MakeDirs(dir / "src/sub");
        WriteFile(dir / "src/a.txt", "alpha");
        WriteFile(dir / "src/sub/b.txt", "beta");
        WriteFile(dir / "src/日本語.txt", "nihongo");
    }

    // The settings: the start-up pattern, the log folder, and `extra` lines.
    void WriteSettings(const std::string& startupPattern, const std::string& extra) {
        std::string reg =
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings]\r\n"
            "\"PatFile\"=\"" +
            startupPattern + "\"\r\n\"logdir\"=\"" + logs + "\"\r\n" + extra + "\r\n";
        WriteFile(config + "/hx2000/user.reg", *platform::Utf8ToCp932(reg));
    }

    // A pattern not run yet, in the flat layout; `adjust` sets the rest.
    void SavePattern(const std::string& path, const std::vector<std::string>& sources,
                     const std::string& destination,
                     const std::function<void(common::Pattern&)>& adjust = {}) {
        test::SavePattern(config + "/hx2000", path, sources, destination, [&](common::Pattern& p) {
            p.statusLine = "未実行";
            p.options.keepTree = false;
            if (adjust) adjust(p);
        });
    }

    std::vector<std::string> Env(const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> env{"HOME=" + home,
                                     "XDG_CONFIG_HOME=" + config,
                                     "XDG_DATA_HOME=" + home + "/.local/share",
                                     "XDG_RUNTIME_DIR=" + dir / "run",
                                     "LANG=C.UTF-8",
                                     "PATH=/usr/bin:/bin"};
        env.insert(env.end(), extra.begin(), extra.end());
        return env;
    }

    // The first line of a file (a pattern's status line), masked.
    std::string FirstLine(const std::string& path) {
        std::string text = ReadFile(path);
        return Masked(text.substr(0, text.find("\r\n")));
    }
};

}  // namespace hx::test
