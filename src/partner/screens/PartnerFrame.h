#pragma once

// The frame every partner screen shares: the partner background behind
// everything (z −2), the dimming layer "define_scene_mask" (z −1, once per
// layer), the header with its back button and the footer.
//
// Threads: main thread only.

#include <functional>
#include <string>

namespace engine {
class Node;
}
class Footer;
class MyScene;
class HeaderEx;

class PartnerFrame final {
public:
    static constexpr const char* kBackground = "Bg/BgPartnerEntryTop.png";
    static constexpr const char* kMaskName = "define_scene_mask";

    struct Parts {
        HeaderEx* header { nullptr };
        Footer* footer { nullptr };
    };
    static Parts add(engine::Node* layer, const std::string& title, std::function<void()> back);
    // Pops every pushed scene and puts the lobby in the root's place.
    static void backToLobby();
    // The hubs' own way back: the fade, which blocks taps and the back key while it runs.
    static void fadeToLobby();
    // A new scene holding the screen's layer; none without the layer.
    static MyScene* sceneOf(engine::Node* layer);
    // The same, the scene named as its layer (the scene log shows it).
    static MyScene* namedSceneOf(engine::Node* layer);

private:
    PartnerFrame() = delete;
};
