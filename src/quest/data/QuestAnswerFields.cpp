#include "quest/data/QuestAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "data/Define.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/CpuSelectData.h"
#include "quest/data/EventListData.h"

#include <cstdint>
#include <string_view>

void QuestAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    const auto kindQuests = [](const VariantMap& quests, const Context& context) {
        BaseQuestData::writeQuestData(context.avatarId, context.questKind, quests);
    };
    AnswerFieldRegistry::setWriter(kQuests, kindQuests);
    AnswerFieldRegistry::setWriter(kUserQuests, kindQuests);
    // Each kind's quests go to a set of their own: the guild's download
    // carries both guild kinds at once, and the partner download's lists are
    // the whole of their kind.
    // The kinds are the server's codes, read when the answer comes: at
    // start-up the definitions are not there yet.
    using Carried = AnswerFieldRegistry::Carried;
    using Kind = decltype(Define::DEF_QUEST_KIND_GUILD) Define::*;
    const struct {
        std::string_view field;
        Kind kind;
        Carried carried;
    } kindFields[] = {
        { kGuildQuests, &Define::DEF_QUEST_KIND_GUILD, Carried::MapOrList },
        { kGuildBattleQuests, &Define::DEF_QUEST_KIND_GUILD_BATTLE, Carried::MapOrList },
        { kRegularEventQuests, &Define::DEF_QUEST_KIND_REGULAR_EVENT, Carried::Map },
        { kPartnerQuests, &Define::DEF_QUEST_KIND_PARTNER, Carried::Whole },
        { kPartnerBattleQuests, &Define::DEF_QUEST_KIND_PARTNER_BATTLE, Carried::Whole },
    };
    for (const auto& [field, kind, carried] : kindFields) {
        AnswerFieldRegistry::setWriter(
            field,
            [kind](const VariantMap& quests, const Context& context) {
                BaseQuestData::writeQuestData(context.avatarId, DefineUtil::getDefine().*kind, quests);
            },
            carried);
    }
    AnswerFieldRegistry::setWriter(kRegularEventStages, [](const VariantMap& stages, const Context& context) {
        EventListData::getInstance()->writeEventListData(context.avatarId, stages);
    });
    AnswerFieldRegistry::setWriter(kRewardAnimation,
        [](const VariantMap& rewards, const Context&) { BaseQuestData::saveQuestRewardAnimationData(rewards); });
    AnswerFieldRegistry::setWriter(
        kCpuSelect, [](const VariantMap& cpus, const Context&) { CpuSelectData::writeCpuData(cpus); });
    AnswerFieldRegistry::setWriter(
        kCpuGuildSelect, [](const VariantMap& cpus, const Context&) { CpuSelectData::writeCpuGuildData(cpus); });
    AnswerFieldRegistry::setWriter(
        kNpcSelect, [](const VariantMap& npcs, const Context&) { CpuSelectData::writeNpcData(npcs); });
}
