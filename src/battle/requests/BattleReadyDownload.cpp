/*
 * Drives a room's battle download in two variants behind one interface. The outgoing actions are
 * std::function members that init() fills by how the room plays, so the emit methods are the same
 * for both and an empty action does nothing. Socket messages, or queued functions when playing
 * alone, end in the callbacks the scene set; init() clears these, so they are set after create().
 * The entrant, miss and leave collections are shared by setEntrant() and leaveEntrant(), and
 * setToSingle() swaps the actions of a running controller.
 */
#include "battle/requests/BattleReadyDownload.h"

#include "battle/engine/BattleRoom.h"

#include "core/DebugView.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// Decides both the class in create() and the kind in init(), so the two agree.
bool playsAlone(const BattleRoom* room)
{
    return room->isSinglePlay() || room->getToSinglePlay();
}

bool contains(const BattleReadyDownload::IdList& list, std::uint32_t id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

void erase(BattleReadyDownload::IdList& list, std::uint32_t id)
{
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

} // namespace

BattleReadyDownload* BattleReadyDownload::create(BattleRoom* room)
{
    if (!room)
        return nullptr;
    if (playsAlone(room)) {
        DebugView::getInstance()->setLog("ようこそ しんぐるぷれいやー");
        return BattleReadyDownloadSingle::create(room);
    }
    DebugView::getInstance()->setLog("ようこそ まるちぷれいやー");
    return BattleReadyDownloadMulti::create(room);
}

bool BattleReadyDownload::init(SocketNameSpace nameSpace, BattleRoom* room)
{
    if (!BattleReady::init(nameSpace, room))
        return false;
    m_connected = false;
    m_entrant.clear();
    m_leave.clear();
    m_missCount.clear();
    m_onJoinEnd = nullptr;
    m_onProgressRequest = nullptr;
    m_onProgress = nullptr;
    m_onPeriodEnd = nullptr;
    m_waitFuncs.clear();
    m_nextWaitFunc = 0;
    if (playsAlone(room)) {
        m_kind = Kind::Single;
        // With the other two actions empty, a progress report or a period-end code is silently
        // dropped when playing alone.
        useSingleActions();
        m_responseProgress = nullptr;
        m_requestPeriodEnd = nullptr;
    } else {
        m_kind = Kind::Multi;
        m_requestProgress = [this] { emit("requestProgress"); };
        m_responseProgress = [this](std::uint8_t progress) {
            emit("responseProgress", VariantMap { { "progress", std::to_string(progress) } });
        };
        m_requestPeriodEnd = [this](std::uint8_t code) {
            emit("responsePeriodEnd", VariantMap { { "code", std::to_string(code) } });
        };
    }
    // Both kinds need update(): a multi controller also uses the queue once setToSingle() has been
    // called.
    scheduleUpdate();
    return true;
}

void BattleReadyDownload::useSingleActions()
{
    // Asking only queues the answer, so the scene's callback never runs inside its own
    // emitRequestProgress() call. The callback is looked up when the queue reaches the entry, not
    // when the question is asked.
    m_requestProgress = [this] {
        addWaitFunc([this] {
            if (m_onProgress) {
                // Called through a copy, so the callback may replace or clear m_onProgress while
                // it runs.
                const ProgressCallback callback = m_onProgress;
                callback(0, 0);
            }
        });
    };
}

void BattleReadyDownload::update(float /*dt*/)
{
    if (m_waitFuncs.empty())
        return;
    const auto first = m_waitFuncs.begin();
    // The function leaves the queue before it runs, so it can queue further work, which then waits
    // for a later frame.
    const std::function<void()> function = std::move(first->second);
    m_waitFuncs.erase(first);
    if (function)
        function();
}

void BattleReadyDownload::emitRequestProgress()
{
    if (m_requestProgress)
        m_requestProgress();
}

void BattleReadyDownload::emitResponseProgress(std::uint8_t progress)
{
    if (m_responseProgress)
        m_responseProgress(progress);
}

void BattleReadyDownload::emitRequestPeriodEnd(std::uint8_t code)
{
    if (m_requestPeriodEnd)
        m_requestPeriodEnd(code);
}

void BattleReadyDownload::addWaitFunc(std::function<void()> function)
{
    m_waitFuncs[m_nextWaitFunc] = std::move(function);
    ++m_nextWaitFunc;
}

void BattleReadyDownload::leaveEntrant(std::uint32_t avatarId)
{
    // A member already on the leave list is not counted again; without this check it would be
    // added a second time after five more misses.
    if (avatarId == UserData::getInstance()->getAvatarId() || contains(m_leave, avatarId))
        return;
    std::uint8_t& misses = m_missCount[avatarId];
    ++misses;
    // On the fifth miss the id moves to the leave list. It also leaves m_entrant, which matters
    // when this method is called directly for a member that the last list still named.
    if (misses >= kMissesToLeave) {
        m_leave.push_back(avatarId);
        m_missCount.erase(avatarId);
        erase(m_entrant, avatarId);
    }
}

void BattleReadyDownload::setEntrant(const IdList& avatarIds)
{
    // Every member that this list lacks misses it once: those of the last
    // list and those already missing. One that it names is present again.
    std::set<std::uint32_t> missing;
    for (const std::uint32_t id : m_entrant) {
        if (!contains(avatarIds, id))
            missing.insert(id);
    }
    for (const auto& [id, misses] : m_missCount) {
        if (!contains(avatarIds, id))
            missing.insert(id);
    }
    // From here a missing member lives on only in m_missCount. If 7 was listed and the next five
    // lists lack it, the first miss is found through m_entrant, the next four through m_missCount,
    // and the fifth puts it on the leave list.
    m_entrant = avatarIds;
    for (const std::uint32_t id : avatarIds)
        m_missCount.erase(id);
    for (const std::uint32_t id : missing)
        leaveEntrant(id);
    // Walks a copy, since erase() changes m_leave inside the loop.
    for (const std::uint32_t id : IdList(m_leave)) {
        if (contains(m_entrant, id)) {
            m_missCount.erase(id);
            erase(m_leave, id);
        }
    }
}

void BattleReadyDownload::setToSingle()
{
    if (m_kind == Kind::Multi) {
        m_kind = Kind::Single;
        useSingleActions();
        m_responseProgress = nullptr;
    }
    // Without a connection no joinRoom message has gone out whose answer could end the join, so
    // the join end is queued here and the scene can go on.
    if (!m_connected)
        queueJoinEnd();
}

void BattleReadyDownload::queueJoinEnd()
{
    // Copies the callback as it is now: one set after this call is not seen, so when playing alone
    // it has to be set before connect().
    if (m_onJoinEnd)
        addWaitFunc(m_onJoinEnd);
}

BattleReadyDownloadSingle* BattleReadyDownloadSingle::create(BattleRoom* room)
{
    auto* controller = new BattleReadyDownloadSingle();
    return engine::autoreleaseIfInitialised(controller, controller->init(SocketNameSpace::BattleDownload, room));
}

bool BattleReadyDownloadSingle::init(SocketNameSpace nameSpace, BattleRoom* room)
{
    return BattleReadyDownload::init(nameSpace, room);
}

void BattleReadyDownloadSingle::connect(engine::Node* /*parentNode*/)
{
    // Marked first, so a later setToSingle() finds the controller connected and does not queue a
    // second join end.
    setConnected();
    queueJoinEnd();
}

BattleReadyDownloadMulti* BattleReadyDownloadMulti::create(BattleRoom* room)
{
    auto* controller = new BattleReadyDownloadMulti();
    return engine::autoreleaseIfInitialised(controller, controller->init(SocketNameSpace::BattleDownload, room));
}

// Adds the socket handlers on top of the shared state. Each one reads its callback when a message
// arrives and calls a copy, so the scene can set callbacks after create() and change them from
// inside one.
bool BattleReadyDownloadMulti::init(SocketNameSpace nameSpace, BattleRoom* room)
{
    if (!BattleReadyDownload::init(nameSpace, room))
        return false;
    // Connecting only asks to join; the join end waits for onSocketJoinRoom.
    setCallback("onConnect", [this](const VariantMap&) {
        setConnected();
        emit("joinRoom");
    });
    setCallback("onSocketJoinRoom", [this](const VariantMap&) {
        if (const auto callback = getJoinEndCallback())
            callback();
    });
    setCallback("onSocketRequestProgress", [this](const VariantMap&) {
        if (const auto callback = getProgressRequestCallback())
            callback();
    });
    setCallback("onSocketResponseProgress", [this](const VariantMap& message) {
        const ProgressCallback callback = getProgressCallback();
        if (!callback)
            return;
        // A peer's number: held within the progress range instead of wrapping.
        const std::int32_t progress = std::clamp(ServerResponse::getIVal(message, "progress", 0), 0, 255);
        // A progress of 300 reaches the callback as 255 and one of -4 as 0.
        callback(static_cast<std::uint32_t>(ServerResponse::getIVal(message, "avatar_id", 0)),
            static_cast<std::uint8_t>(progress));
    });
    setCallback("onSocketResponsePeriodEnd", [this](const VariantMap& message) {
        const PeriodEndCallback callback = getPeriodEndCallback();
        if (!callback)
            return;
        // A code beyond 8 bits would wrap onto another code.
        const std::int32_t code = ServerResponse::getIVal(message, "code", 0);
        // Cast without this check, 256 would arrive as code 0.
        if (code >= 0 && code <= 255)
            callback(static_cast<std::uint8_t>(code));
    });
    return true;
}
