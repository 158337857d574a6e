#pragma once

#include <QStringList>

class QFileDialog;

namespace hx::uishared {

// Makes `dialog` the programs' file chooser: Qt's own, the same on every desktop, speaking
// Japanese whatever the locale (sizes and dates in the Japanese form, folders named as the
// lists name them), with its size, type and date columns as wide as their texts.
// Every name typed into its name field or selected in it is taken.
void PrepareFileChooser(QFileDialog& dialog);

// The names in a chooser's name field: the text as one name, or each name in double quotes
// when it holds any ("a.txt" "b c").
QStringList TypedFileNames(const QString& text);

}  // namespace hx::uishared
