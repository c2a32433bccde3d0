#include "quest/data/QuestAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/CpuSelectData.h"
#include "quest/data/EventListData.h"

void QuestAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    AnswerFieldRegistry::setWriter(kQuests, [](const VariantMap& quests, const Context& context) {
        BaseQuestData::writeQuestData(context.avatarId, context.questKind, quests);
    });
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
