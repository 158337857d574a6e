/*
 * Gives the engine its pattern options through the PatternOptions interface, backed by the main
 * window's form. The object holds only a reference to the form and no copy of any option. So the
 * form must outlive it, and the engine sees whatever the controls show when it asks.
 */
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
    // Stores the reference only and reads no control here, so the form's controls need not be
    // filled in yet.
    explicit LiveOptionControls(const Ui::TFrmMain& ui) : ui_(ui) {}

    bool sync() const override;
    bool keepTree() const override;
    bool emptyFolders() const override;
    bool askBeforeDelete() const override;
    bool removeOrphanFolders() const override;
    bool deleteIgnoringAttributes() const override;
    bool moveOrphans() const override;
    std::string moveFolder() const override;
    bool convertAttributes() const override;
    bool convertReadOnly() const override;
    bool convertArchive() const override;
    bool convertHidden() const override;
    bool convertSystem() const override;
    bool convertCompressed() const override;
    bool attributeChangesCount() const override;
    bool timeTolerance() const override;
    int toleranceUnits() const override;
    bool generationsKeepNone() const override;
    bool generationsOverwriteOldest() const override;
    bool compressGenerations() const override;
    bool compareArchiveBit() const override;
    bool clearArchiveBit() const override;
    std::string nameMasks() const override;
    bool dateExclusion() const override;
    bool excludeFromDate() const override;
    bool excludeBeforeDate() const override;
    std::time_t exclusionDate() const override;
    bool attributeExclusion() const override;
    bool excludeReadOnly() const override;
    bool excludeArchive() const override;
    bool excludeHidden() const override;
    bool excludeSystem() const override;
    bool excludeCompressed() const override;

private:
    // The form's controls; the getters read them and never change them.
    const Ui::TFrmMain& ui_;
};

}  // namespace hx::mainwin
