/*
 * Builds a title bar as wide as the visible screen, with the caption on the left and items lined
 * up from the right edge leftwards. init makes the base first, since the title and the items are
 * its children. Items are placed by addItem from the one added before, so the order of calls sets
 * the order on screen. The return button and the back key both lead to callbackReturn. Counters
 * take their numbers from one table of sources shared by the bars, and listeners owned by the bar
 * let them follow later changes.
 */
#include "ui/HeaderTitle.h"

#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/ListenerManager.h"
#include "ui/ModalLayer.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <array>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr std::uint8_t kMaskOpacity = 200;

// Sizes the table from the last enumerator. A counter added after PartnerUserPoint would index
// past the end unless this line names it instead.
constexpr std::size_t kCounterCount = static_cast<std::size_t>(HeaderTitle::Counter::PartnerUserPoint) + 1;

std::array<HeaderTitle::CounterSource, kCounterCount>& counterSources()
{
    // Built on first use, so a source can be installed during start-up without depending on the
    // order in which static objects are initialised.
    static std::array<HeaderTitle::CounterSource, kCounterCount> sources;
    return sources;
}

const HeaderTitle::CounterSource& sourceOf(HeaderTitle::Counter counter)
{
    return counterSources()[static_cast<std::size_t>(counter)];
}

std::int32_t currentOf(HeaderTitle::Counter counter)
{
    const HeaderTitle::CounterSource& source = sourceOf(counter);
    // A counter without a source shows 0; calling an empty std::function would throw.
    return source.current ? source.current() : 0;
}

// The layouts' number is a text widget; a label serves as well.
void writeNumber(engine::Node* text, std::int32_t value)
{
    // A cast of null yields null, so a layout without the number node is passed over quietly.
    if (auto* widget = dynamic_cast<engine::ui::Text*>(text))
        widget->setString(std::to_string(value));
    else if (auto* label = dynamic_cast<engine::Label*>(text))
        label->setString(std::to_string(value));
}

void fadeToLobby() { SceneTable::fadeTo(SceneTable::Screen::Lobby); }

engine::Label* captionLabel(const std::string& caption, float size, const engine::Color3B& colour)
{
    engine::Label* label = engine::Label::createWithTTF(caption, kFont, size);
    label->setTextColor(engine::Color4B(colour, 255));
    return label;
}

} // namespace

void HeaderTitle::setCounterSource(Counter counter, CounterSource source)
{
    // Replaces the whole source. Counters already on a bar keep their number and whatever they
    // registered with the old source.
    counterSources()[static_cast<std::size_t>(counter)] = std::move(source);
}

HeaderTitle* HeaderTitle::create(
    std::uint8_t flags, const std::string& title, const Callback& callback, bool backKeyFlg)
{
    auto* bar = new HeaderTitle();
    return engine::autoreleaseIfInitialised(bar, bar->init(flags, title, callback, backKeyFlg));
}

HeaderTitle* HeaderTitle::createTitle(const std::string& title)
{
    return create(Title, title, nullptr, true);
}

HeaderTitle* HeaderTitle::createTitleReturn(const std::string& title, const Callback& callback)
{
    return create(Title | Back, title, callback, true);
}

HeaderTitle* HeaderTitle::createTitleClose(const std::string& title, const Callback& callback)
{
    return create(Title | Close, title, callback, true);
}

bool HeaderTitle::init(std::uint8_t flags, const std::string& title, const Callback& callback, bool backKeyFlg)
{
    if (!Node::init())
        return false;
    m_flags = flags;
    m_callback = callback;
    m_backKeyEnabled = backKeyFlg;
    // A child of the bar, so it lives as long as the bar does; addCounter passes it to the sources
    // that report changes.
    m_listeners = ListenerManager::create();
    addChild(m_listeners);

    engine::Scale9Sprite* base = Layout::makeHeaderTitleBase({ 0, 0 });
    // Only the width is stretched to the screen; the height stays that of the layout's base.
    base->setContentSize({ engine::Director::getInstance()->getVisibleSize().width, base->getContentSize().height });
    base->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2);
    addChild(base, 1, kBaseTag);
    m_base = base;

    setTitle(title);

    // Back wins when both flags are set: Back | Close gives the back image and the name
    // header_back. With neither flag there is no button.
    const char* image = (flags & Back) ? kBackImage : (flags & Close) ? kCloseImage : nullptr;
    if (image) {
        engine::Sprite* button = engine::Sprite::create(image);
        // An empty sprite stands in for a missing image, so the button's tag and name can still be
        // found.
        if (!button)
            button = engine::Sprite::create();
        button->setTag(kReturnTag);
        button->setName((flags & Back) ? "header_back" : "header_close");
        if (flags & Masked) {
            engine::Sprite* mask = Layout::makeMaskBlack(engine::Sprite::create(image), kMaskOpacity);
            if (mask) {
                mask->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
                button->addChild(mask);
            }
            // Added without a touch node, so a tap on the masked button runs nothing. The back key
            // below does not depend on the mask.
            addItem(button);
        } else {
            // Added before other items can be, so the return button takes the rightmost place.
            addItem(button, [this] { callbackReturn(this); });
        }
    }

    if (backKeyFlg) {
        KeyBoardBase* key = KeyBoardBase::create(0);
        key->setCallBackAndroidBackKey([this] { onAndroidBack(); });
        addChild(key);
    }

    // Must come before the blocker, which is made to this size and centred by it.
    setContentSize(base->getContentSize());
    setAnchorPoint({ 0.5f, 0.5f });

    m_blocker = ModalLayer::create(this, getContentSize());
    m_blocker->setEnable(true, true);
    m_blocker->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(m_blocker, kEnabledBlockerZ);
    return true;
}

void HeaderTitle::setTitle(const std::string& text)
{
    // Without the Title flag the text is dropped, and later calls do nothing either.
    if (!(m_flags & Title))
        return;
    // Later calls change only the text; the accent and the label are built once.
    if (auto* label = dynamic_cast<engine::Label*>(m_titleLabel)) {
        label->setString(text);
        return;
    }
    const float middle = m_base->getContentSize().height / 2;
    engine::Sprite* accent = engine::Sprite::create(kAccentImage);
    if (!accent)
        accent = engine::Sprite::create();
    const float accentWidth = accent->getContentSize().width;
    // An accent 8 wide has its centre at 10 + 4 = 14, and the text starts at 14 + 4 + 5 = 23. The
    // label is anchored at its left edge, so a longer title grows to the right.
    accent->setPosition(10 + accentWidth / 2, middle);
    m_base->addChild(accent);

    engine::Label* label = captionLabel(text, 16, NamedColor::DEEPBROWN);
    label->setAnchorPoint({ 0, 0.5f });
    label->setPosition(accent->getPositionX() + accentWidth / 2 + 5, middle - 7);
    m_base->addChild(label);
    m_titleLabel = label;
}

engine::Node* HeaderTitle::addItem(engine::Node* node)
{
    if (!node)
        return nullptr;
    m_base->addChild(node);
    // An item added while the others are grey joins them, and setEnable(true) restores it with the
    // rest.
    if (m_greyItems.isGrey())
        m_greyItems.grey(node);
    const float width = node->getContentSize().width;
    const float anchorX = node->getAnchorPoint().x;
    // With centred anchors, a base 640 wide and a gap of 5, an item 60 wide goes to 640 - 30 - 5 =
    // 605. A next one 40 wide goes to 605 - 30 - 20 - 5 = 550, so its right edge at 570 is 5 from
    // the first one's left edge at 575.
    if (m_items.empty()) {
        node->setPosition(
            m_base->getContentSize().width - width * anchorX - kItemGap, m_base->getContentSize().height / 2);
    } else {
        const engine::Node* previous = m_items.back().get();
        node->setPosition(previous->getPositionX() - previous->getContentSize().width * previous->getAnchorPoint().x
                - width * anchorX - kItemGap,
            previous->getPositionY());
    }
    // Holding a reference keeps the last item readable for placing the next one, even if it has
    // been taken off the bar elsewhere.
    m_items.emplace_back(node);
    return node;
}

engine::Node* HeaderTitle::addItem(engine::Node* node, const Callback& callback)
{
    if (!node)
        return nullptr;
    TouchNode* touch = TouchNode::addTouchNode(
        node,
        [callback](engine::Ref*) {
            if (callback)
                callback();
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    // Replaces the Select sound given above, so items added through this overload sound like a
    // return.
    touch->setTouchSe(TouchSe::Return);
    // Only the latest item added this way is remembered.
    m_itemTouchNode = touch;
    m_itemTouchSprite = node;
    return addItem(node);
}

// Puts the caption on a yellow plate 20 wider than the text: 60 wide text asks for a plate of 80
// by 28. Unlike the overload for a node, it keeps the Select sound and leaves the remembered touch
// node alone.
engine::Node* HeaderTitle::addItem(const std::string& caption, const Callback& callback)
{
    engine::Label* label = captionLabel(caption, 11, NamedColor::WHITE);
    label->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    engine::Scale9Sprite* plate = Layout::makeYellowBtn({ label->getContentSize().width + 20, 28 });
    label->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2 - 5.5f);
    plate->addChild(label);
    TouchNode::addTouchNode(
        plate,
        [callback](engine::Ref*) {
            if (callback)
                callback();
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    return addItem(plate);
}

// Two lines share one plate: at a height of 28 the caption sits at 14 - 6.5 = 7.5 and the fixed
// heading at 14 + 5 = 19. The tag goes to the heading label, not to the plate or the caption.
engine::Node* HeaderTitle::addSortItem(const std::string& caption, int tag, const Callback& callback)
{
    engine::Label* label = captionLabel(caption, 11, NamedColor::DEEPBLUE);
    engine::Scale9Sprite* plate = Layout::makeBlueBtn({ label->getContentSize().width + 20, 28 });
    const engine::Size& size = plate->getContentSize();
    label->setPosition(size.width / 2, size.height / 2 - 6.5f);
    plate->addChild(label);
    engine::Label* order = captionLabel("並び順", 10, NamedColor::WHITE);
    order->enableOutline(NamedColor::DEEPBLUE_4B, 1);
    order->setPosition(size.width / 2, size.height / 2 + 5);
    plate->addChild(order, 1, tag);
    TouchNode::addTouchNode(
        plate,
        [callback](engine::Ref*) {
            if (callback)
                callback();
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    return addItem(plate);
}

engine::Node* HeaderTitle::addSortItem(const std::string& caption, const Callback& callback)
{
    return addSortItem(caption, 0, callback);
}

// Clears the bar down to the return button, so that items added next line up beside it again. The
// kept button needs no move, as it was placed first.
void HeaderTitle::removeItem()
{
    std::vector<engine::RefPtr<engine::Node>> kept;
    for (engine::RefPtr<engine::Node>& item : m_items) {
        // The parent is checked too, so a return button already taken off the base is not kept as
        // an anchor for new items.
        if (item->getTag() == kReturnTag && item->getParent() == m_base)
            kept.push_back(item);
        else
            item->removeFromParent();
    }
    m_items = std::move(kept);
}

// --- Counters ---

namespace {

// The paid-stone counter's purchase button, below the counter's root.
constexpr int kPointButtonOuterTag = 185;
constexpr int kPointButtonTag = 146;

} // namespace

// The two numbers are the tags on the way from the layout's root to its number: here child 185,
// then 187 inside it. They must agree with the layout file, or the number is not found and not
// written.
constexpr HeaderTitle::CounterLayout kPointLayout { "Layouts/Header/TitleHeadPoint.csb", 185, 187 };
constexpr HeaderTitle::CounterLayout kMoneyLayout { "Layouts/Header/TitleHeadGameMoney.csb", 1, 2 };
constexpr HeaderTitle::CounterLayout kRecyclePtLayout { "Layouts/Header/TitleHeadRecyclePt.csb", 161, 163 };
constexpr HeaderTitle::CounterLayout kFriendCoinLayout { "Layouts/Header/TitleHeadFriendCoin.csb", 1, 2 };
constexpr HeaderTitle::CounterLayout kGachaTicketLayout { "Layouts/Header/TitleHeadGachaTicket.csb", 190, 192 };
constexpr HeaderTitle::CounterLayout kGuildCoinLayout { "Layouts/Header/TitleHeadGuildCoin.csb", 1, 2 };
constexpr HeaderTitle::CounterLayout kGuildUserPointLayout { "Layouts/Header/TitleHeadGuildUserPoint.csb", 1, 2 };
constexpr HeaderTitle::CounterLayout kPartnerCoinLayout { "Layouts/Header/TitleHeadPartnerCoin.csb", 1, 2 };
constexpr HeaderTitle::CounterLayout kPartnerUserPointLayout { "Layouts/Header/TitleHeadPartnerUserPoint.csb", 1, 2 };
constexpr HeaderTitle::CounterLayout kEventPtLayout { "Layouts/Header/TitleHeadEventPt.csb", 1, 2 };
constexpr HeaderTitle::CounterLayout kEventChipLayout { "Layouts/Header/TitleHeadEventChip.csb", 1, 2 };

engine::Node* HeaderTitle::makeCounter(const CounterLayout& layout, std::int32_t value)
{
    engine::Node* root = engine::layout::createNode(layout.file);
    // A layout that fails to load leaves an empty node, so callers still get something to place.
    if (!root)
        root = engine::Node::create();
    // addItem and callers that place the node themselves then position it by its centre.
    root->setAnchorPoint({ 0.5f, 0.5f });
    writeNumber(engine::layout::getChildByTagPath(root, { layout.outerTag, layout.textTag }), value);
    return root;
}

engine::Node* HeaderTitle::addCounter(const CounterLayout& layout, std::int32_t value)
{
    return addItem(makeCounter(layout, value));
}

// Writes the current number first, then asks the source for later ones. A source without follow
// leaves the number as it was when the counter was built.
engine::Node* HeaderTitle::addCounter(const CounterLayout& layout, Counter counter)
{
    engine::Node* root = addCounter(layout, currentOf(counter));
    engine::Node* text = engine::layout::getChildByTagPath(root, { layout.outerTag, layout.textTag });
    const CounterSource& source = sourceOf(counter);
    if (!text || !source.follow)
        return root;
    // The source may still report after removeItem has taken the counter off, since the listeners
    // belong to the bar. The held reference keeps the text alive for that write.
    engine::RefPtr<engine::Node> held(text);
    source.follow(*m_listeners, [held](std::int32_t value) { writeNumber(held.get(), value); });
    return root;
}

engine::Node* HeaderTitle::addPoint()
{
    engine::Node* root = addCounter(kPointLayout, Counter::Point);
    auto* button = dynamic_cast<engine::ui::Button*>(
        engine::layout::getChildByTagPath(root, { kPointButtonOuterTag, kPointButtonTag }));
    // Null when the layout has no such button; the counter then only shows its number.
    if (button) {
        button->setPressedActionEnabled(true);
        button->addClickEventListener([](engine::Ref*) {
            TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
            // The purchase list is pushed over the current scene, which stays below it. If no
            // scene is made, only the sound plays.
            if (engine::Scene* scene = SceneTable::create(SceneTable::Screen::PointBuyList))
                engine::Director::getInstance()->pushScene(scene);
        });
    }
    return root;
}

engine::Node* HeaderTitle::addMoney()
{
    return addCounter(kMoneyLayout, Counter::Money);
}

engine::Node* HeaderTitle::addRecyclePt()
{
    return addCounter(kRecyclePtLayout, Counter::RecyclePt);
}

engine::Node* HeaderTitle::addFriendCoin()
{
    return addCounter(kFriendCoinLayout, Counter::FriendCoin);
}

engine::Node* HeaderTitle::addGachaTicket()
{
    return addCounter(kGachaTicketLayout, Counter::GachaTicket);
}

engine::Node* HeaderTitle::addGuildCoin()
{
    return addCounter(kGuildCoinLayout, Counter::GuildCoin);
}

engine::Node* HeaderTitle::addGuildUserPoint()
{
    return addCounter(kGuildUserPointLayout, Counter::GuildUserPoint);
}

engine::Node* HeaderTitle::addPartnerCoin()
{
    return addCounter(kPartnerCoinLayout, Counter::PartnerCoin);
}

engine::Node* HeaderTitle::addPartnerUserPoint()
{
    return addCounter(kPartnerUserPointLayout, Counter::PartnerUserPoint);
}

// The caller supplies the number, and no source updates it afterwards; the same holds for
// addEventChip.
engine::Node* HeaderTitle::addEventPtManual(std::int32_t value)
{
    return addCounter(kEventPtLayout, value);
}

engine::Node* HeaderTitle::addEventChip(std::int32_t value)
{
    return addCounter(kEventChipLayout, value);
}

// This and the getters below return a loose node that the caller must add to a parent. It shows
// the number of this moment and does not follow changes.
engine::Node* HeaderTitle::getHeaderMenuGuildCoinNode()
{
    return makeCounter(kGuildCoinLayout, currentOf(Counter::GuildCoin));
}

engine::Node* HeaderTitle::getHeaderMenuGuildUserPointNode()
{
    return makeCounter(kGuildUserPointLayout, currentOf(Counter::GuildUserPoint));
}

engine::Node* HeaderTitle::getHeaderMenuPartnerCoinNode()
{
    return makeCounter(kPartnerCoinLayout, currentOf(Counter::PartnerCoin));
}

engine::Node* HeaderTitle::getHeaderMenuPartnerUserPointNode()
{
    return makeCounter(kPartnerUserPointLayout, currentOf(Counter::PartnerUserPoint));
}

engine::Node* HeaderTitle::getHeaderMenuFriendCoinNode()
{
    return makeCounter(kFriendCoinLayout, currentOf(Counter::FriendCoin));
}

// --- Return, back key, enabling ---

void HeaderTitle::callbackReturn(engine::Ref* /*sender*/)
{
    if (m_callback) {
        // A copy: the callback may rebuild the header.
        const Callback callback = m_callback;
        // The bar, and m_callback with it, may be gone after this call, so no member is used past
        // it.
        callback();
        return;
    }
    fadeToLobby();
}

void HeaderTitle::onAndroidBack()
{
    // An installed check that answers false stops the key before the sound and the return. Without
    // a check the key goes through; the button's tap does not ask it.
    if (m_isCallback && !m_isCallback())
        return;
    // No touch node takes part in a key press, so the sound is played by hand.
    TouchSePlayer::playSe(kReturnSe);
    callbackReturn(this);
}

void HeaderTitle::setEnable(bool enabled)
{
    // The blocker stays in place either way; its z-order decides whether it lies over the items or
    // lets them have the taps.
    m_blocker->setLocalZOrder(enabled ? kEnabledBlockerZ : kDisabledBlockerZ);
    // The items turn grey while the blocker takes their taps.
    if (enabled) {
        m_greyItems.restoreAll();
        return;
    }
    // Only the items are greyed, not the title or the base. Disabling twice is harmless, as the
    // keeper skips nodes it already holds.
    for (const engine::RefPtr<engine::Node>& item : m_items)
        m_greyItems.grey(item.get());
}

engine::Node* HeaderTitle::getReturn() const
{
    // Null when the bar was made with neither Back nor Close.
    return m_base->getChildByTag(kReturnTag);
}
