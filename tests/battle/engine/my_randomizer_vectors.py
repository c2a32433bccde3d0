#!/usr/bin/env python3
"""Golden vectors for MyRandomizerTest.cpp, computed apart from the C++ code.

The generator is a xorshift over four signed 32-bit words; Python's integers
have no width, so every step is wrapped to 32 bits by hand, and single
precision is imitated with struct's 'f' packing (nearest, ties to even).
Run: python3 tests/battle/engine/my_randomizer_vectors.py
"""
import struct

INIT = (123456789, 987654321, 135792468, 246813579)


def s32(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v & 0x80000000 else v


def shl(v, n):
    return s32(v << n)


def sar(v, n):  # Python's >> on a negative int propagates the sign already
    return s32(v) >> n


def f32(v):
    return struct.unpack('<f', struct.pack('<f', v))[0]


class Gen:
    def __init__(self):
        self.x, self.y, self.z, self.w = INIT

    def draw(self):
        t = s32(self.x ^ shl(self.x, 11))
        self.x, self.y, self.z = self.y, self.z, self.w
        self.w = s32((self.w ^ sar(self.w, 19)) ^ (t ^ sar(t, 8)))
        return self.w

    def start(self, seed):
        s = s32(seed)
        self.x, self.y, self.z, self.w = INIT
        self.x = s32(self.x ^ s)
        self.y = s32(self.y ^ (shl(s, 17) | sar(s, 15)))
        self.z = s32(self.z ^ (shl(s, 31) | sar(s, 1)))
        self.w = s32(self.w ^ (shl(s, 18) | sar(s, 14)))
        if 0 in (self.x, self.y, self.z, self.w):
            self.x, self.y, self.z, self.w = INIT
        for _ in range(4):
            self.draw()
        return self.draw()


def scaled(r, lo, hi):
    span = f32(float(s32(hi - lo)) + 1.0)
    scale = f32(span * 2.0 ** -31)
    return lo + int(f32(f32(float(r)) * scale))


def main():
    for seed in (0, 123456, -1, 2147483647, -2147483648, 42):
        g = Gen()
        first = g.start(seed)
        print(f'seed {seed}: start {first}, next', [g.draw() for _ in range(3)])
    g = Gen()
    g.start(123456)
    print('seed 123456: get(1,1000) x3', [scaled(g.draw(), 1, 1000) for _ in range(3)])
    g = Gen()
    print('unseeded first draws', [g.draw() for _ in range(3)])
    top = 2 ** 31 - 1
    for r in (0, 1, top - 64, top - 63, top):
        print(f'r {r}: get(0,9) {scaled(r, 0, 9)}, get(5,5) {scaled(r, 5, 5)},'
              f' 0_1 {f32(float(r)) * 2.0 ** -31}, -1_1 {f32(f32(f32(float(r)) * 2.0 ** -30) - 1.0)}')


if __name__ == '__main__':
    main()
