/*
 * Assembles an event header from two nodes: a decorated title plate and, below it, a bar with
 * buttons and counters. Buttons are laid out from the right edge and counters from the left, each
 * placed against the one added before it, so the order of the add calls is the order on screen. A
 * counter takes its first number from a source shared by all bars and later ones from a follow
 * registered on the bar's listener manager. Disabling the bar raises a touch blocker over it and
 * greys its items.
 */
#include "ui/SpecialEventHeaderEx.h"

#include "data/Define.h"
#include "engine/Director.h"
#include "engine/EventListenerCustom.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/ListenerManager.h"
#include "ui/ModalLayer.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include <string>
#include <utility>

namespace {
constexpr float kTitleFontSize = 17;
constexpr float kTitleDrop = 7;
constexpr float kTitleAccRise = 2;
constexpr float kTitleAccGap = 18;
constexpr float kDesignHalfWidth = 160;
constexpr float kFlagStarInset = 5;

SpecialEventHeaderSource& source()
{
    // Starts with empty functions, so each one is tested before it is called; calling an empty
    // std::function throws. Counters read it when they are added, so installing a source later
    // does not fill in counters already made.
    static SpecialEventHeaderSource installed;
    return installed;
}

std::optional<SpecialEventHeaderSource::RunningEvent> runningEvent()
{
    // No source and no running event give the same answer, and the counters treat them alike.
    return source().nowEvent ? source().nowEvent() : std::nullopt;
}

// The counter's number: the text at tag 1, then tag 2.
void writeNumber(engine::Node* counter, std::int32_t value)
{
    // The cast gives null for a missing child or one of another type, and the counter then stays
    // as it is.
    if (auto* text = dynamic_cast<engine::ui::Text*>(engine::layout::getChildByTagPath(counter, { 1, 2 })))
        text->setString(std::to_string(value));
}

engine::Sprite* addSprite(engine::Node* parent, const char* image, const engine::Vec2& at, bool mirrored)
{
    // A missing image costs only the decoration: callers skip a null sprite. They position it
    // again afterwards, because the place depends on the sprite's own width.
    engine::Sprite* sprite = engine::Sprite::create(image);
    if (!sprite)
        return nullptr;
    sprite->setFlippedX(mirrored);
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}
} // namespace

// --- The title plate ---

SpecialEventHeader* SpecialEventHeader::create(const std::string& title)
{
    auto* header = new SpecialEventHeader();
    return engine::autoreleaseIfInitialised(header, header->init(title));
}

bool SpecialEventHeader::init(const std::string& title)
{
    if (!Node::init())
        return false;
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    engine::Scale9Sprite* base = Layout::makeHeaderBase(engine::Size(visibleWidth, 0));
    // The height passed in is 0, so the layout below uses the size read back from the plate.
    const engine::Size size = base->getContentSize();
    base->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    addChild(base, 1, kBaseTag);

    engine::Label* label = engine::Label::createWithTTF(title, kFont, kTitleFontSize);
    label->setTextColor(NamedColor::DEEPBROWN_4B);
    label->setPosition(engine::Vec2(size.width / 2, size.height / 2 - kTitleDrop));
    base->addChild(label);

    // Each ornament keeps 18 points from the title's edge. With a plate 320 wide, a title 100 wide
    // and an ornament 20 wide, the left centre is 160 - 50 - 10 - 18 = 82 and the right one 238.
    const float titleX = label->getPositionX();
    const float titleHalf = label->getContentSize().width / 2;
    const float accY = size.height / 2 + kTitleAccRise;
    if (engine::Sprite* left = addSprite(base, kTitleAccImage, engine::Vec2::ZERO, false))
        left->setPosition(engine::Vec2(titleX - titleHalf - left->getContentSize().width / 2 - kTitleAccGap, accY));
    if (engine::Sprite* right = addSprite(base, kTitleAccImage, engine::Vec2::ZERO, true))
        right->setPosition(engine::Vec2(titleX + titleHalf + right->getContentSize().width / 2 + kTitleAccGap, accY));

    // The stars stay inside the 320-point design band of a wider screen.
    const float starY = size.height / 2;
    // On a screen 400 wide the band runs from 40 to 360; a star 30 wide is centred at 200 - 160 +
    // 15 + 5 = 60, so its left edge is 5 inside the band.
    if (engine::Sprite* left = addSprite(base, kFlagStarImage, engine::Vec2::ZERO, false))
        left->setPosition(engine::Vec2(
            visibleWidth / 2 - kDesignHalfWidth + left->getContentSize().width / 2 + kFlagStarInset, starY));
    if (engine::Sprite* right = addSprite(base, kFlagStarImage, engine::Vec2::ZERO, true))
        right->setPosition(engine::Vec2(
            visibleWidth / 2 + kDesignHalfWidth - right->getContentSize().width / 2 - kFlagStarInset, starY));

    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

// --- The button bar ---

void SpecialEventHeaderTitle::setSource(SpecialEventHeaderSource installed) { source() = std::move(installed); }

SpecialEventHeaderTitle* SpecialEventHeaderTitle::create(
    const Callback& eventTopCallback, const Callback& returnCallback, bool backKeyFlg)
{
    auto* bar = new SpecialEventHeaderTitle();
    return engine::autoreleaseIfInitialised(bar, bar->init(eventTopCallback, returnCallback, backKeyFlg));
}

bool SpecialEventHeaderTitle::init(const Callback& eventTopCallback, const Callback& returnCallback, bool backKeyFlg)
{
    if (!Node::init())
        return false;
    m_eventTopCallback = eventTopCallback;
    m_returnCallback = returnCallback;
    m_points.clear();
    m_buttons.clear();
    // The counters' follows are registered here. The manager is a child of the bar, as the
    // counters are children of its base, so both belong to the same tree.
    m_listeners = ListenerManager::create();
    addChild(m_listeners);

    engine::Scale9Sprite* base = Layout::makeHeaderTitleBase(engine::Size::ZERO);
    base->setContentSize(
        engine::Size(engine::Director::getInstance()->getVisibleSize().width, base->getContentSize().height));
    const engine::Size size = base->getContentSize();
    base->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    addChild(base, 1, kBaseTag);
    // Set before the first addItem, which measures and fills the base through this member.
    m_base = base;

    // Added first, so it takes the rightmost place. If its image is missing, the event-top button
    // moves there instead.
    if (engine::Sprite* back = engine::Sprite::create(kBackImage)) {
        back->setName("header_back");
        addItem(back, [this] { callbackReturn(this); }, TouchSe::Return);
    }
    if (engine::Sprite* eventTop = engine::Sprite::create(kEventTopImage)) {
        eventTop->setName("header_event_top");
        addItem(eventTop, [this] { callbackEventTop(this); }, TouchSe::Return);
    }

    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_blocker = ModalLayer::create(this, size);
    m_blocker->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    // The blocker stays enabled from here on; setEnable only moves it below or above the base,
    // which has z 1.
    m_blocker->setEnable(true, true);
    addChild(m_blocker, kBlockerOnZ);

    if (backKeyFlg) {
        KeyBoardBase* handler = KeyBoardBase::create(0);
        handler->setCallBackAndroidBackKey([this] {
            if (m_returnCallback)
                m_returnCallback();
        });
        addChild(handler);
    }
    return true;
}

engine::Node* SpecialEventHeaderTitle::addItem(engine::Node* node, const Callback& callback, TouchSe sound)
{
    if (!node)
        return nullptr;
    TouchNode::addTouchNode(
        node,
        [callback](engine::Ref*) {
            if (callback)
                callback();
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, sound);
    return addItemButton(node);
}

engine::Node* SpecialEventHeaderTitle::addItemButton(engine::Node* node)
{
    if (!node)
        return nullptr;
    // The distance from the anchor to the left edge, used for the right side too, so the spacing
    // holds for nodes anchored at their middle. On a bar 320 wide, a first button 60 wide goes to
    // 320 - 30 - 5 = 285; a second one 80 wide goes to 285 - 30 - 40 - 5 = 210, which leaves 5
    // between them.
    const float width = node->getContentSize().width * node->getAnchorPoint().x;
    if (m_buttons.empty()) {
        node->setPosition(engine::Vec2(m_base->getContentSize().width - width - kGap, m_base->getContentSize().height / 2));
    } else {
        const engine::Node* previous = m_buttons.back();
        node->setPosition(engine::Vec2(previous->getPositionX()
                - previous->getContentSize().width * previous->getAnchorPoint().x - width - kGap,
            previous->getPositionY()));
    }
    m_base->addChild(node);
    // A plain pointer that later adds and setEnable read again, so the node has to stay in the
    // base.
    m_buttons.push_back(node);
    // A button added while the bar is disabled turns grey at once, like those already there.
    if (m_greyItems.isGrey())
        m_greyItems.grey(node);
    return node;
}

engine::Node* SpecialEventHeaderTitle::addItemPoint(engine::Node* node)
{
    if (!node)
        return nullptr;
    // Mirrors addItemButton from the left edge: a counter 60 wide goes to 5 + 30 = 35, and the
    // next, 80 wide, to 35 + 30 + 40 + 5 = 110. Middle anchors are needed here too.
    const float width = node->getContentSize().width * node->getAnchorPoint().x;
    if (m_points.empty()) {
        node->setPosition(engine::Vec2(kGap + width, m_base->getContentSize().height / 2));
    } else {
        const engine::Node* previous = m_points.back();
        node->setPosition(engine::Vec2(previous->getPositionX()
                + previous->getContentSize().width * previous->getAnchorPoint().x + width + kGap,
            previous->getPositionY()));
    }
    m_base->addChild(node);
    m_points.push_back(node);
    if (m_greyItems.isGrey())
        m_greyItems.grey(node);
    return node;
}

engine::Node* SpecialEventHeaderTitle::addCounter(
    const char* layout, std::optional<std::int32_t> value, const HeaderTitle::Follow& follow)
{
    engine::Node* counter = engine::layout::createNode(layout);
    if (!counter)
        return nullptr;
    // Comes before addItemPoint, which works out the place from the anchor.
    counter->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addItemPoint(counter);
    // The first number is written before the follow starts, so a notification has the last word.
    // Without a value the layout's own text remains.
    if (value)
        writeNumber(counter, *value);
    if (follow)
        follow(*m_listeners, [counter](std::int32_t carried) { writeNumber(counter, carried); });
    return counter;
}

engine::Node* SpecialEventHeaderTitle::addEventPt()
{
    // Two kinds of "none" are kept apart: with no running event this stays empty and nothing is
    // written, while a running event whose record is missing gives 0.
    std::optional<std::int32_t> value;
    if (const auto event = runningEvent()) {
        const Define define = DefineUtil::getDefine();
        const std::uint8_t kind = event->questKind;
        std::optional<std::int32_t> record;
        if (kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA || kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION
            || kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI) {
            if (source().userTotalPoint)
                record = source().userTotalPoint(kind);
        } else if (kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID) {
            if (source().raidPoint)
                record = source().raidPoint();
        }
        // A kind without points, or a player without a record, shows 0.
        value = record.value_or(0);
    }
    return addCounter(kPointLayout, value, source().followPoint);
}

engine::Node* SpecialEventHeaderTitle::addEventNorap()
{
    std::optional<std::int32_t> value;
    // Without a raid record (another kind of event runs) the layout's text stays.
    if (runningEvent() && source().raidNorap)
        value = source().raidNorap();
    return addCounter(kNorapLayout, value, source().followNorap);
}

// The argument decides which counters appear, while addEventPt picks the record by the running
// event's own kind. Points come first and so stand leftmost; kinds not named below get the points
// alone. A second call would append the counters again.
void SpecialEventHeaderTitle::addKindCounters(std::uint8_t questKind)
{
    const Define define = DefineUtil::getDefine();
    addEventPt();
    if (questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI)
        addEventChip();
    else if (questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID)
        addEventNorap();
}

engine::Node* SpecialEventHeaderTitle::addEventChip()
{
    std::optional<std::int32_t> value;
    if (const auto event = runningEvent()) {
        // An event without an entry counts as 0 chips: with { 7: 12 }, event 7 shows 12 and event
        // 8 shows 0.
        value = 0;
        if (source().chipList) {
            const std::map<std::int32_t, std::int32_t> chips = source().chipList();
            if (auto found = chips.find(event->eventId); found != chips.end())
                value = found->second;
        }
    }
    return addCounter(kChipLayout, value, source().followChip);
}

void SpecialEventHeaderTitle::callbackReturn(engine::Ref*)
{
    if (m_returnCallback)
        m_returnCallback();
}

void SpecialEventHeaderTitle::callbackEventTop(engine::Ref*)
{
    if (m_eventTopCallback)
        m_eventTopCallback();
}

void SpecialEventHeaderTitle::setEnable(bool enabled)
{
    // Enabled, the blocker lies at z 0 under the base; disabled, it rises to the largest int,
    // above every sibling.
    m_blocker->setLocalZOrder(enabled ? kBlockerOnZ : kBlockerOffZ);
    // The items turn grey while the blocker takes their taps.
    if (enabled) {
        m_greyItems.restoreAll();
        return;
    }
    for (engine::Node* button : m_buttons)
        m_greyItems.grey(button);
    for (engine::Node* point : m_points)
        m_greyItems.grey(point);
}

// --- The whole header ---

SpecialEventHeaderEx* SpecialEventHeaderEx::create(const std::string& title,
    const SpecialEventHeaderTitle::Callback& eventTopCallback, const SpecialEventHeaderTitle::Callback& returnCallback,
    bool backKeyFlg)
{
    auto* header = new SpecialEventHeaderEx();
    return engine::autoreleaseIfInitialised(header, header->init(title, eventTopCallback, returnCallback, backKeyFlg));
}

bool SpecialEventHeaderEx::init(const std::string& title, const SpecialEventHeaderTitle::Callback& eventTopCallback,
    const SpecialEventHeaderTitle::Callback& returnCallback, bool backKeyFlg)
{
    if (!Node::init())
        return false;
    m_headerTitle = SpecialEventHeaderTitle::create(eventTopCallback, returnCallback, backKeyFlg);
    m_header = SpecialEventHeader::create(title);
    if (!m_headerTitle || !m_header)
        return false;
    // Both parts are anchored at their middle. With a bar 40 high and a plate 50 high, the plate's
    // centre is at 40 + 25 - 3 = 62 and the whole is 87 high. The bar's higher z draws it over the
    // shared 3 points.
    const engine::Size barSize = m_headerTitle->getContentSize();
    m_headerTitle->setPosition(engine::Vec2(barSize.width / 2, barSize.height / 2));
    addChild(m_headerTitle, 1);
    const engine::Size plateSize = m_header->getContentSize();
    m_header->setPosition(
        engine::Vec2(m_headerTitle->getPositionX(), barSize.height + plateSize.height / 2 - kOverlap));
    addChild(m_header, 0);
    setContentSize(engine::Size(barSize.width, m_header->getPositionY() + plateSize.height / 2));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

// Only the bar has anything to tap, so the plate keeps its colours.
void SpecialEventHeaderEx::setEnable(bool enabled) { m_headerTitle->setEnable(enabled); }
