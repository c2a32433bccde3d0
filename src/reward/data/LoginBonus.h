#pragma once

// The login bonus records of the avatar in use: the "login_bonus" map of the
// last answer that carried one, kept in the value map "LBoDa<avatar id>.plist"
// until the login bonus screen has shown it, and the date of the last check
// ("last_login_date" in "LLBoDa<avatar id>.plist"), which makes the check
// run once a local day.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <string>

class LoginBonus final {
public:
    static std::string dataFileName(std::uint32_t avatarId);
    static std::string lastDateFileName(std::uint32_t avatarId);

    // The forms without an avatar id use the current avatar of UserData.
    static VariantMap readLoginBonusData();
    static VariantMap readLoginBonusData(std::uint32_t avatarId);
    static bool writeLoginBonusData(const VariantMap& map);
    static bool writeLoginBonusData(std::uint32_t avatarId, const VariantMap& map);
    static bool deleteLoginBonusData();
    static bool deleteLoginBonusData(std::uint32_t avatarId);

    static VariantMap readLastLoginBonusDateData();
    static bool writeLastLoginBonusDateData(const VariantMap& map);
    // True when no check date is stored, or the stored one (read as Japan
    // time) lies before the device's local midnight of today.
    static bool getLoginBonusConnectCheckFlg();

private:
    LoginBonus() = delete;
};
