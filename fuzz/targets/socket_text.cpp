// The real-time socket's receive path (Socket::emitReceive, as the engine
// client calls it): event texts, the pieces inside them, their joining and
// the signed envelope of the joined message. The target's own key pair
// stands in for the server's, so that sealed messages reach the handlers.
//
// One line per event text:
//   raw TEXT                          the text as it is
//   piece EVENT KEY ID MAX STR        one piece {"key","id","max","str"}
//   msg EVENT KEY N JSON              JSON sealed, cut into N pieces, sent in order

#include "FuzzEnvironment.h"
#include "FuzzSocketStage.h"
#include "FuzzTargetRegistry.h"

#include "core/SocketTestSupport.h"

#include "core/ServerResponse.h"
#include "core/Socket.h"
#include "core/SocketManager.h"

#include "net/InputLimits.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The handlers the messages can reach.
constexpr const char* kEvents[] = { "fuzzA", "fuzzB" };

std::string rest(std::istringstream& in)
{
    std::string text;
    std::getline(in >> std::ws, text);
    return text;
}

std::vector<std::string> textsOf(const std::string& line)
{
    std::istringstream in(line);
    std::string kind, event, key;
    in >> kind;
    if (kind == "raw")
        return { rest(in) };
    long long id = 0, max = 0;
    if (kind == "piece" && in >> event >> key >> id >> max)
        return { sockettest::eventText(event, sockettest::pieceJson(key, id, max, rest(in))) };
    if (kind == "msg" && in >> event >> key >> max) {
        const std::string sealed = sockettest::sealedJson(rest(in));
        const long long count = std::clamp(max, 1LL, 8LL);
        const std::size_t step = sealed.size() / static_cast<std::size_t>(count) + 1;
        std::vector<std::string> texts;
        for (long long i = 0; i < count; ++i) {
            const std::size_t from = std::min(sealed.size(), static_cast<std::size_t>(i) * step);
            texts.push_back(sockettest::eventText(
                event, sockettest::pieceJson(key, i, count, sealed.substr(from, step))));
        }
        return texts;
    }
    return {};
}

} // namespace

VELMORA_FUZZ_TARGET(socket_text)
{
    // A fresh socket per input: nothing waits from an earlier one.
    FuzzSocketStage::stage();
    sockettest::RecordingListener listener;
    Socket* socket = SocketManager::getInstance()->getSocket(SocketNameSpace::Lobby);
    socket->connect(&listener);
    FuzzSocketStage::handshake(socket);
    for (const char* event : kEvents) {
        const std::string name = event;
        socket->on(name, [name](Socket*, const VariantMap& message) {
            if (ServerResponse::getString(message, "method_name", "") != name)
                fuzzFinding("a handler got a message named for another event");
        });
    }
    for (const std::string& line : fuzzLines(data, size)) {
        for (const std::string& text : textsOf(line)) {
            socket->emitReceive(nullptr, text);
            const SocketPieceJoiner& waiting = socket->getWaitingPieces();
            if (waiting.messageCount() > net::limits::kSocketWaitingMessages
                || waiting.byteCount() > net::limits::kSocketWaitingBytes)
                fuzzFinding("the socket holds more waiting pieces than its limits");
        }
    }
    FuzzSocketStage::clear();
    return 0;
}
