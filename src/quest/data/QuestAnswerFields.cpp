#include "quest/data/QuestAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/CpuSelectData.h"
#include "quest/data/EventListData.h"
#include "quest/data/QuestDataKinds.h"

#include "engine/RefPtr.h"

#include <string_view>
#include <utility>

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
