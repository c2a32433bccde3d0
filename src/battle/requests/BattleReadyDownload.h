#pragma once

// Keeping the members of a room in step while they download their battle
// (namespace battleDownload): each member reports its progress, asks the
// others for theirs and tells them when the server refused the battle for
// its period's end. The single variant plays the same part without a
// socket, answering every progress question itself on a later frame, so the
// download scene runs one road alone and together.
//
// Member lists: a member missing from a reported list counts one miss per
// list that lacks it; five such lists in a row count it as gone (leave
// list), and a list that names it again clears its misses and takes it back
// (counting on against a member that is present would hand it to the
// computer). A peer's progress beyond 8 bits is held at 255 and a period-end
// code beyond them is dropped, so neither wraps onto another value.
//
// Deferred work (the single variant's answers, a join end) runs from a
// queue, one function per frame in the order queued.
//
// Threads: main thread only.

#include "battle/requests/BattleReady.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class BattleReadyDownload : public BattleReady {
public:
    enum class Kind : bool { Single = false, Multi = true };
    using IdList = std::vector<std::uint32_t>;

    static constexpr std::uint8_t kMissesToLeave = 5;

    // The single variant when the room plays alone or has turned to single
    // play, else the multi variant; null for a null room.
    static BattleReadyDownload* create(BattleRoom* room);

    bool init(SocketNameSpace nameSpace, BattleRoom* room) override;
    using BattleReady::init;
    // Runs the oldest queued function.
    void update(float dt) override;

    virtual void emitRequestProgress();
    virtual void emitResponseProgress(std::uint8_t progress);
    virtual void emitRequestPeriodEnd(std::uint8_t code);

    // Each server member list.
    void setEntrant(const IdList& avatarIds);
    // One missed report of a member; the player's own avatar never misses.
    void leaveEntrant(std::uint32_t avatarId);
    // The battle goes on alone: progress questions are answered locally.
    void setToSingle();
    void addWaitFunc(std::function<void()> function);

    Kind getConnectKind() const { return m_kind; }
    void setConnectKind(Kind kind) { m_kind = kind; }
    bool isConnected() const { return m_connected; }
    IdList getEntrant() const { return m_entrant; }
    IdList getLeave() const { return m_leave; }
    std::map<std::uint32_t, std::uint8_t> getMissCount() const { return m_missCount; }

    const std::function<void()>& getJoinEndCallback() const { return m_onJoinEnd; }
    void setJoinEndCallback(std::function<void()> callback) { m_onJoinEnd = std::move(callback); }
    const std::function<void()>& getProgressRequestCallback() const { return m_onProgressRequest; }
    void setProgressRequestCallback(std::function<void()> callback) { m_onProgressRequest = std::move(callback); }
    using ProgressCallback = std::function<void(std::uint32_t avatarId, std::uint8_t progress)>;
    const ProgressCallback& getProgressCallback() const { return m_onProgress; }
    void setProgressCallback(ProgressCallback callback) { m_onProgress = std::move(callback); }
    using PeriodEndCallback = std::function<void(std::uint8_t code)>;
    const PeriodEndCallback& getPeriodEndCallback() const { return m_onPeriodEnd; }
    void setPeriodEndCallback(PeriodEndCallback callback) { m_onPeriodEnd = std::move(callback); }

protected:
    BattleReadyDownload() = default;
    const char* getDumpKind() const override { return "BattleReadyDownload"; }
    void setConnected() { m_connected = true; }
    // The progress question answered on a later frame by avatar 0 with 0.
    void useSingleActions();
    void queueJoinEnd();

private:
    Kind m_kind { Kind::Single };
    bool m_connected { false };
    std::map<std::uint16_t, std::function<void()>> m_waitFuncs;
    std::uint16_t m_nextWaitFunc { 0 };
    IdList m_entrant;
    IdList m_leave;
    std::map<std::uint32_t, std::uint8_t> m_missCount;

    std::function<void()> m_onJoinEnd;
    std::function<void()> m_onProgressRequest;
    ProgressCallback m_onProgress;
    PeriodEndCallback m_onPeriodEnd;

    std::function<void()> m_requestProgress;
    std::function<void(std::uint8_t)> m_responseProgress;
    std::function<void(std::uint8_t)> m_requestPeriodEnd;
};

// The room plays alone: no socket at all.
class BattleReadyDownloadSingle final : public BattleReadyDownload {
public:
    static BattleReadyDownloadSingle* create(BattleRoom* room);
    bool init(SocketNameSpace nameSpace, BattleRoom* room) override;
    using BattleReadyDownload::init;

    // Marks itself connected and queues the join end.
    void connect(engine::Node* parentNode) override;
    void disconnect() override { }

private:
    BattleReadyDownloadSingle() = default;
};

// The room plays together over battleDownload.
class BattleReadyDownloadMulti final : public BattleReadyDownload {
public:
    static BattleReadyDownloadMulti* create(BattleRoom* room);
    bool init(SocketNameSpace nameSpace, BattleRoom* room) override;
    using BattleReadyDownload::init;

private:
    BattleReadyDownloadMulti() = default;
};
