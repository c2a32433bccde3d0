#pragma once

// The program's single HTTP client: builds the address from the host role and
// the path, seals the parameters in the signed envelope (CryptoEx), sends them
// with the engine's HTTP client, keeps the request for a resend, and reads a
// received answer into a VariantMap (envelope opened, key palette expanded,
// common update fields applied). It also fetches files of the download host.
//
// One request at a time. Status: idle -> sending (connect) -> received (HTTP
// 200) or error (any failure) -> idle (the answer read, or the next init).
// A request's callback runs exactly once, on the main thread, when the answer
// or the failure arrives.
//
// Threads: main thread only; the transfer runs on the HTTP client's thread.

#include "core/Variant.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class AtomicFileBatch;
class Sprite;
}
namespace net {
struct HttpResponse;
}
class CryptoEx;

class Connect final : public engine::Ref {
public:
    enum class ConnectStatus : std::uint8_t { Idle = 0, Sending = 1, Received = 2, Error = 3 };
    enum class ConnectRequestType : std::uint8_t { Get = 1, Post = 2 };

    // Host roles (the domain argument); any other value has no base address.
    static constexpr int kDomainApi = 0;
    static constexpr int kDomainDownload = 1;

    // The response buffer keeps at least this capacity between requests.
    static constexpr std::size_t kBufferCapacity = 5 * 1024 * 1024;
    // Failures tolerated before the status becomes error.
    static constexpr std::int8_t kErrorLimit = 0;

    // The time-outs set on the engine's shared HTTP client before every
    // send: the download host's, and every other host's.
    struct Timeouts {
        std::chrono::milliseconds downloadConnect { std::chrono::seconds(60) };
        std::chrono::milliseconds downloadRead { std::chrono::seconds(120) };
        std::chrono::milliseconds connect { std::chrono::seconds(30) };
        std::chrono::milliseconds read { std::chrono::seconds(60) };
    };
    // Tests shorten them to see a time-out happen.
    static void setTimeouts(const Timeouts& timeouts);
    static Timeouts getTimeouts();

    using Callback = std::function<void(Connect* connect)>;

    // Created on first use, reset (init) and kept until the process ends.
    static Connect* getInstance();
    // Drops the client (tests); a completion still in flight is then dropped.
    static void delInstance();
    // Puts another client in place (a second device in a test's process, with
    // its own request at a time); answers the one it replaces. Null leaves
    // none, so the next getInstance makes one.
    static Connect* exchangeInstance(Connect* connect);

    // Resets for a new request: status idle, error count 0, buffer emptied
    // (capacity raised to kBufferCapacity), download version read again. The
    // kept request stays.
    bool init();

    ConnectStatus getStatus() const { return m_status; }
    void setStatus(ConnectStatus status) { m_status = status; }
    // The forced-download version read at the last init; sent as the query.
    std::int32_t getDownloadVersion() const { return m_downloadVersion; }

    // Builds and sends one request and keeps it (path, parameters as given,
    // callback, method, host role); false, with nothing sent, when the status
    // is not idle or a POST cannot be sealed (no "public_key.der"; init tries
    // again). The ids and the version go into the sealed copy, not into params.
    bool connect(std::uint32_t ownId, std::uint32_t avatarId, const std::string& userAgent, const std::string& path,
        ConnectRequestType requestType, const VariantMap& params, int domain, Callback callback);
    // POST to the API host with the ids and user agent of UserData (an empty
    // user agent is first made by UserData::getUserAgentCreate).
    bool connectPost(const std::string& path, const VariantMap& params, Callback callback);
    bool connectPost(std::uint32_t ownId, std::uint32_t avatarId, const std::string& userAgent,
        const std::string& path, const VariantMap& params, Callback callback);
    // GET to the API host; the user agent is taken as stored, even when empty.
    bool connectGet(const std::string& path, const VariantMap& params, Callback callback);
    bool connectGet(std::uint32_t ownId, std::uint32_t avatarId, const std::string& userAgent,
        const std::string& path, const VariantMap& params, Callback callback);
    // GET to the download host (user agent as stored).
    bool connectResource(const std::string& path, const VariantMap& params, Callback callback);
    bool connectResource(std::uint32_t ownId, std::uint32_t avatarId, const std::string& userAgent,
        const std::string& path, const VariantMap& params, Callback callback);

    // init, then the kept path, parameters and callback again as a POST resp.
    // a GET to the API host; ids and user agent are read afresh.
    bool connectPostRetry();
    bool connectGetRetry();
    // init, then the kept request again with the method and host it was sent
    // with (POST to the API host, GET to the API host, or GET to the download
    // host); false when nothing is kept. The reconnect popup's yes button
    // (ServerResponse::setOnRetryRequest, installed by getInstance).
    bool connectRetry();

    const std::string& getKeptPath() const { return m_keptPath; }

    // The received answer: opened, key palette expanded, common update fields
    // applied; the empty map when nothing parsed was received, or when it
    // carries holdings out of their range (ServerResponseRange). Another call
    // for the same answer gives the empty map.
    VariantMap getJsonValueMap();
    // The reading of one body text, without the status and the common update:
    // false when the text does not start with "{", is no JSON object, or its
    // envelope does not check out; else the payload with its key palette
    // expanded.
    bool openAnswer(const std::string& text, VariantMap& answer);

    // Expands short keys through the palette (or, when it is empty, through
    // the map's own "key_palet", which is removed). Containers at every depth
    // become maps with text keys; of two keys that expand alike the one walked
    // later wins. Walks without recursion.
    static VariantMap decodeSimpleKeyPalet(const VariantMap& map, const VariantMap& palette);

    // The common update fields of an answer, and those of "appli_update_data":
    // "dev_flg", then the handlers the features installed, in the order
    // AnswerFieldRegistry declares (a newer "compel_dl_ver" stops the rest).
    void commonConnectUpdate(const VariantMap& map);
    void appliUpdateData(const VariantMap& map);

    // Records a failure: past kErrorLimit the status becomes error and the
    // count returns to 0.
    void addErrorCnt();

    // The received bytes as a sprite (status idle then); none when nothing
    // was received or the bytes are no image.
    engine::Sprite* getBinarySprite();
    // True when the lower-case MD5 hex digest of the received bytes equals md5.
    bool checkBinary(const std::string& md5) const;
    // Stores the received bytes under the path (relative to the writable
    // directory) and, with unzip set and the extension "zip", unpacks them
    // and leaves an empty marker file named like the pack in the target.
    // False when nothing was received, the path is not safe, or a step failed.
    bool writeBinary(const std::string& path, bool unzip);
    // The same for bytes received elsewhere (the resource download's own
    // transfers); false for no bytes. With a batch, a file that is not
    // unpacked joins it (File::writeBinary) and takes its name at the
    // batch's commit; a pack is written, unpacked and flushed at once.
    static bool writeBinary(const std::string& path, const void* data, std::size_t size, bool unzip,
        engine::AtomicFileBatch* batch = nullptr);

    // Whether writeBinary with unzip set unpacks the file (its extension is "zip").
    static bool isPackPath(const std::string& path);

    // A pack's place: the archive is written under a temporary name beside
    // its path, never at the path itself. A pack with a folder of its own
    // ("a/B.zip" -> "a/B/") is unpacked into "a/.B.unpacking/", gets its
    // marker ("B.zip", empty) there and only then takes the folder's name,
    // the old folder going; a pack under a zip-exception directory shares
    // that directory, so its marker there is removed first and written last.
    // Either way the marker stands only beside a whole pack.
    //
    // Unpacks the archive (a name relative to the writable directory, deleted
    // afterwards) as the pack at path; ownFolder forces a folder of its own
    // whatever the directory (the on-demand packs). False when the pack is
    // not in place; what a failed or killed run left is dropped by the next
    // install of the same pack, or by dropPackLeftovers.
    static bool installPack(const std::string& archive, const std::string& path, bool ownFolder = false);
    // Where the pack's marker goes (relative to the writable directory).
    static std::string packMarkerPath(const std::string& path, bool ownFolder = false);
    // Whether the pack was unpacked whole: its marker stands, empty.
    static bool isPackInPlace(const std::string& path, bool ownFolder = false);
    // Removes what an unfinished install left of the pack: its archive at its
    // own path (an older build's), the half-unpacked folder and the
    // temporary folders; a shared directory's files stay (the next install
    // overwrites them).
    static void dropPackLeftovers(const std::string& path, bool ownFolder = false);

    // A path relative to the writable directory that stays inside it: not
    // empty or absolute, without "..", "\\" or NUL (download paths come from
    // the server).
    static bool isSafeRelativePath(const std::string& path);
    // The base address of a host role (kDomainApi, kDomainDownload).
    static std::string getBaseUrl(int domain);

    // ---- Hooks to parts built elsewhere (empty: nothing happens) ----
    // The last two install the handler of their field in AnswerFieldRegistry.

    // The stored forced-download version (CompelDLVesionData::getCompelDLVersion);
    // without the hook 1.
    static void setOnCompelDLVersionRead(std::function<std::uint16_t()> hook);
    // CompelDLVersion::CompelDLVersionCheck (version, no-snapshot flag): true
    // when the version was newer, was stored and the popup shown; the rest of
    // the answer's common fields are then not applied. Without the hook, and
    // for a "compel_dl_ver" outside 0 .. 65535, false.
    static void setOnCompelDLVersionCheck(std::function<bool(std::uint16_t version, bool noRender)> hook);
    // ChatStampManager::updateData (map, false), then
    // ChatStampManager::setUserStampUpdateDate (date) ("appli_update_chat").
    static void setOnUpdateChatStamp(std::function<void(const VariantMap& stamps, const std::string& date)> hook);

    Connect(const Connect&) = delete;
    Connect& operator=(const Connect&) = delete;

private:
    Connect();
    ~Connect() override;

    static void onHttpRequestCompleted(std::uint64_t requestNumber, const net::HttpResponse& response);
    void complete(const net::HttpResponse& response);
    bool ensureCrypto();

    ConnectStatus m_status { ConnectStatus::Idle };
    std::int8_t m_errorCnt { 0 };
    std::vector<char> m_buffer;
    std::string m_keptPath;
    VariantMap m_keptParams;
    Callback m_keptCallback;
    ConnectRequestType m_keptRequestType { ConnectRequestType::Post };
    int m_keptDomain { kDomainApi };
    bool m_hasKeptRequest { false };
    engine::RefPtr<CryptoEx> m_crypto;
    std::int32_t m_downloadVersion { 1 };
    // The request in flight: a completion of an abandoned request (one that an
    // init and a newer request replaced) carries another number and is dropped.
    std::uint64_t m_requestNumber { 0 };
};
