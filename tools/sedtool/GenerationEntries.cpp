/*
 * Builds the list row for each generation file and sorts rows by a signed key, column + 1, whose
 * sign gives the direction. Number columns are compared by parsing their display texts back into
 * numbers. Text columns go through localeAwareCompare, reduced to -1, 0 or 1 so that a descending
 * key can simply negate the result.
 */
#include "tools/sedtool/GenerationEntries.h"

#include <algorithm>
#include <cstdlib>

#include "engine/listtext/ListTexts.h"
#include "platform/Attributes.h"
#include "platform/Paths.h"
#include "platform/TypeName.h"
#include "tools/sedtool/GenerationSearch.h"

namespace hx::tools {

namespace {

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

int Sign(int value) {
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

// "$[12]" → 12; whatever is not a whole number counts 0 ("$[x").
long long GenerationNumber(const QString& text) {
    bool ok = false;
    // A text too short to hold both brackets, such as "$[", leaves an empty middle that fails to
    // parse and counts 0.
    const long long n = text.mid(2, text.size() - 3).toLongLong(&ok);
    return ok ? n : 0;
}

// "1,234KB" → 1234; "<DIR>" and the like count 0.
long long SizeNumber(const QString& text) {
    // Drops the last two characters, the unit, and then every thousands separator before parsing.
    QString digits = text.left(text.size() - 2);
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const long long n = digits.toLongLong(&ok);
    return ok ? n : 0;
}

template <class T>
int Order(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

}  // namespace

GenerationEntry MakeGenerationEntry(const std::string& generation) {
    GenerationEntry entry;
    entry.path = generation;
    entry.caption = Text(platform::DisplayPath(GenerationBasePath(generation)));
    entry.number = Text(platform::DisplayPath(GenerationNumberText(generation)));
    entry.size = Text(engine::FileSizeText(generation));
    entry.type = platform::TypeNameText(entry.caption);
    entry.date = Text(engine::FileDateText(generation));
    entry.attributes = Text(engine::FileAttrText(generation));
    const std::uint32_t word = platform::GetAttributes(generation);
    // The invalid value is checked first: an unreadable file reports every attribute bit, which
    // would otherwise count as compressed.
    entry.compressed = word != platform::kAttrInvalid && (word & platform::kAttrCompressed);
    return entry;
}

int SortKeyAfterClick(int key, int column) {
    // For example, key 2 (column 1 ascending) with a click on column 1 gives -2; with a click on
    // column 3 it gives 4.
    return std::abs(key) == column + 1 ? -key : column + 1;
}

int CompareEntries(const GenerationEntry& a, const GenerationEntry& b, int key) {
    int result = 0;
    switch (std::abs(key)) {
        case 1:
            result = Sign(a.caption.localeAwareCompare(b.caption));
            break;
        case 2:
            result = Order(GenerationNumber(a.number), GenerationNumber(b.number));
            break;
        case 3:
            result = Order(SizeNumber(a.size), SizeNumber(b.size));
            break;
        case 4:
            result = Sign(a.type.localeAwareCompare(b.type));
            break;
        case 5:
            result = Sign(a.date.localeAwareCompare(b.date));
            break;
        case 6:
            result = Sign(a.attributes.localeAwareCompare(b.attributes));
            break;
        // A key of 0 or beyond 6 calls every pair equal, so a stable sort leaves the order
        // unchanged.
        default:
            break;
    }
    return key < 0 ? -result : result;
}

void SortEntries(std::vector<GenerationEntry>& entries, int key) {
    std::stable_sort(entries.begin(), entries.end(),
                     [key](const GenerationEntry& a, const GenerationEntry& b) {
                         // Sorting needs a strict ordering, so only a result below zero counts as
                         // "before".
                         return CompareEntries(a, b, key) < 0;
                     });
}

QString FoundCountText(std::size_t count) {
    return QString::number(count) + QStringLiteral(" 個の世代が見つかりました。");
}

}  // namespace hx::tools
