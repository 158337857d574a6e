/*
 * Turns the typed password into a primary key as it changes, and on the decode click derives the
 * cipher key from that key and the stored key material, lets the user choose files and decrypts
 * each one beside itself. The click takes the run gate first and checks the key before any dialog
 * opens. It then hands the files to DecryptFiles, which reports one line for each decrypted or
 * refused file. The decrypting step is the injected function when one is given, else the engine's
 * decrypting copy, run on the tab's own engine.
 */
#include "mainwin/run/DecryptionTab.h"

#include <QFileInfo>
#include <QUrl>
#include <cerrno>

#include "engine/base/ResultLines.h"
#include "engine/cipher/CipherKey.h"
#include "engine/cipher/EncryptedCopy.h"
#include "engine/progress/ProgressCounters.h"
#include "mainwin/MainWindowHost.h"
#include "mainwin/run/RunBoxes.h"
#include "mainwin/run/RunGate.h"
#include "mainwin/run/SettingsKeyMaterial.h"
#include "platform/ErrorText.h"
#include "platform/Paths.h"
#include "uishared/PathText.h"

namespace hx::mainwin::run {

namespace {

// Goes before the file name only, so "/data/a.bin" decrypts into "/data/(復号済)a.bin".
constexpr const char* kDecryptedPrefix = "(復号済)";

// The refused file's line. Bad padding is what a wrong key gives: the system's text for it
// ("bad message") tells no user that.
std::string RefusedLine(int code, const std::string& what) {
    // Only EBADMSG gets its own text; any other code keeps the engine's usual error line.
    if (code != EBADMSG) return engine::ErrorLineText(code, what);
    return "Error:" + std::to_string(code) + " " + what + " --- 鍵が違うか、ファイルが壊れています";
}

}  // namespace

DecryptionTab::DecryptionTab(RunView view, DecryptFileFn decryptFile)
    : view_(view), decryptFile_(std::move(decryptFile)), engine_(view.host) {}

void DecryptionTab::Medit_crypt_keyChange() {
    // A failed hash marks the password as unrepresentable and clears the shown key, so
    // CipherKeyText checks the flag before it checks for an empty key.
    Result<std::string> key = engine::MD5HexUpper(view_.pages.Password().toStdString());
    passwordUnrepresentable_ = !key.ok();
    view_.pages.ShowPrimaryKey(key.ok() ? QString::fromStdString(*key) : QString());
}

void DecryptionTab::Button_decodeClick(const common::Pattern& shown) {
    RunGate::Pass pass = view_.gate.Enter(WorkKind::Decryption);
    // Another run, restore or decryption holds the gate, so the click does nothing; the pass lives
    // until the method returns.
    if (!pass) return;
    // Cleared on each click so that a cancel left from an earlier run does not stop the first
    // file.
    view_.host.Run().CancelRequested = false;

    uishared::FileRequest request;
    request.title = QStringLiteral("復号するファイルを選択");
    request.filter = QStringLiteral("すべてのファイル (*)");
    request.multiple = true;
    if (!shown.destinations.empty()) {
        request.folder = uishared::PathText(shown.destinations.front().path);
    }

    // The key comes before the file dialog, so a missing or underivable key is reported without
    // asking for files.
    const std::string keyText = CipherKeyText();
    if (keyText.empty()) return;
    const QStringList files = view_.dialogs.ChooseOpenFiles(request);
    if (files.isEmpty()) return;
    view_.progress.ShowResultPage();
    DecryptFiles(files, keyText);
    view_.host.FlushDisplay();
    view_.progress.StillBars();
    // Only the first chosen file's folder is opened.
    view_.window.OpenWithDesktop(QUrl::fromLocalFile(QFileInfo(files.front()).absolutePath()));
}

std::string DecryptionTab::CipherKeyText() {
    if (passwordUnrepresentable_) {
        view_.dialogs.WarnBeep();
        PositionedWarning(view_.dialogs,
                          QStringLiteral("パスワードにシフトJISで表せない文字が含まれています。\r"
                                         "暗号化に使用したパスワードを入力してください。"));
        return {};
    }
    const QString primaryKey = view_.pages.PrimaryKey();
    if (primaryKey.isEmpty()) {
        // However the warning is closed, nothing is decrypted: an empty key would turn every
        // chosen file into meaningless "(復号済)" data.
        view_.dialogs.WarnBeep();
        PositionedWarning(view_.dialogs,
                          QStringLiteral("パスワードが設定されていません。\r"
                                         "暗号化に使用したパスワードを入力してください。"));
        return {};
    }
    SettingsKeyMaterial material(view_.store);
    Result<std::string> keyText = engine::DeriveCipherKey(primaryKey.toStdString(), material);
    if (!keyText.ok()) {
        view_.dialogs.WarnBeep();
        ErrorBox(view_.dialogs, QStringLiteral("暗号キーを作成できません: ") +
                                    QString::fromStdString(platform::ErrorText(keyText.error())));
        return {};
    }
    return *keyText;
}

void DecryptionTab::DecryptFiles(const QStringList& files, const std::string& keyText) {
    engine::RunState& run = view_.host.Run();
    for (const QString& file : files) {
        // Checked before each file, so a cancel during one file stops the files after it.
        if (run.CancelRequested) break;
        const std::string source = uishared::PathBytes(file);
        const std::string target =
            platform::ParentWithSep(source) + kDecryptedPrefix + platform::FileNameOf(source);
        // Reset so that a nonzero code afterwards can only come from this file's decryption.
        run.LastErrorCode = 0;
        // No item or restore runs here: the chosen file is decrypted beside itself, as named.
        const bool decrypted = decryptFile_ ? decryptFile_(engine_, source, target, keyText)
                                            : engine::DecryptCopyFile(engine_, engine::CopyRoots{},
                                                                      source, target, keyText);
        if (decrypted) {
            engine::CountLogLine(engine_);
            view_.host.AddCopyLine(platform::DisplayPath(source), platform::DisplayPath(target));
            continue;
        }
        // A cancelled file records no error code and gets no line.
        if (run.LastErrorCode == 0) continue;
        engine::CountLogLine(engine_);
        view_.host.AddResultLine(RefusedLine(
            run.LastErrorCode,
            engine::PanePath(engine_, source) + " --> " + engine::PanePath(engine_, target)));
    }
    view_.host.FlushDisplay();
}

}  // namespace hx::mainwin::run
