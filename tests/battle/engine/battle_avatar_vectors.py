#!/usr/bin/env python3
"""Golden vectors for BattleAvatarTest.cpp, computed apart from the C++ code.

Each scenario follows the avatar's damage and heal steps by hand on the
fixture the test builds. Single precision is imitated by rounding every
operation's double result to float32 (struct 'f' packing), which for one
+, - or * gives the correctly rounded float result. The generator comes
from my_randomizer_vectors.py.
Run: python3 tests/battle/engine/battle_avatar_vectors.py
"""
import math

from my_randomizer_vectors import Gen, f32, scaled


def mul(*values):
    result = f32(values[0])
    for v in values[1:]:
        result = f32(result * f32(v))
    return result


def add(a, b):
    return f32(f32(a) + f32(b))


def sub(a, b):
    return f32(f32(a) - f32(b))


def trunc(x):
    return int(x) if x > 0 else 0


def minus1_1(r):
    return f32(f32(f32(float(r)) * 2.0 ** -30) - 1.0)


def zero_1(r):
    return f32(float(r)) * 2.0 ** -31


# The settings of the test fixture.
DAMAGE_RAND = f32(3)
DAM_SPECIALTY = f32(1.5)
ATK_ATTR, ATK_RAND, ATK_CRIT = f32(0.3), f32(0.1), f32(1.5)
HEAL_ATTR, HEAL_RAND, HEAL_CRIT = f32(0.2), f32(0.05), f32(1.25)
CHARGE_ACTION, GUARD = f32(1.5), f32(0.5)
SPEC_DOG_VANGUARD = f32(1.2)


def given_base(all_atk, ability, skill_atk, skill_attr, guild_support, event):
    base = f32(all_atk)
    d = mul(base, ability)
    d = add(d, sub(mul(base, skill_atk), base))
    d = add(d, sub(mul(base, skill_attr), base))
    d = mul(d, guild_support)
    if event > 1:
        d = mul(d, event)
    return d


def final(d, g):
    d = f32(trunc(d))  # both difficulty hooks truncate
    d = add(d, DAMAGE_RAND) if minus1_1(g.draw()) >= 0 else sub(d, DAMAGE_RAND)
    if d <= 0:
        d = 1.0
    return trunc(math.floor(d))


def attacker_atk():
    # Weapons 1000 (main, intimacy 1.2, the avatar's specialty) and 200;
    # clothes atk 50 (intimacy 1); accessory atk 30 (intimacy 1.1).
    total = 1200
    b = trunc(mul(total, DAM_SPECIALTY))
    clothes = trunc(add(0, mul(50, 1.0)))
    accessory = trunc(add(0, mul(30, 1.1)))
    equip = trunc(add(add(sub(add(f32(total), mul(b, 1.2)), f32(b)), f32(clothes)), f32(accessory)))
    guild = trunc(mul(equip, 1.05))  # guild equipment
    return trunc(mul(guild, 1.1))  # guardian support


def usual_attack(seed, darkness=None):
    """Attacker: sword, fire; enemies 4 and 9 alive, 12 down; retarget.
    Under darkness of the given parameter the miss draw comes second."""
    g = Gen()
    g.start(seed)
    target = [4, 9][g.draw() % 2]
    if darkness is not None and darkness >= zero_1(g.draw()):
        return target, 0x81, 0, g.draw()
    crit = scaled(g.draw(), 1, 1000) < 300
    flags = 0x02 if crit else 0
    d = given_base(attacker_atk(), 1.2, 1.15, 1.1, 1.04, 1.3)
    d = f32(trunc(d))  # the enemy's defence cut keeps the amount
    d = mul(d, SPEC_DOG_VANGUARD)
    d = mul(d, add(ATK_ATTR, 1.0))  # fire on wood
    d = f32(trunc(d))  # the enemy's received damage keeps the amount
    d = add(d, mul(mul(d, ATK_RAND), minus1_1(g.draw())))
    if crit:
        d = mul(d, mul(1.0, ATK_CRIT))
    amount = final(d, g)
    return target, flags | 0x80, amount, g.draw()


def rear_weapon_on_guarding_avatar(seed):
    """Bow of the rear-guard specialty from the front line, charged, on an
    avatar whose heal weapon guards in the front line; no critical rate."""
    g = Gen()
    g.start(seed)
    atk = 800  # one bow, intimacy 1, specialty not the avatar's
    d = given_base(atk, 1.0, 1.0, 1.0, 1.0, 1.0)
    # Defender: clothes def 301, ability defence 1.1, skill defence 1.2,
    # special-event defence 1.5.
    f = f32(301)
    k = add(mul(f, 1.1), sub(mul(f, 1.2), f))
    k = mul(k, 1.5)
    cut = trunc(mul(k, 0.5))
    n = trunc(d)
    d = f32(n - cut if n > cut else 1)
    d = mul(d, 1.0)  # no specialty entry for enemy kind 0
    d = mul(d, add(ATK_ATTR, 1.0))  # wood on water
    d = mul(d, 0.5)  # rear weapon
    d = mul(d, CHARGE_ACTION)
    # Received: ability received damage 0.9, then the guard.
    r = mul(mul(mul(mul(f32(trunc(d)), 1.0), 0.9), 1.0), 1.0)
    r = mul(r, GUARD)
    d = f32(trunc(math.floor(r)))
    d = add(d, mul(mul(d, ATK_RAND), minus1_1(g.draw())))
    amount = final(d, g)
    return 0x0C | 0x10 | 0x08 | 0x80, amount, cut, g.draw()


def usual_heal(seed):
    """Healer: cane of the heal specialty, shine, in the rear line; allies 2
    and 3 injured, 1 (the healer) at full HP."""
    g = Gen()
    g.start(seed)
    target = [2, 3][g.draw() % 2]
    crit = scaled(g.draw(), 1, 1000) < 500
    flags = 0x02 if crit else 0
    d = given_base(900, 1.0, 1.0, 1.0, 1.0, 1.0)  # one cane, atk 900
    d = mul(d, 0.1)
    d = f32(trunc(d))  # received heal unchanged
    d = mul(d, add(1.0, HEAL_ATTR))  # shine on shine
    d = add(d, mul(mul(d, HEAL_RAND), minus1_1(g.draw())))
    if crit:
        d = mul(d, mul(1.0, HEAL_CRIT))
    amount = final(d, g)
    return target, flags | 0x80, amount, g.draw()


def miss(seed):
    """Darkness with parameter 1.0 always misses: one draw, no more."""
    g = Gen()
    g.start(seed)
    assert 1.0 >= zero_1(g.draw())
    return g.draw()


def summon_single(seed, total):
    g = Gen()
    g.start(seed)
    per = f32(total // 6)
    amounts = [max(1, trunc(add(per, mul(mul(per, 0.15), minus1_1(g.draw())))))
               for _ in range(6)]
    return amounts, g.draw()


def skill_retarget(seed):
    """Allies 1, 2, 3 and enemies 4, 9 alive: the ally draw, then the enemy's."""
    g = Gen()
    g.start(seed)
    return [1, 2, 3][g.draw() % 3], [4, 9][g.draw() % 2], g.draw()


def heal_nobody_injured(seed):
    """Allies 1, 2, 3 at full HP: no injured candidate, so no draw for them;
    one draw among all, then a miss-free, critical-free heal's two draws."""
    g = Gen()
    g.start(seed)
    return [1, 2, 3][g.draw() % 3]


def attack_steps():
    """The debug window's values of the usual attack's fixed steps."""
    base = f32(attacker_atk())
    steps = [base, mul(base, 1.2)]
    d = add(steps[-1], sub(mul(base, 1.15), base))
    steps.append(add(d, sub(mul(base, 1.1), base)))
    steps.append(mul(steps[-1], 1.04))
    steps.append(mul(steps[-1], 1.3))
    steps.append(f32(trunc(steps[-1])))
    steps.append(mul(steps[-1], SPEC_DOG_VANGUARD))
    steps.append(mul(steps[-1], add(ATK_ATTR, 1.0)))
    steps.append(f32(trunc(steps[-1])))
    return ['%f' % v for v in steps]


def main():
    for seed in (31337, 424242, 271828):
        print(f'usual attack seed {seed}: target, flags, amount, next draw', usual_attack(seed))
    for seed in (31337, 424242):
        print(f'usual attack under darkness 0.5 seed {seed}: target, flags, amount, next draw',
              usual_attack(seed, f32(0.5)))
    print('rear weapon seed 77: flags, amount, cut, next draw', rear_weapon_on_guarding_avatar(77))
    for seed in (31337, 100003):
        print(f'usual heal seed {seed}: target, flags, amount, next draw', usual_heal(seed))
    print('miss seed 5: next draw', miss(5))
    print('summon seed 9, total 600: amounts, next draw', summon_single(9, 600))
    print('summon seed 9, total 5: amounts, next draw', summon_single(9, 5))
    print('attacker attack power', attacker_atk())
    print('usual attack steps', attack_steps())
    print('skill retarget seed 55: ally, enemy, next draw', skill_retarget(55))
    print('heal with nobody injured seed 66: target', heal_nobody_injured(66))


if __name__ == '__main__':
    main()
