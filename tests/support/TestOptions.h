#pragma once

#include "engine/PatternOptions.h"

namespace hx::test {

// Pattern options as plain fields a test can change at any moment, even in the middle of a
// run (the engine reads them live). Defaults are those of a new pattern.
struct TestOptions : engine::PatternOptions {
    bool sync = false, keepTree = false, emptyFolders = false, askDelete = false;
    bool removeEmpty = false, ignoreAttrOnDelete = false, moveDeleted = false;
    std::string moveFolder;
    bool convertAttr = false, convReadOnly = false, convArchive = true, convHidden = false;
    bool convSystem = false, convCompress = false;
    bool attrChangeCounts = false, tolerance = true;
    int toleranceUnits = 2;
    bool genKeepNone = true, genOverwriteOldest = false, genCompress = false;
    bool archiveMode = false, archiveClear = false;
    std::string masks;
    bool dateExclude = false, dateAfter = true, dateBefore = false;
    std::time_t date = 0;
    bool attrExclude = false, exReadOnly = false, exArchive = false, exHidden = false;
    bool exSystem = false, exCompressed = false;

    bool CBox15() const override { return sync; }
    bool CBox22() const override { return keepTree; }
    bool CBox21() const override { return emptyFolders; }
    bool CBox16() const override { return askDelete; }
    bool CBox17() const override { return removeEmpty; }
    bool CBox18() const override { return ignoreAttrOnDelete; }
    bool CBox23() const override { return moveDeleted; }
    std::string Edit_del_dir() const override { return moveFolder; }
    bool CBox24() const override { return convertAttr; }
    bool CBox25() const override { return convReadOnly; }
    bool CBox26() const override { return convArchive; }
    bool CBox28() const override { return convHidden; }
    bool CBox29() const override { return convSystem; }
    bool CBox27() const override { return convCompress; }
    bool CBox30() const override { return attrChangeCounts; }
    bool CBox31() const override { return tolerance; }
    int UpDown_Edit_sec() const override { return toleranceUnits; }
    bool RButton12() const override { return genKeepNone; }
    bool RButton13() const override { return genOverwriteOldest; }
    bool CBox_sedai_comp() const override { return genCompress; }
    bool RButton_Archive() const override { return archiveMode; }
    bool CBox_Archive_clear() const override { return archiveClear; }
    std::string Edit_mask() const override { return masks; }
    bool CBox7() const override { return dateExclude; }
    bool RButton10() const override { return dateAfter; }
    bool RButton11() const override { return dateBefore; }
    std::time_t DateTimePicker() const override { return date; }
    bool CBox12() const override { return attrExclude; }
    bool CBox8() const override { return exReadOnly; }
    bool CBox9() const override { return exArchive; }
    bool CBox10() const override { return exHidden; }
    bool CBox11() const override { return exSystem; }
    bool CBox13() const override { return exCompressed; }
};

}  // namespace hx::test
