/*
 * Fills ready-made layouts with amounts, icons and callbacks, finding every part by its numeric
 * tag. Each static builder loads its layout, writes the texts and pictures through the helpers at
 * the top, wires the buttons and last records the closing button with its callable, which the back
 * key uses. The helpers pass over a part that is absent or of another type, so a layout lacking
 * something gives a less complete popup and not a crash. The tags here must therefore match the
 * layout files, as a mismatch goes unreported.
 */
#include "ui/PopupInvestment.h"

#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/TouchSe.h"
#include "ui/TouchWidget.h"

#include "engine/Scale9Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

using engine::Node;

// Accepts a null parent, so lookups can be chained: when an outer panel is absent, each lookup
// below it gives nullptr too.
Node* childOf(const Node* parent, int tag)
{
    return parent ? parent->getChildByTag(tag) : nullptr;
}

void setText(const Node* parent, int tag, const std::string& text)
{
    if (auto* widget = dynamic_cast<engine::ui::Text*>(childOf(parent, tag)))
        widget->setString(text);
}

void setNumber(const Node* parent, int tag, std::int32_t number)
{
    setText(parent, tag, std::to_string(number));
}

void setIcon(const Node* parent, int tag, const std::string& file)
{
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(childOf(parent, tag)))
        image->loadTexture(file);
}

// The layout's pattern with the amount and the name put in: only the first
// "%d" and the first "%s" are replaced, never read as a printf format.
std::string fillPattern(const std::string& pattern, std::int32_t amount, const std::string& name)
{
    std::string out;
    bool numberDone = false;
    bool nameDone = false;
    // Only the pattern is scanned, never the inserted text, so a name that contains "%d" stays as
    // it is. With amount 50 and name "G", "%d%% %s %d" becomes "50% G %d": the second "%d" finds
    // numberDone set and is copied character by character.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // Tested before the placeholders, so "%%d" gives a literal "%d" and does not use up the
        // amount. A lone "%" at the end sees '\0' as its next character and is copied.
        if (pattern[i] == '%' && next == '%') {
            out += '%';
            ++i;
        } else if (pattern[i] == '%' && next == 'd' && !numberDone) {
            out += std::to_string(amount);
            numberDone = true;
            ++i;
        } else if (pattern[i] == '%' && next == 's' && !nameDone) {
            out += name;
            nameDone = true;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace

PopupInvestment* PopupInvestment::load(const std::string& layoutPath)
{
    auto* popup = new PopupInvestment();
    return engine::autoreleaseIfInitialised(popup, popup->init(layoutPath));
}

bool PopupInvestment::init(const std::string& layoutPath)
{
    if (!Node::init())
        return false;
    m_layout = engine::layout::createNode(layoutPath);
    // A layout that cannot be made does not fail init: the popup is then an empty node, getBase
    // gives nullptr and the builders' fill steps do nothing.
    if (m_layout) {
        addChild(m_layout);
        if (Node* base = getBase()) {
            // The popup takes the base's size as drawn: a base of 300 by 200 at scale 0.5 makes it
            // 150 by 100 and puts the layout at (75, 50).
            setContentSize({ base->getContentSize().width * base->getScaleX(),
                base->getContentSize().height * base->getScaleY() });
            m_layout->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            // Without this, a root node that ignores its anchor for positioning would be placed by
            // its corner and sit off centre.
            m_layout->setIgnoreAnchorPointForPosition(false);
            m_layout->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        }
    }
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    KeyBoardBase* handler = KeyBoardBase::create(0);
    handler->setCallBackAndroidBackKey([this] { onAndroidBack(); });
    addChild(handler);
    return true;
}

Node* PopupInvestment::getBase() const
{
    return childOf(m_layout, kBaseTag);
}

Node* PopupInvestment::getInvestmentSelectButton() const
{
    // Of use on the selection popup, where tag 6 is the second of the four amounts (5 + i with i =
    // 1).
    return childOf(getBase(), 6);
}

Node* PopupInvestment::getInvestmentCheckButton() const
{
    // The tag that createPopupInvestmentCheck wires to yes.
    return childOf(getBase(), 15);
}

std::vector<Node*> PopupInvestment::getInvestmentCheckButtonOtherNode() const
{
    auto* caption = dynamic_cast<engine::ui::Widget*>(childOf(getInvestmentCheckButton(), 16));
    Node* renderer = caption ? caption->getVirtualRenderer() : nullptr;
    if (!renderer)
        return {};
    // Changes the drawing order of the caption's renderer and not of the caption widget, so the
    // renderer is also what the caller gets. Nothing here restores the order afterwards.
    renderer->setGlobalZOrder(kLiftedZ);
    return { renderer };
}

Node* PopupInvestment::wireButton(int tag, const Callback& callback, TouchSe touchSe)
{
    auto* button = dynamic_cast<engine::ui::Button*>(childOf(getBase(), tag));
    if (!button)
        return nullptr;
    button->setPressedActionEnabled(true);
    TouchWidget::addTouchWidget(
        button,
        [callback](engine::ui::Widget* widget) {
            if (callback)
                callback(widget);
        },
        nullptr, nullptr, touchSe);
    return button;
}

void PopupInvestment::setClose(Node* button, const Callback& close)
{
    // The button is not retained and may be nullptr when the layout lacks it; the callable is
    // stored apart from it.
    m_closeButton = button;
    m_close = close;
}

void PopupInvestment::onAndroidBack()
{
    if (!m_close)
        return;
    // The callable will often remove the popup from its parent; this reference keeps the object
    // alive until the method returns.
    engine::RefPtr<Node> keep(this);
    TouchSe sound = TouchSe::None;
    // The sound comes from the button's own touch receiver, so the key follows whatever wireButton
    // was given (No, Return) and stays silent by default.
    if (TouchWidget* touch = TouchWidget::getChildTouchWidget(m_closeButton))
        sound = touch->getTouchSe();
    TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(sound));
    // Run from a copy, so that a callable which replaces m_close through a new setClose does not
    // destroy itself while running.
    Callback close = m_close;
    close(m_closeButton);
}

PopupInvestment* PopupInvestment::createPopupInvestmentCheck(std::int32_t amount, const std::string& currencyName,
    const std::string& currencyIcon, std::int32_t before, std::int32_t after, std::int32_t otherBefore,
    std::int32_t otherAfter, const Callback& yes, const Callback& no)
{
    PopupInvestment* popup = load(kCheckLayout);
    if (!popup)
        return nullptr;
    Node* base = popup->getBase();
    if (auto* sentence = dynamic_cast<engine::ui::Text*>(childOf(base, 2)))
        sentence->setString(fillPattern(sentence->getString(), amount, currencyName));
    setText(base, 3, "【所持" + currencyName + "】");
    // Tags run on through the nested panels: 5 to 8 belong to panel 4 and 10 to 13 to panel 9, so
    // each has to be looked up on its own panel and not on the base.
    Node* first = childOf(base, 4);
    setIcon(first, 5, currencyIcon);
    setNumber(first, 6, before);
    setIcon(first, 7, currencyIcon);
    setNumber(first, 8, after);
    Node* second = childOf(base, 9);
    setIcon(second, 10, currencyIcon);
    setNumber(second, 11, otherBefore);
    setIcon(second, 12, currencyIcon);
    setNumber(second, 13, otherAfter);
    popup->wireButton(15, yes, TouchSe::Sale);
    // The no button doubles as the close button, so the back key declines and never confirms.
    popup->setClose(popup->wireButton(14, no, TouchSe::No), no);
    return popup;
}

PopupInvestment* PopupInvestment::createPopupInvestmentEnd(
    const std::string& currencyIcon, std::int32_t first, std::int32_t second, const Callback& close)
{
    PopupInvestment* popup = load(kEndLayout);
    if (!popup)
        return nullptr;
    Node* panel = childOf(popup->getBase(), 2);
    setIcon(panel, 3, currencyIcon);
    setNumber(panel, 4, first);
    setIcon(panel, 5, currencyIcon);
    setNumber(panel, 6, second);
    popup->setClose(popup->wireButton(7, close, TouchSe::Return), close);
    return popup;
}

// Shared by both reward popups, whose layouts must therefore use the same tags.
void PopupInvestment::fillRewardEnd(const std::string& text, Node* reward, const Callback& close)
{
    Node* base = getBase();
    setText(childOf(base, 2), 3, text);
    // The reward becomes a child of the holder, so it must not have a parent yet. Without a holder
    // it is left unattached.
    if (Node* holder = childOf(base, 4); holder && reward) {
        reward->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        reward->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(reward);
    }
    setClose(wireButton(5, close, TouchSe::Return), close);
}

PopupInvestment* PopupInvestment::createPopupInvestmentGetItemEnd(
    const std::string& text, Node* reward, const Callback& close)
{
    PopupInvestment* popup = load(kGetItemEndLayout);
    if (popup)
        popup->fillRewardEnd(text, reward, close);
    return popup;
}

PopupInvestment* PopupInvestment::createPopupInvestmentGetItemResetEnd(
    const std::string& text, Node* reward, const Callback& close)
{
    PopupInvestment* popup = load(kGetItemResetEndLayout);
    if (popup)
        popup->fillRewardEnd(text, reward, close);
    return popup;
}

PopupInvestment* PopupInvestment::createPopupInvestmentSelect(std::int32_t owned, const std::string& unitText,
    const std::string& currencyIcon, std::int32_t number, const std::vector<std::int32_t>& amounts,
    const std::vector<Callback>& callbacks, const Callback& close)
{
    PopupInvestment* popup = load(kSelectLayout);
    // Both counts are checked before the loop indexes up to 3. On a mismatch the popup is returned
    // with no button wired and no close callable, so the back key does nothing either.
    if (!popup || amounts.size() != 4 || callbacks.size() != 4)
        return popup;
    Node* panel = childOf(popup->getBase(), 2);
    setIcon(panel, 3, currencyIcon);
    setNumber(panel, 4, number);
    for (std::size_t i = 0; i < 4; ++i) {
        auto* button = dynamic_cast<engine::ui::Button*>(
            popup->wireButton(5 + static_cast<int>(i), callbacks[i], TouchSe::Select));
        if (!button)
            continue;
        button->setTitleText(std::to_string(amounts[i]) + unitText);
        // An amount equal to the owned one stays selectable: with 500 owned and choices of 100,
        // 300, 500 and 1000, only 1000 is shaded.
        if (amounts[i] > owned) {
            const engine::Size size = button->getContentSize();
            engine::Scale9Sprite* shade = Layout::makeBlackBtn(size);
            shade->setPosition(size.width / 2, size.height / 2);
            button->addChild(shade);
            // The shade only changes the look; this is what stops the button from taking touches.
            button->setEnabled(false);
        }
    }
    popup->setClose(popup->wireButton(9, close, TouchSe::Return), close);
    return popup;
}
