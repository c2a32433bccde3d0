/*
 * Builds the guild's panel once, hidden, and lets the touch callbacks of the screen's button
 * switch its visibility. Only the panel becomes a child here; the button stays where the screen
 * added it.
 */
#include "guild/screens/GuildEntryDetail.h"

#include "guild/data/GuildMainData.h"
#include "guild/screens/GuildInfoView.h"

#include "ui/TouchNode.h"

#include "engine/Director.h"

GuildEntryDetail* GuildEntryDetail::create(engine::Node* button)
{
    auto* detail = new GuildEntryDetail();
    return engine::autoreleaseIfInitialised(detail, detail->init(button));
}

bool GuildEntryDetail::init(engine::Node* button)
{
    if (!engine::Node::init() || !button)
        return false;
    TouchNode* touch = TouchNode::addTouchNode(button, nullptr, nullptr, nullptr,
        [this](engine::Ref*) { showPanel(); }, [this](engine::Ref*) { hidePanel(); },
        [this](engine::Ref*) { hidePanel(); }, TouchSe::Select);
    if (touch) {
        // The room under the button must not walk the avatar on the same touch.
        touch->disableTouch();
        touch->enableTouch(touch, button, true);
    }
    m_panel = GuildInfoView::createGuildEntryDetailView(GuildMainData::getInstance()->getData());
    if (m_panel) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        // The position is the panel's centre: with origin 0, a visible height of 568 and a panel
        // 100 high, y is 568 - 50 - 20 = 498, which puts the top edge at 548.
        m_panel->setPosition(origin.x + visible.width / 2,
            origin.y + visible.height - m_panel->getContentSize().height / 2 - 20);
        addChild(m_panel);
    }
    // A missing panel does not fail the node, as both switches check for null.
    hidePanel();
    return true;
}

void GuildEntryDetail::showPanel()
{
    if (m_panel)
        m_panel->setVisible(true);
}

void GuildEntryDetail::hidePanel()
{
    if (m_panel)
        m_panel->setVisible(false);
}
