/*
 * Builds its screen in two steps: init lays down the frame and starts the ranking request, and
 * callbackConnectEnd fills the scroll view from the answer. The request object outlives its
 * answer, because the buttons' closures hand it to the screens they push. When the tour flag is
 * not set, the tour's texts are fetched next and the pages run as a chain, where talk opens a page
 * and names the method that follows it. The chain ends in tutorialConnectEnd, which m_reporting
 * limits to one run.
 */
#include "event/screens/WeekRankingTopScene.h"

#include "avatar/NpcMessageWindow.h"
#include "event/requests/WeekRankingTopListController.h"
#include "event/screens/SpecialEventScreens.h"
#include "event/screens/WeekRankingListScene.h"
#include "event/screens/WeekRankingRewardScene.h"
#include "event/screens/WeekRankingView.h"
#include "tutorial/tours/NpcTourWindow.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachTextDownload.h"

#include "data/Define.h"
#include "data/UserData.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/NamedColor.h"
#include "ui/Rank.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"
#include "ui/UiCaution.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr engine::Size kRowSize { 300, 70 };
constexpr engine::Size kButtonSize { 95, 30 };
constexpr float kTourPointAngle = 180;
constexpr float kTourPointDistance = 20;

engine::Director* director() { return engine::Director::getInstance(); }

} // namespace

// create gives no layer when init fails; sceneOf then still returns a named scene, only without
// content.
MyScene* WeekRankingTopScene::scene() { return WeekRankingView::sceneOf(create(), "WeekRankingTopScene"); }

WeekRankingTopScene* WeekRankingTopScene::create()
{
    auto* layer = new WeekRankingTopScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

// One value identifies the tour throughout: it is looked up in the tutorial file, selects the
// texts to download, opens each page and is reported at the end. It is signed here and cast to
// unsigned for the tour calls.
std::int64_t WeekRankingTopScene::tourFlag() { return DefineUtil::getDefine().DEF_TUTORIAL_EACH_WEEK_RANKING10; }

bool WeekRankingTopScene::tourDone() { return UserTutorialData::getEachFlgFromFile(tourFlag()); }

// Fails only when the base layer or the request cannot be made. On success the screen shows just
// its background, header and footer until the answer arrives.
bool WeekRankingTopScene::init()
{
    if (!engine::Layer::init())
        return false;
    const WeekRankingView::Frame frame = WeekRankingView::addFrame(this, WeekRankingView::kTitle, [this] { callbackReturn(); });
    m_header = frame.header;
    m_footer = frame.footer;
    m_controller = WeekRankingTopListController::create();
    if (!m_controller)
        return false;
    // Both callbacks are set before connect, so no outcome can arrive without a handler. A failure
    // goes straight to the lobby and does not pass through callbackReturn, so an unfinished tour
    // cannot hold the player here.
    m_controller->setOnFinishedUpdate([this] { callbackConnectEnd(); });
    m_controller->setOnErr([] { SpecialEventScreens::returnToLobby(); });
    // Kept after it finished: the pushed screens read its lists.
    m_controller->setEndRemoveFlg(false);
    addChild(m_controller.get());
    m_controller->connect();
    m_avatarId = UserData::getInstance()->getAvatarId();
    return true;
}

void WeekRankingTopScene::callbackReturn()
{
    // The flag is looked up at each press instead of being remembered from init, so the button
    // starts to work on this same screen as soon as the flag is set.
    if (!tourDone())
        return;
    MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Lobby); });
}

// Runs when the request has finished. The stack has to be complete before the content node is
// sized, because its height is the sum of the parts, and the content must have its size before the
// parts are placed from its top edge down.
void WeekRankingTopScene::callbackConnectEnd()
{
    // A second finish would put another scroll view over the first and start the tour's download
    // again, so only the first one builds.
    if (m_built)
        return;
    m_built = true;
    const engine::Size visible = WeekRankingView::visibleSize();
    const engine::Vec2 origin = WeekRankingView::visibleOrigin();
    const RankingThemeData theme = m_controller->getRankingThemeData();

    WeekRankingView::Stack stack;
    stack.add(Layout::createSpriteOrEmpty(kBanner), 5);
    m_themePanel = makeThemePanel(theme);
    stack.add(m_themePanel, 5);
    stack.add(makeButtonRow(), 5);
    // An empty list simply gives no rows, and a list of 25 gives the first 10. The score panel and
    // the notes follow in either case.
    const std::vector<UserWeekRankingData> top = m_controller->getTopRankData();
    for (std::size_t i = 0; i < top.size() && i < kMaxRows; ++i)
        stack.add(createRankNode(top[i]), 8);
    stack.add(makeScorePanel(m_controller->getMyRankData()), 8);
    stack.add(UiCaution::create(theme.detailTitle, theme.detail, 290, 12, 20), 8);

    m_content = engine::Node::create();
    // The gap after the last part is left out, so the content ends exactly at the bottom of the
    // notes.
    m_content->setContentSize(engine::Size(visible.width, stack.height(false)));
    stack.place(m_content, visible.width / 2);
    const float footerHeight = m_footer->getContentSize().height;
    // The view fills what the header and footer leave free. With a visible height of 568, a header
    // of 50 and a footer of 60 it is 458 high and starts 60 above the visible bottom.
    const engine::Size viewSize(visible.width, visible.height - m_header->getContentSize().height - footerHeight);
    m_scrollView = WeekRankingView::makeScrollView(viewSize, m_content, origin + engine::Vec2(0, footerHeight));
    addChild(m_scrollView);
    // The range can only be set here, since the scroll view did not exist when makeButtonRow made
    // the touch nodes. A button whose touch node was not made is skipped.
    for (engine::Node* button : m_buttons)
        if (auto* touch = button ? dynamic_cast<TouchNode*>(button->getChildByName(TouchNode::kName)) : nullptr)
            touch->setEffectiveRangeNode(m_scrollView);

    if (tourDone())
        return;
    TutorialEachTextDownload* texts = TutorialEachTextDownload::create();
    texts->setTutorialFlg(static_cast<std::uint64_t>(tourFlag()));
    texts->setEndRemoveFlg(true);
    texts->setOnSuccessCallback([this] { tutorialSectionFirst(); });
    // Without its texts the tour cannot run, and the back button would stay
    // dead: the way out a failed report takes.
    texts->setOnErr([] { SpecialEventScreens::returnToLobby(); });
    // The highest z order puts the download above everything else on the layer while it runs.
    addChild(texts, INT_MAX);
    texts->connect();
}

// The parts hang from one another downwards, so a taller heading image pushes both bars down. In a
// panel 130 high with a heading of 20, the heading spans 113 to 93, the title bar 73 to 43 and the
// period bar 38 to 10.
engine::Node* WeekRankingTopScene::makeThemePanel(const RankingThemeData& theme)
{
    engine::Scale9Sprite* panel = Layout::makeSquareFrameBrown(engine::Size(320, 130));
    panel->setName("themePanel");
    const engine::Size size = panel->getContentSize();
    engine::Sprite* heading = Layout::createSpriteOrEmpty(kThemeText);
    heading->setAnchorPoint(engine::Vec2(0.5f, 1));
    heading->setPosition(size.width / 2, size.height - 17);
    panel->addChild(heading);
    const float headingBottom = heading->getPositionY() - heading->getContentSize().height;

    engine::Scale9Sprite* titleBar = Layout::makeDarkBrownBase(engine::Size(size.width - 30, 30));
    titleBar->setAnchorPoint(engine::Vec2(0.5f, 1));
    titleBar->setPosition(size.width / 2, headingBottom - 20);
    engine::Label* title = Layout::createDefaultLabel(theme.title, 15);
    title->setTextColor(NamedColor::SKYBLUE_4B);
    title->setPosition(titleBar->getContentSize().width / 2, titleBar->getContentSize().height / 2);
    titleBar->addChild(title);
    panel->addChild(titleBar);

    engine::Scale9Sprite* periodBar = Layout::makeGrayWheel(engine::Size(size.width - 30, 28));
    periodBar->setAnchorPoint(engine::Vec2(0.5f, 1));
    periodBar->setPosition(size.width / 2, titleBar->getPositionY() - 30 - 5);
    engine::Label* period = Layout::createDefaultLabel(WeekRankingView::periodText(theme.limit), 13);
    period->setTextColor(NamedColor::YELLOW_4B);
    period->setPosition(periodBar->getContentSize().width / 2, periodBar->getContentSize().height / 2);
    periodBar->addChild(period);
    panel->addChild(periodBar);
    return panel;
}

engine::Node* WeekRankingTopScene::makeButtonRow()
{
    // The row is as wide as the visible area, so its middle falls on the screen's middle once
    // stacked, and the offsets below count from there: -100, 0 and 100, which leaves 5 between
    // buttons 95 wide.
    const float width = WeekRankingView::visibleSize().width;
    engine::Node* row = engine::Node::create();
    row->setContentSize(engine::Size(width, kButtonSize.height));
    struct Button {
        const char* text;
        const char* name;
        float offset;
        std::function<engine::Scene*()> next;
    };
    // The closures hold their own reference to the request, so they need neither this nor
    // m_controller when a button is tapped.
    const engine::RefPtr<WeekRankingTopListController> controller = m_controller;
    const Button buttons[] {
        { "ランキング", kRankingButton, -(kButtonSize.width + 5),
            [controller] { return static_cast<engine::Scene*>(WeekRankingCheckScene::scene(controller.get())); } },
        { "殿堂入り", kPantheonButton, 0,
            [controller] { return static_cast<engine::Scene*>(WeekRankingPantheonScene::scene(controller.get())); } },
        { "報酬一覧", kRewardButton, kButtonSize.width + 5,
            [] { return static_cast<engine::Scene*>(WeekRankingRewardScene::scene()); } },
    };
    std::size_t index = 0;
    for (const Button& button : buttons) {
        engine::Scale9Sprite* frame = Layout::makeBlueBtn2(kButtonSize);
        frame->setName(button.name);
        engine::Label* label = WeekRankingView::outlined(button.text, 15, NamedColor::DEEPBLUE);
        label->setPosition(kButtonSize.width / 2, kButtonSize.height / 2);
        frame->addChild(label);
        frame->setPosition(width / 2 + button.offset, kButtonSize.height / 2);
        row->addChild(frame);
        // The builder is copied into the closure because the buttons array is gone when this
        // method returns. The next screen is pushed, not swapped in, so this one stays beneath it
        // with its lists; a null scene pushes nothing.
        TouchNode* touch = TouchNode::addTouchNode(
            frame,
            [next = button.next](engine::Ref*) {
                if (engine::Scene* scene = next())
                    director()->pushScene(scene);
            },
            nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
        if (touch)
            touch->setScaleFlg(true, 0, 1.2f);
        // The order of the array above is kept here, and tutorialSectionThird relies on it: 0 is
        // the ranking, 1 the hall of fame, 2 the rewards. m_buttons has room for exactly these
        // three.
        m_buttons[index++] = frame;
    }
    return row;
}

// Lays the row out from left to right, each part starting from the measured width of the one
// before. With a medal 40 wide and a thumbnail 50 wide, the medal spans -5 to 35, the thumbnail is
// centred at 60, and the plate and line run from 60 to 255.
engine::Node* WeekRankingTopScene::createRankNode(const UserWeekRankingData& row)
{
    // An id of 0 never counts as the player's own, so a row without an avatar is not highlighted
    // even if the player's id were 0 too.
    const bool own = row.avatarId != 0 && static_cast<std::uint32_t>(row.avatarId) == m_avatarId;
    engine::Scale9Sprite* frame = own ? Layout::makePopupFrame(kRowSize) : Layout::makePopupFrameRed(kRowSize);
    frame->setName(own ? kOwnRowName : kRowName);
    frame->setTag(static_cast<int>(row.rank));
    const float middle = kRowSize.height / 2;

    engine::Sprite* medal = RankingView::getRankingImage(row.rank);
    medal->setName("medal");
    medal->setPosition(medal->getContentSize().width / 2 - 5, middle);
    frame->addChild(medal, 1);

    // The plate and the line start under the thumbnail's centre; their texts
    // start right of it.
    float thumbCentre = medal->getPositionX() + medal->getContentSize().width / 2;
    float thumbHalf = 0;
    if (engine::Node* thumb = WeekRankingView::makeThumbnail(row, kRowFrame)) {
        const engine::Size size = thumb->getBoundingBox().size;
        thumbHalf = size.width / 2;
        thumbCentre += thumbHalf;
        // Corrects for whatever anchor the thumbnail has, so that its centre lands on the wanted
        // point. An anchor of 0.5 needs no shift; an anchor of 0 moves the position back by half
        // the size.
        thumb->setPosition(thumbCentre - (0.5f - thumb->getAnchorPoint().x) * size.width,
            middle - (0.5f - thumb->getAnchorPoint().y) * size.height);
        frame->addChild(thumb, 2);
    }
    // Measured from the thumbnail's centre, where the plate begins. A thumbnail 50 wide gives 28;
    // with no thumbnail it is 3.
    const float textStart = thumbHalf + 3;

    const engine::Size plateSize { 195, 25 };
    engine::Scale9Sprite* plate = own ? Layout::makeYellowPopup(plateSize) : Layout::makeOrangeBase(plateSize);
    plate->setAnchorPoint(engine::Vec2(0, 0.5f));
    plate->setPosition(thumbCentre, kRowSize.height - 25);
    engine::Label* name = WeekRankingView::outlined(row.name, 13, NamedColor::DEEPYELLOW);
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(textStart, plateSize.height / 2);
    plate->addChild(name);
    frame->addChild(plate, 1);

    const engine::Size lineSize { 195, 6 };
    engine::Scale9Sprite* line = own ? Layout::makeLineBrown(lineSize) : Layout::makeOrangeBase(lineSize);
    line->setAnchorPoint(engine::Vec2(0, 0.5f));
    line->setPosition(thumbCentre, 10);
    frame->addChild(line, 1);
    // The width is shortened so that the score ends 5 before the line does: with a text start of
    // 28 it is 162, from x 88 to 250 on a line ending at 255.
    WeekRankingView::addLineTexts(frame, engine::Vec2(thumbCentre + textStart, 10), lineSize.width - textStart - 5,
        "ランキングスコア：", 10, std::to_string(row.score), 11);
    return frame;
}

engine::Node* WeekRankingTopScene::makeScorePanel(const UserWeekRankingData& own)
{
    const engine::Size size { 300, 40 };
    engine::Scale9Sprite* panel = Layout::makePopupFrame(size);
    const float lineY = size.height / 2 - 10;
    engine::Scale9Sprite* line = Layout::makeLineBrown(engine::Size(size.width * 0.9f, 6));
    // Draws the 6 high line only 1.8 high. Both texts are children of the panel, so the scale does
    // not flatten them.
    line->setScaleY(0.3f);
    line->setPosition(size.width / 2, lineY);
    panel->addChild(line);
    engine::Label* caption = WeekRankingView::outlined("現在のランキングスコア：", 11, NamedColor::DEEPYELLOW);
    caption->setAnchorPoint(engine::Vec2(0, 0));
    caption->setPosition(15, lineY);
    panel->addChild(caption);
    engine::Label* score = WeekRankingView::outlined(std::to_string(own.nowScore), 11, NamedColor::DEEPYELLOW);
    score->setName(kNowScoreName);
    score->setAnchorPoint(engine::Vec2(1, 0));
    score->setPosition(size.width - 15, lineY);
    panel->addChild(score);
    return panel;
}

void WeekRankingTopScene::tutorialInitiraize()
{
    const NpcTourWindow::Overlay overlay = NpcTourWindow::addLockedOverlay(this, kLockKeyName);
    m_bubble = overlay.layer;
    m_finger = overlay.finger;
    m_arrow = overlay.arrow;
}

void WeekRankingTopScene::talk(std::uint32_t textId, void (WeekRankingTopScene::*next)())
{
    const auto tour = static_cast<std::uint64_t>(tourFlag());
    // Cleared before the page opens, because a page without text runs next inside openPage. If
    // page 1 has none, page 2 opens in there and sets m_talk, and the null returned for page 1
    // must not overwrite it.
    m_talk = nullptr;
    NpcMessageWindow* window = NpcTourWindow::openPage(m_bubble, tour, textId, [this] { tutorialConnectEnd(); },
        [this, next] {
            m_talk = nullptr;
            (this->*next)();
        });
    // A page without its text has run the next one, which keeps its window.
    if (window)
        m_talk = window;
}

void WeekRankingTopScene::tutorialSectionFirst()
{
    tutorialInitiraize();
    talk(1, &WeekRankingTopScene::tutorialSectionSecond);
}

// Does nothing without a node or an overlay. Without an arrow the node is still lifted.
void WeekRankingTopScene::pointAt(engine::Node* node)
{
    if (!node || !m_bubble)
        return;
    m_bubble->floatNode(node, 0);
    if (!m_arrow)
        return;
    m_arrow->setVisible(true);
    m_arrow->setPointMove(node, kTourPointAngle, kTourPointDistance, false, 0);
}

void WeekRankingTopScene::tutorialSectionSecond()
{
    // Once the end of the tour is being reported, a page that still finishes must not open
    // another.
    if (m_reporting)
        return;
    talk(2, &WeekRankingTopScene::tutorialSectionThird);
    if (!m_talk)
        return;
    m_talk->setMsgFunc(1, [this] {
        pointAt(m_themePanel);
        // Comes after pointAt, which sets the arrow on the panel. For a panel 130 high the arrow
        // is lowered by 55.
        if (m_arrow && m_themePanel)
            m_arrow->setPositionY(m_arrow->getPositionY() - (m_themePanel->getContentSize().height / 2 - 10));
    });
}

void WeekRankingTopScene::tutorialSectionThird()
{
    if (m_reporting)
        return;
    // Returns a closure for one button. It first puts back whatever was lifted before, including
    // the theme panel of the previous page, and hides the arrow, so a null button leaves nothing
    // pointed at. The inner closure copies the node, as liftOnly itself is gone by the time it
    // runs.
    const auto liftOnly = [this](engine::Node* node) {
        return [this, node] {
            if (!m_bubble)
                return;
            m_bubble->endFloatNodeAll();
            if (m_arrow)
                m_arrow->setVisible(false);
            pointAt(node);
        };
    };
    talk(3, &WeekRankingTopScene::tutorialConnectEnd);
    if (!m_talk)
        return;
    m_talk->setMsgFunc(1, liftOnly(m_buttons[0]));
    m_talk->setMsgFunc(2, liftOnly(m_buttons[1]));
    // Nothing is registered for 3 and 4, so the hall-of-fame button stays lifted until 5 is
    // reached.
    m_talk->setMsgFunc(5, liftOnly(m_buttons[2]));
}

void WeekRankingTopScene::tutorialConnectEnd()
{
    // The skip button and the last talk's end both lead here; one report.
    if (m_reporting)
        return;
    m_reporting = true;
    m_talk = nullptr;
    // The tour is ended on the parent that holds this layer, or on the layer itself when it has no
    // parent.
    engine::Node* scene = getParent() ? getParent() : this;
    NpcTourWindow::endAndReport(scene, m_bubble, static_cast<std::uint64_t>(tourFlag()), [this] {
        removeChildByName(kLockKeyName);
        // The finger and the arrow came with the overlay, so their pointers are cleared together
        // with it; pointAt and the getter then see null instead of a removed node.
        if (m_bubble) {
            m_bubble->removeFromParent();
            m_bubble = nullptr;
            m_finger = nullptr;
            m_arrow = nullptr;
        }
        if (m_footer)
            m_footer->reload();
    }, [] { SpecialEventScreens::returnToLobby(); });
}
