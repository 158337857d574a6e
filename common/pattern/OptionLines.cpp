/*
 * Lays out the pattern file's option block as six constant tables, gathered in file order behind
 * OptionGroups(). Each table entry has a key, a kind and a pointer to a member of
 * PatternOptionValues. AppendOptionLines turns one entry into the lines the writer writes, and
 * SignaturePiece turns it into the option signature's text. For most kinds the first just calls
 * the second, so a value has one text in both places. Callers walk OptionGroups() in order and
 * call one of the functions for each entry; the tables hold no other state.
 */
#include "common/pattern/OptionLines.h"

#include "common/pattern/Pattern.h"
#include "common/pattern/PatternTextIo.h"

namespace hx::common {

namespace {

using V = PatternOptionValues;
using K = OptionLineKind;

// Each helper fills only the member pointer its kind reads and leaves the others null or zero;
// SignaturePiece uses just the pointer that matches the kind.
constexpr OptionLine Check(std::string_view name, bool V::*field) {
    return {name, K::Check, field};
}
// A button is "True" when the group's int equals its number. With compareRule 3, RButton6 is
// "True" and RButton4, 5, 7 and RButton_Archive are "False". A value that matches no button makes
// them all "False".
constexpr OptionLine Radio(std::string_view name, int V::*group, int button) {
    return {name, K::Radio, nullptr, group, button};
}
constexpr OptionLine Text(std::string_view name, std::string V::*field) {
    return {name, K::Text, nullptr, nullptr, 0, field};
}
// Used for kinds that are not read through a member pointer; the functions below choose the field
// from the kind alone.
constexpr OptionLine Other(std::string_view name, OptionLineKind kind) {
    return {name, kind};
}

// Entry order is the order of the lines in the file. Inserting, dropping or moving an entry shifts
// every later value, so readers that count positions would read the wrong line.
constexpr OptionLine kBackup[] = {
    Check("CBox1", &V::subfolders),
    Check("CBox2", &V::noNewFiles),
    Check("CBox3", &V::overwriteIgnoringAttributes),
    Radio("RButton4", &V::compareRule, 1),
    Radio("RButton5", &V::compareRule, 2),
    Radio("RButton6", &V::compareRule, 3),
    Radio("RButton7", &V::compareRule, 4),
    Check("CBox15", &V::sync),
    Check("CBox16", &V::askBeforeDelete),
    Check("CBox17", &V::removeOrphanFolders),
    Check("CBox18", &V::deleteIgnoringAttributes),
    Check("CBox21", &V::emptyFolders),
    Check("CBox22", &V::keepTree),
    Check("CBox23", &V::moveOrphans),
    Text("Edit_del_dir", &V::moveFolder),
    Check("CBox24", &V::convertAttributes),
    Check("CBox25", &V::convertReadOnly),
    Check("CBox26", &V::convertArchive),
    Check("CBox27", &V::convertCompressed),
    Check("CBox28", &V::convertHidden),
    Check("CBox29", &V::convertSystem),
    Check("CBox30", &V::attributeChangesCount),
    Radio("RButton_Archive", &V::compareRule, 5),
    Check("CBox_Archive_clear", &V::clearArchiveBit),
};

constexpr OptionLine kFileName[] = {
    Radio("RButton1", &V::nameCase, 1),
    Radio("RButton2", &V::nameCase, 2),
    Radio("RButton3", &V::nameCase, 3),
};

constexpr OptionLine kFileSedai[] = {
    Check("CBox4", &V::generations),
    Text("EdtSedFolder", &V::generationFolder),
    Other("EdtSedkazu", K::Generations),
    Radio("RButton12", &V::generationLimit, 1),
    Radio("RButton13", &V::generationLimit, 2),
    Check("CBox_sedai_comp", &V::compressGenerations),
};

constexpr OptionLine kFileExc[] = {
    Text("EdtFileExt", &V::excludedExtensions), Check("CBox5", &V::exclusionsWithSubfolders),
    Other("Lvexc", K::ExclusionList),           Other("**Size**", K::SizeMarker),
    Check("CBox6", &V::sizeExclusion),          Text("Edt_jyogai_size", &V::sizeExclusionKb),
    Radio("RButton8", &V::sizeMode, 1),         Radio("RButton9", &V::sizeMode, 2),
    Text("Edit_mask", &V::nameMasks),
};

constexpr OptionLine kSonota[] = {
    Other("TrBar", K::Delay),
    Check("CBox14", &V::checkVolumeLabel),
    Text("Edit_volname", &V::volumeLabel),
    Text("Edit_Memo", &V::memo),
    Check("CBox31", &V::timeTolerance),
    Other("Edit_sec", K::Tolerance),
};

constexpr OptionLine kJyogai2[] = {
    Check("CBox7", &V::dateExclusion),        Other("DateTimePicker", K::Date),
    Radio("RButton10", &V::dateDirection, 1), Radio("RButton11", &V::dateDirection, 2),
    Check("CBox12", &V::attributeExclusion),  Check("CBox8", &V::excludeReadOnly),
    Check("CBox9", &V::excludeArchive),       Check("CBox10", &V::excludeHidden),
    Check("CBox11", &V::excludeSystem),       Check("CBox13", &V::excludeCompressed),
};

// Groups are written, read and signed in this order.
constexpr OptionGroup kGroups[] = {
    {"<Backup>", kBackup},   {"<FileName>", kFileName}, {"<FileSedai>", kFileSedai},
    {"<FileExc>", kFileExc}, {"<Sonota>", kSonota},     {"<Jyogai2>", kJyogai2},
};

// Blank text is stored as "None", so an edit never gives an empty line; IsBlankText decides what
// counts as blank.
std::string EditText(const std::string& text) {
    return IsBlankText(text) ? std::string(kNoneText) : text;
}

}  // namespace

std::span<const OptionGroup> OptionGroups() {
    return kGroups;
}

// Handles only the kinds whose file form differs from their signature piece. Every other kind
// writes exactly one line, the text SignaturePiece gives.
void AppendOptionLines(const OptionLine& line, const PatternOptionValues& values,
                       std::vector<std::string>& out) {
    switch (line.kind) {
        case K::ExclusionList:
            // An empty list still takes one line, "None". Otherwise each row takes two lines, its
            // mark and its path, so two rows give four lines and no "None".
            if (values.exclusions.empty()) out.emplace_back(kNoneText);
            for (const ExclusionRow& row : values.exclusions) {
                out.emplace_back(TrueFalseText(row.checked));
                out.push_back(row.path);
            }
            return;
        case K::SizeMarker:
            out.emplace_back(kSizeMarker);
            return;
        case K::Date:
            // The date alone: the writer clears the picker's time of day first.
            out.push_back(FormatShortDate(values.exclusionDate));
            return;
        default:
            out.push_back(SignaturePiece(line, values));
            return;
    }
}

std::string SignaturePiece(const OptionLine& line, const PatternOptionValues& values) {
    switch (line.kind) {
        case K::Check:
            return TrueFalseText(values.*line.check);
        case K::Radio:
            return TrueFalseText(values.*line.choice == line.button);
        case K::Text:
            return EditText(values.*line.text);
        case K::Generations:
            return std::to_string(values.generationCount);
        case K::Delay:
            return std::to_string(values.pauseMs);
        case K::Tolerance:
            return std::to_string(values.toleranceUnits);
        // The signature uses the general date-and-time form while the file keeps only the short
        // date, so the two texts differ for the same value.
        case K::Date:
            return FormatGeneralDateTime(values.exclusionDate);
        // Rows are joined with no separator: a checked "/a/" row then an unchecked "/b/" row give
        // "True/a/False/b/".
        case K::ExclusionList: {
            if (values.exclusions.empty()) return std::string(kNoneText);
            std::string piece;
            for (const ExclusionRow& row : values.exclusions) {
                piece += TrueFalseText(row.checked);
                piece += row.path;
            }
            return piece;
        }
        // The marker holds no value, so it adds nothing to the signature.
        case K::SizeMarker:
            return {};
    }
    // Reached only for a kind value outside the listed enumerators, since each case returns.
    return {};
}

}  // namespace hx::common
