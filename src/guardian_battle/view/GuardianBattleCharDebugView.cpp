/*
 * Stacks the debug pages of one guardian in the same place and shows at most one by toggling
 * visibility, so hidden pages stay alive and keep receiving events. Setup takes two steps:
 * create() makes an empty layer, and init(character) must follow to build the pages.
 */
#include "guardian_battle/view/GuardianBattleCharDebugView.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/view/GuardianBattleCharDebugPanels.h"

GuardianBattleCharDebugView* GuardianBattleCharDebugView::create()
{
    auto* view = new GuardianBattleCharDebugView();
    if (view->LayerColor::init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool GuardianBattleCharDebugView::init(GuardianBattleChar* character)
{
    if (!character)
        return false;
    m_character = character;
    setOpacity(0);
    setContentSize(engine::Size(kWidth, kHeight));
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(character->getInitPos());
    const std::pair<std::int8_t, engine::Node*> panels[] = {
        { kStatus, GuardianBattleCharDebugViewStatus::create(character) },
        { kDamage, GuardianBattleCharDebugViewDamage::create(character) },
        { kSkill, GuardianBattleCharDebugViewSkill::create(character) },
        { kAi, GuardianBattleCharDebugViewAi::create(character) },
    };
    for (const auto& [type, panel] : panels) {
        // A page that could not be made fails the whole init; pages handled before it have already
        // been added as children.
        if (!panel)
            return false;
        panel->setPosition(kWidth / 2, kHeight / 2);
        panel->setVisible(false);
        addChild(panel);
        m_panels[type] = panel;
    }
    m_viewType = kNone;
    return true;
}

engine::Node* GuardianBattleCharDebugView::getPanel(std::int8_t type) const
{
    const auto found = m_panels.find(type);
    return found == m_panels.end() ? nullptr : found->second;
}

void GuardianBattleCharDebugView::setViewType(std::int8_t type)
{
    m_viewType = type;
    updateView();
}

// Steps by one and wraps after the last page: 1 becomes 2, and 4 becomes 0.
void GuardianBattleCharDebugView::changeViewType() { setViewType(static_cast<std::int8_t>(m_viewType >= kAi ? kNone : m_viewType + 1)); }

void GuardianBattleCharDebugView::updateView()
{
    for (const auto& [type, panel] : m_panels)
        panel->setVisible(false);
    // kNone has no entry in the map, so getPanel returns null and everything stays hidden.
    if (engine::Node* panel = getPanel(m_viewType))
        panel->setVisible(true);
}
