/*
 * Builds the world a walking-room test runs in, on top of the avatar rig: constants, the own
 * player with a stored avatar, and a guardian motion file on disk. The base set-up comes first
 * because it provides the database written to here. Tear-down drops the singletons in which this
 * state lives before the base is taken down, so a test starts without the previous one's player or
 * guild. Records for further guardians come from a helper whose default tribe matches the motion
 * file already written.
 */
#pragma once

// Shared by the walking room's tests: the avatar rig's scene and database
// (the lobby rig of the package), the own player with a stored avatar, the
// room's constants, and a guardian motion file in the writable directory as
// the download leaves it.

#include "avatar/AvatarRigTestEnv.h"

#include "avatar/data/AvatarData.h"
#include "core/SocketManager.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/UserGuild.h"
#include "room/screens/RoomStep.h"

#include "engine/Director.h"
#include "engine/Random.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace roomtest {

inline constexpr std::uint32_t kOwnId = 1001;
inline constexpr std::uint32_t kOwnAvatar = 2001;
inline constexpr std::uint16_t kInviteRooms = 10;
inline constexpr int kHumanTribe = 1;

class RoomTestEnv : public rigtest::AvatarRigTestEnv {
protected:
    void SetUp() override
    {
        AvatarRigTestEnv::SetUp();
        // Created before writeAvatarData below, since the database starts without this table.
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_EQUIPMENT_WEAPON", rigtest::kWeapon },
            { "DEF_WEAPON_MOTION_USUAL", rigtest::kUsual }, { "DEF_CHAT_ROOM_KIND_INVITE_NUM", kInviteRooms },
            { "DEF_GUARDIAN_TRIBE_HUMAN", kHumanTribe } });
        UserData::getInstance()->setOwnId(kOwnId);
        UserData::getInstance()->setAvatarId(kOwnAvatar);
        ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", kOwnAvatar }, { "avatar_name", "アオイ" },
            { "rank", 12 }, { "hp", 100 }, { "atk", 50 }, { "sp", 30 }, { "def", 20 }, { "friend_pt", 7 } }));
        writeGuardianMotion(kHumanTribe);
        // A fixed seed makes random choices repeat from run to run, so tests can rely on them.
        engine::Random::shared().seed(7);
    }

    void TearDown() override
    {
        SocketManager::delInstance();
        GuildMainData::delInstance();
        GuildChatData::delInstance();
        UserGuild::delInstance();
        UserData::delInstance();
        FileAsync::delInstance();
        AvatarRigTestEnv::TearDown();
    }

    // The tribe's motion file, sections of one second each, as downloaded.
    static void writeGuardianMotion(int tribe)
    {
        // Folder and file name both carry the tribe: tribe 1 gives
        // motion/guardian/Guardian1/Guardian1.sam.
        const std::string dir = engine::FileUtils::getInstance()->getWritablePath() + "motion/guardian/Guardian"
            + std::to_string(tribe) + "/";
        std::filesystem::create_directories(dir);
        std::ofstream out(dir + "Guardian" + std::to_string(tribe) + ".sam", std::ios::binary);
        out << R"({ "size": [120, 100], "fps": 30, "sections": [ { "label": "wait", "frames": 30 },
            { "label": "walk", "frames": 30 }, { "label": "jump", "frames": 30 }, { "label": "healthy2", "frames": 30 },
            { "label": "log_in", "frames": 30 }, { "label": "log_out", "frames": 30 } ], "parts": [] })";
        out.close();
        // The file was written past FileUtils, which may have cached an earlier lookup of this
        // path, so its cache is emptied once the file is closed.
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

    // Another tribe than the default also needs its own writeGuardianMotion call, as SetUp writes
    // only the human one.
    static VariantMap guardianRecord(int tribe = kHumanTribe)
    {
        return VariantMap { { "u_id", 501 }, { "guardian_id", 11 }, { "img_id", 11 }, { "tribe_id", tribe },
            { "name", "ペルモ" } };
    }

    static engine::Size visible() { return engine::Director::getInstance()->getVisibleSize(); }
};

} // namespace roomtest
