#pragma once

// The choice screen over a still picture of the story: one yellow button per
// choice, the first at the top, centred above the text window. A tap writes
// the choice's label through the player's pending jump and pops the screen;
// a second tap before the pop lands does nothing.
//
// Threads: main thread only.

#include "story/screens/AdvScene.h"

#include "ui/RenderSceneBase.h"

#include <cstdint>
#include <map>
#include <string>

class AdvControlChoice;
class AdvControlChoiceManager;
class MyScene;

class AdvChoice final : public RenderSceneBase {
public:
    static constexpr float kButtonWidth = 250;
    static constexpr float kButtonHeight = 40;
    static constexpr float kButtonGap = 30;
    static constexpr float kTextSize = 12;
    static constexpr float kBelowMiddle = 50;
    static constexpr int kContainerTag = 1;

    // Pushable; nothing without choices.
    static MyScene* scene(AdvScene* layer, AdvControlChoiceManager* choices, AdvScene::PendingJump jump);
    static AdvChoice* create(AdvControlChoiceManager* choices, AdvScene::PendingJump jump);

    void selectChoice(std::uint8_t index);

private:
    AdvChoice() = default;
    using RenderSceneBase::init;
    bool init(AdvControlChoiceManager* choices, AdvScene::PendingJump jump);
    const char* getDumpKind() const override { return "AdvChoice"; }

    // The labels by choice index, copied: the script may go before the screen.
    std::map<std::uint8_t, std::string> m_gotos;
    AdvScene::PendingJump m_jump;
    bool m_closed { false };
};
