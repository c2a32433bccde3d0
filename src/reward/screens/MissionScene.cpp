/*
 * Shows the daily, free and period missions in three tabs, with a list of missions and a frame for
 * the completion reward above it. `init` only draws the background and sends the list request; the
 * rest is built in `onFinishedUpdate` once the answer has arrived. `m_selectTab` decides what the
 * table, scroll bar and reward frame show, and all three are rebuilt on a tab change. A row's
 * receive button pushes the receipt scene and schedules a reload, which copies the lists from
 * `MissionData` again and redraws.
 */
#include "reward/screens/MissionScene.h"

#include "core/DateTime.h"
#include "data/Define.h"
#include "reward/data/MissionData.h"
#include "reward/data/RewardOperation.h"
#include "reward/requests/MissionListConnect.h"
#include "reward/screens/MissionConnectScene.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/ScrollBar.h"
#include "ui/SelectTabLayer.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
// The received mark and the receive button use this size too, so that a row's three states fill
// the same place.
constexpr engine::Size kGaugeSize { MissionScene::kGaugeWidth, 30 };
constexpr int kGreenTag = 1;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

engine::Label* outlined(const std::string& text, float size, const engine::Color4B& colour, const engine::Color4B& outline)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->setTextColor(colour);
    label->enableOutline(outline, 1);
    return label;
}

} // namespace

// Serves the daily and period tabs, where one reward stands for the whole list. With 3 of 5
// missions cleared it gives 3 / 5 and not received; at 5 of 5 it is received. An empty list
// compares 0 with 0 and also counts as received.
MissionScene::Completion MissionScene::dailyCompletion(const std::vector<MissionModel>& missions, const RewardModel& reward)
{
    Completion completion;
    completion.reward = reward;
    completion.done = clearedCount(missions);
    completion.goal = static_cast<std::uint32_t>(missions.size());
    completion.received = completion.done == completion.goal;
    return completion;
}

// The map's keys are the cleared counts at which a reward falls due, in ascending order. With
// steps 5, 10 and 20, a count of 5 has passed the first step, so the goal is 10 with that step's
// reward. A count of 20 finds no step and takes the branch below.
MissionScene::Completion MissionScene::freeCompletion(
    const std::map<std::uint16_t, RewardModel>& ladder, std::uint32_t done)
{
    Completion completion;
    completion.done = done;
    const auto next = std::find_if(ladder.begin(), ladder.end(), [done](const auto& step) { return step.first > done; });
    if (next != ladder.end()) {
        completion.reward = next->second;
        completion.goal = next->first;
        return completion;
    }
    // Every step is behind: the last reward stays on show, marked as received. An empty ladder
    // ends here too, with the default reward.
    completion.received = true;
    completion.goal = done;
    if (!ladder.empty())
        completion.reward = ladder.rbegin()->second;
    return completion;
}

float MissionScene::gaugeWidth(std::uint32_t done, std::uint32_t goal)
{
    // A goal of 0 gives a full gauge instead of a division by zero, and a count beyond the goal
    // cannot stretch the gauge. Otherwise the width is proportional: 3 of 4 gives three quarters
    // of `kGaugeWidth`.
    if (goal == 0 || done >= goal)
        return kGaugeWidth;
    return kGaugeWidth * static_cast<float>(done) / static_cast<float>(goal);
}

std::uint32_t MissionScene::clearedCount(const std::vector<MissionModel>& missions)
{
    // `CLEARED` is the state whose row bears the received mark. A mission in state `CLEAR` still
    // offers its button and is not counted here.
    const std::uint8_t cleared = DefineUtil::getDefine().DEF_MISSION_STATE_CLEARED;
    return static_cast<std::uint32_t>(
        std::count_if(missions.begin(), missions.end(), [cleared](const MissionModel& m) { return m.clear_flg == cleared; }));
}

MyScene* MissionScene::scene()
{
    MyScene* scene = MyScene::create();
    scene->setName("MissionScene");
    if (MissionScene* layer = create())
        scene->addChild(layer);
    return scene;
}

MissionScene* MissionScene::create()
{
    auto* layer = new MissionScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

MissionScene::~MissionScene()
{
    // The mission data lives as long as this screen and is freed with it.
    MissionData::delInstance();
}

// Until the request finishes there is no header, footer, tab bar or table, so nothing here may use
// those members. A request that cannot be created fails the whole layer.
bool MissionScene::init()
{
    if (!engine::Layer::init())
        return false;
    const engine::Size visible = visibleSize();
    if (engine::Sprite* background = engine::Sprite::create("Bg/BgPatternBrown.png")) {
        background->setPosition(visibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(background);
    }
    MissionListConnect* list = MissionListConnect::create();
    if (!list)
        return false;
    list->setEndRemoveFlg(true);
    list->setOnFinishedUpdate([this] { onFinishedUpdate(); });
    list->setOnErr([] {
        engine::Director::getInstance()->replaceRootScene(SceneTable::create(SceneTable::Screen::Lobby));
    });
    addChild(list);
    // Sent last, when both callbacks are set and the request is a child of this layer.
    list->connect();
    return true;
}

// The header and footer come before `viewInit`, because the tab bar is placed from the header's
// height and the table from both heights.
void MissionScene::onFinishedUpdate()
{
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    m_header = HeaderEx::create("ミッション", HeaderEx::Callback {});
    m_header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - m_header->getContentSize().height / 2);
    addChild(m_header, HeaderEx::kLocalZ);
    m_footer = Footer::create();
    m_footer->setPosition(origin.x + visible.width / 2, origin.y + m_footer->getContentSize().height / 2);
    addChild(m_footer, HeaderEx::kLocalZ);
    viewInit();
}

void MissionScene::loadLists()
{
    MissionData* data = MissionData::getInstance();
    m_lists[kTabDaily] = data->getDailyMissionData();
    m_lists[kTabFree] = data->getFreeMissionData();
    m_lists[kTabPeriod] = data->getPeriodMissionData();
}

// The order matters: the table's reload asks for the rows in `m_shown`, the scroll bar is sized
// from the table, and the reward frame hangs below the tab bar.
void MissionScene::viewInit()
{
    loadLists();
    m_selectTab = kTabDaily;
    m_shown = m_lists[kTabDaily];
    createSelectTab();
    tableCreate();
    settingScrollBar();
    rewardFrameDraw();
}

// Null, meaning no badge, when the kind has no reward waiting or the icon cannot be loaded.
engine::Node* MissionScene::makeTabBadge(std::uint8_t missionKind)
{
    if (!MissionData::getInstance()->getRecievePossibleFlg(missionKind))
        return nullptr;
    engine::Sprite* icon = engine::Sprite::create("Parts/General/IconCaution.png");
    if (!icon)
        return nullptr;
    const engine::Size size = icon->getContentSize();
    // A tab is taken as a third of 320 points, about 105.6. A 20 point wide icon is therefore
    // centred at 85.6, with its lower edge on the tab's middle line.
    icon->setPosition(320 * 0.33f - size.width, SelectTabLayer::kTabHeight / 2 + size.height / 2);
    return icon;
}

// The tab bar is built once; later calls only refresh its states. The ids 2, 5 and 8 given here
// are the ones `tabUpdate` uses to address the tabs.
void MissionScene::createSelectTab()
{
    if (m_tabs) {
        tabUpdate();
        return;
    }
    // The badge callbacks capture the kinds by value, as this local copy is gone by the time a
    // later refresh could call them.
    const Define define = DefineUtil::getDefine();
    const std::uint8_t daily = define.DEF_MISSION_KIND_DAILY;
    const std::uint8_t free = define.DEF_MISSION_KIND_FREE;
    const std::uint8_t period = define.DEF_MISSION_KIND_PERIOD;
    m_tabs = SelectTabLayer::create({
        { 2, SelectTabLayer::kStateSelected, "デイリー", [this](engine::Ref*) { callbackDaily(); },
            [this, daily] { return makeTabBadge(daily); } },
        { 5, SelectTabLayer::kStateSelectable, "フリー", [this](engine::Ref*) { callbackFree(); },
            [this, free] { return makeTabBadge(free); } },
        { 8, SelectTabLayer::kStateSelectable, "期間限定", [this](engine::Ref*) { callbackPeriod(); },
            [this, period] { return makeTabBadge(period); } },
    });
    if (!m_tabs)
        return;
    // The header is flush with the top of the visible area, so its height alone gives its lower
    // edge. The bar's centre goes half its height and a 2 point gap below that.
    const float headerBottom = visibleOrigin().y + visibleSize().height - m_header->getContentSize().height;
    m_tabs->setPosition(visibleOrigin().x + visibleSize().width / 2, headerBottom - 2 - SelectTabLayer::kHeight / 2);
    addChild(m_tabs, 1);
}

void MissionScene::tabUpdate()
{
    if (!m_tabs)
        return;
    // Must match the ids in `createSelectTab`; a tab that is neither daily nor free falls to 8,
    // the period tab.
    const int selected = m_selectTab == kTabDaily ? 2 : m_selectTab == kTabFree ? 5 : 8;
    std::vector<SelectTabLayer::StateData> states;
    for (const int id : { 2, 5, 8 })
        states.push_back({ id, id == selected ? SelectTabLayer::kStateSelected : SelectTabLayer::kStateSelectable });
    m_tabs->setState(states);
    m_tabs->update();
}

// `m_selectTab` changes first, since the tab states, the table height and the reward frame are all
// worked out from it. `m_shown` must be set before the table is created, because its reload reads
// the row count.
void MissionScene::selectTab(std::uint8_t tab)
{
    m_selectTab = tab;
    createSelectTab();
    m_shown = m_lists[tab];
    tableCreate();
    settingScrollBar();
    rewardFrameDraw();
}

void MissionScene::callbackDaily() { selectTab(kTabDaily); }
void MissionScene::callbackFree() { selectTab(kTabFree); }
void MissionScene::callbackPeriod() { selectTab(kTabPeriod); }

void MissionScene::tableCreate()
{
    // Room for the tab bar and reward frame above the list. The period tab takes 30 points more
    // for its date bar.
    m_extraHeight = m_selectTab == kTabPeriod ? 179 : 149;
    if (m_table)
        m_table->removeFromParent();
    const engine::Size visible = visibleSize();
    // With a visible height of 568, a header of 40 and a footer of 50, the list gets 329 points,
    // or 299 on the period tab. The clamp below stops a very short screen from giving a negative
    // height.
    const float height = visible.height - m_footer->getContentSize().height - m_header->getContentSize().height
        - m_extraHeight;
    m_table = engine::ui::TableView::create(this, engine::Size(visible.width, std::max(height, 0.0f)));
    if (!m_table)
        return;
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_table->setDelegate(this);
    // The table's lower edge sits on top of the footer, and the list grows upwards from there.
    m_table->setPosition(visibleOrigin().x, visibleOrigin().y + m_footer->getContentSize().height);
    addChild(m_table);
    // Comes after the delegate and fill order are set, so that the cells are laid out with them.
    m_table->reloadData();
}

void MissionScene::settingScrollBar()
{
    // Removed before the early return, so that switching to an empty list leaves no bar from the
    // previous tab.
    removeChildByTag(kScrollBarTag);
    if (m_shown.empty() || !m_table)
        return;
    const float height = m_table->getViewSize().height;
    if (engine::Node* bar = ScrollBar::createBarNode(m_table, height - 10)) {
        bar->setPosition(visibleOrigin().x + visibleSize().width - 10, m_table->getPositionY() + height / 2 + 3);
        addChild(bar, 1, kScrollBarTag);
    }
}

engine::Node* MissionScene::makeGauge(std::uint32_t done, std::uint32_t goal)
{
    engine::Scale9Sprite* empty = Layout::makeEmptyGage(kGaugeSize);
    empty->setName("gauge");
    const float width = gaugeWidth(done, goal);
    engine::Scale9Sprite* green = Layout::makeGreenGage(engine::Size(width, kGaugeSize.height));
    // Anchored at its left edge, the green part grows to the right as the count rises.
    green->setAnchorPoint({ 0, 0.5f });
    green->setPosition(0, kGaugeSize.height / 2);
    // A count of 0 gives width 0, and the green piece is hidden rather than drawn with no width.
    green->setVisible(width > 0);
    empty->addChild(green, 0, kGreenTag);
    engine::Label* label = outlined(
        std::to_string(done) + " / " + std::to_string(goal), 13, NamedColor::WHITE_4B, NamedColor::BLACK_4B);
    label->setPosition(kGaugeSize.width / 2, kGaugeSize.height / 2 - 6);
    empty->addChild(label);
    return empty;
}

// The adding order makes the look: the black cover lies over button and label to grey them, and
// the stamp comes last to stay bright. `labelDrop` is how far the text sits below the middle.
engine::Node* MissionScene::makeReceivedMark(float labelDrop, const engine::Color4B& outline, float fontSize)
{
    engine::Scale9Sprite* mark = Layout::makeBlueBtn2(kGaugeSize);
    mark->setName("received");
    engine::Label* label = outlined("報酬受け取り済", fontSize, NamedColor::WHITE_4B, outline);
    label->setPosition(kGaugeSize.width / 2, kGaugeSize.height / 2 - labelDrop);
    mark->addChild(label);
    engine::Scale9Sprite* cover = Layout::makeBlackBtn(kGaugeSize);
    cover->setPosition(kGaugeSize.width / 2, kGaugeSize.height / 2);
    mark->addChild(cover);
    if (engine::Sprite* stamp = engine::Sprite::create("Parts/General/ClearStamp.png")) {
        // Centred on the right edge, so half of the stamp sticks out beyond the mark.
        stamp->setPosition(kGaugeSize.width, kGaugeSize.height / 2);
        mark->addChild(stamp);
    }
    return mark;
}

// Draws either the reward frame or, for a period tab without missions, a notice panel. Both are
// removed first, whichever was up, since the tab or the lists may have changed.
void MissionScene::rewardFrameDraw()
{
    if (m_rewardFrame)
        m_rewardFrame->removeFromParent();
    // Cleared at once because the notice branch returns without a new frame, and the next call
    // would otherwise remove a node that is gone.
    m_rewardFrame = nullptr;
    removeChildByTag(kNoMissionTag);
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    // `m_compReward` keeps its earlier value on this path, which does no harm to a receipt: an
    // empty list has no row to receive.
    if (m_selectTab == kTabPeriod && m_lists[kTabPeriod].empty()) {
        engine::Scale9Sprite* panel = Layout::makePopupFrame(engine::Size(280, 180));
        panel->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        engine::Scale9Sprite* window = Layout::makeChatDetailWindow(engine::Size(160, 85));
        window->setAnchorPoint({ 0, 0.5f });
        // The speech window covers x 10 to 170 of the 280 point panel. The balloon's tail is
        // centred on its right edge at 170, and the guide's right edge is at 270, which leaves the
        // same margin of 10 on both sides.
        window->setPosition(10, 90);
        panel->addChild(window);
        engine::Label* text = engine::Label::createWithTTF("現在挑戦できる\nミッションは\nありません", kFont, 16);
        text->setLineHeight(text->getLineHeight() * 0.6f);
        text->setAlignment(engine::TextHAlignment::Center);
        text->setTextColor(NamedColor::BLACK_4B);
        text->setPosition(80, 42.5f);
        window->addChild(text);
        if (engine::Sprite* tail = engine::Sprite::create("Telescopic/General/LargeBalloonWhiteRoot.png")) {
            tail->setRotation(270);
            tail->setScale(0.5f);
            tail->setPosition(170, 90);
            panel->addChild(tail);
        }
        if (engine::Sprite* guide = engine::Sprite::create("Parts/General/ChibiNavigator.png")) {
            guide->setAnchorPoint({ 1, 0.5f });
            guide->setPosition(270, 90);
            panel->addChild(guide);
        }
        addChild(panel, 2, kNoMissionTag);
        return;
    }
    const bool period = m_selectTab == kTabPeriod;
    // The period frame's 30 more points (for its date bar) are already in
    // its +15; the list below it is 30 points lower to match.
    const float height = kCellSize.height + (period ? 15 : -15);
    engine::Scale9Sprite* frame = Layout::makeYellowLineFrameBig(engine::Size(visible.width, height));
    // Without a tab bar the frame hangs from the top of the visible area instead.
    const float tabBottom = m_tabs ? m_tabs->getPositionY() - SelectTabLayer::kHeight / 2 : origin.y + visible.height;
    frame->setPosition(origin.x + visible.width / 2, tabBottom - 9 - height / 2);
    addChild(frame, 1);
    m_rewardFrame = frame;
    MissionData* data = MissionData::getInstance();
    const std::vector<MissionModel>& missions = m_lists[m_selectTab];
    Completion completion;
    const char* caption = "ミッション達成数で";
    const char* note = "デイリーミッションは午前０時に更新されます";
    if (m_selectTab == kTabDaily) {
        completion = dailyCompletion(missions, data->getDailyMissionCompRewardData());
    } else if (m_selectTab == kTabFree) {
        // The free tab has no fixed set to finish, so its goal comes from the ladder and the list
        // only supplies the count.
        completion = freeCompletion(data->getFreeMissionCompRewardData(), clearedCount(missions));
        note = "フリーミッションは常設のミッションになります";
    } else {
        completion = dailyCompletion(missions, data->getPeriodMissionCompRewardData());
        caption = "全ミッション達成で";
        note = "期間限定ミッションは期間を越えると挑戦できなくなります";
    }
    // Remembered for `callbackRewardRecieve`, which hands it to the receipt as the completion
    // reward. It must therefore belong to the tab on show.
    m_compReward = completion.reward;
    drawCompletion(frame, completion, caption, note, period);
}

void MissionScene::drawCompletion(
    engine::Node* frame, const Completion& completion, const char* caption, const char* note, bool period)
{
    const engine::Size size = frame->getContentSize();
    // The contents keep to a 320 point column centred in the frame, with a margin of 10: a frame
    // 320 wide gives 10, one 375 wide gives 37.5.
    const float left = (size.width - 320) / 2 + 10;
    float thumbY = size.height / 2 + 10;
    if (period) {
        engine::LayerColor* bar = engine::LayerColor::create(engine::Color4B(77, 37, 1, 255));
        bar->setContentSize(engine::Size(size.width, 30));
        // The bar is 30 high, so its upper edge ends 5.5 points below the top of the frame.
        bar->setPosition(0, size.height - 20.5f - 15);
        frame->addChild(bar);
        // The first mission's dates stand for the whole list. `front()` has an element here
        // because `rewardFrameDraw` returns early for an empty period list.
        const MissionModel& first = m_lists[kTabPeriod].front();
        engine::Label* dates = outlined(DateTime::getDateString(first.start_date) + "〜"
                + DateTime::getDateString(first.end_date) + "まで",
            10, NamedColor::WHITE_4B, NamedColor::BLACK_4B);
        dates->setPosition(size.width / 2, 15 - 6);
        bar->addChild(dates);
        thumbY -= 15;
    }
    // The thumbnail's place is its centre, its left edge at `left`; the gauge
    // or mark is centred 150 points right of that place, at the caption's
    // left edge, and is drawn before the texts, whose foot may touch its top.
    engine::Node* thumb = RewardOperation::getRewardThum(completion.reward, true, false);
    // With `left` at 10 and a thumbnail 60 wide, its centre is 40 and its right edge 70, which
    // puts the gauge's centre at 190 and the caption at 98. Without a thumbnail both values stay
    // at `left`.
    float thumbX = left;
    float thumbRight = left;
    if (thumb) {
        const float width = thumb->getContentSize().width * thumb->getScaleX();
        thumb->setAnchorPoint({ 0.5f, 0.5f });
        thumbX = left + width / 2;
        thumbRight = left + width;
        thumb->setPosition(thumbX, thumbY);
        frame->addChild(thumb);
    }
    engine::Node* progress = completion.received
        ? makeReceivedMark(period ? 6 : 3, period ? NamedColor::DEEPBLUE_4B : NamedColor::BLACK_4B, 11)
        : makeGauge(completion.done, completion.goal);
    progress->setPosition(thumbX + 150, 17 + kGaugeSize.height / 2);
    frame->addChild(progress);
    engine::Label* head = outlined(caption, 12, NamedColor::WHITE_4B, NamedColor::BLACK_4B);
    head->setAnchorPoint({ 0, 0.5f });
    head->setPosition(thumbRight + 28, size.height - (period ? 50 : 30));
    frame->addChild(head);
    engine::Label* name = outlined(completion.reward.reward_name, 11, NamedColor::YELLOW_4B, NamedColor::BLACK_4B);
    name->setName("compRewardName");
    name->setAnchorPoint({ 0, 0.5f });
    name->setPosition(head->getPositionX(), head->getPositionY() - 15);
    frame->addChild(name);
    engine::LayerColor* strip = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    strip->setContentSize(engine::Size(size.width, 20));
    // The note strip is 20 high and hangs just below the frame's lower edge, outside its content
    // size.
    strip->setPosition(0, -20);
    frame->addChild(strip);
    engine::Label* noteLabel = engine::Label::createWithTTF(note, kFont, 10);
    noteLabel->setTextColor(NamedColor::PINK_4B);
    noteLabel->setAnchorPoint({ 0, 0.5f });
    noteLabel->setPosition(5, 20 / 3.0f);
    strip->addChild(noteLabel);
}

engine::Size MissionScene::cellSizeForTable(engine::ui::TableView*)
{
    return kCellSize;
}

// Counts `m_shown`, the same list the cells are drawn from, so the two must change together and be
// followed by a new table or a reload.
ssize_t MissionScene::numberOfCellsInTableView(engine::ui::TableView*)
{
    return static_cast<ssize_t>(m_shown.size());
}

engine::ui::TableViewCell* MissionScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    // A reused cell still carries the row it showed before. It is emptied before the range check,
    // so an index outside the list gives a blank cell and not an old mission.
    cell->removeAllChildren();
    if (idx < 0 || static_cast<std::size_t>(idx) >= m_shown.size())
        return cell;
    engine::Scale9Sprite* frame = Layout::makePopupFrame(engine::Size(290, 100));
    frame->setPosition(visibleSize().width / 2, kCellSize.height / 2);
    cell->addChild(frame, 0, static_cast<int>(idx));
    createCellImageContent(frame, static_cast<std::size_t>(idx));
    return cell;
}

void MissionScene::createCellImageContent(engine::Node* frame, std::size_t row)
{
    const MissionModel& mission = m_shown[row];
    const engine::Size size = frame->getContentSize();
    engine::Scale9Sprite* bar = Layout::makeThickBarYellow(engine::Size(270, 20));
    bar->setPosition(size.width / 2, size.height - 20);
    frame->addChild(bar);
    engine::Label* title = outlined(mission.title, 12, NamedColor::WHITE_4B, NamedColor::DEEPYELLOW_4B);
    title->setAnchorPoint({ 0, 0.5f });
    title->setPosition(10, 10);
    bar->addChild(title);
    // The name starts at 10, or behind the thumbnail: one 100 points wide shrinks to 60 and moves
    // the name to 80.
    float nameX = 10;
    if (engine::Node* thumb = RewardOperation::getRewardThum(mission.reward, true, false)) {
        thumb->setAnchorPoint({ 0, 0 });
        thumb->setScale(0.6f);
        thumb->setPosition(10, 5);
        frame->addChild(thumb);
        nameX += thumb->getContentSize().width * 0.6f + 10;
    }
    engine::Label* name = engine::Label::createWithTTF(mission.reward.reward_name, kFont, 12);
    // Standing on its line, so that the button or gauge just below (up to 40
    // points) leaves the name whole.
    name->setAnchorPoint({ 0, 0 });
    name->setPosition(nameX, size.height / 2 - 10);
    frame->addChild(name);
    const Define define = DefineUtil::getDefine();
    engine::Node* state = nullptr;
    // The three states are exclusive: a reward waiting gets the button, a collected one the
    // received mark, and anything else the progress gauge.
    if (mission.clear_flg == define.DEF_MISSION_STATE_CLEAR) {
        engine::Scale9Sprite* button = Layout::makeBlueBtn2(kGaugeSize);
        button->setName("receive");
        // The tag is the only link from the button back to its mission; `callbackRewardRecieve`
        // reads the row from it.
        button->setTag(static_cast<int>(row));
        engine::Label* label = outlined("報酬を受け取る", 13, NamedColor::WHITE_4B, NamedColor::DEEPBLUE_4B);
        label->setPosition(kGaugeSize.width / 2, kGaugeSize.height / 2 - 3);
        button->addChild(label);
        if (TouchNode* touch = TouchNode::addTouchNode(
                button, [this](engine::Ref* sender) { callbackRewardRecieve(sender); }, nullptr, nullptr, nullptr,
                nullptr, nullptr, TouchSe::Yes)) {
            touch->setScaleFlg(true, 0, 1.05f);
            // The button carries the row tag and the touch node does not, so the button is the
            // reference to be returned to the callback.
            touch->setRetRef(button);
        }
        state = button;
    } else if (mission.clear_flg == define.DEF_MISSION_STATE_CLEARED) {
        state = makeReceivedMark(3, NamedColor::BLACK_4B, 13);
    } else {
        state = makeGauge(mission.cnt, mission.num);
    }
    // The right edge ends 20 points inside the frame and the lower edge 10 above its foot: in the
    // 290 wide frame the state reaches x 270 and spans y 10 to 40.
    state->setPosition(size.width - 20 - kGaugeSize.width / 2, 10 + kGaugeSize.height / 2);
    frame->addChild(state);
}

// Turns the button's tag back into a mission. A sender that is not a node yields -1 and is dropped
// by the range check, as is a row past the end of the list.
void MissionScene::callbackRewardRecieve(engine::Ref* button)
{
    auto* node = dynamic_cast<engine::Node*>(button);
    const int row = node ? node->getTag() : -1;
    const std::vector<MissionModel>& list = m_lists[m_selectTab];
    if (row < 0 || static_cast<std::size_t>(row) >= list.size())
        return;
    const MissionModel& mission = list[static_cast<std::size_t>(row)];
    // An id of 0 is treated as no mission, and no request is made for it.
    if (mission.mission_id == 0)
        return;
    // The kind sent is the tab index plus one, so the tab constants must stay in step with the
    // mission kinds when either is changed.
    if (MyScene* receipt = MissionConnectScene::scene(
            static_cast<std::uint8_t>(m_selectTab + 1), mission.mission_id, mission.reward, m_compReward))
        engine::Director::getInstance()->pushScene(receipt);
    // Deferred because the reload removes the table, and with it the button whose touch is still
    // being handled here.
    scheduleOnce([this](float delta) { reloadMissionData(delta); }, 0, "reloadMissionData");
}

// Redraws the selected tab from fresh lists and leaves the header and footer alone. The tabs are
// refreshed as well, since a collected reward can change which of them deserve a badge.
void MissionScene::reloadMissionData(float /*delta*/)
{
    loadLists();
    m_shown = m_lists[m_selectTab];
    tableCreate();
    settingScrollBar();
    rewardFrameDraw();
    tabUpdate();
}
