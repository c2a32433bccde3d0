/*
 * Chains a request and a resource download into one success callback. The answer fills the pending
 * list, then the download works through it. m_section guards both handovers: the answer goes on
 * only from 1 and the end of the download only from 2, so a repeated call starts nothing twice. A
 * download error leaves the section at 2, so a retry can still finish.
 */
#include "tutorial/requests/TutorialGetResourceConnect.h"

#include "ui/MyScene.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

bool TutorialGetResourceConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    m_section = 1;
    return true;
}

VariantMap TutorialGetResourceConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    VariantMap paths;
    for (std::size_t index = 0; index < m_paths.size(); ++index)
        paths[std::to_string(index)] = m_paths[index];
    params["resource_path"] = std::move(paths);
    return params;
}

void TutorialGetResourceConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
    if (m_section != 1)
        return;
    // Moved on before the start: should the download finish within the call,
    // onFinishedResourceDownload() would ignore it in section 1.
    m_section = 2;
    startResourceDownload();
}

void TutorialGetResourceConnect::onErrorResourceDownload(std::int16_t code)
{
    // The popup's functions hold this reference, so the request stays alive for the retry even if
    // it leaves the scene meanwhile.
    const engine::RefPtr<TutorialGetResourceConnect> self(this);
    MyScene* popup = m_onError
        ? PopupError::scene(code, [self] { self->retryResourceDownload(); }, [self] {
              const std::function<void()> error = self->m_onError;
              error();
          })
        : PopupError::scene(code, [self] { self->retryResourceDownload(); });
    if (popup)
        engine::Director::getInstance()->pushScene(popup);
}

void TutorialGetResourceConnect::onFinishedResourceDownload()
{
    if (m_section != 2)
        return;
    m_section = 3;
    // Keeps the request alive while its own callback runs, which may remove it.
    const engine::RefPtr<TutorialGetResourceConnect> keep(this);
    if (const std::function<void()> success = m_onSuccess)
        success();
}
