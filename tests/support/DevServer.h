#pragma once

#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace support {

// The stand-in game server (devserver/server.js) as a child of the test:
// free ports, a state directory and port file of its own under a temporary
// directory, and the port file read once every host listens.
//
// Starting waits, at most `startTimeout`, for the port file (the build's
// first start makes the keys and certificates every later one copies, with
// openssl, which takes a moment) and throws std::runtime_error, with the server's exit
// status when it died, if none comes. The destructor stops the server with
// SIGTERM, waits a few seconds for it to exit and kills it (SIGKILL) if it has
// not; ChildProcess also kills it should the test's thread end first.
// For one thread at a time.
// The node program the build found, for the server and other helper scripts.
std::string nodeProgram();

class DevServer final {
public:
    // `arguments` go to server.js after the fixture's own (--free-ports,
    // --port-file, --state-dir): "--piece-size", "200", "--faults", path...
    explicit DevServer(
        std::vector<std::string> arguments = {}, std::chrono::milliseconds startTimeout = std::chrono::seconds(60));
    ~DevServer();
    // The server, or none with the reason in `error`: for suites that share one
    // server and let each test fail with the reason.
    static std::unique_ptr<DevServer> tryStart(std::string& error, std::vector<std::string> arguments = {});
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // "127.0.0.1:<port>", the form of the ApiHost and DownloadHost settings.
    const std::string& apiHost() const { return m_apiHost; }
    const std::string& downloadHost() const { return m_downloadHost; }
    // "127.0.0.1" and the real-time port: Socket.IO addresses are "host:port/namespace".
    const std::string& realtimeHost() const { return m_realtimeHost; }
    int realtimePort() const { return m_realtimePort; }
    // "https://127.0.0.1:<port>/app/" (http without TLS) and its plain-HTTP twin.
    const std::string& apiBaseUrl() const { return m_apiBaseUrl; }
    const std::string& apiHttpBaseUrl() const { return m_apiHttpBaseUrl; }
    const std::string& controlUrl() const { return m_controlUrl; }
    bool tls() const { return m_tls; }
    // The CA that signed the server's certificate: the ExtraCaFile setting. Empty without TLS.
    const std::string& caFile() const { return m_caFile; }
    // The directory holding "public_key.der", for the search paths, and the key file itself.
    const std::string& publicKeyDir() const { return m_publicKeyDir; }
    const std::string& publicKeyDer() const { return m_publicKeyDer; }
    // The server's own codes: "success", "bad_request", "unknown_endpoint", "server_error".
    int code(const std::string& name) const;
    // The port file as the server wrote it.
    const std::string& portFileText() const { return m_portFileText; }
    // A directory of the test's own, removed with the fixture (a faults file may go here).
    const std::string& workDir() const { return m_work.path(); }

    ChildProcess& process() { return m_process; }

private:
    void readPortFile(const std::string& text);

    TempDir m_work { "devserver" };
    std::string m_portFile;
    ChildProcess m_process;
    std::string m_portFileText;
    std::string m_apiHost;
    std::string m_downloadHost;
    std::string m_realtimeHost;
    int m_realtimePort { 0 };
    std::string m_apiBaseUrl;
    std::string m_apiHttpBaseUrl;
    std::string m_controlUrl;
    bool m_tls { false };
    std::string m_caFile;
    std::string m_publicKeyDir;
    std::string m_publicKeyDer;
    std::vector<std::pair<std::string, int>> m_codes;
};

} // namespace support
