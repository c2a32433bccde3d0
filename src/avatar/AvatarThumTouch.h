#pragma once

// The touchable avatar thumbnail of lists, chat logs and panels: a mount
// image (tagged with the avatar id) holding the bust, always drawn anew, the
// frame (the blue one for the player's current avatar) and the weapon icon,
// under a touch node that opens the avatar's status screen unless the owner
// gives its own callbacks. Avatar id 0 gets no touch node.
//
// From the tap that opens a status screen until 0.1 s after the screen is
// closed (the lower screen's schedules wait while one is pushed), the
// class-wide flag is set: list screens ignore a cell touch meanwhile, so the
// touch that opened the status screen does not also act on the cell.
//
// The status screens belong to the profile screens, which install their
// builder at start-up; without one a tap opens nothing.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"

#include "ui/AvatarInfoLayer.h"

#include "engine/Node.h"
#include "engine/Sprite.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Scene;
}
class TouchNode;

class AvatarThumTouch final : public engine::Node {
public:
    static constexpr const char* kOwnFrame = "Parts/Thum/RoundThumbnailFrameBlue.png";
    static constexpr const char* kScheduleKey = "popup_close";
    static constexpr float kFlagSeconds = 0.1f;

    using Callback = std::function<void(engine::Ref* touched)>;
    // The status screen of an avatar: the player's own (true) or another's.
    using StatusSceneBuilder = std::function<engine::Scene*(std::uint32_t avatarId, bool own)>;
    static void setStatusSceneBuilder(StatusSceneBuilder builder);

    // A mount that cannot be loaded is replaced by the default round one
    // (nullptr when that fails too); a frame that cannot be loaded is left out.
    static AvatarThumTouch* create(std::uint32_t avatarId, std::uint8_t kind, std::uint8_t weaponKind,
        const AvatarAppearanceData& data, const std::string& mount, const std::string& frame, const Callback& tap,
        const Callback& longTap, const Callback& touchEnd);
    static AvatarThumTouch* create(std::uint32_t avatarId, const AvatarAppearanceData& data, const std::string& mount,
        const std::string& frame, const Callback& tap, const Callback& longTap, const Callback& touchEnd);
    static AvatarThumTouch* create(std::uint32_t avatarId, const AvatarAppearanceData& data,
        std::uint8_t weaponKind, const std::string& mount, const std::string& frame, const Callback& tap,
        const Callback& longTap, const Callback& touchEnd);

    // The avatar info panel's thumbnail: the appearance is a record held in
    // the value (an empty look when it holds none), the panel's kind byte
    // the weapon kind, no callbacks.
    static AvatarInfoLayer::Thum makeInfoPanelThum(std::uint32_t ownerId, const std::any& appearance,
        std::uint8_t weaponKind, const std::string& mount, const std::string& frame);

    void setTouchNodeTag(int tag);
    engine::Sprite* getThumBg() const { return m_thumBg; }
    engine::Sprite* getThum() const { return m_thum; }
    engine::Sprite* getFrame() const { return m_frame; }
    // Null for avatar id 0.
    TouchNode* getTouchNode() const { return m_touchNode; }

    // Open the status screen of the avatar whose id is the touched node's tag.
    void callbackThumSelect(engine::Ref* touched);
    void callbackThumSelectLong(engine::Ref* touched);
    void changeAvatarDetailScene(std::uint32_t avatarId);
    static bool getChangeAvatarDetailSceneFlg() { return _changeAvatarDetailSceneFlg; }

    // A thumbnail removed before its 0.1 s are over clears the flag, which
    // would otherwise stay set and block every list for good.
    ~AvatarThumTouch() override;

private:
    AvatarThumTouch() = default;
    using Node::init;
    bool init(std::uint32_t avatarId, std::uint8_t kind, std::uint8_t weaponKind, const AvatarAppearanceData& data,
        const std::string& mount, const std::string& frame, const Callback& tap, const Callback& longTap,
        const Callback& touchEnd);
    const char* getDumpKind() const override { return "AvatarThumTouch"; }

    static bool _changeAvatarDetailSceneFlg;

    engine::Sprite* m_thumBg { nullptr };
    engine::Sprite* m_thum { nullptr };
    engine::Sprite* m_frame { nullptr };
    TouchNode* m_touchNode { nullptr };
    bool m_flagPending { false };
};
