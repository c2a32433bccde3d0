/*
 * Wraps the quest battle's digit display in a node whose end is sent to listeners instead of a
 * single callback.
 */
#include "guardian_battle/staging/GuardianBattleResultValue.h"

#include "battle/flow/BattleResultValue.h"

GuardianBattleResultValue* GuardianBattleResultValue::create(std::uint32_t value)
{
    auto* node = new GuardianBattleResultValue();
    return engine::autoreleaseIfInitialised(node, node->init(value));
}

bool GuardianBattleResultValue::init(std::uint32_t value)
{
    if (!Node::init())
        return false;
    m_value = BattleResultValue::create(value);
    // Failing here guarantees the digits to playStart, which uses them without a check.
    if (!m_value)
        return false;
    m_value->setEndCallback([this] { emitListener(kEnd); });
    setContentSize(m_value->getContentSize());
    m_value->setAnchorPoint(engine::Vec2(0, 0));
    m_value->setPosition(0, 0);
    addChild(m_value);
    return true;
}

void GuardianBattleResultValue::playStart() { m_value->playStart(); }
