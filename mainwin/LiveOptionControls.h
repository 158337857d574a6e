#pragma once

#include "engine/PatternOptions.h"

namespace Ui {
class TFrmMain;
}

namespace hx::mainwin {

// The pattern options as the engine reads them: each getter reads its control at the moment
// of the call, so a change made during a run applies from the next file.
class LiveOptionControls : public engine::PatternOptions {
public:
    explicit LiveOptionControls(const Ui::TFrmMain& ui) : ui_(ui) {}

    bool CBox15() const override;
    bool CBox22() const override;
    bool CBox21() const override;
    bool CBox16() const override;
    bool CBox17() const override;
    bool CBox18() const override;
    bool CBox23() const override;
    std::string Edit_del_dir() const override;
    bool CBox24() const override;
    bool CBox25() const override;
    bool CBox26() const override;
    bool CBox28() const override;
    bool CBox29() const override;
    bool CBox27() const override;
    bool CBox30() const override;
    bool CBox31() const override;
    int UpDown_Edit_sec() const override;
    bool RButton12() const override;
    bool RButton13() const override;
    bool CBox_sedai_comp() const override;
    bool RButton_Archive() const override;
    bool CBox_Archive_clear() const override;
    std::string Edit_mask() const override;
    bool CBox7() const override;
    bool RButton10() const override;
    bool RButton11() const override;
    std::time_t DateTimePicker() const override;
    bool CBox12() const override;
    bool CBox8() const override;
    bool CBox9() const override;
    bool CBox10() const override;
    bool CBox11() const override;
    bool CBox13() const override;

private:
    const Ui::TFrmMain& ui_;
};

}  // namespace hx::mainwin
