/*
 * Builds a popup's inner panel from a layout and fills it by child tag. Each createPopupItem
 * function picks a layout and passes create's node to the matching setPopupItem method, which
 * places texts, picture and buttons through the small helpers. The cancel or close button and its
 * callback are also stored by setBack, so the back key handler made in init runs the same callback
 * as a press. Tag numbers belong to one layout: 13 is an amount in the check and the close button
 * in the error.
 */
#include "ui/PopupItem.h"

#include "ui/KeyBoardBase.h"
#include "ui/TouchWidget.h"

#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <initializer_list>
#include <new>

namespace {

constexpr int kPanelTag = 1;
constexpr int kTitleTag = 2;
constexpr int kLeftOrnamentTag = 3;
constexpr int kRightOrnamentTag = 4;
constexpr std::int8_t kBackKeyPriority = 0;

// The tags form a path from the parent down, so { 5, 6 } is child 6 of child 5. A path that yields
// no text leaves the panel as it is.
void setText(engine::Node* parent, std::initializer_list<int> tags, const std::string& text)
{
    if (auto* label = engine::layout::childAs<engine::ui::Text>(parent, tags))
        label->setString(text);
}

// The fill function runs before this returns, so the callers' lambdas may capture their arguments
// by reference. A null item is returned unfilled.
PopupItem* filled(const std::string& layout, const std::function<void(PopupItem*)>& fill)
{
    PopupItem* item = PopupItem::create(layout);
    if (item != nullptr)
        fill(item);
    return item;
}

} // namespace

PopupItem* PopupItem::create(const std::string& layout)
{
    auto* item = new (std::nothrow) PopupItem();
    if (item == nullptr)
        return nullptr;
    return engine::autoreleaseIfInitialised(item, item->init(layout));
}

// The layout node has to be in m_layout before getPanel is called, since getPanel dereferences it.
bool PopupItem::init(const std::string& layout)
{
    if (!Node::init())
        return false;
    // A layout that cannot be loaded leaves an empty panel that still holds
    // the back key, rather than no panel in the popup.
    m_layout = engine::layout::createNode(layout);
    if (m_layout == nullptr)
        m_layout = Node::create();
    addChild(m_layout);
    if (Node* panel = getPanel()) {
        const engine::Size& size = panel->getContentSize();
        // The node takes the panel's size as drawn, scale included: a 300 by 200 panel at scale
        // 0.5 gives 150 by 100, and the layout's middle is then put at (75, 50). The size must be
        // set first because the position is computed from it.
        setContentSize(engine::Size(size.width * panel->getScaleX(), size.height * panel->getScaleY()));
        m_layout->setIgnoreAnchorPointForPosition(false);
        m_layout->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        m_layout->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    }
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    KeyBoardBase* handler = KeyBoardBase::create(kBackKeyPriority);
    // Without a key handler the whole panel fails, unlike a missing layout, which is tolerated
    // above.
    if (handler == nullptr)
        return false;
    handler->setCallBackAndroidBackKey([this] { onAndroidBack(); });
    addChild(handler);
    return true;
}

engine::Node* PopupItem::getPanel() const
{
    return m_layout->getChildByTag(kPanelTag);
}

PopupItem* PopupItem::createPopupItemCheck(const std::string& title, const std::string& name, engine::Node* picture,
    const std::string& note, const std::string& question, const std::string& currencyIcon, std::int32_t amountBefore,
    std::int32_t amountAfter, const Callback& accept, const Callback& cancel)
{
    return filled(kCheckLayout, [&](PopupItem* item) {
        item->setPopupItemCheck(
            title, name, picture, note, question, currencyIcon, amountBefore, amountAfter, accept, cancel);
    });
}

PopupItem* PopupItem::createPopupItemError(const std::string& title, const std::string& name, engine::Node* picture,
    const std::string& line1, const std::string& line2, const std::string& currencyIcon, std::int32_t amount,
    const Callback& close)
{
    return filled(kErrorLayout, [&](PopupItem* item) {
        item->setPopupItemError(title, name, picture, line1, line2, currencyIcon, amount, close);
    });
}

PopupItem* PopupItem::createPopupItemEnd(const std::string& title, const std::string& name, engine::Node* picture,
    const std::string& line1, const std::string& line2, const Callback& close, bool presentBoxFlg,
    const engine::Color4B& line1Color)
{
    return filled(presentBoxFlg ? kPresentBoxEndLayout : kEndLayout, [&](PopupItem* item) {
        item->setPopupItemEnd(title, name, picture, line1, line2, close, line1Color);
    });
}

PopupItem* PopupItem::createPopupItemMiniEnd(
    const std::string& title, const std::string& message, const Callback& close, bool presentBoxFlg)
{
    return filled(presentBoxFlg ? kMiniPresentBoxEndLayout : kMiniEndLayout,
        [&](PopupItem* item) { item->setPopupItemMiniEnd(title, message, close); });
}

// Sets the title, then moves the two ornaments to fit its new width, so the text must be set
// before it is measured. With the title at x 200 and 120 wide, ornaments 30 wide go to 200 - (30 +
// 60) = 110 and 200 + (30 + 60) = 290. If all anchors are in the middle, that leaves a gap of 15,
// half an ornament, on each side.
void PopupItem::setTitle(const std::string& title)
{
    Node* panel = getPanel();
    auto* text = engine::layout::childAs<engine::ui::Text>(panel, { kTitleTag });
    if (text == nullptr)
        return;
    text->setString(title);
    const float x = text->getPositionX();
    const float halfTitle = text->getContentSize().width / 2;
    if (Node* left = engine::layout::getChildByTagPath(panel, { kLeftOrnamentTag }))
        left->setPositionX(x - (left->getContentSize().width + halfTitle));
    if (Node* right = engine::layout::getChildByTagPath(panel, { kRightOrnamentTag }))
        right->setPositionX(x + (right->getContentSize().width + halfTitle));
}

// Centres the picture in the holder with this tag. Without a holder the picture is not attached to
// anything here.
void PopupItem::setPicture(int tag, engine::Node* picture)
{
    Node* holder = engine::layout::getChildByTagPath(getPanel(), { tag });
    if (holder == nullptr || picture == nullptr)
        return;
    const engine::Size& size = holder->getContentSize();
    picture->setPosition(size.width / 2, size.height / 2);
    holder->addChild(picture);
}

void PopupItem::setCurrencyIcon(const std::string& path)
{
    // The icon sits in group 10, beside the amounts tagged 12 and up.
    if (auto* icon = engine::layout::childAs<engine::Sprite>(getPanel(), { 10, 11 }))
        icon->setTexture(path);
}

// Returns null when the layout has no such widget, and the callers hand that result straight to
// setBack.
engine::ui::Widget* PopupItem::setButton(int tag, const Callback& callback, TouchSe se)
{
    auto* button = engine::layout::childAs<engine::ui::Widget>(getPanel(), { tag });
    if (button == nullptr)
        return nullptr;
    // Only a real Button has the pressed effect; another widget type still gets the touch and the
    // sound.
    if (auto* plate = dynamic_cast<engine::ui::Button*>(button))
        plate->setPressedActionEnabled(true);
    // The lambda holds its own copy of the callback, since the reference parameter ends with this
    // call while the button lives on. An empty callback makes a press do nothing more than the
    // touch widget's own effects.
    TouchWidget::addTouchWidget(
        button,
        [callback](engine::ui::Widget* pressed) {
            if (callback)
                callback(pressed);
        },
        nullptr, nullptr, se);
    return button;
}

// The callback is kept even when the button is null, so the back key still works in a layout
// without that button.
void PopupItem::setBack(engine::ui::Widget* button, const Callback& callback)
{
    m_backButton = button;
    m_backCallback = callback;
}

void PopupItem::setPopupItemCheck(const std::string& title, const std::string& name, engine::Node* picture,
    const std::string& note, const std::string& question, const std::string& currencyIcon, std::int32_t amountBefore,
    std::int32_t amountAfter, const Callback& accept, const Callback& cancel)
{
    Node* panel = getPanel();
    setTitle(title);
    setText(panel, { 5, 6 }, name);
    setPicture(7, picture);
    setText(panel, { 8 }, note);
    setText(panel, { 9 }, question);
    setCurrencyIcon(currencyIcon);
    setText(panel, { 10, 12 }, std::to_string(amountBefore));
    setText(panel, { 10, 13 }, std::to_string(amountAfter));
    setButton(14, accept, TouchSe::Yes);
    // Cancel is both the button's action and the back key's; accept can be reached only through
    // button 14.
    setBack(setButton(15, cancel, TouchSe::No), cancel);
}

void PopupItem::setPopupItemError(const std::string& title, const std::string& name, engine::Node* picture,
    const std::string& line1, const std::string& line2, const std::string& currencyIcon, std::int32_t amount,
    const Callback& close)
{
    Node* panel = getPanel();
    setTitle(title);
    setText(panel, { 5, 6 }, name);
    setPicture(7, picture);
    setText(panel, { 8 }, line1);
    setText(panel, { 9 }, line2);
    setCurrencyIcon(currencyIcon);
    setText(panel, { 10, 12 }, std::to_string(amount));
    setBack(setButton(13, close, TouchSe::Return), close);
}

// Here the second line has tag 10 and the close button tag 9, whereas in the check and error
// layouts 9 is a text and 10 a group.
void PopupItem::setPopupItemEnd(const std::string& title, const std::string& name, engine::Node* picture,
    const std::string& line1, const std::string& line2, const Callback& close, const engine::Color4B& line1Color)
{
    Node* panel = getPanel();
    setTitle(title);
    setText(panel, { 5, 6 }, name);
    setPicture(7, picture);
    if (auto* text = engine::layout::childAs<engine::ui::Text>(panel, { 8 })) {
        text->setString(line1);
        text->setTextColor(line1Color);
    }
    setText(panel, { 10 }, line2);
    setBack(setButton(9, close, TouchSe::Return), close);
}

void PopupItem::setPopupItemMiniEnd(const std::string& title, const std::string& message, const Callback& close)
{
    setTitle(title);
    setText(getPanel(), { 5 }, message);
    setBack(setButton(6, close, TouchSe::Return), close);
}

// Does nothing, sound included, until setBack has stored a callable.
void PopupItem::onAndroidBack()
{
    if (!m_backCallback)
        return;
    // The callback may close the popup and with it this panel.
    engine::RefPtr<PopupItem> keep(this);
    engine::RefPtr<engine::ui::Widget> button = m_backButton;
    TouchWidget::playChildTouchSe(button.get());
    // The call goes through a local copy, so a callback that leads to setBack cannot replace the
    // function object while it is running.
    Callback callback = m_backCallback;
    callback(button.get());
}
