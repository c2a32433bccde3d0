/*
 * Builds the texts a server would send and runs the surroundings a socket needs, so that tests can
 * feed the receive path by hand. A message is made from the inside out: the payload's JSON is
 * sealed, the envelope becomes the string of a piece, and the piece becomes the string argument of
 * an event. Timers advance only with the steps given to the main loop. The fixture saves the
 * settings and search paths before changing them and restores them after everything that used them
 * is gone.
 */
#include "SocketTestSupport.h"

#include "CryptoTestKeys.h"

#include "core/RapidJsonEx.h"
#include "core/Socket.h"
#include "core/SocketConnectTimeView.h"
#include "core/SocketManager.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "net/SocketIO.h"
#include "settings/Settings.h"

#include <cstdint>
#include <thread>

namespace sockettest {

namespace {

// An integer as the server writes it; beyond 32 bits a double.
Variant number(std::int64_t value)
{
    // 2147483647 stays an integer, 2147483648 becomes a double.
    if (value >= INT32_MIN && value <= INT32_MAX)
        return Variant(static_cast<std::int32_t>(value));
    return Variant(static_cast<double>(value));
}

} // namespace

void RecordingListener::onConnect(Socket* /*socket*/)
{
    ++connects;
}

void RecordingListener::onMessage(Socket* /*socket*/, const std::string& text)
{
    messages.push_back(text);
}

void RecordingListener::onClose(Socket* socket)
{
    ++closes;
    // The one callback here that also runs the base class's version; the others only record.
    SocketListener::onClose(socket);
}

void RecordingListener::onError(Socket* /*socket*/, const std::string& text)
{
    errors.push_back(text);
}

void RecordingListener::onReconnect(Socket* /*socket*/)
{
    ++reconnects;
}

TestController* TestController::create(SocketNameSpace nameSpace, const std::string& roomName)
{
    auto* controller = new TestController();
    const bool initialised = controller->init(nameSpace);
    // Set whatever init() answered, and before the helper below decides by that answer what to
    // return.
    controller->setRoomName(roomName);
    return engine::autoreleaseIfInitialised(controller, initialised);
}

std::string pieceJson(const std::string& key, std::int64_t id, std::int64_t max, const std::string& str)
{
    VariantMap piece;
    piece.emplace("key", key);
    piece.emplace("id", number(id));
    piece.emplace("max", number(max));
    piece.emplace("str", str);
    return RapidJsonEx::createJson(piece);
}

std::string eventText(const std::string& name, const std::string& firstArgument)
{
    // The argument goes in as a JSON string and not as a nested object, so a piece's quotes are
    // escaped once more: {"id":0} is sent as {\"id\":0}.
    return "{\"name\":\"" + RapidJsonEx::escapeJsonString(name) + "\",\"args\":[\""
        + RapidJsonEx::escapeJsonString(firstArgument) + "\"]}";
}

std::string sealedJson(const std::string& json, bool otherKey)
{
    const auto& keys = otherKey ? coretest::CryptoTestKeys::other() : coretest::CryptoTestKeys::get();
    return RapidJsonEx::createJson(keys.sealAnswer(json));
}

std::string messageText(const std::string& name, const VariantMap& payload, const std::string& key)
{
    return eventText(name, pieceJson(key, 0, 1, sealedJson(RapidJsonEx::createJson(payload))));
}

bool pumpGameTime(float seconds, const std::function<bool()>& until, float dt, bool sleep)
{
    auto* director = engine::Director::getInstance();
    double passed = 0;
    // The small margin keeps rounding in the sum from adding a frame. A time that is no multiple
    // of dt is rounded up: 1 s in steps of 0.3 takes 4 frames. With 0 seconds no frame runs and
    // the predicate is not asked.
    while (passed + 1e-6 < seconds) {
        director->mainLoop(dt);
        passed += dt;
        if (until && until())
            return true;
        if (sleep)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void SocketFixture::SetUp()
{
    // A failed ASSERT in SetUp keeps the test body from running.
    ASSERT_TRUE(coretest::CryptoTestKeys::get().ready()) << "the openssl tool could not make the test keys";
    auto* files = engine::FileUtils::getInstance();
    m_savedPaths = files->getSearchPaths();
    files->addSearchPath(coretest::CryptoTestKeys::get().publicKeyDir(), true);
    using settings::Setting;
    using settings::Settings;
    m_savedHost = Settings::get(Setting::RealtimeHost);
    m_savedPort = Settings::get(Setting::RealtimePort);
    ASSERT_TRUE(Settings::set(Setting::RealtimeHost, "127.0.0.1"));
    ASSERT_TRUE(Settings::set(Setting::RealtimePort, std::to_string(m_silentPeer.port())));
    SocketManager::delInstance();
    m_scene = engine::Scene::create();
    m_layer = engine::Layer::create();
    m_scene->addChild(m_layer.get());
    engine::Director::getInstance()->runWithScene(m_scene.get());
    // This frame passes before the test makes a socket, so it does not count towards the times
    // measured.
    engine::Director::getInstance()->mainLoop(1.0f / 60);
}

void SocketFixture::TearDown()
{
    // Sockets go first, while the scene, the director and the network service they may use still
    // exist.
    SocketManager::delInstance();
    // The hooks are static and may capture locals of the finished test body, so they are emptied
    // here.
    SocketConnectTimeView::setOnTimeoutPopup({});
    SocketConnectTimeView::setOnCloseReplace({});
    engine::AutoreleasePool::getInstance()->clear();
    net::SocketIO::shutdown();
    // Released by hand, because the members would otherwise hold the nodes until after the
    // director is gone.
    m_layer = nullptr;
    m_scene = nullptr;
    engine::Director::delInstance();
    engine::AutoreleasePool::getInstance()->clear();
    using settings::Setting;
    using settings::Settings;
    Settings::set(Setting::RealtimeHost, m_savedHost);
    Settings::set(Setting::RealtimePort, m_savedPort);
    engine::FileUtils::getInstance()->setSearchPaths(m_savedPaths);
}

Socket* SocketFixture::connectedSocket(SocketListener* listener, SocketNameSpace nameSpace)
{
    Socket* socket = SocketManager::getInstance()->getSocket(nameSpace);
    // No parent node is set here; a test that looks for the watchdog sets one before it calls
    // connect() itself.
    socket->connect(listener);
    return socket;
}

void SocketFixture::handshake(Socket* socket)
{
    socket->emitReceive(nullptr, messageText("onSocketInitID", VariantMap { { "socket_id", "s1" } }, "init"));
    socket->emitReceive(nullptr, messageText("onSocketFinishedInitID", VariantMap(), "finished"));
}

void SocketFixture::answer(const std::function<void()>& onAnswer)
{
    // Popped before the callback runs, so that the pop is meant for the popup's scene and not for
    // one the callback brings in.
    engine::Director::getInstance()->popScene();
    onAnswer();
}

} // namespace sockettest
