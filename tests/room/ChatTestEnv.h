#pragma once

// Shared by the chat tests: the chat kinds of the general constants, the own
// avatar and a database for the database-backed names.

#include "support/DatabaseTestEnv.h"

#include "data/Database.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "room/data/ChatLog.h"
#include "room/data/ChatUnreadData.h"

#include <cstdint>

namespace chattest {

// Not the enumeration's order: the client must read them from the constants.
constexpr std::uint8_t kNone = 0;
constexpr std::uint8_t kBattle = 11;
constexpr std::uint8_t kLobby = 12;
constexpr std::uint8_t kFriend = 13;
constexpr std::uint8_t kGuild = 14;
constexpr std::uint8_t kPartner = 15;
constexpr std::uint8_t kGuardianBattle = 16;
constexpr std::uint8_t kOfficial = 17;
constexpr std::uint8_t kBattleWait = 18;
constexpr std::uint8_t kInvite = 19;
constexpr std::uint32_t kOwnAvatar = 2002;

// The chat kinds of the general constants, with more constants beside them.
inline VariantMap chatDefines(const VariantMap& more = {})
{
    VariantMap define { { "DEF_CHAT_ROOM_KIND_NONE", kNone }, { "DEF_CHAT_ROOM_KIND_BATTLE", kBattle },
        { "DEF_CHAT_ROOM_KIND_LOBBY", kLobby }, { "DEF_CHAT_ROOM_KIND_FRIEND", kFriend },
        { "DEF_CHAT_ROOM_KIND_GUILD", kGuild }, { "DEF_CHAT_ROOM_KIND_PARTNER", kPartner },
        { "DEF_CHAT_ROOM_KIND_GUARDIAN_BATTLE", kGuardianBattle }, { "DEF_CHAT_ROOM_KIND_OFFICIAL", kOfficial },
        { "DEF_CHAT_ROOM_KIND_BATTLE_WAIT", kBattleWait }, { "DEF_CHAT_ROOM_KIND_INVITE", kInvite } };
    for (const auto& [key, value] : more)
        define[key] = value;
    return define;
}

// The chat kinds, the own avatar and a database with simple_table (for the
// database-backed names) in the current writable directory.
inline void installChatWorld()
{
    UserData::getInstance()->setOwnId(1001);
    UserData::getInstance()->setAvatarId(kOwnAvatar);
    DefineUtil::getInstance()->setDefineContents(chatDefines());
    Database* database = Database::createInstance(kOwnAvatar);
    ASSERT_TRUE(database);
    ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
    ChatLog::delInstance();
    ChatUnreadData::setParentsSource({});
}

inline void removeChatWorld()
{
    ChatUnreadData::setParentsSource({});
    ChatLog::delInstance();
    DefineUtil::delInstance();
    UserData::delInstance();
    Database::delInstance();
    FileAsync::delInstance();
}

class ChatTestEnv : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        support::DatabaseTestEnv::SetUp();
        installChatWorld();
    }

    void TearDown() override
    {
        removeChatWorld();
        support::DatabaseTestEnv::TearDown();
    }
};

} // namespace chattest
