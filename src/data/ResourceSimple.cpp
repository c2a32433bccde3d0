/*
 * Fetches single resources on demand into the writable directory, one transfer at a time. A
 * request becomes a child node of the asking node, so it lives and dies with that node, while the
 * shared queue refers to it by pointer. The front of the queue is the request being served; load
 * starts its next item, and the downloader's success or failure callback finishes that item and
 * calls load again. A request that goes away leaves a null slot in the queue instead of shifting
 * it, which keeps the running transfer matched to the front.
 */
#include "data/ResourceSimple.h"

#include "core/Connect.h"
#include "core/DeviceClock.h"
#include "core/ObjCMyStd.h"

#include "engine/AtomicFileWriter.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "net/Downloader.h"

#include <algorithm>
#include <utility>

namespace {

ResourceSimple* s_instance = nullptr;

} // namespace

ResourceSimple::ResourceSimpleChild::~ResourceSimpleChild()
{
    // Nodes can outlive the instance, and after delInstance there is no queue left to leave.
    if (s_instance)
        s_instance->removeAssincChild(this);
}

// Withdraws the request as soon as it leaves the tree, even when a reference still keeps the
// object alive; the destructor covers the other ways out.
void ResourceSimple::ResourceSimpleChild::cleanup()
{
    if (s_instance)
        s_instance->removeAssincChild(this);
    engine::Node::cleanup();
}

ResourceSimple* ResourceSimple::getInstance()
{
    if (!s_instance)
        s_instance = new ResourceSimple();
    return s_instance;
}

void ResourceSimple::delInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

// The download version is read once here and then goes into every URL this instance requests.
ResourceSimple::ResourceSimple()
    : m_downloader(std::make_unique<net::Downloader>())
    , m_version(Connect::getInstance()->getDownloadVersion())
{
    m_downloader->onFileTaskSuccess = [this](const net::DownloadTask& task) { onDownloaded(task); };
    m_downloader->onTaskError = [this](const net::DownloadTask&, net::DownloadError, int, const std::string&) {
        onFailed();
    };
}

ResourceSimple::~ResourceSimple() = default;

// Gives the URL and the local path of one pack; both end in the same relative path.
ResourceSimple::Item ResourceSimple::packPath(const std::string& path)
{
    return { Connect::getBaseUrl(Connect::kDomainDownload) + path, path };
}

// The second argument comes first in the path: (7, 2) gives "img/guardian/2/7.zip". The avatar
// variant takes its directory number first.
ResourceSimple::Item ResourceSimple::getGuardianUrlPath(int id, int subKind)
{
    return packPath("img/guardian/" + std::to_string(subKind) + "/" + std::to_string(id) + ".zip");
}

ResourceSimple::Item ResourceSimple::getAvatarUrlPath(int partKind, int id)
{
    return packPath("img/avatar/" + std::to_string(partKind) + "/" + std::to_string(id) + ".zip");
}

ResourceSimple::Item ResourceSimple::getItemUrlPath(int id)
{
    return packPath("img/item/thum/" + std::to_string(id) + ".zip");
}

ResourceSimple::Item ResourceSimple::getStampUrlPath(int id)
{
    return packPath("img/chat_stamp/" + std::to_string(id) + ".zip");
}

ResourceSimple::Item ResourceSimple::getObjectIconUrlPath(int id)
{
    return packPath("img/object/" + std::to_string(id) + ".zip");
}

// Where the content ends up: "img/item/thum/5.zip" becomes the writable path plus
// "img/item/thum/5". Every ".zip" in the path is cut, not just a final one.
std::string ResourceSimple::target(const std::string& path)
{
    std::string out = path;
    for (std::size_t at = out.find(".zip"); at != std::string::npos; at = out.find(".zip", at))
        out.erase(at, 4);
    return engine::FileUtils::getInstance()->getWritablePath() + out;
}

bool ResourceSimple::existsLocally(const std::string& path)
{
    auto* files = engine::FileUtils::getInstance();
    const std::string name = target(path);
    // A pack is there whole: its marker goes in last, and a killed unpacking
    // fills a hidden folder, never the pack's own. A folder without a marker
    // is an older build's install, whole unless that build's archive still
    // lies at the pack's path (it was deleted only after the unpacking).
    if (Connect::isPackPath(path))
        return Connect::isPackInPlace(path, true)
            || (files->isDirectoryExist(name) && !files->isFileExist(files->getWritablePath() + path));
    return files->isFileExist(name) || files->isDirectoryExist(name);
}

void ResourceSimple::loadSetAsync(engine::Node* node, const Item& item, Callback finished, Callback itemError,
    Callback pending)
{
    loadSetAsync(node, std::vector<Item> { item }, std::move(finished), std::move(itemError), std::move(pending));
}

void ResourceSimple::loadSetAsync(engine::Node* node, const std::string& url, const std::string& path,
    Callback finished, Callback itemError, Callback pending)
{
    loadSetAsync(node, Item { url, path }, std::move(finished), std::move(itemError), std::move(pending));
}

// Items already present are dropped silently; ones in back-off or with an unsafe path cost one
// itemError each. With three items, two in back-off and one present, itemError runs twice, then
// finished, and nothing is queued. An empty list or a null node also leads straight to finished.
void ResourceSimple::loadSetAsync(engine::Node* node, const std::vector<Item>& items, Callback finished,
    Callback itemError, Callback pending)
{
    const std::int64_t now = DeviceClock::get().seconds();
    std::vector<Item> wanted;
    std::size_t skipped = 0;
    std::size_t refused = 0;
    for (const Item& item : items) {
        const auto backOff = m_backOff.find(item.first);
        if (backOff != m_backOff.end()) {
            if (now < backOff->second) {
                ++skipped;
                continue;
            }
            // The wait has run out (the stored second itself counts as over), so the URL may be
            // tried again.
            m_backOff.erase(backOff);
        }
        // The local path names a file to write and a directory to unpack into.
        if (!Connect::isSafeRelativePath(item.second)) {
            ++refused;
            continue;
        }
        if (!existsLocally(item.second))
            wanted.push_back(item);
    }
    if (skipped > 0 && skipped == items.size()) {
        if (pending)
            pending();
    }
    for (std::size_t i = 0; i < skipped + refused && itemError; ++i)
        itemError();
    if (wanted.empty() || node == nullptr) {
        if (finished)
            finished();
        return;
    }
    if (pending)
        pending();
    ResourceSimpleChild* child = ResourceSimpleChild::create();
    child->items = std::move(wanted);
    child->finished = std::move(finished);
    child->itemError = std::move(itemError);
    child->pending = std::move(pending);
    node->addChild(child);
    // The front may be in transfer and must keep its place, so a new request goes right behind it,
    // ahead of older ones: A, B plus C becomes A, C, B.
    if (m_queue.empty())
        m_queue.push_back(child);
    else
        m_queue.insert(m_queue.begin() + 1, child);
    // While a transfer or a callback is under way, m_loading is still true and the load that
    // follows picks the request up.
    if (!m_loading)
        load();
}

void ResourceSimple::load()
{
    for (;;) {
        if (m_queue.empty()) {
            m_loading = false;
            return;
        }
        m_loading = true;
        ResourceSimpleChild* head = m_queue.front();
        if (!head) {
            m_queue.pop_front();
            continue;
        }
        // Never empty: only requests with wanted items are queued, and finishHeadItem takes a
        // request out with its last item.
        const Item item = head->items.front();
        // Checked again because an earlier request may have fetched the same path since this one
        // was queued.
        if (existsLocally(item.second)) {
            finishHeadItem();
            continue;
        }
        // Each parent directory of the local path, shortest first.
        for (std::size_t slash = item.second.find('/'); slash != std::string::npos;
             slash = item.second.find('/', slash + 1))
            ObjCMyStd::makeDirectory(item.second.substr(0, slash + 1));
        // A pack's archive goes under a temporary name (a start sweeps a
        // killed run's) and is installed from there.
        m_archive = Connect::isPackPath(item.second) ? engine::AtomicFileWriter::temporaryPathFor(item.second)
                                                     : std::string();
        // The local path travels as the task's identifier, which onDownloaded hands to installPack
        // as the pack's path.
        m_downloader->createDownloadFileTask(item.first + "?" + std::to_string(m_version),
            engine::FileUtils::getInstance()->getWritablePath() + (m_archive.empty() ? item.second : m_archive),
            item.second);
        return;
    }
}

void ResourceSimple::finishHeadItem()
{
    ResourceSimpleChild* head = m_queue.front();
    if (!head) {
        m_queue.pop_front();
        return;
    }
    head->items.erase(head->items.begin());
    if (!head->items.empty())
        return;
    // The finished callback may remove the node that owns the request, yet head is still used
    // afterwards. Popping before the callback lets it queue new requests without disturbing this
    // one.
    const engine::RefPtr<ResourceSimpleChild> keep(head);
    m_queue.pop_front();
    const Callback finished = head->finished;
    if (finished)
        finished();
    if (head->getParent())
        head->removeFromParentAndCleanup(true);
}

void ResourceSimple::onDownloaded(const net::DownloadTask& task)
{
    if (m_queue.empty())
        return;
    // Does not depend on the front slot, so a pack whose requester has gone is still installed.
    if (!m_archive.empty()) {
        // A damaged pack is not installed, its archive goes, and it is fetched again next time.
        Connect::installPack(std::exchange(m_archive, {}), task.identifier, true);
    }
    finishHeadItem();
    load();
}

void ResourceSimple::onFailed()
{
    if (m_queue.empty())
        return;
    if (ResourceSimpleChild* head = m_queue.front()) {
        // Keyed by the URL without its version, so other requests for the same URL wait too.
        m_backOff[head->items.front().first] = DeviceClock::get().seconds() + kBackOffSeconds;
        const Callback itemError = head->itemError;
        const engine::RefPtr<ResourceSimpleChild> keep(head);
        if (itemError)
            itemError();
        // The callback may have removed or destroyed the asking node: its
        // request is then out of the queue or the tree, and its finished
        // callback must not run.
        if (!head->getParent())
            removeAssincChild(head);
        // A withdrawn request's slot is null by now, and load discards it. Otherwise the failed
        // item counts as done: the remaining items go on, and finished still runs after the last
        // one.
        if (!m_queue.empty() && m_queue.front() == head)
            finishHeadItem();
    } else {
        m_queue.pop_front();
    }
    load();
}

// Overwrites instead of erasing, since erasing the front would make the running transfer's result
// count for the next request. Calling it again for the same child changes nothing.
void ResourceSimple::removeAssincChild(ResourceSimpleChild* child)
{
    std::replace(m_queue.begin(), m_queue.end(), child, static_cast<ResourceSimpleChild*>(nullptr));
}
