#include "quest/data/QuestAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/CpuSelectData.h"
#include "quest/data/EventListData.h"

#include "core/ServerResponse.h"
#include "data/Define.h"

#include <string_view>
#include <utility>

void QuestAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    AnswerFieldRegistry::setWriter(kQuests, [](const VariantMap& quests, const Context& context) {
        BaseQuestData::writeQuestData(context.avatarId, context.questKind, quests);
    });
    // The partner download's lists are the whole of their kind: anything
    // but a map or list reads as none.
    const Define define = DefineUtil::getDefine();
    for (const auto& [field, kind] : { std::pair { kPartnerQuests, define.DEF_QUEST_KIND_PARTNER },
             std::pair { kPartnerBattleQuests, define.DEF_QUEST_KIND_PARTNER_BATTLE } }) {
        AnswerFieldRegistry::setValueWriter(field, [kind](const Variant& quests, const Context& context) {
            BaseQuestData::writeQuestData(context.avatarId, kind, ServerResponse::getMap(quests));
        });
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
