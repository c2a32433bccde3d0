/*
 * Turns an avatar id into a status screen by two routes that meet in showStatus: init calls it at
 * once when the manager already holds the status, otherwise init starts a download and downloadEnd
 * calls it later. showStatus fills m_status, which makeScrollLayer and the two button callbacks
 * read without a null check, so it has to succeed before they run. The friend request button sends
 * a request of its own, whose result decides between leaving the screen and pushing a popup.
 */
#include "profile/screens/OtherStatusScene.h"

#include "profile/data/OtherStatusAll.h"
#include "profile/data/OtherStatusManager.h"
#include "profile/requests/OtherStatusDownloadConnect.h"
#include "profile/screens/StatusEquipment.h"
#include "profile/screens/StatusFopperyDetailScene.h"
#include "profile/screens/StatusInfoPanels.h"
#include "profile/screens/StatusNotShownPopup.h"
#include "profile/screens/StatusNumPanels.h"
#include "profile/screens/StatusRelation.h"
#include "profile/screens/StatusScreenSources.h"

#include "avatar/data/UserAvatar.h"
#include "friend/data/FriendApply.h"
#include "friend/requests/FriendApplyGetStatusConnect.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

MyScene* OtherStatusScene::scene(std::uint32_t ownId, std::uint32_t avatarId, bool relationTouch)
{
    auto* layer = new OtherStatusScene();
    return namedSceneOver(layer, layer->init(ownId, avatarId, relationTouch), "OtherStatusScene");
}

MyScene* OtherStatusScene::scene(std::uint32_t avatarId) { return scene(0, avatarId, true); }

OtherStatusScene* OtherStatusScene::create(std::uint32_t ownId, std::uint32_t avatarId, bool relationTouch)
{
    auto* layer = new OtherStatusScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(ownId, avatarId, relationTouch));
}

bool OtherStatusScene::init(std::uint32_t ownId, std::uint32_t avatarId, bool relationTouch)
{
    // An avatar id of 0 fails here, before the manager is asked or a download is started.
    if (!PopupBaseScene::init(nullptr) || avatarId == 0)
        return false;
    m_ownId = ownId;
    m_avatarId = avatarId;
    m_relationTouch = relationTouch;
    m_closeDisabled = false;
    m_runningClose = false;

    // With the status at hand the view is built before the screen is
    // pushed: a status that cannot be shown means no screen.
    if (OtherStatusManager::getInstance()->isExistsStatus(m_avatarId))
        return showStatus();
    // On this route m_status is still null until showStatus runs, so getStatusAll can return null
    // while the download is under way.
    OtherStatusDownloadConnect* download = OtherStatusDownloadConnect::create();
    if (download) {
        download->setOwnId(m_ownId);
        download->setAvatarId(m_avatarId);
    }
    return startDownload(download);
}

// Asks the manager again instead of taking a result from the download, so a status that was not
// stored ends in the notice.
void OtherStatusScene::downloadEnd()
{
    if (!showStatus())
        push(StatusNotShownPopup::scene());
}

bool OtherStatusScene::showStatus()
{
    m_status = OtherStatusManager::getInstance()->getStatus(m_avatarId);
    if (!m_status || !m_status->getStatus())
        return false;
    // A node can have one parent only, and the manager may hand out an object that is already
    // attached elsewhere. The RefPtr keeps the status alive here in either case.
    if (!m_status->getParent())
        addChild(m_status.get());
    return makeStatusView();
}

engine::Node* OtherStatusScene::makeScrollLayer(float width)
{
    OtherStatusAll* status = m_status.get();
    UserAvatarStatusOther* record = status->getStatus();
    StatusRelation* relation
        = StatusRelation::create(m_status->getGuardianData(), m_status->getPartnerAvatarData(), m_relationTouch);
    StatusEquipment* equipment
        = StatusEquipment::create(m_avatarId, m_status->getUserEquipmant(), m_status->getEquipData());
    OtherStatusNum* numbers = OtherStatusNum::create(record);
    OtherStatusInfo* info = OtherStatusInfo::create(record);
    // The four panels are made before the stack is started, so a failure returns null with no
    // half-filled layer behind it.
    if (!relation || !equipment || !numbers || !info)
        return nullptr;

    Stack stack = startStack(width);
    addRelation(stack, relation);
    addEquipment(stack, equipment);
    stack.add(numbers);
    info->setCallbackFriendApply([this] { callbackFriendApply(); });
    addInfoRow(stack, info, m_status->getAppearData(), [this] { callbackFoppery(); });
    addTitleRow(stack, record->getRank(), record->getAvatarName());
    return stack.layer;
}

void OtherStatusScene::callbackReturn(engine::Ref* sender)
{
    // The check comes before the flag is set: a tap ignored here leaves getIsRunningClose at
    // false.
    if (m_closeDisabled)
        return;
    m_runningClose = true;
    StatusSceneBase::callbackReturn(sender);
}

void OtherStatusScene::callbackFoppery()
{
    push(StatusFopperyDetailScene::scene(
        m_avatarId, m_status->getUserEquipmant(), m_status->getEquipData(), m_status->getAppearData()));
}

void OtherStatusScene::callbackFriendApply()
{
    FriendApplyGetStatusConnect* request = FriendApplyGetStatusConnect::create();
    if (!request)
        return;
    // Opened by the avatar id alone, the screen knows the owner from the
    // downloaded record; an own id of 0 would find nobody to ask.
    const std::uint32_t ownId = m_ownId != 0 ? m_ownId : m_status->getStatus()->getOwnId();
    request->setFriendOwnIdData({ ownId });
    request->setFriendAvatarIdData({ m_avatarId });
    request->setSceneKind(kFriendApplyKind);
    request->setEndRemoveFlg(true);
    // Neither this callback nor the error one captures the screen, so they hold no pointer to it;
    // they work through singletons and the scene stack.
    request->setOnFinishedUpdate([] {
        if (FriendApply::getInstance()->getList().empty()) {
            // Nobody to ask: this screen goes.
            engine::Director::getInstance()->popScene();
            return;
        }
        if (const auto& apply = StatusScreenSources::get().friendApply)
            push(apply(kFriendApplyKind));
    });
    request->setOnErr([] { backToLobby(); });
    // Attached before connect, so the screen's tree already holds the request when it starts.
    addChild(request);
    request->connect();
}
