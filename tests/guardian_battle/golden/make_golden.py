#!/usr/bin/env python3
"""Golden vectors of the guardian battle, computed apart from the code.

The skill hits: every damage step as a 32-bit float product of the previous
step's integer, cut toward zero (float32 is emulated by rounding each double
result to single precision, which is exact for these single operations),
with the fifteen shared values popped in the order hit, spread, critical,
stand. The host's rolls: std::mt19937 (seeded as the standard seeds it) and
the engine's integer draw (the low bits of one output, redrawn while out of
range).

Rerun:  python3 tests/guardian_battle/golden/make_golden.py > tests/guardian_battle/golden/GuardianBattleGolden.h
"""

import random
import struct

# ---- float32 ----

def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]

def cut(value, factor):
    return int(f32(f32(value) * f32(factor)))

# ---- the battle's numbers (the test's settings) ----

ATK_CORRECTION = 1.3
ATTR_MATCH = 1.2
ATTR_STRENGTH = 1.5
ATTR_WEEK = 0.7
CRITICAL = 1.75
STRONG_TYPE = 1.25
CRITICAL_RATE = 95      # 50 + 30 x 1.5
STAND_RATE = 115        # 100 + 30 x 0.5
DEX_COEF = 1.25         # motivation 100: condition 1
FIRE, WATER, WOOD, SHINE, DARK = 1, 2, 3, 4, 5
ATTACK, HEAL, SP_ATTACK = 1, 2, 11
RANGE_TARGET, RANGE_ALL = 1, 5

def compatibility(a, b):
    rows = {FIRE: (WOOD, WATER), WATER: (FIRE, WOOD), WOOD: (WATER, FIRE), SHINE: (DARK, None), DARK: (SHINE, None)}
    if a not in rows:
        return 2
    weak, resist = rows[a]
    if b == weak:
        return 3
    if resist is not None and b == resist:
        return 1
    return 2

def spread(v):
    return f32(1.0 + f32(f32(v % 200 - 100) / 1000.0))

def c_mod(a, b):
    return a - b * int(a / b)

def roll(v):
    return c_mod(v, 1000) + 1

class Pops:
    def __init__(self, values):
        self.values = values
        self.index = 0
        self.count = 0

    def pop(self):
        if self.index >= len(self.values):
            self.index = 0
        v = self.values[self.index]
        self.index += 1
        self.count += 1
        return v

def skill_hit(case, pops):
    """The events (entry, kind, damage, critical, stand) of one hit moment."""
    use_dex = int(f32(f32(f32(case["dex"]) * f32(1000 / 1000)) * f32(DEX_COEF)))
    entries = {1: case["caster_attr"], 2: case["target_attr"]}
    hits = {}
    events = []
    for effect_type, param, effect_range in case["effects"]:
        affected = [2] if effect_range == RANGE_TARGET else [1, 2]
        for e in affected:
            if not hits.get(e):
                hits[e] = roll(pops.pop()) <= use_dex
        for e in affected:
            target_attr = entries[e]
            tribe = case["target_tribe"] if e == 2 else case["caster_tribe"]
            if effect_type == ATTACK:
                if not hits[e]:
                    events.append((e, "miss", 0, False, False))
                    continue
                s = spread(pops.pop())
                base = f32(f32(-f32(f32(case["atk"]) * f32(ATK_CORRECTION)) * s) * f32(param))
                d = int(base)
                if case["caster_attr"] == case["skill_attr"]:
                    d = cut(d, ATTR_MATCH)
                c = compatibility(case["skill_attr"], target_attr)
                if c == 3:
                    d = cut(d, ATTR_STRENGTH)
                elif c == 1:
                    d = cut(d, ATTR_WEEK)
                if tribe == case["strong_type"]:
                    d = cut(d, STRONG_TYPE)
                critical = roll(pops.pop()) <= CRITICAL_RATE
                if critical:
                    d = cut(d, CRITICAL)
                d = cut(d, 1.0)
                d = cut(d, 1.0)
                stand = False
                if d < 0:
                    stand = roll(pops.pop()) < STAND_RATE
                events.append((e, "hp", d, critical, stand))
            elif effect_type == HEAL:
                h = spread(pops.pop())
                a = int(f32(f32(f32(f32(case["atk"]) * f32(ATK_CORRECTION)) * h) * f32(param)))
                if case["caster_attr"] == case["skill_attr"]:
                    a = cut(a, ATTR_MATCH)
                if compatibility(case["skill_attr"], target_attr) == 1:
                    a = cut(a, ATTR_STRENGTH)
                critical = roll(pops.pop()) <= CRITICAL_RATE
                if critical:
                    a = cut(a, CRITICAL)
                events.append((e, "hp", a, critical, False))
            elif effect_type == SP_ATTACK:
                if not hits[e]:
                    events.append((e, "miss", 0, False, False))
                    continue
                h = spread(pops.pop())
                sp = int(-f32(h * f32(param)))
                if case["caster_attr"] == case["skill_attr"]:
                    sp = cut(sp, ATTR_MATCH)
                c = compatibility(case["skill_attr"], target_attr)
                if c == 3:
                    sp = cut(sp, ATTR_STRENGTH)
                elif c == 1:
                    sp = cut(sp, ATTR_WEEK)
                events.append((e, "sp", sp, False, False))
    return events

def skill_cases():
    rng = random.Random(20261229)
    def vector():
        return [rng.randrange(2 ** 31) for _ in range(15)]
    # Values picked so that rolls show: 9 (roll 10) hits and is critical, 999 (roll 1000) misses, 2 stands.
    cases = [
        dict(name="plain attack, water on fire, critical and stand", atk=137, dex=640, caster_attr=WATER, skill_attr=WATER,
             target_attr=FIRE, caster_tribe=1, target_tribe=2, strong_type=2, effects=[(ATTACK, 3, RANGE_TARGET)],
             rand=[9, 157, 9, 2] + vector()[4:]),
        dict(name="attack resisted, no match, no strong type", atk=201, dex=640, caster_attr=FIRE, skill_attr=WOOD,
             target_attr=FIRE, caster_tribe=1, target_tribe=3, strong_type=2, effects=[(ATTACK, 5, RANGE_TARGET)],
             rand=[100, 199, 500, 800] + vector()[4:]),
        dict(name="a miss takes only its decision", atk=137, dex=640, caster_attr=WATER, skill_attr=WATER,
             target_attr=FIRE, caster_tribe=1, target_tribe=2, strong_type=2, effects=[(ATTACK, 3, RANGE_TARGET)],
             rand=[999] + vector()[1:]),
        dict(name="a miss is rolled again, a hit stays", atk=88, dex=640, caster_attr=SHINE, skill_attr=DARK,
             target_attr=SHINE, caster_tribe=1, target_tribe=4, strong_type=4,
             effects=[(ATTACK, 2, RANGE_TARGET), (ATTACK, 4, RANGE_TARGET), (SP_ATTACK, 30, RANGE_TARGET)],
             rand=[850, 12, 77, 150, 600, 999, 3] + vector()[7:]),
        dict(name="heal takes its decision and two", atk=120, dex=640, caster_attr=WOOD, skill_attr=WOOD,
             target_attr=FIRE, caster_tribe=1, target_tribe=2, strong_type=0, effects=[(HEAL, 2, RANGE_TARGET)],
             rand=[999, 33, 94] + vector()[3:]),
        dict(name="every guardian, three effects, the values wrap", atk=150, dex=800, caster_attr=FIRE, skill_attr=FIRE,
             target_attr=WOOD, caster_tribe=1, target_tribe=3, strong_type=3,
             effects=[(ATTACK, 1, RANGE_ALL), (ATTACK, 2, RANGE_ALL), (SP_ATTACK, 12, RANGE_ALL)], rand=vector()),
    ]
    for _ in range(4):
        cases.append(dict(name="random attack", atk=rng.randrange(1, 2000), dex=rng.randrange(0, 900),
                          caster_attr=rng.randrange(1, 6), skill_attr=rng.randrange(1, 6), target_attr=rng.randrange(1, 6),
                          caster_tribe=1, target_tribe=rng.randrange(1, 5), strong_type=rng.randrange(1, 5),
                          effects=[(ATTACK, rng.randrange(1, 9), RANGE_TARGET)], rand=vector()))
    return cases

# ---- the host's generator ----

class Mt19937:
    def __init__(self, seed):
        self.mt = [0] * 624
        self.mt[0] = seed & 0xFFFFFFFF
        for i in range(1, 624):
            self.mt[i] = (1812433253 * (self.mt[i - 1] ^ (self.mt[i - 1] >> 30)) + i) & 0xFFFFFFFF
        self.index = 624

    def next32(self):
        if self.index >= 624:
            for i in range(624):
                y = (self.mt[i] & 0x80000000) | (self.mt[(i + 1) % 624] & 0x7FFFFFFF)
                self.mt[i] = self.mt[(i + 397) % 624] ^ (y >> 1) ^ (0x9908B0DF if y & 1 else 0)
            self.index = 0
        y = self.mt[self.index]
        self.index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        return y & 0xFFFFFFFF

    def uniform_int(self, low, high):
        n = high - low + 1
        if n == 1:
            return low
        bits = (n - 1).bit_length()
        while True:
            value = self.next32() & ((1 << bits) - 1)
            if value < n:
                return low + value

def main():
    print("#pragma once")
    print()
    print("// Made by make_golden.py beside this file; rerun it rather than edit.")
    print()
    print("#include <cstdint>")
    print("#include <vector>")
    print()
    print("namespace gbgolden {")
    print()
    print("struct GoldenEffect {\n    std::int32_t type;\n    std::int32_t param;\n    std::int32_t range;\n};")
    print("struct GoldenEvent {\n    std::int8_t entry;\n    const char* kind;\n    std::int32_t value;\n    bool critical;\n    bool stand;\n};")
    print("struct GoldenSkillCase {\n    const char* name;\n    std::int32_t atk, dex, casterAttr, skillAttr, targetAttr, casterTribe, targetTribe, strongType;")
    print("    std::vector<GoldenEffect> effects;\n    std::vector<std::int32_t> rand;\n    std::vector<GoldenEvent> events;\n    std::uint32_t pops;\n};")
    print()
    print("// clang-format off")
    print("inline const GoldenSkillCase kGoldenSkillCases[] = {")
    for case in skill_cases():
        pops = Pops(case["rand"])
        events = skill_hit(case, pops)
        effects = ", ".join("{ %d, %d, %d }" % e for e in case["effects"])
        rand = ", ".join(str(v) for v in case["rand"])
        evs = ", ".join('{ %d, "%s", %d, %s, %s }' % (e, k, d, "true" if c else "false", "true" if s else "false")
                        for e, k, d, c, s in events)
        print('    { "%s", %d, %d, %d, %d, %d, %d, %d, %d,' % (case["name"], case["atk"], case["dex"], case["caster_attr"],
              case["skill_attr"], case["target_attr"], case["caster_tribe"], case["target_tribe"], case["strong_type"]))
        print("      { %s },\n      { %s },\n      { %s }, %d }," % (effects, rand, evs, pops.count))
    print("};")
    seed = 20261229
    mt = Mt19937(seed)
    rolls = [mt.uniform_int(1, 1000) for _ in range(12)]
    print("inline constexpr std::uint32_t kGoldenRollSeed = %d;" % seed)
    print("inline constexpr std::int32_t kGoldenRolls[] = { %s };" % ", ".join(str(r) for r in rolls))
    mt = Mt19937(7)
    first = mt.uniform_int(0, 1000)
    dig = mt.uniform_int(0, 359)
    print("inline constexpr std::uint32_t kGoldenCheerSeed = 7;")
    print("inline constexpr std::int32_t kGoldenCheerAppearRoll = %d;" % first)
    print("inline constexpr std::int32_t kGoldenCheerDig = %d;" % dig)
    print("// clang-format on")
    print()
    print("} // namespace gbgolden")

if __name__ == "__main__":
    main()
