#pragma once

// The guild's one way in: a placeholder (the guild room background, the
// header "ギルド" without a back button and the footer) while the guild
// download runs, then the member home for a player in a guild, else the
// non-member home, in place of every scene. The member home's room decodes
// its pictures off the main thread behind the placeholder first. Giving up
// on a failed download leads to the lobby, never to a half-filled home.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <memory>

class MyScene;

class GuildScene final : public engine::Layer {
public:
    static MyScene* scene();
    static GuildScene* create();
    // Starts the placeholder's background decoding off the main thread, for
    // the fade to the guild to hide.
    static void loadImagesAhead();

    void downloadEnd();

private:
    GuildScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildScene"; }
    void showHome();

    // Expires with the screen: a decode answering later builds nothing.
    std::shared_ptr<int> m_alive { std::make_shared<int>(0) };

    engine::Node* m_background { nullptr };
    engine::Node* m_header { nullptr };
    engine::Node* m_footer { nullptr };
};
