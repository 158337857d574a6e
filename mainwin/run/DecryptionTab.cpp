#include "mainwin/run/DecryptionTab.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QLineEdit>
#include <QTabWidget>
#include <QUrl>

#include "engine/base/ResultLines.h"
#include "engine/cipher/CipherKey.h"
#include "engine/cipher/EncryptedCopy.h"
#include "engine/progress/ProgressCounters.h"
#include "mainwin/PatternLists.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/commands/MainToolHost.h"
#include "mainwin/run/RunBoxes.h"
#include "mainwin/run/RunGate.h"
#include "mainwin/run/SettingsKeyMaterial.h"
#include "platform/ErrorText.h"
#include "platform/Paths.h"
#include "ui_TFrmMain.h"
#include "uishared/PathText.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::mainwin::run {

namespace {

constexpr const char* kDecryptedPrefix = "(復号済)";

}  // namespace

DecryptionTab::DecryptionTab(TFrmMain& window, DecryptFileFn decryptFile)
    : w_(window), decryptFile_(std::move(decryptFile)), engine_(window.Host()) {
    // The password shows as "*" characters, whatever the style's own mask is.
    w_.ui().Medit_crypt_key->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // The key field shows a result, not a place to type: button face, bold fixed pitch.
    QLineEdit& key = *w_.ui().Edit_enc_firstkey;
    QPalette palette = key.palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    key.setPalette(palette);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(true);
    key.setFont(font);
}

void DecryptionTab::Medit_crypt_keyChange() {
    Result<std::string> key = engine::MD5HexUpper(w_.ui().Medit_crypt_key->text().toStdString());
    passwordUnrepresentable_ = !key.ok();
    w_.ui().Edit_enc_firstkey->setText(key.ok() ? QString::fromStdString(*key) : QString());
}

void DecryptionTab::Button_decodeClick() {
    RunGate::Pass pass = w_.Gate().Enter(WorkKind::Decryption);
    if (!pass) return;
    w_.Host().Run().CancelRequested = false;

    uishared::FileRequest request;
    request.owner = &w_;
    request.title = QStringLiteral("復号するファイルを選択");
    request.filter = QStringLiteral("すべてのファイル (*)");
    request.multiple = true;
    const std::vector<common::DestinationRow> rows = ReadDestinationRows(*w_.ui().ListView_sub);
    if (!rows.empty()) request.folder = uishared::PathText(rows.front().path);

    const std::string keyText = CipherKeyText();
    if (keyText.empty()) return;
    const QStringList files = w_.Services().dialogs.ChooseOpenFiles(request);
    if (files.isEmpty()) return;
    w_.ui().PControl1->setCurrentWidget(w_.ui().TSheet1);
    DecryptFiles(files, keyText);
    commands::OpenWithDesktop(w_, QUrl::fromLocalFile(QFileInfo(files.front()).absolutePath()));
}

std::string DecryptionTab::CipherKeyText() {
    if (passwordUnrepresentable_) {
        w_.WarnBeep();
        PositionedWarning(w_,
                          QStringLiteral("パスワードにシフトJISで表せない文字が含まれています。\r"
                                         "暗号化に使用したパスワードを入力してください。"));
        return {};
    }
    const QString primaryKey = w_.ui().Edit_enc_firstkey->text();
    if (primaryKey.isEmpty()) {
        // However the warning is closed, nothing is decrypted: an empty key would turn every
        // chosen file into meaningless "(復号済)" data.
        w_.WarnBeep();
        PositionedWarning(w_, QStringLiteral("パスワードが設定されていません。\r"
                                             "暗号化に使用したパスワードを入力してください。"));
        return {};
    }
    SettingsKeyMaterial material(w_.Services().store);
    Result<std::string> keyText = engine::DeriveCipherKey(primaryKey.toStdString(), material);
    if (!keyText.ok()) {
        w_.WarnBeep();
        ErrorBox(w_, QStringLiteral("暗号キーを作成できません: ") +
                         QString::fromStdString(platform::ErrorText(keyText.error())));
        return {};
    }
    return *keyText;
}

void DecryptionTab::DecryptFiles(const QStringList& files, const std::string& keyText) {
    engine::RunState& run = w_.Host().Run();
    for (const QString& file : files) {
        if (run.CancelRequested) break;
        const std::string source = uishared::PathBytes(file);
        const std::string target =
            platform::ParentWithSep(source) + kDecryptedPrefix + platform::FileNameOf(source);
        run.LastErrorCode = 0;
        const bool decrypted = decryptFile_
                                   ? decryptFile_(engine_, source, target, keyText)
                                   : engine::DecryptCopyFile(engine_, source, target, keyText);
        // A cancelled file records no error code and gets no line.
        if (decrypted || run.LastErrorCode == 0) continue;
        engine::CountLogLine(engine_);
        w_.Host().AddResultLine(engine::ErrorLineText(
            run.LastErrorCode,
            engine::PanePath(engine_, source) + " --> " + engine::PanePath(engine_, target)));
    }
    w_.Host().FlushDisplay();
}

}  // namespace hx::mainwin::run
