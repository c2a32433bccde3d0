#pragma once

namespace engine {

// Named places where a test kills the process as a phone's system would:
// with VELMORA_CRASH_POINT=NAME or NAME:N in the environment, the process
// ends by SIGKILL the Nth time (the first by default) any thread reaches
// the point NAME. Without the variable a point costs one comparison.
//
// Points: "record-renaming" (a record's sync done, its rename not),
// "ids-staged" (the player's ids staged, their sync not yet done: a
// registration, a transfer, an avatar switch), "settlement-posting" (a
// purchase's receipt kept, not yet posted), "settlement-answered" (the
// server's answer in, the kept receipt not yet forgotten), "pack-unpacking"
// (an entry of a pack unpacked, the pack not yet whole), "resource-taken" (a
// file of a resource download received and handed over to be written),
// "equip-writing" (an equipment change answered: the outfit written, the
// worn set not; then the worn set written, the avatar's record not).
//
// Threads: any.
void crashPoint(const char* name);

// Test seam: arms the point as the variable would ("NAME" or "NAME:N"),
// counting afresh; a test's forked child calls it before the work it has
// killed.
void armCrashPoint(const char* nameAndCount);

} // namespace engine
