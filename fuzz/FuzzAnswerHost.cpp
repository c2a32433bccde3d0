/*
 * Answers requests from an in-process HTTPS server whose reply body can be swapped between inputs.
 * The server is built by the first call that needs it, and its address goes into the settings
 * before any request is sent through send(). A request is then driven by stepping the main loop
 * until it ends or leaves a new scene on the stack.
 */
#include "FuzzAnswerHost.h"

#include "FuzzTargetRegistry.h"

#include "platform/net/HttpTestServer.h"
#include "support/MainLoopPump.h"
#include "support/TempDir.h"
#include "support/TestCertificate.h"

#include "settings/Settings.h"

#include "engine/Director.h"

#include <chrono>
#include <mutex>

namespace {

class AnswerHost final {
public:
    AnswerHost()
        : m_certificate(support::makeTestCertificate(m_dir.path()))
        , m_server(m_certificate.certificateFile, m_certificate.keyFile)
    {
        m_server.routes().Post(R"(/app/.*)", [this](const httplib::Request&, httplib::Response& response) {
            // httplib runs handlers on its own worker threads, so the body is read under the same
            // lock that answerWith() writes it under.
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
    // Members are built in this order: the certificate is written into m_dir, and the server reads
    // the certificate's files.
    support::TempDir m_dir { "fuzz-tls" };
    support::TestCertificate m_certificate;
    nettest::HttpTestServer m_server;
    std::mutex m_mutex;
    std::string m_body;
};

AnswerHost& host()
{
    // Kept to the process's end: the client may still hold a transfer to it.
    static AnswerHost* made = new AnswerHost();
    return *made;
}

} // namespace

void FuzzAnswerHost::start()
{
    host();
}

void FuzzAnswerHost::answerWith(std::string body)
{
    host().answerWith(std::move(body));
}

void FuzzAnswerHost::await(const std::function<bool()>& ended, const std::string& what)
{
    if (!support::pumpUntil(ended, std::chrono::seconds(20)))
        fuzzFinding(what + ": no answer reached the request within 20 s");
}

void FuzzAnswerHost::send(
    const std::function<void()>& start, const std::function<bool()>& ended, const std::string& what)
{
    engine::Director* director = engine::Director::getInstance();
    // Taken before the request starts, so only scenes it pushes count: from 1 to 2 ends the wait,
    // and the stack is popped back to 1.
    const std::size_t depth = director->getSceneStackDepth();
    start();
    await([&] { return ended() || director->getSceneStackDepth() > depth; }, what);
    if (director->getSceneStackDepth() > depth) {
        director->popToSceneStackLevel(static_cast<int>(depth));
        director->mainLoop(1.0f / 60);
    }
}
