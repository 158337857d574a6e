#include "mainwin/mail/RunNoticeMail.h"

#include <QCoreApplication>
#include <cstdio>

#include "mainwin/TFrmMain.h"
#include "mainwin/mail/NoticeMail.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::mail {

void SendRunNoticeMail(TFrmMain& window, engine::TMailMsg& mail, const std::string& mainLogPath,
                       const std::string& errorLogPath) {
    NoticeMailCall call;
    call.store = &window.Services().store;
    call.mail = &mail;
    call.errorCount = window.Host().Run().ErrorCount;
    call.mainLogPath = mainLogPath;
    call.errorLogPath = errorLogPath;
    call.addPaneLine = [&window](const std::string& line) { window.Host().AddResultLine(line); };
    call.processPendingMessages = [&window] {
        window.Host().FlushDisplay();
        QCoreApplication::processEvents();
    };
    call.warnBox = [&window](const std::string& text) {
        window.WarnBeep();
        window.Host().FlushDisplay();
        uishared::BoxRequest request;
        request.owner = &window;
        request.text = QString::fromStdString(text);
        window.Services().dialogs.ShowBox(request);
    };
    call.reportFailure = [](const std::string& reason) {
        std::fprintf(stderr, "notice mail: %s\n", reason.c_str());
    };
    SendNoticeMail(call);
}

}  // namespace hx::mainwin::mail
