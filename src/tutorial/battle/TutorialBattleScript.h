#pragma once

// The pure rules of the tutorial's scripted battles: the lesson sections,
// which of them let the battle run, the flick windows of the first battle,
// the flick lesson's path, the resume point of a saved section and the
// summon's damage. The screens apply them; tests check them apart.
//
// Threads: any (no state).

#include "engine/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The lessons: 0 to 15 those of the first battle, 16 to 26 those of the
// co-op battle, 27 to 34 the kinds the base gives a meaning of its own.
enum class TutoSection : std::uint8_t {
    UsualAction = 0,
    EnemyTarget = 1,
    WeaponSkill = 2,
    EnemySkill = 3,
    AllyTarget = 4,
    ClothesSkill = 5,
    Help = 6,
    MiddleEnemy = 7,
    TwoParty = 8,
    EnemyBackAttack = 9,
    EnemyType = 10,
    GuardChange = 11,
    Advantage = 12,
    BigEnemy = 13,
    ThreeParty = 14,
    Reinforcements = 15,
    ChangeRequest = 16,
    ChangeResponce = 17,
    ChangeWait = 18,
    ChangeEnd = 19,
    BurstTarget = 20,
    BurstWarning = 21,
    BurstEnd = 22,
    StampBonus = 23,
    StampBonusPlay = 24,
    StampBonusEnd = 25,
    GuardianSummonPair = 26,
    Opening = 27,
    FlickGuide = 28,
    FreeBattle = 29,
    GuardianSummon = 31,
    NextWave = 32,
    Clear = 33,
    Closing = 34,
};

namespace TutorialBattleScript {

// The sections in which the battle's own frame step runs.
bool battleRuns(TutoSection section);

// What an accepted flick of the first battle makes the own avatar send.
enum class FlickCommand : std::uint8_t { None, FirstSkill, SecondSkill, GuardChange };
// Direction in whole degrees as the touch node reports it (0 up, 90 left,
// 180 down, 270 right): up in the weapon-skill lesson, down in the
// clothes-skill lesson, left in the guard-change lesson; anything else none.
FlickCommand firstBattleFlick(TutoSection section, int degrees);

// The flick lesson's finger path and cut-out. Directions 1 up, 2 down,
// 4 left, 8 right; a point of (0, 0) is none, the flick area's centre
// then stands in.
enum FlickDirection : std::uint8_t { Up = 1, Down = 2, Left = 4, Right = 8 };
struct FlickPath {
    engine::Vec2 start;
    engine::Vec2 end;
    float angle { 225 };
    // The cut-out: its origin field holds its centre, as the overlay takes it.
    engine::Rect hole;
};
FlickPath flickPath(std::uint8_t direction, const engine::Vec2& point, const engine::Rect& flickArea);

// How many entries to drop from the front of a section list to resume at a
// saved section: while more than one entry is left and the second differs
// from the saved one. A saved section the list lacks leaves its last entry.
std::size_t resumeDrop(const std::vector<TutoSection>& sections, std::uint8_t saved);

// The summon's hit on an enemy: 110 % of its hit points, whole, at least 1.
std::int32_t summonDamage(std::uint32_t hp);

// The co-op battle's agreement to the partner's change request: a flick of
// 40 to 140 degrees (leftwards) in the guard-change wait, nothing else.
bool coopChangeAgrees(TutoSection section, int degrees);

// The co-op battle's burst on the partner: 20 % of its hit points, whole,
// at least 1.
std::int32_t coopBurstDamage(std::uint32_t partnerHp);

} // namespace TutorialBattleScript
