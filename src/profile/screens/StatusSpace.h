#pragma once

// The label replacement that the status info and number panels share: a
// placeholder node of a layout gives way to a 9-point label at its place.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Label;
}

class StatusInfoSpace final {
public:
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";

    // The child `name` of `base` becomes a label of that name (anchored middle
    // right, 1.5 points above the child's place); nothing when there is no
    // such child.
    static engine::Label* replaceLabel(engine::Node* base, const std::string& name, const std::string& text);
    // The weapon kinds' icons at half size, right to left from just left of
    // the label, the last kind nearest to it; kinds without a picture are
    // skipped.
    static void addSpecialtyIcon(engine::Node* base, engine::Node* label, const std::vector<std::uint8_t>& kinds);

private:
    StatusInfoSpace() = delete;
};

class StatusNumSpace final {
public:
    // The child "num" of the item node `item` becomes a label "num".
    static engine::Label* replaceLabel(engine::Node* base, const std::string& item, const std::string& text);

private:
    StatusNumSpace() = delete;
};
