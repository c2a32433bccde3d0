/*
 * Runs the steps after a quest clear as a chain of timers. init copies the rewards, takes the
 * unlocked letter backgrounds out of storage and starts rewardAnimSceneTransition, which walks the
 * rewards with m_cursor. The chain ends in nextScene or, at an area clear reward, in otherScene;
 * both push the remaining background notices through letterPopScene before changing the scene.
 * m_announced counts the notices handed out so far. The second class builds one such notice, and
 * closing it lets the waiting chain go on.
 */
#include "quest/screens/QuestClearRewardScene.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "letter/data/UserLetterBg.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestDataKinds.h"
#include "quest/data/SpecialEventQuestData.h"
#include "quest/screens/QuestPushScene.h"
#include "quest/screens/QuestStageSelectScene.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <optional>

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

// Held in a function so that the callback exists from its first use, whatever the order of static
// initialisation; it is empty until setTreasureScene fills it.
QuestClearRewardScene::TreasureScene& treasureScene()
{
    static QuestClearRewardScene::TreasureScene s_scene;
    return s_scene;
}

QuestLetterBgUnlockPopupScene::BgThumbnail& bgThumbnail()
{
    static QuestLetterBgUnlockPopupScene::BgThumbnail s_thumbnail;
    return s_thumbnail;
}

// Accepts null, so a builder that returns no scene simply skips that step and the chain continues.
void push(engine::Scene* scene)
{
    if (scene)
        director()->pushScene(scene);
}

} // namespace

void QuestClearRewardScene::setTreasureScene(TreasureScene scene) { treasureScene() = std::move(scene); }

MyScene* QuestClearRewardScene::scene(
    engine::Node* /*layer*/, const QuestSelectScene::Rewards& rewards, std::uint8_t questKind)
{
    QuestClearRewardScene* screen = create(rewards, questKind);
    return screen ? QuestPushScene::wrap(screen) : nullptr;
}

QuestClearRewardScene* QuestClearRewardScene::create(const QuestSelectScene::Rewards& rewards, std::uint8_t questKind)
{
    auto* screen = new QuestClearRewardScene();
    return engine::autoreleaseIfInitialised(screen, screen->init(rewards, questKind));
}

bool QuestClearRewardScene::init(const QuestSelectScene::Rewards& rewards, std::uint8_t questKind)
{
    if (!engine::Layer::init())
        return false;
    // Copied before m_cursor is set, because the cursor points into this member. m_rewards must
    // not be replaced or changed while the chain runs.
    m_rewards = rewards;
    m_questKind = questKind;
    const VariantMap entry = BaseQuestData::readEntryQuestData();
    m_questId = static_cast<std::uint32_t>(ServerResponse::getIVal(entry, "quest_id", 0));
    // Missing entry data reads as not hosted; a type 2 reward can still turn the flag on later.
    m_goBackFlg = ServerResponse::getIVal(entry, "host_flg", 0) != 0;
    // Read and dropped at once: leaving early must not announce them again.
    m_unlocked = UserLetterBg::getData(UserLetterBg::readUnlockData());
    UserLetterBg::deleteUnlockData();
    if (!getChildByName("define_scene_mask")) {
        const engine::Size visible = director()->getVisibleSize();
        engine::LayerColor* mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), visible.width, visible.height);
        mask->setPosition(0, 0);
        addChild(mask, 0, "define_scene_mask");
    }
    m_cursor = m_rewards.begin();
    // Started by a timer because init runs before this screen has been pushed; an animation pushed
    // from here would go under it.
    scheduleOnce([this](float) { rewardAnimSceneTransition(); }, 0.1f, "reward_Animation");
    return true;
}

// Handles one reward per call and then schedules itself. With types 1, 2 and 4, the first call
// pushes type 1, the second pushes type 2 and sets m_goBackFlg, and the third hands over to
// otherScene.
void QuestClearRewardScene::rewardAnimSceneTransition()
{
    if (m_cursor == m_rewards.end()) {
        scheduleOnce([this](float) { nextScene(); }, 0.1f, "pop_scene");
        return;
    }
    const std::uint8_t type = m_cursor->first;
    // The cursor is left on this entry, since otherScene reads the reward from it, also when it is
    // called again after a notice.
    if (type == kAreaClearType) {
        otherScene();
        return;
    }
    if (treasureScene())
        push(treasureScene()(type, m_cursor->second));
    if (type == kGoBackType)
        m_goBackFlg = true;
    ++m_cursor;
    // Each reward its own key; the schedule waits while the animation is on top.
    scheduleOnce([this](float) { rewardAnimSceneTransition(); }, 0.1f,
        std::string("reward_Animation_") + static_cast<char>(type));
}

// Pushes the notice at index m_announced and then advances it, so each background is shown once,
// whichever of nextScene and otherScene is calling.
void QuestClearRewardScene::letterPopScene()
{
    if (m_announced >= m_unlocked.size())
        return;
    push(QuestLetterBgUnlockPopupScene::scene(m_unlocked[m_announced]));
    ++m_announced;
}

void QuestClearRewardScene::nextScene()
{
    if (m_announced < m_unlocked.size()) {
        letterPopScene();
        // letterPopScene has already raised the count, so two backgrounds use the keys
        // pop_scene_next1 and pop_scene_next2, and the third call finds none left and leaves. The
        // new key always differs from that of the timer now firing.
        scheduleOnce([this](float) { nextScene(); }, 0.1f, "pop_scene_next" + std::to_string(m_announced));
        return;
    }
    if (m_goBackFlg) {
        director()->popScene();
        return;
    }
    // Reached when the screen is not simply popped: the remembered scene, or the lobby if there is
    // none, becomes the new root.
    engine::Scene* next = BaseQuestData::getEntrySceneData(false);
    if (!next)
        next = SceneTable::create(SceneTable::Screen::Lobby);
    if (next)
        director()->replaceRootScene(next);
}

// Shows the outstanding notices first, as the replaceScene calls below remove this screen and its
// timers with it.
void QuestClearRewardScene::otherScene()
{
    if (m_announced < m_unlocked.size()) {
        letterPopScene();
        scheduleOnce([this](float) { otherScene(); }, 0.1f, "other_scene" + std::to_string(m_announced));
        return;
    }
    const Define define = DefineUtil::getDefine();
    const RewardModel reward = m_cursor->second;
    if (m_questKind == define.DEF_QUEST_KIND_MAIN) {
        const engine::RefPtr<QuestData> data(QuestData::create());
        // The entry data holds just the quest id, so the area is found step by step: quest to
        // stage, stage to area, and the area gives the world.
        const StageModel stage = data->getStageData(data->getQuestData(m_questId).stage_id);
        const AreaModel area = data->getAreaData(stage.area_id);
        director()->replaceScene(QuestStageSelectScene::scene(area.world_id, area.area_id, false, reward, false));
        return;
    }
    const std::optional<SpecialEventQuestData::OpenEvent> event = SpecialEventQuestData::getOpenEvent();
    if (m_questKind != define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION || !event)
        return;
    // The quest data comes from the open event's own kind, and the event id is passed on because
    // the event map is opened by event and area instead of world.
    const engine::RefPtr<BaseQuestData> data(SpecialEventQuestData::getQuestKindToQuestData(event->questKind));
    if (!data)
        return;
    const StageModel stage = data->getStageData(data->getQuestData(m_questId).stage_id);
    director()->replaceScene(
        QuestStageSelectScene::sceneSpecialEvent(event->eventId, stage.area_id, false, reward, false));
}

// ---- The letter background notice ----

void QuestLetterBgUnlockPopupScene::setBgThumbnail(BgThumbnail thumbnail) { bgThumbnail() = std::move(thumbnail); }

MyScene* QuestLetterBgUnlockPopupScene::scene(const LetterBgData& background)
{
    // Taken before the popup is created, so the picture can only hold what was there before it.
    engine::RenderTexture* snapshot = getNowSceneRender();
    QuestLetterBgUnlockPopupScene* popup = create(background);
    return popup ? sceneOver(popup, snapshot, kSceneTag) : nullptr;
}

QuestLetterBgUnlockPopupScene* QuestLetterBgUnlockPopupScene::create(const LetterBgData& background)
{
    auto* popup = new QuestLetterBgUnlockPopupScene();
    return engine::autoreleaseIfInitialised(popup, popup->init(background));
}

bool QuestLetterBgUnlockPopupScene::init(const LetterBgData& background)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // The pop uncovers the reward screen, whose pending timer then pushes the next notice or
    // leaves.
    PopupBase* frame = PopupBase::createPopupSizeSpecification({ 300, 350 }, " 確認 ", "閉じる",
        [](engine::Ref*) { director()->popScene(); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    const engine::Size size = frame->getContentSize();
    engine::Node* thumb = bgThumbnail() ? bgThumbnail()(background.imgId) : nullptr;
    // An empty sprite of fixed size stands in for the picture, so the mount below still gets a
    // sensible size.
    if (!thumb) {
        thumb = engine::Sprite::create();
        thumb->setContentSize({ 160, 90 });
    }
    const engine::Size thumbSize = thumb->getContentSize();
    // In a frame 350 high, a thumbnail 90 high is centred at 175 + 45 - 50 = 170. Its lower edge
    // stays at 125 for any height, so taller pictures grow upwards, away from the name strip.
    const engine::Vec2 at(size.width * 0.5f, size.height * 0.5f + thumbSize.height * 0.5f - 50);
    engine::Scale9Sprite* base = Layout::makeLightBrownBase({ thumbSize.width * 1.05f, thumbSize.height * 1.05f });
    base->setPosition(at);
    frame->addChild(base, 1);
    thumb->setPosition(at);
    frame->addChild(thumb, 2);
    engine::Scale9Sprite* strip = Layout::makeLightBrownBase({ size.width * 0.85f, 30 });
    strip->setPosition(size.width * 0.5f, 90 + 8);
    frame->addChild(strip, 1);
    engine::Label* name = Layout::createDefaultLabel(background.name, 16);
    name->setPosition(size.width * 0.5f, 90);
    frame->addChild(name, 2);
    engine::Label* text = Layout::createDefaultLabel(kText, 17);
    text->setHorizontalAlignment(engine::TextHAlignment::Center);
    // kText has two lines; the smaller line height draws them closer together.
    text->setLineHeight(text->getLineHeight() * 0.6f);
    text->setPosition(size.width * 0.5f, 270);
    frame->addChild(text, 2);
    return true;
}
