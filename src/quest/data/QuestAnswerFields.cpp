#include "quest/data/QuestAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/CpuSelectData.h"
#include "quest/data/EventListData.h"
#include "quest/data/QuestDataKinds.h"

#include "engine/RefPtr.h"

namespace {

// One kind's quests in a set of their own, made for this write.
template <typename Set> void writeQuestSet(const VariantMap& quests, const AnswerFieldRegistry::Context& context)
{
    if (const engine::RefPtr<Set> set(Set::create()); set)
        set->writeQuestData(context.avatarId, quests);
}

} // namespace

void QuestAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    const auto kindQuests = [](const VariantMap& quests, const Context& context) {
        BaseQuestData::writeQuestData(context.avatarId, context.questKind, quests);
    };
    AnswerFieldRegistry::setWriter(kQuests, kindQuests);
    AnswerFieldRegistry::setWriter(kUserQuests, kindQuests);
    // The guild's download carries both guild kinds at once: each its own set.
    AnswerFieldRegistry::setWriter(
        kGuildQuests, writeQuestSet<GuildQuestData>, AnswerFieldRegistry::Carried::MapOrList);
    AnswerFieldRegistry::setWriter(
        kGuildBattleQuests, writeQuestSet<GuildBattleQuestData>, AnswerFieldRegistry::Carried::MapOrList);
    AnswerFieldRegistry::setWriter(kRegularEventStages, [](const VariantMap& stages, const Context& context) {
        EventListData::getInstance()->writeEventListData(context.avatarId, stages);
    });
    AnswerFieldRegistry::setWriter(kRegularEventQuests, writeQuestSet<RegularEventQuestData>);
    AnswerFieldRegistry::setWriter(kRewardAnimation,
        [](const VariantMap& rewards, const Context&) { BaseQuestData::saveQuestRewardAnimationData(rewards); });
    AnswerFieldRegistry::setWriter(
        kCpuSelect, [](const VariantMap& cpus, const Context&) { CpuSelectData::writeCpuData(cpus); });
    AnswerFieldRegistry::setWriter(
        kCpuGuildSelect, [](const VariantMap& cpus, const Context&) { CpuSelectData::writeCpuGuildData(cpus); });
    AnswerFieldRegistry::setWriter(
        kNpcSelect, [](const VariantMap& npcs, const Context&) { CpuSelectData::writeNpcData(npcs); });
}
