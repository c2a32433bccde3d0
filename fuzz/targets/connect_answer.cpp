// A signed HTTP answer received through Connect: its reading of the body as
// a received answer (the envelope checked against the server's key, here the
// target's own; its data parsed, the key palette expanded and the common
// update fields applied: the avatar, chat stamps, forced download, ...).
// A first line of the words "sealed" and "http" (either or both) chooses:
// "sealed" seals the rest with the key, so that the payload is what varies
// (else the input is the body as it is, so that the envelope and its
// signature vary); "http" sends a sealed POST over HTTPS (the engine's HTTP
// client) to an in-process server on a loopback port that answers with the
// body, read in the request's completion as every request reads its answer.
// That costs a TLS handshake and the system's certificates per input (a few
// inputs a second), so without it Connect reads the body directly, with the
// same two steps its reading of a received answer takes.

#include "FuzzAnswerHost.h"
#include "FuzzAnswers.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "core/Connect.h"

#include "engine/AutoreleasePool.h"

#include <sstream>
#include <string>

VELMORA_FUZZ_TARGET(connect_answer)
{
    FuzzAnswers::stage();
    std::string text = fuzzText(data, size);
    bool sealed = false;
    bool http = false;
    const std::size_t end = text.find('\n');
    if (end != std::string::npos) {
        std::istringstream words(text.substr(0, end));
        std::string word;
        bool modes = true;
        while (words >> word && modes) {
            sealed |= word == "sealed";
            http |= word == "http";
            modes = word == "sealed" || word == "http";
        }
        if (modes && (sealed || http))
            text.erase(0, end + 1);
    }
    const std::string body = sealed ? FuzzAnswers::seal(text) : text;
    if (!http) {
        FuzzAnswers::open(body);
        engine::AutoreleasePool::getInstance()->clear();
        return 0;
    }
    FuzzAnswerHost::answerWith(body);
    Connect* connect = Connect::getInstance();
    connect->init();
    bool answered = false;
    const bool sent = connect->connectPost("fuzz/answer.php", VariantMap { { "n", 1 } }, [&answered](Connect* from) {
        from->getJsonValueMap();
        answered = true;
    });
    if (!sent)
        fuzzFinding("the request could not be sent");
    FuzzAnswerHost::await([&answered] { return answered; }, "the answer");
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
