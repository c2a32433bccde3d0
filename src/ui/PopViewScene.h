#pragma once

// The bottom of every popup screen: a translucent black mask over the screen
// and a small notice frame (the mini frame) kept hidden until a notice is
// shown in it.
//
// Children: the mask "define_scene_mask" at z 0, the mini frame at z and tag
// 9999999, centred on the visible area.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>
#include <functional>

class PopViewScene : public engine::Layer {
public:
    static constexpr const char* kMiniFrameFile = "Layouts/Popup/PopupMini.csb";
    static constexpr const char* kMaskName = "define_scene_mask";
    static constexpr int kMiniFrameTag = 9999999;
    static constexpr std::uint8_t kMaskAlpha = 100;
    // Children of the mini frame that the rank notice owns.
    static constexpr int kNoticeTextTag = 2000000;
    static constexpr int kNavigatorTag = 2000001;
    static constexpr int kBalloonTag = 2000002;

    ENGINE_CREATE_FUNC(PopViewScene)

    bool init() override;

    // Hides the mini frame again, with everything in it.
    void closePopView();
    // Shows in the mini frame that a feature opens at a player rank. Kinds:
    // 1 guild, 2 partner, 3 equipment stamp, 4 outfits, 5 repository,
    // 6 guardian; any other kind shows rank 0.
    void unlockSystemPopView(std::uint8_t kind);
    // The same notice (balloon with the rank, and the navigator) on any frame.
    static void addUnlockNotice(engine::Node* frame, std::uint8_t kind);

    engine::Node* getMiniFrame() const { return m_miniFrame; }

    // The rank at which a feature kind opens, read from the player's
    // feature-unlock record; until that record exists every rank reads 0.
    using UnlockRankSource = std::function<int(std::uint8_t kind)>;
    static void setUnlockRankSource(UnlockRankSource source);
    static int getUnlockRank(std::uint8_t kind);

protected:
    PopViewScene() = default;
    const char* getDumpKind() const override { return "PopViewScene"; }

    // A child of this layer.
    engine::Node* m_miniFrame { nullptr };
};
