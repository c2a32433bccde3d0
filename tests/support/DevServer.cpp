/*
 * Runs the Node server script as a child process, polls for the JSON port file it writes, and
 * copies the hosts, ports, URLs, key paths and codes found there into fields for the accessors.
 * The constructor returns only after readPortFile has succeeded, so the accessors need no check
 * for a server still starting. The JSON helpers throw std::runtime_error on a missing or wrongly
 * typed entry, which ends construction; tryStart turns such a throw into a null pointer and a
 * message.
 */
#include "support/DevServer.h"

#include <rapidjson/document.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace support {
namespace {

// File names are appended to `work` directly, so it must end with a slash. The caller's arguments
// come last, after the fixed ones.
std::vector<std::string> command(const std::string& work, std::vector<std::string> arguments)
{
    std::string server = sourceDir() + "/devserver/server.js";
    std::string module = sourceDir() + "/devserver/node_modules/socket.io";
    if (!std::filesystem::exists(module))
        throw std::runtime_error(module + " is missing: run tools/node-deps.sh");
    std::vector<std::string> argv { nodeProgram(), server, "--free-ports", "--port-file", work + "ports.json",
        "--state-dir", work + "state", "--stdin", "watch",
        // Keys made once for the build's tests: a fresh pair and certificates
        // cost each start more than the rest of it.
        "--keys-from", binaryDir() + "/tests/devserver-keys" };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}


// Follows a dotted path one object at a time: "api.base_url" finds "api", then "base_url" inside
// it. The reference points into the caller's document and lives no longer than that.
const rapidjson::Value& member(const rapidjson::Value& object, const char* path)
{
    const rapidjson::Value* value = &object;
    std::string rest = path;
    while (!rest.empty()) {
        auto dot = rest.find('.');
        std::string name = rest.substr(0, dot);
        rest = dot == std::string::npos ? "" : rest.substr(dot + 1);
        // Tested before the lookup below, because RapidJSON asserts when a member is missing or
        // the value is no object.
        if (!value->IsObject() || !value->HasMember(name.c_str()))
            throw std::runtime_error(std::string("the port file has no ") + path);
        value = &(*value)[name.c_str()];
    }
    return *value;
}

std::string text(const rapidjson::Value& object, const char* path)
{
    const rapidjson::Value& value = member(object, path);
    // A JSON null counts as an empty text, while an absent key has already thrown in member().
    if (value.IsNull())
        return {};
    if (!value.IsString())
        throw std::runtime_error(std::string("the port file's ") + path + " is not a text");
    return value.GetString();
}

int number(const rapidjson::Value& object, const char* path)
{
    const rapidjson::Value& value = member(object, path);
    if (!value.IsInt())
        throw std::runtime_error(std::string("the port file's ") + path + " is not a number");
    return value.GetInt();
}

} // namespace

std::string nodeProgram() { return VELMORA_NODE; }

// m_work is declared before m_process, so the directory exists when the command line is built and
// is removed only after the process object is gone. A throw from the body skips ~DevServer and
// destroys just the members.
DevServer::DevServer(std::vector<std::string> arguments, std::chrono::milliseconds startTimeout)
    : m_portFile(m_work.path() + "ports.json")
    , m_process(command(m_work.path(), std::move(arguments)))
{
    auto deadline = std::chrono::steady_clock::now() + startTimeout;
    // The file is looked for before the child's state and the deadline, so a file already in place
    // is read even if the child has since exited, and even a zero timeout gets one look.
    for (;;) {
        // The port file appears atomically (renamed into place), complete.
        if (std::filesystem::exists(m_portFile)) {
            readPortFile(readFile(m_portFile));
            return;
        }
        if (!m_process.running()) {
            auto status = m_process.wait(std::chrono::milliseconds(0));
            throw std::runtime_error("devserver exited with status " + std::to_string(status.value_or(-1))
                + " before writing its port file (its standard error is above)");
        }
        if (std::chrono::steady_clock::now() >= deadline)
            throw std::runtime_error(
                "devserver wrote no port file within " + std::to_string(startTimeout.count()) + " ms");
        // Reading standard output doubles as the pause between looks.
        m_process.readLine(std::chrono::milliseconds(20));
    }
}

// `error` is written only on failure, and the default start timeout applies.
std::unique_ptr<DevServer> DevServer::tryStart(std::string& error, std::vector<std::string> arguments)
{
    try {
        return std::make_unique<DevServer>(std::move(arguments));
    } catch (const std::exception& failure) {
        error = failure.what();
        return nullptr;
    }
}

DevServer::~DevServer()
{
    if (m_process.signal(SIGTERM))
        m_process.wait(std::chrono::seconds(5));
    m_process.kill();
}

void DevServer::readPortFile(const std::string& content)
{
    m_portFileText = content;
    // The document lives only for this call; text() returns copies, so no field points into it.
    rapidjson::Document document;
    document.Parse(content.c_str());
    if (document.HasParseError() || !document.IsObject())
        throw std::runtime_error("the port file is not a JSON object: " + content);
    m_apiHost = text(document, "api.host");
    m_downloadHost = text(document, "download.host");
    m_realtimeHost = text(document, "realtime.host");
    m_realtimePort = number(document, "realtime.port");
    m_apiBaseUrl = text(document, "api.base_url");
    m_apiHttpBaseUrl = text(document, "api.http_base_url");
    m_controlUrl = text(document, "control_url");
    // Any value other than true counts as no TLS, without an error.
    m_tls = member(document, "tls").IsTrue();
    m_caFile = text(document, "ca_file");
    m_publicKeyDir = text(document, "public_key_dir");
    m_publicKeyDer = text(document, "public_key_der");
    // Entries that are not integers are skipped here, so code() later throws for their names.
    for (const auto& entry : member(document, "codes").GetObject()) {
        if (entry.value.IsInt())
            m_codes.emplace_back(entry.name.GetString(), entry.value.GetInt());
    }
}

int DevServer::code(const std::string& name) const
{
    for (const auto& [key, value] : m_codes) {
        if (key == name)
            return value;
    }
    throw std::runtime_error("the port file has no code " + name);
}

} // namespace support
