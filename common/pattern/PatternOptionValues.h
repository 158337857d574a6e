#pragma once

#include <string>
#include <vector>

#include "common/pattern/PatternDate.h"

// The per-pattern options, one field per control of the pattern page, named after the control.
// A group of radio buttons is one number: which button is on (1 for the first), 0 when none is
// (a pattern file can leave a group so). The initialisers are the values of a new pattern.
namespace hx::common {

// A row of the exclusion list `Lvexc`.
struct ExclusionRow {
    bool checked = true;  // the exclusion applies
    std::string path;
    bool operator==(const ExclusionRow&) const = default;
};

struct PatternOptionValues {
    // Copy.
    bool CBox1 = true;    // copy subfolders too
    bool CBox2 = false;   // do not copy new files
    bool CBox3 = false;   // overwrite ignoring attributes
    int compareRule = 2;  // RButton4..RButton7 = 1..4 (unconditional, time, size, time and
                          // size), RButton_Archive = 5 (archive bit)
    bool CBox30 = false;  // attribute changes count as changes
    bool CBox_Archive_clear = false;  // clear the source's archive bit after copying
    int nameCase = 1;                 // RButton1..RButton3: keep, lower case, upper case
    bool CBox15 = false;              // sync with the source
    bool CBox16 = true;               // ask before each sync deletion
    bool CBox17 = false;              // sync: remove emptied folders
    bool CBox18 = false;              // sync: delete ignoring attributes
    bool CBox21 = true;               // copy empty folders too
    bool CBox22 = true;               // keep the source folder tree
    bool CBox23 = false;              // sync: move orphaned files instead of deleting them
    std::string Edit_del_dir;         // the move folder

    // Attribute conversion.
    bool CBox24 = false;  // convert attributes while copying
    bool CBox25 = false;  // read-only
    bool CBox26 = false;  // archive
    bool CBox28 = false;  // hidden
    bool CBox29 = false;  // system
    bool CBox27 = false;  // compress

    // Generations.
    bool CBox4 = false;            // keep generations
    std::string EdtSedFolder;      // where generations go; empty: beside the file
    int EdtSedkazu = 5;            // number of generations, 1 to 999 (up-down `UpDown1`)
    int generationLimit = 1;       // RButton12 = 1 (then keep none), RButton13 = 2 (overwrite)
    bool CBox_sedai_comp = false;  // compress generation copies

    // Exclusions.
    std::string EdtFileExt;  // extensions, comma-separated
    std::string Edit_mask;   // name masks, comma-separated
    std::vector<ExclusionRow> Lvexc;
    bool CBox5 = false;                 // exclude below excluded folders too
    bool CBox6 = false;                 // size exclusion on
    std::string Edt_jyogai_size = "0";  // kilobytes, as typed
    int sizeMode = 1;                   // RButton8 = 1 (at least), RButton9 = 2 (less than)
    bool CBox7 = false;                 // date exclusion on
    LocalDateTime DateTimePicker;       // the date of the date exclusion
    int dateDirection = 1;              // RButton10 = 1 (on or after), RButton11 = 2 (before)
    bool CBox12 = false;                // attribute exclusion on
    bool CBox8 = false;                 // read-only
    bool CBox9 = false;                 // archive
    bool CBox10 = false;                // hidden
    bool CBox11 = false;                // system
    bool CBox13 = false;                // compressed

    // Other.
    bool CBox31 = false;       // time tolerance between file systems
    int Edit_sec = 3;          // the tolerance, 1 to 9 (up-down `UpDown_Edit_sec`)
    int TrBar = 0;             // pause after each copied file, 0 to 1000 ms
    bool CBox14 = false;       // compare the destination's volume label
    std::string Edit_volname;  // the volume label
    std::string Edit_Memo;     // the user's note

    // The radio buttons by name.
    bool RButton4() const { return compareRule == 1; }
    bool RButton5() const { return compareRule == 2; }
    bool RButton6() const { return compareRule == 3; }
    bool RButton7() const { return compareRule == 4; }
    bool RButton_Archive() const { return compareRule == 5; }
    bool RButton1() const { return nameCase == 1; }
    bool RButton2() const { return nameCase == 2; }
    bool RButton3() const { return nameCase == 3; }
    bool RButton12() const { return generationLimit == 1; }
    bool RButton13() const { return generationLimit == 2; }
    bool RButton8() const { return sizeMode == 1; }
    bool RButton9() const { return sizeMode == 2; }
    bool RButton10() const { return dateDirection == 1; }
    bool RButton11() const { return dateDirection == 2; }

    // The compare mode handed to the engine: 1 to 5, 2 when no button is on.
    int CompareMode() const { return compareRule == 0 ? 2 : compareRule; }

    bool operator==(const PatternOptionValues&) const = default;
};

// The options of a new pattern, its date today at 0:00:00. (`ResetPatternOptions`; with the
// setting to carry options over to new patterns on, the caller keeps what it has instead.)
PatternOptionValues ResetPatternOptions(const LocalDateTime& today);

// The starting point of a pattern read: as ResetPatternOptions, but the archive-bit compare
// rule, the archive-bit clearing, the compression of generations and the tolerance keep their
// values from `shown`. (`ResetOptionsForLoad`)
PatternOptionValues ResetOptionsForLoad(const PatternOptionValues& shown,
                                        const LocalDateTime& today);

}  // namespace hx::common
