/*
 * Answers rule questions from the arguments, the server's constants and the battle setting,
 * without keeping state of its own. The compatibility functions return codes on one scale, so
 * getCompatibility can pass 1 and 3 through and fold the rest into neutral.
 */
#include "battle/engine/BattleCommon.h"

#include "battle/engine/BattleSetting.h"
#include "data/Define.h"

const char* const BattleCommon::FixedWordCommentChangeRequest = "交代します！";
const char* const BattleCommon::FixedWordCommentChangeAgree = "お願いします！";
const char* const BattleCommon::FixedWordCommentChangeDisagree = "ちょっと待って！";

std::uint8_t BattleCommon::getAttrCompatibility(const std::uint8_t& attacker, const std::uint8_t& defender)
{
    const Define define = DefineUtil::getDefine();
    struct Row {
        std::uint8_t attacker;
        std::uint8_t weak;
        bool hasResist;
        std::uint8_t resist;
    };
    // The first row whose attacker matches decides, so that servers sending
    // two attributes with one value still get one answer; within a row the
    // weak point is tested before the resistance.
    const Row rows[] = {
        { define.DEF_ATTR_FIRE, define.DEF_ATTR_WOOD, true, define.DEF_ATTR_WATER },
        { define.DEF_ATTR_WATER, define.DEF_ATTR_FIRE, true, define.DEF_ATTR_WOOD },
        { define.DEF_ATTR_WOOD, define.DEF_ATTR_WATER, true, define.DEF_ATTR_FIRE },
        { define.DEF_ATTR_SHINE, define.DEF_ATTR_DARK, false, 0 },
        { define.DEF_ATTR_DARK, define.DEF_ATTR_SHINE, false, 0 },
    };
    // With distinct constants, a fire attacker gives 3 against wood, 1 against water and 2 against
    // anything else, fire included.
    for (const Row& row : rows) {
        if (attacker != row.attacker) {
            continue;
        }
        if (defender == row.weak) {
            return 3;
        }
        // Shine and dark carry a filler 0 as resistance; without the flag, a defender whose
        // attribute is 0 would count as resisting them.
        if (row.hasResist && defender == row.resist) {
            return 1;
        }
        return 2;
    }
    // An attacker whose attribute has no row is neutral against everyone.
    return 2;
}

std::uint8_t BattleCommon::getHealAttrCompatibility(const std::uint8_t& healer, const std::uint8_t& target)
{
    return healer == target ? 3 : 2;
}

std::uint8_t BattleCommon::getTypeCompatibility(const std::uint8_t& a, const std::uint8_t& b)
{
    if (a == 0 || b == 0) {
        return 2;
    }
    return a == b ? 3 : 2;
}

std::uint8_t BattleCommon::getCompatibility(const std::uint8_t& code)
{
    return code == 1 || code == 3 ? code : 2;
}

engine::Vec2 BattleCommon::getMove(const engine::Vec2& from, const engine::Vec2& to, float a, float b)
{
    if (from == to) {
        // Also keeps a zero b from producing a NaN step when nothing moves.
        return engine::Vec2::ZERO;
    }
    // From (0, 0) to (100, 50) with a = 2 and b = 4, the factor is 0.5 and the step (50, 25).
    // Distinct points need a non-zero b.
    const float factor = a / b;
    return { (to.x - from.x) * factor, (to.y - from.y) * factor };
}

float BattleCommon::getBattleSpeed(const std::uint8_t& flag)
{
    if (flag != 1) {
        return 1.0f;
    }
    return BattleSetting::getInstance()->getDoubleSpeed();
}

std::uint8_t BattleCommon::getBattleSpeedNextFlg(const std::uint8_t& flag)
{
    // Toggles 0 and 1; other values go by parity, so 2 gives 1 and 255 gives 0.
    return static_cast<std::uint8_t>((flag + 1) & 1);
}

std::string BattleCommon::getBattleSpeedArrowImgPath(const std::uint8_t& flag)
{
    // Tests for exactly 1, as getBattleSpeed does, so picture and speed agree for every flag
    // value.
    return flag == 1 ? "Parts/Battle/ButtonDoublespeed.png" : "Parts/Battle/ButtonPlayback.png";
}
