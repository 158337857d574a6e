#pragma once

#include "mainwin/PatternFileAccess.h"

class QWidget;

namespace hx::common {
class SettingsStore;
}

namespace hx::uishared {
class DialogService;
}  // namespace hx::uishared
namespace hx::mainwin {

// Pattern files as the common reader and writer keep them, with this user's sealing of
// passwords and keys; a failure is shown in a box with the reader's or writer's text.
class PatternFiles : public PatternFileAccess {
public:
    PatternFiles(const common::SettingsStore& store, uishared::DialogService& dialogs)
        : store_(store), dialogs_(dialogs) {}

    void SetOwner(QWidget* owner) { owner_ = owner; }

    std::optional<common::LoadedPattern> ReadLoaded(const QString& path,
                                                    const common::PatternOptionValues& shown,
                                                    ReadFailureReport report) override;
    bool Write(const QString& path, const common::Pattern& pattern) override;
    std::string LastReadError() const override { return lastReadError_; }

private:
    std::string lastReadError_;
    const common::SettingsStore& store_;
    uishared::DialogService& dialogs_;
    QWidget* owner_ = nullptr;
};

}  // namespace hx::mainwin
