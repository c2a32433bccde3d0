#pragma once

// The mark over a subject that guards, pooled and placed by its rig: a full
// or half guard rises for 0.15 s, holds 0.7 s and falls away; the store mark
// of a vanguard charge rises and then alternates 2 s of rest with 0.5 s of
// four small hops until it is stopped or replaced. Busy while in the scene.
//
// Threads: main thread only.

#include "battle/view/BattlePooledStagingEffect.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <cstdint>
#include <map>

class BattleStagingDefence final : public BattlePooledStagingEffect<BattleStagingDefence, engine::Node> {
public:
    enum class State : std::uint8_t { None = 0, Defense = 1, Half = 2, Store = 3 };

    // Gives the battle rigs their guard marks from the battle's pool.
    static void install();

    // Builds the mark images once per object.
    bool init() override;
    void playDefense();
    void playHalf();
    void playStore();
    // Only while the store mark shows.
    void stopStore();
    void setImage(State mark);
    void callbackHide();
    void update(float dt) override;

    State getMark() const { return m_mark; }
    std::uint8_t getPhase() const { return m_phase; }
    engine::Sprite* getSprite() const { return m_sprite; }

private:
    friend class PoolObjectBase<BattleStagingDefence>;
    BattleStagingDefence() = default;
    // From the bottom, invisible, into the given first phase.
    void startPhases(std::uint8_t phase);
    void nextPhase(std::uint8_t phase, float seconds);

    State m_mark { State::None };
    std::uint8_t m_phase { 0 };
    float m_phaseTime { 0.0f };
    float m_phaseLeft { 0.0f };
    engine::Vec2 m_lastSet;
    engine::Vec2 m_bobBase;
    engine::Sprite* m_sprite { nullptr }; // a child while a mark shows
    std::map<State, engine::RefPtr<engine::Sprite>> m_images;
};
