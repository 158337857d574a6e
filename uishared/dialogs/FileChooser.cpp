#include "uishared/dialogs/FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QTreeView>

#include "platform/TypeName.h"
#include "uishared/look/ColumnFit.h"

namespace hx::uishared {

namespace {

enum Column { kName, kSize, kType, kDate };

// Room for a name, a size, a long type name and a date side by side.
constexpr QSize kLeastSize(760, 440);

// Qt's file model writes sizes and dates in the system locale's form and has no Japanese
// name for a folder; these texts come from the programs' own locale instead.
class JapaneseFileTexts : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() == kName) {
            return QIdentityProxyModel::data(index, role);
        }
        const QModelIndex source = mapToSource(index);
        const bool folder = files->isDir(source);
        switch (index.column()) {
            case kSize:
                return folder ? QString() : QLocale().formattedDataSize(files->size(source));
            case kType:
                if (folder) return platform::TypeNameText(files->filePath(source));
                break;
            case kDate:
                return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
            default:
                break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Qt's chooser matches the names typed into its name field against its view through the file
// model's own indexes, which over a proxy model match no row: typing several names leaves a
// stray selection, and a selection wins over the typed names. The view's selection is made
// the typed names here instead: all of them when each has its row, else none, and the chooser
// then takes the names as typed (and names a missing one when it is accepted).
void SelectTypedNames(QFileDialog& dialog, const QLineEdit& field) {
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    auto* proxy = view ? qobject_cast<QAbstractProxyModel*>(view->model()) : nullptr;
    auto* files = proxy ? qobject_cast<QFileSystemModel*>(proxy->sourceModel()) : nullptr;
    const QStringList names = TypedFileNames(field.text());
    if (!files || !field.hasFocus() || names.isEmpty()) return;
    const QDir folder = dialog.directory();
    QItemSelection rows;
    for (const QString& name : names) {
        const QModelIndex row = proxy->mapFromSource(files->index(folder.absoluteFilePath(name)));
        if (!row.isValid()) {
            rows.clear();
            break;
        }
        rows.select(row, row);
    }
    view->selectionModel()->select(rows,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace

QStringList TypedFileNames(const QString& text) {
    if (!text.contains(u'"')) return text.isEmpty() ? QStringList() : QStringList{text};
    QStringList names;
    const QStringList parts = text.split(u'"');
    for (qsizetype i = 1; i < parts.size(); i += 2) {
        if (!parts[i].isEmpty()) names << parts[i];
    }
    return names;
}

void PrepareFileChooser(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new JapaneseFileTexts(&dialog));
    if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        // After Qt's own matching, which this corrects.
        QObject::connect(field, &QLineEdit::textChanged, &dialog,
                         [&dialog, field] { SelectTypedNames(dialog, *field); });
    }
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        look::KeepColumnsFitted(*details, {kSize, kType, kDate});
    }
    dialog.resize(dialog.sizeHint().expandedTo(kLeastSize));
}

}  // namespace hx::uishared
