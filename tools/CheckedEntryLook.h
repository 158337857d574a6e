#pragma once

class QTreeWidgetItem;

// How the tool windows draw an entry of a checked path list (the options dialog's pattern
// lists, the backup wizard's sources): blue when its path is compressed, struck out in silver
// when it is unchecked, which wins over blue.
namespace hx::tools {

void ShowCheckedEntryLook(QTreeWidgetItem& item, bool compressed);

}  // namespace hx::tools
