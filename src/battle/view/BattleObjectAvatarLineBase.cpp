/*
 * Fades and scales a mount sprite in and out. playStart and playEnd both go through play, which
 * answers at once, starts an animation or stores the request; callbackEnd closes each animation,
 * runs its completion and then replays the stored request. m_shown is the state last started
 * towards, m_playing tells whether an animation is still under way.
 */
#include "battle/view/BattleObjectAvatarLineBase.h"

#include "battle/view/BattleFrameSprite.h"

#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <utility>

BattleObjectAvatarLineBase* BattleObjectAvatarLineBase::create(std::uint8_t line)
{
    auto* marker = new BattleObjectAvatarLineBase();
    return engine::autoreleaseIfInitialised(marker, marker->init(line));
}

bool BattleObjectAvatarLineBase::init(std::uint8_t line)
{
    if (!engine::Node::init())
        return false;
    m_line = line;
    m_shown = false;
    m_playing = false;
    m_completions.clear();
    m_deferred = nullptr;
    m_mount = battleview::createFrameSprite(kMountFrame);
    const engine::Size size = m_mount->getContentSize();
    m_mount->setPosition(size.width * 0.5f, size.height * 0.5f);
    m_mount->setScale(0.0f);
    addChild(m_mount);
    setIgnoreAnchorPointForPosition(false);
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setVisible(false);
    return true;
}

engine::Vec2 BattleObjectAvatarLineBase::getVanguardPos(const engine::Vec2& point) const
{
    // Fixed offsets from the line's point: a line at (100, 100) gives a vanguard point of (133.5,
    // 107.5) and a rearguard point of (62.5, 90.5).
    return engine::Vec2(point.x + 33.5f, point.y + 7.5f);
}

engine::Vec2 BattleObjectAvatarLineBase::getRearguardPos(const engine::Vec2& point) const
{
    return engine::Vec2(point.x - 37.5f, point.y - 9.5f);
}

engine::Vec2 BattleObjectAvatarLineBase::getLayerPos(bool guard, const engine::Vec2& point) const
{
    return guard ? getRearguardPos(point) : getVanguardPos(point);
}

void BattleObjectAvatarLineBase::playEndImmediate()
{
    m_mount->setOpacity(0);
    m_mount->setScale(1.5f);
    setVisible(false);
    // m_playing and the completions are left alone, so callbackEnd of a running animation still
    // does its work.
    m_shown = false;
}

void BattleObjectAvatarLineBase::play(Callback done, bool show)
{
    if (!done)
        done = [] { };
    // Compared with the state last started towards, so a repeat of the request now being animated
    // is answered at once, without waiting.
    if (show == m_shown) {
        done();
        return;
    }
    if (m_playing) {
        // Storing overwrites an earlier waiting request, whose done is then not run. The replay
        // goes through play again and so compares with m_shown afresh; mutable lets it move done
        // out.
        m_deferred = [this, done = std::move(done), show]() mutable { play(std::move(done), show); };
        return;
    }
    m_shown = show;
    m_completions.push_back(std::move(done));
    m_playing = true;
    m_mount->stopAllActions();
    if (show) {
        m_mount->setOpacity(0);
        m_mount->setScale(1.5f);
        // The node is made visible before the fade, which would otherwise run unseen. Spawn lasts
        // as long as its longest part, so callbackEnd comes after 0.25 seconds.
        m_mount->runAction(engine::Sequence::create(engine::CallFunc::create([this] { callbackShow(); }),
            engine::Spawn::create(engine::FadeIn::create(0.2f), engine::ScaleTo::create(0.25f, 1.0f)),
            engine::CallFunc::create([this] { callbackEnd(); })));
    } else {
        m_mount->setOpacity(255);
        m_mount->setScale(1.0f);
        // The node is hidden before callbackEnd, so the completion already finds it invisible.
        m_mount->runAction(
            engine::Sequence::create(engine::Spawn::create(engine::FadeOut::create(0.25f), engine::ScaleTo::create(0.2f, 1.5f)),
                engine::CallFunc::create([this] { callbackHide(); }), engine::CallFunc::create([this] { callbackEnd(); })));
    }
}

void BattleObjectAvatarLineBase::callbackEnd()
{
    if (!m_completions.empty()) {
        // The completion runs while m_playing is still true. If it asks for the opposite state,
        // that request is stored and picked up below instead of starting inside this callback.
        Callback done = std::move(m_completions.front());
        m_completions.pop_front();
        done();
    }
    // Cleared before the replay; otherwise play would only store the request again.
    m_playing = false;
    if (m_deferred) {
        // Taken out first: the request may store a new deferred one.
        std::function<void()> deferred = std::move(m_deferred);
        m_deferred = nullptr;
        deferred();
    }
}
