#pragma once

// What the guild's outsider screens stand on: the guild room background at
// the centre (z -2), the darkening mask "define_scene_mask" (black, alpha
// 100, z -1, once per screen), the header with its back action at the top
// (z 1) and the common footer at the bottom (z 2).
//
// Threads: main thread only.

#include <functional>
#include <string>

namespace engine {
class Node;
}
class HeaderEx;
class Footer;
class MyScene;

class GuildScreenFrame final {
public:
    struct Parts {
        HeaderEx* header { nullptr };
        Footer* footer { nullptr };
    };
    static constexpr const char* kMaskName = "define_scene_mask";

    static Parts build(engine::Node* screen, const std::string& title, const std::function<void()>& back);

    // The parts alone: the background at the visible centre, the header at
    // the top, the footer at the bottom, each added at its z (the header and
    // the footer only when the screen is given).
    static engine::Node* addBackground(engine::Node* screen, int z);
    static HeaderEx* placeHeader(HeaderEx* header, engine::Node* screen, int z);
    static Footer* addFooter(engine::Node* screen, int z);
    // The layer (autoreleased when it initialised) in a new scene of that
    // name; an empty scene when it did not.
    static MyScene* sceneOf(engine::Node* layer, bool initialised, const char* name);
    // A request's waiting screen: the layer over a still picture of the
    // running screen, the waiting mark on top; none when it did not
    // initialise.
    static MyScene* waitingSceneOf(engine::Node* layer, bool initialised, const char* name);

private:
    GuildScreenFrame() = delete;
};
