#pragma once

// The story download of the tutorial's quest selection: the ordinary one,
// but the story it fetches plays as the tutorial's, whose end leads on to
// the tutorial's next step rather than back to the quest list.
//
// Threads: main thread only.

#include "story/screens/AdvDownloadScene.h"

#include <cstdint>
#include <string>

class MyScene;

class TutorialAdvDownloadScene final : public AdvDownloadScene {
public:
    static constexpr const char* kSceneName = "TutorialAdvDownloadScene";

    // Keep the music; the script form also takes the back key away.
    static MyScene* scene(
        std::uint8_t advKind, std::uint32_t advId, const std::string& script, const std::string& scriptPath);
    static MyScene* scene(std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind);
    static TutorialAdvDownloadScene* create(
        std::uint8_t advKind, std::uint32_t advId, const std::string& script, const std::string& scriptPath);
    static TutorialAdvDownloadScene* create(
        std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind);

    void nextScene(float seconds) override;

private:
    TutorialAdvDownloadScene() = default;
    const char* getDumpKind() const override { return "TutorialAdvDownloadScene"; }
};
