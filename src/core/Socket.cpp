#include "core/Socket.h"

#include "core/CryptoEx.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "core/SocketConnectTimeView.h"
#include "core/SocketManager.h"
#include "data/UserData.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "settings/Settings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

namespace {

constexpr const char* kSendHeartbeatKey = "sendMyHeartbeat";
constexpr const char* kCutHeartbeatKey = "disconnectMyHeartbeat";

// Seconds added to the interval before a silent server cuts the connection:
// after the server's first interval, and after each of its answers.
constexpr float kFirstCutMargin = 5;
constexpr float kCutMargin = 2;

std::string memberText(const VariantMap& map, const char* key)
{
    const auto found = map.find(key);
    if (found == map.end() || !found->second.isString())
        return {};
    return found->second.getString();
}

// Whether the envelope's tag is the server's signature over its data,
// whatever the data holds.
bool envelopeVerifies(const CryptoEx& crypto, const VariantMap& envelope)
{
    const std::string data = memberText(envelope, "data");
    const std::string tag = memberText(envelope, "h");
    if (data.empty() || tag.empty())
        return false;
    std::unique_ptr<std::uint8_t[]> bytes;
    std::unique_ptr<std::uint8_t[]> signature;
    const int length = CryptoEx::base64Decode(data, bytes);
    const int signatureLength = CryptoEx::base64Decode(tag, signature);
    if (length < 0 || signatureLength < 0)
        return false;
    const std::string digest = CryptoEx::MD5ToString(bytes.get(), static_cast<std::size_t>(length), true);
    return crypto.RSAVerify(digest.data(), static_cast<int>(digest.size()), signature.get(), signatureLength);
}

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

} // namespace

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
    m_client = net::SocketIO::connect(m_url, this, UserData::getInstance()->getUserAgent(), true);
    for (const auto& [event, handler] : m_handlers)
        bindOnClient(event);
    on("onSocketInitID", [this](Socket*, const VariantMap&) { onSocketInitID(); });
    on("onSocketFinishedInitID", [this](Socket*, const VariantMap&) { onSocketFinishedInitID(); });
    m_client->on("disconnect", [this](net::SIOClient* client, const std::string&) { onClose(client); });
    on("onSetMyHeartbeat", [this](Socket*, const VariantMap& message) { onSetMyHeartbeat(message); });
    on("onMyHeartbeat", [this](Socket*, const VariantMap&) { onServerHeartbeat(); });
    addTimeoutView();
}

bool Socket::disconnect()
{
    if (!m_client)
        return false;
    stopMyHeartbeat();
    clearEvent();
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
    m_handlers["onSocketInitID"] = [this](Socket*, const VariantMap&) { onSocketInitID(); };
    m_handlers["onSocketFinishedInitID"] = [this](Socket*, const VariantMap&) { onSocketFinishedInitID(); };
}

void Socket::bindOnClient(const std::string& event)
{
    if (!m_client)
        return;
    m_client->on(event, [this](net::SIOClient* client, const std::string& text) { emitReceive(client, text); });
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
    UserData* user = UserData::getInstance();
    if (!sealed.contains("own_id"))
        sealed.emplace("own_id", std::to_string(static_cast<std::int32_t>(user->getOwnId())));
    if (!sealed.contains("avatar_id"))
        sealed.emplace("avatar_id", std::to_string(static_cast<std::int32_t>(user->getAvatarId())));
    if (!sealed.contains("user_agent"))
        sealed.emplace("user_agent", user->getUserAgent());
    m_client->emit(event, m_crypto->createRSAJson(sealed));
}

void Socket::emitBase(const std::string& event)
{
    emitBase(event, VariantMap());
}

void Socket::emitReceive(net::SIOClient* /*client*/, const std::string& text)
{
    if (!m_client)
        return;
    Variant parsed;
    if (!RapidJsonEx::parseJson(text, parsed) || !parsed.isMap())
        return;
    const VariantMap& event = parsed.getMap();
    const std::string name = memberText(event, "name");
    if (!m_handlers.contains(name))
        return;
    const VariantMap args = ServerResponse::getMap(event, "args");
    Variant pieceValue;
    if (!RapidJsonEx::parseJson(memberText(args, "0"), pieceValue) || !pieceValue.isMap())
        return;
    const VariantMap& piece = pieceValue.getMap();
    const std::string key = ServerResponse::getString(piece, "key", "");
    const auto id = static_cast<std::uint8_t>(ServerResponse::getIVal(piece, "id", 0));
    const auto max = static_cast<std::uint8_t>(ServerResponse::getIVal(piece, "max", 0));

    auto& byKey = m_pieces[name];
    Pieces& pieces = byKey[key];
    pieces[id] = ServerResponse::getString(piece, "str", "");
    if (pieces.size() < max)
        return;
    std::string joined;
    for (const auto& [pieceId, pieceText] : pieces)
        joined += pieceText;
    Variant envelope;
    if (!RapidJsonEx::parseJson(joined, envelope))
        return; // the pieces wait: a later piece of the key tries again
    byKey.erase(key);
    if (byKey.empty())
        m_pieces.erase(name);

    if (!m_crypto || !envelope.isMap())
        return;
    VariantMap message = m_crypto->createOriginalValueMap(envelope.getMap());
    if (message.empty() && !envelopeVerifies(*m_crypto, envelope.getMap()))
        return;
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

void Socket::onConnect(net::SIOClient* /*client*/) { }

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
    m_client.reset();
    removeTimeoutView();
    SocketListener* listener = m_listener;
    if (listener)
        listener->onClose(this);
    m_listener = nullptr;
}

void Socket::onError(net::SIOClient* client, const std::string& text)
{
    if (client != m_client.get() || !m_listener)
        return;
    keepAliveThisFrame();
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
    scheduler()->schedule([this](float) { sendMyHeartbeat(); }, this, seconds, false, kSendHeartbeatKey);
    scheduler()->schedule(
        [this](float) { disconnectMyHeartbeat(); }, this, seconds + kFirstCutMargin, false, kCutHeartbeatKey);
}

void Socket::onServerHeartbeat()
{
    scheduler()->unschedule(kCutHeartbeatKey, this);
    const float seconds = static_cast<float>(m_heartbeatInterval) / 1000 + kCutMargin;
    scheduler()->schedule([this](float) { disconnectMyHeartbeat(); }, this, seconds, false, kCutHeartbeatKey);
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
    cancelHeartbeatTimers();
    emit("stopMyHeartbeat");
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
    SocketConnectTimeView* view = SocketConnectTimeView::create([this](engine::Ref*) { retryConnect(); });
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
    // The answered view has left the screen already; letting go of it here
    // gives the new attempt a watchdog of its own.
    removeTimeoutView();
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
