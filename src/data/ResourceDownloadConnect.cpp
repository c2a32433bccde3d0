/*
 * Runs the resource download as a node and turns its end into the owner's callbacks. Each callback
 * is copied before the call, so it may replace itself while it runs.
 */
#include "data/ResourceDownloadConnect.h"

#include "core/GroundServices.h"

#include "engine/RefPtr.h"

#include <climits>

bool ResourceDownloadConnect::init()
{
    return Node::init();
}

void ResourceDownloadConnect::connect()
{
    if (!m_waitLayer) {
        const auto& createWaitLayer = GroundServices::get().createWaitLayer;
        m_waitLayer = createWaitLayer ? createWaitLayer(false) : nullptr;
        if (m_waitLayer)
            addChild(m_waitLayer, INT_MAX);
    }
    startResourceDownload();
}

void ResourceDownloadConnect::onErrorResourceDownload(std::int16_t)
{
    const std::function<void()> error = m_error;
    if (error)
        error();
}

void ResourceDownloadConnect::onFinishedResourceDownload()
{
    // The callback may release this node; the reference keeps the members read after it alive.
    const engine::RefPtr<ResourceDownloadConnect> keep(this);
    const std::function<void()> success = m_success;
    if (success)
        success();
    if (m_endRemoveFlg && getParent())
        removeFromParentAndCleanup(true);
}
