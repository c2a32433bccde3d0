/*
 * Decides by quest kind which quests a list holds and how its mask, header and counters behave,
 * and builds the backgrounds and title areas around it. Nothing is kept between calls: the
 * branches compare the kind with numbers read from Define. The title builders share one pattern:
 * they measure down from the header's lower edge, put their node on the screen and answer a frame
 * with a margin. tableHeight takes that margin, so the header has to be measured before a title
 * area is built, and the title area before the list.
 */
#include "quest/screens/QuestSelectSceneSetup.h"

#include "quest/data/BaseQuestData.h"
#include "quest/data/EventListData.h"
#include "quest/data/QuestDataKinds.h"
#include "quest/data/SpecialEventQuestData.h"
#include "quest/screens/QuestStageSelectScene.h"
#include "quest/screens/QuestTitleFrame.h"

#include "core/DateTime.h"

#include "data/Define.h"
#include "ui/Layout.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>

std::vector<QuestModel> QuestSelectSceneSetup::questsOf(
    std::uint8_t questKind, std::uint32_t placeId, std::uint8_t difficulty)
{
    // The kinds differ in what narrows their list: the main quest uses place and difficulty, the
    // regular event and area aggression the place alone, the multi-difficulty event the difficulty
    // alone, and the rest neither. The RefPtr holds the data set until the chosen list has been
    // returned by value.
    const Define define = DefineUtil::getDefine();
    const engine::RefPtr<BaseQuestData> data(BaseQuestData::createDataSet(questKind));
    if (!data)
        return {};
    if (questKind == define.DEF_QUEST_KIND_MAIN)
        return data->getQuestListRefineStageDifficulty(placeId, difficulty, false);
    if (questKind == define.DEF_QUEST_KIND_REGULAR_EVENT)
        return data->getQuestListRefineStage(placeId, false);
    if (questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION)
        return data->getQuestListRefineStageTime(placeId);
    if (questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI)
        return data->getQuestViewLimitData(difficulty, true);
    // Kinds not handled above are listed with difficulty 0, whatever place or difficulty was asked
    // for.
    std::vector<QuestModel> quests = data->getQuestViewLimitData(0, true);
    if (questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID) {
        const std::uint8_t raid = define.DEF_QUEST_FLG_RAID;
        // remove_if keeps the order of the quests it leaves, so the list order of the data set
        // survives: boss, A, B becomes A, B.
        quests.erase(std::remove_if(quests.begin(), quests.end(),
                         [raid](const QuestModel& quest) { return quest.quest_flg == raid; }),
            quests.end());
    }
    return quests;
}

void QuestSelectSceneSetup::saveDifficulty(std::uint8_t questKind, std::uint8_t difficulty)
{
    const Define define = DefineUtil::getDefine();
    if (questKind == define.DEF_QUEST_KIND_MAIN)
        QuestData::lastSelectDifficulty(difficulty);
    else if (questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI)
        SpecialEventQuestData::lastSelectDifficulty(difficulty);
}

std::optional<int> QuestSelectSceneSetup::maskZ(std::uint8_t questKind)
{
    const Define define = DefineUtil::getDefine();
    // 0 is the depth addMapBackground gives its picture; the -1 of the guild and partner kinds
    // lies below that.
    if (questKind == define.DEF_QUEST_KIND_MAIN || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION)
        return 0;
    if (questKind == define.DEF_QUEST_KIND_GUILD || questKind == define.DEF_QUEST_KIND_GUILD_BATTLE
        || questKind == define.DEF_QUEST_KIND_PARTNER || questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE)
        return -1;
    return std::nullopt;
}

bool QuestSelectSceneSetup::addSceneMask(engine::Node* screen, int z)
{
    // The name set below is what this test finds, so a second call leaves the first mask in place,
    // even when it asks for another depth.
    if (!screen || screen->getChildByName(kMaskName))
        return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::LayerColor* mask
        = engine::LayerColor::create(engine::Color4B(0, 0, 0, kMaskAlpha), visible.width, visible.height);
    mask->setName(kMaskName);
    mask->setPosition(engine::Vec2::ZERO);
    screen->addChild(mask, z);
    return true;
}

bool QuestSelectSceneSetup::usesSpecialEventHeader(std::uint8_t questKind)
{
    const Define define = DefineUtil::getDefine();
    return questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA
        || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION
        || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID
        || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI;
}

bool QuestSelectSceneSetup::showsCounter(std::uint8_t questKind, std::uint8_t situation)
{
    const Define define = DefineUtil::getDefine();
    if (questKind == define.DEF_QUEST_KIND_GUILD || questKind == define.DEF_QUEST_KIND_GUILD_BATTLE)
        return situation == 1;
    return questKind == define.DEF_QUEST_KIND_PARTNER || questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE;
}

engine::Size QuestSelectSceneSetup::cellSize()
{
    // The sprite is made just to be measured. A picture 60 points high gives a row of 95.
    engine::Sprite* button = Layout::createSpriteOrEmpty(kCellImage);
    return engine::Size(320, button->getContentSize().height + 35);
}

float QuestSelectSceneSetup::tableHeight(float visibleHeight, float footerHeight, float headerHeight, float titleMargin)
{
    // The 5 lets the list reach slightly into the space above it. Visible 568, footer 50, header
    // 60 and margin 66 leave 568 - 50 - 60 + 5 - 66 = 397.
    return visibleHeight - footerHeight - headerHeight + 5 - titleMargin;
}

namespace {

engine::Size visibleSize()
{
    return engine::Director::getInstance()->getVisibleSize();
}

engine::Vec2 visibleOrigin()
{
    return engine::Director::getInstance()->getVisibleOrigin();
}

// The yellow tab behind a title, at the title's place.
engine::Node* addTab(engine::Node* screen, const engine::Vec2& at, float height)
{
    // Depth 2 keeps the tab behind the banners and plates, which go on at 3.
    engine::Scale9Sprite* tab = Layout::makeWindowTabThickSingleLineYellow(engine::Size(visibleSize().width, height));
    tab->setPosition(at);
    screen->addChild(tab, 2);
    return tab;
}

} // namespace

void QuestSelectSceneSetup::addCentredBackground(engine::Node* screen, engine::Node* picture, int z)
{
    if (!screen || !picture)
        return;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    picture->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    screen->addChild(picture, z);
}

void QuestSelectSceneSetup::addMapBackground(
    engine::Node* screen, engine::Node* picture, const AreaModel& area, float headerHeight)
{
    if (!screen || !picture)
        return;
    picture->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    // The centred form is the one the stage map uses after an area change, so with the same header
    // height the area stands in the same spot on map and list.
    picture->setPosition(QuestStageSelectScene::mapPosition(area, headerHeight, true));
    screen->addChild(picture, 0);
}

QuestSelectSceneSetup::TitleArea QuestSelectSceneSetup::addEventBanner(
    engine::Node* screen, std::uint32_t stageId, float headerHeight, std::int32_t now)
{
    const EventListModel event = EventListData::getInstance()->getEventData(stageId);
    engine::Sprite* banner = EventListData::getEventBannerImg(event.bannerImgId);
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const engine::Size size = banner->getContentSize();
    // The banner's top edge ends 4 points below the header. With a visible height of 568, a header
    // of 60 and a banner of 80, the centre lies at 568 - 60 - 40 - 4 = 464, plus the origin.
    const engine::Vec2 at(
        origin.x + visible.width * 0.5f, visible.height - headerHeight - size.height * 0.5f - 4 + origin.y);
    banner->setPosition(at);
    screen->addChild(banner, 3);

    engine::Label* text = Layout::createDefaultLabel(DateTime::getRemainTimeStr(now, event.endDate, "残り"), 10);
    engine::Scale9Sprite* plate = Layout::makeWhiteFrameGrayTime(engine::Size(text->getContentSize().width + 15, 20));
    plate->setAnchorPoint(engine::Vec2(1, 0.5f));
    plate->setPosition(size.width - 3, 10);
    text->setAnchorPoint(engine::Vec2(0.5f, 0));
    text->setPosition(plate->getContentSize().width * 0.5f, 5);
    plate->addChild(text);
    engine::Sprite* clock = Layout::createSpriteOrEmpty(kClock);
    // The clock hangs over the plate's left end: a picture 20 wide is centred at -5 and reaches
    // from -15 to 5.
    clock->setPosition(5 - clock->getContentSize().width * 0.5f, plate->getContentSize().height * 0.5f);
    plate->addChild(clock);
    banner->addChild(plate);
    // The tab shares the banner's centre and stands out 15 points above and below it. The tab, not
    // the banner, is the frame answered; a banner of 80 gives a tab of 110 and a margin of 103.
    return { addTab(screen, at, size.height + 30), size.height + 23 };
}

QuestSelectSceneSetup::TitleArea QuestSelectSceneSetup::addStageTitle(
    engine::Node* screen, const StageModel& stage, float headerHeight)
{
    QuestTitleFrame* frame = QuestTitleFrame::create(stage.name);
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const engine::Size size = frame->getContentSize();
    const engine::Vec2 at(
        origin.x + visible.width * 0.5f, visible.height - headerHeight - size.height * 0.5f - 6 + origin.y);
    frame->setPosition(at);
    screen->addChild(frame, 3);
    engine::Label* number = Layout::createDefaultLabel("No." + std::to_string(stage.stage_id), 11.9f);
    number->setTextColor(engine::Color4B(0, 242, 255, 255));
    number->enableOutline(engine::Color4B::BLACK, 1);
    number->setAnchorPoint(engine::Vec2(0, 0.5f));
    number->setPosition(20, size.height - 10);
    frame->addChild(number);
    return { addTab(screen, at, size.height + 33), size.height + 26 };
}

QuestSelectSceneSetup::TitleArea QuestSelectSceneSetup::addEventTitle(
    engine::Node* screen, const std::string& eventName, float headerHeight)
{
    const engine::Size plateSize(290, 40);
    engine::Scale9Sprite* plate = Layout::makeQuestTitleBase(plateSize);
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const engine::Vec2 at(
        origin.x + visible.width * 0.5f, visible.height - headerHeight - plateSize.height * 0.5f - 12 + origin.y);
    plate->setPosition(at);
    screen->addChild(plate, 3);
    engine::Label* name = Layout::createDefaultLabel(eventName, 14);
    name->enableOutline(engine::Color4B(112, 42, 0, 255), 1);
    // The name's centre moves 26 points right of the plate's middle, to 171, which leaves room for
    // the flag centred at 23.
    name->setPosition(26 + plateSize.width * 0.5f, plateSize.height * 0.5f - 7);
    plate->addChild(name);
    engine::Sprite* flag = Layout::createSpriteOrEmpty(kEventFlag);
    flag->setPosition(23, plateSize.height * 0.5f);
    plate->addChild(flag);
    return { addTab(screen, at, plateSize.height + 50), plateSize.height + 35 };
}

QuestSelectSceneSetup::TitleArea QuestSelectSceneSetup::addRaidFrame(engine::Node* screen, float headerHeight)
{
    constexpr float kHeight = 200;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    // No gap here: the tab starts at the header's lower edge, and the margin adds 5 points below
    // it.
    const engine::Vec2 at(origin.x + visible.width * 0.5f, visible.height - headerHeight - kHeight * 0.5f + origin.y);
    return { addTab(screen, at, kHeight), kHeight + 5 };
}

QuestSelectSceneSetup::TitleArea QuestSelectSceneSetup::addStrip(engine::Node* screen, float headerHeight)
{
    constexpr float kHeight = 18;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    // Alpha 0 makes the strip invisible; it is there to be the frame. A colour layer is placed by
    // its lower left corner, so the whole height is subtracted, not half. The margin of 35 leaves
    // 17 points under the strip.
    engine::LayerColor* strip = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), visible.width, kHeight);
    strip->setPosition(origin.x, visible.height - headerHeight - kHeight + origin.y);
    screen->addChild(strip, 3);
    return { strip, 35 };
}
