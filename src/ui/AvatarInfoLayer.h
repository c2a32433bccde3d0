#pragma once

// The small panel that stands for an avatar (a player met in the lobby, one
// of the player's own avatars to switch to): a round avatar thumbnail with
// the rank, name and total power on a yellow selection frame, which can be
// greyed out for avatars that cannot be chosen.
//
// The thumbnail comes from the avatar feature, which installs its builder at
// start-up and reads its own appearance record out of the value passed
// through here; without a builder the panel shows the empty mount and frame.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>

class AvatarInfoLayer final : public engine::Node {
public:
    static constexpr engine::Size kSize { 235, 61 };
    static constexpr const char* kThumMount = "Parts/Thum/RoundThumbnailMountBlue.png";
    static constexpr const char* kThumFrame = "Parts/Thum/RoundThumbnailFrameBlue.png";

    // A touchable avatar thumbnail without callbacks, and its background
    // (which the grey tint reaches).
    struct Thum {
        engine::Node* thum { nullptr };
        engine::Node* background { nullptr };
    };
    using ThumSource = std::function<Thum(std::uint32_t ownerId, const std::any& appearance, std::uint8_t frameKind,
        const std::string& mount, const std::string& frame)>;
    static void setThumSource(ThumSource source);

    // The appearance is the avatar feature's record, kept by value.
    static AvatarInfoLayer* create(std::uint32_t ownerId, std::any appearance, std::uint8_t frameKind,
        std::uint16_t rank, const std::string& name, std::uint32_t totalPower);

    // Greys the frame and the thumbnail's background; their children follow.
    void changeGray();

    engine::Node* getBase() const { return m_base; }
    engine::Node* getAvatarThum() const { return m_thum.thum; }

private:
    AvatarInfoLayer() = default;
    using Node::init;
    bool init(std::uint32_t ownerId, const std::any& appearance, std::uint8_t frameKind, std::uint16_t rank,
        const std::string& name, std::uint32_t totalPower);
    const char* getDumpKind() const override { return "AvatarInfoLayer"; }

    engine::Node* m_base { nullptr };
    Thum m_thum;
};
