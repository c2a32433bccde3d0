#pragma once

// The agreement on guardian summons, line by line (a line is the two
// avatars standing together): both members ask to start, or one asks and
// the other's chance times out; then the own avatar's side may go on (the
// summon-run callback), and once every human starter has asked to run, the
// line's summon runs for every client ("AvatarSummonRun") and the line is
// cleared. A membership change ("PlayerUpdate") re-checks every waiting line.
//
// Threads: main thread only.

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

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

    // Each false for no avatar; the line is checked after every request.
    bool requestSummonStart(BattleAvatar* avatar);
    // Also false while the line has no start request.
    bool requestSummonTimeout(BattleAvatar* avatar);
    // Taken only from a starter, but the line is checked in every case.
    bool requestSummonRun(BattleAvatar* avatar);
    void cancelSummon(BattleAvatar* avatar);
    // Whether the avatar is among its line's starters.
    bool isSummon(BattleAvatar* avatar) const;
    bool isTimeout(BattleAvatar* avatar) const;
    // Two requests (or a request and a time-out) with the own avatar among
    // the starters let the own side go on.
    void checkSummon(std::uint8_t line);
    // Every human starter has asked to run: the summon runs.
    void checkSummonRun(std::uint8_t line);

private:
    BattleGuardianSummonManager() = default;

    using Requests = std::map<std::uint8_t, std::vector<engine::RefPtr<BattleAvatar>>>;
    static bool holds(const Requests& requests, BattleAvatar* avatar);
    static void add(Requests& requests, BattleAvatar* avatar);
    void callbackPlayerUpdate();

    BattleAvatarManager* m_avatars { nullptr };
    Requests m_starts;
    Requests m_timeouts;
    Requests m_runs;
    SummonRun m_summonRun;
};
