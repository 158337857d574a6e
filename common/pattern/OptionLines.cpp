#include "common/pattern/OptionLines.h"

#include "common/pattern/Pattern.h"
#include "common/pattern/PatternTextIo.h"

namespace hx::common {

namespace {

using V = PatternOptionValues;
using K = OptionLineKind;

constexpr OptionLine Check(std::string_view name, bool V::*field) {
    return {name, K::Check, field};
}
constexpr OptionLine Radio(std::string_view name, int V::*group, int button) {
    return {name, K::Radio, nullptr, group, button};
}
constexpr OptionLine Text(std::string_view name, std::string V::*field) {
    return {name, K::Text, nullptr, nullptr, 0, field};
}
constexpr OptionLine Other(std::string_view name, OptionLineKind kind) {
    return {name, kind};
}

constexpr OptionLine kBackup[] = {
    Check("CBox1", &V::CBox1),
    Check("CBox2", &V::CBox2),
    Check("CBox3", &V::CBox3),
    Radio("RButton4", &V::compareRule, 1),
    Radio("RButton5", &V::compareRule, 2),
    Radio("RButton6", &V::compareRule, 3),
    Radio("RButton7", &V::compareRule, 4),
    Check("CBox15", &V::CBox15),
    Check("CBox16", &V::CBox16),
    Check("CBox17", &V::CBox17),
    Check("CBox18", &V::CBox18),
    Check("CBox21", &V::CBox21),
    Check("CBox22", &V::CBox22),
    Check("CBox23", &V::CBox23),
    Text("Edit_del_dir", &V::Edit_del_dir),
    Check("CBox24", &V::CBox24),
    Check("CBox25", &V::CBox25),
    Check("CBox26", &V::CBox26),
    Check("CBox27", &V::CBox27),
    Check("CBox28", &V::CBox28),
    Check("CBox29", &V::CBox29),
    Check("CBox30", &V::CBox30),
    Radio("RButton_Archive", &V::compareRule, 5),
    Check("CBox_Archive_clear", &V::CBox_Archive_clear),
};

constexpr OptionLine kFileName[] = {
    Radio("RButton1", &V::nameCase, 1),
    Radio("RButton2", &V::nameCase, 2),
    Radio("RButton3", &V::nameCase, 3),
};

constexpr OptionLine kFileSedai[] = {
    Check("CBox4", &V::CBox4),
    Text("EdtSedFolder", &V::EdtSedFolder),
    Other("EdtSedkazu", K::Generations),
    Radio("RButton12", &V::generationLimit, 1),
    Radio("RButton13", &V::generationLimit, 2),
    Check("CBox_sedai_comp", &V::CBox_sedai_comp),
};

constexpr OptionLine kFileExc[] = {
    Text("EdtFileExt", &V::EdtFileExt), Check("CBox5", &V::CBox5),
    Other("Lvexc", K::ExclusionList),   Other("**Size**", K::SizeMarker),
    Check("CBox6", &V::CBox6),          Text("Edt_jyogai_size", &V::Edt_jyogai_size),
    Radio("RButton8", &V::sizeMode, 1), Radio("RButton9", &V::sizeMode, 2),
    Text("Edit_mask", &V::Edit_mask),
};

constexpr OptionLine kSonota[] = {
    Other("TrBar", K::Delay),
    Check("CBox14", &V::CBox14),
    Text("Edit_volname", &V::Edit_volname),
    Text("Edit_Memo", &V::Edit_Memo),
    Check("CBox31", &V::CBox31),
    Other("Edit_sec", K::Tolerance),
};

constexpr OptionLine kJyogai2[] = {
    Check("CBox7", &V::CBox7),
    Other("DateTimePicker", K::Date),
    Radio("RButton10", &V::dateDirection, 1),
    Radio("RButton11", &V::dateDirection, 2),
    Check("CBox12", &V::CBox12),
    Check("CBox8", &V::CBox8),
    Check("CBox9", &V::CBox9),
    Check("CBox10", &V::CBox10),
    Check("CBox11", &V::CBox11),
    Check("CBox13", &V::CBox13),
};

constexpr OptionGroup kGroups[] = {
    {"<Backup>", kBackup},   {"<FileName>", kFileName}, {"<FileSedai>", kFileSedai},
    {"<FileExc>", kFileExc}, {"<Sonota>", kSonota},     {"<Jyogai2>", kJyogai2},
};

std::string EditText(const std::string& text) {
    return IsBlankText(text) ? std::string(kNoneText) : text;
}

}  // namespace

std::span<const OptionGroup> OptionGroups() {
    return kGroups;
}

void AppendOptionLines(const OptionLine& line, const PatternOptionValues& values,
                       std::vector<std::string>& out) {
    switch (line.kind) {
        case K::ExclusionList:
            if (values.Lvexc.empty()) out.emplace_back(kNoneText);
            for (const ExclusionRow& row : values.Lvexc) {
                out.emplace_back(TrueFalseText(row.checked));
                out.push_back(row.path);
            }
            return;
        case K::SizeMarker:
            out.emplace_back(kSizeMarker);
            return;
        case K::Date:
            // The date alone: the writer clears the picker's time of day first.
            out.push_back(FormatShortDate(values.DateTimePicker));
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
            return std::to_string(values.EdtSedkazu);
        case K::Delay:
            return std::to_string(values.TrBar);
        case K::Tolerance:
            return std::to_string(values.Edit_sec);
        case K::Date:
            return FormatGeneralDateTime(values.DateTimePicker);
        case K::ExclusionList: {
            if (values.Lvexc.empty()) return std::string(kNoneText);
            std::string piece;
            for (const ExclusionRow& row : values.Lvexc) {
                piece += TrueFalseText(row.checked);
                piece += row.path;
            }
            return piece;
        }
        case K::SizeMarker:
            return {};
    }
    return {};
}

}  // namespace hx::common
