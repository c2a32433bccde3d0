/*
 * Carries the presence messages of one room between a socket and a single listener. Join, leave
 * and alive-check messages pass through emitOrStack, which holds them until the handshake has
 * ended; onConnect then releases them. Incoming events are looked up by event_key in m_handlers,
 * and while no listener is set they wait in m_callbackStack until setListener replays them. The
 * manager answers alive and place questions itself. Call connect before the direct sends, which do
 * nothing without a socket.
 */
#include "battle/engine/BattlePlayerCheckManager.h"

#include "avatar/data/UserAvatar.h"
#include "battle/engine/BattlePlayerCheckListener.h"
#include "battle/engine/BattleRoom.h"

#include "core/ServerResponse.h"
#include "core/Socket.h"
#include "core/SocketManager.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kSendEvent = "sendEvent";
constexpr const char* kReplyEvent = "replyEvent";
constexpr const char* kGetRoomMember = "getRoomMember";
constexpr const char* kKickAvatar = "kickAvatar";
constexpr const char* kOnSendEvent = "onSocketSendEvent";
constexpr const char* kOnGetRoomMember = "onSocketGetRoomMember";
constexpr const char* kOnKick = "onSocketKick";

constexpr const char* kJoinRoom = "joinRoom";
constexpr const char* kLeaveRoom = "leaveRoom";
constexpr const char* kAliveCheckPlayer = "aliveCheckPlayer";
constexpr const char* kAlivePlayer = "alivePlayer";
constexpr const char* kProgressPlaceCheck = "progressPlaceCheck";
constexpr const char* kProgressPlace = "progressPlace";

} // namespace

BattlePlayerCheckManager* BattlePlayerCheckManager::create(BattleRoom* room)
{
    auto* manager = new BattlePlayerCheckManager();
    return engine::autoreleaseIfInitialised(manager, manager->init(room));
}

bool BattlePlayerCheckManager::init(BattleRoom* room)
{
    // getRoomName dereferences the room unchecked, so a manager without one must not come into
    // being.
    if (!room)
        return false;
    m_room = room;
    m_connectedOnce = false;
    m_listener = nullptr;
    m_handlers.clear();
    m_emitStack.clear();
    m_callbackStack.clear();
    return true;
}

BattlePlayerCheckManager::~BattlePlayerCheckManager()
{
    if (!m_socket)
        return;
    // Moving the reference out empties m_socket before disconnect runs, while the local keeps the
    // socket alive to the end of the destructor.
    engine::RefPtr<Socket> socket = std::move(m_socket);
    if (socket->isConnected())
        socket->disconnect();
    SocketManager* sockets = SocketManager::getInstance();
    // The registry is touched only if it still holds this very socket; another one registered
    // under the same name space stays.
    if (sockets->isExistsSocket(SocketNameSpace::BattlePlayerCheck)
        && sockets->getSocket(SocketNameSpace::BattlePlayerCheck) == socket.get())
        sockets->destructSocket(socket.get());
}

Socket* BattlePlayerCheckManager::findSocket()
{
    return SocketManager::getInstance()->getSocket(SocketNameSpace::BattlePlayerCheck);
}

std::string BattlePlayerCheckManager::getRoomName() const
{
    return m_room->getRoomName() + kRoomSuffix;
}

void BattlePlayerCheckManager::connect()
{
    m_socket = findSocket();
    if (!m_socket)
        return;
    m_socket->connect(this);
    setSocketCallback(m_socket.get());
}

void BattlePlayerCheckManager::disConnect()
{
    // The reference is kept after disconnecting, so m_socket being set does not mean that the
    // connection is open.
    if (m_socket)
        m_socket->disconnect();
}

void BattlePlayerCheckManager::setSocketCallback(Socket* socket)
{
    // The handlers hold only a weak reference: a message delivered after the manager is gone does
    // nothing, and the socket does not keep the manager alive.
    const std::weak_ptr<BattlePlayerCheckManager> self = m_self;
    socket->on(kOnSendEvent, [self](Socket* from, const VariantMap& payload) {
        if (const auto alive = self.lock())
            alive->onSocketSendEvent(from, payload);
    });
    socket->on(kOnGetRoomMember, [self](Socket* from, const VariantMap& payload) {
        if (const auto alive = self.lock())
            alive->onSocketGetRoomMember(from, payload);
    });
    socket->on(kOnKick, [self](Socket* from, const VariantMap&) {
        if (const auto alive = self.lock())
            alive->onSocketKick(from);
    });
}

void BattlePlayerCheckManager::addCommonArgs(const std::string& eventKey, VariantMap& payload) const
{
    // Set after the caller's values have been copied in, so these two keys overwrite any of the
    // same name in the payload.
    payload["event_key"] = eventKey;
    payload["room_name"] = getRoomName();
}

void BattlePlayerCheckManager::emitEvent(const std::string& eventKey, const VariantMap& payload)
{
    if (!m_socket)
        return;
    VariantMap message = payload;
    addCommonArgs(eventKey, message);
    m_socket->emit(kSendEvent, message);
}

void BattlePlayerCheckManager::emitEvent(const std::string& eventKey)
{
    emitEvent(eventKey, VariantMap());
}

void BattlePlayerCheckManager::emitReplyEvent(
    const std::string& eventKey, const std::string& socketId, const VariantMap& payload)
{
    if (!m_socket)
        return;
    VariantMap message = payload;
    addCommonArgs(eventKey, message);
    // Names the socket that asked, taken from the question's socket_id.
    message["send_socket_id"] = socketId;
    m_socket->emit(kReplyEvent, message);
}

void BattlePlayerCheckManager::emitReplyEvent(const std::string& eventKey, const std::string& socketId)
{
    emitReplyEvent(eventKey, socketId, VariantMap());
}

// Sent at once or not at all, never stacked. True means only that a socket was there to take the
// request; the members arrive later through onSocketGetRoomMember.
bool BattlePlayerCheckManager::emitGetRoomMember()
{
    if (!m_socket)
        return false;
    VariantMap message;
    addCommonArgs(kGetRoomMember, message);
    m_socket->emit(kGetRoomMember, message);
    return true;
}

void BattlePlayerCheckManager::emitKick(std::uint32_t avatarId)
{
    if (!m_socket)
        return;
    VariantMap message;
    addCommonArgs(kKickAvatar, message);
    message["kick_avatar_id"] = std::to_string(static_cast<std::int32_t>(avatarId));
    m_socket->emit(kKickAvatar, message);
}

bool BattlePlayerCheckManager::isHandshakeEnded()
{
    // False without a socket too, so messages sent before connect are stacked rather than lost.
    return m_socket && m_socket->isConnectEnd();
}

void BattlePlayerCheckManager::emitOrStack(const std::function<void()>& send)
{
    if (isHandshakeEnded())
        send();
    else
        m_emitStack.push_back(send);
}

void BattlePlayerCheckManager::emitJoin()
{
    emitOrStack([this] {
        VariantMap payload;
        // Read when the lambda runs, so a stacked join carries the avatar name current at the time
        // of sending, not at the time of the call.
        UserAvatar* avatar = UserAvatar::createWithNowAvatar();
        payload["avatar_name"] = avatar ? avatar->getAvatarName() : std::string();
        emitEvent(kJoinRoom, payload);
    });
}

void BattlePlayerCheckManager::emitLeave()
{
    emitOrStack([this] { emitEvent(kLeaveRoom); });
}

void BattlePlayerCheckManager::emitAliveCheck()
{
    emitOrStack([this] { emitEvent(kAliveCheckPlayer); });
}

void BattlePlayerCheckManager::setListener(BattlePlayerCheckListener* listener)
{
    m_listener = listener;
    // The old handlers capture the previous listener as a raw pointer, so they go even when the
    // new listener is null.
    m_handlers.clear();
    if (!listener)
        return;
    m_handlers[kJoinRoom] = [listener](const VariantMap& payload) { listener->callbackPlayerJoin(payload); };
    m_handlers[kLeaveRoom] = [listener](const VariantMap& payload) { listener->callbackPlayerLeave(payload); };
    m_handlers[kAlivePlayer] = [listener](const VariantMap& payload) { listener->callbackPlayerAlive(payload); };
    m_handlers[kProgressPlace] = [listener](const VariantMap& payload) { listener->callbackPlayerPlace(payload); };
    // These two are questions from other members; the manager replies to them instead of passing
    // them to the listener.
    m_handlers[kAliveCheckPlayer] = [this](const VariantMap& payload) { callbackAliveCheck(payload); };
    m_handlers[kProgressPlaceCheck] = [this](const VariantMap& payload) { callbackPlaceCheck(payload); };
    // Must come last: replayed events need both m_listener and the filled handler map, or they
    // would be stacked again or ignored.
    breakCallbackStack();
}

void BattlePlayerCheckManager::callbackAliveCheck(const VariantMap& payload)
{
    const std::string socketId = ServerResponse::getString(payload, "socket_id", "");
    // An answer without an asker would reach nobody.
    if (!socketId.empty())
        emitReplyEvent(kAlivePlayer, socketId);
}

void BattlePlayerCheckManager::callbackPlaceCheck(const VariantMap& payload)
{
    const std::string socketId = ServerResponse::getString(payload, "socket_id", "");
    if (socketId.empty())
        return;
    const std::uint8_t place = m_listener ? m_listener->getPlayerCheckProgressPlace() : 0;
    // std::to_string widens the 8-bit place to an int, so place 3 is sent as the text "3" and not
    // as a character code.
    emitReplyEvent(kProgressPlace, socketId, VariantMap { { "place", std::to_string(place) } });
}

void BattlePlayerCheckManager::breakEmitStack()
{
    // Emptying the member first keeps the loop valid if a send stacks another message; that one
    // waits for the next release.
    std::vector<std::function<void()>> stack = std::exchange(m_emitStack, {});
    for (const auto& send : stack)
        send();
}

void BattlePlayerCheckManager::breakCallbackStack()
{
    // Run from a local vector because a callback may clear the listener. With three events
    // waiting, if the first one does so, the other two find no listener and go back onto the
    // emptied member for the next one.
    std::vector<std::function<void()>> stack = std::exchange(m_callbackStack, {});
    for (const auto& callback : stack)
        callback();
}

void BattlePlayerCheckManager::onSocketSendEvent(Socket* /*socket*/, const VariantMap& payload)
{
    if (!m_listener) {
        // The stack lives in this manager: its entries never outlive it.
        m_callbackStack.push_back([this, payload] { onSocketSendEvent(nullptr, payload); });
        return;
    }
    const auto found = m_handlers.find(ServerResponse::getString(payload, "event_key", ""));
    // A missing event_key reads as empty text and, like an unknown key, is ignored.
    if (found == m_handlers.end())
        return;
    // The handler may change the listener, and with it the map.
    const auto handler = found->second;
    handler(payload);
}

void BattlePlayerCheckManager::onSocketGetRoomMember(Socket* /*socket*/, const VariantMap& payload)
{
    const VariantMap* members = ServerResponse::findMap(payload, "members");
    // Unlike send events, a member list that arrives without a listener is dropped, not stacked.
    if (!m_listener)
        return;
    // The map's keys are the server's member numbers; kept in their order.
    std::vector<std::pair<std::int64_t, std::uint32_t>> ordered;
    if (members) {
        for (const auto& [key, value] : *members) {
            const std::int32_t id = ServerResponse::getIVal(value, 0);
            // 0 and negative values are no avatar.
            if (id > 0)
                ordered.emplace_back(ServerResponse::getIVal(Variant(key), 0), static_cast<std::uint32_t>(id));
        }
    }
    // Sorts by number, where the text keys would put "10" before "2". Members {"10": 7, "2": 5,
    // "3": 0} become the pairs (2, 5) and (10, 7), and the listener gets 5, 7.
    std::sort(ordered.begin(), ordered.end());
    std::vector<std::uint32_t> avatarIds;
    for (const auto& [order, id] : ordered)
        avatarIds.push_back(id);
    // Called even with an empty list, so a reply without members still reaches the listener.
    m_listener->callbackGetRoomMember(avatarIds);
}

void BattlePlayerCheckManager::onSocketKick(Socket* socket)
{
    // A kicked player's socket sends nothing more: closed here, silently,
    // so the close below is the only one the listener hears.
    if (socket)
        socket->disconnect();
    closeHandling();
}

void BattlePlayerCheckManager::closeHandling()
{
    if (m_listener) {
        m_listener->callbackPlayerClose();
        return;
    }
    // A close makes the waiting events pointless, so it replaces them. Repeated closes also leave
    // a single entry, and the next listener hears of just one.
    m_callbackStack.clear();
    m_callbackStack.push_back([this] { closeHandling(); });
}

void BattlePlayerCheckManager::onConnect(Socket* /*socket*/)
{
    // The first connection alone releases the stack and asks who is alive; later calls stop here.
    if (m_connectedOnce)
        return;
    m_connectedOnce = true;
    // Released before the alive check, so a join stacked earlier goes out ahead of it.
    breakEmitStack();
    emitAliveCheck();
    if (m_listener)
        m_listener->callbackConnected();
}

void BattlePlayerCheckManager::onClose(Socket* socket)
{
    // The listener may let go of its manager inside callbackPlayerClose. This reference keeps the
    // object alive for the base class call that follows.
    engine::RefPtr<BattlePlayerCheckManager> self(this);
    closeHandling();
    SocketListener::onClose(socket);
}

void BattlePlayerCheckManager::onReconnect(Socket* socket)
{
    // Only the message handlers are bound again; the join and the alive check are not repeated.
    if (socket)
        setSocketCallback(socket);
}
