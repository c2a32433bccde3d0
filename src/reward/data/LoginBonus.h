#pragma once

// The login bonus record of the avatar in use: the "login_bonus" map of the
// last answer that carried one, kept in the value map "LBoDa<avatar id>.plist"
// until the login bonus screen has shown it.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <string>

class LoginBonus final {
public:
    static std::string dataFileName(std::uint32_t avatarId);

    // The forms without an avatar id use the current avatar of UserData.
    static VariantMap readLoginBonusData();
    static VariantMap readLoginBonusData(std::uint32_t avatarId);
    static bool writeLoginBonusData(const VariantMap& map);
    static bool writeLoginBonusData(std::uint32_t avatarId, const VariantMap& map);
    static bool deleteLoginBonusData();
    static bool deleteLoginBonusData(std::uint32_t avatarId);

private:
    LoginBonus() = delete;
};
