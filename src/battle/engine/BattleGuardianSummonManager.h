#pragma once

// The guardian summon requests of each line: the avatars that asked to
// start, those whose chance timed out and those that asked to run, and the
// callable that runs a line's summon. The least the battle world needs so
// far: the requests are recorded once each and cancelled; when a line's
// summon starts and runs comes with the summon rules.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>

class BattleAvatar;
class BattleAvatarManager;

class BattleGuardianSummonManager final : public engine::Node {
public:
    using SummonRun = std::function<void()>;

    static BattleGuardianSummonManager* create(BattleAvatarManager* avatars);
    bool init(BattleAvatarManager* avatars);
    using engine::Node::init;

    void setCallbackSummonRun(SummonRun callback) { m_summonRun = std::move(callback); }
    SummonRun getCallbackSummonRun() const { return m_summonRun; }

    // Whether the avatar is among its line's starters.
    bool isSummon(BattleAvatar* avatar) const;
    void cancelSummon(BattleAvatar* avatar);
    void requestSummonStart(BattleAvatar* avatar);
    // Only for a line with a start entry.
    void requestSummonTimeout(BattleAvatar* avatar);
    void requestSummonRun(BattleAvatar* avatar);
    bool isTimeout(BattleAvatar* avatar) const;

private:
    BattleGuardianSummonManager() = default;

    using LineMap = std::map<std::uint8_t, std::set<std::uint32_t>>;

    LineMap m_starters;
    LineMap m_timeouts;
    LineMap m_runners;
    SummonRun m_summonRun;
    BattleAvatarManager* m_avatars { nullptr };
};
