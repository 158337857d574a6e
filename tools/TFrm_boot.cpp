/*
 * Lists the enabled entries of the startup pattern list found in the data folder, shows a
 * pattern's name when its row is clicked, and on OK keeps that pattern's name and folder and
 * accepts. ChooseStartupPattern builds the dialog, centres it on a screen, runs it modally through
 * the DialogService, and returns the choice or nothing. BootPatternName gives both the label text
 * and the chosen name, so the two always agree.
 */
#include "tools/TFrm_boot.h"

#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "common/pattern/PatternListFile.h"
#include "ui_TFrm_boot.h"
#include "uishared/dialogs/DialogService.h"

namespace hx::tools {

QString BootPatternName(const QString& path) {
    // The part after the last "/". With no "/", lastIndexOf gives -1 and the whole path is kept.
    const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // Example: "/d/p/daily.hxp" becomes "daily.hxp", then "daily". For a name of four characters
    // or fewer, max gives 0 and the result is empty.
    return fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
}

TFrm_boot::TFrm_boot(const QString& dataFolder, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrm_boot>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The data folder ends in "/", so the list's file name can be appended directly. The path is
    // built in local bytes.
    const std::string path =
        QFile::encodeName(dataFolder).toStdString() +
        std::string(common::PatternListFileName(common::PatternListKind::Boot));
    // A file that exists but cannot be read is not written over: the list stays empty.
    if (auto entries = common::ReadPatternListCreating(path); entries.ok()) {
        for (const common::PatternListEntry& entry : *entries) {
            if (!entry.enabled) continue;
            // Constructing with the tree as parent adds the row to it. The tree owns the item.
            new QTreeWidgetItem(ui_->ListView_boot_pat,
                                {QFile::decodeName(QByteArray::fromStdString(entry.path))});
        }
    }
    connect(ui_->ListView_boot_pat, &QTreeWidget::itemClicked, this,
            &TFrm_boot::ListView_boot_patClick);
    connect(ui_->Button_ok, &QPushButton::clicked, this, &TFrm_boot::Button_okClick);
    connect(ui_->Button_cancel, &QPushButton::clicked, this, &TFrm_boot::Button_cancelClick);
}

TFrm_boot::~TFrm_boot() = default;

QString TFrm_boot::SelectedPath() const {
    const QTreeWidgetItem* item = ui_->ListView_boot_pat->currentItem();
    // currentItem can stay set after a selection is cleared, so the row must also be selected.
    return item && item->isSelected() ? item->text(0) : QString();
}

void TFrm_boot::ListView_boot_patClick() {
    const QString path = SelectedPath();
    if (!path.isEmpty()) ui_->Label_patname->setText(BootPatternName(path));
}

void TFrm_boot::Button_okClick() {
    const QString path = SelectedPath();
    if (path.isEmpty()) return;
    // The folder part keeps its closing "/".
    chosen_ = {BootPatternName(path), path.left(path.lastIndexOf(QLatin1Char('/')) + 1)};
    accept();
}

void TFrm_boot::Button_cancelClick() {
    reject();
}

std::optional<std::pair<QString, QString>> ChooseStartupPattern(uishared::DialogService& dialogs,
                                                                const QString& dataFolder,
                                                                QWidget* parent) {
    TFrm_boot chooser(dataFolder, parent);
    // Sizes the dialog first, so rect() below gives its final size for centring.
    chooser.adjustSize();
    // Uses the parent's screen, or the primary screen when there is no parent. With neither, the
    // dialog keeps its default position.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        chooser.move(screen->availableGeometry().center() - chooser.rect().center());
    // Returns nothing on cancel or on closing the window, even if a row was selected.
    if (dialogs.RunModal(chooser) != QDialog::Accepted) return std::nullopt;
    return chooser.Chosen();
}

}  // namespace hx::tools
