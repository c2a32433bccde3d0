/*
 * Prepares what a waiting room reads when it opens, with no server behind it. SetUp runs the chat
 * fixture first, then sets the define constants, creates two quest tables and stores one main
 * quest. A test can swap that row with writeQuest, build a room for the same quest with makeRoom
 * and describe its members with member. pictureOf and findKind then look into the resulting node
 * tree. The kind constants go into the defines, the rows and the rooms alike, so a quest kind is
 * the same number in all three.
 */
#pragma once

// Shared by the waiting room's tests without a server: the walking room's
// and chat panels' set-up with the quest constants, a main quest row in the
// quest table, a room of that quest, and member records as the waiting
// room's protocol hands them over.

#include "room/screens/ChatScreenTestEnv.h"

#include "battle/engine/BattleRoom.h"
#include "data/Define.h"

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <vector>

#include <string>

namespace waittest {

inline constexpr int kMain = 1;
inline constexpr int kPartner = 4;
inline constexpr int kPartnerBattle = 5;
inline constexpr int kRegularEvent = 6;
inline constexpr int kRaidFlag = 2;
inline constexpr int kHard = 3;
inline constexpr int kVeryHard = 4;
// Carried by both the stored row and the room from makeRoom, so the room's quest_id matches a row
// in the table.
inline constexpr std::uint32_t kQuest = 101;
// This device's avatar: the host of a room made with kHost, a guest of one
// made with kGuest (the other device's avatar).
inline constexpr std::uint32_t kHost = chatscreen::kOwnAvatar;
// The same avatar as kHost under a second name, for tests where this device is not the host.
inline constexpr std::uint32_t kOwn = chatscreen::kOwnAvatar;
inline constexpr std::uint32_t kGuest = 3003;
inline constexpr std::uint32_t kThird = 4004;

class QuestStartingWaitTestEnv : public chatscreen::ChatScreenTestEnv {
protected:
    void SetUp() override
    {
        ChatScreenTestEnv::SetUp();
        // Set after the base set-up so that these values are the last ones in place. The quest
        // kinds run from 1 to 10 without a repeat, so a check for one kind cannot match another.
        DefineUtil::getInstance()->setDefineContents(chattest::chatDefines({ { "DEF_EQUIPMENT_WEAPON", rigtest::kWeapon },
            { "DEF_WEAPON_MOTION_USUAL", rigtest::kUsual }, { "DEF_CHAT_ROOM_KIND_INVITE_NUM", roomtest::kInviteRooms },
            { "DEF_GUARDIAN_TRIBE_HUMAN", roomtest::kHumanTribe }, { "DEF_CHAT_MAX_LENGTH", 40 },
            { "DEF_CHAT_LOBBY_MAX_LENGTH", 30 }, { "DEF_CHAT_BATTLE_MAX_LENGTH", 20 },
            { "DEF_CHAT_STAMP_PAGE_MAX", chatscreen::kStampPages }, { "DEF_CHAT_STAMP_SLOT_MAX", chatscreen::kStampSlots },
            { "DEF_USER_AGE_LIMIT_CHAT", 16 }, { "DEF_TUTORIAL_EACH_CHAT0", chatscreen::kChatTutorialFlag },
            { "DEF_QUEST_KIND_MAIN", kMain }, { "DEF_QUEST_KIND_GUILD", 2 }, { "DEF_QUEST_KIND_GUILD_BATTLE", 3 },
            { "DEF_QUEST_KIND_PARTNER", kPartner }, { "DEF_QUEST_KIND_PARTNER_BATTLE", kPartnerBattle },
            { "DEF_QUEST_KIND_REGULAR_EVENT", kRegularEvent }, { "DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA", 7 },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION", 8 }, { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", 9 },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI", 10 }, { "DEF_QUEST_FLG_RAID", kRaidFlag },
            { "DEF_QUEST_DIFFICULTY_HARD", kHard }, { "DEF_QUEST_DIFFICULTY_VERY_HARD", kVeryHard },
            { "DEF_QUEST_CHECK_DEPARTURE_STATE_START", 1 }, { "DEF_BATTLE_ROOM_STATE_START_READY", 2 } }));
        // Both tables have the same eleven columns in the same order, because writeQuest fills
        // either of them by position, without column names.
        ASSERT_TRUE(database->execQuery(
            "create table quest_data (quest_id integer primary key, quest_kind integer, name text, quest_lv integer, "
            "quest_flg integer, battle_user_num integer, no_cooperation_flg integer, npc_id text, difficulty integer, "
            "stage_id integer, sort_id integer);"
            "create table regular_event_quest_data (quest_id integer primary key, quest_kind integer, name text, "
            "quest_lv integer, quest_flg integer, battle_user_num integer, no_cooperation_flg integer, npc_id text, "
            "difficulty integer, stage_id integer, sort_id integer)"));
        // Needs the tables from the query above. The regular event table stays empty until a test
        // writes to it.
        writeQuest("quest_data", kMain, 4, 0, "");
    }

    // The table name and npcIds are pasted into the SQL text as they are, so npcIds must not
    // contain a single quote.
    void writeQuest(const std::string& table, int kind, int partySize, int noCooperation, const std::string& npcIds)
    {
        // The delete comes first because quest_id is the primary key: a second insert of 101 would
        // be refused. It also leaves exactly one row, whatever was written before.
        ASSERT_TRUE(database->execQuery("delete from " + table + "; insert into " + table + " values ("
            + std::to_string(kQuest) + ", " + std::to_string(kind) + ", '霧の森', 5, 0, " + std::to_string(partySize)
            + ", " + std::to_string(noCooperation) + ", '" + npcIds + "', 2, 11, 1)"));
    }

    static engine::RefPtr<BattleRoom> makeRoom(std::uint32_t hostId, int kind = kMain, int questFlag = 0)
    {
        // The room's difficulty is kHard (3) while writeQuest stores 2, so the two sources can be
        // told apart in a result. Ids are cast because they are passed on as signed numbers.
        return engine::RefPtr<BattleRoom>(BattleRoom::create(VariantMap { { "room_name", "room1" },
            { "host_id", static_cast<std::int32_t>(hostId) }, { "quest_kind", kind },
            { "quest_id", static_cast<std::int32_t>(kQuest) }, { "quest_name", "霧の森" }, { "quest_lv", 5 },
            { "quest_flg", questFlag }, { "difficulty", kHard }, { "max_entry_num", 4 }, { "entry_num", 1 } }));
    }

    // A member's avatar data as the protocol delivers it.
    static VariantMap member(std::uint32_t avatarId, int order, bool ready = false)
    {
        // Derives the other fields from the id: 3003 gives own_id 2003 and the name ミナ3003. Ids
        // should be above 1000 to keep own_id positive. The ready flag and the positions are
        // strings, while order_id and rank are numbers.
        return VariantMap { { "avatar_data",
                                VariantMap { { "avatar_id", static_cast<std::int32_t>(avatarId) },
                                    { "own_id", static_cast<std::int32_t>(avatarId - 1000) },
                                    { "avatar_name", "ミナ" + std::to_string(avatarId) }, { "rank", 20 } } },
            { "order_id", order }, { "ready", ready ? "1" : "0" }, { "pos_x", "200.000000" }, { "pos_y", "300.000000" } };
    }

    // The picture file a sprite shows, as its name was given; empty for no sprite.
    static std::string pictureOf(engine::Node* node, const std::vector<std::string>& names)
    {
        // A node of another type, a null node and a sprite without a texture all give the empty
        // string.
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (!sprite || !sprite->getTexture())
            return {};
        const std::string& path = sprite->getTexture()->getPath();
        // Compares only the end of the path, so a name matches whatever directory the texture was
        // loaded from. The first match wins, so a name that is the tail of another belongs after
        // it in the list.
        for (const std::string& name : names)
            if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0)
                return name;
        // With no match the full path is returned, so a failed comparison prints the picture that
        // was really shown.
        return path;
    }

    template <typename T>
    static T* findKind(engine::Node* node)
    {
        // The base name has to be spelled out: unqualified, the call would find this template
        // again and recurse without end.
        return ChatScreenTestEnv::findKind<T>(node);
    }
};

} // namespace waittest
