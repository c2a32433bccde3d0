#pragma once

// A story part of the beginning tutorial, played by the story player
// (AdvScene) from the script the step's download put in the tutorial's
// model. Only the ends differ: at the end an end callback runs when one is
// given; else a story of a quest shows its result (which reports the read
// story) and then the step machine's next step, and any other story goes
// straight to the next step. A script that cannot be played shows the
// story's error notice and then the title; nothing is reported, so the next
// login plays the same part again. The music stops on entry; the keys stay
// off.
//
// Threads: main thread only.

#include "story/screens/AdvScene.h"

#include <cstdint>
#include <functional>
#include <string>

class MyScene;

class TutorialAdvScene final : public AdvScene {
public:
    static constexpr const char* kSceneName = "TutorialAdvScene";
    using EndCallback = std::function<void()>;

    // Story part 1 to 4 of the tutorial's model; null for another part, or
    // one the model does not hold.
    static MyScene* scene(std::int8_t part, EndCallback onEnd);
    static MyScene* scene(const std::string& script, std::uint8_t advKind, std::uint32_t advId, EndCallback onEnd);
    static MyScene* scene(const std::string& script, std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId,
        std::uint8_t questKind, EndCallback onEnd);
    static TutorialAdvScene* create(const std::string& script, std::uint8_t advKind, std::uint32_t advId,
        std::uint32_t questId, std::uint8_t questKind, EndCallback onEnd);

    void viewError() override;
    void finishedPlay(float seconds) override;

private:
    TutorialAdvScene() = default;
    using AdvScene::init;
    bool init(const std::string& script, std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId,
        std::uint8_t questKind, EndCallback onEnd);
    const char* getDumpKind() const override { return "TutorialAdvScene"; }

    EndCallback m_onEnd;
    bool m_leaving { false };
};
