/*
 * Hands the lesson battle's data to a handler shared by all requests of this type, registers the
 * resource list and then reports success. The handler lives in a function-local static, whereas
 * the refused state belongs to one request and spans its retries.
 */
#include "quest/requests/QuestMatchingTutorialDownload.h"

#include "core/ServerResponse.h"

#include "engine/RefPtr.h"

namespace {

std::function<void(const VariantMap&)>& tutorialDataHandler()
{
    static std::function<void(const VariantMap&)> handler;
    return handler;
}

} // namespace

void QuestMatchingTutorialDownload::setTutorialDataHandler(std::function<void(const VariantMap&)> handler)
{
    tutorialDataHandler() = std::move(handler);
}

bool QuestMatchingTutorialDownload::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    m_onSuccess = nullptr;
    return true;
}

void QuestMatchingTutorialDownload::onConnectSuccess(VariantMap& answer)
{
    const VariantMap* tutorialData = ServerResponse::findMap(answer, "tutorial_data");
    // Two refusals in a row save the remove flag only once: by the second it is already false, and
    // saving it again would lose an original true.
    if (tutorialData == nullptr) {
        // The request stays where it is, so that the popup's retry can send it again.
        if (!m_refused)
            m_removeWhenDone = getEndRemoveFlg();
        m_refused = true;
        setEndRemoveFlg(false);
        onConnectErr(kCodeNoTutorialData);
        return;
    }
    if (m_refused) {
        m_refused = false;
        setEndRemoveFlg(m_removeWhenDone);
    }
    if (tutorialDataHandler())
        tutorialDataHandler()(*tutorialData);
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
    // The request is held and the callback copied, so the callback may drop this request or
    // replace m_onSuccess while it runs.
    const engine::RefPtr<QuestMatchingTutorialDownload> keep(this);
    const std::function<void()> success = m_onSuccess;
    if (success)
        success();
}
