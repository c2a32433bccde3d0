/*
 * Counts down the line-change timers in seconds and calls the stored callbacks as they run out.
 * For the two single timers 0 or below means idle, while an idle entry of a per-line map is
 * dropped at the next step. update steps the request, answer and seal timers; updateHost steps
 * only those of the computer lines.
 */
#include "battle/engine/BattleAvatarChangeManager.h"

#include "battle/engine/BattleSetting.h"

#include <cstdlib>
#include <vector>

bool BattleAvatarChangeManager::init()
{
    m_changeLimit = m_npcResponse = 0.0f;
    m_changeSealed.clear();
    m_npcChange.clear();
    m_onCancel = nullptr;
    m_onNpcResponse = nullptr;
    m_onChangeSealed = nullptr;
    m_onNpcChange = nullptr;
    return true;
}

void BattleAvatarChangeManager::startChangeLimit()
{
    m_changeLimit = BattleSetting::getInstance()->getData().changeTime;
}

void BattleAvatarChangeManager::startNpcChange(std::uint8_t line)
{
    m_npcChange[line] = 2.0f + static_cast<float>(static_cast<double>(::lrand48()) / 2147483648.0);
}

void BattleAvatarChangeManager::startChangeSealed(std::uint8_t line)
{
    // The setting counts frames at 60 per second: 90 frames give 1.5 s.
    m_changeSealed[line] = static_cast<float>(BattleSetting::getInstance()->getData().enemyTimeStampEffect) / 60.0f;
}

void BattleAvatarChangeManager::update(float dt)
{
    if (m_npcResponse > 0.0f) {
        m_npcResponse -= dt;
        if (m_npcResponse <= 0.0f) {
            if (m_onNpcResponse)
                m_onNpcResponse();
            // The answer is handled before the limit and clears it, so when both fall due in one
            // step the test below finds 0 and no cancel follows the answer.
            m_changeLimit = 0.0f;
        }
    }
    if (m_changeLimit > 0.0f) {
        m_changeLimit -= dt;
        if (m_changeLimit <= 0.0f) {
            if (m_onCancel)
                m_onCancel();
            m_npcResponse = 0.0f;
        }
    }
    countDown(m_changeSealed, dt, m_onChangeSealed);
}

void BattleAvatarChangeManager::updateHost(float dt) { countDown(m_npcChange, dt, m_onNpcChange); }

void BattleAvatarChangeManager::countDown(std::map<std::uint8_t, float>& lines, float dt, const LineCallback& callback)
{
    // The callbacks may start or stop lines, so the due ones are collected
    // first and called after the map is settled.
    std::vector<std::uint8_t> due;
    for (auto it = lines.begin(); it != lines.end();) {
        if (it->second > 0.0f) {
            it->second -= dt;
            if (it->second > 0.0f) {
                ++it;
                continue;
            }
            due.push_back(it->first);
        }
        it = lines.erase(it);
    }
    if (!callback)
        return;
    for (const std::uint8_t line : due)
        callback(line);
}
