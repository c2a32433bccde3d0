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

class GuildScreenFrame final {
public:
    struct Parts {
        HeaderEx* header { nullptr };
        Footer* footer { nullptr };
    };
    static constexpr const char* kMaskName = "define_scene_mask";

    static Parts build(engine::Node* screen, const std::string& title, const std::function<void()>& back);

private:
    GuildScreenFrame() = delete;
};
