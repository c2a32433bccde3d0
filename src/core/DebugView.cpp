/*
 * Puts a log window on a caller's layer and stacks text labels in it, newest at the bottom.
 * setWindow must come first: it attaches the window, and sizing, placing and logging all do
 * nothing while the window has no parent. The debug flag is tested when attaching and when
 * logging, through Debug.
 */
#include "core/DebugView.h"

#include "core/Debug.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"

namespace {
DebugView* s_debugView = nullptr;

bool debugUser()
{
    return Debug::getInstance()->getDebugUserFlg();
}
}

DebugView* DebugView::getInstance()
{
    if (!s_debugView)
        s_debugView = new DebugView();
    return s_debugView;
}

void DebugView::delInstance()
{
    delete s_debugView;
    s_debugView = nullptr;
}

DebugView::DebugView()
{
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    m_window = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), visible.width, visible.height);
}

engine::Node* DebugView::getLayer() const
{
    // The window is only ever added to the layer of setWindow, and leaves it
    // when that layer goes, so its parent is the layer it is attached to.
    return m_window->getParent();
}

void DebugView::setWindow(engine::Node* layer, const engine::Size& size, Position position)
{
    if (!debugUser() || !layer)
        return;
    for (engine::Label* line : m_lines)
        line->removeFromParent();
    m_lines.clear();
    // m_window holds its own reference, so the window outlives leaving its old layer and can be
    // added to the new one.
    m_window->removeFromParent();
    layer->addChild(m_window.get(), kWindowLocalZOrder);
    // Size and position work only on an attached window, and the position is computed from the
    // size, so addChild, size and position keep this order.
    setWindowSize(size);
    setWindowPotision(position);
}

void DebugView::setWindowSize(const engine::Size& size)
{
    if (isAttached())
        m_window->setContentSize(size);
}

void DebugView::setWindowPotision(Position position)
{
    engine::Node* layer = getLayer();
    if (!layer)
        return;
    const engine::Size& outer = layer->getContentSize();
    const engine::Size& inner = m_window->getContentSize();
    // In a 960x640 layer, a 200x100 window gets right 760 and top 540. setWindowSize does not
    // recompute this, so a resized window needs a new call to stay in its corner.
    float right = outer.width - inner.width;
    float top = outer.height - inner.height;
    switch (position) {
    case TopRight:
        m_window->setPosition(right, top);
        break;
    case TopLeft:
        m_window->setPosition(0, top);
        break;
    case BottomLeft:
        m_window->setPosition(0, 0);
        break;
    case BottomRight:
        m_window->setPosition(right, 0);
        break;
    }
}
void DebugView::setLog(const std::string& text)
{
    if (!debugUser() || !isAttached())
        return;
    engine::Label* line = engine::Label::createWithTTF(text, "FOT-RodinPro-B.otf", 7);
    line->setAnchorPoint(engine::Vec2(0, 0));
    line->setLineHeight(line->getDefaultLineHeight() * 0.7f);
    line->setTextColor(engine::Color4B(0, 255, 0, 255));
    m_window->addChild(line);

    float height = line->getContentSize().height;
    if (m_lines.empty()) {
        line->setPosition(kLineMargin, m_window->getContentSize().height - height - kLineMargin);
    } else {
        engine::Label* previous = m_lines.back();
        float below = previous->getPositionY() - previous->getContentSize().height / 2 - height;
        // Too little room is left below, so the shown lines move up. With 10-high lines and the
        // last at 5, below is -10: they rise by 20 and the new line lands at 15.
        if (below < 0) {
            for (engine::Label* shown : m_lines)
                shown->setPositionY(shown->getPositionY() + height - below);
        }
        line->setPosition(kLineMargin,
            previous->getPositionY() - previous->getContentSize().height / 2 - height / 2);
    }

    engine::Label* oldest = m_lines.empty() ? nullptr : m_lines.front();
    if (oldest && oldest->getPositionY() - oldest->getContentSize().height / 2 > m_window->getContentSize().height) {
        oldest->removeFromParent();
        m_lines.erase(m_lines.begin());
    }
    // Added last, so the new line is neither scrolled nor taken for the oldest above.
    m_lines.push_back(line);
}
