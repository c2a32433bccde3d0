/*
 * Turns a JSON port file into a filled struct, checking members one after another and stopping at
 * the first that is absent or of the wrong type. Loading reads the whole file and passes its text
 * to the parser, so both entry points apply the same checks. The caller gets a complete struct or
 * none, and may pass a null error pointer.
 */
#include "app/ServerPortFile.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <sstream>

namespace host {
namespace {

// Gives nullptr for a non-object as well as for an absent name, so lookups can be nested: if "api"
// is a number, its "host" is simply not found.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name)
{
    if (!object.IsObject())
        return nullptr;
    auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

} // namespace

std::optional<ServerPortFile> ServerPortFile::parse(std::string_view json, std::string* error)
{
    auto fail = [&](const std::string& why) -> std::optional<ServerPortFile> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    rapidjson::Document document;
    document.Parse(json.data(), json.size());
    if (document.HasParseError())
        return fail(std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()));
    if (!document.IsObject())
        return fail("not a JSON object");

    // Accepts the nullptr that member() may return, and treats an empty string like a missing one.
    auto text = [&](const rapidjson::Value* value, std::string& out) {
        if (!value || !value->IsString() || value->GetStringLength() == 0)
            return false;
        out.assign(value->GetString(), value->GetStringLength());
        return true;
    };
    ServerPortFile ports;
    const rapidjson::Value* api = member(document, "api");
    const rapidjson::Value* download = member(document, "download");
    const rapidjson::Value* realtime = member(document, "realtime");
    if (!api || !text(member(*api, "host"), ports.apiHost))
        return fail("no text api.host");
    if (!download || !text(member(*download, "host"), ports.downloadHost))
        return fail("no text download.host");
    if (!realtime || !text(member(*realtime, "host"), ports.realtimeHost))
        return fail("no text realtime.host");
    const rapidjson::Value* port = member(*realtime, "port");
    // The type test must precede GetInt(), which requires an int. A quoted "8080" and 8080.0 are
    // both refused, as is 0.
    if (!port || !port->IsInt() || port->GetInt() <= 0 || port->GetInt() > 65535)
        return fail("no port number realtime.port");
    ports.realtimePort = port->GetInt();
    const rapidjson::Value* tls = member(document, "tls");
    if (!tls || !tls->IsBool())
        return fail("no true or false tls");
    ports.tls = tls->GetBool();
    // The member is read only with TLS on; otherwise caFile stays empty even if the file names
    // one.
    if (ports.tls && !text(member(document, "ca_file"), ports.caFile))
        return fail("no text ca_file, though tls is true");
    if (!text(member(document, "public_key_dir"), ports.publicKeyDir))
        return fail("no text public_key_dir");
    // Optional, but not lenient: an absent member leaves the URL empty, while one that is present
    // and empty or not a string fails the parse.
    if (const rapidjson::Value* control = member(document, "control_url"); control && !text(control, ports.controlUrl))
        return fail("control_url is not a text");
    return ports;
}

std::optional<ServerPortFile> ServerPortFile::load(const std::string& path, std::string* error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error)
            *error = path + ": cannot open the port file (is the stand-in server running?)";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The reason is collected locally so that the path can be put before it. An empty file ends
    // here too, reported as not JSON.
    std::string why;
    auto ports = parse(text.str(), &why);
    if (!ports && error)
        *error = path + ": " + why;
    return ports;
}

} // namespace host
