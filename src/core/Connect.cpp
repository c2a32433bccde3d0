/*
 * Sends one request at a time and turns its answer into a value map, a sprite or files on disk.
 * connect takes the status from Idle to Sending and keeps the request for a retry; complete takes
 * it to Received or counts an error, then calls the caller back. getJsonValueMap, getBinarySprite
 * and writeBinary consume the buffered body and return the status to Idle, without which the next
 * connect is refused. Packs are unpacked by installPack, which leaves an empty marker file that
 * isPackInPlace later looks for.
 */
#include "core/Connect.h"

#include "core/AnswerFieldRegistry.h"
#include "core/CryptoEx.h"
#include "core/Debug.h"
#include "core/File.h"
#include "core/GroundServices.h"
#include "core/ObjCMyStd.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "core/ServerResponseRange.h"

#include "engine/AtomicFileWriter.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "net/HttpClient.h"
#include "settings/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <cstdio>
#include <utility>

namespace {

Connect* s_instance = nullptr;
// Request numbers are unique for the process, across instances.
std::uint64_t s_lastRequestNumber = 0;

// Built on first use, so the hook can be set before any client exists.
std::function<std::uint16_t()>& compelDLVersionRead()
{
    static std::function<std::uint16_t()> hook;
    return hook;
}

Connect::Timeouts& timeouts()
{
    static Connect::Timeouts instance;
    return instance;
}

// The kinds of value that decodeSimpleKeyPalet turns into maps, to rename the keys inside them
// too.
bool isContainer(const Variant& value)
{
    return value.isMap() || value.isVector() || value.getType() == Variant::Type::IntKeyMap;
}

// The pointer leads into the map and holds only while that entry does.
const Variant* memberOf(const VariantMap& map, std::string_view key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// "dev_flg": a boolean as it is, a number true when not 0.
bool flagOf(const Variant& value)
{
    switch (value.getType()) {
    case Variant::Type::Boolean:
        return value.getBool();
    case Variant::Type::Byte:
    case Variant::Type::Integer:
        return ServerResponse::getIVal(value, 0) != 0;
    case Variant::Type::Float:
    case Variant::Type::Double:
        return ServerResponse::getFVal(value, 0.0f) != 0.0f;
    // Text, containers and null count as false, so "1" sent as text does not set the flag.
    default:
        return false;
    }
}

// A dot before the last slash belongs to a directory: "a.b/c" has no extension, "a/b.zip" gives
// "zip".
std::string extensionOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    return path.substr(dot + 1);
}

} // namespace

Connect* Connect::getInstance()
{
    if (!s_instance) {
        s_instance = new Connect();
        s_instance->init();
        // The hook looks s_instance up when it runs instead of capturing the pointer, so it does
        // nothing after delInstance and reaches whichever client is current after an exchange.
        ServerResponse::setOnRetryRequest([] {
            if (s_instance) {
                s_instance->connectRetry();
            }
        });
    }
    return s_instance;
}

void Connect::delInstance()
{
    if (s_instance) {
        Connect* instance = s_instance;
        // Cleared before the release, so that an answer arriving later finds no client and is
        // dropped.
        s_instance = nullptr;
        instance->release();
    }
}

// Swaps the shared client without retaining or releasing either one: the caller becomes
// responsible for the returned client. After null is passed, the next getInstance builds a new
// one.
Connect* Connect::exchangeInstance(Connect* connect)
{
    Connect* previous = s_instance;
    s_instance = connect;
    return previous;
}

Connect::Connect() = default;

Connect::~Connect() = default;

// Creation is tried again on each call until it succeeds. init ignores the result, so a client can
// exist without it; connect and openAnswer then fail by themselves.
bool Connect::ensureCrypto()
{
    if (!m_crypto) {
        m_crypto = CryptoEx::create();
    }
    return static_cast<bool>(m_crypto);
}

bool Connect::init()
{
    // Idle from whatever state, which is what lets a retry pass connect's first check. The kept
    // request and its callback are left alone.
    m_status = ConnectStatus::Idle;
    m_errorCnt = 0;
    m_buffer.clear();
    if (m_buffer.capacity() < kBufferCapacity) {
        m_buffer.reserve(kBufferCapacity);
    }
    m_downloadVersion = compelDLVersionRead() ? compelDLVersionRead()() : 1;
    ensureCrypto();
    return true;
}

std::string Connect::getBaseUrl(int domain)
{
    switch (domain) {
    case kDomainApi:
        return "https://" + settings::Settings::get(settings::Setting::ApiHost) + "/app/";
    case kDomainDownload:
        return "https://" + settings::Settings::get(settings::Setting::DownloadHost) + "/";
    default:
        return {};
    }
}

// False means that nothing was sent and the callback will not be called. The refusals come before
// the kept request is touched, so a refused call does not spoil a later retry.
bool Connect::connect(std::uint32_t ownId, std::uint32_t avatarId, const std::string& userAgent,
    const std::string& path, ConnectRequestType requestType, const VariantMap& params, int domain, Callback callback)
{
    // Refuses while a request is under way, while an answer is still unread and after an error;
    // init, which the retries call, clears all three.
    if (m_status != ConnectStatus::Idle) {
        return false;
    }
    net::HttpRequest request;
    request.method = requestType == ConnectRequestType::Post ? net::HttpMethod::Post : net::HttpMethod::Get;
    if (requestType == ConnectRequestType::Post) {
        if (!ensureCrypto()) {
            return false;
        }
        // Identity and version go into a copy, so the kept parameters stay as the caller gave them
        // and a retry adds the values current at that time.
        VariantMap body = params;
        if (ownId != 0) {
            body["own_id"] = std::to_string(ownId);
            // The avatar is sent only along with its account: without an own_id it is left out as
            // well.
            if (avatarId != 0) {
                body["avatar_id"] = std::to_string(avatarId);
            }
        }
        body["version"] = m_downloadVersion;
        request.body = m_crypto->createRSAJson(body);
    }

    m_buffer.clear();
    m_status = ConnectStatus::Sending;
    m_errorCnt = 0;
    // A retry passes m_keptParams itself by reference, and then there is nothing to copy.
    if (&params != &m_keptParams) {
        m_keptParams = params;
    }
    m_keptPath = path;
    m_keptCallback = std::move(callback);
    m_keptRequestType = requestType;
    m_keptDomain = domain;
    m_hasKeptRequest = true;

    // The version follows the path as a bare query: path "a/b" with version 12 ends in "a/b?12".
    request.url = getBaseUrl(domain) + path + "?" + std::to_string(m_downloadVersion);
    if (!userAgent.empty()) {
        request.headers.push_back("User-Agent: " + userAgent);
    }
    request.headers.emplace_back("Content-Type: application/json; charset=utf-8");
    // The completion captures the number and not the client, because the client may be gone or
    // busy with a newer request by the time the answer comes.
    const std::uint64_t number = ++s_lastRequestNumber;
    m_requestNumber = number;
    request.onComplete = [number](const net::HttpResponse& response) { onHttpRequestCompleted(number, response); };

    net::HttpClient* client = net::HttpClient::getInstance();
    const bool download = domain == kDomainDownload;
    // The HTTP client is shared, so both limits are set before every send; otherwise a download's
    // limits would carry over to the next API request.
    client->setTimeoutForConnect(download ? timeouts().downloadConnect : timeouts().connect);
    client->setTimeoutForRead(download ? timeouts().downloadRead : timeouts().read);
    client->send(std::move(request));
    return true;
}

bool Connect::connectPost(const std::string& path, const VariantMap& params, Callback callback)
{
    const GroundServices::AccountIdentity user = GroundServices::account();
    std::string userAgent = user.userAgent;
    // An account without a user agent gets one made on the spot, when the services offer a maker
    // for it.
    if (userAgent.empty() && GroundServices::get().createUserAgent) {
        userAgent = GroundServices::get().createUserAgent();
    }
    return connectPost(user.ownId, user.avatarId, userAgent, path, params, std::move(callback));
}

bool Connect::connectPost(std::uint32_t ownId, std::uint32_t avatarId, const std::string& userAgent,
    const std::string& path, const VariantMap& params, Callback callback)
{
    return connect(ownId, avatarId, userAgent, path, ConnectRequestType::Post, params, kDomainApi, std::move(callback));
}

bool Connect::connectGet(const std::string& path, const VariantMap& params, Callback callback)
{
    const GroundServices::AccountIdentity user = GroundServices::account();
    return connectGet(user.ownId, user.avatarId, user.userAgent, path, params, std::move(callback));
}

bool Connect::connectGet(std::uint32_t ownId, std::uint32_t avatarId, const std::string& userAgent,
    const std::string& path, const VariantMap& params, Callback callback)
{
    return connect(ownId, avatarId, userAgent, path, ConnectRequestType::Get, params, kDomainApi, std::move(callback));
}

bool Connect::connectResource(const std::string& path, const VariantMap& params, Callback callback)
{
    const GroundServices::AccountIdentity user = GroundServices::account();
    return connectResource(user.ownId, user.avatarId, user.userAgent, path, params, std::move(callback));
}

bool Connect::connectResource(std::uint32_t ownId, std::uint32_t avatarId, const std::string& userAgent,
    const std::string& path, const VariantMap& params, Callback callback)
{
    return connect(
        ownId, avatarId, userAgent, path, ConnectRequestType::Get, params, kDomainDownload, std::move(callback));
}

bool Connect::connectPostRetry()
{
    // init must come first, since connect accepts a request only when Idle. Going through
    // connectPost reads the account again, so a retry after a login carries the new identity.
    init();
    const std::string path = m_keptPath;
    return connectPost(path, m_keptParams, m_keptCallback);
}

bool Connect::connectGetRetry()
{
    init();
    const std::string path = m_keptPath;
    return connectGet(path, m_keptParams, m_keptCallback);
}

bool Connect::connectRetry()
{
    if (!m_hasKeptRequest) {
        return false;
    }
    if (m_keptRequestType == ConnectRequestType::Post) {
        return connectPostRetry();
    }
    // Only API requests may take this way, because connectGet always addresses the API host; a
    // download is sent again below to its own domain.
    if (m_keptDomain == kDomainApi) {
        return connectGetRetry();
    }
    init();
    const std::string path = m_keptPath;
    const GroundServices::AccountIdentity user = GroundServices::account();
    return connect(user.ownId, user.avatarId, user.userAgent, path, ConnectRequestType::Get, m_keptParams,
        m_keptDomain, m_keptCallback);
}

// If request 8 has replaced request 7, the late answer to 7 no longer matches m_requestNumber and
// goes nowhere.
void Connect::onHttpRequestCompleted(std::uint64_t requestNumber, const net::HttpResponse& response)
{
    // A dropped client, or a request that a newer one replaced.
    if (!s_instance || s_instance->m_requestNumber != requestNumber) {
        return;
    }
    s_instance->complete(response);
}

void Connect::complete(const net::HttpResponse& response)
{
    // An init since the send has put the status back to Idle; the answer is then dropped without a
    // callback.
    if (m_status != ConnectStatus::Sending) {
        return;
    }
    // Only 200 counts: a 204 or a followed-up 404 is an error even though the transfer itself
    // succeeded.
    if (response.succeeded && response.statusCode == 200) {
        m_buffer.assign(response.body.begin(), response.body.end());
        m_status = ConnectStatus::Received;
    } else {
        addErrorCnt();
    }
    // The callback may start the next request, which replaces the kept one.
    const Callback callback = m_keptCallback;
    // It runs after a failure too, so the callback has to look at the status before it reads an
    // answer.
    if (callback) {
        // The callback may call delInstance, so a reference is held until it returns.
        engine::RefPtr<Connect> keepAlive(this);
        callback(this);
    }
}

void Connect::addErrorCnt()
{
    // The status changes only when the count passes the limit; connect and init start the count
    // over.
    ++m_errorCnt;
    if (m_errorCnt > kErrorLimit) {
        m_status = ConnectStatus::Error;
        m_errorCnt = 0;
    }
}

// An answer can be read once. When it is rejected the result is empty and the status stays
// Received, which also keeps connect closed until an init; after success the status is Idle.
VariantMap Connect::getJsonValueMap()
{
    if (m_status != ConnectStatus::Received || m_buffer.empty()) {
        return {};
    }
    const std::string text(m_buffer.begin(), m_buffer.end());
    // Emptied before the answer is opened, so a second call returns the empty map and never
    // applies the common fields twice.
    m_buffer.clear();
    VariantMap answer;
    // Holdings that would wrap in their stores make the answer as unreadable
    // as a broken one: nothing of it is applied, not even the common fields.
    if (!openAnswer(text, answer) || !ServerResponseRange::holdingsInRange(answer)) {
        return {};
    }
    // Idle before the handlers run, so that one of them can already start a request.
    m_status = ConnectStatus::Idle;
    commonConnectUpdate(answer);
    return answer;
}

bool Connect::openAnswer(const std::string& text, VariantMap& answer)
{
    answer.clear();
    Variant parsed;
    // The cheap tests come first: text that does not begin with an object is turned away before
    // any parsing or decryption.
    if (text.empty() || text.front() != '{' || !RapidJsonEx::parseJson(text, parsed) || !parsed.isMap()
        || !ensureCrypto()) {
        return false;
    }
    const VariantMap& envelope = parsed.getMap();
    VariantMap opened = m_crypto->createOriginalValueMap(envelope);
    // The opening answers the empty map for a failed check; an answer
    // without members has no "code" either and counts the same.
    if (opened.empty()) {
        return false;
    }
    // The empty palette makes the decoder take the answer's own "key_palet".
    answer = decodeSimpleKeyPalet(opened, VariantMap());
    return true;
}

// Renames keys at every depth: with the palette {"a": "avatar_id"}, {"a": 5} becomes {"avatar_id":
// 5}. Keys the palette lacks stay as they are. Containers come out as maps, a list being keyed by
// its indexes.
VariantMap Connect::decodeSimpleKeyPalet(const VariantMap& map, const VariantMap& palette)
{
    VariantMap source = map;
    VariantMap ownPalette;
    const VariantMap* keys = &palette;
    if (palette.empty()) {
        ownPalette = ServerResponse::getMap(source, "key_palet");
        source.erase("key_palet");
        // With no palette at all the map is returned untouched, so its lists remain lists.
        if (ownPalette.empty()) {
            return source;
        }
        keys = &ownPalette;
    }

    VariantMap result;
    // Pairs of (target, source); a target is filled whole before its
    // containers are queued, so the pointers stay valid (entries never move).
    std::vector<std::pair<VariantMap*, VariantMap>> work;
    work.emplace_back(&result, std::move(source));
    // A queue in place of recursion, so deep nesting costs no stack. It is walked by index because
    // emplace_back may move the vector's elements; for the same reason the entry's parts are taken
    // out first.
    for (std::size_t next = 0; next < work.size(); ++next) {
        VariantMap* target = work[next].first;
        VariantMap from = std::move(work[next].second);
        for (auto& [key, value] : from) {
            const Variant* full = memberOf(*keys, key);
            std::string newKey = full ? ServerResponse::getString(*full, key) : key;
            if (isContainer(value)) {
                (*target)[std::move(newKey)] = ServerResponse::getMap(value);
            } else {
                (*target)[std::move(newKey)] = std::move(value);
            }
        }
        for (auto& [key, value] : *target) {
            if (VariantMap* child = value.getMapIf()) {
                // The child is emptied and refilled in its own turn; renaming in place would alter
                // the keys of a map while it is being walked.
                VariantMap children = std::move(*child);
                child->clear();
                work.emplace_back(child, std::move(children));
            }
        }
    }
    return result;
}

void Connect::commonConnectUpdate(const VariantMap& map)
{
    // An answer without the key leaves the flag as it was.
    if (const Variant* dev = memberOf(map, "dev_flg")) {
        Debug::getInstance()->setDebugUserFlg(flagOf(*dev));
    }
    // A newer forced-download version stops here: the re-login that follows
    // downloads everything again.
    if (AnswerFieldRegistry::apply(AnswerFieldRegistry::kAnswerFields, map)) {
        return;
    }
    if (memberOf(map, "appli_update_data")) {
        appliUpdateData(ServerResponse::getMap(map, "appli_update_data"));
    }
}

void Connect::appliUpdateData(const VariantMap& map)
{
    // The result is dropped: a handler that stops here ends only this group, and nothing comes
    // after it.
    AnswerFieldRegistry::apply(AnswerFieldRegistry::kAppliUpdateFields, map);
}

engine::Sprite* Connect::getBinarySprite()
{
    if (m_status != ConnectStatus::Received || m_buffer.empty()) {
        return nullptr;
    }
    engine::Image image;
    // When the bytes are no readable image, status and buffer are kept, so the same body can still
    // be checked or written to a file.
    if (!image.initWithImageData(reinterpret_cast<const std::uint8_t*>(m_buffer.data()), m_buffer.size())) {
        return nullptr;
    }
    engine::Texture2D* texture = engine::Texture2D::createWithImage(&image);
    if (!texture) {
        return nullptr;
    }
    m_status = ConnectStatus::Idle;
    return engine::Sprite::createWithTexture(texture);
}

// The comparison is exact, so md5 must use the letter case that MD5ToString writes. It has to run
// while the body is still buffered: connect, init and getJsonValueMap all clear it.
bool Connect::checkBinary(const std::string& md5) const
{
    return CryptoEx::MD5ToString(m_buffer.data(), m_buffer.size(), true) == md5;
}

bool Connect::isSafeRelativePath(const std::string& path)
{
    // A NUL is refused because system calls would end the path there, and a trailing slash because
    // it names no file.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos
        || path.find('\0') != std::string::npos || path.back() == '/') {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        // Whole segments are compared: "a/../b" is refused while "a..b/c" passes. After the last
        // segment start is size + 1, which ends the loop.
        if (path.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool Connect::writeBinary(const std::string& path, bool unzip)
{
    if (m_status != ConnectStatus::Received || m_buffer.empty() || !isSafeRelativePath(path)) {
        return false;
    }
    const bool result = writeBinary(path, m_buffer.data(), m_buffer.size(), unzip);
    // Idle even when the write failed, so the client is free for the next request; the result
    // alone tells the failure.
    m_status = ConnectStatus::Idle;
    return result;
}

bool Connect::isPackPath(const std::string& path)
{
    // The case matters: "B.ZIP" is written as a plain file.
    return extensionOf(path) == "zip";
}

bool Connect::writeBinary(
    const std::string& path, const void* data, std::size_t size, bool unzip, engine::AtomicFileBatch* batch)
{
    if (size == 0 || !isSafeRelativePath(path)) {
        return false;
    }
    const bool pack = unzip && isPackPath(path);
    // Only plain files join the batch. A pack is installed at once, even when a batch is given.
    if (batch && !pack) {
        return File::writeBinary(path, data, size, *batch);
    }
    if (!pack) {
        return File::writeBinary(path, data, 1, size, "wb");
    }
    // The archive under a temporary name (a start sweeps a killed run's):
    // unflushed, since it goes once unpacked and what it holds is flushed.
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        // One level at a time: "a/b/c.zip" makes "a/" and then "a/b/".
        ObjCMyStd::makeDirectory(path.substr(0, slash + 1));
    }
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    const std::string archive = engine::AtomicFileWriter::temporaryPathFor(path);
    if (!engine::AtomicFileWriter::writeFile(
            writable + archive, data, size, engine::AtomicFileWriter::Durability::Cached)) {
        return false;
    }
    // installPack removes the archive whether or not it succeeds, so there is nothing to clean up
    // here.
    return installPack(archive, path);
}

namespace {

// For "img/B.zip" the directory is "img/". An empty shared selects the install that swaps a whole
// folder, a filled one the install that writes into a common directory.
struct PackPlace {
    std::string directory; // the pack's own directory, with its "/"
    std::string fileName; // "B.zip"
    std::string stem; // "B"
    std::string shared; // the zip-exception directory it shares, with its "/"; empty: a folder of its own
};

std::optional<PackPlace> packPlace(const std::string& path, bool ownFolder)
{
    if (!Connect::isSafeRelativePath(path) || !Connect::isPackPath(path)) {
        return std::nullopt;
    }
    PackPlace place;
    const std::size_t slash = path.rfind('/');
    place.directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    place.fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    // The 4 characters of ".zip", which isPackPath has confirmed above.
    place.stem = place.fileName.substr(0, place.fileName.size() - 4);
    if (!ownFolder && GroundServices::get().zipDirExceptions) {
        for (const std::string& listed : GroundServices::get().zipDirExceptions()) {
            // The first listed directory found in the path wins, and the files go to it and not to
            // the pack's own subdirectory: "img/x" listed and "img/x/y/B.zip" asked gives
            // "img/x/".
            if (place.directory.find(listed) != std::string::npos) {
                place.shared = listed + "/";
                return place;
            }
        }
    }
    // These stems would make the pack's folder the directory itself or its parent, which an
    // install would then swap away. A shared pack has returned already, since it needs no folder.
    if (place.stem.empty() || place.stem == "." || place.stem == "..") {
        return std::nullopt;
    }
    return place;
}

// "img/B.zip" is staged in "img/.B.unpacking/", beside its final folder, so that a rename is
// enough to put it in place. The names are fixed, so a later run finds what a killed one left.
std::string unpackingFolder(const PackPlace& place) { return place.directory + "." + place.stem + ".unpacking/"; }
std::string replacedFolder(const PackPlace& place) { return place.directory + "." + place.stem + ".replaced/"; }

// A rename changes the directory's entries, and flushing the files inside does not cover those;
// the directory itself must be synced.
bool syncDirectory(const std::string& fullPath)
{
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool isDirectory(const std::string& fullPath)
{
    struct stat st { };
    // lstat does not follow links, so a symbolic link to a directory is no directory here, and
    // exists sees even a link that leads nowhere.
    return ::lstat(fullPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& fullPath)
{
    struct stat st { };
    return ::lstat(fullPath.c_str(), &st) == 0;
}

} // namespace

// "img/B.zip" has its marker at "img/B/B.zip", or at "img/B.zip" when "img" is a shared directory.
// A path that is no pack gives the empty string.
std::string Connect::packMarkerPath(const std::string& path, bool ownFolder)
{
    const std::optional<PackPlace> place = packPlace(path, ownFolder);
    if (!place) {
        return {};
    }
    return (place->shared.empty() ? place->directory + place->stem + "/" : place->shared) + place->fileName;
}

// installPack writes the marker only after everything is unpacked, so finding it stands for the
// whole pack.
bool Connect::isPackInPlace(const std::string& path, bool ownFolder)
{
    const std::string marker = packMarkerPath(path, ownFolder);
    if (marker.empty()) {
        return false;
    }
    struct stat st { };
    const std::string full = engine::FileUtils::getInstance()->getWritablePath() + marker;
    // A pack under a shared directory may sit where its marker goes: never empty.
    return ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

void Connect::dropPackLeftovers(const std::string& path, bool ownFolder)
{
    const std::optional<PackPlace> place = packPlace(path, ownFolder);
    if (!place) {
        return;
    }
    auto* files = engine::FileUtils::getInstance();
    const std::string writable = files->getWritablePath();
    struct stat st { };
    if (::stat((writable + path).c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        files->removeFile(writable + path);
    }
    File::dropDirAll(unpackingFolder(*place));
    File::dropDirAll(replacedFolder(*place));
    // A folder of its own goes whole. A shared directory also holds other packs' files, so only
    // this pack's marker is removed, which is enough for isPackInPlace to answer false.
    if (place->shared.empty()) {
        File::dropDirAll(place->directory + place->stem + "/");
    } else {
        const std::string marker = writable + place->shared + place->fileName;
        if (::stat(marker.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            files->removeFile(marker);
        }
    }
    files->purgeCachedEntries();
}

// The archive is given relative to the writable path. With ownFolder the shared directories are
// not consulted and the pack gets its own folder.
bool Connect::installPack(const std::string& archive, const std::string& path, bool ownFolder)
{
    const std::optional<PackPlace> place = packPlace(path, ownFolder);
    auto* files = engine::FileUtils::getInstance();
    const std::string writable = files->getWritablePath();
    const auto dropArchive = [&] { ::unlink((writable + archive).c_str()); };
    if (!place) {
        dropArchive();
        return false;
    }
    // What a killed install of this pack left.
    File::dropDirAll(unpackingFolder(*place));
    File::dropDirAll(replacedFolder(*place));
    bool placed = false;
    if (!place->shared.empty()) {
        // A shared directory cannot be swapped: the old marker goes first, so
        // that it never vouches for a half-written mix, and the new one last.
        const std::string marker = place->shared + place->fileName;
        ::unlink((writable + marker).c_str());
        ObjCMyStd::makeDirectory(place->shared);
        // The order of the && matters: the marker is written only after a successful unzip.
        placed = File::unzip(archive, place->shared, true, true)
            && File::writeBinary(marker, "", 1, 0, "wb");
    } else {
        const std::string unpacking = unpackingFolder(*place);
        const std::string folder = writable + place->directory + place->stem;
        const std::string replaced = writable + replacedFolder(*place);
        // Something that is no folder where the pack's folder goes stays, and the pack fails.
        placed = (!exists(folder) || isDirectory(folder)) && File::unzip(archive, unpacking, true)
            && File::writeBinary(unpacking + place->fileName, "", 1, 0, "wb");
        if (placed) {
            const bool hadFolder = isDirectory(folder);
            std::string staged = writable + unpacking;
            // The final slash is cut so that rename gets plain names, as folder already is.
            staged.pop_back();
            std::string old = replaced;
            old.pop_back();
            // A rename cannot replace a directory that has entries, so the old folder steps aside
            // first. It can come back if the second rename fails; a kill between the two leaves no
            // folder and so no marker, and the pack counts as not installed.
            const bool movedOld = hadFolder && ::rename(folder.c_str(), old.c_str()) == 0;
            placed = (!hadFolder || movedOld) && ::rename(staged.c_str(), folder.c_str()) == 0;
            if (!placed && movedOld) {
                ::rename(old.c_str(), folder.c_str());
            } else if (movedOld) {
                // Deleted only once the new folder stands; if this is cut short, the next install
                // drops the rest.
                files->removeDirectory(old);
            }
            // The new name reaches the disk before the catalogue names the pack.
            placed = placed && syncDirectory(writable + (place->directory.empty() ? "." : place->directory));
        }
        // A failure before the swap has left the earlier folder and its marker untouched, so just
        // the staged copy has to go.
        if (!placed) {
            File::dropDirAll(unpacking);
        }
    }
    dropArchive();
    files->purgeCachedEntries();
    return placed;
}

void Connect::setTimeouts(const Timeouts& value)
{
    // connect reads these at each send, so new values count from the next request on.
    timeouts() = value;
}

Connect::Timeouts Connect::getTimeouts()
{
    return timeouts();
}

void Connect::setOnCompelDLVersionRead(std::function<std::uint16_t()> hook)
{
    // init reads the hook, on creation and again on a retry, so it should be in place before the
    // first getInstance.
    compelDLVersionRead() = std::move(hook);
}

// Each of these hooks is the handler of its answer field; an empty hook
// removes the handler.
void Connect::setOnCompelDLVersionCheck(std::function<bool(std::uint16_t, bool)> hook)
{
    AnswerFieldRegistry::setHandler("compel_dl_ver",
        hook ? AnswerFieldRegistry::Handler([hook = std::move(hook)](const VariantMap& map) {
            // Cut to 16 bits, 70000 would demand version 4464 and -1 version
            // 65535, after which no demand would ever count again.
            const std::int32_t version = ServerResponse::getIVal(map, "compel_dl_ver", 0);
            if (version < 0 || version > 0xFFFF)
                return false;
            // True from the hook stops the fields that follow, "appli_update_data" included; the
            // out-of-range false above lets them run.
            return hook(static_cast<std::uint16_t>(version), ServerResponse::getBool(map, "compel_dl_no_render", false));
        })
             : nullptr);
}

void Connect::setOnUpdateChatStamp(std::function<void(const VariantMap&, const std::string&)> hook)
{
    AnswerFieldRegistry::setHandler("appli_update_chat",
        hook ? AnswerFieldRegistry::Handler([hook = std::move(hook)](const VariantMap& map) {
            // The date sits beside the chat section and not inside it, so both are read from the
            // holder.
            hook(ServerResponse::getMap(map, "appli_update_chat"),
                ServerResponse::getString(map, "appli_update_chat_date", ""));
            // Never stops the rest: "appli_update_item" still has to run after it.
            return false;
        })
             : nullptr);
}
