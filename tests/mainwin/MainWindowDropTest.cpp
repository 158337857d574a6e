/*
 * Tests dropping files from a file manager onto the main window. DroppedSourcePaths turns the
 * drop's URLs into local paths, and the window's drag-enter and drop handlers add them as checked
 * source rows. The handlers take a copy action even when a move is proposed. Folders get a
 * trailing separator, and non-local URLs and names that do not round-trip through the local file
 * name encoding are left out. A duplicate gives a message, and the names after it are still added.
 */
#include <QDropEvent>
#include <QMimeData>
#include <QTreeWidget>

#include "mainwin/DroppedFiles.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/support/TempDir.h"

namespace hx::mainwin {
namespace {

class MainWindowDrop : public test::MainWindowFixture {
protected:
    // Decodes a path from the local 8-bit file name encoding, as Qt does for file names.
    QString Local(const std::string& path) const {
        return QFile::decodeName(QByteArray::fromStdString(path));
    }

    // Drops the paths on the window as a file manager proposing a move would, and lets the
    // window add them; gives the action the window took.
    Qt::DropAction Drop(TFrmMain& window, const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        // Both actions are offered and a move is proposed, so a CopyAction result means the window
        // overrode the proposal.
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(QPoint(10, 10), offered, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setDropAction(Qt::MoveAction);
        QCoreApplication::sendEvent(&window, &enter);
        // If enter is refused or not switched to copy, no drop event is sent, matching a real
        // drag.
        if (!enter.isAccepted() || enter.dropAction() != Qt::CopyAction) return Qt::IgnoreAction;
        QDropEvent event(QPointF(10, 10), offered, &data, Qt::LeftButton, Qt::NoModifier);
        event.setDropAction(Qt::MoveAction);
        QCoreApplication::sendEvent(&window, &event);
        // Runs queued events so that any work the drop handler deferred reaches the list before
        // the caller reads it.
        QCoreApplication::processEvents();
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }

    // Gives the first-column texts of ListView_main, from top to bottom.
    QStringList Rows(TFrmMain& window) {
        QStringList rows;
        QTreeWidget& list = *window.ui().ListView_main;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            rows << list.topLevelItem(i)->text(0);
        return rows;
    }

    test::TempDir dir;
};

TEST_F(MainWindowDrop, DroppedLocalPathsInOrderWithFoldersEndingInASeparator) {
    test::WriteFile(dir / "with space.txt", "1");
    test::MakeDirs(dir / "folder");
    test::WriteFile(dir / "caf\xe9.txt", "2");  // Latin-1 bytes: not valid UTF-8
    // A file manager sends such a name percent-encoded byte for byte.
    QUrl odd =
        QUrl::fromEncoded(QUrl::fromLocalFile(Local(dir.path())).toEncoded() + "/caf%E9.txt");
    ASSERT_TRUE(odd.isLocalFile());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Local(dir / "with space.txt")), odd,
                  QUrl("https://example.org/a.txt"), QUrl::fromLocalFile(Local(dir / "folder")),
                  QUrl::fromLocalFile(Local(dir / "folder/"))});
    // The odd name would decode to other bytes (U+FFFD), naming no file: it is left out.
    EXPECT_NE(QFile::encodeName(QFile::decodeName("caf\xe9.txt")), QByteArray("caf\xe9.txt"));
    // The https URL is left out. The folder dropped with and without a slash gives the same
    // separator-ended path both times, and the result keeps both copies.
    EXPECT_EQ(DroppedSourcePaths(data),
              QStringList(
                  {Local(dir / "with space.txt"), Local(dir / "folder/"), Local(dir / "folder/")}));
}

TEST_F(MainWindowDrop, DropAddsCheckedSourceRowsAndMarksThePatternChanged) {
    test::WriteFile(dir / "with space.txt", "1");
    test::MakeDirs(dir / "folder");
    auto window = MakeWindow();
    EXPECT_TRUE(window->acceptDrops());
    EXPECT_FALSE(window->ui().Action_pat_koshin->isEnabled());
    // The files stay where they are: the drop takes a copy of the names, never a move.
    EXPECT_EQ(Drop(*window, {Local(dir / "with space.txt"), Local(dir / "folder")}),
              Qt::CopyAction);
    // The folder row ends in a separator although it was dropped without one.
    EXPECT_EQ(Rows(*window), QStringList({Local(dir / "with space.txt"), Local(dir / "folder/")}));
    QTreeWidget& list = *window->ui().ListView_main;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        EXPECT_EQ(list.topLevelItem(i)->checkState(0), Qt::Checked);
        // Each added row must also carry an icon.
        EXPECT_FALSE(list.topLevelItem(i)->icon(0).isNull());
    }
    EXPECT_TRUE(window->PatternChanges().ListsModified);
    EXPECT_TRUE(window->ui().Action_pat_koshin->isEnabled());
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(MainWindowDrop, ADuplicateGivesItsMessageAndTheNamesAfterItAreStillAdded) {
    test::WriteFile(dir / "a.txt", "1");
    test::WriteFile(dir / "b.txt", "2");
    auto window = MakeWindow();
    Drop(*window, {Local(dir / "a.txt")});
    EXPECT_TRUE(dialogs.boxes.empty());
    Drop(*window, {Local(dir / "a.txt"), Local(dir / "b.txt")});
    // Only a.txt repeats. One message names it, and b.txt, dropped after it, is still added.
    EXPECT_EQ(dialogs.texts(), QStringList(Local(dir / "a.txt") + " は既に登録されてます。"));
    EXPECT_EQ(Rows(*window), QStringList({Local(dir / "a.txt"), Local(dir / "b.txt")}));
}

TEST_F(MainWindowDrop, ADropWithoutLocalFilesIsRefused) {
    auto window = MakeWindow();
    QMimeData data;
    data.setUrls({QUrl("https://example.org/a.txt")});
    data.setText("plain text");
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // ignore() clears acceptance first, so isAccepted is true afterwards only if the window
    // accepts the event.
    enter.ignore();
    QCoreApplication::sendEvent(window.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_EQ(window->ui().ListView_main->topLevelItemCount(), 0);
}

}  // namespace
}  // namespace hx::mainwin
