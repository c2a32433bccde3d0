/*
 * Answers the script's questions from its arguments alone: whether a section lets the battle run,
 * which flick counts, where the finger moves, where a saved script resumes and how hard a scripted
 * hit lands. The scene acts on the answers, for instance in its frame step and its flick lesson.
 * Both damage rules share one helper that keeps the result within a valid hit.
 */
#include "tutorial/battle/TutorialBattleScript.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace TutorialBattleScript {

bool battleRuns(TutoSection section)
{
    switch (section) {
    case TutoSection::Opening:
    case TutoSection::FreeBattle:
    case TutoSection::NextWave:
    case TutoSection::Closing:
        return true;
    default:
        return false;
    }
}

FlickCommand firstBattleFlick(TutoSection section, int degrees)
{
    switch (section) {
    case TutoSection::WeaponSkill:
        // Upward wraps through 0, so the window is two ranges joined by "or": 350 and 20 both
        // count, 60 does not. The limits themselves are included.
        return degrees <= 50 || degrees >= 310 ? FlickCommand::FirstSkill : FlickCommand::None;
    case TutoSection::ClothesSkill:
        return degrees >= 130 && degrees <= 230 ? FlickCommand::SecondSkill : FlickCommand::None;
    case TutoSection::GuardChange:
        return degrees >= 40 && degrees <= 140 ? FlickCommand::GuardChange : FlickCommand::None;
    default:
        return FlickCommand::None;
    }
}

FlickPath flickPath(std::uint8_t direction, const engine::Vec2& point, const engine::Rect& flickArea)
{
    // The exact point (0, 0) means "no point"; if only one coordinate is 0, the point is still
    // used.
    const bool given = point.x != 0 || point.y != 0;
    const engine::Vec2 centre(
        flickArea.origin.x + flickArea.size.width / 2, flickArea.origin.y + flickArea.size.height / 2);
    FlickPath path;
    engine::Vec2 offset;
    switch (direction) {
    case Up:
    case Down: {
        offset = engine::Vec2(25, 20);
        const float side = direction == Up ? -50.0f : 50.0f;
        const engine::Vec2 base = given ? point - engine::Vec2(25, 0) : centre + engine::Vec2(0, side);
        // For Up with the point (200, 100) the base is (175, 100), the start (200, 120) and the
        // end (200, 220).
        path.start = base + offset;
        path.end = path.start + engine::Vec2(0, direction == Up ? 100.0f : -100.0f);
        path.angle = 225;
        break;
    }
    case Left:
    case Right: {
        offset = direction == Left ? engine::Vec2(-10, 30) : engine::Vec2(10, 30);
        const float side = direction == Left ? 50.0f : -50.0f;
        const engine::Vec2 base = given ? point - engine::Vec2(0, 25) : centre + engine::Vec2(side, 0);
        path.start = base + offset;
        path.end = path.start + engine::Vec2(direction == Left ? -100.0f : 100.0f, 0);
        path.angle = direction == Left ? 135.0f : 225.0f;
        break;
    }
    default:
        path.start = path.end = engine::Vec2();
        path.angle = 225;
        break;
    }
    float width = std::fabs(path.end.x - path.start.x);
    float height = std::fabs(path.end.y - path.start.y);
    // A straight path has no extent across its direction, so that side gets 50 to keep the cut-out
    // from being empty.
    if (width == 0)
        width = 50;
    if (height == 0)
        height = 50;
    const engine::Vec2 from = path.start - offset;
    path.hole = engine::Rect(from.x + width / 2, from.y + height / 2, width, height);
    return path;
}

std::size_t resumeDrop(const std::vector<TutoSection>& sections, std::uint8_t saved)
{
    std::size_t dropped = 0;
    // The first entry is never compared, so the saved section ends up second, where the first step
    // of the script lands. For sections 27, 2, 3, 5 and a saved 5, two are dropped and 3, 5
    // remain. An empty list gives 0.
    while (sections.size() - dropped > 1 && static_cast<std::uint8_t>(sections[dropped + 1]) != saved)
        ++dropped;
    return dropped;
}

namespace {

// A share of the hit points, whole, from 1 to the largest hit.
std::int32_t shareOf(std::uint32_t hp, double share)
{
    // Worked out in double and limited before the cast, because 110 % of a large unsigned value
    // does not fit a signed 32-bit integer. Zero hit points still give 1.
    const double damage = std::floor(static_cast<double>(hp) * share);
    if (damage < 1)
        return 1;
    if (damage > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(damage);
}

} // namespace

std::int32_t summonDamage(std::uint32_t hp)
{
    return shareOf(hp, 1.1);
}

bool coopChangeAgrees(TutoSection section, int degrees)
{
    return section == TutoSection::ChangeWait && degrees >= 40 && degrees <= 140;
}

std::int32_t coopBurstDamage(std::uint32_t partnerHp)
{
    // 1000 hit points give 200; 3 give 0.6, which is floored to 0 and raised to 1.
    return shareOf(partnerHp, 0.2);
}

} // namespace TutorialBattleScript
