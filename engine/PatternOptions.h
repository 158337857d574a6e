#pragma once

#include <ctime>
#include <string>

namespace hx::engine {

// The pattern options the engine reads itself. Each getter reads the live control, so a change
// made during a run applies from the next file. Names are the controls' names.
class PatternOptions {
public:
    virtual ~PatternOptions() = default;

    virtual bool CBox15() const = 0;  // sync with the source
    virtual bool CBox22() const = 0;  // keep the source folder tree
    virtual bool CBox21() const = 0;  // copy empty folders too
    virtual bool CBox16() const = 0;  // ask before each sync deletion
    virtual bool CBox17() const = 0;  // sync: remove folders whose source folder is gone
    virtual bool CBox18() const = 0;  // sync: ignore attributes when deleting
    virtual bool CBox23() const = 0;  // sync: move orphaned files instead of deleting them
    virtual std::string Edit_del_dir() const = 0;  // the move folder

    virtual bool CBox24() const = 0;  // convert attributes while copying
    virtual bool CBox25() const = 0;  // under conversion: read-only
    virtual bool CBox26() const = 0;  // under conversion: archive
    virtual bool CBox28() const = 0;  // under conversion: hidden
    virtual bool CBox29() const = 0;  // under conversion: system
    virtual bool CBox27() const = 0;  // under conversion: force compression

    virtual bool CBox30() const = 0;          // attribute changes count as changes
    virtual bool CBox31() const = 0;          // apply the time tolerance
    virtual int UpDown_Edit_sec() const = 0;  // the tolerance, 1 to 9

    virtual bool RButton12() const = 0;        // all generation slots taken: keep none
    virtual bool RButton13() const = 0;        // all generation slots taken: overwrite oldest
    virtual bool CBox_sedai_comp() const = 0;  // compress generation copies

    virtual bool RButton_Archive() const = 0;     // compare by archive bit
    virtual bool CBox_Archive_clear() const = 0;  // clear the source's archive bit after copy

    virtual std::string Edit_mask() const = 0;       // comma-separated masks of excluded names
    virtual bool CBox7() const = 0;                  // date exclusion on
    virtual bool RButton10() const = 0;              // exclude files dated at or after the date
    virtual bool RButton11() const = 0;              // exclude files dated before the date
    virtual std::time_t DateTimePicker() const = 0;  // the date of the date exclusion

    virtual bool CBox12() const = 0;  // attribute exclusion on
    virtual bool CBox8() const = 0;   // exclude read-only
    virtual bool CBox9() const = 0;   // exclude archive
    virtual bool CBox10() const = 0;  // exclude hidden
    virtual bool CBox11() const = 0;  // exclude system
    virtual bool CBox13() const = 0;  // exclude compressed
};

}  // namespace hx::engine
