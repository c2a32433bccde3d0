/*
 * Shows the running event's rewards as a scrolling list under a point frame and, for some quest
 * kinds, two tabs. init loads the event, its totals and the list length; createPointView then
 * builds the frame and sets m_listTop, the node the list hangs under, so it has to run before
 * reloadView. Each tab callback sets up the frame, m_selectTab and m_listTop before it builds its
 * list. The lists all end in showList, which swaps the scroll view and ties the thumbnail touches
 * collected meanwhile to the new one.
 */
#include "event/screens/SpecialEventRewardScene.h"

#include "event/data/SpecialEventBase.h"
#include "event/data/SpecialEventData.h"
#include "event/data/SpecialEventKindData.h"
#include "event/data/SpecialEventRaidData.h"
#include "event/data/SpecialEventRaidTradeData.h"
#include "event/data/SpecialEventRewardBase.h"
#include "event/screens/SpecialEventScene.h"
#include "event/screens/SpecialEventScreens.h"
#include "quest/data/SpecialEventQuestData.h"
#include "reward/data/RewardOperation.h"

#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/NamedColor.h"
#include "ui/ScrollBar.h"
#include "ui/SelectTabLayer.h"
#include "ui/SpecialEventHeaderEx.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"
#include "ui/UiCaution.h"
#include "ui/ListPageLayer.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kGap = 8;
constexpr float kRowWidth = 286;
constexpr float kRowHeight = 78;
constexpr float kPointFrameHeight = 55;
constexpr const char* kPointIcon = "Parts/General/IconEventPointSmall.png";
constexpr const char* kTotalLabel = "Parts/Quest/TextYellowTotalEventPoint.png";
constexpr const char* kNextLabel = "Parts/Quest/TextYellowUntilNextReward.png";
constexpr const char* kCurrentLabel = "Parts/Quest/TextYellowCurrentEventPoint.png";
constexpr const char* kBossQuestTitle = "Parts/Quest/TextBossQuestFlag.png";
constexpr const char* kBossLvLabel = "Parts/Quest/TextBossLvYellow.png";
constexpr const char* kBossLvIcon = "Parts/General/IconBossLvSmall.png";
constexpr const char* kChipIcon = "Parts/General/IconChipSmall.png";
constexpr const char* kFirstTabTitle = "イベントPT報酬";

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

engine::Label* outlined(const std::string& text, float size, const engine::Color3B& outline)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->enableOutline(engine::Color4B(outline, 255), 1);
    return label;
}

// The height of the nodes stacked with the gap after each, and the margin
// above and below.
float stackHeight(const std::vector<engine::Node*>& nodes, float margin)
{
    float height = margin * 2;
    // Measures the bounding box and not the content size, so a scaled node counts with the height
    // it is drawn at. Two nodes 50 high with a margin of 8 give 16 + 58 + 58 = 132.
    for (engine::Node* node : nodes)
        height += node->getBoundingBox().size.height + kGap;
    return height;
}

// Stacks the nodes top-down in the parent, centred, from the margin below its top.
void stackTopDown(engine::Node* parent, const std::vector<engine::Node*>& nodes, float margin)
{
    const engine::Size size = parent->getContentSize();
    // In a parent 132 high with a margin of 8, two nodes 50 high get their tops at 124 and 66. The
    // second ends at 16, which is the margin plus the gap after it.
    float top = size.height - margin;
    for (engine::Node* node : nodes) {
        const float height = node->getBoundingBox().size.height;
        // A node that ignores its anchor when positioned would hang from its lower left corner and
        // cover the node above it.
        node->setIgnoreAnchorPointForPosition(false);
        node->setAnchorPoint(engine::Vec2(0.5f, 1));
        node->setPosition(size.width / 2, top);
        parent->addChild(node);
        top -= height + kGap;
    }
}

// The nodes stacked top-down in a colour layer of the visible width, each
// followed by the gap, with the margin above and below.
engine::LayerColor* column(const std::vector<engine::Node*>& nodes, float margin)
{
    // Fully transparent: the layer serves only as the container whose size tells the scroll view
    // how long the list is.
    engine::LayerColor* layer
        = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), visibleSize().width, stackHeight(nodes, margin));
    stackTopDown(layer, nodes, margin);
    return layer;
}

// The sections on a popup frame 300 wide, 20 points of margin all round.
engine::Node* rewardPanel(const std::vector<engine::Node*>& nodes)
{
    // One node 100 high gives a panel of 40 + 108 - 8 = 140. An empty list gives 40, with no gap
    // to take off.
    constexpr float kMargin = 20;
    // The last node needs no gap under it.
    const float height = stackHeight(nodes, kMargin) - (nodes.empty() ? 0 : kGap);
    engine::Scale9Sprite* panel = Layout::makePopupFrame(engine::Size(300, height));
    panel->setName(SpecialEventRewardScene::kRewardPanelName);
    stackTopDown(panel, nodes, kMargin);
    return panel;
}

// Null entries are dropped, so an index into the result can differ from the index in the source
// list. Later code counts only in the result.
std::vector<RewardModel> rewardsOf(const SpecialEventRaidRewardList& list)
{
    std::vector<RewardModel> rewards;
    for (const auto& entry : list) {
        if (entry)
            rewards.push_back(entry->getRewardModel());
    }
    return rewards;
}

} // namespace

const char* SpecialEventRewardScene::sectionTitle(ThumTabKind kind)
{
    switch (kind) {
    case Limited:
        return "イベント限定";
    case Weapon:
        return "武器";
    case Clothes:
        return "服";
    case Accessory:
        return "装飾";
    case Guardian:
        return "ペルモ";
    default:
        return "その他";
    }
}

// Sorts a reward by its id first and looks at reward_kind only for equipment. It never returns
// Limited; the callers fill that section themselves from the source the reward came in.
std::optional<SpecialEventRewardScene::ThumTabKind> SpecialEventRewardScene::sectionOf(
    const RewardModel& reward, bool gachaLineup)
{
    const Define define = DefineUtil::getDefine();
    if (reward.reward_id == define.DEF_REWARD_KIND_GUARDIAN)
        return Guardian;
    if (reward.reward_id != define.DEF_REWARD_KIND_EQUIPMENT)
        return Other;
    if (reward.reward_kind == define.DEF_EQUIPMENT_WEAPON)
        return Weapon;
    if (reward.reward_kind == define.DEF_EQUIPMENT_CLOTHES)
        return Clothes;
    if (reward.reward_kind == define.DEF_EQUIPMENT_ACCESSORY)
        return Accessory;
    // Equipment that is neither weapon, clothes nor accessory: the gacha lists it under the other
    // rewards, while for the raid the empty result makes the caller leave it out.
    return gachaLineup ? std::optional<ThumTabKind>(Other) : std::nullopt;
}

// Each page keeps the reward's index in the full list, not its place among the pages. A weapon, an
// item and a guardian give pages numbered 0 and 2, so a row can pass its own index as the start
// even when rows before it have no page.
SpecialEventRewardScene::DetailPages SpecialEventRewardScene::detailPages(const std::vector<RewardModel>& rewards)
{
    const Define define = DefineUtil::getDefine();
    DetailPages pages;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        if (rewards[i].reward_id == define.DEF_REWARD_KIND_EQUIPMENT || rewards[i].reward_id == define.DEF_REWARD_KIND_GUARDIAN)
            pages.emplace_back(static_cast<std::uint32_t>(i), rewards[i]);
    }
    return pages;
}

std::uint32_t SpecialEventRewardScene::getPageCount(std::size_t length)
{
    // Rounds up. If kPageSize were 10, 21 entries would give (21 + 9) / 10 = 3 pages, and an empty
    // list gives 0.
    return static_cast<std::uint32_t>((length + kPageSize - 1) / kPageSize);
}

// Pages count from 1, and 0 stands for the empty list. It is handled apart because 0 - 1 would
// wrap round to a huge unsigned number.
std::size_t SpecialEventRewardScene::getFirstIndex(std::uint32_t page)
{
    return page == 0 ? 0 : static_cast<std::size_t>(page - 1) * kPageSize;
}

std::size_t SpecialEventRewardScene::getEntryCount(std::uint32_t page, std::size_t length)
{
    const std::size_t first = getFirstIndex(page);
    // The comparison has to come before the subtraction, which would wrap for a page past the end.
    // With 10 to a page and 21 entries, page 3 starts at 20 and holds 1, and page 4 holds 0.
    return first >= length ? 0 : std::min<std::size_t>(kPageSize, length - first);
}

// The empty case returns before the clamp, because std::clamp does not allow a lower bound of 1
// above an upper bound of 0.
std::uint32_t SpecialEventRewardScene::movePage(std::uint32_t page, int step, std::uint32_t pageCount)
{
    // Buttons pressed past either end stay on it rather than naming a page
    // whose first entry lies before the list or after it.
    if (pageCount == 0)
        return 0;
    // Signed and wider than the page number, so a step below 0 does not wrap before it is clamped:
    // page 1 with step -1 gives 0 and is held at 1, and page 3 of 3 with step 1 gives 4 and is
    // held at 3.
    const std::int64_t moved = std::int64_t { page } + step;
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(moved, 1, pageCount));
}

MyScene* SpecialEventRewardScene::scene()
{
    MyScene* scene = MyScene::create();
    scene->setName("SpecialEventRewardScene");
    if (SpecialEventRewardScene* layer = create())
        scene->addChild(layer);
    return scene;
}

SpecialEventRewardScene* SpecialEventRewardScene::create()
{
    auto* layer = new SpecialEventRewardScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

// The order matters: the header and the footer's height come first because the rest is measured
// from them, then the event and its numbers, and last the point view and the list that read those
// numbers.
bool SpecialEventRewardScene::init()
{
    if (!engine::Layer::init())
        return false;
    const Define define = DefineUtil::getDefine();
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    m_header = SpecialEventScreens::addEventHeader(
        this, kTitle, [this] { callbackEventTop(); }, [this] { callbackEventTop(); });
    m_header->getHeaderTitle()->addEventPt();
    Footer* footer = Footer::create();
    m_footerHeight = footer->getContentSize().height;
    footer->setPosition(origin.x + visible.width / 2, origin.y + m_footerHeight / 2);
    addChild(footer, 2);

    m_event = SpecialEventData::getInstance()->getNowEventKindData();
    m_questKind = m_event ? m_event->getQuestKind() : 0;
    // Needs an event, so it is called only in the branch that an event's quest kind selects. Once
    // no further reward is left it gives 0.
    const auto nextPoint = [this] {
        const SpecialEventNextRewardBase* next = m_event->getNextRewardData();
        return next ? next->getNextRewardPoint() : 0;
    };
    // For the raid the list is the point exchange and the second number is the current points. For
    // the other kinds below, the list is the event's own rewards and the second number belongs to
    // the next reward.
    if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID) {
        m_header->getHeaderTitle()->addEventNorap();
        engine::RefPtr<UserSpecialEventRaidTradeData> user(UserSpecialEventRaidTradeData::create());
        m_trades = MasterSpecialEventRaidTradeData::create(user.get(), MasterSpecialEventRaidTradeData::DataKind::List);
        m_listLength = m_trades ? m_trades->getSize() : 0;
        // The class is checked apart from the quest kind. With another class, or without the
        // user's raid data, both numbers are shown as 0.
        const auto* raid = dynamic_cast<SpecialEventRaidData*>(m_event.get());
        const UserSpecialEventRaidBase* standing = raid ? raid->getUserRaidData() : nullptr;
        m_total = standing ? standing->getTotalPoint() : 0;
        m_second = standing ? standing->getPoint() : 0;
    } else if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA
        || m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION
        || m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI) {
        if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI)
            m_header->getHeaderTitle()->addEventChip();
        // Only the length is needed here; createScrollView asks for the entries again each time it
        // builds the list.
        m_listLength = m_event->getSortRewardData(false).size();
        m_total = getSpecialEventTotalPoint(m_event.get()).value_or(0);
        m_second = nextPoint();
    }
    SpecialEventScreens::addEventBackground(this);
    createPointView(m_total, m_second);
    reloadView();
    return true;
}

// Null means that the quest kind has no second tab, and createPointView then builds no tab bar.
// The kinds named here must match the branches of selectSecondTab, or a tab would appear that does
// nothing when tapped.
const char* SpecialEventRewardScene::secondTabTitle() const
{
    const Define define = DefineUtil::getDefine();
    if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION)
        return "制覇報酬";
    if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID)
        return "撃破報酬";
    if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI)
        return "イベントガチャ";
    return nullptr;
}

// Runs from init and again on each return to the first tab. The frame is rebuilt every time, while
// the tab bar is made once and kept.
void SpecialEventRewardScene::createPointView(std::int32_t total, std::int32_t second)
{
    const Define define = DefineUtil::getDefine();
    // The frame on show may also be the one createCrushingView put here, since both use this
    // field.
    if (m_pointFrame)
        m_pointFrame->removeFromParent();
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const float headerBottom = origin.y + visible.height - m_header->getContentSize().height;
    engine::Scale9Sprite* frame = Layout::makeWindowTabThickSingleLineYellow(engine::Size(visible.width, kPointFrameHeight));
    m_pointFrame = frame;
    createFramePoint(frame, visible.width / 4, kTotalLabel, kPointIcon, total);
    if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA
        || m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION
        || m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI)
        createFramePoint(frame, visible.width * 3 / 4, kNextLabel, kPointIcon, second);
    else if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID)
        createFramePoint(frame, visible.width * 3 / 4, kCurrentLabel, kPointIcon, second);
    float top = headerBottom;
    if (const char* title = secondTabTitle()) {
        // On later calls the existing bar stays, and updateState below brings its marking in line
        // with m_selectTab.
        if (!m_tabBar) {
            m_tabBar = SelectTabLayer::create({
                { 0, SelectTabLayer::kStateSelected, kFirstTabTitle, [this](engine::Ref*) { callbackEventPoint(); }, {} },
                { 1, SelectTabLayer::kStateSelectable, title, [this](engine::Ref*) { selectSecondTab(); }, {} },
            });
            if (m_tabBar) {
                m_tabBar->setIgnoreAnchorPointForPosition(false);
                m_tabBar->setAnchorPoint(engine::Vec2(0.5f, 1));
                m_tabBar->setPosition(m_header->getPosition().x, headerBottom - 2);
                addChild(m_tabBar, 1);
            }
        }
        updateState();
        // With the header's bottom at 400 and a bar 30 high, the frame's top comes to 400 - 2 - 30
        // - 11.5 = 356.5 and its middle, half of 55 lower, to 329.
        if (m_tabBar)
            top = headerBottom - 2 - m_tabBar->getContentSize().height - 11.5f;
    }
    frame->setPosition(origin.x + visible.width / 2, top - kPointFrameHeight / 2);
    addChild(frame, 1);
    // showList starts the list at this node's lower edge, so it has to be set before a list is
    // built.
    m_listTop = frame;
}

void SpecialEventRewardScene::createFramePoint(
    engine::Node* frame, float x, const char* label, const char* icon, std::int32_t value)
{
    const engine::Size size(152, 22);
    engine::Scale9Sprite* bar = Layout::makeDarkBrownBase(size);
    bar->setPosition(x, frame->getContentSize().height / 2 + 2);
    frame->addChild(bar);
    engine::Sprite* title = Layout::createSpriteOrEmpty(label);
    title->setAnchorPoint(engine::Vec2(0, 0.5f));
    title->setPosition(5, size.height / 2);
    bar->addChild(title);
    engine::Label* number = Layout::createDefaultLabel(std::to_string(value), 10);
    number->setName("value");
    number->setAnchorPoint(engine::Vec2(1, 0.5f));
    number->setPosition(size.width - 5, size.height / 2);
    bar->addChild(number);
    engine::Sprite* picture = Layout::createSpriteOrEmpty(icon);
    picture->setAnchorPoint(engine::Vec2(1, 0.5f));
    // The icon is placed from the number's drawn width, so the number has to exist first and
    // longer numbers push the icon left. A number 30 wide spans 117 to 147 in the 152 wide bar,
    // and the icon ends at 115.
    picture->setPosition(size.width - 7 - number->getContentSize().width, size.height / 2);
    bar->addChild(picture);
}

void SpecialEventRewardScene::updateState()
{
    if (!m_tabBar || m_selectTab > 1)
        return;
    // Passes a state for both tabs every time, so that the tab left behind becomes selectable
    // again when the other is selected.
    m_tabBar->setState({ { 0, m_selectTab == 0 ? SelectTabLayer::kStateSelected : SelectTabLayer::kStateSelectable },
        { 1, m_selectTab == 1 ? SelectTabLayer::kStateSelected : SelectTabLayer::kStateSelectable } });
    m_tabBar->update();
}

void SpecialEventRewardScene::reloadView()
{
    m_pageCount = getPageCount(m_listLength);
    // Page 0 is kept for the empty list; getFirstIndex and the pager's callbacks count on the same
    // convention.
    if (m_listLength == 0)
        m_page = 0;
    createScrollView();
}

// Puts the content in a new scroll view between the lower edge of the node above and the footer.
// The content must be complete by now, because its height fixes the starting offset and its
// thumbnail touches are bound here.
void SpecialEventRewardScene::showList(engine::Node* content, engine::Node* above)
{
    // The view and the bar of the earlier list are found by tag and taken away first; otherwise
    // the lists would pile up on each page or tab change.
    removeChildByTag(kScrollTag);
    removeChildByTag(kScrollBarTag);
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    // Without a node above, the list starts directly under the header.
    const float top = above ? above->getBoundingBox().getMinY() : origin.y + visible.height - m_header->getContentSize().height;
    // Held at 0 so that a screen with too little room does not give a negative height.
    const engine::Size viewSize(visible.width, std::max(0.0f, top - origin.y - m_footerHeight));
    engine::ui::ScrollView* view = engine::ui::ScrollView::create(viewSize, content);
    view->setTag(kScrollTag);
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setAnchorPoint(engine::Vec2(0, 0));
    view->setPosition(origin.x - 3, origin.y + m_footerHeight);
    // Starts the list at its top. Content 600 high in a view of 250 gets an offset of -350, and
    // content only 100 high gets 150, which also lines up the upper edges.
    view->setContentOffset(engine::Vec2(0, viewSize.height - content->getContentSize().height));
    addChild(view);
    // Thumbnails take taps only inside the visible list.
    for (TouchNode* touch : m_thumbTouches)
        touch->setEffectiveRangeNode(view);
    // Emptied once bound: these nodes go away with this list, and the next call must not reach
    // them.
    m_thumbTouches.clear();
    // Without a bar node the list simply has none.
    if (engine::Node* bar = ScrollBar::createBarNode(view, viewSize.height)) {
        bar->setTag(kScrollBarTag);
        bar->setPosition(origin.x + visible.width - 7, origin.y + m_footerHeight + viewSize.height / 2);
        addChild(bar, 1);
    }
}

// Builds one framed row with the thumbnail on the left, the condition on a yellow plate and the
// reward's name under it. With ownTouch set, the thumbnail of equipment or a guardian gets a touch
// made here, which opens the detail through openDetail; the flag also goes inverted to
// getRewardThum.
engine::Node* SpecialEventRewardScene::rewardRow(
    const RewardModel& reward, const std::string& plate, bool stamp, bool ownTouch)
{
    const Define define = DefineUtil::getDefine();
    engine::Scale9Sprite* row = Layout::makePopupFrame(engine::Size(kRowWidth, kRowHeight));
    row->setName(kRowName);
    float thumbWidth = 0;
    const bool detailed = reward.reward_id == define.DEF_REWARD_KIND_EQUIPMENT || reward.reward_id == define.DEF_REWARD_KIND_GUARDIAN;
    if (engine::Node* thumb = RewardOperation::getRewardThum(reward, true, !ownTouch)) {
        thumb->setName(kThumbName);
        thumbWidth = thumb->getBoundingBox().size.width;
        thumb->setIgnoreAnchorPointForPosition(false);
        thumb->setAnchorPoint(engine::Vec2(0, 0.5f));
        thumb->setPosition(8, kRowHeight / 2);
        row->addChild(thumb);
        if (ownTouch && detailed) {
            // The reward is captured by value, because the reference passed in need not live as
            // long as the row. The detail gets a single page numbered 0, so the start is 0 too.
            m_thumbTouches.push_back(TouchNode::addTouchNode(
                thumb, [this, reward](engine::Ref*) { openDetail({ { 0, reward } }, 0); }, nullptr, nullptr, nullptr,
                nullptr, nullptr, TouchSe::Select));
        }
    }
    // The plate fills what the thumbnail leaves: 286 - 60 - 24 = 202 for a thumbnail 60 wide, and
    // 262 without one.
    const engine::Size plateSize(kRowWidth - thumbWidth - 24, 22);
    engine::Scale9Sprite* yellow = Layout::makeYellowPopup(plateSize);
    yellow->setPosition(kRowWidth * 0.61f, kRowHeight / 2 + 16);
    engine::Label* condition = outlined(plate, 12, NamedColor::DEEPYELLOW);
    condition->setPosition(plateSize.width / 2, plateSize.height / 2);
    yellow->addChild(condition);
    row->addChild(yellow);
    engine::Label* name = Layout::createDefaultLabel(reward.reward_name, 11);
    name->setPosition(kRowWidth * 0.61f, kRowHeight / 2 - 20);
    row->addChild(name);
    if (stamp) {
        engine::Sprite* clear = Layout::createSpriteOrEmpty(kClearStamp);
        clear->setName(kStampName);
        clear->setAnchorPoint(engine::Vec2(1, 0.5f));
        clear->setPosition(kRowWidth - 10, kRowHeight / 2);
        row->addChild(clear);
    }
    return row;
}

engine::Node* SpecialEventRewardScene::tradeButton()
{
    const engine::Size size(200, 36);
    engine::Scale9Sprite* button = Layout::makeSquareYellowBtn(size);
    button->setName(kTradeButtonName);
    engine::Label* caption = outlined("イベントPT交換所へ", 12, NamedColor::DEEPYELLOW);
    caption->setPosition(size.width / 2 + 10, size.height / 2);
    button->addChild(caption);
    engine::Sprite* mark = Layout::createSpriteOrEmpty(kPointIcon);
    mark->setPosition(20, size.height / 2);
    button->addChild(mark);
    TouchNode::addTouchNode(
        button,
        [](engine::Ref*) {
            const auto& trade = SpecialEventScreens::getOpeners().tradeScreen;
            // The opener is asked at the tap, and without a scene from it the tap changes nothing.
            if (engine::Scene* next = trade ? trade(DefineUtil::getDefine().DEF_TRADE_KIND_EQUIP, 1) : nullptr)
                engine::Director::getInstance()->replaceScene(next);
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    return button;
}

engine::Node* SpecialEventRewardScene::gachaButton()
{
    const engine::Size size(200, 36);
    engine::Scale9Sprite* button = Layout::makeThickSquareBlue(size);
    button->setName(kGachaButtonName);
    engine::Label* caption = outlined("イベントガチャを引く", 12, NamedColor::DEEPBLUE);
    caption->setPosition(size.width / 2 + 10, size.height / 2);
    button->addChild(caption);
    engine::Sprite* mark = Layout::createSpriteOrEmpty(kChipIcon);
    mark->setPosition(0, size.height / 2);
    button->addChild(mark);
    TouchNode::addTouchNode(
        button,
        [](engine::Ref*) {
            const auto& gacha = SpecialEventScreens::getOpeners().gacha;
            engine::Director* director = engine::Director::getInstance();
            // Drops the pushed scenes, this one among them if it was pushed, before the gacha is
            // opened on the root. The lambda captures nothing, so it does not depend on the screen
            // it belonged to. Without a gacha scene the player ends on the root scene.
            director->popToRootScene();
            if (engine::Scene* next = gacha ? gacha(4) : nullptr)
                director->pushScene(next);
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    return button;
}

// Builds the first tab's list: the exchange between two trade buttons for the raid, otherwise the
// current page of rewards followed by the pager. The event's caution box closes both.
void SpecialEventRewardScene::createScrollView()
{
    const Define define = DefineUtil::getDefine();
    std::vector<engine::Node*> nodes;
    if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID) {
        // The whole exchange on one list, whatever the page.
        nodes.push_back(tradeButton());
        // The null test stands in the loop condition, so a missing exchange gives no rows but
        // keeps the buttons.
        for (std::size_t i = 0; m_trades && i < m_listLength; ++i) {
            if (const MasterSpecialEventRaidTradeDataBase* line = m_trades->getData(0, i))
                nodes.push_back(rewardRow(line->getRewardData(), std::to_string(line->getPrice()) + "PTと交換", false, true));
        }
        // A second button has to be made, since a node can have only one parent.
        nodes.push_back(tradeButton());
    } else if (m_event && m_listLength > 0) {
        const SpecialEventRewardList rewards = m_event->getSortRewardData(true);
        const std::size_t first = getFirstIndex(m_page);
        // The length was taken in init from another call, with a different argument, so the
        // smaller of the two bounds the page and keeps the index inside this list.
        const std::size_t count = getEntryCount(m_page, std::min(m_listLength, rewards.size()));
        const bool ownTouch = m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA;
        for (std::size_t i = first; i < first + count; ++i) {
            if (const SpecialEventRewardBase* entry = rewards[i].get())
                nodes.push_back(rewardRow(entry->getRewardModel(), entry->getConditions(), entry->getGetFlg(), ownTouch));
        }
    }
    // The pager is added even when there are no rewards; it then gets page 0 of 0.
    if (m_questKind != define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID) {
        ListPageLayer* pager = ListPageLayer::create([this](engine::Ref*) { callbackPageStart(); },
            [this](engine::Ref*) { callbackPagePrev(); }, [this](engine::Ref*) { callbackPageNext(); },
            [this](engine::Ref*) { callbackPageEnd(); });
        if (pager) {
            pager->update(m_page, m_pageCount);
            // The column reads each node's height from its bounding box, so the pager needs its
            // real size before it is stacked.
            pager->setContentSize(pager->getNodeSize());
            nodes.push_back(pager);
        }
    }
    if (m_event) {
        if (UiCaution* caution = UiCaution::create(m_event->getCautionRewardTitle(), m_event->getCautionRewardMsg(), 290, 12, 20))
            nodes.push_back(caution);
    }
    showList(column(nodes, kGap), m_listTop);
}

void SpecialEventRewardScene::callbackEventTop()
{
    engine::Director::getInstance()->replaceScene(SpecialEventScene::scene(SpecialEventScene::kNextTop, false));
}

void SpecialEventRewardScene::callbackPageStart()
{
    // With no pages the page has to stay 0, the mark of the empty list.
    m_page = m_pageCount == 0 ? 0 : 1;
    reloadView();
}

void SpecialEventRewardScene::callbackPagePrev()
{
    m_page = movePage(m_page, -1, m_pageCount);
    reloadView();
}

void SpecialEventRewardScene::callbackPageNext()
{
    m_page = movePage(m_page, 1, m_pageCount);
    reloadView();
}

void SpecialEventRewardScene::callbackPageEnd()
{
    // Pages count from 1, so the count is also the last page, and 0 when there are none.
    m_page = m_pageCount;
    reloadView();
}

void SpecialEventRewardScene::callbackEventPoint()
{
    // Set before createPointView, which marks the tabs from it. The totals are those init read,
    // and m_page is untouched, so the list comes back on the page where it was left.
    m_selectTab = 0;
    createPointView(m_total, m_second);
    reloadView();
}

void SpecialEventRewardScene::selectSecondTab()
{
    const Define define = DefineUtil::getDefine();
    if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION)
        callbackAreaDominationReward();
    else if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID)
        callbackCrushingReward();
    else if (m_questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI)
        callbackEventGacha();
}

// This tab has no frame of its own, so the list hangs directly under the tab bar.
void SpecialEventRewardScene::callbackAreaDominationReward()
{
    if (m_pointFrame)
        m_pointFrame->removeFromParent();
    // Cleared because createPointView removes whatever this field points to, and the old frame may
    // no longer exist by then.
    m_pointFrame = nullptr;
    m_listTop = m_tabBar;
    m_selectTab = 1;
    updateState();
    createAreaAggressionRewadView();
}

// Differs from the other second tabs in that it brings its own frame. createCrushingView has to
// run first, since it sets the m_listTop that createCrushingRewadView passes on.
void SpecialEventRewardScene::callbackCrushingReward()
{
    if (m_pointFrame)
        m_pointFrame->removeFromParent();
    m_pointFrame = nullptr;
    m_selectTab = 1;
    updateState();
    createCrushingView();
    createCrushingRewadView();
}

void SpecialEventRewardScene::callbackEventGacha()
{
    if (m_pointFrame)
        m_pointFrame->removeFromParent();
    m_pointFrame = nullptr;
    // Set before the list is built, because showList measures from it.
    m_listTop = m_tabBar;
    m_selectTab = 1;
    updateState();
    createEventGachaScrollView();
}

void SpecialEventRewardScene::createAreaAggressionRewadView()
{
    // With an event of another class the list of areas is empty and only the caution box remains.
    const auto* area = dynamic_cast<const SpecialEventAreaAggressionData*>(m_event.get());
    const std::vector<AreaDominationRewardData> rewards
        = area ? area->getAreaDominationRewardAllData() : std::vector<AreaDominationRewardData> {};
    const engine::RefPtr<BaseQuestData> quests(SpecialEventQuestData::getQuestKindToQuestData(m_questKind));
    std::vector<engine::Node*> nodes;
    // The list's last entry on top, its first just above the caution box.
    for (auto it = rewards.rbegin(); it != rewards.rend(); ++it) {
        // Without quest data no area counts as conquered, so the rows are shown without the stamp.
        const bool conquered = quests && quests->getAreaDominationFlg(it->area_id) != 0;
        nodes.push_back(rewardRow(it->reward, it->name + "を制覇", conquered, false));
    }
    if (m_event) {
        if (UiCaution* caution = UiCaution::create(m_event->getCautionRewardTitle(), m_event->getCautionRewardMsg(), 290, 12, 20))
            nodes.push_back(caution);
    }
    showList(column(nodes, kGap), m_listTop);
}

void SpecialEventRewardScene::createCrushingView()
{
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    engine::Scale9Sprite* frame = Layout::makeWindowTabThickSingleLineYellow(engine::Size(visible.width, kPointFrameHeight));
    engine::Sprite* title = Layout::createSpriteOrEmpty(kBossQuestTitle);
    title->setPosition(visible.width / 4, kPointFrameHeight / 2 + 2);
    frame->addChild(title);
    const auto* raid = dynamic_cast<const SpecialEventRaidData*>(m_event.get());
    const UserSpecialEventRaidBase* standing = raid ? raid->getUserRaidData() : nullptr;
    // Without the user's raid data the level is shown as 0.
    createFramePoint(frame, visible.width * 3 / 4, kBossLvLabel, kBossLvIcon, standing ? standing->getSubjugationLv() : 0);
    // Keeps the same 11.5 points under the tab bar as createPointView, so the frame does not jump
    // when the tab changes.
    const float below = m_tabBar ? m_tabBar->getBoundingBox().getMinY() - 11.5f
                                 : origin.y + visible.height - m_header->getContentSize().height;
    frame->setPosition(origin.x + visible.width / 2, below - kPointFrameHeight / 2);
    addChild(frame, 1);
    m_pointFrame = frame;
    m_listTop = frame;
}

// Appends one heading and a line for each reward to the nodes passed in; the caller stacks them
// later. An empty section adds nothing, not even its heading.
void SpecialEventRewardScene::createRewardView(
    std::vector<engine::Node*>& nodes, ThumTabKind kind, const std::vector<RewardModel>& rewards)
{
    if (rewards.empty())
        return;
    const float width = 275;
    engine::Scale9Sprite* plate = Layout::makeYellowPopup(engine::Size(width, 24));
    plate->setName(kSectionName);
    engine::Label* title = engine::Label::createWithTTF(sectionTitle(kind), kFont, 12);
    title->enableOutline(engine::Color4B(90, 71, 57, 255), 1);
    title->setLineHeight(title->getLineHeight() * 0.6f);
    title->setPosition(width / 2, 12);
    plate->addChild(title);
    nodes.push_back(plate);
    // Made once for the section and copied into each touch, so the detail opened from one row can
    // page through the whole section.
    const DetailPages pages = detailPages(rewards);
    const Define define = DefineUtil::getDefine();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const RewardModel& reward = rewards[i];
        engine::Node* line = engine::Node::create();
        engine::Node* thumb = RewardOperation::getRewardThum(reward, true, false);
        const engine::Size thumbSize = thumb ? thumb->getBoundingBox().size : engine::Size(0, 0);
        // The line takes its height from the thumbnail plus 6, so a thumbnail 60 high gives a line
        // of 66 with the picture and the name centred on it.
        line->setContentSize(engine::Size(width, thumbSize.height + 6));
        if (thumb) {
            thumb->setName(kThumbName);
            thumb->setIgnoreAnchorPointForPosition(false);
            thumb->setAnchorPoint(engine::Vec2(0, 0.5f));
            thumb->setPosition(0, line->getContentSize().height / 2);
            line->addChild(thumb);
            // The same test as in detailPages, so a row that opens the detail has a page under its
            // own index.
            if (reward.reward_id == define.DEF_REWARD_KIND_EQUIPMENT || reward.reward_id == define.DEF_REWARD_KIND_GUARDIAN) {
                const auto start = static_cast<std::uint32_t>(i);
                m_thumbTouches.push_back(TouchNode::addTouchNode(
                    thumb, [this, pages, start](engine::Ref*) { openDetail(pages, start); }, nullptr, nullptr, nullptr,
                    nullptr, nullptr, TouchSe::Select));
            }
        }
        engine::Label* name = Layout::createDefaultLabel(reward.reward_name, 14);
        name->setAnchorPoint(engine::Vec2(0, 0.5f));
        name->setPosition(thumbSize.width + 10, line->getContentSize().height / 2);
        line->addChild(name);
        nodes.push_back(line);
    }
}

void SpecialEventRewardScene::createCrushingRewadView()
{
    const auto* raid = dynamic_cast<const SpecialEventRaidData*>(m_event.get());
    std::map<ThumTabKind, std::vector<RewardModel>> sections;
    if (raid) {
        // The crushing rewards go into the limited section as they are, without being sorted by
        // kind.
        sections[Limited] = rewardsOf(raid->getCrushingRewardData());
        for (const RewardModel& reward : rewardsOf(raid->getNormalRewardData())) {
            // Normal rewards without a section are left out of the list.
            if (const std::optional<ThumTabKind> kind = sectionOf(reward, false))
                sections[*kind].push_back(reward);
        }
    }
    std::vector<engine::Node*> nodes;
    // The order of the sections is given by this list, not by the map. Indexing the map creates an
    // empty section for a kind that never occurred, and createRewardView skips it.
    for (const ThumTabKind kind : { Limited, Weapon, Clothes, Accessory, Guardian, Other })
        createRewardView(nodes, kind, sections[kind]);
    engine::Label* note = Layout::createDefaultLabel("※これら以外のものも排出されます", 12);
    note->setTextColor(NamedColor::YELLOW_4B);
    nodes.push_back(note);
    showList(column({ rewardPanel(nodes) }, 16), m_listTop);
}

void SpecialEventRewardScene::createEventGachaScrollView()
{
    const auto* multi = dynamic_cast<const SpecialEventDifficultyMultiData*>(m_event.get());
    std::map<ThumTabKind, std::vector<RewardModel>> sections;
    if (multi) {
        for (const auto& [group, rewards] : multi->getEventGachaRewardData()) {
            for (const auto& [position, reward] : rewards) {
                // Group 0 makes up the limited section whatever kind its rewards are; the other
                // groups are merged and sorted by kind.
                if (group == 0)
                    sections[Limited].push_back(reward);
                else if (const std::optional<ThumTabKind> kind = sectionOf(reward, true))
                    sections[*kind].push_back(reward);
            }
        }
    }
    std::vector<engine::Node*> nodes;
    for (const ThumTabKind kind : { Limited, Weapon, Clothes, Accessory, Guardian, Other })
        createRewardView(nodes, kind, sections[kind]);
    // The two buttons are separate nodes, above and below the panel, because one node cannot stand
    // in the column twice.
    showList(column({ gachaButton(), rewardPanel(nodes), gachaButton() }, 16), m_listTop);
}

// startId has to be the number of one of the pages, not a position among them. The detail is
// pushed, so the list stays underneath as it was; without an opener or a scene the tap has no
// effect.
void SpecialEventRewardScene::openDetail(const DetailPages& pages, std::uint32_t startId)
{
    const auto& detail = SpecialEventScreens::getOpeners().rewardDetail;
    if (engine::Scene* view = detail ? detail(pages, startId) : nullptr)
        engine::Director::getInstance()->pushScene(view);
}
