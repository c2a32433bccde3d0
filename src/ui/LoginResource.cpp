/*
 * Joins the list fetch and the download to the owner's callbacks and the progress gauge. The two
 * steps are not chained here: after the list succeeds, the owner's callback decides when to call
 * download.
 */
#include "ui/LoginResource.h"

#include "data/ResourceManager.h"
#include "ui/PopupError.h"
#include "ui/PopupTimeout.h"

#include "engine/RefPtr.h"

void LoginResource::listLoad()
{
    startResourceListLogin();
}

void LoginResource::download()
{
    startResourceDownload();
}

void LoginResource::retrySection()
{
    setPercentage(0, "");
    download();
}

int LoginResource::getResourceSize()
{
    ResourceManager* catalogue = ResourceManager::getInstance();
    const int downloads = static_cast<int>(catalogue->getDownloadData().size());
    // The delete list counts as a fixed share whatever its length: 10 downloads and 3 deletions
    // give 15.
    return downloads + (catalogue->getDeleteData().empty() ? 0 : kDeleteListSize);
}

void LoginResource::onProcess(float fraction)
{
    setPercentage(fraction, "");
}

void LoginResource::onProcessFile(const std::string& text)
{
    setSectionName(text);
}

void LoginResource::onFinishedResourceList()
{
    // Called through a copy, so the callback may set a new one without destroying the function
    // that is running.
    const auto success = m_listSuccess;
    if (success)
        success();
}

void LoginResource::onFinishedResourceDownload()
{
    // Holds the step until this method returns, even if the callback releases it.
    engine::RefPtr<LoginResource> keep(this);
    setPercentage(1.0f, "");
    const auto success = m_downloadSuccess;
    if (success)
        success();
}

void LoginResource::onErrorResourceList(std::int16_t)
{
    askRetry([](LoginResource& step) { step.listLoad(); });
}

void LoginResource::onErrorResourceDownload(std::int16_t)
{
    askRetry([](LoginResource& step) { step.retryResourceDownload(); });
}

void LoginResource::askRetry(void (*retry)(LoginResource&))
{
    const auto error = m_error;
    if (error)
        error();
    std::weak_ptr<LoginResource*> self = m_self;
    PopupTimeout::pushQuestion(
        [self, retry] {
            // A late yes does nothing: the destructor clears the shared pointer's target, and once
            // m_self is gone the lock fails.
            const auto alive = self.lock();
            if (alive && *alive)
                retry(**alive);
        },
        [] { PopupError::returnTitle(); });
}
