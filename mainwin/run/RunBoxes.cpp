#include "mainwin/run/RunBoxes.h"

#include "mainwin/TFrmMain.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::run {

namespace {

uishared::BoxButton Show(TFrmMain& window, uishared::BoxRequest request) {
    request.owner = &window;
    window.Host().FlushDisplay();
    return window.Services().dialogs.ShowBox(request);
}

// A box whose only button is Yes.
uishared::BoxRequest SingleYes(const QString& text, uishared::BoxIcon icon) {
    uishared::BoxRequest request;
    request.text = text;
    request.icon = icon;
    request.buttons = {uishared::BoxButton::Yes};
    request.defaultButton = uishared::BoxButton::Yes;
    return request;
}

}  // namespace

void ErrorBox(TFrmMain& window, const QString& text) {
    Show(window, SingleYes(text, uishared::BoxIcon::Error));
}

void PositionedWarning(TFrmMain& window, const QString& text) {
    uishared::BoxRequest request = SingleYes(text, uishared::BoxIcon::Warning);
    request.position = uishared::QuestionPosition(window);
    Show(window, request);
}

bool AskPositioned(TFrmMain& window, const QString& text) {
    uishared::BoxRequest request;
    request.text = text;
    request.icon = uishared::BoxIcon::Warning;
    request.buttons = {uishared::BoxButton::Yes, uishared::BoxButton::No};
    request.defaultButton = uishared::BoxButton::Yes;
    request.unattendedAnswer = uishared::BoxButton::No;
    request.position = uishared::QuestionPosition(window);
    return Show(window, request) == uishared::BoxButton::Yes;
}

std::tm LocalTime(const std::function<std::tm()>& now) {
    if (now) return now();
    std::time_t clock = std::time(nullptr);
    std::tm local{};
    localtime_r(&clock, &local);
    return local;
}

}  // namespace hx::mainwin::run
