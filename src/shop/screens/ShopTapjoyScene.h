#pragma once

// The offer wall: a scene pushed over the shop that asks the offer-wall SDK
// for the placement "ShopMenu", shows its content once ready, and pops when
// the request fails (the music stays off) or the player dismisses the
// content (the music flag raised, so the shop's music plays again). The
// waiting layer stays until the scene is popped. The SDK's events reach the
// listener on the main thread (device::Tapjoy hands them over); the
// placement is released with the scene, so a late event reaches nothing.
// The back key leaves the scene while it waits, as a failure does.
//
// Threads: main thread only.

#include "device/Tapjoy.h"

#include "engine/Layer.h"

#include <string>

namespace engine {
class Sprite;
}
class MyScene;

class ShopTapjoyScene final : public engine::Layer, public device::TJPlacementListener {
public:
    static constexpr const char* kPlacementName = "ShopMenu";
    static constexpr const char* kEventName = "offer";

    // Entering it stops the music; the image argument is not used.
    static MyScene* scene(engine::Sprite* image);

    void onRequestFailure(device::TJPlacement::Handle placement, const std::string& name, int code,
        const std::string& message) override;
    void onContentReady(device::TJPlacement::Handle placement, const std::string& name) override;
    void onContentDismiss(device::TJPlacement::Handle placement, const std::string& name) override;

    ~ShopTapjoyScene() override;

protected:
    const char* getDumpKind() const override { return "ShopTapjoyScene"; }

private:
    ShopTapjoyScene() = default;
    bool init() override;
    void close();

    device::TJPlacement::Handle m_placement { 0 };
    bool m_closed { false };
};
