/*
 * Keeps one side's tag gauge and tag flags, and carries out its joint attack. Listeners on the
 * member characters turn hits into gauge points and a death into the end of the gauge. A tap goes
 * through instrTagSkill to shared function 1, which sets the flag; two raised flags lead to shared
 * function 2, which starts the skill, and hitTagSkill later deals the damage and releases the
 * battle. The stop type in the model and the playing flag in the parent manager are shared with
 * the other side, so one skill at a time holds the battle. The parent manager and its model have
 * to be set before members are added.
 */
#include "guardian_battle/engine/GuardianBattleGroup.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleGroupManager.h"
#include "guardian_battle/engine/GuardianBattleLogWriter.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/engine/GuardianBattleMath.h"
#include "guardian_battle/engine/GuardianBattlePlayer.h"
#include "guardian_battle/engine/GuardianBattleSetting.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "ui/ActionWrap.h"

#include "engine/actions/Action.h"
#include "engine/RefPtr.h"

#include <algorithm>
#include <cmath>

GuardianBattleGroup* GuardianBattleGroup::create()
{
    auto* group = new GuardianBattleGroup();
    return engine::autoreleaseIfInitialised(group, group->init());
}

bool GuardianBattleGroup::init()
{
    if (!Node::init() || !MyEmitter::init())
        return false;
    // Read once here, so the setting file has to be written before a group is created; setData of
    // the main model keeps that order.
    const engine::RefPtr<GuardianBattleSetting> setting(GuardianBattleSetting::create());
    const GuardianBattleSetting::GroupSetting g = setting->getGroupSetting();
    m_tagGageNum1 = g.tagGageNum1;
    m_tagGageNum2 = g.tagGageNum2;
    m_tagGageNum3 = g.tagGageNum3;
    m_tagAtkCoef = g.tagAtkCoef;
    m_tagChanceFrame = g.tagChanceFrame;
    m_enableInput = true;
    m_tagPtDeadFLg = false;
    return true;
}

GuardianBattleMainModel* GuardianBattleGroup::getModel() const { return m_parentManager ? m_parentManager->getParentModel() : nullptr; }

// Looked up afresh on each call through manager, model and character manager. A gap anywhere in
// that chain gives null, so callers test the result.
GuardianBattleChar* GuardianBattleGroup::memberChar(std::int8_t entryId) const
{
    const GuardianBattleMainModel* model = getModel();
    const GuardianBattleCharManager* chars = model ? model->getCharManager() : nullptr;
    return chars ? chars->getData(entryId) : nullptr;
}

void GuardianBattleGroup::setEntryId(std::int8_t entryId)
{
    // An entry added twice would get a second listener, and each of its hits would then fill the
    // gauge twice.
    if (std::find(m_members.begin(), m_members.end(), entryId) != m_members.end())
        return;
    // The entry joins even when its character isn't found. It then has no listener, so its hits
    // and its death don't reach this group.
    m_members.push_back(entryId);
    GuardianBattleChar* character = memberChar(entryId);
    MyListener* listener = character ? MyListener::create(character) : nullptr;
    if (!listener)
        return;
    listener->setCallBack(GuardianBattleEvent::kSetHp, std::function<void()>([this] { emitListener(GuardianBattleEvent::kTagHpSet); }));
    listener->setCallBack(GuardianBattleEvent::kSetDead, std::function<void()>([this] { groupCharDead(); }));
    // The payload's damage decides only whether the hit counts; a payload without it reads as 0
    // and adds nothing.
    listener->setCallBack(GuardianBattleEvent::kHitSkillAtk, std::function<void(VariantMap)>([this](VariantMap payload) {
        hitCharSkillDamage(ServerResponse::getIVal(payload, "damage", 0));
    }));
    addChild(listener);
}

void GuardianBattleGroup::groupCharDead()
{
    for (const std::int8_t entryId : m_members) {
        const GuardianBattleChar* member = memberChar(entryId);
        if (member && member->getDead())
            setTagSkillFlg(entryId, 0);
    }
    // From here setTagPt turns any value into 0 and getEnableTagSkill refuses, until
    // setTagPtDeadFLg clears the flag.
    m_tagPtDeadFLg = true;
    setTagPt(0);
    // Opens checkResult of the manager, which reports no result before the first death.
    if (m_parentManager)
        m_parentManager->setCheckResultFlg(true);
}

void GuardianBattleGroup::hitCharSkillDamage(std::int32_t damage)
{
    if (damage < 1 || m_tagPt >= kTagPtMax)
        return;
    // The step is fixed, whatever the size of the damage: kTagPtMax / 100 is 10, so with a
    // coefficient of 2.5 a gauge of 300 goes to 325. An overshoot past 1000 is cut in setTagPt.
    const float gain = static_cast<float>(m_tagPt) + static_cast<float>(kTagPtMax / 100) * m_tagGageNum1;
    setTagPt(GuardianBattleMath::truncated<std::uint32_t>(static_cast<double>(gain)));
}

void GuardianBattleGroup::loopGroupEntryId(const std::function<void(std::int8_t)>& callback) const
{
    for (const std::int8_t entryId : m_members)
        callback(entryId);
}

void GuardianBattleGroup::loopGroupChar(const std::function<void(GuardianBattleChar*)>& callback) const
{
    // Dead members are passed on too; only entries without a character are skipped. Callers that
    // want the living test getDead themselves.
    for (const std::int8_t entryId : m_members) {
        if (GuardianBattleChar* character = memberChar(entryId))
            callback(character);
    }
}

std::int32_t GuardianBattleGroup::getTagHp() const
{
    // A side with no living member, or with no character at all, gives 0, which checkResult takes
    // as wiped out.
    std::int32_t sum = 0;
    loopGroupChar([&](GuardianBattleChar* character) {
        if (!character->getDead())
            sum += character->getHp();
    });
    return sum;
}

float GuardianBattleGroup::getTagHpPar() const
{
    // The dead stay in both sums, so a lost member lowers the share: 300 of 1000 beside 0 of 1000
    // gives 0.15.
    std::int32_t hp = 0;
    std::int32_t hpMax = 0;
    loopGroupChar([&](GuardianBattleChar* character) {
        hp += character->getHp();
        hpMax += character->getHpMax();
    });
    // A side without HP at all holds no share of it.
    return hpMax == 0 ? 0.0f : static_cast<float>(hp) / static_cast<float>(hpMax);
}

std::uint8_t GuardianBattleGroup::getTagPtPar() const
{
    // Rounding up means 100 doesn't prove a full gauge: 991 points are 99.1 per cent and come out
    // as 100. Rules about firing compare m_tagPt with kTagPtMax instead.
    return static_cast<std::uint8_t>(std::ceil(static_cast<double>(m_tagPt) / kTagPtMax * 100.0));
}

void GuardianBattleGroup::setEnableInput(bool flg)
{
    m_enableInput = flg;
    // The gauge value is unchanged here; the event tells its listeners to read the input state
    // again.
    emitListener(GuardianBattleEvent::kTagPtSet);
}

void GuardianBattleGroup::setTagPt(std::uint32_t value)
{
    // The lock holds from runTagSkill to hitTagSkill, so hits landing in between add nothing. It
    // also blocks a reset to 0, which is why runTagSkill empties the gauge before locking.
    if (m_tagPtLock)
        return;
    if (m_tagPtDeadFLg)
        value = 0;
    if (value == m_tagPt)
        return;
    m_tagPt = std::min(value, kTagPtMax);
    emitListener(GuardianBattleEvent::kTagPtSet);
}

std::int16_t GuardianBattleGroup::getTagFlg(std::int8_t entryId) const
{
    // An entry that was never raised, or was cleared by runTagSkill, has no record and counts as
    // 0, the same as a lowered flag.
    const auto flag = m_tagFlags.find(entryId);
    return flag == m_tagFlags.end() ? 0 : flag->second;
}

std::int32_t GuardianBattleGroup::getTagFlgUpCount() const
{
    std::int32_t count = 0;
    for (const std::int8_t entryId : m_members)
        count += getTagFlg(entryId) > 0 ? 1 : 0;
    return count;
}

bool GuardianBattleGroup::getEnableTagSkill(std::int8_t entryId) const
{
    return !m_tagPtDeadFLg && m_tagPt >= kTagPtMax && getTagFlg(entryId) == 0;
}

void GuardianBattleGroup::instrTagSkill(std::int8_t entryId)
{
    GuardianBattleMainModel* model = getModel();
    // A tap counts only with a full gauge, no tag skill playing on either side, no firing under
    // way, and a member whose own flag is still down.
    if (!model || model->getStopFlg() == GuardianBattleMainModel::kStopTagSkill || (m_parentManager && m_parentManager->getPlayTagSkillFLg())
        || m_tagFiring || m_tagPt < kTagPtMax || getTagFlg(entryId) > 0
        || std::find(m_members.begin(), m_members.end(), entryId) == m_members.end())
        return;
    shareFuncRun(1, VariantMap { { "entryId", static_cast<std::int32_t>(entryId) }, { "flg", static_cast<std::int32_t>(m_tagChanceFrame) } });
    // Passes only with exactly two flags up, as 1 + 2 is 3; a single flag gives 2 and waits for
    // the partner. The same 1 + count is what emitTagFlgSet sends to the listeners.
    if (1 + getTagFlgUpCount() != 3)
        return;
    // Blocks further taps until the delayed call has run, so one pair of flags fires one skill.
    m_tagFiring = true;
    runAction(ActionWrap::createDelayCallFunc(0, [this] {
        // Cleared before the model is checked, so a missing model can't leave the group refusing
        // taps for good.
        m_tagFiring = false;
        GuardianBattleMainModel* now = getModel();
        if (!now)
            return;
        GuardianBattleDrawSource& draws = now->getDrawSource();
        // The host draws here and sends the numbers along, so every client decides the stand
        // chances in hitTagSkill from the same values.
        const std::int32_t first = draws.uniformInt(0, 2147483647);
        const std::int32_t second = draws.uniformInt(0, 2147483647);
        shareFuncRun(2, VariantMap { { "sRand1", first }, { "sRand2", second }, { "unique", now->nextUnique() } });
    }));
}

void GuardianBattleGroup::emitTagFlgSet()
{
    emitListener(GuardianBattleEvent::kTagFlgSet, VariantMap { { "flg", 1 + getTagFlgUpCount() } });
}

void GuardianBattleGroup::setTagSkillFlg(std::int8_t entryId, std::int16_t frames)
{
    const GuardianBattleChar* member = memberChar(entryId);
    if (!member || member->getDead() || std::find(m_members.begin(), m_members.end(), entryId) == m_members.end())
        return;
    // A lowered flag stays in the map as 0 rather than being erased; a negative count is stored as
    // 0 as well.
    m_tagFlags[entryId] = std::max<std::int16_t>(frames, 0);
    // Runs on each change of a flag. For a side of one player and one computer-controlled member,
    // a single tap therefore ends with two flags up, enough to fire.
    cpuTagFlgAuto();
    emitTagFlgSet();
}

void GuardianBattleGroup::cpuTagFlgAuto()
{
    for (const std::int8_t entryId : m_members) {
        GuardianBattleChar* member = memberChar(entryId);
        const GuardianBattlePlayer* player = member ? member->getPlayer() : nullptr;
        // A living member without a player counts as computer-controlled, and its flag restarts at
        // the full m_tagChanceFrame each time.
        if (member && !member->getDead() && !(player && player->getPlayerFlg()))
            m_tagFlags[entryId] = m_tagChanceFrame;
    }
}

void GuardianBattleGroup::updateTagChance(float /*dt*/)
{
    // Collected first and shared after the loop: function 1 leads to setTagSkillFlg, which writes
    // m_tagFlags and may refill computer-controlled flags, and a refilled one could lose a frame
    // in the same pass.
    std::vector<std::int8_t> lowered;
    for (auto& [entryId, frames] : m_tagFlags) {
        if (frames <= 0)
            continue;
        // A flag raised to 90 is lowered on the 90th call. Only the host counts down, so other
        // clients keep the raised value until function 1 brings the 0. While the battle is stopped
        // the main model doesn't call this, and the count stands still.
        if (--frames == 0)
            lowered.push_back(entryId);
    }
    for (const std::int8_t entryId : lowered)
        shareFuncRun(1, VariantMap { { "entryId", static_cast<std::int32_t>(entryId) }, { "flg", 0 } });
}

void GuardianBattleGroup::runTagSkill(const std::vector<std::int32_t>& randoms, std::int32_t unique)
{
    GuardianBattleMainModel* model = getModel();
    // The playing flag belongs to the manager, so a skill of the other side also turns this one
    // away.
    if (!model || !m_parentManager || m_parentManager->getPlayTagSkillFLg())
        return;
    m_tagRandoms = randoms;
    m_tagUnique = unique;
    m_tagSkillRunning = true;
    // Also restarts the model's clock and its hold time, from which update measures how long the
    // cut-in has lasted.
    model->setStopFlg(GuardianBattleMainModel::kStopTagSkill, false);
    m_parentManager->setPlayTagSkillFLg(true);
    m_tagFlags.clear();
    // Has to come before the lock, since setTagPt ignores every value while locked and the gauge
    // would stay full.
    setTagPt(0);
    m_tagPtLock = true;
    emitListener(GuardianBattleEvent::kRunTagSkill);
    model->emitListener(GuardianBattleEvent::kTagEnabledReset);
}

void GuardianBattleGroup::hitTagSkill()
{
    GuardianBattleMainModel* model = getModel();
    // Only the group whose tag skill runs: another's hit would deal its
    // members' attack instead.
    if (!model || !m_parentManager || !m_parentManager->getPlayTagSkillFLg() || !m_tagSkillRunning)
        return;
    // Both the view's hit and the time limit in the model's update can lead here; clearing the
    // flag first makes the second call do nothing.
    m_tagSkillRunning = false;
    GuardianBattleGroup* other = nullptr;
    m_parentManager->loopChild([&](GuardianBattleGroup* group) {
        if (!other && group != this)
            other = group;
    });
    std::int32_t atkSum = 0;
    std::int32_t patronSum = 0;
    loopGroupChar([&](GuardianBattleChar* member) {
        atkSum += member->getAtk();
        if (const GuardianBattlePlayer* player = member->getPlayer())
            patronSum += player->getPatron();
    });
    // Negative, as the damage is a change of HP. A coefficient of 1.5 and an attack sum of 1000
    // give -1500, and the dead members' attack is part of the sum.
    const std::int32_t base = GuardianBattleMath::truncated<std::int32_t>(static_cast<double>(-(m_tagAtkCoef * static_cast<float>(atkSum))));
    // Half the patron sum is added as per cent, with the odd remainder dropped: a sum of 51 gives
    // 25, so a factor of 1.25 on the base.
    const float patron = static_cast<float>(patronSum / 2 + 100) / 100.0f;
    const std::int32_t value = GuardianBattleMath::cutProduct(base, patron);
    const auto attr = static_cast<std::int8_t>(DefineUtil::getDefine().DEF_ATTR_NONE);
    if (other) {
        other->loopGroupChar([&](GuardianBattleChar* enemy) {
            // The draws are used up in member order, one per enemy. Once they run out the value is
            // 0, which passes for any stand rate of at least 1.
            std::int32_t random = 0;
            if (!m_tagRandoms.empty()) {
                random = m_tagRandoms.front();
                m_tagRandoms.erase(m_tagRandoms.begin());
            }
            // The stand rate is in thousandths: a draw of 45217 leaves 217, so an enemy with a
            // rate of 300 stands and one with 200 doesn't.
            const bool stand = random % 1000 < static_cast<std::int32_t>(enemy->getStandRate());
            enemy->setSkillDamageHp(value, attr, 3, false, stand, m_tagUnique);
        });
    }
    // Done even when no other group was found, or the battle would stay held with the gauge
    // locked.
    model->setStopFlg(GuardianBattleMainModel::kStopNone, false);
    m_parentManager->setPlayTagSkillFLg(false);
    m_tagPtLock = false;
    // The reset events go out from an action, after this call has released the stop and the lock,
    // so their listeners find the battle running again.
    runAction(ActionWrap::createDelayCallFunc(0, [this] {
        emitListener(GuardianBattleEvent::kTagFlgReset);
        if (GuardianBattleMainModel* now = getModel())
            now->emitListener(GuardianBattleEvent::kTagEnabledReset);
    }));
}

void GuardianBattleGroup::setShareFuncInit()
{
    setShareFunc(1, [this](VariantMap& value) {
        // Clamped before the narrowing cast: 40000 frames become 32767 instead of wrapping to a
        // negative count.
        setTagSkillFlg(static_cast<std::int8_t>(ServerResponse::getIVal(value, "entryId", 0)),
            static_cast<std::int16_t>(std::clamp(ServerResponse::getIVal(value, "flg", 0), 0, INT16_MAX + 0)));
    });
    setShareFunc(2, [this](VariantMap& value) {
        if (GuardianBattleMainModel* model = getModel()) {
            const std::int32_t unique = ServerResponse::getIVal(value, "unique", 0);
            // Passes on the id the host drew with nextUnique, before the log line and the skill
            // use it.
            model->followUnique(unique);
            model->writeLog(GuardianBattleLogWriter::describeTagSkill(model->getCountTime(), getGroupId(), unique));
        }
        runTagSkill({ ServerResponse::getIVal(value, "sRand1", 0), ServerResponse::getIVal(value, "sRand2", 0) },
            ServerResponse::getIVal(value, "unique", 0));
    });
    setShareFunc(3, [this](VariantMap& value) {
        if (GuardianBattleMainModel* model = getModel())
            model->emitListener(GuardianBattleEvent::kTagEnabledReset, value);
    });
}
