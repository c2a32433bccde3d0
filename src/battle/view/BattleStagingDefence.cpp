/*
 * Runs a guard mark as a small state machine advanced by update. A play call picks the sprite with
 * setImage, then startPhases puts it at the bottom and schedules the updates. Phases 1, 2 and 3
 * rise, hold and fall for the two guards; phase 4 rises for the store mark, after which 5 and 6
 * alternate rest and hops. callbackHide ends a run from whatever phase it is in. install hands the
 * battle rigs two functions, one to fetch a mark from the pool and one to command it.
 */
#include "battle/view/BattleStagingDefence.h"

#include "battle/engine/BattleShare.h"
#include "battle/view/BattleSubjectAnim.h"

#include "ui/Layout.h"

#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRiseSeconds = 0.15f;
constexpr float kHoldSeconds = 0.7f;
constexpr float kRestSeconds = 2.0f;
constexpr float kBobSeconds = 0.5f;
constexpr float kHopHeight = 40.0f;

std::uint8_t addOpacity(std::uint8_t opacity, float delta)
{
    // Clamped before the cast, because a float outside the byte's range has no defined conversion:
    // 200 plus 85 gives 255.
    return static_cast<std::uint8_t>(std::clamp(static_cast<float>(opacity) + delta, 0.0f, 255.0f));
}

} // namespace

bool BattleStagingDefence::init()
{
    if (getCreatedFlg())
        return true;
    if (!engine::Node::init())
        return false;
    m_images.clear();
    m_images[State::Defense] = Layout::createSpriteOrEmpty("Parts/Battle/Defense/Defense.png");
    m_images[State::Half] = Layout::createSpriteOrEmpty("Parts/Battle/Defense/Half.png");
    m_images[State::Store] = Layout::createSpriteOrEmpty("Parts/Battle/Defense/Store.png");
    setIgnoreAnchorPointForPosition(false);
    // The full guard's size serves all three marks: update lets each of them rise to half this
    // height.
    setContentSize(m_images[State::Defense]->getContentSize());
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setVisible(false);
    return true;
}

void BattleStagingDefence::playDefense()
{
    setImage(State::Defense);
    startPhases(1);
}

void BattleStagingDefence::playHalf()
{
    setImage(State::Half);
    startPhases(1);
}

void BattleStagingDefence::playStore()
{
    setImage(State::Store);
    startPhases(4);
}

void BattleStagingDefence::stopStore()
{
    // A stop that comes after a guard has replaced the store mark must not cut that guard short.
    if (m_mark == State::Store)
        callbackHide();
}

void BattleStagingDefence::setImage(State mark)
{
    if (mark == m_mark)
        return;
    m_mark = mark;
    if (m_sprite != nullptr) {
        // m_images holds a reference of its own, so the sprite outlives its removal and can be
        // shown again.
        m_sprite->removeFromParent();
        m_sprite = nullptr;
    }
    const auto it = m_images.find(mark);
    if (it == m_images.end())
        return;
    m_sprite = it->second.get();
    addChild(m_sprite);
}

void BattleStagingDefence::startPhases(std::uint8_t phase)
{
    if (m_sprite == nullptr)
        return;
    m_sprite->stopAllActions();
    setVisible(true);
    m_sprite->setPosition(getContentSize().width * 0.5f, 0.0f);
    m_sprite->setOpacity(0);
    nextPhase(phase, kRiseSeconds);
    scheduleUpdate();
}

void BattleStagingDefence::nextPhase(std::uint8_t phase, float seconds)
{
    // Length and remainder start equal, and time overrun in the phase before is not carried over:
    // a 0.2 s frame ends the rise, and the hold still gets its full 0.7 s.
    m_phase = phase;
    m_phaseTime = seconds;
    m_phaseLeft = seconds;
}

void BattleStagingDefence::callbackHide()
{
    // m_mark and m_sprite stay set, so playing the same mark again reuses the child that is
    // already there.
    m_phase = 0;
    m_phaseTime = 0.0f;
    m_phaseLeft = 0.0f;
    if (m_sprite != nullptr)
        m_sprite->stopAllActions();
    setVisible(false);
    unscheduleUpdate();
}

void BattleStagingDefence::update(float dt)
{
    // Also keeps the division below away from the zero length that callbackHide leaves.
    if (m_phaseLeft <= 0.0f || m_sprite == nullptr)
        return;
    const float f = dt / m_phaseTime;
    const float half = getContentSize().height * 0.5f;
    engine::Vec2 position = m_sprite->getPosition();
    m_phaseLeft -= dt;
    const bool over = m_phaseLeft <= 0.0f;
    switch (m_phase) {
    case 1:
    case 4:
        if (!over) {
            // With a height of 60 and a 0.05 s frame, f is a third: the sprite climbs 10 of its 30
            // and gains 85 of opacity.
            m_sprite->setPosition(position.x, position.y + half * f);
            m_sprite->setOpacity(addOpacity(m_sprite->getOpacity(), 255.0f * f));
            return;
        }
        // The last step sets the exact end values, since the frame steps need not add up to them.
        m_sprite->setPosition(position.x, half);
        m_sprite->setOpacity(255);
        if (m_phase == 1)
            nextPhase(2, kHoldSeconds);
        else
            nextPhase(5, kRestSeconds);
        return;
    case 2:
        if (over)
            nextPhase(3, kRiseSeconds);
        return;
    case 3:
        if (!over) {
            m_sprite->setPosition(position.x, position.y - half * f);
            m_sprite->setOpacity(addOpacity(m_sprite->getOpacity(), -255.0f * f));
            return;
        }
        callbackHide();
        return;
    case 5:
        if (over) {
            // Both start from the rest position, so the first hop frame adds only what the sprite
            // was moved by since.
            m_lastSet = position;
            m_bobBase = position;
            nextPhase(6, kBobSeconds);
        }
        return;
    case 6: {
        if (over) {
            m_sprite->setPosition(position.x, half);
            nextPhase(5, kRestSeconds);
            return;
        }
        const float elapsed = m_phaseTime - m_phaseLeft;
        // One hop takes a quarter of a second, so the 0.5 s hold two. The parabola peaks at g =
        // 0.5 with 40 * 0.25 = 10 units; at 0.3 s g is 0.2 and the height 6.4.
        const float g = std::fmod(elapsed * 4.0f, 1.0f);
        // Follows a move the rig gave the sprite meanwhile.
        m_bobBase += position - m_lastSet;
        m_lastSet = engine::Vec2(m_bobBase.x, m_bobBase.y + kHopHeight * g * (1.0f - g));
        m_sprite->setPosition(m_lastSet);
        return;
    }
    default:
        return;
    }
}

void BattleStagingDefence::install()
{
    using Mark = BattleSubjectAnim::DefenceMark;
    // Neither function captures anything: the pool is looked up at each request. Without a pool
    // the first gives a null node, which the dynamic_cast in the second turns away.
    BattleSubjectAnim::setDefenceStaging(
        []() -> engine::Node* {
            auto* pool = BattleShare::getInstance()->getPool<BattleStagingDefence>(ShareEffect::Defence);
            return pool ? pool->getObject() : nullptr;
        },
        [](engine::Node* node, Mark what) {
            auto* mark = dynamic_cast<BattleStagingDefence*>(node);
            if (!mark)
                return;
            switch (what) {
            case Mark::Defense: mark->playDefense(); break;
            case Mark::Half: mark->playHalf(); break;
            case Mark::Store: mark->playStore(); break;
            case Mark::StopStore: mark->stopStore(); break;
            }
        });
}
