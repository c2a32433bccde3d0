/*
 * Builds two tabbed ranking lists on a shared base: the base lays out the header, footer, tab bar,
 * table and scroll bar, while the subclasses supply the tabs, the height kept free around the
 * table, the frame and the row content. init leads to viewInit and a tab's callback to selectTab;
 * both copy the tab's list from the controller into m_list, then make the table, scroll bar and
 * frame in that order. The table asks for its rows through tableCellAtIndex, which passes the data
 * on to createRow. m_selectTab, m_list and m_count must therefore be current before the table is
 * made.
 */
#include "event/screens/WeekRankingListScene.h"

#include "event/requests/WeekRankingTopListController.h"
#include "event/screens/WeekRankingView.h"

#include "data/UserData.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/Rank.h"
#include "ui/ScrollBar.h"
#include "ui/SelectTabLayer.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <utility>

namespace {

// Used for the no-data notice alone, which is placed by this fixed height and not by the height
// actually visible.
constexpr float kDesignHeight = 568;
constexpr float kPeriodFrameHeight = 78;
constexpr float kPantheonFrameHeight = 83;
constexpr float kThumbLeft = 10;

// The anchor is the middle of the top edge, so callers place the frame by its top and find its
// bottom by subtracting its height.
engine::Scale9Sprite* makePeriodFrame(float height)
{
    engine::Scale9Sprite* frame
        = Layout::makeYellowLineFrameBig(engine::Size(WeekRankingView::visibleSize().width, height));
    frame->setName(WeekRankingListScene::kPeriodFrameName);
    frame->setAnchorPoint(engine::Vec2(0.5f, 1));
    return frame;
}

engine::Label* colouredLabel(const std::string& text, float size, const engine::Color4B& colour)
{
    engine::Label* label = Layout::createDefaultLabel(text, size);
    label->setTextColor(colour);
    return label;
}

} // namespace

// The order of the entries fixes the tab ids: entry 0 is tab 1. There must be at least one entry,
// since viewInit reads the front one.
WeekRankingListScene::WeekRankingListScene(engine::Size cellSize, std::vector<Tab> tabs)
    : m_cellSize(cellSize)
    , m_tabsData(std::move(tabs))
{
}

bool WeekRankingListScene::init(WeekRankingTopListController* controller)
{
    // A null controller fails the call before any child is added.
    if (!engine::Layer::init() || !controller)
        return false;
    const WeekRankingView::Frame frame = WeekRankingView::addFrame(this, WeekRankingView::kTitle, [this] { popScene(); });
    m_header = frame.header;
    m_footer = frame.footer;
    m_controller = controller;
    m_avatarId = UserData::getInstance()->getAvatarId();
    // Has to come last: it reads the list from m_controller, measures m_header and m_footer, and
    // compares rows with m_avatarId as they are drawn.
    viewInit();
    return true;
}

// Avatar id 0 counts as nobody, so a row with id 0 is not marked even when m_avatarId is 0 as
// well. The cast brings the row's id to the type of m_avatarId.
bool WeekRankingListScene::isOwn(const UserWeekRankingData& row) const
{
    return row.avatarId != 0 && static_cast<std::uint32_t>(row.avatarId) == m_avatarId;
}

void WeekRankingListScene::viewInit()
{
    m_selectTab = 1;
    m_list = (m_controller.get()->*m_tabsData.front().list)();
    m_count = m_list.size();
    // The tab bar is made before the frame because frameDraw hangs its parts from tabBottom().
    createSelectTab();
    tableCreate();
    settingScrollBar();
    frameDraw();
}

// Makes the bar once; a later call only refreshes the states of the existing one. Entry i gets id
// i + 1, the same number that selectTab takes.
void WeekRankingListScene::createSelectTab()
{
    if (m_tabs) {
        tabUpdate();
        return;
    }
    std::vector<SelectTabLayer::TabData> tabs;
    for (std::size_t i = 0; i < m_tabsData.size(); ++i) {
        const auto id = static_cast<std::uint8_t>(i + 1);
        tabs.push_back({ id, id == m_selectTab ? SelectTabLayer::kStateSelected : SelectTabLayer::kStateSelectable,
            m_tabsData[i].title, [this, id](engine::Ref*) { selectTab(id); }, nullptr });
    }
    m_tabs = SelectTabLayer::create(tabs);
    if (!m_tabs)
        return;
    const float headerBottom = WeekRankingView::visibleOrigin().y + WeekRankingView::visibleSize().height
        - m_header->getContentSize().height;
    // The position is the bar's centre. With the header's bottom edge at 500, the bar's top edge
    // lies at 495 and its bottom edge at 495 minus kHeight, which is what tabBottom() answers.
    m_tabs->setPosition(WeekRankingView::visibleOrigin().x + WeekRankingView::visibleSize().width / 2,
        headerBottom - 5 - SelectTabLayer::kHeight / 2);
    addChild(m_tabs, 1);
}

// Sends a state for each tab, not just the new one, so that the tab selected before goes back to
// selectable.
void WeekRankingListScene::tabUpdate()
{
    if (!m_tabs)
        return;
    std::vector<SelectTabLayer::StateData> states;
    for (std::size_t i = 0; i < m_tabsData.size(); ++i) {
        const auto id = static_cast<std::int32_t>(i + 1);
        states.push_back({ id, id == m_selectTab ? SelectTabLayer::kStateSelected : SelectTabLayer::kStateSelectable });
    }
    m_tabs->setState(states);
    m_tabs->update();
}

// Ids outside 1 to the number of tabs are ignored and leave the screen as it is. The current tab
// is not filtered out: passing it again copies its list again and rebuilds the same view.
void WeekRankingListScene::selectTab(std::uint8_t tab)
{
    if (tab < 1 || tab > m_tabsData.size())
        return;
    m_selectTab = tab;
    tabUpdate();
    m_list = (m_controller.get()->*m_tabsData[tab - 1].list)();
    m_count = m_list.size();
    // The table is made anew, not just reloaded, because reservedHeight() may differ between tabs
    // and with it the height of the view.
    tableCreate();
    settingScrollBar();
    frameDraw();
}

// Works from the bar's centre, hence the half height. Without a bar the header's bottom edge
// stands in, so the frames still have a place to hang from.
float WeekRankingListScene::tabBottom() const
{
    if (m_tabs)
        return m_tabs->getPositionY() - SelectTabLayer::kHeight / 2;
    return WeekRankingView::visibleOrigin().y + WeekRankingView::visibleSize().height
        - m_header->getContentSize().height;
}

// The table stands on the footer and takes what header, footer and reservedHeight() leave. For
// example, 568 visible with a footer of 50, a header of 60 and 132 reserved gives 326. A negative
// result becomes 0, so the view never gets a negative height.
void WeekRankingListScene::tableCreate()
{
    if (m_table)
        m_table->removeFromParent();
    const engine::Size visible = WeekRankingView::visibleSize();
    const float height = visible.height - m_footer->getContentSize().height - m_header->getContentSize().height
        - reservedHeight();
    m_table = engine::ui::TableView::create(this, engine::Size(visible.width, std::max(height, 0.0f)));
    if (!m_table)
        return;
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_table->setDelegate(this);
    m_table->setPosition(WeekRankingView::visibleOrigin().x,
        WeekRankingView::visibleOrigin().y + m_footer->getContentSize().height);
    addChild(m_table);
    m_table->reloadData();
}

// The bar is made for one particular table, so the old bar goes first and the new one is measured
// from the current table. This must run after tableCreate. An empty list gets no bar.
void WeekRankingListScene::settingScrollBar()
{
    removeChildByTag(kScrollBarTag);
    if (m_count == 0 || !m_table)
        return;
    const float height = m_table->getViewSize().height;
    if (engine::Node* bar = ScrollBar::createBarNode(m_table, height - 10)) {
        bar->setPosition(WeekRankingView::visibleOrigin().x + WeekRankingView::visibleSize().width - 10,
            m_table->getPositionY() + height / 2 + 3);
        addChild(bar, 1, kScrollBarTag);
    }
}

void WeekRankingListScene::popScene() { engine::Director::getInstance()->popScene(); }

engine::ui::TableViewCell* WeekRankingListScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    // A dequeued cell still carries the row it showed last; without clearing it, the new row would
    // be drawn on top of the old one.
    cell->removeAllChildren();
    cell->setTag(static_cast<int>(idx));
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    // An index outside the list leaves the cell blank.
    if (idx >= 0 && static_cast<std::size_t>(idx) < m_list.size())
        createRow(cell, m_list[static_cast<std::size_t>(idx)]);
    return cell;
}

engine::Node* WeekRankingListScene::makeRowBase(engine::Node* cell, const UserWeekRankingData& row,
    const engine::Size& frameSize, const engine::Size& plateSize, float& plateLeft)
{
    engine::Scale9Sprite* frame = Layout::makePopupFrame(frameSize);
    frame->setName(isOwn(row) ? "ownRow" : "row");
    frame->setPosition(WeekRankingView::visibleSize().width / 2, m_cellSize.height / 2 - 5);
    cell->addChild(frame);
    // The plate's left end when there is no thumbnail: 13. It is replaced below once the
    // thumbnail's width is known.
    plateLeft = kThumbLeft + 3;
    if (engine::Node* thumb = WeekRankingView::makeThumbnail(row, "Parts/Thum/RoundThumbnailFrameBlue.png")) {
        const engine::Size size = thumb->getBoundingBox().size;
        // Puts the left edge at 10 and centres the picture vertically, whatever its anchor. With a
        // width of 60 and an anchor x of 0.5 the position is 40, so the picture covers 10 to 70
        // and the plate starts at 73. The bounding box is used because it includes the node's
        // scale.
        thumb->setPosition(kThumbLeft + thumb->getAnchorPoint().x * size.width,
            frameSize.height / 2 - (0.5f - thumb->getAnchorPoint().y) * size.height);
        frame->addChild(thumb, 2);
        plateLeft = kThumbLeft + size.width + 3;
    }
    engine::Scale9Sprite* plate = Layout::makeYellowPopup(plateSize);
    plate->setAnchorPoint(engine::Vec2(0, 0.5f));
    plate->setPosition(plateLeft, frameSize.height - 20);
    engine::Label* name = WeekRankingView::outlined(row.name, 13, NamedColor::DEEPYELLOW);
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(3, plateSize.height / 2);
    plate->addChild(name);
    if (isOwn(row))
        WeekRankingView::addOwnRibbon(plate);
    frame->addChild(plate, 1);
    return frame;
}

namespace {

// A flat brown line from the left end, with its caption and value.
void addBrownLine(engine::Node* frame, float left, float y, const std::string& caption, const std::string& value)
{
    const engine::Size size { 210, 6 };
    engine::Scale9Sprite* line = Layout::makeLineBrown(size);
    line->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Squeezes the line from 6 to 1.8 high. The texts are added to the frame and not to the line,
    // so this scale does not reach them.
    line->setScaleY(0.3f);
    line->setPosition(left, y);
    frame->addChild(line, 1);
    WeekRankingView::addLineTexts(frame, engine::Vec2(left, y), size.width, caption, 10, value, 11);
}

} // namespace

// --- The ranking lists ---

WeekRankingCheckScene::WeekRankingCheckScene()
    : WeekRankingListScene(engine::Size(290, 110),
        { { "自分", "週間ランキングの自分に近いプレイヤーの順位一覧です", &WeekRankingTopListController::getMyRankNearData },
            { "トップ", "週間ランキングのトッププレイヤーの順位一覧です", &WeekRankingTopListController::getTopRankData },
            { "フレンド", "週間ランキングのフレンドの順位一覧です", &WeekRankingTopListController::getFriendRankData } })
{
}

MyScene* WeekRankingCheckScene::scene(WeekRankingTopListController* controller)
{
    return WeekRankingView::sceneOf(create(controller), "WeekRankingCheckScene");
}

WeekRankingCheckScene* WeekRankingCheckScene::create(WeekRankingTopListController* controller)
{
    auto* layer = new WeekRankingCheckScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(controller));
}

std::string WeekRankingCheckScene::placeText(std::uint32_t place)
{
    return place == 0 ? "ランク外" : std::to_string(place) + "位";
}

void WeekRankingCheckScene::frameDraw()
{
    if (m_frame)
        m_frame->removeFromParent();
    if (m_noteBar)
        m_noteBar->removeFromParent();
    // The notice is not there on each pass, so it is looked up by its tag and not kept in a
    // member.
    removeChildByTag(kNoDataTag);
    const engine::Size visible = WeekRankingView::visibleSize();
    const engine::Vec2 origin = WeekRankingView::visibleOrigin();

    engine::Scale9Sprite* frame = makePeriodFrame(kPeriodFrameHeight);
    frame->setPosition(origin.x + visible.width / 2, tabBottom() - 9);
    const engine::Size size = frame->getContentSize();
    engine::Scale9Sprite* bar = Layout::makeGrayWheel(engine::Size(size.width - 20, 28));
    // The positions count down from the frame's top. At a height of 78 the 28-high bar is centred
    // at 54, and the note below it at 54 - 14 - 15 = 25.
    bar->setPosition(size.width / 2, size.height - 10 - 14);
    engine::Label* period = Layout::createDefaultLabel(
        WeekRankingView::periodText(m_controller->getRankingThemeData().limit), 13);
    period->setPosition(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
    bar->addChild(period);
    frame->addChild(bar);
    engine::Label* note = colouredLabel("※ランキングは１時間ごとに更新されます", 11, NamedColor::YELLOW_4B);
    note->setPosition(size.width / 2, bar->getPositionY() - 14 - 15);
    frame->addChild(note);
    addChild(frame, 1);
    m_frame = frame;

    engine::Node* noteBar = WeekRankingView::makeNoteBar(m_tabsData[m_selectTab - 1].note);
    noteBar->setName(kNoteBarName);
    noteBar->setAnchorPoint(engine::Vec2(0.5f, 1));
    noteBar->setPosition(frame->getPositionX(), frame->getPositionY() - size.height);
    addChild(noteBar, 1);
    m_noteBar = noteBar;

    // Only the first tab explains an empty list; the other two just show an empty table. The box
    // is centred 568 / 2 - 78 / 2 = 245 above the visible origin.
    if (m_selectTab == 1 && m_count == 0) {
        engine::Scale9Sprite* box = Layout::makeBrackFrame(engine::Size(260, 160));
        box->setPosition(origin.x + visible.width / 2, origin.y + kDesignHeight / 2 - kPeriodFrameHeight / 2);
        engine::Label* text = Layout::createDefaultLabel(kNoDataText, 18);
        text->setHorizontalAlignment(engine::TextHAlignment::Center);
        text->setLineHeight(text->getDefaultLineHeight() * 0.6f);
        text->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
        box->addChild(text);
        addChild(box, 0, kNoDataTag);
    }
}

void WeekRankingCheckScene::createRow(engine::Node* cell, const UserWeekRankingData& row)
{
    float left = 0;
    // Comes first because it sets left, the x from which both lines below start.
    engine::Node* frame = makeRowBase(cell, row, engine::Size(290, 90), engine::Size(210, 25), left);
    engine::Sprite* medal = RankingView::getRankingImage(row.rank);
    medal->setName("medal");
    medal->setAnchorPoint(engine::Vec2(0, 1));
    // Anchored by its top left corner, the medal sticks out of the frame by 5 to the left and 5 at
    // the top.
    medal->setPosition(-5, frame->getContentSize().height + 5);
    frame->addChild(medal, 3);
    addBrownLine(frame, left, 33, "ランキングスコア：", std::to_string(row.score));
    addBrownLine(frame, left, 13, "順位：", placeText(row.rank));
}

// --- The hall of fame ---

WeekRankingPantheonScene::WeekRankingPantheonScene()
    : WeekRankingListScene(engine::Size(290, 80),
        { { "殿堂入り候補", "殿堂入りが近いプレイヤーの一覧です", &WeekRankingTopListController::getPantheonData },
            { "前回の殿堂入り", "前回の殿堂入りを果たしたプレイヤーの一覧です",
                &WeekRankingTopListController::getPantheonRankingData } })
{
}

MyScene* WeekRankingPantheonScene::scene(WeekRankingTopListController* controller)
{
    return WeekRankingView::sceneOf(create(controller), "WeekRankingPantheonScene");
}

WeekRankingPantheonScene* WeekRankingPantheonScene::create(WeekRankingTopListController* controller)
{
    auto* layer = new WeekRankingPantheonScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(controller));
}

// Tab 1 reserves kHeight + 100 for its period frame, tab 2 only kHeight + 24. The table on tab 2
// is thus 76 higher, unless the clamp to 0 in tableCreate applies.
float WeekRankingPantheonScene::reservedHeight() const
{
    return m_selectTab == 1 ? SelectTabLayer::kHeight + kPantheonFrameHeight + 5 + 12 : SelectTabLayer::kHeight + 24;
}

void WeekRankingPantheonScene::frameDraw()
{
    if (m_frame) {
        m_frame->removeFromParent();
        // Tab 2 returns without making a frame. If the old pointer stayed, the next tab change
        // would call removeFromParent on a node that is already gone.
        m_frame = nullptr;
    }
    if (m_noteBar)
        m_noteBar->removeFromParent();
    const engine::Size visible = WeekRankingView::visibleSize();
    const engine::Vec2 origin = WeekRankingView::visibleOrigin();
    engine::Node* noteBar = WeekRankingView::makeNoteBar(m_tabsData[m_selectTab - 1].note);
    noteBar->setName(kNoteBarName);
    noteBar->setAnchorPoint(engine::Vec2(0.5f, 1));
    m_noteBar = noteBar;
    if (m_selectTab != 1) {
        // Hung from the tab bar itself.
        if (m_tabs) {
            // convertToNodeSpace takes world coordinates, while tabBottom() answers in this
            // layer's. The two agree as long as the layer sits unmoved and unscaled at the world
            // origin.
            noteBar->setPosition(m_tabs->convertToNodeSpace(engine::Vec2(origin.x + visible.width / 2, tabBottom())));
            m_tabs->addChild(noteBar, 0, kNoteBarTag);
        } else {
            noteBar->setPosition(origin.x + visible.width / 2, tabBottom());
            addChild(noteBar, 1, kNoteBarTag);
        }
        return;
    }
    const RankingThemeData theme = m_controller->getRankingThemeData();
    engine::Scale9Sprite* frame = makePeriodFrame(kPantheonFrameHeight);
    frame->setPosition(origin.x + visible.width / 2, tabBottom() - 9);
    const engine::Size size = frame->getContentSize();
    engine::Sprite* trophy = Layout::createSpriteOrEmpty(WeekRankingView::kTrophy);
    const engine::Size trophySize = trophy->getContentSize();
    trophy->setPosition(10 + trophySize.width / 2, size.height / 2);
    frame->addChild(trophy);
    // The width leaves 10 at the frame's left, 10 between trophy and bar, and 10 at the right.
    // With a trophy 40 wide in a frame of 320, the bar is 250 wide and runs from 60 to 310.
    engine::Scale9Sprite* bar
        = Layout::makeGrayWheel(engine::Size(size.width - trophySize.width - 30, std::max(trophySize.height - 5, 0.0f)));
    bar->setAnchorPoint(engine::Vec2(0, 0.5f));
    bar->setPosition(20 + trophySize.width, size.height / 2);
    const engine::Size barSize = bar->getContentSize();
    const std::string lines[] { "今回の殿堂入りポイント集計期間：", WeekRankingView::japanDate(theme.startDate) + "〜",
        WeekRankingView::japanDate(theme.endDate) + "まで" };
    for (int i = 0; i < 3; ++i) {
        engine::Label* label = colouredLabel(lines[i], 13, i == 0 ? NamedColor::WHITE_4B : NamedColor::YELLOW_4B);
        label->setPosition(barSize.width / 2, barSize.height / 2 + (1 - i) * 17.0f);
        bar->addChild(label);
    }
    frame->addChild(bar);
    addChild(frame, 1);
    m_frame = frame;
    noteBar->setPosition(frame->getPositionX(), frame->getPositionY() - size.height);
    addChild(noteBar, 1);
}

void WeekRankingPantheonScene::createRow(engine::Node* cell, const UserWeekRankingData& row)
{
    float left = 0;
    engine::Node* frame = makeRowBase(cell, row, engine::Size(290, 70), engine::Size(210, 20), left);
    // The trophy depends on the selected tab and not on the row, which is why selectTab sets
    // m_selectTab before it makes the table.
    if (m_selectTab == 2) {
        engine::Sprite* trophy = Layout::createSpriteOrEmpty(WeekRankingView::kTrophy);
        trophy->setName("trophy");
        trophy->setScale(0.7f);
        trophy->setAnchorPoint(engine::Vec2(0, 1));
        trophy->setPosition(0, frame->getContentSize().height);
        frame->addChild(trophy, 3);
    }
    addBrownLine(frame, left, 13, "殿堂入りポイント：", std::to_string(row.score));
}
