#include "mainwin/run/RunBoxes.h"

#include "mainwin/TFrmMain.h"
#include "mainwin/dialogs/DialogService.h"

namespace hx::mainwin::run {

namespace {

BoxButton Show(TFrmMain& window, BoxRequest request) {
    request.owner = &window;
    window.Host().FlushDisplay();
    return window.Services().dialogs.ShowBox(request);
}

// A box whose only button is Yes.
BoxRequest SingleYes(const QString& text, BoxIcon icon) {
    BoxRequest request;
    request.text = text;
    request.icon = icon;
    request.buttons = {BoxButton::Yes};
    request.defaultButton = BoxButton::Yes;
    return request;
}

}  // namespace

void ErrorBox(TFrmMain& window, const QString& text) {
    Show(window, SingleYes(text, BoxIcon::Error));
}

void PositionedWarning(TFrmMain& window, const QString& text) {
    BoxRequest request = SingleYes(text, BoxIcon::Warning);
    request.position = QuestionPosition(window);
    Show(window, request);
}

bool AskPositioned(TFrmMain& window, const QString& text) {
    BoxRequest request;
    request.text = text;
    request.icon = BoxIcon::Warning;
    request.buttons = {BoxButton::Yes, BoxButton::No};
    request.defaultButton = BoxButton::Yes;
    request.unattendedAnswer = BoxButton::No;
    request.position = QuestionPosition(window);
    return Show(window, request) == BoxButton::Yes;
}

std::tm LocalTime(const std::function<std::tm()>& now) {
    if (now) return now();
    std::time_t clock = std::time(nullptr);
    std::tm local{};
    localtime_r(&clock, &local);
    return local;
}

}  // namespace hx::mainwin::run
