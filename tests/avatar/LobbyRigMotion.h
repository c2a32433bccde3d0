#pragma once

// The package's lobby rig for the screens' figures: the motion path and a
// motion table in the current database whose one row (weapon kind 0, the
// usual motion) names the rig "Avatar/100/".

#include "avatar/AvatarMotionManager.h"
#include "data/Database.h"
#include "data/DefinePath.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace avatartest {

inline void installLobbyRigMotion(std::int32_t usualMotion)
{
    DefinePathUtil::getInstance()->setDefineContents(VariantMap { { "DEF_PATH_REFERENCE_AVATAR_MOTION", "Avatar/" } });
    ASSERT_TRUE(Database::getInstance());
    ASSERT_TRUE(Database::getInstance()->execQuery("create table avatar_motion_master (u_id integer primary key, "
                                                   "weapon_kind integer, motion_kind integer, name integer)"));
    AvatarMotionManager::getInstance()->updateMaster(VariantMap { { "0",
        VariantMap { { "u_id", 1 }, { "weapon_kind", 0 }, { "motion_kind", usualMotion }, { "name", 100 } } } });
}

} // namespace avatartest
