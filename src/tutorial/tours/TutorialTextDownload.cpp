/*
 * Fetches one tutorial's texts and hands them to the subclass through writeTextData. With or
 * without a request, a successful run ends in succeed, which calls the callback and may then take
 * the node off its parent.
 */
#include "tutorial/tours/TutorialTextDownload.h"

#include "core/ServerResponse.h"
#include "tutorial/data/TutorialTextModel.h"

#include "engine/RefPtr.h"

#include <string>

bool TutorialTextDownload::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void TutorialTextDownload::connect()
{
    if (m_tutorialFlg != 0 && m_withoutTexts.count(m_tutorialFlg) == 0) {
        ConnectBase::connect();
        return;
    }
    // Deferred by a frame so that the callback does not run inside the caller's connect.
    scheduleOnce([this](float) { succeed(); }, 0, "connectEnd");
}

VariantMap TutorialTextDownload::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    // Both as texts, as the server reads them.
    params["tutorial_kind"] = std::to_string(m_tutorialKind);
    params["tutorial_flg"] = std::to_string(m_tutorialFlg);
    return params;
}

void TutorialTextDownload::onConnectSuccess(VariantMap& answer)
{
    // Only a map holds texts: a list or a value counts as none.
    const VariantMap* texts = ServerResponse::findMap(answer, "tutorial_text");
    // An empty answer is remembered by flag, so the next connect for it skips the server.
    if (texts != nullptr && !texts->empty())
        writeTextData(*texts);
    else
        m_withoutTexts.insert(m_tutorialFlg);
    removeWaitLayer();
    succeed();
}

void TutorialTextDownload::succeed()
{
    // The callback may remove this node, and the members below are still read afterwards.
    const engine::RefPtr<TutorialTextDownload> keep(this);
    const std::function<void()> success = m_onSuccess;
    if (success)
        success();
    if (getEndRemoveFlg() && getParent())
        removeFromParentAndCleanup(true);
}

void TutorialBeginTextDownload::writeTextData(const VariantMap& texts)
{
    TutorialTextManager::getInstance()->setBeginText(getTutorialFlg(), texts);
}
