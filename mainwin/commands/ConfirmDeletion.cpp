/*
 * Shows the deletion question through the window's dialog service as a Yes/No question box, after
 * the warning beep.
 */
#include "mainwin/commands/ConfirmDeletion.h"

#include "mainwin/commands/CommandView.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::commands {

bool ConfirmDeletion(WindowBoxes& boxes, const QString& question) {
    boxes.WarnBeep();
    uishared::BoxRequest request;
    request.owner = boxes.Owner();
    request.text = question;
    request.icon = uishared::BoxIcon::Question;
    request.buttons = {uishared::BoxButton::Yes, uishared::BoxButton::No};
    // Yes is the default button, but an unattended box answers No, so only an explicit Yes returns
    // true.
    request.defaultButton = uishared::BoxButton::Yes;
    request.unattendedAnswer = uishared::BoxButton::No;
    return boxes.Dialogs().ShowBox(request) == uishared::BoxButton::Yes;
}

}  // namespace hx::mainwin::commands
