/*
 * Plays input lines into a socket's receive path as sealed server messages, on a test fixture that
 * is built once per process. stage() comes first, because it builds that fixture and empties the
 * socket registry; feed() then reaches whichever socket the caller has registered under the
 * namespace. clear() empties the registry again, so sockets do not carry over to the next input.
 */
#include "FuzzSocketStage.h"

#include "FuzzAnswers.h"
#include "FuzzEnvironment.h"

#include "core/SocketTestSupport.h"
#include "room/ChatTestEnv.h"

#include "core/Socket.h"
#include "core/SocketManager.h"
#include "data/Define.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"

#include <string>

namespace {

// The empty TestBody() lets the fixture be instantiated without a test runner, so setUp() has to
// run SetUp() by hand.
class Rig final : public sockettest::SocketFixture {
public:
    void setUp() { SetUp(); }
    engine::Node* node() const { return layer(); }

private:
    void TestBody() override { }
};

Rig& rig()
{
    // Built on first use and never deleted, so the node from parent() outlives every input and no
    // teardown runs in between.
    static Rig* made = [] {
        auto* rig = new Rig();
        rig->setUp();
        FuzzAnswers::stage();
        // The chat kinds and the walking rooms' constants, as their tests set them.
        DefineUtil::getInstance()->setDefineContents(chattest::chatDefines(VariantMap {
            { "DEF_EQUIPMENT_WEAPON", 1 }, { "DEF_WEAPON_MOTION_USUAL", 31 }, { "DEF_CHAT_ROOM_KIND_INVITE_NUM", 10 },
            { "DEF_GUARDIAN_TRIBE_HUMAN", 1 } }));
        return rig;
    }();
    return *made;
}

} // namespace

void FuzzSocketStage::stage()
{
    rig();
    SocketManager::delInstance();
}

engine::Node* FuzzSocketStage::parent()
{
    return rig().node();
}

void FuzzSocketStage::handshake(Socket* socket)
{
    static const std::string texts[] = {
        sockettest::messageText("onSocketInitID", VariantMap { { "socket_id", "s1" } }, "init"),
        sockettest::messageText("onSocketFinishedInitID", VariantMap(), "finished"),
    };
    for (const std::string& text : texts)
        socket->emitReceive(nullptr, text);
}

void FuzzSocketStage::feed(SocketNameSpace nameSpace, const std::uint8_t* data, std::size_t size)
{
    for (const std::string& line : fuzzLines(data, size)) {
        if (!feedLine(nameSpace, line))
            return;
    }
}

bool FuzzSocketStage::feedLine(SocketNameSpace nameSpace, const std::string& line)
{
    // A lookup of a missing namespace would register a new socket.
    if (!SocketManager::getInstance()->isExistsSocket(nameSpace))
        return false;
    // Only the first space splits: `ev {"a": 1}` gives the event `ev` and the payload `{"a": 1}`,
    // whose own space survives.
    const std::size_t space = line.find(' ');
    if (space == std::string::npos)
        return true;
    Socket* socket = SocketManager::getInstance()->getSocket(nameSpace);
    const std::string sealed = sockettest::sealedJson(line.substr(space + 1));
    socket->emitReceive(nullptr, sockettest::eventText(line.substr(0, space), sockettest::pieceJson("k", 0, 1, sealed)));
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    // Still true if the handler has just dropped the socket; the registry check on the next line
    // finds that out and ends feed().
    return true;
}

void FuzzSocketStage::clear()
{
    SocketManager::delInstance();
    engine::AutoreleasePool::getInstance()->clear();
}
