#include "app/ServerHoldings.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

namespace host {

namespace {

constexpr std::string_view kOpen = "{server:";

void flatten(const rapidjson::Value& value, const std::string& key, ServerHoldings& out)
{
    if (value.IsObject()) {
        for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
            const std::string name(it->name.GetString(), it->name.GetStringLength());
            flatten(it->value, key.empty() ? name : key + "." + name, out);
        }
    } else if (value.IsArray()) {
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i)
            flatten(value[i], key + "." + std::to_string(i), out);
    } else if (value.IsString()) {
        out.set(key, std::string(value.GetString(), value.GetStringLength()));
    } else if (value.IsBool()) {
        out.set(key, value.GetBool() ? "true" : "false");
    } else if (value.IsInt64()) {
        out.set(key, std::to_string(value.GetInt64()));
    } else if (value.IsUint64()) {
        out.set(key, std::to_string(value.GetUint64()));
    } else if (value.IsDouble()) {
        const double d = value.GetDouble();
        out.set(key, std::floor(d) == d && std::fabs(d) < 9e15 ? std::to_string(static_cast<std::int64_t>(d))
                                                              : std::to_string(d));
    }
}

std::string withCommas(const std::string& digits)
{
    const bool negative = !digits.empty() && digits[0] == '-';
    const std::string body = negative ? digits.substr(1) : digits;
    if (body.empty() || body.find_first_not_of("0123456789") != std::string::npos)
        return digits;
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (i > 0 && (body.size() - i) % 3 == 0)
            out += ',';
        out += body[i];
    }
    return negative ? "-" + out : out;
}

struct Place {
    std::string key;
    std::string format; // "", "," or a width
};

// The place starting at `at` (at kOpen), and the index past its "}".
std::optional<Place> placeAt(const std::string& text, std::size_t at, std::size_t* end, std::string* error)
{
    const std::size_t close = text.find('}', at);
    if (close == std::string::npos) {
        *error = "a \"{server:\" place without its \"}\"";
        return std::nullopt;
    }
    std::string inner = text.substr(at + kOpen.size(), close - at - kOpen.size());
    Place place;
    if (const std::size_t bar = inner.find('|'); bar != std::string::npos) {
        place.format = inner.substr(bar + 1);
        inner.resize(bar);
        const bool width = !place.format.empty() && place.format.size() <= 2
            && place.format.find_first_not_of("0123456789") == std::string::npos;
        if (place.format != "," && !width) {
            *error = "the place {server:" + inner + "|" + place.format + "} has a format other than \",\" or a width";
            return std::nullopt;
        }
    }
    if (inner.empty() || inner.find_first_of(" \t{") != std::string::npos) {
        *error = "a \"{server:}\" place names no key";
        return std::nullopt;
    }
    place.key = std::move(inner);
    *end = close + 1;
    return place;
}

} // namespace

std::optional<ServerHoldings> ServerHoldings::parse(std::string_view json, std::string* error)
{
    rapidjson::Document document;
    document.Parse(json.data(), json.size());
    if (document.HasParseError()) {
        *error = std::string("the holdings are not JSON: ") + rapidjson::GetParseError_En(document.GetParseError());
        return std::nullopt;
    }
    if (!document.IsObject()) {
        *error = "the holdings are not a JSON object";
        return std::nullopt;
    }
    const auto ok = document.FindMember("ok");
    if (ok == document.MemberEnd() || !ok->value.IsBool() || !ok->value.GetBool()) {
        const auto why = document.FindMember("error");
        *error = "the server refused the holdings: "
            + std::string(why != document.MemberEnd() && why->value.IsString() ? why->value.GetString() : "no reason");
        return std::nullopt;
    }
    ServerHoldings holdings;
    flatten(document, "", holdings);
    holdings.m_values.erase("ok");
    return holdings;
}

std::optional<ServerHoldings> ServerHoldings::fetch(
    const std::string& controlUrl, std::int64_t avatarId, std::string* error)
{
    // Only the plain-HTTP URL of a local server: "http://A.B.C.D:PORT/PATH".
    constexpr std::string_view scheme = "http://";
    const std::size_t colon = controlUrl.find(':', scheme.size());
    const std::size_t slash = controlUrl.find('/', scheme.size());
    if (controlUrl.compare(0, scheme.size(), scheme) != 0 || colon == std::string::npos || slash == std::string::npos
        || colon > slash) {
        *error = "the control URL \"" + controlUrl + "\" is not http://ADDRESS:PORT/PATH";
        return std::nullopt;
    }
    const std::string address = controlUrl.substr(scheme.size(), colon - scheme.size());
    const int port = std::atoi(controlUrl.substr(colon + 1, slash - colon - 1).c_str());
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    if (port <= 0 || port > 65535 || inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) {
        *error = "the control URL \"" + controlUrl + "\" names no IPv4 address and port";
        return std::nullopt;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *error = std::string("socket: ") + std::strerror(errno);
        return std::nullopt;
    }
    // The whole read has one deadline: a server that stalls or trickles gives
    // a finding, never a host that stands (the send limit bounds the connect too).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto limitLeft = [&] {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
        const long us = std::max<long>(1000, static_cast<long>(left.count()));
        timeval limit { us / 1000000, us % 1000000 };
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        return left.count() > 0;
    };
    limitLeft();
    const std::string request = "GET " + controlUrl.substr(slash) + "holdings?avatar_id=" + std::to_string(avatarId)
        + " HTTP/1.0\r\nHost: " + address + "\r\nConnection: close\r\n\r\n";
    std::string answer;
    bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
    for (std::size_t at = 0; sent && at < request.size();) {
        const ssize_t n = ::send(fd, request.data() + at, request.size() - at, MSG_NOSIGNAL);
        sent = n > 0;
        at += sent ? static_cast<std::size_t>(n) : 0;
    }
    char buffer[16384];
    ssize_t n = 0;
    bool inTime = true;
    while (sent && (inTime = limitLeft()) && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0
        && answer.size() < (64u << 20))
        answer.append(buffer, static_cast<std::size_t>(n));
    const int why = inTime ? errno : ETIMEDOUT;
    n = inTime ? n : -1;
    ::close(fd);
    if (!sent || n < 0) {
        *error = "the holdings from " + controlUrl + ": " + std::strerror(why);
        return std::nullopt;
    }
    const std::size_t head = answer.find("\r\n\r\n");
    if (head == std::string::npos) {
        *error = "the holdings from " + controlUrl + ": no whole HTTP answer";
        return std::nullopt;
    }
    return parse(std::string_view(answer).substr(head + 4), error);
}

const std::string* ServerHoldings::value(const std::string& key) const
{
    const auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

std::optional<std::string> ServerHoldings::fill(const std::string& text, std::string* missing) const
{
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(kOpen); at != std::string::npos; at = text.find(kOpen, from)) {
        out += text.substr(from, at - from);
        std::string error;
        std::optional<Place> place = placeAt(text, at, &from, &error);
        if (!place) {
            *missing = error;
            return std::nullopt;
        }
        const std::string* held = value(place->key);
        if (!held) {
            *missing = place->key;
            return std::nullopt;
        }
        if (place->format == ",") {
            out += withCommas(*held);
        } else if (!place->format.empty()) {
            const std::size_t width = static_cast<std::size_t>(std::atoi(place->format.c_str()));
            out += std::string(held->size() < width ? width - held->size() : 0, ' ') + *held;
        } else {
            out += *held;
        }
    }
    return out + text.substr(from);
}

bool ServerHoldings::placesWellFormed(const std::string& text, std::string* error)
{
    std::size_t from = 0;
    for (std::size_t at = text.find(kOpen); at != std::string::npos; at = text.find(kOpen, from)) {
        if (!placeAt(text, at, &from, error))
            return false;
    }
    return true;
}

bool ServerHoldings::hasPlaces(const std::string& text) { return text.find(kOpen) != std::string::npos; }

} // namespace host
