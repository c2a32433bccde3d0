/*
 * Sets up what the status panels share: the battle room is kept and, when the user's debug flag is
 * set, a label is built for setDebugStr to write to later.
 */
#include "battle/view/BattleSubjectParameter.h"

#include "battle/engine/BattleRoom.h"

#include "core/Debug.h"
#include "ui/NamedColor.h"

#include "engine/Label.h"

#include <limits>

bool BattleSubjectParameter::init(BattleRoom* room)
{
    if (!engine::Node::init())
        return false;
    m_room = room;
    m_debugLabel = nullptr;
    if (Debug::getInstance()->getDebugUserFlg()) {
        m_debugLabel = engine::Label::createWithTTF("", "FOT-RodinPro-B.otf", 10);
        m_debugLabel->setTextColor(NamedColor::YELLOW_4B);
        m_debugLabel->enableOutline(NamedColor::BLACK_4B, 1);
        m_debugLabel->setLineHeight(m_debugLabel->getLineHeight() * 0.6f);
        // The highest local order draws the label over the panel's other children.
        addChild(m_debugLabel, std::numeric_limits<int>::max());
    }
    return true;
}

void BattleSubjectParameter::setDebugStr(const std::string& text)
{
    if (m_debugLabel != nullptr)
        m_debugLabel->setString(text);
}
