#include "data/ResourceDownload.h"

#include "core/Connect.h"
#include "core/File.h"

ResourceDownload::~ResourceDownload()
{
    *m_self = nullptr;
}

void ResourceDownload::startResourceDownload()
{
    ResourceManager* catalogue = ResourceManager::getInstance();
    catalogue->threadJoin();
    m_downloadList = catalogue->getDownloadData();
    m_current = m_downloadList.begin();
    m_writeCounter = 0;
    m_doneUnits = 0;
    m_totalUnits = kUnitsPerDownload * static_cast<std::uint32_t>(m_downloadList.size())
        + static_cast<std::uint32_t>(catalogue->getDeleteData().size());
    startDownload();
}

void ResourceDownload::startDownload()
{
    if (m_current == m_downloadList.end()) {
        startDelete();
        return;
    }
    const std::uint32_t written = m_writeCounter;
    const std::string path = m_current->first;
    onProcessFile("取得:" + path);
    Connect* client = Connect::getInstance();
    client->init();
    std::weak_ptr<ResourceDownload*> self = m_self;
    const bool sent = client->connectResource(path, VariantMap(), [self](Connect* answered) {
        const std::shared_ptr<ResourceDownload*> alive = self.lock();
        if (alive && *alive)
            (*alive)->callbackResourceDownload(answered);
    });
    if (!sent) {
        onErrorResourceDownload(-1);
        return;
    }
    if (written >= kWriteEvery) {
        m_writeCounter = 0;
        ResourceManager::getInstance()->writeCache();
    }
}

void ResourceDownload::callbackResourceDownload(Connect* client)
{
    if (m_current == m_downloadList.end())
        return;
    const std::shared_ptr<const MyResourceData> entry = m_current->second;
    const std::string& path = entry->getResourcePath();
    const std::string& md5 = entry->getMD5Checksum();
    const bool received = client->getStatus() == Connect::ConnectStatus::Received;
    const bool checked = !md5.empty() || File::fileExistsLocal(path);
    if (!received || (checked && !client->checkBinary(md5)) || !client->writeBinary(path, true)) {
        onErrorResourceDownload(-1);
        return;
    }
    ResourceManager::getInstance()->mergeDownloadDataBackground(path);
    ++m_current;
    ++m_writeCounter;
    m_doneUnits += kUnitsPerDownload;
    report();
    startDownload();
}

void ResourceDownload::startDelete()
{
    ResourceManager* catalogue = ResourceManager::getInstance();
    catalogue->threadJoin();
    const MyResourceDataMap deletes = catalogue->getDeleteData();
    for (const auto& item : deletes) {
        onProcessFile("消去:" + item.first);
        ResourceManager::deleteDownloaded(item.first);
        catalogue->mergeDeleteDataBackground(item.first);
        m_doneUnits += 1;
        report();
    }
    catalogue->threadJoin();
    m_writeCounter = 0;
    catalogue->writeCache();
    // Last: the owner may release this object from inside it.
    onFinishedResourceDownload();
}

void ResourceDownload::startResourceDelete()
{
    ResourceManager* catalogue = ResourceManager::getInstance();
    catalogue->threadJoin();
    m_writeCounter = 0;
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
