/*
 * Opens a cheer at random intervals, collects the players' answer times and rewards the side of
 * the fastest. A step called with send true only goes out as a shared function, whose handler
 * calls the same method with send false to change the state. m_receptionFlg splits the life of a
 * cheer: at 0 updateMain draws for a new one, otherwise it watches the window. The cheer is
 * decided in setRunCheerSkill, reached when the window runs out or when the host has the last
 * awaited answer.
 */
#include "guardian_battle/engine/GuardianBattleCheer.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleGroup.h"
#include "guardian_battle/engine/GuardianBattleGroupManager.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/engine/GuardianBattleMath.h"
#include "guardian_battle/engine/GuardianBattlePlayer.h"
#include "guardian_battle/engine/GuardianBattlePlayerManager.h"
#include "guardian_battle/engine/GuardianBattleSetting.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "ui/ActionWrap.h"

#include "engine/actions/Action.h"
#include "engine/RefPtr.h"

#include <algorithm>

namespace {

constexpr const char* kEmitTimeKey = "cheerEmitTime";
constexpr float kEmitInterval = 0.05f;
constexpr float kSpDelay = 0.5f;

} // namespace

GuardianBattleCheer* GuardianBattleCheer::create(const VariantMap& /*data*/)
{
    auto* cheer = new GuardianBattleCheer();
    return engine::autoreleaseIfInitialised(cheer, cheer->init());
}

bool GuardianBattleCheer::init()
{
    if (!Node::init() || !MyEmitter::init())
        return false;
    const engine::RefPtr<GuardianBattleSetting> setting(GuardianBattleSetting::create());
    const GuardianBattleSetting::CheerSetting c = setting->getCheerSetting();
    // The times of the setting are counted in frames; updateMain divides them by 60 to get
    // seconds.
    m_outputTime = static_cast<std::int16_t>(c.cheerOutputFrame);
    m_decisionInterval = c.decisionFrame;
    m_firstRate = c.apperReteInit;
    m_laterRate = c.apperReteInitLoop;
    m_currentRate = m_firstRate;
    m_spBase = c.coefSp;
    m_spSpread = c.coefSpBulrred;
    return true;
}

GuardianBattleDrawSource& GuardianBattleCheer::draws() const
{
    // Without a model the draws come from the engine and now() stays at 0, so no interval ever
    // runs out.
    return m_parentModel ? m_parentModel->getDrawSource() : GuardianBattleDrawSource::engineDraws();
}

double GuardianBattleCheer::now() const { return m_parentModel ? m_parentModel->getGameTimeCount() : 0.0; }

void GuardianBattleCheer::updateMain(float /*dt*/)
{
    const double t = now();
    if (m_receptionFlg == 0) {
        // 0 stands for "not started": the first frame only takes the time, and the first draw
        // waits a full interval.
        if (m_lastCheckTime == 0)
            m_lastCheckTime = t;
        if (t - m_lastCheckTime > static_cast<double>(m_decisionInterval / 60)) {
            GuardianBattleDrawSource& draws = this->draws();
            // The draw has 1001 possible values, as both ends count. A rate of 250 is met by 0 to
            // 249; a rate of 0 never opens a cheer.
            if (draws.uniformInt(0, 1000) < m_currentRate) {
                m_currentRate = m_laterRate;
                setCheer(draws.uniformInt(0, 359), true);
            }
            // Set after a failed draw too, so there is one draw per interval. Closing a cheer
            // leaves this time alone, so the cheer's own length counts towards the next interval.
            m_lastCheckTime = t;
        }
        return;
    }
    if (m_startTime == 0)
        m_startTime = t;
    if (t - m_startTime > static_cast<double>(m_window / 60)) {
        m_window = 0;
        setRunCheerSkill();
    }
}

void GuardianBattleCheer::setCheer(std::int32_t dig, bool send)
{
    if (send) {
        shareFuncRun(1, VariantMap { { "dig", dig } });
        return;
    }
    m_receptionFlg = 1;
    m_outputDig = dig;
    // A negative time is raised to 0 first; cast directly, -1 would become a window of 65535
    // frames.
    m_window = static_cast<std::uint16_t>(std::max<std::int16_t>(m_outputTime, 0));
    m_startTime = now();
    m_answers.clear();
    schedule([this](float) { emitTime(); }, kEmitInterval, kEmitTimeKey);
    emitListener(GuardianBattleEvent::kSetStamp, VariantMap { { "dig", dig } });
}

void GuardianBattleCheer::emitTime()
{
    // Milliseconds since the cheer opened: a start at 12.0 and a clock of 13.25 give 1250.
    const auto elapsed = GuardianBattleMath::truncated<std::int32_t>((now() - m_startTime) * 1000.0);
    emitListener(GuardianBattleEvent::kProcessTime, VariantMap { { "timeRecode", elapsed } });
}

void GuardianBattleCheer::inputStamp(std::int8_t entryId, std::int32_t /*stamp*/)
{
    if (m_receptionFlg == 0 || m_answers.count(entryId))
        return;
    std::int32_t t = GuardianBattleMath::truncated<std::int32_t>((now() - m_startTime) * 1000.0);
    // setRunCheerSkill takes only times above 0 as answers, so a flick in the very instant of
    // opening is counted as 1 ms.
    if (t <= 0)
        t = 1;
    setCheerTime(entryId, t, true);
    emitListener(GuardianBattleEvent::kInputSuccess, VariantMap { { "entryId", static_cast<std::int32_t>(entryId) }, { "timeRecode", t } });
    unschedule(kEmitTimeKey);
}

void GuardianBattleCheer::setCheerTime(std::int8_t entryId, std::int32_t milliseconds, bool send)
{
    if (send) {
        shareFuncRun(2, VariantMap { { "entryId", static_cast<std::int32_t>(entryId) }, { "timeRecode", milliseconds } });
        return;
    }
    if (m_receptionFlg == 0)
        return;
    m_answers[entryId] = milliseconds;
    if (m_parentModel && m_parentModel->getHost() && checkSender())
        setRunCheerSkill();
}

// Entries whose player flag is off are not waited for, and with none flagged the result is true.
// Without a player manager it is false, which leaves the decision to the window.
bool GuardianBattleCheer::checkSender() const
{
    const GuardianBattlePlayerManager* players = m_parentModel ? m_parentModel->getPlayerManager() : nullptr;
    if (!players)
        return false;
    bool everyone = true;
    players->loopChild([&](GuardianBattlePlayer* player) {
        if (player->getPlayerFlg() && !m_answers.count(player->getEntryId()))
            everyone = false;
    });
    return everyone;
}

std::int32_t GuardianBattleCheer::drawSpAmount() const
{
    // A base of 100 and a spread of 20 give the range 80 to 120; a draw of 0.25 then yields 80 +
    // 40 * 0.25 = 90.
    const float low = m_spBase - static_cast<float>(m_spSpread);
    const float high = m_spBase + static_cast<float>(m_spSpread);
    const auto u = static_cast<float>(draws().uniformReal());
    return GuardianBattleMath::truncated<std::int32_t>(static_cast<double>(low + (high - low) * u));
}

void GuardianBattleCheer::setRunCheerSkill()
{
    if (m_receptionFlg == 0)
        return;
    std::int8_t winner = 0;
    std::int32_t best = 0;
    for (const auto& [entryId, time] : m_answers) {
        // The map runs by rising entry id and the comparison is strict, so a tie goes to the lower
        // id: with 900 for entry 1 and 640 for entries 3 and 4, entry 3 wins.
        if (time > 0 && (winner == 0 || time < best)) {
            winner = entryId;
            best = time;
        }
    }
    const GuardianBattleGroupManager* groups = m_parentModel ? m_parentModel->getGroupManager() : nullptr;
    if (winner == 0 || !groups) {
        // The empty map closes the cheer without a "result" key, which is how a listener can tell
        // that nobody won.
        endCheerTime(VariantMap {}, true);
        return;
    }
    const std::int32_t groupId = groups->getEntryGroupId(winner);
    runCheerSkill(groupId, kCheerEffectSp, true);
    endCheerTime(VariantMap { { "result", 1 }, { "groupId", groupId }, { "fastEntryId", static_cast<std::int32_t>(winner) } }, true);
}

void GuardianBattleCheer::runCheerSkill(std::int32_t groupId, std::int32_t effect, bool send)
{
    if (send) {
        shareFuncRun(3, VariantMap { { "groupId", groupId }, { "cheerEffect", effect }, { "spAmount", drawSpAmount() } });
        return;
    }
    GuardianBattleGroupManager* groups = m_parentModel ? m_parentModel->getGroupManager() : nullptr;
    GuardianBattleGroup* group = groups ? groups->getData(groupId) : nullptr;
    if (!group)
        return;
    // Copied into the delayed call, so a later change of m_spAmount cannot alter this reward. The
    // group is looked up again after the delay, because the pointer found now may no longer be
    // valid by then.
    const std::int32_t amount = m_spAmount;
    const auto attr = static_cast<std::int8_t>(DefineUtil::getDefine().DEF_ATTR_NONE);
    runAction(ActionWrap::createDelayCallFunc(kSpDelay, [this, groupId, amount, attr] {
        GuardianBattleGroupManager* now = m_parentModel ? m_parentModel->getGroupManager() : nullptr;
        if (GuardianBattleGroup* side = now ? now->getData(groupId) : nullptr)
            side->loopGroupChar([&](GuardianBattleChar* character) { character->setSkillDamageSp(amount, attr, 2, false); });
    }));
}

void GuardianBattleCheer::endCheerTime(const VariantMap& map, bool send)
{
    if (send) {
        shareFuncRun(4, map);
        return;
    }
    m_receptionFlg = 0;
    m_outputDig = 0;
    m_answers.clear();
    unschedule(kEmitTimeKey);
    // Emitted last, so a listener already finds the cheer closed and its answers cleared.
    emitListener(GuardianBattleEvent::kEndCheerTime, map);
}

void GuardianBattleCheer::setShareFuncInit()
{
    const auto i = [](const VariantMap& value, const char* key) { return ServerResponse::getIVal(value, key, 0); };
    setShareFunc(1, [this, i](VariantMap& value) { setCheer(i(value, "dig"), false); });
    setShareFunc(2, [this, i](VariantMap& value) {
        setCheerTime(static_cast<std::int8_t>(i(value, "entryId")), i(value, "timeRecode"), false);
    });
    setShareFunc(3, [this, i](VariantMap& value) {
        // Within SP's range: a peer's number must not wrap round into a loss.
        m_spAmount = std::clamp(value.count("spAmount") ? i(value, "spAmount") : drawSpAmount(), INT16_MIN + 0, INT16_MAX + 0);
        runCheerSkill(i(value, "groupId"), i(value, "cheerEffect"), false);
    });
    setShareFunc(4, [this](VariantMap& value) { endCheerTime(value, false); });
}
