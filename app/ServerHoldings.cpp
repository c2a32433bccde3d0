/*
 * Reads a server's JSON answer into a flat map of key to text, then swaps the places in a given
 * text for values from that map. A fetch runs one blocking HTTP exchange under a time and a size
 * limit and hands the body to the parser, which walks the document recursively. Filling and
 * checking a text go through the same place reader, so both accept the same syntax. Failures come
 * back as an empty optional or false, with the reason written through the caller's pointer, which
 * has to be non-null.
 */
#include "app/ServerHoldings.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <curl/curl.h>

#include <cmath>
#include <memory>

namespace host {

namespace {

constexpr std::string_view kOpen = "{server:";

// Recurses until it meets a scalar and stores that under the path walked so far:
// {"items":[{"num":3}]} becomes "items.0.num" = "3". A null, an empty object and an empty array
// store nothing, so their keys later count as not held.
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
        // Signed comes first and takes every integer that fits; the unsigned branch below is left
        // with those above the signed 64-bit maximum.
        out.set(key, std::to_string(value.GetInt64()));
    } else if (value.IsUint64()) {
        out.set(key, std::to_string(value.GetUint64()));
    } else if (value.IsDouble()) {
        const double d = value.GetDouble();
        // A whole double is written like an integer, so 5.0 gives "5" while 2.5 gives "2.500000".
        // The 9e15 bound lies below 2^53, where doubles still hold every integer exactly and the
        // cast cannot overflow.
        out.set(key, std::floor(d) == d && std::fabs(d) < 9e15 ? std::to_string(static_cast<std::int64_t>(d))
                                                              : std::to_string(d));
    }
}

// Text that is not a plain integer, such as "2.500000" or "true", comes back unchanged.
std::string withCommas(const std::string& digits)
{
    const bool negative = !digits.empty() && digits[0] == '-';
    const std::string body = negative ? digits.substr(1) : digits;
    if (body.empty() || body.find_first_not_of("0123456789") != std::string::npos)
        return digits;
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: for "1234567" that is
        // at i = 1 (six left) and i = 4 (three left), giving "1,234,567". The i > 0 test keeps
        // "123" from starting with one.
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
        // One or two digits only, so a width is 0 to 99 and its later conversion cannot overflow.
        // An empty format after the bar, as in "{server:stones|}", is refused too.
        const bool width = !place.format.empty() && place.format.size() <= 2
            && place.format.find_first_not_of("0123456789") == std::string::npos;
        if (place.format != "," && !width) {
            *error = "the place {server:" + inner + "|" + place.format + "} has a format other than \",\" or a width";
            return std::nullopt;
        }
    }
    // Refusing "{" catches a place that lacks its own brace and ran on to the next one's:
    // "{server:a{server:b}" would otherwise read as the key "a{server:b".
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
    // Only a boolean true passes; a missing "ok", a 1 or a "true" in quotes counts as a refusal.
    if (ok == document.MemberEnd() || !ok->value.IsBool() || !ok->value.GetBool()) {
        const auto why = document.FindMember("error");
        *error = "the server refused the holdings: "
            + std::string(why != document.MemberEnd() && why->value.IsString() ? why->value.GetString() : "no reason");
        return std::nullopt;
    }
    ServerHoldings holdings;
    flatten(document, "", holdings);
    // The flag belongs to the answer, not to the holdings, so it must not be found by key or
    // counted in size().
    holdings.m_values.erase("ok");
    return holdings;
}

std::optional<ServerHoldings> ServerHoldings::fetch(
    const std::string& controlUrl, std::int64_t avatarId, std::string* error, std::chrono::milliseconds deadline)
{
    // Only the plain-HTTP control surface of a local server.
    if (controlUrl.rfind("http://", 0) != 0) {
        *error = "the control URL \"" + controlUrl + "\" is not http://";
        return std::nullopt;
    }
    // The path is appended as it stands, so the control URL has to end in a slash.
    const std::string url = controlUrl + "holdings?avatar_id=" + std::to_string(avatarId);
    // The handle is released on every return path below.
    std::unique_ptr<CURL, void (*)(CURL*)> easy(curl_easy_init(), curl_easy_cleanup);
    if (!easy) {
        *error = "the holdings from " + controlUrl + ": no curl handle";
        return std::nullopt;
    }
    // The answer is capped while it arrives: a server that streams without
    // end gives a finding, never a host that fills its memory.
    struct Sink {
        std::string body;
        bool tooLarge = false;
    } sink;
    constexpr std::size_t kCap = 64u << 20;
    // The plus turns the lambda into a plain function pointer, which the variadic curl_easy_setopt
    // needs in order to receive it correctly.
    auto onWrite = +[](char* data, std::size_t size, std::size_t count, void* to) -> std::size_t {
        Sink& sink = *static_cast<Sink*>(to);
        const std::size_t n = size * count;
        if (sink.body.size() + n > kCap) {
            // Taking fewer bytes than offered makes curl abort with a general write error, so this
            // flag is what lets the report name the size cap.
            sink.tooLarge = true;
            return 0;
        }
        sink.body.append(data, n);
        return n;
    };
    char reason[CURL_ERROR_SIZE] = {};
    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Keeps proxy settings in the environment from rerouting the request.
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, reason);
    // One deadline for the whole exchange: a server that stalls or trickles
    // gives a finding, never a host that stands.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(deadline.count()));
    // Refuses an answer whose declared length is too large before its body is read; onWrite covers
    // one that declares no length.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kCap));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(handle);
    // An HTTP error status does not end up here, since curl counts it as a completed transfer; it
    // is handled after parsing.
    if (code != CURLE_OK) {
        *error = "the holdings from " + controlUrl + ": "
            + (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED ? std::string("the answer passed its size cap")
                                                                 : std::string(*reason ? reason : curl_easy_strerror(code)));
        return std::nullopt;
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    std::optional<ServerHoldings> holdings = parse(sink.body, error);
    // A refusal's reason is in its body; any other answer but 200 is no holdings.
    if (holdings && status != 200) {
        *error = "the holdings from " + controlUrl + ": HTTP " + std::to_string(status);
        return std::nullopt;
    }
    if (!holdings && status != 200)
        *error = "the holdings from " + controlUrl + ": HTTP " + std::to_string(status) + ", " + *error;
    return holdings;
}

// The pointer leads into the map: it lasts as long as the entry does, and a later set() of the
// same key changes the text behind it.
const std::string* ServerHoldings::value(const std::string& key) const
{
    const auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

// On failure `missing` receives either the bare key that is not held or, for a malformed place,
// the syntax message.
std::optional<std::string> ServerHoldings::fill(const std::string& text, std::string* missing) const
{
    std::string out;
    std::size_t from = 0;
    // The search resumes in the source text after the place's brace, so a held value that itself
    // contains "{server:" is copied and not expanded.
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
            // The comparison guards the unsigned subtraction: width 6 pads "120" with three
            // spaces, while a value longer than its width is kept whole. Lengths are in bytes.
            out += std::string(held->size() < width ? width - held->size() : 0, ' ') + *held;
        } else {
            out += *held;
        }
    }
    return out + text.substr(from);
}

// Checks syntax alone and needs no holdings, so a text can pass here and still fail in fill() over
// a key that is not held.
bool ServerHoldings::placesWellFormed(const std::string& text, std::string* error)
{
    std::size_t from = 0;
    for (std::size_t at = text.find(kOpen); at != std::string::npos; at = text.find(kOpen, from)) {
        if (!placeAt(text, at, &from, error))
            return false;
    }
    return true;
}

// True for a malformed place as well, as only the opening is looked for.
bool ServerHoldings::hasPlaces(const std::string& text) { return text.find(kOpen) != std::string::npos; }

} // namespace host
