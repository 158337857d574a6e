/*
 * Orders the source list by a signed column key: NextSortKey turns a header click into the next
 * key, CompareSourceRows ranks two rows under it, and SortSourceRows reorders the list's own
 * top-level items by that ranking, keeping the current item selected.
 */
#include "mainwin/pattern/SourceSort.h"

#include <QCollator>
#include <QLocale>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace hx::mainwin {

namespace {

constexpr int kSizeKey = 2;

int Sign(long long value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

}  // namespace

int NextSortKey(int key, int column) {
    // Example: key 2 and a click on column 1 give -2; key -2 and a click on column 3 give 4.
    return std::abs(key) == column + 1 ? -key : column + 1;
}

long long SizeSortValue(const QString& sizeText) {
    // Drops the two-character unit, then the separators: "1,024KB" becomes "1,024" and then 1024;
    // "<DIR>" becomes "<DI", which is no number and gives 0.
    QString digits = sizeText.chopped(std::min<qsizetype>(2, sizeText.size()));
    digits.remove(',');
    bool number = false;
    const long long value = digits.toLongLong(&number);
    return number ? value : 0;
}

int CompareSourceRows(const QTreeWidgetItem& a, const QTreeWidgetItem& b, int key,
                      const QCollator& collator) {
    if (key == 0) return 0;
    const int column = std::abs(key) - 1;
    int result = 0;
    if (std::abs(key) == kSizeKey) {
        // As numbers: a padded text misorders sizes of ten digits and more.
        result = Sign(SizeSortValue(a.text(column)) - SizeSortValue(b.text(column)));
    } else {
        result = Sign(collator.compare(a.text(column), b.text(column)));
    }
    return key < 0 ? -result : result;
}

void SortSourceRows(QTreeWidget& list, int key) {
    QCollator collator{QLocale::system()};
    collator.setCaseSensitivity(Qt::CaseSensitive);
    QTreeWidgetItem* current = list.currentItem();
    std::vector<QTreeWidgetItem*> rows;
    while (list.topLevelItemCount() > 0)
        rows.push_back(list.takeTopLevelItem(0));
    std::stable_sort(rows.begin(), rows.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return CompareSourceRows(*a, *b, key, collator) < 0;
    });
    for (QTreeWidgetItem* row : rows)
        list.addTopLevelItem(row);
    if (current) list.setCurrentItem(current);
}

}  // namespace hx::mainwin
