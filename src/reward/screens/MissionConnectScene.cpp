/*
 * Collects one mission reward and announces it. `MissionConnectScene` sends the receipt request on
 * creation; success pushes a `MissionReceivedPopup`, while an error replaces everything with the
 * lobby. The popup shows the mission's reward first, and its close button either leaves or swaps
 * in a second message for the completion reward. Both messages are built by `showMessage`, which
 * differs only in reward, lead text and close callback.
 */
#include "reward/screens/MissionConnectScene.h"

#include "data/Define.h"
#include "reward/data/RewardOperation.h"
#include "reward/requests/MissionClearConnect.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Ref.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

} // namespace

MyScene* MissionConnectScene::scene(
    std::uint8_t missionKind, std::uint32_t missionId, const RewardModel& reward, const RewardModel& completeReward)
{
    auto* layer = new MissionConnectScene();
    return namedSceneOver(
        layer, layer->init(missionKind, missionId, reward, completeReward), "MissionConnectScene");
}

bool MissionConnectScene::init(
    std::uint8_t missionKind, std::uint32_t missionId, const RewardModel& reward, const RewardModel& completeReward)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_missionKind = missionKind;
    m_missionId = missionId;
    m_reward = reward;
    m_completeReward = completeReward;
    MissionClearConnect* request = MissionClearConnect::create();
    if (!request)
        return false;
    request->setEndRemoveFlg(true);
    request->setMissionId(missionId);
    request->setMissionKind(missionKind);
    // The request's completion flag is read when the callback runs, not now. Both callbacks are
    // set before `connect`, so an answer finds them in place.
    request->setOnFinishedUpdate([this, request] { onFinishedUpdate(request->getCompFlg()); });
    request->setOnErr([] {
        engine::Director::getInstance()->replaceRootScene(SceneTable::create(SceneTable::Screen::Lobby));
    });
    addChild(request);
    request->connect();
    return true;
}

void MissionConnectScene::onFinishedUpdate(bool completed)
{
    // The completion reward is passed on only if the receipt completed the set; an empty optional
    // is what later makes the popup a single message.
    const std::optional<RewardModel> complete = completed ? std::optional<RewardModel>(m_completeReward) : std::nullopt;
    if (MyScene* popup = MissionReceivedPopup::scene(m_reward, m_missionKind, complete))
        engine::Director::getInstance()->pushScene(popup);
}

MyScene* MissionReceivedPopup::scene(
    const RewardModel& reward, std::uint8_t missionKind, const std::optional<RewardModel>& completeReward)
{
    auto* layer = new MissionReceivedPopup();
    return namedSceneOver(layer, layer->init(reward, missionKind, completeReward), "MissionReceivedPopup");
}

bool MissionReceivedPopup::init(
    const RewardModel& reward, std::uint8_t missionKind, const std::optional<RewardModel>& completeReward)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_missionKind = missionKind;
    // Kept for the second step, because the first message shows only `reward`.
    m_completeReward = completeReward;
    return showMessage(reward, "ミッションの報酬として\n", [this](engine::Ref*) { callBackClose(); });
}

bool MissionReceivedPopup::showMessage(
    const RewardModel& reward, const std::string& lead, const PopupBase::Callback& close)
{
    PopupBase* popup = PopupBase::createTitlePopupOpenMini(kTitle, "閉じる", close);
    if (!popup)
        return false;
    // The old message goes only after its replacement exists, so a failed creation leaves the
    // current one on screen.
    if (m_popup)
        m_popup->removeFromParent();
    m_popup = popup;
    setFrame(popup, visibleCentre());
    engine::Node* base = popup->getBase();
    // A popup without a base is still shown and counts as success, but has no picture or text.
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    if (engine::Node* thumb = RewardOperation::getRewardThum(reward, true, false)) {
        thumb->setPosition(size.width / 2, size.height / 2 + thumb->getContentSize().height / 2 + 3);
        base->addChild(thumb);
    }
    engine::Label* text
        = engine::Label::createWithTTF(lead + reward.reward_name + "\nを獲得しました", kFont, 12);
    text->setLineHeight(text->getLineHeight() * 0.6f);
    text->setAlignment(engine::TextHAlignment::Center);
    text->setPosition(size.width / 2, size.height / 2 - 27);
    base->addChild(text);
    return true;
}

// Closes the first message. The second message's button calls `callBackPopScene` directly, so this
// step runs for the first one only and cannot loop.
void MissionReceivedPopup::callBackClose()
{
    if (!m_completeReward) {
        callBackPopScene();
        return;
    }
    completePopupDraw();
    // The completion message opens like a new popup.
    setInsertFlg(false);
    onScaling();
}

void MissionReceivedPopup::completePopupDraw()
{
    // The free kind rewards a number of cleared missions, the other kinds a full set, hence the
    // two lead texts.
    const bool free = m_missionKind == DefineUtil::getDefine().DEF_MISSION_KIND_FREE;
    showMessage(*m_completeReward, free ? "ミッション達成数の報酬として\n" : "全ミッション達成の報酬として\n",
        [this](engine::Ref*) { callBackPopScene(); });
}

void MissionReceivedPopup::callBackPopScene()
{
    // Going to the root takes off this popup and the connect scene beneath it in one step.
    engine::Director::getInstance()->popToRootScene();
}
