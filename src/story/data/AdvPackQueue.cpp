/*
 * Turns a map of records into (address, path) pairs and loads them strictly one at a time.
 * loadNext() hands the pair at m_finished to the loader, whose success callback raises that count
 * and calls loadNext() again until the list is used up. setResources() and the callbacks belong
 * before start().
 */
#include "story/data/AdvPackQueue.h"

#include "core/Connect.h"
#include "core/ServerResponse.h"
#include "data/ResourceSimple.h"

namespace {

AdvPackQueue::Loader& loader()
{
    static AdvPackQueue::Loader installed;
    return installed;
}

void loadWithDownloader(engine::Node* owner, const AdvPackQueue::Item& item, std::function<void()> loaded,
    std::function<void()> failed)
{
    ResourceSimple::getInstance()->loadSetAsync(owner, item, std::move(loaded), std::move(failed));
}

} // namespace

void AdvPackQueue::setLoader(Loader replacement) { loader() = std::move(replacement); }

void AdvPackQueue::setResources(const VariantMap& resourceData)
{
    m_items.clear();
    m_finished = 0;
    const std::string base = Connect::getBaseUrl(Connect::kDomainDownload);
    for (const auto& [key, entry] : resourceData) {
        const std::string path = ServerResponse::getString(ServerResponse::getMap(entry), "resource_path", "");
        if (!path.empty()) {
            m_items.emplace_back(base + path, path);
        }
    }
}

void AdvPackQueue::start(engine::Node* owner)
{
    m_owner = owner;
    loadNext();
}

void AdvPackQueue::loadNext()
{
    if (m_finished >= m_items.size()) {
        if (m_onProgress) {
            m_onProgress(1);
        }
        if (m_onFinished) {
            m_onFinished();
        }
        return;
    }
    // The conditional yields a copy that the reference keeps alive for this call, so a setLoader()
    // made during the load cannot destroy the running function.
    const Loader& load = loader() ? loader() : Loader(loadWithDownloader);
    // Both callbacks hold the bare queue pointer, so the queue must outlive a load in flight.
    load(m_owner, m_items[m_finished],
        [this]() {
            ++m_finished;
            // The last pack is left to loadNext(), which reports 1: four packs give 0.25, 0.5,
            // 0.75, 1.
            if (m_finished < m_items.size() && m_onProgress) {
                m_onProgress(float(m_finished) / float(m_items.size()));
            }
            loadNext();
        },
        [this]() {
            if (m_onError) {
                m_onError();
            }
        });
}
