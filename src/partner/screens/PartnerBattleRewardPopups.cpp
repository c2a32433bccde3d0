/*
 * Sends a receipt request for a list of reward ids and then shows what was received. The connect
 * screen covers the scene it was opened from, sends once its transition has ended, and pushes the
 * end popup on success or an error popup on failure. The end popup is not handed the rewards but
 * reads the stored result, so it has to be built after the request has finished. Closing it
 * empties the scene stack down to the root and puts a new reward list there.
 */
#include "partner/screens/PartnerBattleRewardPopups.h"

#include "partner/data/PartnerBattleRewardStates.h"
#include "partner/screens/PartnerBattleRewardScene.h"
#include "partner/screens/PartnerFrame.h"

#include "reward/data/RewardOperation.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupError.h"
#include "ui/PopupItem.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/RenderTexture.h"

#include <algorithm>

MyScene* PartnerBattleRewardConnectScene::scene(std::size_t position, const std::vector<std::uint32_t>& ids, std::uint8_t kind)
{
    auto* layer = new PartnerBattleRewardConnectScene();
    if (!engine::autoreleaseIfInitialised(layer, layer->init(position, ids, kind)))
        return nullptr;
    if (WaitConnect* wait = WaitConnect::create())
        layer->addChild(wait, 1);
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    // The picture is taken while the old scene is still running, since the caller pushes the
    // returned scene afterwards. At z -1 it lies behind the layer, with the wait sign in front at
    // z 1.
    if (engine::RenderTexture* picture = RenderSceneBase::getNowSceneRender())
        layer->addChild(picture, -1);
    scene->addChild(layer);
    scene->setName("PartnerBattleRewardConnectScene");
    return scene;
}

bool PartnerBattleRewardConnectScene::init(std::size_t position, const std::vector<std::uint32_t>& ids, std::uint8_t kind)
{
    if (!RenderSceneBase::init())
        return false;
    m_position = position;
    m_ids = ids;
    m_kind = kind;
    return true;
}

void PartnerBattleRewardConnectScene::onEnterTransitionDidFinish()
{
    RenderSceneBase::onEnterTransitionDidFinish();
    // Once: the screen comes back on stage under a closed error popup too.
    if (m_sent)
        return;
    m_sent = true;
    connectReward();
}

void PartnerBattleRewardConnectScene::connectReward() { startReward(m_ids, m_kind); }

void PartnerBattleRewardConnectScene::onErrorUpdate(const std::int16_t& code)
{
    // The retry lambda holds a counted reference, so this screen stays alive for as long as the
    // popup can still call it back.
    const engine::RefPtr<PartnerBattleRewardConnectScene> self(this);
    if (MyScene* popup = PopupError::scene(code, [self] { self->connectReward(); }, [] { PartnerFrame::backToLobby(); }))
        engine::Director::getInstance()->pushScene(popup);
}

void PartnerBattleRewardConnectScene::onFinishedUpdate()
{
    if (MyScene* end = PartnerBattleRewardEndPopup::scene(m_kind, m_position))
        engine::Director::getInstance()->pushScene(end);
}

std::string PartnerBattleRewardEndPopup::receivedText(std::size_t count)
{
    return count <= 1 ? "報酬を受け取りました" : std::to_string(count) + "件の報酬を受け取りました";
}

MyScene* PartnerBattleRewardEndPopup::scene(std::uint8_t kind, std::size_t /*position*/)
{
    auto* layer = new PartnerBattleRewardEndPopup();
    return namedSceneOver(layer, layer->init(kind), "PartnerBattleRewardEndPopup");
}

bool PartnerBattleRewardEndPopup::init(std::uint8_t kind)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_kind = kind;
    const engine::RefPtr<UserPartnerBattleRewardResultData> result(UserPartnerBattleRewardResultData::create());
    // A missing result counts as no rewards, so the popup still opens.
    const std::vector<RewardModel> rewards = result ? result->getRewardData() : std::vector<RewardModel> {};
    m_text = receivedText(rewards.size());
    const auto close = [this](engine::Ref*) { callbackClose(); };
    PopupItem* popup = nullptr;
    if (rewards.size() == 1) {
        const RewardModel& reward = rewards.front();
        popup = PopupItem::createPopupItemEnd("確認", reward.reward_name, RewardOperation::getRewardThum(reward, true, false),
            m_text, "", close, reward.reward_present_flg != 0, NamedColor::WHITE_4B);
    } else {
        // None received (an answer without rewards) reads as a plain notice.
        const auto present = std::find_if(
            rewards.begin(), rewards.end(), [](const RewardModel& reward) { return reward.reward_present_flg != 0; });
        popup = PopupItem::createPopupItemMiniEnd("確認", m_text, close, present != rewards.end());
    }
    if (!popup)
        return false;
    setFrame(popup, visibleCentre());
    return true;
}

void PartnerBattleRewardEndPopup::callbackClose()
{
    if (m_closed)
        return;
    m_closed = true;
    engine::Director* director = engine::Director::getInstance();
    // Popping comes first: it takes this popup and the connect screen off the stack, so the new
    // list replaces the root with nothing old left above it.
    director->popToRootScene();
    if (MyScene* list = PartnerBattleRewardScene::scene(m_kind, false))
        director->replaceRootScene(list);
}
