#pragma once

// The main-quest lesson's waiting room: the ordinary room in its tutorial
// form with no socket, no presence check and the back key held ("lockKeyBoard",
// priority 99). The player's avatar and guardian come in with their login
// motions, and a script of sections plays over the overlay:
//
//   type 0 (first visit)   dim, the guide on the start button (page 5), the finger on it
//   type 2 (after defeat)  dim, the guide's word after a defeat (page 99), the finger
//   type 1 (skipped)       dim, straight on to the battle download
//
// The start button opens the lesson's companion choice; whatever it chose,
// the battle is fought beside the lesson's companion (npc 1), the one a
// skip of the talk takes as well.
//
// Threads: main thread only.

#include "quest/screens/QuestStartingWaitScene.h"

#include <cstdint>
#include <vector>

class BarPointedArrow;
class BarPointedFinger;
class BubbleNodeLayer;
class MyScene;

class TutorialQuestStartingWaitScene final : public QuestStartingWaitScene {
public:
    enum Section : int { FadeOut = 0, StartComment = 1, StartTouch = 2, RetryComment = 3, NextScene = 4 };
    static constexpr std::uint8_t kTypeFirst = 0;
    static constexpr std::uint8_t kTypeSkip = 1;
    static constexpr std::uint8_t kTypeRetry = 2;
    static constexpr int kOverlayZ = 65535;
    static constexpr std::uint32_t kCompanionNpcId = 1;

    // The sections of a type; empty for a type that is none of the three.
    static std::vector<int> sectionsOf(std::uint8_t type);

    static MyScene* scene(BattleRoom* room, std::uint8_t sectionType);
    static TutorialQuestStartingWaitScene* create(BattleRoom* room, std::uint8_t sectionType);

    void onEnterTransitionDidFinish() override;
    void nextScene() override;
    void callbackStart() override;

    int getCurrentSection() const { return m_index < m_sections.size() ? m_sections[m_index] : -1; }
    BubbleNodeLayer* getOverlay() const { return m_overlay; }
    BarPointedFinger* getFinger() const { return m_finger; }
    BarPointedArrow* getArrow() const { return m_arrow; }
    bool hasLeft() const { return m_left; }

private:
    TutorialQuestStartingWaitScene() = default;
    ~TutorialQuestStartingWaitScene() override;
    bool initLesson(BattleRoom* room, std::uint8_t sectionType);
    const char* getDumpKind() const override { return "TutorialQuestStartingWaitScene"; }
    BattleReadyWaiting* createWaitingSocket(BattleRoom* room) override;

    void playSection();
    void nextPlaySectionLine();
    void comment(std::uint32_t page, bool companionOnSkip);
    void startTouch();
    void addLessonCompanion();
    engine::Node* startButton() const;

    std::vector<int> m_sections;
    std::size_t m_index { 0 };
    BubbleNodeLayer* m_overlay { nullptr };
    BarPointedFinger* m_finger { nullptr };
    BarPointedArrow* m_arrow { nullptr };
    bool m_left { false };
    bool m_choosing { false };
};
