#!/usr/bin/env python3
"""Golden vectors for BattleEnemyTest.cpp, computed apart from the C++ code.

The enemy's steps are repeated by hand on the test's fixture in single
precision (each operation rounded to float32). Fixture: a fire enemy with
attack 1000; its usual attack on a wood avatar (weak to fire) whose own
receiving steps change nothing; its heal of a fire enemy ally (the heal
attribute matches); a middle-size monster's burst in a main quest of normal
difficulty, level 25; a guardian's summon by a summoner of patron 25.
Settings: dam_atk_attr 0.2, dam_atk_rand 0.1,
dam_heal_attr 0.25, dam_heal_rand 0.05, damage_rand 3, diff_atk 1.1 and
diff_def 0.9 for normal, dam_burst_mag_size 1.5 for middle, dam_burst_mag_diff
1.2 for normal. The generator comes from my_randomizer_vectors.py.
Run: python3 tests/battle/engine/battle_enemy_vectors.py
"""
import math

from my_randomizer_vectors import Gen, f32, scaled

ATK = f32(1000)
ATK_ATTR, ATK_RAND = f32(0.2), f32(0.1)
HEAL_ATTR, HEAL_RAND = f32(0.25), f32(0.05)
DAMAGE_RAND = f32(3)
DIFF_ATK, DIFF_DEF = f32(1.1), f32(0.9)
MAG_SIZE, MAG_DIFF = f32(1.5), f32(1.2)
QUEST_LV = 25


def mul(a, b):
    return f32(f32(a) * f32(b))


def add(a, b):
    return f32(f32(a) + f32(b))


def minus1_1(r):
    return f32(f32(f32(float(r)) * 2.0 ** -30) - 1.0)


def trunc(x):
    return int(x) if x > 0 else 0


def final(v, r2, receive_diff):
    v = f32(math.floor(mul(v, DIFF_ATK)))
    v = f32(math.floor(mul(v, receive_diff)) if receive_diff != 1 else trunc(v))
    v = add(v, DAMAGE_RAND) if minus1_1(r2) >= 0 else f32(v - DAMAGE_RAND)
    return max(1, math.floor(v)) if v > 0 else 1


def usual_attack(seed):
    g = Gen()
    g.start(seed)
    r1, r2 = g.draw(), g.draw()
    ailment = scaled(g.draw(), 1, 1000)
    v = mul(ATK, f32(1.0 + ATK_ATTR))  # weak target
    v = f32(trunc(v))  # the target's receive step takes and gives whole numbers
    v = add(v, mul(mul(v, ATK_RAND), minus1_1(r1)))
    return final(v, r2, 1), ailment, g.draw()


def heal(seed):
    g = Gen()
    g.start(seed)
    r1, r2 = g.draw(), g.draw()
    v = mul(ATK, f32(1.0 + HEAL_ATTR))
    v = add(v, mul(mul(v, HEAL_RAND), minus1_1(r1)))
    v = f32(trunc(v))
    return final(v, r2, DIFF_DEF), g.draw()


def burst(seed):
    g = Gen()
    g.start(seed)
    v = trunc(mul(ATK, MAG_SIZE))
    v = trunc(mul(v, MAG_DIFF))
    v = v + (QUEST_LV // 10) * v
    value = f32(v)
    v = trunc(add(value, mul(mul(value, f32(0.05)), minus1_1(g.draw()))))
    return v, g.draw()


def dog(seed):
    g = Gen()
    g.start(seed)
    a = 100 * (2 + 10 // 5)
    v = int(f32(f32(a) - mul(80, 0.75)))
    v = int(mul(mul(v, 50 + 2 * 25), 0.01))
    v = v // 3
    v = int(add(v, mul(mul(v, 0.1), minus1_1(g.draw()))))
    return max(v, 1), g.draw()


def bird(seed):
    """Bird of HP 301 (its half: 150), level 10 (bird_1..3 = 2, 5, 50)."""
    g = Gen()
    g.start(seed)
    a = (301 // 2) * (2 + 10 // 5)
    w = trunc(mul(mul(a, add(50, mul(25, 1.4))), 0.01))
    v = trunc(add(w, mul(mul(w, 0.1), minus1_1(g.draw()))))
    return max(v, 1), w, g.draw()


def main():
    for seed in (31337, 424242, 271828):
        print(f'usual attack seed {seed}: damage, ailment draw, next draw', usual_attack(seed))
    for seed in (31337, 424242):
        print(f'heal seed {seed}: heal, next draw', heal(seed))
    for seed in (31337, 424242):
        print(f'burst seed {seed}: value, next draw', burst(seed))
    for seed in (31337, 424242):
        print(f'dog summon seed {seed}: damage, next draw', dog(seed))
        print(f'bird summon seed {seed}: heal, before spread, next draw', bird(seed))


if __name__ == '__main__':
    main()
