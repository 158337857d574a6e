/*
 * Drive the item editor and the new-folder dialog through a real main window as a user would, and
 * check the pattern, records and save state the window is left with. The fixture writes two small
 * files and a folder, shows a pattern, selects rows, and installs Script before an action is
 * triggered. Script routes the editor to a callback that acts on it and closes it with Cancel if
 * left open, while any other modal dialog goes to a second callback. Message-box answers are
 * queued in the dialog fake beforehand and their texts read back afterwards.
 */
#include <QDir>
#include <QFileInfo>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "engine/cipher/CipherKey.h"
#include "mainwin/itemedit/MaskFilter.h"
#include "mainwin/itemedit/TFrmItemEdit.h"
#include "mainwin/itemedit/TFrmNewDir.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/support/TempDir.h"
#include "ui_TFrmItemEdit.h"
#include "ui_TFrmNewDir.h"
#include "uishared/folderdlg/FolderBrowseDialog.h"

namespace hx::mainwin {
namespace {

using test::TempDir;

// The value the key field must show once the password has been typed and cleared again.
const QString kEmptyTextKey = QStringLiteral("D41D8CD98F00B204E9800998ECF8427E");
// The key stored with the edited row; it must come back unchanged whenever the password is left
// untouched.
const char* kKey1 = "0123456789ABCDEF0123456789ABCDEF";

// The key expected in a row after a password is typed with encryption on.
QString Md5(const char* password) {
    return QString::fromStdString(*engine::MD5HexUpper(password));
}

class ItemEditor : public test::MainWindowFixture {
protected:
    // a.txt and b.txt hold one and two bytes, and the folder exists, so paths the editor checks
    // for existence are found.
    void SetUp() override {
        window = MakeWindow();
        test::WriteFile(dir / "a.txt", "a");
        test::WriteFile(dir / "b.txt", "bb");
        test::MakeDirs(dir / "folder");
    }

    QString Path(const char* name) const { return QString::fromStdString(dir / name); }

    // Acts on the item editor as a user would: shows it, lets `act` work on it, and closes it
    // with Cancel when `act` left it open. Inner dialogs go to `inner`.
    void Script(std::function<void(TFrmItemEdit&)> act, std::function<int(QDialog&)> inner = {}) {
        // The editor is found by type, so inner dialogs it opens come through this same callback
        // and are passed on to `inner`, or rejected when none is given.
        dialogs.onModal = [this, act, inner](QDialog& dialog) {
            auto* editor = qobject_cast<TFrmItemEdit*>(&dialog);
            if (!editor) return inner ? inner(dialog) : int(QDialog::Rejected);
            editor->show();
            shownTitle = editor->windowTitle();
            act(*editor);
            // Whether `act` closed the editor is recorded before it is rejected, so tests can tell
            // a refused OK, which keeps the editor open, from an accepted one.
            leftOpen = editor->isVisible();
            if (leftOpen) editor->reject();
            // The editor's result is what the window sees as the modal outcome, whether it came
            // from `act` or from the reject above.
            return editor->result();
        };
    }

    // Encryption is on only when a non-empty key is given; the login fields are always filled so a
    // later edit can show they are kept.
    common::SourceItemRow SourceRow(const char* name, const char* key = "") {
        common::SourceItemRow row;
        row.path = dir / name;
        row.SrcNetLogin = true;
        row.SrcNetUser = "yamada";
        row.SrcNetPassword = "share-secret";
        row.cryptOn = *key != 0;
        row.primaryKey = key;
        return row;
    }

    void Show(std::vector<common::SourceItemRow> sources,
              std::vector<common::DestinationRow> destinations = {}) {
        common::Pattern pattern;
        pattern.sources = std::move(sources);
        pattern.destinations = std::move(destinations);
        window->ShowPattern(pattern);
    }

    // The selection is cleared first and the current item set too, so the commands see exactly one
    // chosen row.
    void Select(int row) {
        QTreeWidget& list = *window->ui().ListView_main;
        list.clearSelection();
        list.topLevelItem(row)->setSelected(true);
        list.setCurrentItem(list.topLevelItem(row));
    }

    std::vector<common::SourceItemRow> Sources() const { return window->CurrentPattern().sources; }
    bool SaveEnabled() const { return window->ui().Action_pat_koshin->isEnabled(); }

    TempDir dir;
    std::unique_ptr<TFrmMain> window;
    QString shownTitle;
    bool leftOpen = false;
};

// Each case starts from an unsaved-changes-free pattern, runs add or edit once, and checks the
// boxes shown, the rows left, the last row's key and the editor state.
TEST_F(ItemEditor, OutcomesOfAddingAndEditingASource) {
    enum class End { Ok, Cancel, Close };
    const QString missing = Path("missing.txt");
    const QString missingBox =
        QStringLiteral("指定されたファイル・フォルダが存在しません。\r処理を続行しますか？");
    const QString keyBox = QStringLiteral(
        "１次暗号キーが変更されています。変更前の暗号キーで暗号化されたファイルがある場合は、"
        "新しい暗号キーでは復号できません。\r処理を続行しますか？");
    const struct {
        const char* name;
        bool edit;  // edit the row of a.txt holding kKey1, else add
        QString path;
        const char* password;  // typed with encryption on; null: not touched
        End end;
        std::deque<uishared::BoxButton> answers;
        QStringList boxes;
        std::vector<std::string> rows;  // paths after the command
        QString lastKey;                // key of the last row after the command
        int state;                      // editor state after the command
    } cases[] = {
        {"empty path", false, "", nullptr, End::Ok, {}, {}, {}, "", 0},
        {"missing, No",
         false,
         missing,
         nullptr,
         End::Ok,
         {uishared::BoxButton::No},
         {missingBox},
         {},
         "",
         0},
        {"missing, Yes",
         false,
         missing,
         nullptr,
         End::Ok,
         {uishared::BoxButton::Yes},
         {missingBox},
         {dir / "missing.txt"},
         "",
         1},
        {"added without key",
         false,
         Path("b.txt"),
         nullptr,
         End::Ok,
         {},
         {},
         {dir / "b.txt"},
         "",
         1},
        {"cancel", false, Path("b.txt"), nullptr, End::Cancel, {}, {}, {}, "", 0},
        {"closed", false, Path("b.txt"), nullptr, End::Close, {}, {}, {}, "", 0},
        {"key changed, No",
         true,
         Path("a.txt"),
         "new",
         End::Ok,
         {uishared::BoxButton::No},
         {keyBox},
         {dir / "a.txt"},
         kKey1,
         0},
        {"key changed, Yes",
         true,
         Path("b.txt"),
         "new",
         End::Ok,
         {uishared::BoxButton::Yes},
         {keyBox},
         {dir / "b.txt"},
         Md5("new"),
         2},
        {"edit kept key", true, Path("a.txt"), nullptr, End::Ok, {}, {}, {dir / "a.txt"}, kKey1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Box texts and answers are reset on each pass so every case sees only its own boxes.
        dialogs.boxes.clear();
        dialogs.answers = c.answers;
        if (c.edit) {
            Show({SourceRow("a.txt", kKey1)});
            Select(0);
        } else {
            Show({});
        }
        // Marking the pattern saved here makes the save action's state depend only on this case's
        // command.
        window->MarkPatternSaved();
        Script([&](TFrmItemEdit& e) {
            e.ui().Edit_item_name->setText(c.path);
            if (c.password) {
                e.ui().CBox_crypt->setChecked(true);
                e.ui().Medit_crypt_key->setText(QString::fromUtf8(c.password));
            }
            if (c.end == End::Ok) e.ui().BitBtn_Edit_OK->click();
            if (c.end == End::Cancel) e.ui().BitBtn_Cancel->click();
            if (c.end == End::Close) e.close();
        });
        (c.edit ? window->ui().Action_BItem_Update : window->ui().Action_BItem_Add)->trigger();
        EXPECT_FALSE(leftOpen);
        EXPECT_EQ(dialogs.texts(), c.boxes);
        std::vector<std::string> paths;
        for (const auto& row : Sources())
            paths.push_back(row.path);
        EXPECT_EQ(paths, c.rows);
        // The key is checked only when a row exists; "missing, Yes" and the key-less add expect an
        // empty key.
        if (!paths.empty()) {
            EXPECT_EQ(QString::fromStdString(Sources().back().primaryKey.plain()), c.lastKey);
        }
        EXPECT_EQ(window->Records().FileItem.editorState, c.state);
        // A state of 0 means nothing was changed, so saving stays disabled; any other state must
        // enable it.
        const bool changed = c.state != 0;
        EXPECT_EQ(SaveEnabled(), changed);
    }
}

// The decrypt choice is stored as mode 2, and the typed password is kept only as its digest.
TEST_F(ItemEditor, AnAddedSourceCarriesItsLoginAndEncryptionAndNoSecretShows) {
    Script([&](TFrmItemEdit& e) {
        e.ui().Edit_item_name->setText(Path("a.txt"));
        e.ui().CBox1->setChecked(true);
        e.ui().Edit_User->setText("yamada");
        e.ui().MaskEdit_Pass->setText("share-secret");
        e.ui().CBox_crypt->setChecked(true);
        e.ui().RButton_dec->setChecked(true);
        e.ui().Medit_crypt_key->setText("pass");
        e.ui().BitBtn_Edit_OK->click();
    });
    window->ui().Action_BItem_Add->trigger();
    EXPECT_EQ(shownTitle, SourceEditorCaption());
    ASSERT_EQ(Sources().size(), 1u);
    const common::SourceItemRow row = Sources().front();
    EXPECT_TRUE(row.checked);
    EXPECT_TRUE(row.SrcNetLogin);
    EXPECT_EQ(row.SrcNetUser, "yamada");
    EXPECT_EQ(row.SrcNetPassword, "share-secret");
    EXPECT_TRUE(row.cryptOn);
    EXPECT_EQ(row.cryptMode, 2);
    EXPECT_EQ(QString::fromStdString(row.primaryKey.plain()), Md5("pass"));
    QTreeWidgetItem& item = *window->ui().ListView_main->topLevelItem(0);
    // No column of the list row may show the share password or the key digest.
    for (int column = 0; column < item.columnCount(); ++column) {
        EXPECT_FALSE(item.text(column).contains("share-secret")) << column;
        EXPECT_FALSE(item.text(column).contains(Md5("pass"))) << column;
    }

    // The same path again: refused, nothing added.
    dialogs.boxes.clear();
    // Adding the same path a second time is refused with a box naming the path, and the list keeps
    // one row.
    Script([&](TFrmItemEdit& e) {
        e.ui().Edit_item_name->setText(Path("a.txt"));
        e.ui().BitBtn_Edit_OK->click();
    });
    window->ui().Action_BItem_Add->trigger();
    EXPECT_EQ(dialogs.texts(),
              QStringList{Path("a.txt") + QStringLiteral(" は既に登録されてます。")});
    EXPECT_EQ(Sources().size(), 1u);
}

// In each case OK shows one box and leaves the editor open; no row is added and the state stays 0.
TEST_F(ItemEditor, RefusedOkKeepsTheEditorOpenAndAddsNothing) {
    const struct {
        const char* name;
        QString path;
        const char* password;
        bool encrypt;
    } cases[] = {
        {"encrypt without key", Path("a.txt"), nullptr, true},
        {"password outside the code page", Path("a.txt"), "pass\xF0\x9F\x98\x80", false},
        {"newline in the path", Path("a.txt") + "\nb", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        QString keyShown = "unset";
        Script([&](TFrmItemEdit& e) {
            e.ui().Edit_item_name->setText(c.path);
            if (c.encrypt || c.password) e.ui().CBox_crypt->setChecked(true);
            // Both radio buttons are set so the mode does not depend on the editor's starting
            // choice.
            e.ui().RButton_enc->setChecked(c.encrypt);
            e.ui().RButton_dec->setChecked(!c.encrypt);
            if (c.password) e.ui().Medit_crypt_key->setText(QString::fromUtf8(c.password));
            // The key field is read before OK; with no password typed, or one that is refused, it
            // must be empty.
            keyShown = e.ui().Edit_enc_firstkey->text();
            e.ui().BitBtn_Edit_OK->click();
        });
        window->ui().Action_BItem_Add->trigger();
        EXPECT_TRUE(leftOpen);
        EXPECT_TRUE(keyShown.isEmpty());
        EXPECT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_TRUE(Sources().empty());
        EXPECT_EQ(window->Records().FileItem.editorState, 0);
    }
}

// With the stored setting turned on, a new source's key field starts with the stored key, while an
// edited row shows its own key instead.
TEST_F(ItemEditor, StoredDefaultKeyFillsOnlyAnEmptyKeyAndAClearedPasswordGivesTheEmptyDigest) {
    ASSERT_TRUE(store.WriteText("Settings", "cryptkey", "1").ok());
    ASSERT_TRUE(
        store.WriteText("Settings", "enc_firstkey", "FEDCBA9876543210FEDCBA9876543210").ok());
    QString added, edited, cleared;
    Script([&](TFrmItemEdit& e) { added = e.ui().Edit_enc_firstkey->text(); });
    window->ui().Action_BItem_Add->trigger();
    EXPECT_EQ(added, "FEDCBA9876543210FEDCBA9876543210");

    Show({SourceRow("a.txt", kKey1)});
    Select(0);
    Script([&](TFrmItemEdit& e) {
        edited = e.ui().Edit_enc_firstkey->text();
        // Typing and then clearing the password must recompute the key from the empty password
        // rather than restore the row's stored key.
        e.ui().Medit_crypt_key->setText("typed");
        e.ui().Medit_crypt_key->clear();
        cleared = e.ui().Edit_enc_firstkey->text();
    });
    window->ui().Action_BItem_Update->trigger();
    EXPECT_EQ(edited, kKey1);
    EXPECT_EQ(cleared, kEmptyTextKey);
}

// A chosen folder gets a trailing separator in the source editor, except the root, which stays
// "/"; the destination editor takes the folder as chosen.
TEST_F(ItemEditor, ChosenFoldersAndTheFileChooser) {
    // The browser opens at the folder its field names (the nearest one that exists), else at
    // home.
    const struct {
        bool destination;
        QString field, startsAt, chosen, expected;
    } cases[] = {
        {false, "", QDir::homePath(), Path("folder"), Path("folder") + "/"},
        {false, Path("folder") + "/", Path("folder"), "/", "/"},
        {true, Path("folder") + "/not yet/made", Path("folder"), Path("folder"), Path("folder")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        QString shown, startedAt;
        Script(
            [&](TFrmItemEdit& e) {
                e.ui().Edit_item_name->setText(c.field);
                e.Spb_Dir_AddClick();
                shown = e.ui().Edit_item_name->text();
            },
            [&](QDialog& dialog) {
                auto& browser = static_cast<uishared::FolderBrowseDialog&>(dialog);
                startedAt = browser.SelectedFolder();
                browser.SelectFolder(c.chosen);
                return int(QDialog::Accepted);
            });
        (c.destination ? window->ui().Action_AItem_Add : window->ui().Action_BItem_Add)->trigger();
        EXPECT_EQ(startedAt, c.startsAt);
        EXPECT_EQ(shown, c.expected);
    }

    // The stored start folder is where the file chooser opens; the answer queued below is the file
    // it returns.
    ASSERT_TRUE(store.WriteText("Settings", "Inidir", dir.path()).ok());
    dialogs.openFileAnswers.push_back({Path("b.txt")});
    QString shown;
    Script([&](TFrmItemEdit& e) {
        e.Spb_File_AddClick();
        shown = e.ui().Edit_item_name->text();
    });
    window->ui().Action_BItem_Add->trigger();
    EXPECT_EQ(shown, Path("b.txt"));
    // Exactly one file request was made, and its title, folder, filter and accept button text are
    // checked.
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const uishared::FileRequest& request = dialogs.fileRequests.front();
    EXPECT_EQ(request.title, QStringLiteral("バックアップしたいファイルを選択"));
    EXPECT_EQ(request.folder, QString::fromStdString(dir.path()));
    EXPECT_EQ(request.filter, QStringLiteral("すべてのファイル (*.*) (*)"));
    EXPECT_EQ(request.acceptText, QStringLiteral("コピー元に設定"));
}

// Each name and pattern pair becomes "name (patterns)" with ';' turned into spaces and "*.*" into
// "*", pairs joined by ";;"; a mask with no usable pair falls back to the all-files filter.
TEST_F(ItemEditor, MaskBecomesAFileFilter) {
    const struct {
        QString mask;
        QString filter;
    } cases[] = {
        {"すべてのファイル (*.*)|*.*|", "すべてのファイル (*.*) (*)"},
        {"Text|*.txt;*.log|All|*.*", "Text (*.txt *.log);;All (*)"},
        {"", "すべてのファイル (*)"},
        {"no patterns", "すべてのファイル (*)"},
        {"|*.txt|", "すべてのファイル (*)"},
        {"Odd|*.(x)|", "すべてのファイル (*)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaskToFileFilter(c.mask), c.filter) << c.mask.toStdString();
}

// In the destination editor the same button opens the new-folder dialog instead of a file chooser,
// and the editor has a single page with the stored login filled in.
TEST_F(ItemEditor, DestinationThroughTheNewFolderDialogKeepsTheNetworkPage) {
    common::DestinationRow old{dir / "folder", true, false, "suzuki", "dest-secret"};
    Show({SourceRow("a.txt")}, {old});
    window->MarkPatternSaved();
    const QString made = Path("new/deeper");
    int pages = 0;
    QString pageName, user, password, shown;
    bool login = false;
    Script(
        [&](TFrmItemEdit& e) {
            e.Spb_File_AddClick();
            pages = e.ui().PageControl1->count();
            pageName = e.ui().PageControl1->widget(0)->objectName();
            login = e.ui().CBox1->isChecked();
            user = e.ui().Edit_User->text();
            password = e.ui().MaskEdit_Pass->text();
            shown = e.ui().Edit_item_name->text();
            e.ui().BitBtn_Edit_OK->click();
        },
        [&](QDialog& dialog) {
            auto& newDir = dynamic_cast<TFrmNewDir&>(dialog);
            newDir.show();
            // The typed path does not exist yet, so the dialog creates it, closes, and hands it to
            // the editor's name field.
            newDir.ui().EdtNewDir->setText(made);
            newDir.ui().Spb_Mkdir->click();
            return newDir.result();
        });
    window->ui().Action_AItem_Add->trigger();
    EXPECT_EQ(shownTitle, DestinationEditorCaption());
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(pageName, "TabSheet1");
    EXPECT_TRUE(login);
    EXPECT_EQ(user, "suzuki");
    EXPECT_EQ(password, "dest-secret");
    EXPECT_EQ(shown, made);
    const std::vector<common::DestinationRow> rows = window->CurrentPattern().destinations;
    ASSERT_EQ(rows.size(), 1u);
    // The new row keeps the old destination's login flags, user and password with only the path
    // replaced.
    EXPECT_EQ(rows.front(),
              (common::DestinationRow{dir / "new/deeper", true, false, "suzuki", "dest-secret"}));
    // The destination's login also goes into the logon record, and both the save and the run
    // actions become available.
    const engine::TLogonItem& logon = window->Records().LogonItem;
    EXPECT_EQ(logon.logIn, "True");
    EXPECT_EQ(logon.password, "dest-secret");
    EXPECT_TRUE(SaveEnabled());
    EXPECT_TRUE(window->ui().Action_koushin->isEnabled());
}

// The window is shown and sized so the list has a viewport in which the empty area below the rows
// can be hit.
TEST_F(ItemEditor, ADoubleClickAnywhereInTheDestinationListOpensTheDestinationEditor) {
    window->resize(700, 567);
    window->show();
    QTreeWidget& list = *window->ui().ListView_sub;
    for (bool withRow : {false, true}) {
        SCOPED_TRACE(withRow ? "below the row" : "empty list");
        std::vector<common::DestinationRow> destinations;
        if (withRow) {
            destinations.emplace_back();
            destinations.back().path = dir / "folder";
        }
        Show({SourceRow("a.txt")}, destinations);
        int opened = 0;
        Script([&](TFrmItemEdit&) { ++opened; });
        shownTitle.clear();
        // A point three pixels above the viewport's bottom, asserted below to hold no row, in both
        // an empty list and one with a single row.
        const QPoint empty(10, list.viewport()->height() - 3);
        ASSERT_EQ(list.itemAt(empty), nullptr);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, empty);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(shownTitle, DestinationEditorCaption());
    }
    // On the row itself: once, not once for the row and once for the list.
    int opened = 0;
    Script([&](TFrmItemEdit&) { ++opened; });
    const QRect row = list.visualItemRect(list.topLevelItem(0));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(opened, 1);
}

// A path that cannot be made shows the failure box, hands nothing on and leaves the dialog open;
// only the nested new path is created and closes it.
TEST_F(ItemEditor, NewFolderDialogOutcomes) {
    test::WriteFile(dir / "plain", "x");
    const QString failed = QStringLiteral("ディレクトリ作成に失敗しました。");
    const struct {
        const char* name;
        QString typed;
        QStringList boxes;
        bool handed;
    } cases[] = {
        {"existing",
         Path("folder"),
         {QStringLiteral("ディレクトリはすでに存在しています。")},
         false},
        {"nested new", Path("n1/n2/n3"), {}, true},
        {"relative", "relative/new", {failed}, false},
        {"empty", "", {failed}, false},
        {"parent is a file", Path("plain/new"), {failed}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        // Each case builds its own dialog directly, with no item editor, so only the dialog's own
        // boxes are recorded.
        TFrmNewDir newDir(nullptr, dialogs, {});
        newDir.show();
        newDir.ui().EdtNewDir->setText(c.typed);
        newDir.ui().Spb_Mkdir->click();
        EXPECT_EQ(dialogs.texts(), c.boxes);
        EXPECT_EQ(newDir.NewFolderPath(), c.handed ? c.typed : QString());
        EXPECT_EQ(newDir.isVisible(), !c.handed);
    }
    EXPECT_TRUE(QFileInfo(Path("n1/n2/n3")).isDir());
    // A relative path must not be created relative to the process's working folder.
    EXPECT_FALSE(QFileInfo(QDir::current().filePath("relative")).exists());

    // The helper browse puts the chosen folder, with its separator, in front of the name.
    TFrmNewDir newDir(nullptr, dialogs, {});
    // The browser this button opens is answered with the test folder.
    dialogs.onModal = [&](QDialog& dialog) {
        static_cast<uishared::FolderBrowseDialog&>(dialog).SelectFolder(Path("folder"));
        return int(QDialog::Accepted);
    };
    newDir.Spb_AfterClick();
    EXPECT_EQ(newDir.ui().EdtNewDir->text(), Path("folder") + "/");
}

// Moving the first row up or the last row down changes nothing and leaves saving off; a move
// inside the list keeps the whole row, check mark and key included.
TEST_F(ItemEditor, MovingARowKeepsItWholeAndMarksThePatternChanged) {
    common::SourceItemRow first = SourceRow("a.txt", kKey1);
    first.checked = false;
    Show({first, SourceRow("b.txt"), SourceRow("folder")});
    window->MarkPatternSaved();

    Select(0);
    window->ui().Action_Item_Up->trigger();
    Select(2);
    window->ui().Action_Item_Down->trigger();
    EXPECT_EQ(Sources()[0], first);
    EXPECT_FALSE(SaveEnabled());

    Select(0);
    window->ui().Action_Item_Down->trigger();
    std::vector<common::SourceItemRow> rows = Sources();
    EXPECT_EQ(rows[1], first);
    EXPECT_EQ(rows[0].path, dir / "b.txt");
    // The current item follows the moved row, so a second move acts on the same row.
    EXPECT_EQ(window->ui().ListView_main->currentItem(),
              window->ui().ListView_main->topLevelItem(1));
    EXPECT_TRUE(SaveEnabled());

    // Moving it back up restores the first row unchanged.
    window->ui().Action_Item_Up->trigger();
    EXPECT_EQ(Sources()[0], first);
}

// The pattern is reloaded before each spin box so the save action starts off; one step up on
// either must turn it on.
TEST_F(ItemEditor, OneClickOnEachUpDownMarksTheOptionsChanged) {
    const std::string path = DataPath("updown.hxp");
    WritePattern(path, common::Pattern{});
    for (QSpinBox* upDown : {window->ui().EdtSedkazu, window->ui().Edit_sec}) {
        SCOPED_TRACE(upDown->objectName().toStdString());
        ASSERT_TRUE(window->LoadPatternIntoWindow(QString::fromStdString(path)));
        ASSERT_FALSE(SaveEnabled());
        upDown->stepUp();
        EXPECT_TRUE(SaveEnabled());
    }
}

}  // namespace
}  // namespace hx::mainwin
