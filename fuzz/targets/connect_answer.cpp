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

#include "FuzzAnswers.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "platform/net/HttpTestServer.h"
#include "support/MainLoopPump.h"
#include "support/TempDir.h"
#include "support/TestCertificate.h"

#include "core/Connect.h"

#include "engine/AutoreleasePool.h"
#include "settings/Settings.h"

#include <chrono>
#include <mutex>
#include <sstream>
#include <string>

namespace {

// The API host: a fresh certificate that the client trusts through the
// ExtraCaFile setting, and whatever body it is given for every POST.
class AnswerHost final {
public:
    AnswerHost()
        : m_certificate(support::makeTestCertificate(m_dir.path()))
        , m_server(m_certificate.certificateFile, m_certificate.keyFile)
    {
        m_server.routes().Post(R"(/app/.*)", [this](const httplib::Request&, httplib::Response& response) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            response.set_content(m_body, "application/json");
        });
        m_server.start();
        using settings::Setting;
        settings::Settings::set(Setting::ApiHost, "127.0.0.1:" + std::to_string(m_server.port()));
        settings::Settings::set(Setting::ExtraCaFile, m_certificate.certificateFile);
    }

    void answerWith(std::string body)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_body = std::move(body);
    }

private:
    support::TempDir m_dir { "fuzz-tls" };
    support::TestCertificate m_certificate;
    nettest::HttpTestServer m_server;
    std::mutex m_mutex;
    std::string m_body;
};

} // namespace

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
    static AnswerHost* host = new AnswerHost();
    host->answerWith(body);
    Connect* connect = Connect::getInstance();
    connect->init();
    bool answered = false;
    const bool sent = connect->connectPost("fuzz/answer.php", VariantMap { { "n", 1 } }, [&answered](Connect* from) {
        from->getJsonValueMap();
        answered = true;
    });
    if (!sent)
        fuzzFinding("the request could not be sent");
    if (!support::pumpUntil([&answered] { return answered; }, std::chrono::seconds(20)))
        fuzzFinding("no answer reached the request within 20 s");
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
