/*
 * Sends one of three friend requests and pushes the scene that fits the answer. init stores the
 * arguments, and connect reads them back for the first sending and for a retry alike, so both
 * carry the same request. The answer arrives in onFinishedUpdate or onErrorUpdate, which use
 * m_action again to choose what comes next.
 */
#include "friend/screens/FriendListConnectScene.h"

#include "friend/screens/FriendListPopups.h"
#include "friend/screens/FriendScreenParts.h"

#include "ui/MyScene.h"


#include "engine/Director.h"
#include "engine/RefPtr.h"

MyScene* FriendListConnectScene::scene(Action action, std::uint8_t allFlg, std::uint32_t ownId, std::uint32_t avatarId)
{
    auto* layer = new FriendListConnectScene();
    return FriendScreenParts::waitingScene(
        layer, layer->init(action, allFlg, ownId, avatarId), "FriendListConnectScene");
}

bool FriendListConnectScene::init(Action action, std::uint8_t allFlg, std::uint32_t ownId, std::uint32_t avatarId)
{
    if (!RenderSceneBase::init())
        return false;
    m_action = action;
    // A release concerns one friend and startRelease takes no flag, so a flag passed in by mistake
    // is dropped here.
    m_allFlg = action == Action::Release ? 0 : allFlg;
    m_ownId = ownId;
    m_avatarId = avatarId;
    return true;
}

void FriendListConnectScene::onEnterTransitionDidFinish()
{
    RenderSceneBase::onEnterTransitionDidFinish();
    // Once: the screen comes back on stage under a closed error popup too.
    if (m_sent)
        return;
    m_sent = true;
    connect();
}

// Does not look at m_sent: that flag stops only the automatic sending on entry, and a retry must
// get through.
void FriendListConnectScene::connect()
{
    switch (m_action) {
    case Action::Consent:
        startConsent(m_allFlg, m_ownId, m_avatarId);
        break;
    case Action::Reject:
        startReject(m_allFlg, m_ownId, m_avatarId);
        break;
    case Action::Release:
        startRelease(m_ownId, m_avatarId);
        break;
    }
}

void FriendListConnectScene::onErrorUpdate(const std::int16_t& code)
{
    engine::Director* director = engine::Director::getInstance();
    // The limits count as a final outcome for an acceptance only; the same code after a refusal or
    // release goes to the retry popup.
    if (m_action == Action::Consent && FriendListEndPopup::checkErrorCode(code)) {
        if (MyScene* notice = FriendListEndPopup::errorScene(code))
            director->pushScene(notice);
        return;
    }
    // The retry callback owns a reference, so this scene still exists when the button is pressed,
    // even if nothing else holds it by then.
    const engine::RefPtr<FriendListConnectScene> self(this);
    FriendScreenParts::pushRetry(code, [self] { self->connect(); });
}

void FriendListConnectScene::onFinishedUpdate()
{
    MyScene* end = nullptr;
    switch (m_action) {
    case Action::Consent:
        // The text is made from the counts in UserFriendApply, which must therefore be filled
        // before this method runs.
        end = FriendListEndPopup::consentScene(m_allFlg);
        break;
    case Action::Reject:
        end = FriendListEndPopup::rejectScene(m_allFlg);
        break;
    case Action::Release:
        end = FriendListEndPopup::releaseScene();
        break;
    }
    if (end)
        engine::Director::getInstance()->pushScene(end);
}
