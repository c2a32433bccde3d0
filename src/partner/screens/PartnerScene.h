#pragma once

// The way into the partner feature: shows the partner background with a
// title-only header and the footer, downloads the whole partner state and
// then puts the partnered home or, without a partner, the unpartnered hub
// in the root's place. A failed download leads to the lobby.
//
// Threads: main thread only.

#include "engine/Layer.h"

namespace engine {
class Sprite;
}
class Footer;
class HeaderEx;
class MyScene;

class PartnerScene final : public engine::Layer {
public:
    // Default music.
    static MyScene* scene();
    static PartnerScene* create();
    bool init() override;

    void downloadEnd();

private:
    PartnerScene() = default;
    const char* getDumpKind() const override { return "PartnerScene"; }

    engine::Sprite* m_background { nullptr };
    HeaderEx* m_header { nullptr };
    Footer* m_footer { nullptr };
};
