#pragma once

// Shared by the chat panels' tests: the walking room's drawable set-up with
// the chat kinds, the chat limits and stamp pages among the constants, the
// chat tutorial done (unless a test wants it due), the chat caution read,
// the parents the player has, and a chat stamp table.

#include "room/RoomTestEnv.h"
#include "room/ChatTestEnv.h"

#include "core/SocketManager.h"
#include "data/Define.h"
#include "room/data/ChatLog.h"
#include "room/data/ChatStampManager.h"
#include "room/data/ChatUnreadData.h"
#include "tutorial/data/UserTutorialData.h"

#include "support/NodeSearch.h"

#include "engine/Menu.h"

#include <functional>
#include <string>

namespace chatscreen {

using chattest::chatDefines;
using chattest::kBattle;
using chattest::kBattleWait;
using chattest::kFriend;
using chattest::kGuardianBattle;
using chattest::kGuild;
using chattest::kInvite;
using chattest::kLobby;
using chattest::kNone;
using chattest::kOfficial;
using chattest::kPartner;
// The walking room's own avatar, not the chat data tests'.
inline constexpr std::uint32_t kOwnAvatar = roomtest::kOwnAvatar;

inline constexpr std::int64_t kChatTutorialFlag = 1 << 4;
inline constexpr int kStampSlots = 4;
inline constexpr int kStampPages = 3;

class ChatScreenTestEnv : public roomtest::RoomTestEnv {
protected:
    void SetUp() override
    {
        RoomTestEnv::SetUp();
        DefineUtil::getInstance()->setDefineContents(chatDefines({ { "DEF_EQUIPMENT_WEAPON", rigtest::kWeapon },
            { "DEF_WEAPON_MOTION_USUAL", rigtest::kUsual }, { "DEF_CHAT_ROOM_KIND_INVITE_NUM", roomtest::kInviteRooms },
            { "DEF_GUARDIAN_TRIBE_HUMAN", roomtest::kHumanTribe }, { "DEF_CHAT_MAX_LENGTH", 40 },
            { "DEF_CHAT_LOBBY_MAX_LENGTH", 30 }, { "DEF_CHAT_BATTLE_MAX_LENGTH", 20 },
            { "DEF_CHAT_STAMP_PAGE_MAX", kStampPages }, { "DEF_CHAT_STAMP_SLOT_MAX", kStampSlots },
            { "DEF_USER_AGE_LIMIT_CHAT", 16 }, { "DEF_TUTORIAL_EACH_CHAT0", kChatTutorialFlag } }));
        setTutorialDone(true);
        UserData::getInstance()->setData({ { "birthday", "2000-04-01" }, { "displayed_chat_warning", true } });
        setParents({ 0, 0, {}, 0 });
        // Nowhere to connect: the panels' sockets stay closed.
        ASSERT_TRUE(settings::Settings::set(settings::Setting::RealtimeHost, "127.0.0.1"));
        ASSERT_TRUE(settings::Settings::set(settings::Setting::RealtimePort, "9"));
        ChatLog::delInstance();
    }

    void TearDown() override
    {
        ChatUnreadData::setParentsSource({});
        ChatStampManager::delInstance();
        ChatLog::delInstance();
        SocketManager::delInstance();
        RoomTestEnv::TearDown();
    }

    static void setTutorialDone(bool done)
    {
        ASSERT_TRUE(UserTutorialData::writeAnswer(
            { { UserTutorialData::kAnswerKey, VariantMap { { "tutorial_each_flg", done ? kChatTutorialFlag : 0 } } } }));
    }

    static void setParents(ChatUnreadData::Parents parents)
    {
        ChatUnreadData::setParentsSource([parents] { return parents; });
    }

    // The menu item of the tag somewhere below the node, or null.
    static engine::Node* findTag(engine::Node* node, int tag)
    {
        if (!node)
            return nullptr;
        if (engine::Node* direct = node->getChildByTag(tag))
            return direct;
        for (engine::Node* child : node->getChildren())
            if (engine::Node* found = findTag(child, tag))
                return found;
        return nullptr;
    }

    template <typename T>
    static T* findKind(engine::Node* node)
    {
        return support::findKind<T>(node);
    }
};

} // namespace chatscreen
