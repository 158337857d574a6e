/*
 * Fills a NoticeMailCall from the run's view and hands it to SendNoticeMail. The store, the mail
 * message, the run's error count and the two log paths go in as data. Four callbacks go in as
 * well: one writes lines to the result pane, one flushes the display and pumps Qt events, one
 * warns with a beep and a box, and one writes failures to standard error.
 */
#include "mainwin/mail/RunNoticeMail.h"

#include <QCoreApplication>

#include "mainwin/MainWindowHost.h"
#include "mainwin/mail/NoticeMail.h"
#include "mainwin/run/RunView.h"
#include "platform/DisplayText.h"
#include "platform/StandardError.h"

namespace hx::mainwin::mail {

void SendRunNoticeMail(const run::RunView& view, engine::TMailMsg& mail,
                       const std::string& mainLogPath, const std::string& errorLogPath) {
    NoticeMailCall call;
    call.store = &view.store;
    call.mail = &mail;
    call.errorCount = view.host.Run().ErrorCount;
    call.mainLogPath = mainLogPath;
    call.errorLogPath = errorLogPath;
    // The lambdas capture `view` by reference, so they may only be called while `view` still
    // lives, which holds for the duration of SendNoticeMail.
    call.addPaneLine = [&view](const std::string& line) { view.host.AddResultLine(line); };
    call.processPendingMessages = [&view] {
        view.host.FlushDisplay();
        QCoreApplication::processEvents();
    };
    call.warnBox = [&view](const std::string& text) {
        view.dialogs.WarnBeep();
        uishared::BoxRequest request;
        request.text = QString::fromStdString(text);
        view.dialogs.ShowBox(request, false);
    };
    call.reportFailure = [](const std::string& reason) {
        platform::WriteStandardError("notice mail: " + platform::DisplayText(reason));
    };
    SendNoticeMail(call);
}

}  // namespace hx::mainwin::mail
