#pragma once

// The bust thumbnail of an avatar: the thumbnail rig drawn once into a
// texture, clipped by the shape of a mount image (or unclipped at 57 by 57
// without one), cached per (avatar id, kind, mount) and the look it shows.
// A bust whose part packs are not on the device yet is returned at once,
// hidden; it shows the loading look while they download and the avatar when
// they are in. Only the avatar's drawing is cached, and a download that
// failed leaves the loading drawing.
//
// Threads: main thread only (the pack downloader calls back there too).

#include "avatar/data/AvatarAppearanceData.h"

#include "engine/Sprite.h"

#include <cstdint>
#include <string>

class AvatarThum final {
public:
    static constexpr const char* kDefaultMount = "Parts/Thum/RoundThumbnailMountBlue.png";
    static constexpr float kBustSize = 57;

    // The cached bust (kind 0) as a new sprite, or a new drawing.
    static engine::Sprite* makeThum(std::uint32_t avatarId, const std::string& mount, const AvatarAppearanceData& data);
    static engine::Sprite* makeThum(std::uint32_t avatarId, const AvatarAppearanceData& data);
    static engine::Sprite* makeThumCircle(std::uint32_t avatarId, const AvatarAppearanceData& data);
    // Always a new drawing, filled in when the packs are ready.
    static engine::Sprite* makeThumOverride(
        std::uint32_t avatarId, std::uint8_t kind, const std::string& mount, const AvatarAppearanceData& data);
    static engine::Sprite* makeThumOverride(std::uint32_t avatarId, const AvatarAppearanceData& data);
    static engine::Sprite* makeThumOverride(
        std::uint32_t avatarId, const std::string& mount, const AvatarAppearanceData& data);

private:
    AvatarThum() = delete;
};
