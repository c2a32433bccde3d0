#pragma once

// Tests of the HTTP client against the stand-in game server (devserver/):
// one server per suite, pointed to by the ApiHost, DownloadHost and
// ExtraCaFile settings, its public key on the search paths, its faults, log
// and records (players, rooms) reset before every test, and a fresh Connect
// (and UserData) per test.

#include "core/Connect.h"
#include "core/Variant.h"

#include "support/DevServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace coretest {

class ConnectServerFixture : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Throws when the suite's server did not start: a fixture built on this
    // one reads it in its own SetUp after this one's failed, and the test
    // then fails there instead of taking its whole process down.
    static support::DevServer& server()
    {
        if (!s_server)
            throw std::runtime_error("the suite's server did not start: " + s_startError);
        return *s_server;
    }
    // The suite's server with these arguments ("--package", dir): a suite
    // that needs other files calls it from its own SetUpTestSuite.
    static void startServer(std::vector<std::string> arguments);

    // The control surface in plain JSON; the answer as a map (empty when it
    // did not parse).
    static VariantMap control(const std::string& method, const std::string& path, const std::string& body = "");
    // Adds a fault (its JSON text); fails the test when the server refuses it.
    static void addFault(const std::string& json);
    // The HTTP log entries of the path since the last reset, oldest first.
    static std::vector<VariantMap> httpLog(const std::string& path);
    // The same, read on this thread without stepping the main loop: nothing
    // the loop would deliver (an answer that came meanwhile) reaches its
    // owner while the test waits on the server.
    static std::vector<VariantMap> httpLogHeld(const std::string& path);
    // A control answer's text, read as httpLogHeld reads; nothing when the
    // server did not answer.
    static std::optional<std::string> controlTextHeld(const std::string& path);
    // Polls httpLogHeld until the predicate holds for the path's entries
    // (20 s at most), the main loop left still.
    static bool waitForLogHeld(const std::string& path,
        const std::function<bool(const std::vector<VariantMap>&)>& predicate);

    // The client events the real-time host heard on the namespace
    // (handshake and heartbeat left out), oldest first.
    static std::vector<std::pair<std::string, VariantMap>> received(const std::string& nameSpace);
    // The real-time host sends the event with this JSON payload to every
    // session of the namespace; fails the test when it refuses.
    static void serverSends(const std::string& nameSpace, const std::string& event, const std::string& payloadJson);

    // Steps the main loop until the predicate holds (20 s at most).
    static bool waitFor(const std::function<bool()>& predicate,
        std::chrono::milliseconds timeout = std::chrono::seconds(20));

    // A callback that counts its calls and keeps the status it saw.
    Connect::Callback counting();
    int calls() const { return m_calls; }
    Connect::ConnectStatus seenStatus() const { return m_seenStatus; }

private:
    static support::DevServer* s_server;
    static std::string s_startError;
    std::vector<std::string> m_savedPaths;
    std::string m_savedApiHost;
    std::string m_savedDownloadHost;
    int m_calls { 0 };
    Connect::ConnectStatus m_seenStatus { Connect::ConnectStatus::Idle };
};

} // namespace coretest
