#pragma once

// The quest kinds and flags of the quest list's tests, far from 0 and from
// each other, over the quest map's difficulties.

#include "quest/screens/QuestMapTestEnv.h"

namespace quest_select_test {

using namespace quest_map_test;

inline constexpr int kGuild = 32;
inline constexpr int kGuildBattle = 33;
inline constexpr int kPartner = 34;
inline constexpr int kPartnerBattle = 35;
inline constexpr int kRegular = 36;
inline constexpr int kArea = 37;
inline constexpr int kExtra = 38;
inline constexpr int kRaid = 40;
inline constexpr int kMulti = 41;
inline constexpr int kFlgQuest = 1;
inline constexpr int kFlgRaid = 9;

// The kind constants with the test's own on top.
inline void setKindConstants(VariantMap more)
{
    more.insert({ { "DEF_QUEST_KIND_MAIN", kMain }, { "DEF_QUEST_KIND_GUILD", kGuild },
        { "DEF_QUEST_KIND_GUILD_BATTLE", kGuildBattle }, { "DEF_QUEST_KIND_PARTNER", kPartner },
        { "DEF_QUEST_KIND_PARTNER_BATTLE", kPartnerBattle }, { "DEF_QUEST_KIND_REGULAR_EVENT", kRegular },
        { "DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION", kArea }, { "DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA", kExtra },
        { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", kRaid }, { "DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI", kMulti },
        { "DEF_QUEST_FLG_QUEST", kFlgQuest }, { "DEF_QUEST_FLG_RAID", kFlgRaid }, { "DEF_QUEST_FLG_ADVENTURE", 44 },
        { "DEF_QUEST_DIFFICULTY_NORMAL", kNormal }, { "DEF_QUEST_DIFFICULTY_HARD", kHard } });
    DefineUtil::getInstance()->setDefineContents(more);
}

} // namespace quest_select_test
