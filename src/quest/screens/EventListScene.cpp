/*
 * Builds the scrolling event list and opens the screen behind a tapped banner. init lays out the
 * background, header, footer and list area, then either draws at once or sends the list request,
 * whose success starts the resource download that ends in eventListDraw. eventListDraw measures
 * the entries, places them in one container inside a scroll view and starts the per-frame update.
 * That update copies the scroll state to m_moving, which makes the banner callbacks ignore a tap
 * while the list is being dragged. Drawing relies on the header, footer and list area, so init has
 * to create them first.
 */
#include "quest/screens/EventListScene.h"

#include "quest/data/EventListData.h"
#include "quest/data/QuestDataKinds.h"
#include "quest/data/QuestEntrySceneTable.h"
#include "quest/requests/EventListDownloadConnect.h"

#include "core/DateTime.h"
#include "core/DeviceClock.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/NewIcon.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <utility>

namespace {

constexpr const char* kBackground = "Bg/BgPatternBrown.png";
constexpr const char* kPeriodTitle = "Parts/Quest/TitleEventTimeLimited.png";
constexpr const char* kWeekTitle = "Parts/Quest/TitleEventRegular.png";
constexpr const char* kCompleteMark = "Parts/Quest/QuestCompleteIcon.png";
constexpr const char* kClearMark = "Parts/Quest/QuestClearIcon.png";
constexpr const char* kQuestionMark = "Parts/Quest/QuestQuestionIcon.png";
constexpr const char* kClock = "Parts/General/IconClock.png";

// One source shared by every instance of the scene, empty until setRecomEventSource fills it. As a
// function-local static it is constructed on first use, so installing a source does not depend on
// the order of static initialisation.
std::function<std::optional<EventListScene::RecomEvent>()>& recomEventSource()
{
    static std::function<std::optional<EventListScene::RecomEvent>()> installed;
    return installed;
}

std::int32_t deviceNow()
{
    return static_cast<std::int32_t>(DeviceClock::get().now().seconds);
}

} // namespace

void EventListScene::setRecomEventSource(std::function<std::optional<RecomEvent>()> source)
{
    recomEventSource() = std::move(source);
}

MyScene* EventListScene::scene(bool download)
{
    MyScene* scene = MyScene::createWithDefaultBgmQuest();
    if (!scene)
        return nullptr;
    scene->setName("EventListScene");
    // When the layer cannot be made, the scene is still returned, only without the list in it.
    if (EventListScene* layer = create(download))
        scene->addChild(layer);
    return scene;
}

EventListScene* EventListScene::create(bool download)
{
    auto* layer = new EventListScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(download));
}

bool EventListScene::init(bool download)
{
    if (!engine::Layer::init())
        return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    if (engine::Sprite* background = engine::Sprite::create(kBackground)) {
        background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(background);
    }
    m_header = HeaderEx::create(kTitle, [this] { callbackReturn(); });
    m_header->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height - m_header->getContentSize().height * 0.5f);
    // The header and footer stay disabled until eventListDraw enables them, so with a download
    // they are off during both the list request and the resource download.
    m_header->setEnable(false);
    addChild(m_header, HeaderEx::kLocalZ);
    m_footer = Footer::create();
    m_footer->setPosition(origin.x + visible.width * 0.5f, origin.y + m_footer->getContentSize().height * 0.5f);
    m_footer->setFootMenuEnable(false);
    addChild(m_footer, HeaderEx::kLocalZ);

    // Every banner's touch is limited to this area between header and footer.
    const float listHeight = visible.height - m_header->getContentSize().height - m_footer->getContentSize().height;
    // With the anchor at the bottom centre, the area starts at the footer's upper edge. For a
    // visible height of 568, a header of 50 and a footer of 60 it is 458 high. eventListDraw takes
    // the scroll view's size from it as well.
    m_listArea = engine::Node::create();
    m_listArea->setContentSize(engine::Size(visible.width, listHeight));
    m_listArea->setAnchorPoint(engine::Vec2(0.5f, 0));
    m_listArea->setPosition(origin.x + visible.width / 2, origin.y + m_footer->getContentSize().height);
    addChild(m_listArea);

    if (!download) {
        // Without a download the list is drawn from what EventListData holds at this moment.
        eventListDraw();
        return true;
    }
    auto* request = EventListDownloadConnect::create();
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate([this] {
        // onErrorResourceDownload leaves the wait layer in place, so it also covers a retry;
        // onFinishedResourceDownload removes it and clears the pointer.
        if (!m_waitLayer) {
            m_waitLayer = WaitConnect::create();
            addChild(m_waitLayer, ConnectBase::kWaitLayerZOrder);
        }
        startResourceDownload();
    });
    request->setOnErr([] {
        engine::Director::getInstance()->replaceRootScene(SceneTable::create(SceneTable::Screen::Lobby));
    });
    addChild(request);
    request->connect();
    return true;
}

// Runs once eventListDraw has scheduled it. The tap callbacks read this copy from the last update,
// not the scroll view's state at the moment of the tap.
void EventListScene::update(float /*dt*/)
{
    if (m_scrollView)
        m_moving = m_scrollView->isTouchMoved();
}

// Works in two passes because y grows upwards: the entries are placed from the top down, which
// needs the total height first. Whatever adds to height in the first pass must be placed in the
// second, in the same order, or the column no longer fits the container.
void EventListScene::eventListDraw()
{
    EventListData* data = EventListData::getInstance();
    const std::vector<EventListModel> period = data->getPeriodEventLimitList();
    const std::vector<EventListModel> week = data->getWeekEventLimitList();
    m_header->setEnable(true);
    m_footer->setFootMenuEnable(true);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    // These 25 points end up as free space below the last entry.
    float height = 25;
    engine::Node* recomWindow = makeRecomWindow();
    if (recomWindow)
        height += recomWindow->getContentSize().height + kMargin;
    engine::Sprite* periodTitle = nullptr;
    engine::Sprite* weekTitle = nullptr;
    std::vector<engine::Node*> periodBanners;
    std::vector<engine::Node*> weekBanners;
    // The title is made only for a list that has events. If it stays null it adds no height and is
    // skipped when placing.
    if (!period.empty() && (periodTitle = Layout::createSpriteOrEmpty(kPeriodTitle)))
        height += periodTitle->getContentSize().height + kMargin;
    scrollViewSizeAdd(period, periodBanners, height);
    if (!week.empty() && (weekTitle = Layout::createSpriteOrEmpty(kWeekTitle)))
        height += weekTitle->getContentSize().height + kMargin;
    scrollViewSizeAdd(week, weekBanners, height);
    // Takes off the margin counted after the last entry. A title of 30 and two banners of 80 give
    // 25 + 45 + 95 + 95 = 260, so the container is 245 high. With nothing to show it is 10.
    height -= kMargin;

    m_container = engine::Layer::create();
    m_container->setContentSize(engine::Size(visible.width, height));
    // Placed from the container's top downwards, kMargin apart.
    float top = height;
    // The vertical anchor is the node's middle, hence the half height. In the 245-high example the
    // title's centre lands at 230, the banners' at 160 and 65, and the last banner's lower edge at
    // 25.
    const auto place = [&](engine::Node* node, bool centred) {
        const engine::Size size = node->getContentSize();
        node->setAnchorPoint(centred ? engine::Vec2(0.5f, 0.5f) : engine::Vec2(0, 0.5f));
        node->setPosition(centred ? visible.width / 2 : 0, top - size.height / 2);
        m_container->addChild(node);
        top -= size.height + kMargin;
    };
    if (recomWindow)
        place(recomWindow, true);
    if (periodTitle)
        place(periodTitle, false);
    for (engine::Node* banner : periodBanners)
        place(banner, true);
    if (weekTitle)
        place(weekTitle, false);
    for (engine::Node* banner : weekBanners)
        place(banner, true);

    const engine::Size viewSize = m_listArea->getContentSize();
    m_scrollView = engine::ui::ScrollView::create(viewSize, m_container);
    m_scrollView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_scrollView->setAnchorPoint(engine::Vec2(0, 0));
    m_scrollView->setPosition(engine::Director::getInstance()->getVisibleOrigin()
        + engine::Vec2(0, m_footer->getContentSize().height));
    // The top of the list shows first.
    m_scrollView->setContentOffset(engine::Vec2(0, viewSize.height - height));
    addChild(m_scrollView);
    scheduleUpdate();
}

// Creates and decorates the banners but gives them no parent; eventListDraw places them once the
// full height is known. An empty list leaves banners and height as they were.
void EventListScene::scrollViewSizeAdd(
    const std::vector<EventListModel>& events, std::vector<engine::Node*>& banners, float& height)
{
    // Held for the whole loop, since every banner asks it for its stage's quests. Without it the
    // banners still appear, just with no state mark.
    const engine::RefPtr<RegularEventQuestData> quests(RegularEventQuestData::create());
    for (const EventListModel& event : events) {
        engine::Sprite* banner = EventListData::getEventBannerImg(event.bannerImgId);
        // callBackStagePush reads the stage id back from this tag, so the tag must not be used for
        // anything else.
        banner->setTag(static_cast<int>(event.stageId));
        height += banner->getContentSize().height + kMargin;
        addBannerTouch(banner, [this](engine::Ref* tapped) { callBackStagePush(tapped); });
        addRemainTimeSprite(banner, event.endDate);
        if (quests)
            addIconSprite(banner, quests->getQuestListRefineStage(event.stageId, false));
        banners.push_back(banner);
    }
}

void EventListScene::addBannerTouch(engine::Node* banner, const std::function<void(engine::Ref*)>& callback)
{
    TouchNode* touch
        = TouchNode::addTouchNode(banner, callback, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    if (touch) {
        // callBackStagePush needs the banner itself as its argument, because the stage id is on
        // the banner and not on the touch node.
        touch->setRetRef(banner);
        touch->setEffectiveRangeNode(m_listArea);
    }
}

engine::Node* EventListScene::makeRecomWindow()
{
    const auto& source = recomEventSource();
    // A source that was never installed and one that answers nothing are treated alike: no window.
    const std::optional<RecomEvent> event = source ? source() : std::nullopt;
    // An event without a banner (id 0 gives a sprite of no picture) heads
    // nothing: the window would hold only its title and the time tag.
    if (!event || !event->banner || event->banner->getContentSize().width <= 0
        || event->banner->getContentSize().height <= 0)
        return nullptr;
    engine::Node* banner = event->banner;
    engine::Sprite* title = Layout::createSpriteOrEmpty(kRecomTitle);
    const float titleHeight = title->getContentSize().height;
    const float bannerHeight = banner->getContentSize().height;
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    // The extra 34 are 25 below the banner and 9 between banner and title. With a title of 30 and
    // a banner of 100 the height is 164: the banner spans 25 to 125 and the title 134 to 164.
    engine::Node* window
        = Layout::makeWindowTabThickSingleLineYellow(engine::Size(width, titleHeight + bannerHeight + 34));
    const engine::Size size = window->getContentSize();
    title->setAnchorPoint(engine::Vec2(0.5f, 1));
    title->setPosition(size.width / 2, size.height);
    window->addChild(title);
    banner->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    banner->setPosition(size.width / 2, 25 + bannerHeight * 0.5f);
    addRemainTimeSprite(banner, event->endDate);
    addBannerTouch(banner, [this](engine::Ref* tapped) { callBackRecomPush(tapped); });
    window->addChild(banner);
    return window;
}

// Puts the time tag in the banner's lower right corner, sized to its text. Text 60 wide gives a
// frame of 75 by 20, which on a banner 300 wide spans x 222 to 297 and y 0 to 20.
void EventListScene::addRemainTimeSprite(engine::Node* banner, std::int32_t endDate)
{
    engine::Label* text = Layout::createDefaultLabel(DateTime::getRemainTimeStr(deviceNow(), endDate, "残り"), 10);
    engine::Node* frame = Layout::makeWhiteFrameGrayTime(engine::Size(text->getContentSize().width + 15, 20));
    frame->setAnchorPoint(engine::Vec2(1, 0.5f));
    frame->setPosition(banner->getContentSize().width - 3, 10);
    text->setPosition(frame->getContentSize().width / 2, 5);
    text->setAnchorPoint(engine::Vec2(0.5f, 0));
    frame->addChild(text);
    if (engine::Sprite* clock = engine::Sprite::create(kClock)) {
        // The clock's right edge lies 5 inside the frame, so the rest of it hangs over the left
        // edge: one 20 wide spans x -15 to 5.
        clock->setPosition(5 - clock->getContentSize().width / 2, frame->getContentSize().height / 2);
        frame->addChild(clock);
    }
    banner->addChild(frame);
}

// Counts the cleared quests and compares them with the list's size, so a single uncleared quest
// rules out both 2 and 3. With two of three cleared the answer is 1 if any quest is new, otherwise
// 0. With all three cleared, one having complete_flg and quest_flg both 0 turns 2 into 3.
std::uint8_t EventListScene::getEventStageState(const std::vector<QuestModel>& quests)
{
    std::size_t cleared = 0;
    bool complete = true;
    bool anyNew = false;
    for (const QuestModel& quest : quests) {
        if (quest.clear_cnt != 0) {
            ++cleared;
            // A cleared quest with a nonzero quest_flg does not hold back the complete mark, even
            // when its complete_flg is 0.
            if (quest.complete_flg == 0 && quest.quest_flg == 0)
                complete = false;
        }
        anyNew = anyNew || quest.new_flg != 0;
    }
    // This test comes first, so new_flg has no effect once every quest is cleared.
    if (cleared == quests.size())
        return complete ? 2 : 3;
    return anyNew ? 1 : 0;
}

void EventListScene::addIconSprite(engine::Node* banner, const std::vector<QuestModel>& quests)
{
    engine::Node* mark = nullptr;
    switch (getEventStageState(quests)) {
    case 2:
        mark = Layout::createSpriteOrEmpty(kCompleteMark);
        break;
    case 3: {
        engine::Sprite* clear = Layout::createSpriteOrEmpty(kClearMark);
        engine::Sprite* question = Layout::createSpriteOrEmpty(kQuestionMark);
        // The question mark is a child of the clear mark, overlapping its right edge by 2.5, so
        // the pair is positioned below as one node.
        question->setAnchorPoint(engine::Vec2(0, 0));
        question->setPosition(clear->getContentSize().width - 2.5f, 0);
        clear->addChild(question);
        mark = clear;
        break;
    }
    case 1:
        mark = NewIcon::create(1.1f, NewIcon::OpenAndLoop);
        break;
    default:
        return;
    }
    if (!mark)
        return;
    mark->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The mark's middle is 5 below the banner's upper edge, so a mark higher than 10 sticks out
    // over the top.
    mark->setPosition(0, banner->getContentSize().height - 5);
    banner->addChild(mark);
}

void EventListScene::callBackStagePush(engine::Ref* banner)
{
    auto* node = dynamic_cast<engine::Node*>(banner);
    if (m_moving || !node)
        return;
    QuestEntrySceneTable::Arguments arguments;
    arguments.questKind = DefineUtil::getDefine().DEF_QUEST_KIND_REGULAR_EVENT;
    arguments.stageId = static_cast<std::uint32_t>(node->getTag());
    arguments.situation = 1;
    // The scene is built by a function handed to the transition, so the arguments are captured by
    // value and do not depend on this call's locals.
    MyTransition::fadeReplace([arguments] { return QuestEntrySceneTable::create(QuestEntrySceneTable::Screen::QuestSelect, arguments); });
}

void EventListScene::callBackRecomPush(engine::Ref* /*banner*/)
{
    if (m_moving)
        return;
    MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::SpecialEventTop); });
}

void EventListScene::callbackReturn()
{
    MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::QuestStageSelect); });
}

void EventListScene::onFinishedResourceDownload()
{
    // There is a wait layer only when the list request started the download. It is cleared here so
    // that a later request can make a new one.
    if (m_waitLayer) {
        m_waitLayer->removeFromParentAndCleanup(true);
        m_waitLayer = nullptr;
    }
    eventListDraw();
}

void EventListScene::onErrorResourceDownload(std::int16_t code)
{
    // The error popup is pushed, not swapped in, so this scene stays on the director's stack and
    // the retry can still call into it.
    if (MyScene* popup = PopupError::scene(code, [this] { retryResourceDownload(); }))
        engine::Director::getInstance()->pushScene(popup);
}
