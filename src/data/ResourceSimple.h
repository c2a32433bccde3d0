#pragma once

// The on-demand image packs: thumbnails and part images that no resource
// list names, fetched the first time a screen asks for them, one at a time,
// from the download host into the writable directory (a ".zip" pack
// installed as Connect::installPack does, in a folder of its own named like
// it: whole, with an empty marker named like the pack inside, or not there),
// without the catalogue.
//
// A request (ResourceSimpleChild) is a child node of the asking node, so it
// dies with it; a destroyed request is skipped and none of its callbacks
// runs. The newest request is served right after the one being served. An
// address that failed is not tried again for an hour (in memory only).
//
// Callbacks: the pending one runs when a download has to wait (a caller
// shows its "nowLoading" icon there), the finished one when every item is
// processed (the caller removes the icon), the item-error one for every item
// that failed. A set whose items are all in their hour of back-off gets the
// pending, an item error per item and the finished callback, at once: the
// icon put up by the pending callback comes down again. A local path that is
// empty, absolute or holds ".." fails as an item without any download.
//
// Threads: main thread only (the downloader delivers its hooks there).

#include "engine/Node.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace net {
class Downloader;
struct DownloadTask;
}

class ResourceSimple final {
public:
    static constexpr std::int64_t kBackOffSeconds = 3600;

    // (address, local path relative to the writable directory).
    using Item = std::pair<std::string, std::string>;
    using Callback = std::function<void()>;

    class ResourceSimpleChild final : public engine::Node {
    public:
        ENGINE_CREATE_FUNC(ResourceSimpleChild)
        ~ResourceSimpleChild() override;
        // An asker removed with cleanup is done with its request, even while
        // something (an autorelease pool, a callback) still holds it.
        void cleanup() override;

        std::vector<Item> items;
        Callback finished;
        Callback itemError;
        Callback pending;

    private:
        ResourceSimpleChild() = default;
        const char* getDumpKind() const override { return "ResourceSimpleChild"; }
    };

    static ResourceSimple* getInstance();
    // Cancels what is in flight (tests).
    static void delInstance();

    void loadSetAsync(engine::Node* node, const std::vector<Item>& items, Callback finished = nullptr,
        Callback itemError = nullptr, Callback pending = nullptr);
    void loadSetAsync(engine::Node* node, const Item& item, Callback finished = nullptr, Callback itemError = nullptr,
        Callback pending = nullptr);
    void loadSetAsync(engine::Node* node, const std::string& url, const std::string& path,
        Callback finished = nullptr, Callback itemError = nullptr, Callback pending = nullptr);
    // Serves the head of the queue.
    void load();
    // Kept for callers; they do nothing.
    void loadSet(const std::vector<Item>&) {}
    void loadSet(const std::string&, const std::string&) {}

    // The download host's address and the local path of each kind of pack.
    static Item getGuardianUrlPath(int id, int subKind);
    static Item getAvatarUrlPath(int partKind, int id);
    static Item getItemUrlPath(int id);
    static Item getStampUrlPath(int id);
    static Item getObjectIconUrlPath(int id);

    // A request node leaves the queue (its slot empties).
    void removeAssincChild(ResourceSimpleChild* child);
    bool isLoading() const { return m_loading; }

    ResourceSimple(const ResourceSimple&) = delete;
    ResourceSimple& operator=(const ResourceSimple&) = delete;
    ~ResourceSimple();

private:
    ResourceSimple();
    static Item packPath(const std::string& path);
    // The writable path + local path without any ".zip": the unpacked name.
    static std::string target(const std::string& path);
    static bool existsLocally(const std::string& path);
    void onDownloaded(const net::DownloadTask& task);
    void onFailed();
    // Takes the head's first item; a request left empty finishes.
    void finishHeadItem();

    std::unique_ptr<net::Downloader> m_downloader;
    std::deque<ResourceSimpleChild*> m_queue;
    bool m_loading { false };
    std::map<std::string, std::int64_t> m_backOff;
    // The download in flight's archive, when it is a pack (relative to the writable directory).
    std::string m_archive;
    std::int32_t m_version { 1 };
};
