#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/settings/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace hx::common {

// A store in a fresh folder, with every report it gives kept for the test to look at.
class StoreFixture : public ::testing::Test {
protected:
    StoreFixture() : folder_(dir_ / "hx2000"), store_(MakeStore(folder_)) {}

    std::unique_ptr<SettingsStore> MakeStore(const std::string& folder) {
        return std::make_unique<SettingsStore>(
            folder, [this](const SettingsReport& report) { reports_.push_back(report); });
    }

    SettingsStore& store() { return *store_; }
    const std::string& folder() const { return folder_; }
    std::string storePath() const { return folder_ + "/user.reg"; }
    std::string StoreBytes() const { return test::ReadFile(storePath()); }
    // Puts `bytes` in place of the store, as a user or an older program might have.
    void PutStore(const std::string& bytes) {
        test::MakeDirs(folder_);
        test::WriteFile(storePath(), bytes);
    }

    std::vector<SettingsReport> reports_;

private:
    test::TempDir dir_;
    std::string folder_;
    std::unique_ptr<SettingsStore> store_;
};

}  // namespace hx::common
