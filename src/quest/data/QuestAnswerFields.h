#pragma once

// Installs the writers of the quests' records (core/AnswerFieldRegistry): the
// quest data of the answer's quest kind (under either of its two keys), of
// the guild's two kinds and of the partner download's two, the regular
// event's stages and quests, the rewards to play on the quest list and the
// battle companions on offer.

#include <string_view>

class QuestAnswerFields final {
public:
    static constexpr std::string_view kQuests = "quest_data";
    static constexpr std::string_view kUserQuests = "user_quest_data";
    static constexpr std::string_view kPartnerQuests = "partner_quest_data";
    static constexpr std::string_view kPartnerBattleQuests = "partner_battle_quest_data";
    static constexpr std::string_view kRegularEventStages = "regular_event_stage";
    static constexpr std::string_view kRegularEventQuests = "user_regular_event_quest";
    static constexpr std::string_view kRewardAnimation = "reward_animation";
    static constexpr std::string_view kGuildQuests = "guild_quest_data";
    static constexpr std::string_view kGuildBattleQuests = "guild_battle_quest_data";
    static constexpr std::string_view kCpuSelect = "cpu_select_data";
    static constexpr std::string_view kCpuGuildSelect = "cpu_guild_select_data";
    static constexpr std::string_view kNpcSelect = "npc_select_data";

    static void install();

private:
    QuestAnswerFields() = delete;
};
