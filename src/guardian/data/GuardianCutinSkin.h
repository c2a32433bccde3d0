#pragma once

// The background and frame of a guardian's cut-in by its attribute, shared by
// the quest battle's summon and the guardian battle's tag skill. An
// attribute outside the five (no attribute among them) has none: the cut-in
// keeps its own pictures rather than ask for the skin folder as an image.
//
// Threads: main thread only.

#include <cstdint>

struct GuardianCutinSkin {
    const char* background;
    const char* frame;

    // Null for an attribute outside the five of the constants record.
    static const GuardianCutinSkin* find(std::uint8_t attrId);
};
