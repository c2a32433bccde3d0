/*
 * Builds the top page of the open special event and routes its taps to the other event screens.
 * With a download asked for, event data comes first and resource files second; downloadEnd() then
 * draws the page, hands over to the reward screen, or pushes the period popup when no event is
 * open. The page is a single scrolled node filled from the bottom up: stack() puts a block at
 * m_height and raises it, so call order is screen order from the lower edge. Scene changes decided
 * too early wait in m_onStage. Neighbouring screens mostly come from the openers of
 * SpecialEventScreens, and an unset opener leaves its tap without effect.
 */
#include "event/screens/SpecialEventScene.h"

#include "event/data/SpecialEventBase.h"
#include "event/data/SpecialEventData.h"
#include "event/data/SpecialEventKindData.h"
#include "event/data/UserSpecialEventChip.h"
#include "event/data/SpecialEventRaidData.h"
#include "event/data/UserSpecialEventRaidHelpRequestData.h"
#include "event/requests/SpecialEventDownloadConnect.h"
#include "event/screens/SpecialEventPeriodPopup.h"
#include "event/screens/SpecialEventQuestScene.h"
#include "event/screens/SpecialEventScreens.h"
#include "quest/data/SpecialEventQuestData.h"
#include "reward/data/RewardOperation.h"

#include "core/DateTime.h"
#include "data/Define.h"
#include "data/ResourceDownloadConnect.h"
#include "ui/Footer.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/MyTransition.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"
#include "ui/UiCaution.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <climits>
#include <map>
#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kDateFormat = "Y年m月d日 H:i";
constexpr float kButtonFontSize = 13;
constexpr float kCautionWidth = 290;
constexpr float kCautionFontSize = 11;
constexpr float kCautionMargin = 10;
constexpr float kBalloonHeight = 40;
constexpr float kFadeSeconds = 0.3f;

// Formats with the Japan offset instead of the device's own zone, so players in different zones
// read the same period on the ribbon.
std::string japanTime(std::int32_t t) { return DateTime::format(kDateFormat, t, DateTime::TimeDiff::Japan); }

engine::Label* outlinedLabel(const std::string& text, float size, const engine::Color3B& outline)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->enableOutline(engine::Color4B(outline, 255), 1);
    return label;
}

// A dark brown base, anchored at its right middle, with the value right
// aligned before its icon.
engine::Node* valueBase(std::int32_t value, const char* name, const char* icon, float width = 105, float fontSize = 13)
{
    const engine::Size size(width, 26);
    engine::Scale9Sprite* base = Layout::makeDarkBrownBase(size);
    base->setAnchorPoint(engine::Vec2(1, 0.5f));
    engine::Label* label = Layout::createDefaultLabel(std::to_string(value), fontSize);
    label->setName(name);
    // The text is anchored at its right end, so longer numbers grow to the left and never push
    // into the icon. In the default base, 105 wide, the digits end at x 81 and the icon is centred
    // at 93.
    label->setAnchorPoint(engine::Vec2(1, 0.5f));
    label->setPosition(size.width - 24, size.height / 2);
    base->addChild(label);
    engine::Sprite* picture = Layout::createSpriteOrEmpty(icon);
    picture->setPosition(size.width - 12, size.height / 2);
    base->addChild(picture);
    return base;
}

} // namespace

// The layer has to be a direct child of the returned scene, because whenOnStage() compares its
// parent with the director's running scene. If the layer could not be created, the scene is still
// returned, only empty.
MyScene* SpecialEventScene::scene(std::uint8_t nextScene, bool download)
{
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    MyScene* scene = MyScene::create();
    if (SpecialEventScene* layer = create(nextScene, download))
        scene->addChild(layer);
    return scene;
}

SpecialEventScene* SpecialEventScene::create(std::uint8_t nextScene, bool download)
{
    auto* layer = new SpecialEventScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(nextScene, download));
}

// Without a download, downloadEnd() runs in here, before scene() has given the layer a parent.
// Drawing is fine at that point, but a scene change is not, which is why downloadEnd() passes
// those through whenOnStage().
bool SpecialEventScene::init(std::uint8_t nextScene, bool download)
{
    if (!engine::Layer::init())
        return false;
    m_nextScene = nextScene;
    m_download = download;
    if (download)
        startDownload();
    else
        downloadEnd();
    return true;
}

// Two requests in sequence: the event data, and only once that has finished, the resource files.
// Drawing starts from the success callback of the second. A failure of either one leaves for the
// lobby, as the page has nothing to show yet. Both requests are added as children of this layer
// before connect(), and their callbacks are set by then too.
void SpecialEventScene::startDownload()
{
    auto* request = SpecialEventDownloadConnect::create();
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate([this] {
        ResourceDownloadConnect* resources = ResourceDownloadConnect::create();
        resources->setEndRemoveFlg(true);
        resources->setSuccessCallback([this] { downloadEnd(); });
        // The files' error popup was given up: nothing is drawn to stay on.
        resources->setErrorCallback([] { SpecialEventScreens::returnToLobby(); });
        addChild(resources, INT_MAX);
        resources->connect();
    });
    request->setOnErr([] { SpecialEventScreens::returnToLobby(); });
    addChild(request);
    request->connect();
}

// Runs the action at once when the parent scene is the one on stage, otherwise keeps it for
// onEnterTransitionDidFinish(). Replacing or pushing from a scene that is not yet current would
// act on the previous scene instead. There is room for a single waiting action: a second call
// before the transition ends overwrites the first.
void SpecialEventScene::whenOnStage(std::function<void()> action)
{
    if (isRunning() && getParent() && engine::Director::getInstance()->getRunningScene() == getParent())
        action();
    else
        m_onStage = std::move(action);
}

void SpecialEventScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    // The scroll view exists only after drawPage(), so it is unset here while a download is still
    // going on, or when the popup or the reward screen takes the place of the page.
    if (m_scrollView) {
        m_scrollView->setTouchEnabled(false);
        m_scrollView->setTouchEnabled(true);
    }
    // The member is emptied before the action is called, so the action runs once even if this
    // method is entered again later, and it may itself store a new one through whenOnStage().
    if (std::function<void()> action = std::exchange(m_onStage, nullptr))
        action();
}

// Decides what the scene shows, and does so once: m_drawn is set on each path that draws or
// leaves, so a repeated call cannot stack a second page on the first or change scene twice.
void SpecialEventScene::downloadEnd()
{
    if (m_drawn)
        return;
    SpecialEventBase* event = SpecialEventData::getInstance()->getOpenEventKindData();
    // No open event: the popup is pushed over this scene, which stays undrawn beneath it.
    if (!event) {
        m_drawn = true;
        whenOnStage([] { engine::Director::getInstance()->pushScene(SpecialEventPeriodPopup::scene()); });
        return;
    }
    if (m_nextScene == kNextReward) {
        // Until the reward screen is installed the top page stands in for it.
        if (const auto& reward = SpecialEventScreens::getOpeners().rewardScreen) {
            m_drawn = true;
            // The opener is captured as a copy, since the action may run only after the
            // transition, when the reference taken above is long out of scope. If it yields no
            // scene, the current one stays.
            whenOnStage([reward] {
                if (engine::Scene* next = reward())
                    engine::Director::getInstance()->replaceScene(next);
            });
            return;
        }
    } else if (m_nextScene != kNextTop) {
        return;
    }
    m_drawn = true;
    drawPage(*event);
}

// Draws the whole page in one pass. m_content and m_height must be set before the first block,
// since the frame builders read the width and stack() reads both; the scroll view can come only
// after the last block, when the total height is known. The event reference is used while drawing
// and is not kept: the tap handlers ask SpecialEventData for it again.
void SpecialEventScene::drawPage(SpecialEventBase& event)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // Kept for callbackQuest(), which picks its destination by the kind that was drawn.
    m_questKind = event.getQuestKind();

    m_footer = Footer::create();
    const float footerHeight = m_footer->getContentSize().height;
    m_footer->setPosition(origin.x + visible.width / 2, origin.y + footerHeight / 2);
    addChild(m_footer, Footer::kLocalZ);
    engine::Sprite* background = event.getBgImg();
    if (!background)
        background = Layout::createSpriteOrEmpty(kBackground);
    background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
    addChild(background, -1);

    m_content = engine::Node::create();
    // Only the width counts for now, as the blocks are centred on it. The height is filled in once
    // stacking is done.
    m_content->setContentSize(engine::Size(visible.width, 0));
    m_height = kStart;

    UiCaution* caution = UiCaution::create(
        event.getCautionTopTitle(), event.getCautionTopMsg(), kCautionWidth, kCautionFontSize, kCautionMargin);
    if (caution)
        stack(caution, kGap);

    const SpecialEventOpeners& openers = SpecialEventScreens::getOpeners();
    // The opener may be unset or give no banner; then the balloon and the touch are left out with
    // it, and the next block moves down into the space. The balloon goes in after the banner and
    // so sits on top of it, as wide as the banner.
    if (engine::Node* banner = openers.gachaBanner ? openers.gachaBanner(event.getGachaBannerImgId()) : nullptr) {
        stack(banner, kGap);
        engine::Scale9Sprite* balloon = Layout::makeWhiteBalloon(engine::Size(banner->getContentSize().width, kBalloonHeight));
        engine::Label* text = Layout::createDefaultLabel(kGachaBalloonText, 13);
        text->setTextColor(NamedColor::PINK_4B);
        text->setPosition(balloon->getContentSize().width / 2, balloon->getContentSize().height / 2);
        balloon->addChild(text);
        stack(balloon, 0);
        // Its own touch sound, and no dragging check: a drag's release is no tap.
        TouchNode* touch = TouchNode::addTouchNode(
            banner,
            [](engine::Ref*) {
                // Looked up at the moment of the tap, so an opener installed after drawing still
                // works. The fade receives its own copy, because it calls the function later than
                // this handler.
                const auto& gacha = SpecialEventScreens::getOpeners().gacha;
                if (gacha)
                    MyTransition::fadeReplace([gacha] { return gacha(1); });
            },
            nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
        touch->setEffectiveRangeNode(m_content);
    }
    if (engine::Node* pickup = openers.pickupView ? openers.pickupView(event.getPickup(), kPickupTitle) : nullptr)
        stack(pickup, 0);
    addKindBlock(event);
    addButtons();
    addTopBanner(event);
    stack(Layout::createSpriteOrEmpty(kTitlePlate), 0);

    // Must follow the last stack() call: a block added later would lie above the scrollable
    // height.
    m_content->setContentSize(engine::Size(visible.width, m_height));
    const engine::Size viewSize(visible.width, visible.height - footerHeight);
    m_scrollView = engine::ui::ScrollView::create(viewSize, m_content);
    m_scrollView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_scrollView->setAnchorPoint(engine::Vec2(0, 0));
    m_scrollView->setPosition(origin + engine::Vec2(0, footerHeight));
    // Scrolls to the top of the page at the start, as offset 0 would show its lower end. With a
    // view 400 high and 900 of content the offset is -500, which brings the content's upper edge
    // level with the view's.
    m_scrollView->setContentOffset(engine::Vec2(0, viewSize.height - m_height));
    addChild(m_scrollView);

    scheduleUpdate();
    KeyBoardBase* keys = KeyBoardBase::create(0);
    keys->setCallBackAndroidBackKey([this] { returnScene(); });
    addChild(keys);

    // Uncovers the finished page after a download. The black layer lies above the page and the
    // footer, fades out in 0.3 seconds and then removes itself, so it does not stay behind as an
    // invisible child.
    if (m_download) {
        engine::LayerColor* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
        black->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
        addChild(black, INT_MAX - 1);
    }
}

// Places a block centred with its lower edge at m_height, then moves m_height past it and the gap.
// From 100, a block 60 high with a gap of 8 covers 100 to 160 and leaves 168 for the next. The gap
// therefore lies above the block, and a negative one makes the next block overlap. A null block is
// skipped and takes no space.
void SpecialEventScene::stack(engine::Node* block, float gap)
{
    if (!block)
        return;
    // The bounding box, unlike the content size, includes the node's scale, so a scaled block
    // takes up the height it really covers.
    const engine::Size size = block->getBoundingBox().size;
    const float x = m_content->getContentSize().width / 2;
    // Such a node is positioned by its lower left corner whatever its anchor is, so half the width
    // is subtracted by hand to centre it.
    if (block->isIgnoreAnchorPointForPosition()) {
        block->setPosition(x - size.width / 2, m_height);
    } else {
        block->setAnchorPoint(engine::Vec2(0.5f, 0));
        block->setPosition(x, m_height);
    }
    m_content->addChild(block);
    m_height += size.height + gap;
}

// Turns a node into a button that calls a method of this scene. The node is registered without a
// touch sound and the handler plays the sound itself, after the dragging check; otherwise a scroll
// that begins on a button would click on release. The handler holds a plain pointer to this scene,
// so the node should live inside this page.
void SpecialEventScene::makeButton(engine::Node* node, const char* name, void (SpecialEventScene::*action)())
{
    node->setName(name);
    TouchNode* touch = TouchNode::addTouchNode(
        node,
        [this, action](engine::Ref*) {
            if (m_dragging)
                return;
            TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
            (this->*action)();
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None);
    touch->setEffectiveRangeNode(m_content);
}

// Chooses the middle part of the page by quest kind, comparing with Define values fetched at run
// time. A kind that matches none adds no block, and the buttons then follow directly on what was
// stacked before.
void SpecialEventScene::addKindBlock(SpecialEventBase& event)
{
    const Define define = DefineUtil::getDefine();
    const std::uint8_t kind = event.getQuestKind();
    if (kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA)
        layerDrawSinglePoint(event);
    else if (kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION)
        layerDrawAreaAggression(event);
    else if (kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID)
        layerDrawRaid(event);
    else if (kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI)
        layerDrawDifficultyMulti(event);
}

void SpecialEventScene::layerDrawSinglePoint(SpecialEventBase& event)
{
    addPointFrame(event);
    addJoinButton(event, kSimplePointJoin, false);
}

// The area frame is stacked first and so ends up below the point frame, with the join button above
// both.
void SpecialEventScene::layerDrawAreaAggression(SpecialEventBase& event)
{
    addAreaFrame(event);
    addPointFrame(event);
    addJoinButton(event, kAreaJoin, false);
}

void SpecialEventScene::layerDrawDifficultyMulti(SpecialEventBase& event)
{
    addChipFrame(event);
    addPointFrame(event);
    // The trade period may still run: the button closes with the event's own.
    addJoinButton(event, kMultiJoin, true);
}

// Adds the button that leads to the quests. With closesWithPeriod set and the current time outside
// the event's dates, the button is darkened, gets the closed ribbon and is given no touch at all.
// Without the flag it stays live whatever the date.
void SpecialEventScene::addJoinButton(SpecialEventBase& event, const char* image, bool closesWithPeriod)
{
    engine::Sprite* button = Layout::createSpriteOrEmpty(image);
    if (closesWithPeriod && !DateTime::checkDate(event.getStartDate(), event.getEndDate())) {
        // makeButton() would set this name; here it is set by hand, so the node is found under the
        // same name open or closed.
        button->setName(kQuestName);
        if (engine::Sprite* mask = Layout::makeMaskBlack(button, 200)) {
            mask->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
            button->addChild(mask);
        }
        engine::Sprite* ribbon = Layout::createSpriteOrEmpty(kClosedRibbon);
        ribbon->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
        button->addChild(ribbon);
    } else {
        makeButton(button, kQuestName, &SpecialEventScene::callbackQuest);
    }
    stack(button, kGap);
}

// Counts the unbroken run of conquered areas from the start; a conquered area after a gap does not
// count. For true, true, false, true the run is 2: lastConquered is 1, target is 2 and complete is
// false. With all of three conquered, lastConquered is 2, complete is true and there is no target.
// An empty list returns the defaults, since a run of 0 out of 0 would otherwise pass as complete.
SpecialEventScene::AreaProgress SpecialEventScene::getAreaProgress(const std::vector<bool>& conquered)
{
    AreaProgress progress;
    if (conquered.empty())
        return progress;
    std::size_t run = 0;
    while (run < conquered.size() && conquered[run])
        ++run;
    // With no area conquered the field stays empty, which differs from index 0, meaning that the
    // first area is done. It also keeps 0 - 1 from wrapping round in the unsigned type.
    if (run > 0)
        progress.lastConquered = run - 1;
    progress.complete = run == conquered.size();
    if (!progress.complete)
        progress.target = run;
    return progress;
}

namespace {

// The grey box of a reward to come: its thumbnail, and its name on a
// yellow plate beside it; the caller adds the line under the plate.
engine::Scale9Sprite* rewardBox(const RewardModel& reward, float width, const char* name)
{
    const engine::Size size(width, 60);
    engine::Scale9Sprite* box = Layout::makeGradGrayBg(size);
    box->setName(name);
    // A reward without a thumbnail leaves the left side blank; the name plate does not move.
    if (engine::Node* thumb = RewardOperation::getRewardThum(reward, true, false)) {
        thumb->setScale(0.9f);
        thumb->setPosition(34, size.height / 2);
        box->addChild(thumb);
    }
    // The plate runs from x 70, right of the thumbnail, to 10 short of the right edge: in a box
    // 300 wide it is 220 wide and ends at 290. It covers y 34 to 54 of the 60, which leaves the
    // strip around y 16 free for the caller's line.
    const engine::Size plateSize(size.width - 80, 20);
    engine::Scale9Sprite* plate = Layout::makeYellowPopup(plateSize);
    plate->setPosition(70 + plateSize.width / 2, size.height - 16);
    engine::Label* label = outlinedLabel(reward.reward_name, 10, NamedColor::DEEPYELLOW);
    label->setPosition(plateSize.width / 2, plateSize.height / 2);
    plate->addChild(label);
    box->addChild(plate);
    return box;
}

} // namespace

// Shows the point total, and under it either the next reward with its points or the completion
// ribbon. A total that is not available is shown as 0.
void SpecialEventScene::addPointFrame(SpecialEventBase& event)
{
    const float width = m_content->getContentSize().width;
    engine::Scale9Sprite* frame = Layout::makeSquareFrameBrown(engine::Size(width, kPointFrameHeight));
    const engine::Size size = frame->getContentSize();
    engine::Sprite* title = Layout::createSpriteOrEmpty(kTotalPointTitle);
    title->setAnchorPoint(engine::Vec2(0, 0.5f));
    title->setPosition(10, size.height - 22);
    frame->addChild(title);
    engine::Node* total = valueBase(getSpecialEventTotalPoint(&event).value_or(0), kTotalPointName, kPointIcon, 120, 17);
    total->setPosition(size.width - 10, size.height - 22);
    frame->addChild(total);
    const SpecialEventNextRewardBase* next = event.getNextRewardData();
    // No next reward, or one flagged as the end, means there is nothing left to announce, so the
    // frame is stacked with the ribbon alone. Both exits have to call stack(), or the frame would
    // never join the page.
    if (!next || next->getEndFlg()) {
        engine::Sprite* ribbon = Layout::createSpriteOrEmpty(kPointCompleteRibbon);
        ribbon->setName(kPointCompleteName);
        ribbon->setPosition(size.width / 2, size.height / 2 - 18);
        frame->addChild(ribbon);
        stack(frame, kGap);
        return;
    }
    engine::Scale9Sprite* box = rewardBox(next->getNextRewardModel(), size.width - 22, kNextRewardName);
    // Centred 18 below the middle to keep clear of the title row at the top of the frame.
    box->setPosition(size.width / 2, size.height / 2 - 18);
    frame->addChild(box);
    const engine::Size boxSize = box->getContentSize();
    engine::Label* until = Layout::createDefaultLabel("次の報酬まで", 12);
    until->setAnchorPoint(engine::Vec2(0, 0.5f));
    until->setPosition(72, 16);
    box->addChild(until);
    engine::Node* missing = valueBase(next->getNextRewardPoint(), kNextPointName, kPointIcon, 110, 12);
    missing->setPosition(boxSize.width - 8, 16);
    box->addChild(missing);
    stack(frame, kGap);
}

// Shows the area reached so far and the reward for the next one. The flags are collected in the
// order of the rewards, so the indices from getAreaProgress() can be used directly on the reward
// list.
void SpecialEventScene::addAreaFrame(SpecialEventBase& event)
{
    // An event of another class gives null here, and with it an empty list, so the method ends
    // without adding a frame.
    const auto* area = dynamic_cast<const SpecialEventAreaAggressionData*>(&event);
    const std::vector<AreaDominationRewardData> rewards
        = area ? area->getAreaDominationRewardAllData() : std::vector<AreaDominationRewardData> {};
    // Without area rewards there is no area to name.
    if (rewards.empty())
        return;
    const engine::RefPtr<BaseQuestData> quests(SpecialEventQuestData::getQuestKindToQuestData(event.getQuestKind()));
    // When there is no quest data each area counts as not conquered, and the first one becomes the
    // target.
    std::vector<bool> conquered;
    for (const AreaDominationRewardData& reward : rewards)
        conquered.push_back(quests && quests->getAreaDominationFlg(reward.area_id) != 0);
    const AreaProgress progress = getAreaProgress(conquered);

    const float width = m_content->getContentSize().width;
    engine::Scale9Sprite* frame = Layout::makeSquareFrameBrown(engine::Size(width, kPointFrameHeight));
    const engine::Size size = frame->getContentSize();
    engine::Sprite* title = Layout::createSpriteOrEmpty(kDominateTitle);
    title->setAnchorPoint(engine::Vec2(0, 0.5f));
    title->setPosition(10, size.height - 22);
    frame->addChild(title);
    const engine::Size baseSize(150, 26);
    engine::Scale9Sprite* base = Layout::makeDarkBrownBase(baseSize);
    base->setAnchorPoint(engine::Vec2(1, 0.5f));
    base->setPosition(size.width - 10, size.height - 22);
    frame->addChild(base);
    // The latest conquered area, or the first one while none is done. Index 0 is valid because an
    // empty list has already returned. With the first of three areas conquered, this names area 0
    // with the clear icon while the box below names area 1; with none conquered, both name area 0
    // and the mark is the ongoing one.
    const AreaDominationRewardData& shown = rewards[progress.lastConquered.value_or(0)];
    engine::Label* name = Layout::createDefaultLabel(shown.name, 12);
    name->setName(kAreaName);
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(8, baseSize.height / 2);
    base->addChild(name);
    engine::Sprite* mark = Layout::createSpriteOrEmpty(progress.lastConquered ? kAreaClearIcon : kAreaOngoing);
    mark->setName(kAreaMarkName);
    mark->setAnchorPoint(engine::Vec2(1, 0.5f));
    mark->setPosition(baseSize.width - 6, baseSize.height / 2);
    base->addChild(mark);
    if (progress.complete) {
        engine::Sprite* ribbon = Layout::createSpriteOrEmpty(kAreaCompleteRibbon);
        ribbon->setName(kAreaCompleteName);
        ribbon->setPosition(size.width / 2, size.height / 2 - 18);
        frame->addChild(ribbon);
        stack(frame, kGap);
        return;
    }
    // Past the complete branch the target is set, as the run stopped before the end of the list.
    const AreaDominationRewardData& target = rewards[progress.target.value_or(0)];
    engine::Scale9Sprite* box = rewardBox(target.reward, size.width - 22, kAreaTargetName);
    box->setPosition(size.width / 2, size.height / 2 - 18);
    frame->addChild(box);
    engine::Label* before = Layout::createDefaultLabel("次は", 12);
    before->setAnchorPoint(engine::Vec2(0, 0.5f));
    before->setPosition(72, 16);
    box->addChild(before);
    const engine::Size targetSize(130, 22);
    engine::Scale9Sprite* targetBase = Layout::makeDarkBrownBase(targetSize);
    targetBase->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Each part of the line starts 4 after the end of the one before. The first label's measured
    // width sets the start, so a change of its text or size moves the rest along.
    targetBase->setPosition(before->getPosition().x + before->getContentSize().width + 4, 16);
    box->addChild(targetBase);
    engine::Label* targetName = Layout::createDefaultLabel(target.name, 11);
    targetName->setTextColor(NamedColor::YELLOW_4B);
    targetName->setPosition(targetSize.width / 2, targetSize.height / 2);
    targetBase->addChild(targetName);
    engine::Label* after = Layout::createDefaultLabel("制覇で獲得", 12);
    after->setAnchorPoint(engine::Vec2(0, 0.5f));
    after->setPosition(targetBase->getPosition().x + targetSize.width + 4, 16);
    box->addChild(after);
    stack(frame, kGap);
}

// Shows how many of this event's chips the user holds, with the button to the event gacha below. A
// user without an entry for this event has 0.
void SpecialEventScene::addChipFrame(SpecialEventBase& event)
{
    const float width = m_content->getContentSize().width;
    engine::Scale9Sprite* frame = Layout::makeSquareFrameBrown(engine::Size(width, kChipFrameHeight));
    const engine::Size size = frame->getContentSize();
    engine::Sprite* title = Layout::createSpriteOrEmpty(kOwnChipTitle);
    title->setAnchorPoint(engine::Vec2(0, 0.5f));
    title->setPosition(10, size.height - 25);
    frame->addChild(title);
    const std::map<std::uint32_t, std::uint32_t> chips = UserSpecialEventChip::getInstance()->getUserChipList();
    // The id is checked before the cast, as a negative one would turn into a large unsigned key:
    // -1 becomes 4294967295. Both outcomes use the end of the same local map, so the comparison
    // below is valid.
    const auto held = event.getSpecialEventId() > 0 ? chips.find(static_cast<std::uint32_t>(event.getSpecialEventId()))
                                                    : chips.end();
    const std::uint32_t count = held == chips.end() ? 0 : held->second;
    // The count is unsigned but valueBase() takes a signed value, so it is capped first:
    // 3000000000 is shown as 2147483647 and not as a negative number.
    engine::Node* base = valueBase(static_cast<std::int32_t>(std::min<std::uint32_t>(count, INT32_MAX)), kChipName, kChipIcon);
    base->setPosition(size.width - 10, size.height - 25);
    frame->addChild(base);
    const engine::Size buttonSize(200, 36);
    engine::Scale9Sprite* button = Layout::makeBlueBtn(buttonSize);
    button->setName(kEventGachaName);
    button->setPosition(size.width / 2, 28);
    frame->addChild(button);
    engine::Label* caption = outlinedLabel("イベントガチャを引く", kButtonFontSize, NamedColor::DEEPBLUE);
    caption->setPosition(buttonSize.width / 2 + 10, buttonSize.height / 2);
    button->addChild(caption);
    engine::Sprite* mark = Layout::createSpriteOrEmpty(kChipIcon);
    mark->setPosition(20, buttonSize.height / 2);
    button->addChild(mark);
    // Its own touch sound, and no dragging check.
    TouchNode* touch = TouchNode::addTouchNode(
        button,
        [](engine::Ref*) {
            const auto& gacha = SpecialEventScreens::getOpeners().gacha;
            if (gacha)
                MyTransition::fadeReplace([gacha] { return gacha(4); });
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    touch->setEffectiveRangeNode(m_content);
    stack(frame, kGap);
}

// Shows the user's current raid points, with the button to the point exchange. The button is not
// tied to the event's own period here, and without raid data the points read 0.
void SpecialEventScene::addRaidTradeFrame()
{
    const SpecialEventRaidData* raid = getNowSpecialEventRaidData();
    const float width = m_content->getContentSize().width;
    engine::Scale9Sprite* frame = Layout::makeSquareFrameBrown(engine::Size(width, kRaidPointFrameHeight));
    const engine::Size size = frame->getContentSize();
    engine::Sprite* title = Layout::createSpriteOrEmpty(kCurrentPointTitle);
    title->setAnchorPoint(engine::Vec2(0, 0.5f));
    title->setPosition(10, size.height - 25);
    frame->addChild(title);
    engine::Node* base = valueBase(raid ? raid->getUserRaidData()->getPoint() : 0, kRaidPointName, kPointIcon);
    base->setPosition(size.width - 10, size.height - 25);
    frame->addChild(base);
    const engine::Size buttonSize(200, 36);
    engine::Scale9Sprite* button = Layout::makeYellowBtn(buttonSize);
    button->setPosition(size.width / 2, 28);
    frame->addChild(button);
    engine::Label* caption = outlinedLabel("イベントPT交換所へ", kButtonFontSize, NamedColor::DEEPYELLOW);
    caption->setPosition(buttonSize.width / 2 + 10, buttonSize.height / 2);
    button->addChild(caption);
    engine::Sprite* mark = Layout::createSpriteOrEmpty(kPointIcon);
    mark->setPosition(20, buttonSize.height / 2);
    button->addChild(mark);
    makeButton(button, kTradeName, &SpecialEventScene::callbackTrade);
    stack(frame, kGap);
}

// Stacks three blocks from the bottom up: the trade frame, the boss level and the row with the
// fight and help buttons. Without raid data the page is still drawn, with zeros for the numbers.
void SpecialEventScene::layerDrawRaid(SpecialEventBase& event)
{
    addRaidTradeFrame();
    const SpecialEventRaidData* raid = getNowSpecialEventRaidData();
    const UserSpecialEventRaidBase* user = raid ? raid->getUserRaidData() : nullptr;
    const float width = m_content->getContentSize().width;

    engine::Scale9Sprite* level = Layout::makeSquareFrameBrown(engine::Size(width, kRaidLevelFrameHeight));
    engine::Sprite* title = Layout::createSpriteOrEmpty(kBossLvTitle);
    title->setAnchorPoint(engine::Vec2(0, 0.5f));
    title->setPosition(10, kRaidLevelFrameHeight / 2);
    level->addChild(title);
    engine::Node* base = valueBase(user ? user->getSubjugationLv() : 0, kBossLvName, kBossLvIcon);
    base->setPosition(width - 10, kRaidLevelFrameHeight / 2);
    level->addChild(base);
    stack(level, kGap);

    // Fight and help side by side; both close with the event's own period
    // while the trade above stays open until the trade end.
    const bool open = DateTime::checkDate(event.getStartDate(), event.getEndDate());
    engine::Sprite* fight = Layout::createSpriteOrEmpty(kRaidFight);
    engine::Sprite* help = Layout::createSpriteOrEmpty(kRaidHelp);
    // The row is as high as the taller picture plus the 18 for the plate, so neither button
    // reaches into the block above when their heights differ.
    const float buttonHeight = std::max(fight->getContentSize().height, help->getContentSize().height);
    const float plateHeight = 18;
    engine::Node* row = engine::Node::create();
    row->setContentSize(engine::Size(width, buttonHeight + plateHeight));
    // The buttons are centred on the first and third quarter of the width, at 80 and 240 for 320,
    // and stand on the strip reserved for the plate. The strip is kept even when the buttons are
    // closed, so the row has the same height either way.
    for (auto [button, offset] : { std::pair { fight, -width / 4 }, std::pair { help, width / 4 } }) {
        button->setAnchorPoint(engine::Vec2(0.5f, 0));
        button->setPosition(width / 2 + offset, plateHeight);
        row->addChild(button);
    }
    if (!open) {
        // Closed buttons are tinted grey and named but get no touch. The early return below also
        // leaves out the plate and the help badge.
        for (engine::Sprite* button : { fight, help }) {
            button->setColor(engine::Color3B(160, 160, 160));
            button->setName(button == fight ? kQuestName : kHelpName);
        }
        engine::Sprite* ribbon = Layout::createSpriteOrEmpty(kClosedRibbon);
        ribbon->setName(kClosedRibbonName);
        ribbon->setPosition(width / 2, plateHeight + 48);
        row->addChild(ribbon);
        stack(row, kGap);
        return;
    }
    engine::Scale9Sprite* plate = Layout::makeWhiteFrameGrayTime(engine::Size(90, plateHeight));
    // A quarter of the width in, which puts the plate right under the fight button.
    plate->setPosition(width / 4, plateHeight / 2);
    row->addChild(plate);
    engine::Sprite* norapIcon = Layout::createSpriteOrEmpty(kNorapIcon);
    norapIcon->setPosition(30, plateHeight / 2);
    plate->addChild(norapIcon);
    engine::Label* norap = Layout::createDefaultLabel("×" + std::to_string(user ? user->getNorap() : 0), 10);
    norap->setName(kNorapName);
    norap->setAnchorPoint(engine::Vec2(0, 0.5f));
    norap->setPosition(40, plateHeight / 2);
    plate->addChild(norap);
    makeButton(fight, kQuestName, &SpecialEventScene::callbackQuest);

    engine::RefPtr<UserSpecialEventRaidHelpRequestData> requests(UserSpecialEventRaidHelpRequestData::create());
    const std::size_t count = requests ? requests->getHelpRequestData().size() : 0;
    // The badge appears only when at least one help request is there. It is a child of the help
    // button, placed by fractions of its size so that it stays near the upper right corner
    // whatever the picture's size.
    if (count != 0) {
        engine::Sprite* badge = Layout::createSpriteOrEmpty(kHelpBadge);
        badge->setName(kHelpBadgeName);
        const engine::Size size = help->getContentSize();
        badge->setPosition(size.width * 0.86f, size.height * 0.84f);
        engine::Label* number = Layout::createDefaultLabel(std::to_string(count % 256), 10);
        number->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
        badge->addChild(number);
        help->addChild(badge);
    }
    makeButton(help, kHelpName, &SpecialEventScene::callbackHelp);
    stack(row, kGap);
}

// Leaves the page only when the opener is set and really returns a scene; in the other cases the
// tap changes nothing.
void SpecialEventScene::callbackHelp()
{
    const auto& list = SpecialEventScreens::getOpeners().helpList;
    if (engine::Scene* next = list ? list() : nullptr)
        engine::Director::getInstance()->replaceScene(next);
}

// Opens the trade screen on the equipment kind, under the same two conditions as callbackHelp().
void SpecialEventScene::callbackTrade()
{
    const auto& trade = SpecialEventScreens::getOpeners().tradeScreen;
    if (engine::Scene* next = trade ? trade(DefineUtil::getDefine().DEF_TRADE_KIND_EQUIP, 0) : nullptr)
        engine::Director::getInstance()->replaceScene(next);
}

void SpecialEventScene::addButtons()
{
    const float width = m_content->getContentSize().width;
    const engine::Size size(150, 42);
    engine::Node* row = engine::Node::create();
    row->setContentSize(engine::Size(width, size.height));
    // One entry for each button, so the loop below builds them alike. The offset is measured from
    // the middle of the row, and the action is handed on to makeButton().
    struct Button {
        engine::Scale9Sprite* frame;
        const char* text;
        engine::Color3B outline;
        const char* mark;
        const char* name;
        void (SpecialEventScene::*action)();
        float offset;
    };
    const Button buttons[] {
        { Layout::makeBlueBtn(size), "イベント詳細", NamedColor::DEEPBLUE, kDetailMark, kDetailName,
            &SpecialEventScene::callbackDetail, -width / 4 },
        { Layout::makeRedBtn(size), "報酬一覧", NamedColor::DEEPRED, kRewardMark, kRewardName,
            &SpecialEventScene::callbackReward, width / 4 },
    };
    for (const Button& button : buttons) {
        engine::Label* label = outlinedLabel(button.text, kButtonFontSize, button.outline);
        // Shifted 10 to the right of centre to make room for the mark at the left end.
        label->setPosition(size.width / 2 + 10, size.height / 2);
        button.frame->addChild(label);
        engine::Sprite* mark = Layout::createSpriteOrEmpty(button.mark);
        mark->setPosition(18, size.height / 2);
        button.frame->addChild(mark);
        button.frame->setPosition(width / 2 + button.offset, size.height / 2);
        row->addChild(button.frame);
        makeButton(button.frame, button.name, button.action);
    }
    stack(row, kGap);
}

// Builds the banner and its period ribbon as one block, since stack() centres and measures a
// single node. An event without a banner image shows no period either.
void SpecialEventScene::addTopBanner(SpecialEventBase& event)
{
    engine::Sprite* banner = event.getTopBannerImg();
    if (!banner)
        return;
    engine::Sprite* ribbon = Layout::createSpriteOrEmpty(kRibbon);
    const engine::Size ribbonSize = ribbon->getContentSize();
    engine::Label* period = Layout::createDefaultLabel(getPeriodText(event), 11);
    period->setAlignment(engine::TextHAlignment::Center);
    // The period text has two lines, split by the break in getPeriodText(); the tighter line
    // height fits both on the ribbon.
    period->setLineHeight(period->getLineHeight() * 0.7f);
    period->setPosition(ribbonSize.width / 2, ribbonSize.height / 2);
    ribbon->addChild(period);
    // The ribbon's centre hangs 10 below the banner's lower edge; the block
    // above overlaps the banner by a point.
    const engine::Size bannerSize = banner->getContentSize();
    const float ribbonCentre = ribbonSize.height / 2;
    // With a ribbon 40 high its centre is at 20 and the banner starts at 30, so the ribbon's upper
    // 10 lie over the banner. A banner 100 high then gives a block of 130. The ribbon is added
    // after the banner so that it is drawn in front.
    const float bannerBottom = ribbonCentre + 10;
    engine::Node* block = engine::Node::create();
    block->setContentSize(engine::Size(std::max(bannerSize.width, ribbonSize.width), bannerBottom + bannerSize.height));
    banner->setAnchorPoint(engine::Vec2(0.5f, 0));
    banner->setPosition(block->getContentSize().width / 2, bannerBottom);
    block->addChild(banner);
    ribbon->setPosition(block->getContentSize().width / 2, ribbonCentre);
    block->addChild(ribbon);
    stack(block, -1);
}

// Inside the event's dates this gives the holding period. When that check fails it gives the trade
// period, which starts where the event ends, so the end date serves as its first date.
std::string SpecialEventScene::getPeriodText(const SpecialEventBase& event)
{
    if (DateTime::checkDate(event.getStartDate(), event.getEndDate()))
        return "開催期間：\n" + japanTime(event.getStartDate()) + " 〜 " + japanTime(event.getEndDate());
    return "交換期間：\n" + japanTime(event.getEndDate()) + " 〜 " + japanTime(event.getTradeEndDate());
}

// Copies the dragging state once per frame, so a button's handler judges a release by what the
// last frame saw. It is scheduled from drawPage(), after the scroll view has been made.
void SpecialEventScene::update(float)
{
    if (m_scrollView)
        m_dragging = m_scrollView->isDragging();
}

// Goes back to the event list, called by the Android back key. It replaces the root scene, where
// the other handlers replace just the current one. Without an opener, or when no scene comes back,
// the page stays.
void SpecialEventScene::returnScene()
{
    const auto& list = SpecialEventScreens::getOpeners().eventList;
    if (!list)
        return;
    engine::Director* director = engine::Director::getInstance();
    if (engine::Scene* next = list())
        director->replaceRootScene(next);
}

// Pushes the notice on top, so this page is kept beneath it and need not be drawn again on return.
void SpecialEventScene::callbackDetail()
{
    const SpecialEventBase* event = SpecialEventData::getInstance()->getNowEventKindData();
    const auto& info = SpecialEventScreens::getOpeners().info;
    // A negative id is refused because the cast below would make a large unsigned number of it; 0
    // passes as an id.
    if (!event || !info || event->getInfoId() < 0)
        return;
    if (engine::Scene* notice = info(static_cast<std::uint32_t>(event->getInfoId())))
        engine::Director::getInstance()->pushScene(notice);
}

// Unlike the notice, the reward screen replaces this scene, so coming back means building the page
// anew.
void SpecialEventScene::callbackReward()
{
    const auto& reward = SpecialEventScreens::getOpeners().rewardScreen;
    if (!reward)
        return;
    if (engine::Scene* next = reward())
        engine::Director::getInstance()->replaceScene(next);
}

// Sends area events to the map opener and the other kinds to SpecialEventQuestScene. The branch
// goes by the kind stored while drawing, but the event itself is fetched again, as it may no
// longer be there by the time of the tap; an area event without a map opener, a current event or a
// positive id stays on the page.
void SpecialEventScene::callbackQuest()
{
    const Define define = DefineUtil::getDefine();
    engine::Director* director = engine::Director::getInstance();
    if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION) {
        const auto& map = SpecialEventScreens::getOpeners().eventMap;
        const SpecialEventBase* event = SpecialEventData::getInstance()->getNowEventKindData();
        if (!map || !event || event->getSpecialEventId() <= 0)
            return;
        const engine::RefPtr<BaseQuestData> quests(SpecialEventQuestData::getQuestKindToQuestData(m_questKind));
        // Area id 0 is passed on when there is no quest data, so the map is still asked to open.
        const std::uint32_t areaId = quests ? quests->getLatestAreaDataAll().area_id : 0;
        if (engine::Scene* next = map(static_cast<std::uint32_t>(event->getSpecialEventId()), areaId))
            director->replaceScene(next);
        return;
    }
    director->replaceScene(SpecialEventQuestScene::scene(false));
}
