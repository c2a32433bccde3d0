/*
 * Gets the texts of one flag, or skips the request when there is nothing to ask for. Both ways end
 * in succeed(), which runs the callback and then takes the node out if that is wanted. An empty
 * answer puts the flag into m_withoutTexts, which the next connect() reads.
 */
#include "tutorial/requests/TutorialEachTextDownload.h"

#include "core/ServerResponse.h"
#include "tutorial/data/TutorialTextModel.h"

#include "engine/RefPtr.h"

#include <string>

bool TutorialEachTextDownload::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void TutorialEachTextDownload::connect()
{
    if (m_tutorialFlg != 0 && m_withoutTexts.count(m_tutorialFlg) == 0) {
        ConnectBase::connect();
        return;
    }
    // Deferred, so that connect() has returned to its caller before the callback runs and the node
    // may leave its parent.
    scheduleOnce([this](float) { succeed(); }, 0, "connectEnd");
}

VariantMap TutorialEachTextDownload::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    // Both as texts, as the server reads them.
    params["tutorial_kind"] = std::to_string(kTutorialKind);
    params["tutorial_flg"] = std::to_string(m_tutorialFlg);
    return params;
}

void TutorialEachTextDownload::onConnectSuccess(VariantMap& answer)
{
    const VariantMap texts = ServerResponse::getMap(answer, "tutorial_text");
    if (!texts.empty())
        TutorialTextManager::getInstance()->setEachText(m_tutorialFlg, texts);
    else
        m_withoutTexts.insert(m_tutorialFlg);
    removeWaitLayer();
    succeed();
}

void TutorialEachTextDownload::succeed()
{
    // The callback may drop the last other reference to this request, and its members are still
    // read afterwards.
    const engine::RefPtr<TutorialEachTextDownload> keep(this);
    const std::function<void()> success = m_onSuccess;
    if (success)
        success();
    // The parent is looked up after the callback, which may already have removed the node.
    if (getEndRemoveFlg() && getParent())
        removeFromParentAndCleanup(true);
}
