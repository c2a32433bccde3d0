#pragma once

// The main-quest lesson's battle: an ordinary quest battle of the lesson's
// room with its computer companion, whose download skips everything that
// needs other players and takes the battle data from the tutorial's
// endpoint, and whose exits lead back into the lesson.
//
// The download runs the sections 2 (the ready download, alone), 4
// (settings), 5 (constants), 8 (the battle data), 9 (resources), 11
// (preload) and 12; a failed battle-data request offers its retry, which
// posts it again and stays at 8 of 12.
//
// The battle: chat off, the menu hidden and locked. The clear's tap opens
// the lesson's result download (setResultBuilder); a defeat drops the battle
// constants and makes the room again over the battle, as a retry. The
// drop-out tap (the own avatar down) does the same: the battle has no way
// back to the quest screens, so without it the player could only wait.
// Either way logs its reason to the tutorial's log.
//
// Threads: main thread only.

#include "battle/flow/BattleDownloadScene.h"
#include "battle/flow/BattleScene.h"

#include <cstdint>
#include <functional>

class BattleEvaluation;
class BattlePreload;
class BattleRoom;
class MyScene;

class TutorialMainQuestBattleDownloadScene final : public BattleDownloadScene {
public:
    static constexpr const char* kPath = "tutorial/quest/download_host.php";

    static MyScene* scene(BattleRoom* room, const Companions& companions);
    static TutorialMainQuestBattleDownloadScene* create(BattleRoom* room, const Companions& companions);

    // The section the lesson jumps to from the one just ended, or 0 where
    // the ordinary order holds.
    static std::uint8_t skippedTo(std::uint8_t section);

    void nextSection(bool retry) override;
    void nextScene() override;
    void onErrorBattleDownload(std::int16_t code) override;
    // The room's battle as its host, with the companions, at the lesson's path.
    void startTutorialBattleDownload();

private:
    TutorialMainQuestBattleDownloadScene() = default;
    ~TutorialMainQuestBattleDownloadScene() override;
    bool initLesson(BattleRoom* room, const Companions& companions);
    const char* getDumpKind() const override { return "TutorialMainQuestBattleDownloadScene"; }
    void runSection(std::uint8_t section) override;

    Companions m_lessonCompanions;
};

class TutorialMainQuestBattleScene final : public BattleScene {
public:
    // The result download after the clear's tap, pushed over the battle.
    using ResultBuilder
        = std::function<engine::Scene*(engine::Node* battle, std::uint8_t questKind, BattleEvaluation* evaluation)>;
    static void setResultBuilder(ResultBuilder builder);

    static MyScene* scene(BattleRoom* room, BattlePreload* preload);
    static TutorialMainQuestBattleScene* create(BattleRoom* room, BattlePreload* preload);

    void callbackTouchClearNext() override;
    void callbackTouchGameOver() override;
    void callbackTouchDropOut() override;

    bool isRetryPushed() const { return m_retryPushed; }

private:
    TutorialMainQuestBattleScene() = default;
    ~TutorialMainQuestBattleScene() override;
    bool initLesson(BattleRoom* room, BattlePreload* preload);
    const char* getDumpKind() const override { return "TutorialMainQuestBattleScene"; }
    // Logs why (a game over or a drop-out) and makes the room again, once.
    void retry(const char* why);

    bool m_retryPushed { false };
    bool m_resultPushed { false };
};
