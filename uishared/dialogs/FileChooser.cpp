#include "uishared/dialogs/FileChooser.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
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

}  // namespace

void PrepareFileChooser(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new JapaneseFileTexts(&dialog));
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        look::KeepColumnsFitted(*details, {kSize, kType, kDate});
    }
    dialog.resize(dialog.sizeHint().expandedTo(kLeastSize));
}

}  // namespace hx::uishared
