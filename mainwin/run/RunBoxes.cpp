/*
 * Builds the boxes a run, a restore or a decryption shows and hands each to RunDialogs::ShowBox,
 * whose second argument picks the window's question place over the system default place. LocalTime
 * gives the injected time when one is set, otherwise the clock's.
 */
#include "mainwin/run/RunBoxes.h"

#include "mainwin/run/RunView.h"

namespace hx::mainwin::run {

namespace {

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

void ErrorBox(RunDialogs& dialogs, const QString& text) {
    dialogs.ShowBox(SingleYes(text, uishared::BoxIcon::Error), false);
}

void PositionedWarning(RunDialogs& dialogs, const QString& text) {
    dialogs.ShowBox(SingleYes(text, uishared::BoxIcon::Warning), true);
}

bool AskPositioned(RunDialogs& dialogs, const QString& text) {
    uishared::BoxRequest request;
    request.text = text;
    request.icon = uishared::BoxIcon::Question;
    request.buttons = {uishared::BoxButton::Yes, uishared::BoxButton::No};
    request.defaultButton = uishared::BoxButton::Yes;
    // With nobody to answer, the box returns No, so the question returns false.
    request.unattendedAnswer = uishared::BoxButton::No;
    return dialogs.ShowBox(request, true) == uishared::BoxButton::Yes;
}

std::tm LocalTime(const std::function<std::tm()>& now) {
    if (now) return now();
    std::time_t clock = std::time(nullptr);
    std::tm local{};
    // localtime_r fills a caller-owned struct rather than shared static storage.
    localtime_r(&clock, &local);
    return local;
}

}  // namespace hx::mainwin::run
