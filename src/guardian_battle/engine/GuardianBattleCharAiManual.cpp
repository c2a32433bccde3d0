/*
 * Runs guardians that act on a server schedule, and a tutorial form of them with its own HP rules.
 * setData fills m_countAct, then a delayed call hangs a listener on the main model; the counts it
 * reports go to onCountTime, which starts the skill set stored for that count. The tutorial class
 * bounds HP in setHp and turns a hit into an HP change for the manager's stock and a number for
 * the views.
 */
#include "guardian_battle/engine/GuardianBattleCharAiManual.h"

#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/engine/GuardianBattleMath.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "ui/ActionWrap.h"

#include "engine/actions/Action.h"

#include <algorithm>
#include <cstdlib>

void GuardianBattleCharAiManual::setData(const VariantMap& data)
{
    GuardianBattleChar::setData(data);
    m_countAct.clear();
    const VariantMap schedule = ServerResponse::getMap(ServerResponse::getMap(data, "ai_data"), "count_act");
    for (const auto& [key, value] : schedule) {
        const VariantMap action = ServerResponse::getMap(value);
        // A key "30" with target 2 and set_skill_id 5 is stored as m_countAct[30] = { 2, 5 }; a
        // missing field becomes 0.
        m_countAct[ServerResponse::getIVal(Variant(key), 0)] = { static_cast<std::int8_t>(ServerResponse::getIVal(action, "target", 0)),
            static_cast<std::int8_t>(ServerResponse::getIVal(action, "set_skill_id", 0)) };
    }
    // The model is reached once the guardian stands in its tree.
    runAction(ActionWrap::createDelayCallFunc(0, [this] { listenToCountTime(); }));
}

void GuardianBattleCharAiManual::listenToCountTime()
{
    GuardianBattleMainModel* model = getModel();
    MyListener* listener = model ? MyListener::create(model) : nullptr;
    if (!listener)
        return;
    listener->setCallBack(GuardianBattleEvent::kCountTimeSet,
        std::function<void(VariantMap)>([this](VariantMap payload) { onCountTime(ServerResponse::getIVal(payload, "countTime", 0)); }));
    addChild(listener);
}

// The count must match a key exactly, so a count that is passed over is not made up for later. The
// entry stays in the map, so the same count reported again runs it again.
void GuardianBattleCharAiManual::onCountTime(std::int32_t count)
{
    const GuardianBattleMainModel* model = getModel();
    const auto action = m_countAct.find(count);
    if (action == m_countAct.end() || !model || !model->getHost())
        return;
    runSkillSet(action->second.setSkillId, { action->second.target });
}

void GuardianBattleCharAiManualTutorial::setData(const VariantMap& data)
{
    GuardianBattleCharAiManual::setData(data);
    setDexSupport(true);
}

void GuardianBattleCharAiManualTutorial::setHp(std::int32_t hp, std::int32_t unique)
{
    const std::int32_t previous = getHp();
    // The lesson's guardian never falls: its HP stays at 1 at least, but
    // never above a maximum of 0.
    const std::int32_t now = std::clamp<std::int32_t>(hp, std::min<std::int32_t>(1, getHpMax()), getHpMax());
    setHpValue(static_cast<std::uint16_t>(now));
    // "add" is the change asked for, not what the clamp left: from 30 HP a request for -20 gives
    // hp 1 and add -50.
    emitListener(GuardianBattleEvent::kSetHp,
        VariantMap { { "hp", now }, { "add", GuardianBattleMath::truncated<std::int32_t>(static_cast<double>(hp) - previous) },
            { "unique", unique } });
}

void GuardianBattleCharAiManualTutorial::setSkillDamageHp(
    std::int32_t damage, std::int8_t attrId, std::int32_t effectKind, bool critical, bool /*stand*/, std::int32_t unique)
{
    if (getDead())
        return;
    std::int32_t value = damage < 0 ? GuardianBattleMath::cutProduct(damage, getDamageCoef()) : damage;
    hitMotion(value < 0);
    std::int32_t change = value;
    std::int32_t shown = value;
    const std::int32_t hp = getHp();
    if (effectKind == 3) {
        change = -hp;
        setDead(true);
        shown = -9999;
    } else if (static_cast<std::int64_t>(value) + hp < 0) {
        // With 50 HP a value of -80 would end at -30, so the change becomes 1 - 50 = -49 and 1 HP
        // is left. At 1 HP the same hit is cut to 0, and then no damage event goes out.
        change = 1 - hp;
        shown = change;
    }
    if (GuardianBattleCharManager* manager = getParentManager())
        manager->setHpStock({ getEntryId(), change, 0, unique });
    if (effectKind != 0 && effectKind != 3)
        setEffect(effectKind, static_cast<std::uint8_t>(attrId));
    if (shown != 0)
        emitListener(GuardianBattleEvent::kSetDamageHp, VariantMap { { "damage", shown }, { "attrId", static_cast<std::int32_t>(attrId) },
                                                            { "critical", critical }, { "unique", unique }, { "secret", false } });
}
