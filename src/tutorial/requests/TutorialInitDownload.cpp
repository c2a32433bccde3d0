/*
 * Writes the answer's fields under the current avatar's id, then runs the resource download and
 * calls the success callback when it finishes. nextSection and onFinishedResourceDownload each act
 * only in the section they expect (1 and 3), so a repeated call does nothing.
 */
#include "tutorial/requests/TutorialInitDownload.h"

#include "data/UserData.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

bool TutorialInitDownload::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    m_section = 1;
    return true;
}

void TutorialInitDownload::onConnectSuccess(VariantMap& answer)
{
    // Must come before nextSection, because the write sets up the resources that
    // startResourceDownload then fetches.
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    removeWaitLayer();
    nextSection();
}

void TutorialInitDownload::nextSection()
{
    if (m_section != 1)
        return;
    m_section = 3;
    startResourceDownload();
}

void TutorialInitDownload::onErrorResourceDownload(std::int16_t code)
{
    // No on the popup returns to the title, which ends the run.
    const engine::RefPtr<TutorialInitDownload> self(this);
    if (MyScene* popup = PopupError::scene(code, [self] { self->retryResourceDownload(); }))
        engine::Director::getInstance()->pushScene(popup);
}

void TutorialInitDownload::onFinishedResourceDownload()
{
    if (m_section != 3)
        return;
    m_section = 4;
    // The callback may drop other references to this request or set a new callback; keep and the
    // copy last until it returns.
    const engine::RefPtr<TutorialInitDownload> keep(this);
    const std::function<void()> success = m_onSuccess;
    if (success)
        success();
}
