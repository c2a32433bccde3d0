#include "quest/data/QuestAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/CpuSelectData.h"
#include "quest/data/EventListData.h"
#include "quest/data/QuestDataKinds.h"

#include "engine/RefPtr.h"

void QuestAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    const auto kindQuests = [](const VariantMap& quests, const Context& context) {
        BaseQuestData::writeQuestData(context.avatarId, context.questKind, quests);
    };
    AnswerFieldRegistry::setWriter(kQuests, kindQuests);
    AnswerFieldRegistry::setWriter(kUserQuests, kindQuests);
    AnswerFieldRegistry::setWriter(kRegularEventStages, [](const VariantMap& stages, const Context& context) {
        EventListData::getInstance()->writeEventListData(context.avatarId, stages);
    });
    AnswerFieldRegistry::setWriter(kRegularEventQuests, [](const VariantMap& quests, const Context& context) {
        const engine::RefPtr<RegularEventQuestData> data(RegularEventQuestData::create());
        if (data)
            data->writeQuestData(context.avatarId, quests);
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
