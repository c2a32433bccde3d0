/*
 * Carries battle messages over the battleMain socket. Messages to all and room commands are
 * numbered into a send queue that the frame step empties one at a time, while broadcasts and
 * messages to one member go straight to the socket. What arrives is handed to the base's receive
 * queue and reaches the channel from the frame step. An error or a close queues a single notice
 * that turns the battle into single play, and that flag is reset only by init.
 */
#include "battle/engine/BattleConnectMulti.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"

#include "core/ServerResponse.h"
#include "core/Socket.h"
#include "core/SocketManager.h"
#include "data/UserData.h"

namespace {

constexpr std::uint16_t kFilterController = 4;

} // namespace

BattleConnectMulti* BattleConnectMulti::create(BattleRoom* room)
{
    auto* connection = new BattleConnectMulti();
    return engine::autoreleaseIfInitialised(connection, connection->init(room));
}

bool BattleConnectMulti::init(BattleRoom* room)
{
    if (!BattleConnectBase::init(room))
        return false;
    setSendIndex(0);
    m_connectedOnce = false;
    m_toSinglePlaySent = false;
    return true;
}

BattleConnectMulti::~BattleConnectMulti()
{
    SocketManager::getInstance()->destructSocket(SocketNameSpace::BattleMain);
}

Socket* BattleConnectMulti::findSocket(bool create)
{
    SocketManager* sockets = SocketManager::getInstance();
    // Asked first so that a late send or disconnect does not go to getSocket for a socket the
    // registry no longer holds.
    if (!create && !sockets->isExistsSocket(SocketNameSpace::BattleMain))
        return nullptr;
    return sockets->getSocket(SocketNameSpace::BattleMain);
}

void BattleConnectMulti::setSendIndex(std::uint32_t index)
{
    // Equal indexes mean an empty queue, so the entries are dropped together with the reset.
    const std::lock_guard<std::mutex> lock(m_sendMutex);
    m_sendQueue.clear();
    m_sendReadIndex = index;
    m_sendWriteIndex = index;
}

void BattleConnectMulti::connect(engine::Node* parent)
{
    // The base comes first: the frame step must run even when the socket turns out to be connected
    // already.
    BattleConnectBase::connect(parent);
    Socket* socket = findSocket(true);
    if (!socket || socket->isConnected())
        return;
    socket->setParentNode(parent);
    socket->connect(this);
    // Old handlers are cleared before the new ones are set; the other way round the new ones would
    // go as well.
    socket->clearEvent();
    setSocketCallback(socket);
}

void BattleConnectMulti::setSocketCallback(Socket* socket)
{
    const std::weak_ptr<BattleConnectMulti> self = m_self;
    for (const std::string& onMethod : BattleConnect::getInstance()->getOnMethodNamePair()) {
        socket->on(onMethod, [self](Socket* from, const VariantMap& payload) {
            if (const auto alive = self.lock())
                alive->callbackOnSocket(from, payload);
        });
    }
}

void BattleConnectMulti::disConnect(engine::Node* /*parent*/)
{
    Socket* socket = findSocket(false);
    if (socket && socket->isConnected())
        socket->disconnect();
}

void BattleConnectMulti::callbackOnSocket(Socket* /*socket*/, const VariantMap& payload)
{
    // Messages that carry the same "bc2" share one queue entry and are delivered in the same
    // frame, in arrival order.
    queueReceive(ServerResponse::getString(payload, "bc2", ""), payload);
}

void BattleConnectMulti::onConnect(Socket* /*socket*/)
{
    // A second report would make the section controller send its room entry again.
    if (m_connectedOnce)
        return;
    m_connectedOnce = true;
    // Under the empty key: the next frame step tells the channel, ahead of
    // every message, as it tells it everything else the socket brings.
    setCallbackQueue("", [this] { callbackOnConnect(); });
}

void BattleConnectMulti::toSinglePlay()
{
    // An error is often followed by a close, and both end up here; the flag lets only the first
    // queue the notice.
    if (m_toSinglePlaySent)
        return;
    m_toSinglePlaySent = true;
    // From the frame step, like every other bus emission of the battle.
    setCallbackQueue("", [] {
        BattleRootEmitter::getInstance()->emitListener(BattleEventName::ToSinglePlay, kFilterController, 0);
    });
}

void BattleConnectMulti::onError(Socket* /*socket*/, const std::string& /*text*/)
{
    toSinglePlay();
}

void BattleConnectMulti::onClose(Socket* socket)
{
    // A battle whose socket is gone hears nothing more from the host; only a
    // close that this client did not ask for gets here (disconnect is silent).
    toSinglePlay();
    SocketListener::onClose(socket);
}

void BattleConnectMulti::onReconnect(Socket* socket)
{
    // The handlers are set again on the socket that reconnect hands over.
    if (socket)
        setSocketCallback(socket);
}

bool BattleConnectMulti::checkSocketConnect()
{
    Socket* socket = findSocket(false);
    return socket && socket->isConnectEnd();
}

void BattleConnectMulti::emitAll(const std::string& /*emitMethod*/, const VariantMap& payload)
{
    addSendQueue("emitAll", payload);
}

void BattleConnectMulti::emitBroadcast(const std::string& /*emitMethod*/, const VariantMap& payload)
{
    // Goes past the send queue, so it can reach the socket before emitAll messages that still wait
    // there. Without a finished handshake it is not sent.
    if (checkSocketConnect())
        findSocket(false)->emit("emitBroadcast", payload);
}

void BattleConnectMulti::emitIndividual(const std::string& /*emitMethod*/, const VariantMap& payload, std::uint32_t avatarId)
{
    VariantMap message = payload;
    // The receiver's id is written into a copy, so the caller's payload keeps its own "bc5".
    message["bc5"] = std::to_string(static_cast<std::int32_t>(avatarId));
    if (checkSocketConnect())
        findSocket(false)->emit("emitIndividual", message);
}

void BattleConnectMulti::emitEvent(const std::string& emitMethod, const VariantMap& payload)
{
    addSendQueue(emitMethod, payload);
}

void BattleConnectMulti::connectConsumeRevive(
    std::uint32_t itemId, const ReviveStep& reviveStep, const ReviveStep& onRefused)
{
    // Spending the item and reviving with nothing sent would report a
    // failure as success.
    if (!checkSocketConnect()) {
        if (onRefused)
            onRefused();
        return;
    }
    VariantMap payload = getConsumeItemArgs(itemId);
    payload["room_name"] = getRoomData() ? getRoomData()->getRoomName() : std::string();
    payload["user_agent"] = UserData::getInstance()->getUserAgent();
    findSocket(false)->emit("consumeRevive", payload);
    if (reviveStep)
        reviveStep();
}

void BattleConnectMulti::addSendQueue(const std::string& eventName, const VariantMap& payload)
{
    const std::lock_guard<std::mutex> lock(m_sendMutex);
    m_sendQueue[m_sendWriteIndex] = { eventName, payload };
    // After index 1000000 comes 0.
    m_sendWriteIndex = nextIndex(m_sendWriteIndex);
}

void BattleConnectMulti::update(float dt)
{
    engine::RefPtr<BattleConnectMulti> self(this);
    // Runs before the lock is taken, because a delivered message may send through addSendQueue,
    // which locks the same mutex. If the queue was empty, such a send still leaves in this frame.
    BattleConnectBase::update(dt);
    const std::lock_guard<std::mutex> lock(m_sendMutex);
    if (m_sendReadIndex == m_sendWriteIndex)
        return;
    // Found by the read index and not as the map's first entry: after the wrap, entry 0 sorts
    // ahead of 1000000 although it was added later.
    const auto found = m_sendQueue.find(m_sendReadIndex);
    // Moves on even when no entry is found, so a gap cannot hold up the messages behind it.
    m_sendReadIndex = nextIndex(m_sendReadIndex);
    if (found == m_sendQueue.end())
        return;
    const std::pair<std::string, VariantMap> message = std::move(found->second);
    m_sendQueue.erase(found);
    // The socket keeps what it is given before its handshake has finished.
    if (Socket* socket = findSocket(false))
        socket->emit(message.first, message.second);
}
