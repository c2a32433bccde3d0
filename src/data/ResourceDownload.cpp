#include "data/ResourceDownload.h"

#include "core/Connect.h"
#include "core/CryptoEx.h"
#include "core/File.h"
#include "data/UserData.h"

#include "engine/CrashPoint.h"
#include "net/Downloader.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <utility>

ResourceDownload::ResourceDownload() = default;

ResourceDownload::~ResourceDownload()
{
    // What arrived complete is kept, as if each file had been written at once.
    m_downloader.reset();
    if (m_uncommitted && ResourceManager::hasInstance())
        commitStored(false);
}

void ResourceDownload::startResourceDownload()
{
    ResourceManager* catalogue = ResourceManager::getInstance();
    catalogue->threadJoin();
    stopFetching();
    commitStored(false);
    m_downloadList = catalogue->getDownloadData();
    m_current = m_downloadList.begin();
    m_requested = m_current;
    m_writeCounter = 0;
    m_staged = false;
    m_receivedFiles = 0;
    m_receivedBytes = 0;
    m_doneUnits = 0;
    m_totalUnits = kUnitsPerDownload * static_cast<std::uint32_t>(m_downloadList.size())
        + static_cast<std::uint32_t>(catalogue->getDeleteData().size());
    startDownload();
}

void ResourceDownload::startDownload()
{
    stopFetching();
    m_pass = std::make_shared<int>();
    // Every commit of the run before has ended, so a failure it left is done with.
    ResourceManager::getInstance()->threadJoin();
    m_staging->clearFailure();
    if (m_current == m_downloadList.end()) {
        startDelete();
        return;
    }
    if (!beginCurrent())
        return;
    // The forced-download version goes into every address, read once per run.
    Connect* client = Connect::getInstance();
    client->init();
    const Connect::Timeouts timeouts = Connect::getTimeouts();
    m_downloader = std::make_unique<net::Downloader>();
    m_downloader->setTimeouts(timeouts.downloadConnect, timeouts.downloadRead);
    const std::string& userAgent = UserData::getInstance()->getUserAgent();
    if (!userAgent.empty())
        m_downloader->setHeaders({ "User-Agent: " + userAgent });
    m_downloader->onDataTaskSuccess = [this](const net::DownloadTask& task, std::vector<unsigned char>& data) {
        answered(task, true, &data);
    };
    m_downloader->onTaskError = [this](const net::DownloadTask& task, net::DownloadError, int, const std::string&) {
        answered(task, false, nullptr);
    };
    fetchAhead();
}

bool ResourceDownload::beginCurrent()
{
    onProcessFile("取得:" + m_current->first);
    if (m_writeCounter < kWriteEvery)
        return true;
    m_writeCounter = 0;
    // The batch takes its names and the catalogue file is written on the
    // catalogue's worker while the next files come; a commit before that
    // failed shows here.
    commitStored(true);
    if (!checkCommitted()) {
        fail();
        return false;
    }
    return true;
}

void ResourceDownload::fetchAhead()
{
    const std::string base = Connect::getBaseUrl(Connect::kDomainDownload);
    const std::string query = "?" + std::to_string(Connect::getInstance()->getDownloadVersion());
    const std::size_t window = fetchWindow();
    while (m_fetches.size() < window && m_requested != m_downloadList.end()) {
        const std::uint64_t number = m_firstFetch + m_fetches.size();
        m_downloader->createDownloadDataTask(base + m_requested->first + query, std::to_string(number));
        m_fetches.emplace_back();
        ++m_requested;
    }
}

std::size_t ResourceDownload::fetchWindow() const
{
    if (m_receivedFiles == 0)
        return kFetchAhead;
    const std::uint64_t mean = std::max<std::uint64_t>(1, m_receivedBytes / m_receivedFiles);
    return static_cast<std::size_t>(std::clamp<std::uint64_t>(kFetchAheadBytes / mean, kFetchAhead, kFetchAheadMost));
}

void ResourceDownload::answered(const net::DownloadTask& task, bool received, std::vector<unsigned char>* data)
{
    std::uint64_t number = 0;
    const char* end = task.identifier.data() + task.identifier.size();
    if (std::from_chars(task.identifier.data(), end, number).ptr != end || number < m_firstFetch
        || number - m_firstFetch >= m_fetches.size())
        return;
    Fetch& fetch = m_fetches[number - m_firstFetch];
    fetch.done = true;
    fetch.received = received;
    if (data) {
        fetch.data = std::move(*data);
        ++m_receivedFiles;
        m_receivedBytes += fetch.data.size();
    }
    takeArrived();
}

void ResourceDownload::takeArrived()
{
    while (!m_fetches.empty() && m_fetches.front().done) {
        Fetch fetch = std::move(m_fetches.front());
        m_fetches.pop_front();
        ++m_firstFetch;
        if (!storeCurrent(fetch)) {
            fail();
            return;
        }
        engine::crashPoint("resource-taken");
        ++m_current;
        ++m_writeCounter;
        m_doneUnits += kUnitsPerDownload;
        report();
        if (m_current == m_downloadList.end()) {
            startDelete();
            return;
        }
        if (!beginCurrent())
            return;
    }
    fetchAhead();
}

bool ResourceDownload::storeCurrent(Fetch& fetch)
{
    const std::string& path = m_current->first;
    const std::string& md5 = m_current->second->getMD5Checksum();
    const bool checked = !md5.empty() || File::fileExistsLocal(path);
    if (!fetch.received || fetch.data.empty() || !Connect::isSafeRelativePath(path)
        || (checked && CryptoEx::MD5ToString(fetch.data.data(), fetch.data.size(), true) != md5))
        return false;
    ResourceManager* catalogue = ResourceManager::getInstance();
    if (Connect::isPackPath(path)) {
        catalogue->stagePackBackground(m_staging, path, std::move(fetch.data));
    } else {
        catalogue->stageDownloadBackground(m_staging, path, std::move(fetch.data));
    }
    m_uncommitted = true;
    m_staged = true;
    return true;
}

void ResourceDownload::commitStored(bool writeCatalogue)
{
    if (!m_uncommitted && !writeCatalogue)
        return;
    m_uncommitted = false;
    ResourceManager::getInstance()->commitDownloadsBackground(m_staging, writeCatalogue);
}

bool ResourceDownload::checkCommitted()
{
    const std::optional<std::string> failed = m_staging->failure();
    if (!failed)
        return true;
    // Fetched again from the failed file on; the worker takes nothing after it.
    const MyResourceDataMap::const_iterator back = m_downloadList.find(*failed);
    if (back != m_downloadList.end()
        && (m_current == m_downloadList.end() || !(m_current->first < back->first))) {
        const auto steps = static_cast<std::uint32_t>(std::distance(back, m_current));
        m_doneUnits -= std::min(m_doneUnits, steps * kUnitsPerDownload);
        m_current = back;
    }
    return false;
}

void ResourceDownload::stopFetching()
{
    m_downloader.reset();
    m_fetches.clear();
    m_requested = m_current;
}

void ResourceDownload::fail()
{
    m_downloader.reset();
    // The error finds the files before it in place and catalogued.
    commitStored(false);
    ResourceManager::getInstance()->threadJoin();
    checkCommitted();
    stopFetching();
    onErrorResourceDownload(-1);
}

void ResourceDownload::startDelete()
{
    stopFetching();
    m_pass = std::make_shared<int>();
    commitStored(false);
    if (!m_staged) {
        // Nothing to wait for, and the owner may be a request that goes as
        // soon as its answer is handled: done at once, as before.
        deleteListed();
        return;
    }
    // The files handed over reach the disk (packs unpacked, each flushed)
    // while the frames go on.
    afterStored(&ResourceDownload::deleteListed);
}

void ResourceDownload::afterStored(void (ResourceDownload::*next)())
{
    ResourceManager::getInstance()->afterWorker([this, pass = std::weak_ptr<int>(m_pass), next] {
        // Only the current pass's token lives, and only while this object does.
        if (!pass.expired())
            (this->*next)();
    });
}

void ResourceDownload::deleteListed()
{
    ResourceManager* catalogue = ResourceManager::getInstance();
    catalogue->threadJoin();
    if (!checkCommitted()) {
        fail();
        return;
    }
    const MyResourceDataMap deletes = catalogue->getDeleteData();
    for (const auto& item : deletes) {
        onProcessFile("消去:" + item.first);
        ResourceManager::deleteDownloaded(item.first);
        catalogue->mergeDeleteDataBackground(item.first);
        m_doneUnits += 1;
        report();
    }
    m_writeCounter = 0;
    if (!m_staged) {
        catalogue->writeCache();
        finishDelete();
        return;
    }
    // The catalogue file is written on the worker after the deletes' moves.
    catalogue->commitDownloadsBackground(m_staging, true);
    afterStored(&ResourceDownload::finishDelete);
}

void ResourceDownload::finishDelete()
{
    // Last: the owner may release this object from inside it.
    onFinishedResourceDownload();
}

void ResourceDownload::startResourceDelete()
{
    ResourceManager* catalogue = ResourceManager::getInstance();
    catalogue->threadJoin();
    m_writeCounter = 0;
    m_staged = false;
    m_doneUnits = 0;
    m_totalUnits = static_cast<std::uint32_t>(catalogue->getDeleteData().size());
    startDelete();
}

void ResourceDownload::report()
{
    // Equal counts give exactly 1 (a float holds every count up to 2^24
    // exactly, some 55 000 files).
    onProcess(m_totalUnits == 0 ? 1.0f : static_cast<float>(m_doneUnits) / static_cast<float>(m_totalUnits));
}
