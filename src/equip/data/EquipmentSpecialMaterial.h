#pragma once

// The thumbnail of a special material: the frame "avatar_<id>.png" of the
// sheet the resource catalogue downloads under img/avatar/<special kind>/<id>/<id>.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

namespace engine {
class Sprite;
}

class EquipmentSpecialMaterial final {
public:
    // The frame's name; empty when the sheet is not loaded.
    static std::string getThumImagePath(std::uint32_t materialId);
    // A new sprite of the frame; null without one.
    static engine::Sprite* getThumImage(std::uint32_t materialId);

private:
    EquipmentSpecialMaterial() = delete;
};
