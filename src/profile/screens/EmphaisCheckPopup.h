#pragma once

// The notice that a new avatar slot or equipment slot has been released.
// Pushed, it first marks the notice read on the server (which answers the
// refreshed avatar data) and only then shows the notice over the dimmed
// screen. When the read mark fails the popup closes itself, so the player is
// never left on a dimmed screen without a button.
//
// Threads: main thread only.

#include "profile/requests/EmphaisConnect.h"
#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <string>

namespace engine {
class Label;
}

class EmphaisCheckPopup final : public PopupBaseScene, public EmphaisConnect {
public:
    // What the notice of one kind shows: a kind that matches no notice gets
    // an empty title and message with the equipment note.
    struct Notice {
        std::string title;
        std::string message;
        float height { 200 };
        float messageOffset { 20 }; // above the frame's centre
        std::string note; // empty for the avatar notice
    };
    static Notice noticeOf(std::uint8_t kind);

    // Pushable; nothing when the popup cannot be built.
    static MyScene* scene(unsigned char kind);
    bool init(unsigned char kind);

    void onEnterTransitionDidFinish() override;
    void onErrorUpdate(const std::int16_t& code) override;
    void onFinishedUpdate() override;
    void callBackPopScene();

    std::uint8_t getKind() const { return m_kind; }
    engine::Label* getMessageLabel() const { return m_message; }
    engine::Label* getNoteLabel() const { return m_note; }

private:
    using PopupBaseScene::init;
    EmphaisCheckPopup() = default;
    const char* getDumpKind() const override { return "EmphaisCheckPopup"; }

    std::uint8_t m_kind { 0 };
    bool m_sent { false };
    engine::Label* m_message { nullptr };
    engine::Label* m_note { nullptr };
};
