#include "core/Socket.h"

#include "core/CryptoEx.h"
#include "core/GroundServices.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "core/SocketConnectTimeView.h"
#include "core/SocketManager.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "settings/Settings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr const char* kSendHeartbeatKey = "sendMyHeartbeat";
constexpr const char* kCutHeartbeatKey = "disconnectMyHeartbeat";

// Seconds added to the interval before a silent server cuts the connection:
// after the server's first interval, and after each of its answers.
constexpr float kFirstCutMargin = 5;
constexpr float kCutMargin = 2;

// The socket's own messages: the handshake and the heartbeat, and their answers.
bool isUpkeepEmit(const std::string& event)
{
    return event == "responseInitID" || event == "finishedInitID" || event == "onMyHeartbeat"
        || event == "onResetMyHeartbeat" || event == "stopMyHeartbeat";
}

bool isUpkeepAnswer(const std::string& event)
{
    return event == "onSocketInitID" || event == "onSocketFinishedInitID" || event == "onSetMyHeartbeat"
        || event == "onMyHeartbeat";
}

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

// Opens a joined message's envelope {"data", "h"} in place: the data's
// signature is checked, then its JSON becomes the payload (an array's
// elements under "0", "1", ...; a payload that is not JSON leaves it empty).
// The decoded data is parsed where it was decoded, in a buffer the thread
// keeps for the next message.
enum class Opened { NotJson, Refused, Verified };
Opened openEnvelope(const CryptoEx* crypto, std::string& joined, VariantMap& payload)
{
    std::string_view data;
    std::string_view tag;
    const SocketPieceReader::Envelope read = SocketPieceReader::readEnvelope(joined, data, tag);
    if (read == SocketPieceReader::Envelope::NotJson)
        return Opened::NotJson;
    if (!crypto || read != SocketPieceReader::Envelope::Read)
        return Opened::Refused;
    thread_local std::string bytes;
    // Kept for the next message up to kKeptBytes, whichever way this ends.
    struct Trim {
        std::string& text;
        ~Trim()
        {
            constexpr std::size_t kKeptBytes = 2u << 20;
            if (text.capacity() > kKeptBytes)
                std::string().swap(text);
        }
    } trim { bytes };
    std::string signature;
    if (!CryptoEx::base64Decode(data, bytes) || !CryptoEx::base64Decode(tag, signature))
        return Opened::Refused;
    const std::string digest = CryptoEx::MD5ToString(bytes.data(), bytes.size(), true);
    if (!crypto->RSAVerify(digest.data(), static_cast<int>(digest.size()), signature.data(),
            static_cast<int>(signature.size())))
        return Opened::Refused;
    Variant parsed;
    if (RapidJsonEx::parseJsonInPlace(bytes, parsed)) {
        if (VariantMap* map = parsed.getMapIf())
            payload = std::move(*map);
        else
            payload = ServerResponse::getMap(parsed);
    }
    return Opened::Verified;
}

} // namespace

template <typename Function>
auto Socket::whileAlive(Function function)
{
    return [self = std::weak_ptr<Socket>(m_self), function = std::move(function)](auto&&... args) {
        if (const std::shared_ptr<Socket> socket = self.lock())
            function(*socket, std::forward<decltype(args)>(args)...);
    };
}

Socket* Socket::create(SocketListener* listener, SocketNameSpace nameSpace)
{
    auto* socket = new Socket();
    return engine::autoreleaseIfInitialised(socket, socket->init(listener, nameSpace));
}

std::string Socket::getNameSpaceName(SocketNameSpace nameSpace)
{
    static constexpr std::array<const char*, 18> kNames {
        "",
        "lobby",
        "guild",
        "battleWait",
        "battleDownload",
        "battleMain",
        "battlePlayerCheck",
        "chatBattle",
        "chatFriend",
        "chatGuild",
        "chatPartner",
        "chatLobby",
        "guardianBattleReady",
        "guardianBattleMain",
        "chatGuardianBattle",
        "chatOfficial",
        "chatBattleWait",
        "chatInvite",
    };
    auto index = static_cast<std::size_t>(nameSpace);
    return index < kNames.size() ? kNames[index] : "";
}

Socket::~Socket()
{
    if (m_listener)
        m_listener->removeListenSocket(this);
    m_listener = nullptr;
    // Listeners it had before, or whose onClose kept it listed.
    for (SocketListener* listener : std::vector<SocketListener*>(m_listedBy))
        listener->forgetListenSocket(this);
    disconnect();
    removeTimeoutView();
}

void Socket::listedBy(SocketListener* listener)
{
    if (std::find(m_listedBy.begin(), m_listedBy.end(), listener) == m_listedBy.end())
        m_listedBy.push_back(listener);
}

void Socket::unlistBy(SocketListener* listener)
{
    std::erase(m_listedBy, listener);
    // A listener that no longer lists this socket may go at any time.
    if (m_listener == listener)
        m_listener = nullptr;
}

bool Socket::init()
{
    return init(nullptr, SocketNameSpace::None);
}

bool Socket::init(SocketListener* listener, SocketNameSpace nameSpace)
{
    if (!Node::init())
        return false;
    m_crypto = CryptoEx::create();
    m_state = kStateNone;
    m_handlers.clear();
    m_pieces.clear();
    m_pendingEmits.clear();
    m_nameSpace = nameSpace;
    m_heartbeatInterval = kDefaultHeartbeatMs;
    if (listener)
        connect(listener);
    return true;
}

void Socket::setListener(SocketListener* listener)
{
    m_listener = listener;
    if (listener)
        listener->addListenSocket(this);
}

void Socket::connect(SocketListener* listener)
{
    if (m_nameSpace == SocketNameSpace::None)
        return;
    setListener(listener);
    const std::string path = getNameSpaceName(m_nameSpace);
    setName(path);
    using settings::Setting;
    m_url = settings::Settings::get(Setting::RealtimeHost) + ":" + settings::Settings::get(Setting::RealtimePort) + "/"
        + path;
    connect();
}

void Socket::connect()
{
    if (m_state == kStateFinished)
        return;
    // Namespace 0 never connects, nor a socket whose address is not built yet.
    if (m_nameSpace == SocketNameSpace::None || m_url.empty())
        return;
    // What the connection before awaited never comes on this one.
    forgetWaits();
    m_clientConnected = false;
    m_client = net::SocketIO::connect(m_url, this, GroundServices::account().userAgent, true);
    for (const auto& [event, handler] : m_handlers)
        bindOnClient(event);
    registerHandshakeHandlers();
    bindOnClient("onSocketInitID");
    bindOnClient("onSocketFinishedInitID");
    m_client->on("disconnect",
        whileAlive([](Socket& socket, net::SIOClient* client, const std::string&) { socket.onClose(client); }));
    on("onSetMyHeartbeat", [](Socket* socket, const VariantMap& message) { socket->onSetMyHeartbeat(message); });
    on("onMyHeartbeat", [](Socket* socket, const VariantMap&) { socket->onServerHeartbeat(); });
    addTimeoutView();
}

bool Socket::disconnect()
{
    if (!m_client)
        return false;
    stopMyHeartbeat();
    clearEvent();
    forgetConnection();
    m_client->disconnect();
    m_client.reset();
    removeTimeoutView();
    return true;
}

void Socket::on(const std::string& event, const SocketHandler& handler)
{
    if (handler)
        m_handlers[event] = handler;
    if (!m_client) {
        m_state = kStateNone;
        connect();
    }
    bindOnClient(event);
}

void Socket::on(const std::vector<SocEventData>& events)
{
    for (const SocEventData& entry : events)
        on(entry.event, entry.handler);
}

void Socket::clearEvent()
{
    m_handlers.clear();
    stopMyHeartbeat();
    registerHandshakeHandlers();
}

void Socket::registerHandshakeHandlers()
{
    // Straight into the map: clearEvent runs while closing, where `on` would
    // open a new connection.
    m_handlers["onSocketInitID"] = [](Socket* socket, const VariantMap&) { socket->onSocketInitID(); };
    m_handlers["onSocketFinishedInitID"] = [](Socket* socket, const VariantMap&) { socket->onSocketFinishedInitID(); };
}

void Socket::bindOnClient(const std::string& event)
{
    if (!m_client)
        return;
    m_client->on(event, whileAlive([](Socket& socket, net::SIOClient* client, const std::string& text) {
        socket.emitReceive(client, text);
    }));
}

void Socket::emit(const std::string& event, const VariantMap& map)
{
    if (isConnectEnd()) {
        emitBase(event, map);
        return;
    }
    m_pendingEmits.emplace_back(event, map);
}

void Socket::emit(const std::string& event)
{
    emit(event, VariantMap());
}

void Socket::emitBase(const std::string& event, const VariantMap& map)
{
    if (!m_client || !m_crypto)
        return;
    VariantMap sealed = map;
    const GroundServices::AccountIdentity user = GroundServices::account();
    if (!sealed.contains("own_id"))
        sealed.emplace("own_id", std::to_string(static_cast<std::int32_t>(user.ownId)));
    if (!sealed.contains("avatar_id"))
        sealed.emplace("avatar_id", std::to_string(static_cast<std::int32_t>(user.avatarId)));
    if (!sealed.contains("user_agent"))
        sealed.emplace("user_agent", user.userAgent);
    m_client->emit(event, m_crypto->createRSAJson(sealed));
    awaitAnswer(event);
}

void Socket::awaitAnswer(const std::string& event)
{
    if (!isUpkeepEmit(event)) {
        ++m_requestsSent;
        if (!m_answerWait)
            m_answerWait.emplace();
    } else if (event == "responseInitID") {
        if (!m_handshakeWait)
            m_handshakeWait.emplace();
    } else if (event == "onMyHeartbeat") {
        m_requestsBeforeHeartbeat.push_back(m_requestsSent);
        if (!m_heartbeatWait)
            m_heartbeatWait.emplace();
    }
    // "finishedInitID", "onResetMyHeartbeat" and "stopMyHeartbeat" may go
    // unanswered, and nothing of the socket's waits for their answers.
}

void Socket::answerReceived(const std::string& event)
{
    if (!isUpkeepAnswer(event)) {
        m_answerWait.reset();
        return;
    }
    if (event == "onSocketFinishedInitID") {
        m_handshakeWait.reset();
        return;
    }
    if (event != "onMyHeartbeat" || m_requestsBeforeHeartbeat.empty())
        return;
    // The server has read every request sent before that heartbeat: one it
    // has not answered by now goes unanswered (a notice, such as a step of
    // the walk).
    if (m_requestsBeforeHeartbeat.front() == m_requestsSent)
        m_answerWait.reset();
    m_requestsBeforeHeartbeat.pop_front();
    if (m_requestsBeforeHeartbeat.empty())
        m_heartbeatWait.reset();
}

void Socket::emitBase(const std::string& event)
{
    emitBase(event, VariantMap());
}

void Socket::emitReceive(net::SIOClient* /*client*/, const std::string& text)
{
    if (!m_client)
        return;
    SocketPiece piece;
    if (!SocketPieceReader::read(text, piece) || !m_handlers.contains(piece.event))
        return;
    const std::string name = piece.event;
    const std::string key = piece.key;
    if (!m_pieces.add(std::move(piece)))
        return;
    std::string joined = m_pieces.joined(name, key);
    VariantMap message;
    const Opened opened = openEnvelope(m_crypto.get(), joined, message);
    if (opened == Opened::NotJson)
        return; // the pieces wait: a later piece of the key tries again
    m_pieces.erase(name, key);
    if (opened != Opened::Verified)
        return;
    answerReceived(name);
    message["method_name"] = name;
    // The handler may replace itself or drop this socket from the registry.
    engine::RefPtr<Socket> self(this);
    const auto found = m_handlers.find(name);
    if (found == m_handlers.end())
        return;
    const SocketHandler handler = found->second;
    if (handler)
        handler(this, message);
}

void Socket::onConnect(net::SIOClient* client)
{
    if (client == m_client.get())
        m_clientConnected = true;
}

void Socket::onMessage(net::SIOClient* client, const std::string& text)
{
    if (client != m_client.get() || !m_listener)
        return;
    keepAliveThisFrame();
    m_listener->onMessage(this, text);
}

void Socket::onClose(net::SIOClient* client)
{
    // The "disconnect" event and the delegate both report the one close.
    if (!m_client || client != m_client.get())
        return;
    keepAliveThisFrame();
    m_state = kStateNone;
    clearEvent();
    forgetConnection();
    m_client.reset();
    removeTimeoutView();
    SocketListener* listener = m_listener;
    if (listener)
        listener->onClose(this);
    m_listener = nullptr;
}

void Socket::onError(net::SIOClient* client, const std::string& text)
{
    if (client != m_client.get())
        return;
    keepAliveThisFrame();
    // The retry that the held watchdog's yes started could not connect.
    if (!m_clientConnected && m_state != kStateFinished && m_timeoutView)
        m_timeoutView->askAgain();
    if (m_listener)
        m_listener->onError(this, text);
}

bool Socket::isConnected() const
{
    return m_client && m_state != kStateNone;
}

bool Socket::isConnectEnd() const
{
    return m_client && m_state == kStateFinished;
}

void Socket::onSocketInitID()
{
    if (!m_client)
        return;
    emitBase("responseInitID");
    if (m_state == kStateNone)
        m_state = kStateInitID;
}

void Socket::onSocketFinishedInitID()
{
    if (!m_client)
        return;
    emitBase("finishedInitID");
    if (m_state == kStateFinished)
        return;
    m_state = kStateFinished;
    removeTimeoutView();
    if (m_listener)
        m_listener->onConnect(this);
    // Sent once: a later handshake must not repeat them.
    auto pending = std::exchange(m_pendingEmits, {});
    for (const auto& [event, map] : pending)
        emit(event, map);
}

void Socket::onSetMyHeartbeat(const VariantMap& message)
{
    const std::int32_t interval = ServerResponse::getIVal(message, "ms", 0);
    if (interval <= 0)
        return;
    m_heartbeatInterval = interval;
    m_heartbeatActive = true;
    const float seconds = static_cast<float>(interval) / 1000;
    scheduler()->schedule(
        whileAlive([](Socket& socket, float) { socket.sendMyHeartbeat(); }), this, seconds, false, kSendHeartbeatKey);
    scheduler()->schedule(whileAlive([](Socket& socket, float) { socket.disconnectMyHeartbeat(); }), this,
        seconds + kFirstCutMargin, false, kCutHeartbeatKey);
}

void Socket::onServerHeartbeat()
{
    scheduler()->unschedule(kCutHeartbeatKey, this);
    const float seconds = static_cast<float>(m_heartbeatInterval) / 1000 + kCutMargin;
    scheduler()->schedule(
        whileAlive([](Socket& socket, float) { socket.disconnectMyHeartbeat(); }), this, seconds, false, kCutHeartbeatKey);
}

void Socket::sendMyHeartbeat()
{
    if (!m_client)
        return;
    emit("onMyHeartbeat", VariantMap { { "ms", m_heartbeatInterval } });
}

void Socket::disconnectMyHeartbeat()
{
    cancelHeartbeatTimers();
    keepAliveThisFrame();
    if (m_listener)
        m_listener->onError(this, "timeout");
    SocketManager::getInstance()->destructSocket(this);
}

void Socket::cancelHeartbeatTimers()
{
    // Without its timers the socket waits for no heartbeat's answer.
    forgetHeartbeatWait();
    // The destructor may run after the director has gone.
    if (!engine::Director::hasInstance())
        return;
    scheduler()->unschedule(kSendHeartbeatKey, this);
    scheduler()->unschedule(kCutHeartbeatKey, this);
}

void Socket::stopMyHeartbeat()
{
    if (!m_heartbeatActive)
        return;
    m_heartbeatActive = false;
    cancelHeartbeatTimers();
    // Queued, it would go out after the next handshake and stop that
    // connection's heartbeat.
    if (isConnectEnd())
        emitBase("stopMyHeartbeat");
}

void Socket::resetTimeMyHeartbeat(float milliseconds)
{
    cancelHeartbeatTimers();
    emit("onResetMyHeartbeat", VariantMap { { "ms", milliseconds } });
}

void Socket::addTimeoutView()
{
    if (!m_parentNode || m_timeoutView)
        return;
    SocketConnectTimeView* view
        = SocketConnectTimeView::create(whileAlive([](Socket& socket, engine::Ref*) { socket.retryConnect(); }));
    if (!view)
        return;
    m_timeoutView = view;
    m_parentNode->addChild(view);
}

void Socket::removeTimeoutView()
{
    if (!m_timeoutView)
        return;
    m_timeoutView->clearRetryCallback();
    m_timeoutView->removeFromParent();
    m_timeoutView = nullptr;
}

void Socket::retryConnect()
{
    engine::RefPtr<Socket> self(this);
    // The answered view has left the screen but stays held, so the new
    // attempt adds none: its failure asks again (onError), its handshake
    // lets go of the view.
    clearEvent();
    connect();
    if (m_listener)
        m_listener->onReconnect(this);
}

void Socket::keepAliveThisFrame()
{
    retain();
    autorelease();
}

void Socket::forgetConnection()
{
    m_pendingEmits.clear();
    m_pieces.clear();
    forgetWaits();
}

void Socket::forgetWaits()
{
    m_answerWait.reset();
    m_handshakeWait.reset();
    forgetHeartbeatWait();
}

void Socket::forgetHeartbeatWait()
{
    m_heartbeatWait.reset();
    m_requestsBeforeHeartbeat.clear();
}
