#include "mainwin/commands/ConfirmDeletion.h"

#include "mainwin/TFrmMain.h"
#include "mainwin/dialogs/DialogService.h"

namespace hx::mainwin::commands {

bool ConfirmDeletion(TFrmMain& window, const QString& question) {
    window.WarnBeep();
    BoxRequest request;
    request.owner = &window;
    request.text = question;
    request.icon = BoxIcon::Question;
    request.buttons = {BoxButton::Yes, BoxButton::No};
    request.defaultButton = BoxButton::Yes;
    request.unattendedAnswer = BoxButton::No;
    return window.Services().dialogs.ShowBox(request) == BoxButton::Yes;
}

}  // namespace hx::mainwin::commands
