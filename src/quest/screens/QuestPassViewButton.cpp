/*
 * Shows one layout in two states: first a lock button that can be enabled or greyed, then the
 * digits of the room's number. The change is one way, because openPassImage takes the button out
 * and clears m_button, after which setEnableLock does nothing and getButton returns null.
 */
#include "quest/screens/QuestPassViewButton.h"

#include "ui/NamedColor.h"
#include "ui/TouchWidget.h"

#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

QuestPassViewButton* QuestPassViewButton::create(Callback callback)
{
    auto* node = new QuestPassViewButton();
    return engine::autoreleaseIfInitialised(node, node->init(std::move(callback)));
}

bool QuestPassViewButton::init(Callback callback)
{
    if (!engine::Node::init())
        return false;
    m_layout = engine::layout::createNode(kLayoutFile);
    if (!m_layout)
        return false;
    addChild(m_layout);
    setContentSize(m_layout->getContentSize());
    // The room's right-hand slot is the widget's centre, as it is of the
    // teaser menus that take the slot in other quests and of the random
    // boost switch across the title row.
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_button = dynamic_cast<engine::ui::Button*>(m_layout->getChildByTag(kButtonTag));
    if (!m_button)
        return false;
    m_button->setPressedActionEnabled(true);
    m_button->setCascadeColorEnabled(true);
    TouchWidget::addTouchWidget(m_button, callback, nullptr, nullptr, TouchSe::Select);
    setEnableLock(true);
    return true;
}

void QuestPassViewButton::setEnableLock(bool enabled)
{
    if (!m_button)
        return;
    m_button->setEnabled(enabled);
    m_button->setColor(enabled ? NamedColor::WHITE : NamedColor::GRAY);
}

void QuestPassViewButton::openPassImage(const std::string& number)
{
    if (m_button) {
        // The removal can destroy the button, so the pointer is cleared with it. A second call
        // skips this and rewrites the digits.
        m_button->removeFromParentAndCleanup(true);
        m_button = nullptr;
    }
    engine::Node* boxes = m_layout->getChildByTag(kBoxesTag);
    if (!boxes)
        return;
    // For "12" box 1 gets "1", box 2 gets "2" and boxes 3 to 5 are emptied. The size test keeps
    // the start of substr inside the string; characters past the fifth are not shown.
    for (int box = 1; box <= 5; ++box)
        if (auto* text = dynamic_cast<engine::ui::Text*>(boxes->getChildByTag(box)))
            text->setString(static_cast<std::size_t>(box) <= number.size() ? number.substr(box - 1, 1) : "");
}
