// Connects the main window's controls to the pattern commands: the lists, the pattern files,
// the option page and the source rows.
#include <QAction>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "mainwin/MainWindowCommandView.h"
#include "mainwin/OptionChangeCheck.h"
#include "mainwin/TFrmMain.h"
#include "mainwin/commands/PatternEditing.h"
#include "mainwin/pattern/CheckedRowLook.h"
#include "mainwin/pattern/PatternPageRules.h"
#include "ui_TFrmMain.h"

namespace hx::mainwin {

namespace {

// Triggers `action` at each double click in the list, on a row or on the empty part below
// the rows, so the destination can be chosen from an empty list too.
class DoubleClickAnywhere : public QObject {
public:
    DoubleClickAnywhere(QTreeWidget& list, QAction& action) : QObject(&list), action_(action) {
        list.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            action_.trigger();
        }
        return false;
    }

private:
    QAction& action_;
};

// Tells the page commands when the focus leaves the size field for another control of the
// window; a box or another window taking the focus is no leaving. Ends with the commands.
class SizeFieldLeaving : public QObject {
public:
    SizeFieldLeaving(QLineEdit& field, commands::PatternPageCommands& page)
        : QObject(&page), field_(field), page_(page) {
        field.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &field_ && event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                page_.SizeLeft();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit& field_;
    commands::PatternPageCommands& page_;
};

}  // namespace

void ConnectListCommands(TFrmMain& window, commands::PatternEditing& editing) {
    Ui::TFrmMain& ui = window.ui();
    TFrmMain* w = &window;
    commands::SourceListCommands* sources = &editing.sources;
    QTreeWidget& list = *ui.ListView_main;
    list.setItemDelegate(new CheckedRowDelegate(&list));
    list.header()->setSectionsClickable(true);
    QObject::connect(ui.Action_item_del, &QAction::triggered, w,
                     [sources] { sources->DeleteSelected(); });
    QObject::connect(ui.Action_item_alldel, &QAction::triggered, w,
                     [sources] { sources->Empty(); });
    QObject::connect(list.header(), &QHeaderView::sectionClicked, w,
                     [sources](int column) { sources->ColumnClicked(column); });
    // A click, or a check mark changed from the keyboard: only a changed mark counts.
    QObject::connect(&list, &QTreeWidget::itemClicked, w, [w] { w->CheckMarksClicked(false); });
    QObject::connect(&list, &QTreeWidget::itemChanged, w, [w] { w->CheckMarksClicked(false); });

    commands::ExclusionListCommands* exclusions = &editing.exclusions;
    QTreeWidget& excluded = *ui.Lvexc;
    excluded.setItemDelegate(new CheckedRowDelegate(&excluded));
    QObject::connect(ui.SpbexcFileAdd, &QPushButton::clicked, w,
                     [exclusions] { exclusions->AddFiles(); });
    QObject::connect(ui.SpbexcDirAdd, &QPushButton::clicked, w,
                     [exclusions] { exclusions->AddFolder(); });
    QObject::connect(ui.SpbexcDel, &QPushButton::clicked, w,
                     [exclusions] { exclusions->Delete(); });
    QObject::connect(ui.SpbexcAllDel, &QPushButton::clicked, w,
                     [exclusions] { exclusions->Empty(); });
    QObject::connect(&excluded, &QTreeWidget::itemClicked, w, [w] { w->CheckMarksClicked(true); });
    QObject::connect(&excluded, &QTreeWidget::itemChanged, w, [w] { w->CheckMarksClicked(true); });
}

void ConnectPatternFileCommands(TFrmMain& window, commands::PatternFileCommands& files) {
    Ui::TFrmMain& ui = window.ui();
    commands::PatternFileCommands* f = &files;
    QObject::connect(ui.Action_pat_new, &QAction::triggered, &window, [f] { f->NewPattern(); });
    QObject::connect(ui.Action_pat_kizon, &QAction::triggered, &window, [f] { f->OpenPattern(); });
    QObject::connect(ui.Action_pat_koshin, &QAction::triggered, &window, [f] { f->Save(); });
    QObject::connect(ui.Action_pattern_save, &QAction::triggered, &window, [f] { f->SaveAs(); });
}

void ConnectPatternPageCommands(TFrmMain& window, commands::PatternPageCommands& page) {
    Ui::TFrmMain& ui = window.ui();
    TFrmMain* w = &window;
    commands::PatternPageCommands* p = &page;
    ui.EdtSedkazu->setWrapping(true);
    ConnectOptionChangeCheck(ui, p, [&ui] { ApplyOptionEnabling(ui); });
    ApplyOptionEnabling(ui);
    // The date is part of the option signature: a date picked is a change until it is picked
    // back.
    QObject::connect(ui.DateTimePicker, &QDateEdit::dateChanged, p,
                     [w] { w->OptionChangeCheck(); });
    QObject::connect(ui.Edt_jyogai_size, &QLineEdit::textEdited, p, [p] { p->SizeChanged(); });
    // A size set otherwise (an assistive tool) is a change as well; only typing gets the check.
    QObject::connect(ui.Edt_jyogai_size, &QLineEdit::textChanged, p,
                     [w] { w->MarkOptionsModified(); });
    new SizeFieldLeaving(*ui.Edt_jyogai_size, page);
    QObject::connect(ui.SpbSedFolder, &QToolButton::clicked, p, [p] {
        p->ChooseFolder(QStringLiteral("ファイル世代を作るフォルダの指定"),
                        commands::PageField::GenerationFolder);
    });
    QObject::connect(ui.Spb_del_dir, &QToolButton::clicked, p, [p] {
        p->ChooseFolder(QStringLiteral("削除ファイルの移動先を指定"),
                        commands::PageField::DeletedFilesFolder);
    });
    QObject::connect(ui.Spb_Vol, &QToolButton::clicked, p, [p] { p->ReadVolumeLabel(); });
}

void ConnectSourceRowCommands(TFrmMain& window, commands::SourceRowCommands& rows) {
    Ui::TFrmMain& ui = window.ui();
    commands::SourceRowCommands* r = &rows;
    auto on = [&window](QAction* action, auto handler) {
        QObject::connect(action, &QAction::triggered, &window, handler);
    };
    on(ui.Action_BItem_Add, [r] { r->AddSource(); });
    on(ui.Action_BItem_Update, [r] { r->EditSource(); });
    on(ui.Action_AItem_Add, [r] { r->ChooseDestination(); });
    on(ui.Action_Item_Up, [r] { r->MoveSource(-1); });
    on(ui.Action_Item_Down, [r] { r->MoveSource(+1); });
    QObject::connect(ui.ListView_main, &QTreeWidget::itemDoubleClicked, &window,
                     [action = ui.Action_BItem_Update] { action->trigger(); });
    new DoubleClickAnywhere(*ui.ListView_sub, *ui.Action_AItem_Add);
}

void ConnectPatternEditing(TFrmMain& window, commands::PatternEditing& editing) {
    ConnectHistoryMenu(window, editing.history);
    ConnectPatternFileCommands(window, editing.files);
    ConnectPatternPageCommands(window, editing.page);
    ConnectListCommands(window, editing);
    ConnectSourceRowCommands(window, editing.rows);
}

}  // namespace hx::mainwin