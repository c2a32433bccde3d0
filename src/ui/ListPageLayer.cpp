/*
 * Loads the page control's layout, ties the four callbacks to its buttons and shows the current
 * page. The layout is kept from set-up on, and later calls find the counter and buttons in it by
 * tag on each use. An update writes the counter, then switches each pair of buttons together with
 * their covers.
 */
#include "ui/ListPageLayer.h"

#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/TouchWidget.h"

#include <cstdio>

namespace {
// In the order of the callbacks: the same index picks the tag and its action, so both orders must
// change together.
constexpr std::array<std::int32_t, ListPageLayer::kButtonCount> kButtonTags { ListPageLayer::BEFORE_BUTTON_1,
    ListPageLayer::BEFORE_BUTTON_2, ListPageLayer::AFTER_BUTTON_1, ListPageLayer::AFTER_BUTTON_2 };
constexpr std::array<std::int32_t, 4> kBeforeTags { ListPageLayer::BEFORE_BUTTON_1, ListPageLayer::BEFORE_COVER_1,
    ListPageLayer::BEFORE_BUTTON_2, ListPageLayer::BEFORE_COVER_2 };
constexpr std::array<std::int32_t, 4> kAfterTags { ListPageLayer::AFTER_BUTTON_1, ListPageLayer::AFTER_COVER_1,
    ListPageLayer::AFTER_BUTTON_2, ListPageLayer::AFTER_COVER_2 };
} // namespace

ListPageLayer* ListPageLayer::create(
    const Callback& callback1, const Callback& callback2, const Callback& callback3, const Callback& callback4)
{
    auto* layer = new ListPageLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init({ callback1, callback2, callback3, callback4 }));
}

bool ListPageLayer::init(const std::array<Callback, kButtonCount>& callbacks)
{
    if (!Node::init())
        return false;
    m_layout = engine::layout::createNode(kLayoutFile);
    if (!m_layout)
        return false;
    for (int i = 0; i < m_buttonCount; ++i) {
        auto* button = dynamic_cast<engine::ui::Button*>(engine::layout::findNodeByTag(m_layout, kButtonTags[i]));
        if (!button)
            continue;
        button->setPressedActionEnabled(true);
        button->setSwallowTouches(false);
        // Captured by value below, since the array is a temporary of the create call and is gone
        // when a button is touched.
        const Callback& callback = callbacks[i];
        TouchWidget::addTouchWidget(
            button,
            [callback](engine::ui::Widget* widget) {
                if (callback)
                    callback(widget);
            },
            nullptr, nullptr, TouchSe::Select);
    }
    const engine::Size size = m_layout->getContentSize();
    // Centred at half its own size, the control covers the area from its parent's origin up to its
    // full size.
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(engine::Vec2(size.width / 2, size.height / 2));
    setContentSize(size);
    addChild(m_layout);
    return true;
}

void ListPageLayer::update(std::uint32_t page, std::uint32_t count)
{
    if (auto* text = dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(m_layout, TEXT))) {
        // Large enough for any two 32-bit numbers: ten digits each, the slash and the end mark
        // take 22 characters.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%u/%u", page, count);
        text->setString(buffer);
    }
    // On page 1 of 5 only the pair after the counter works, on 5 of 5 only the pair before it, and
    // on 1 of 1 neither.
    changeSelectButton(Type::Before, page > 1);
    changeSelectButton(Type::After, page != count);
}

void ListPageLayer::changeSelectButton(Type type, bool on)
{
    changeButton(type == Type::Before ? kBeforeTags : kAfterTags, on, !on);
}

void ListPageLayer::changeButton(const std::array<std::int32_t, 4>& tags, bool enabled, bool coverVisible)
{
    // Steps by two because the tags come as button, cover. The cover is looked up among its
    // button's direct children, and a pair whose button is missing is skipped.
    for (std::size_t i = 0; i < tags.size(); i += 2) {
        auto* button = dynamic_cast<engine::ui::Widget*>(engine::layout::findNodeByTag(m_layout, tags[i]));
        if (!button)
            continue;
        button->setEnabled(enabled);
        if (engine::Node* cover = button->getChildByTag(tags[i + 1]))
            cover->setVisible(coverVisible);
    }
}

engine::Size ListPageLayer::getNodeSize() const { return m_layout->getContentSize(); }
