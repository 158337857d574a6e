#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/settings/SettingsStore.h"

// Reads a group of related direct values (a window's place, one colour and font group) in
// order. The first read that fails ends the group: it and every later read leave their
// targets as they were, so the reader's defaults or current look stay for the rest.
namespace hx::common {

class DirectGroupReader {
public:
    explicit DirectGroupReader(DirectKey key) : key_(std::move(key)) {}

    // False (target unchanged) when this read or an earlier one of the group failed.
    bool Integer(std::string_view name, std::int32_t& target) {
        if (!ok_) return false;
        Result<std::int32_t> value = key_.ReadInteger(name);
        ok_ = value.ok();
        if (ok_) target = *value;
        return ok_;
    }
    bool Text(std::string_view name, std::string& target) {
        if (!ok_) return false;
        Result<std::string> value = key_.ReadText(name);
        ok_ = value.ok();
        if (ok_) target = *std::move(value);
        return ok_;
    }

    bool Integer(const SettingDef& setting, std::int32_t& target) {
        return Integer(setting.name, target);
    }
    bool Text(const SettingDef& setting, std::string& target) { return Text(setting.name, target); }

    // Whether every read of the group so far succeeded.
    bool ok() const { return ok_; }

private:
    DirectKey key_;
    bool ok_ = true;
};

}  // namespace hx::common
