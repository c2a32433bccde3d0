#pragma once

// What the waiting room needs to draw the player's own figure in a screen
// test against the stand-in server: the avatar's database with its stored
// record and the motion table's lobby row, and the motion path of the
// package's lobby rig ("Avatar/100/100.sam").

#include "avatar/data/AvatarData.h"
#include "data/Database.h"
#include "data/DefinePath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace questtest {

inline void giveWaitingRoomFigures(std::uint32_t avatarId, const std::string& name)
{
    Database* database = Database::createInstance(static_cast<int>(avatarId));
    ASSERT_NE(database, nullptr);
    ASSERT_TRUE(database->execQuery("create table if not exists simple_table (file_name text primary key, data text);"
                                    "create table if not exists avatar_motion_master (u_id integer primary key, "
                                    "weapon_kind integer, motion_kind integer, name integer);"
                                    "insert or replace into avatar_motion_master values (1, 0, 0, 100)"));
    ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", static_cast<std::int32_t>(avatarId) },
        { "avatar_name", name }, { "rank", 12 }, { "hp", 100 }, { "atk", 50 }, { "sp", 30 }, { "def", 20 } }));
    DefinePathUtil::getInstance()->setDefineContents(VariantMap { { "DEF_PATH_REFERENCE_AVATAR_MOTION", "Avatar/" } });
}

} // namespace questtest
