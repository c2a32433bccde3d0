/*
 * Stacks labels in one container and makes it scroll only when the text is taller than the box.
 * Adding a label merely records it; reload does the layout and attaches the labels, so it has to
 * follow any additions. The container is either a direct child of this node or the content of a
 * scroll view, and reload moves it between the two as the total height changes. Whether the scroll
 * view pointer is set tells the other methods which of these holds.
 */
#include "ui/ScrollViewLabel.h"

#include "engine/Director.h"
#include "ui/ScrollBar.h"

#include <algorithm>

ScrollViewLabel* ScrollViewLabel::create() { return create(engine::Size::ZERO); }

ScrollViewLabel* ScrollViewLabel::create(float width, float height) { return create(engine::Size(width, height)); }

ScrollViewLabel* ScrollViewLabel::create(const engine::Size& size)
{
    auto* box = new ScrollViewLabel();
    return engine::autoreleaseIfInitialised(box, box->init(size));
}

bool ScrollViewLabel::init(const engine::Size& size)
{
    if (!Node::init())
        return false;
    m_visibleScrollBar = false;
    m_container = engine::Node::create();
    m_container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(m_container.get());
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    Node::setContentSize(size);
    return true;
}

std::pair<std::uint8_t, engine::Label*> ScrollViewLabel::addLabel(engine::Label* label)
{
    // The id 0 returned here is also the first label's id, so a caller has to test the pointer to
    // detect failure.
    if (!label)
        return { 0, nullptr };
    label->setPosition(engine::Vec2::ZERO);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    Entry entry;
    entry.id = static_cast<std::uint8_t>(m_labels.size());
    entry.label = label;
    entry.lineHeight = label->getLineHeight();
    m_labels.push_back(entry);
    return { entry.id, label };
}

std::pair<std::uint8_t, engine::Label*> ScrollViewLabel::addLabel(const std::string& text)
{
    return addLabel(engine::Label::createWithTTF(text, kFont, kFontSize));
}

void ScrollViewLabel::removeLabel(std::uint8_t id)
{
    auto found = std::find_if(m_labels.begin(), m_labels.end(), [id](const Entry& entry) { return entry.id == id; });
    if (found == m_labels.end())
        return;
    // The label disappears at once, but the others keep their places until the next reload closes
    // the gap.
    found->label->removeFromParent();
    m_labels.erase(found);
}

// Scales from the remembered original line height, so repeated reloads don't shrink it further. At
// a content scale factor of 2 the divisor is 1.5: a height of 30 becomes 20, and the next reload
// starts from 30 again. With a factor of 0.5 or less the height is left alone.
void ScrollViewLabel::applyLineHeight(Entry& entry) const
{
    engine::Label* label = entry.label.get();
    // An owner who set a new line height since the last reload starts again
    // from that one.
    if (!entry.applied || label->getLineHeight() != entry.appliedLineHeight)
        entry.lineHeight = label->getLineHeight();
    const float divisor = engine::Director::getInstance()->getContentScaleFactor() - 0.5f;
    if (divisor > 0)
        label->setLineHeight(entry.lineHeight / divisor);
    // Read back from the label rather than computed, so that the comparison at the next reload
    // sees exactly what the label reports.
    entry.appliedLineHeight = label->getLineHeight();
    entry.applied = true;
}

void ScrollViewLabel::reload()
{
    // No clean-up, because the same labels are added again below and their running actions should
    // survive.
    m_container->removeAllChildrenWithCleanup(false);
    const engine::Size box = getContentSize();
    float y = 0;
    // Positions grow upwards from the bottom, so the last label is placed first. For A 40 high
    // followed by B 20 high, B is centred at 10 and A at 40, and y ends at 60, the total height.
    for (auto entry = m_labels.rbegin(); entry != m_labels.rend(); ++entry) {
        engine::Label* label = entry->label.get();
        applyLineHeight(*entry);
        // The width comes before the height is measured, as wrapping the text to it can change the
        // height.
        label->setDimensions(box.width, label->getHeight());
        const float half = label->getContentSize().height / 2;
        label->setPosition(engine::Vec2(0, y + half));
        m_container->addChild(label);
        y = label->getPositionY() + half;
    }
    m_container->setContentSize(engine::Size(box.width, y));
    // Text exactly as high as the box still counts as fitting.
    if (y > box.height) {
        m_container->setAnchorPoint(engine::Vec2::ZERO);
        if (!m_scrollView) {
            // A node has one parent at a time, so the container leaves this node before the scroll
            // view takes it.
            m_container->removeFromParentAndCleanup(false);
            createScrollView();
        }
        m_scrollView->setContentSize(m_container->getContentSize());
        return;
    }
    // Anchored at its top left and placed at the box's height, short text hangs from the top: 60
    // of text in a box of 100 covers 40 to 100.
    m_container->setAnchorPoint(engine::Vec2(0, 1));
    if (m_scrollView) {
        destroyScrollView();
        addChild(m_container.get());
    }
    m_container->setPosition(engine::Vec2(0, box.height));
}

// Resizes the box and the view only; the labels keep their wrapping width until the next reload.
void ScrollViewLabel::setContentSize(const engine::Size& size)
{
    Node::setContentSize(size);
    if (!m_scrollView)
        return;
    m_scrollView->setViewSize(size);
    m_scrollView->setContentOffset(engine::Vec2::ZERO);
}

void ScrollViewLabel::setVisibleScrollBar(bool visible)
{
    if (visible == m_visibleScrollBar)
        return;
    // Remembered even without a bar, so that one created later starts with the right visibility.
    m_visibleScrollBar = visible;
    if (m_scrollBar)
        m_scrollBar->setVisible(visible);
}

void ScrollViewLabel::createScrollView()
{
    const engine::Size box = getContentSize();
    if (!m_scrollView) {
        engine::ui::ScrollView* view = engine::ui::ScrollView::create(box, m_container.get());
        if (!view)
            return;
        // Set before the bar is created below, because ScrollBar takes its length from the view's
        // content height.
        view->setContentSize(m_container->getContentSize());
        view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        // The top of the text shows first.
        view->setContentOffset(engine::Vec2(0, box.height - m_container->getContentSize().height));
        view->setPosition(engine::Vec2::ZERO);
        addChild(view, kScrollViewZ);
        m_scrollView = view;
    }
    if (!m_scrollBar) {
        engine::Node* bar = ScrollBar::createBarNode(m_scrollView.get());
        // The bar's base is anchored at its middle right, so the inset is the distance between its
        // right edge and the box's.
        bar->setPosition(engine::Vec2(box.width - kScrollBarInset, box.height / 2));
        bar->setVisible(m_visibleScrollBar);
        addChild(bar, kScrollBarZ);
        m_scrollBar = bar;
    }
}

void ScrollViewLabel::destroyScrollView()
{
    // The container leaves the view first, so that the view's clean-up does
    // not stop what runs on the labels.
    if (m_container->getParent() == m_scrollView.get())
        m_container->removeFromParentAndCleanup(false);
    if (m_scrollView)
        m_scrollView->removeFromParent();
    if (m_scrollBar)
        m_scrollBar->removeFromParent();
    // Null pointers are what make the next overflowing reload build a new view and bar.
    m_scrollView.reset();
    m_scrollBar.reset();
}
