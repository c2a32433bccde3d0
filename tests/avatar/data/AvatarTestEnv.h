/*
 * Gives the avatar data tests a database environment with a fixed device clock and a known table
 * of server constants. SetUp builds on the database environment, pins the clock, drops the old
 * server time and then installs the constants; TearDown drops both singletons before the base
 * environment goes. Tests compare against the same k constants that are fed into the table, so a
 * result matches only if the code looked the value up.
 */
#pragma once

// A fresh writable directory per test, with server constants whose codes
// are far from 0 and from each other, so that a built-in number fails.

#include "support/DatabaseTestEnv.h"

#include "core/DeviceClock.h"
#include "core/ServerTime.h"
#include "data/Define.h"

namespace avatar_test {

// These codes are used on both sides: as values in the define table below and as input or
// expectation in the tests.
inline constexpr int kMale = 41;
inline constexpr int kFemale = 42;
inline constexpr int kVanguard = 51;
inline constexpr int kRearguard = 52;
inline constexpr int kHeal = 53;
inline constexpr int kNewAvatar = 3;
inline constexpr int kWeapon = 61;
inline constexpr int kClothes = 62;
inline constexpr int kAccessory = 63;
inline constexpr int kHair = 64;
inline constexpr int kEyebrow = 65;
inline constexpr int kEye = 66;
inline constexpr int kMouth = 67;
inline constexpr int kAccBody = 71;
inline constexpr int kAccSkin = 72;
inline constexpr int kAccFace = 73;
inline constexpr int kAccHead = 74;

class AvatarTestEnv : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        support::DatabaseTestEnv::SetUp();
        // A fixed device clock, so that the server clock does not tick during a test.
        m_clock.setNow(1700000000);
        // Dropped after the clock is pinned, so a server time set by an earlier test is not
        // carried over and the next getInstance() starts under the fixed clock.
        ServerTime::delInstance();
        VariantMap define {
            { "DEF_SEX_MALE", kMale }, { "DEF_SEX_FEMALE", kFemale },
            { "DEF_SPECIALTY_VANGUARD", kVanguard }, { "DEF_SPECIALTY_REARGUARD", kRearguard },
            { "DEF_SPECIALTY_HEAL", kHeal }, { "DEF_EMPHAIS_NEW_AVATAR", kNewAvatar },
            { "DEF_EQUIPMENT_WEAPON", kWeapon }, { "DEF_EQUIPMENT_CLOTHES", kClothes },
            { "DEF_EQUIPMENT_ACCESSORY", kAccessory }, { "DEF_EQUIPMENT_HAIR", kHair },
            { "DEF_EQUIPMENT_EYEBROW", kEyebrow }, { "DEF_EQUIPMENT_EYE", kEye },
            { "DEF_EQUIPMENT_MOUTH", kMouth }, { "DEF_ACCESSORY_KIND_BODY", kAccBody },
            { "DEF_ACCESSORY_KIND_SKIN", kAccSkin }, { "DEF_ACCESSORY_KIND_FACE", kAccFace },
            { "DEF_ACCESSORY_KIND_HEAD", kAccHead },
            { "DEF_LOGIN_TIME_NONE", 80 }, { "DEF_LOGIN_TIME_ALL", 81 }, { "DEF_LOGIN_TIME_8_12", 82 },
            { "DEF_LOGIN_TIME_12_16", 83 }, { "DEF_LOGIN_TIME_16_20", 84 }, { "DEF_LOGIN_TIME_20_0", 85 },
            { "DEF_LOGIN_TIME_0_4", 86 }, { "DEF_LOGIN_TIME_4_8", 87 },
            { "DEF_WEAPON_KIND_SWORD", 11 }, { "DEF_WEAPON_KIND_SPEAR", 12 }, { "DEF_WEAPON_KIND_AXE", 13 },
            { "DEF_WEAPON_KIND_BOW", 14 }, { "DEF_WEAPON_KIND_GUN", 15 }, { "DEF_WEAPON_KIND_THROW", 16 },
            { "DEF_WEAPON_KIND_CANE", 17 }, { "DEF_WEAPON_KIND_MUSICAL", 18 }, { "DEF_WEAPON_KIND_MEDICINE", 19 },
            { "DEF_BOOST_RECOVERY_TIME", 600 }, { "DEF_BOOST_STOCK_MAX", 3 },
        };
        // The login time codes 80 to 87 and weapon kinds 11 to 19 have no named constant, and
        // tests repeat them as plain numbers: 85 is the 20:00 to 0:00 slot, and 14, 15, 16 are
        // bow, gun and throw. Changing one here means changing those expectations too.
        DefineUtil::getInstance()->setDefineContents(define);
    }

    void TearDown() override
    {
        // Both are process-wide singletons, so constants or a server time left here would leak
        // into the next test.
        DefineUtil::delInstance();
        ServerTime::delInstance();
        support::DatabaseTestEnv::TearDown();
    }

private:
    ManualDeviceClock m_clock;
    // Declared after m_clock on purpose: members are destroyed in reverse order, so the scope ends
    // while the clock it was given still exists.
    ScopedDeviceClock m_scope { m_clock };
};

} // namespace avatar_test
