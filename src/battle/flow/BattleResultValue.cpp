/*
 * Turns a number into a row of digit sprites and reveals them one by one. Building places the
 * hidden digits from left to right and records the text they form. Playing moves a cursor along
 * them: each digit's action ends in a call to playNext, and once the cursor has passed the last
 * digit the end callback runs.
 */
#include "battle/flow/BattleResultValue.h"

#include "core/Str.h"

#include "engine/DumpLine.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <string>

BattleResultValue* BattleResultValue::create(std::uint32_t value)
{
    auto* node = new BattleResultValue();
    return engine::autoreleaseIfInitialised(node, node->init(value));
}

bool BattleResultValue::init(std::uint32_t value)
{
    if (!Node::init())
        return false;
    float width = 0;
    float height = 0;
    // The split lists the units first; the number reads from its highest digit.
    const Str::StringList digits = Str::splitNumStr(value);
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const std::string& digit = *it;
        engine::Sprite* sprite = engine::Sprite::create("Num/BattleTension/BattleTension" + digit + ".png");
        if (!sprite)
            return false;
        const engine::Size size = sprite->getContentSize();
        sprite->setScale(3.0f);
        sprite->setVisible(false);
        // Placed by the final scale, not the starting one of 3: a picture 40 wide takes 30, so the
        // first centre is at 15 and the second at 45.
        sprite->setPosition(width + size.width * kDigitScale / 2, size.height * kDigitScale / 2);
        addChild(sprite);
        m_digits.push_back(sprite);
        m_text += digit;
        width += size.width * kDigitScale;
        height = size.height * kDigitScale;
    }
    setContentSize({ width, height });
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    return true;
}

void BattleResultValue::playStart()
{
    m_cursor = 0;
    playNext();
}

void BattleResultValue::playNext()
{
    if (m_cursor >= m_digits.size()) {
        if (const Callback callback = m_endCallback)
            callback();
        return;
    }
    // The cursor moves on before the action starts, so the call at the action's end finds the
    // following digit.
    engine::Sprite* digit = m_digits[m_cursor++];
    digit->setVisible(true);
    // A spawn lasts as long as its longest part, here the 0.1 s shrink; the two full turns are
    // over after 0.05 s. Three digits take about 0.3 s.
    digit->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(kShrinkTime, kDigitScale), engine::RotateBy::create(kSpinTime, 720)),
        engine::CallFunc::create([this] { playNext(); })));
}

std::string BattleResultValue::getShownText() const
{
    // Visibility is set when a digit's motion starts, so the text is given while the last digit is
    // still shrinking.
    for (const engine::Sprite* digit : m_digits) {
        if (!digit->isVisible())
            return {};
    }
    return m_text;
}

void BattleResultValue::describe(engine::DumpLine& line) const
{
    Node::describe(line);
    if (const std::string shown = getShownText(); !shown.empty())
        line.add("shows", shown);
}
