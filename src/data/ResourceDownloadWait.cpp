/*
 * Shows the list requests and the download on the gauge and passes their ends on to the owner.
 * Each callback is called through a copy, so it may replace itself meanwhile.
 */
#include "data/ResourceDownloadWait.h"

#include "engine/RefPtr.h"

#include <algorithm>

void ResourceDownloadWait::onErrorResourceDownload(std::int16_t code)
{
    const auto error = m_error;
    if (error)
        error(code);
}

void ResourceDownloadWait::onFinishedResourceDownload()
{
    // The owner may release this section from its callback.
    engine::RefPtr<ResourceDownloadWait> keep(this);
    setPercentage(1.0f, "");
    const auto finish = m_finish;
    if (finish)
        finish();
}

void ResourceDownloadWait::onProcess(float fraction)
{
    setPercentage(fraction, "");
}

void ResourceListWait::startResourceList()
{
    if (m_current < m_kinds.size()) {
        // With kinds {1, 3, 7} the largest is at 2, so the gauge shows 0, 0.5 and then 0.99
        // instead of 1. With {7, 1, 3} it is at 0, which cannot be divided by, and the gauge stays
        // at 0.
        const auto largest = std::max_element(m_kinds.begin(), m_kinds.end()) - m_kinds.begin();
        const float fraction
            = largest == 0 ? 0.0f : static_cast<float>(m_current) / static_cast<float>(largest);
        setPercentage(std::min(fraction, kMaxRunningFraction), "");
    }
    ResourceList::startResourceList();
}

void ResourceListWait::startResourceListLogin()
{
    setPercentage(kLoginFraction, "");
    ResourceList::startResourceListLogin();
}

void ResourceListWait::onErrorResourceList(std::int16_t code)
{
    const auto error = m_error;
    if (error)
        error(code);
}

void ResourceListWait::onFinishedResourceList()
{
    engine::RefPtr<ResourceListWait> keep(this);
    setPercentage(1.0f, "");
    const auto finish = m_finish;
    if (finish)
        finish();
}
