/*
 * Grows a chain of avatar ids through setCombo and counts down between links in update. Running
 * out does not clear the chain: it only emits a request. Requests to end come in through
 * endComboRequest, which feeds the barrier keyed by kComboEnd, and when that barrier fires,
 * callbackComboEnd empties the chain and announces its final length.
 */
#include "battle/engine/BattleSkillComboManager.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"

#include "core/Variant.h"

#include <cstdio>

namespace {

constexpr const char* kComboEnd = "combo_end";
// The scene, the controller and the panels (the combo counter among them).
constexpr std::uint16_t kMaskComboUpdate = 14;
// The scene and the panels.
constexpr std::uint16_t kMaskComboEnd = 10;

VariantMap comboPayload(std::size_t length)
{
    char text[24];
    std::snprintf(text, sizeof text, "%zu", length);
    return VariantMap { { "combo", std::string(text) } };
}

} // namespace

BattleSkillComboManager* BattleSkillComboManager::create(BattleAvatarManager* avatars)
{
    auto* manager = new BattleSkillComboManager();
    return engine::autoreleaseIfInitialised(manager, manager->init(avatars));
}

bool BattleSkillComboManager::init(BattleAvatarManager* avatars)
{
    if (!engine::Node::init())
        return false;
    m_avatars = avatars;
    m_remainingTime = 0.0f;
    m_chain.clear();
    m_eventSync = BattleEventSyncManager::create(avatars);
    if (!m_eventSync)
        return false;
    m_eventSync->setEventMajorityPlayer(kComboEnd, [this](const std::string& key) { callbackComboEnd(key); });
    return true;
}

void BattleSkillComboManager::setSubject()
{
    if (m_eventSync)
        m_eventSync->setSubjectsPlayer();
}

void BattleSkillComboManager::setCombo(std::uint32_t avatarId)
{
    // A repeat by the last avatar neither lengthens the chain nor restarts the countdown: ids 1,
    // 1, 2, 1 make a chain of three.
    if (!m_chain.empty() && m_chain.back() == avatarId)
        return;
    m_chain.push_back(avatarId);
    // comboTime is in frames at 60 a second, so 90 gives 1.5 seconds.
    m_remainingTime = static_cast<float>(BattleSetting::getInstance()->getData().comboTime) / 60.0f;
    BattleRootEmitter::getInstance()->emitListener(
        BattleEventName::AvatarComboUpdate, comboPayload(m_chain.size()), kMaskComboUpdate, 0);
}

void BattleSkillComboManager::update(float dt)
{
    // Zero or less means idle, which keeps the request from going out again on later frames while
    // the chain waits for the barrier.
    if (m_remainingTime <= 0.0f)
        return;
    m_remainingTime -= dt;
    if (m_remainingTime <= 0.0f)
        BattleRootEmitter::getInstance()->emitListener(
            BattleEventName::ConnectComboEndRequest, BattleRootEmitter::kFilterConnect, 0);
}

void BattleSkillComboManager::endComboRequest(std::uint32_t avatarId)
{
    if (m_eventSync)
        m_eventSync->fire(kComboEnd, avatarId);
}

void BattleSkillComboManager::callbackComboEnd(const std::string&)
{
    // Taken before the clear, because the end event must carry the final length.
    const std::size_t length = m_chain.size();
    m_chain.clear();
    m_remainingTime = 0.0f;
    BattleRootEmitter::getInstance()->emitListener(
        BattleEventName::AvatarComboEnd, comboPayload(length), kMaskComboEnd, 0);
}
