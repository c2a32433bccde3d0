#pragma once

// The kinds of pooled staging effects of a quest battle, shared by the
// engine's use maps (how many effects of a kind a side may show at once),
// the shared staging store that makes one pool per kind, and the views that
// fetch from those pools. The numbers travel between these parts, so they
// never change. 50 is unused; 51 means no kind and has no pool.

#include <cstdint>
#include <map>

enum class ShareEffect : std::uint8_t {
    Value = 0,
    NormalHit = 1,
    ArrowHit = 2,
    AttrHit = 3,
    Recover = 4,
    Absorb = 5,
    Release = 6,
    SkillHit = 7,
    Scope = 8,
    FiveBowSet = 9,
    FiveGunSet = 10,
    FiveThrowSet = 11,
    FiveCaneSet = 12,
    FiveMusicalSet = 13,
    FiveMedicineSet = 14,
    StatusUp = 15,
    StatusDown = 16,
    StatusCharge = 17,
    StatusHate = 18,
    StatusEnergyUp = 19,
    StatusIcon = 20,
    StatusIconGrant = 21,
    // Two a weapon, normal then strong, in the order sword, spear, axe, bow,
    // gun, throw, cane, musical instrument, medicine.
    AllSword = 22,
    AllSwordStrong = 23,
    AllSpear = 24,
    AllSpearStrong = 25,
    AllAxe = 26,
    AllAxeStrong = 27,
    AllBow = 28,
    AllBowStrong = 29,
    AllGun = 30,
    AllGunStrong = 31,
    AllThrow = 32,
    AllThrowStrong = 33,
    AllCane = 34,
    AllCaneStrong = 35,
    AllMusical = 36,
    AllMusicalStrong = 37,
    AllMedicine = 38,
    AllMedicineStrong = 39,
    SummonSingle = 40,
    SummonAll = 41,
    EnemyPulse = 42,
    Stamp = 43,
    BurstEffect = 44,
    EnemySpAction = 45,
    Defence = 46,
    Treasure = 47,
    EnergyBall = 48,
    CommentBalloon = 49,
    None = 51,
};

// Per kind, how many effects a side may show at once; a missing kind counts 0.
using UseShareEffectMap = std::map<ShareEffect, std::uint8_t>;

// The all-target kind of a weapon kind (the server's weapon constants), its
// strong form when strong; None for a kind no weapon constant has.
ShareEffect getAllTargetShareEffect(std::uint8_t weaponKind, bool strong);
