#pragma once

// The hits of one action, in groups played one after another (a multi-hit
// summon puts each hit in its own group), each group in the order its hits
// were added. The manager holds a use of every affect it stores; it is
// pooled (BattleAffectPool) and busy while it is in the running scene, and
// leaving the scene clears it, which frees its affects for the pool.
//
// Threads: main thread only.

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleSubject.h"
#include "battle/view/PoolObjectBase.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>

class BattleAffectManager final : public engine::Node, public PoolObjectBase<BattleAffectManager> {
public:
    using Group = std::map<std::uint8_t, engine::RefPtr<BattleAffect>>;

    // A free manager of the pool, initialised; nullptr when the pool can give
    // none.
    static BattleAffectManager* create();

    // Empty, of no action, playing from the first group.
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual SubjectAction getAffectAction() const { return m_action; }
    virtual void setAffectAction(SubjectAction action) { m_action = action; }

    // Appends the affect to group 0, or to the group given (made when
    // missing), and takes a use of it. A null affect is ignored, and so is
    // one more than a group can number (256).
    void setData(BattleAffect* affect);
    void setData(std::uint8_t group, BattleAffect* affect);
    // Groups, not affects.
    std::uint8_t getAffectNum() const { return static_cast<std::uint8_t>(m_groups.size()); }
    void setBeginAffect() { m_cursor = 0; }
    void setNextAffect() { ++m_cursor; }
    // A copy of the group being played; empty past the last one.
    Group getNowAffect() const;
    // Gives back the use of every affect and forgets them.
    void clear();
    // Every amount times factor, truncated, at least 1.
    void setEnhance(float factor);

    const std::map<std::uint8_t, Group>& getGroups() const { return m_groups; }
    // The HP damage of the groups not played yet on the subject of that side
    // (1 avatars, 2 enemies) and id.
    std::uint64_t getDamageToLand(std::uint8_t side, std::uint32_t id) const;

    // The wave ends the world had settled when the action's message came
    // (BattleCharacter::getWaveEndCount): its hits land only before the next.
    std::uint32_t getWaveEndCount() const { return m_waveEndCount; }
    void setWaveEndCount(std::uint32_t count) { m_waveEndCount = count; }

private:
    friend class PoolObjectBase<BattleAffectManager>;
    BattleAffectManager() = default;

    SubjectAction m_action { SubjectAction::None };
    std::map<std::uint8_t, Group> m_groups;
    std::uint8_t m_cursor { 0 };
    std::uint32_t m_waveEndCount { 0 };
};
