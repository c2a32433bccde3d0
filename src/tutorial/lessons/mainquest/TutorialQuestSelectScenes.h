#pragma once

// The main-quest lesson's quest list and stage map: the ordinary screens of
// the main quest's stage 1 and area 1 with a script of numbered sections
// over the lesson's overlay (the guide's window, a finger, an arrow).
//
// The quest list plays the section list of its type: 1 (0, 1, 2: the story
// quest), 2 (0, 4, 5: the battle quest, the main-quest battle step), 3 (6:
// the clear rewards only, after the battle), 4 (0, 7: straight to the
// story), 5 (0, 5). During section 5 a tap on any row makes the room for the
// battle quest; two taps in one frame make it once. The clear rewards are
// the lesson's clear reward screen, nothing of the ordinary follow-ups.
//
// The stage map: 0 dims, 2 the guide on the first area, 3 the finger on it
// (a tap on stage 1 opens the quest list of type 1; another stage does
// nothing), 4 and 5 the guide after the quest, 6 the finger on the footer's
// lobby button, whose tap leads to the next step.
//
// The guide's texts are the main-quest story step's; missing, they are
// fetched first and the script starts once they are there.
//
// Threads: main thread only.

#include "quest/screens/QuestSelectScene.h"
#include "quest/screens/QuestStageSelectScene.h"
#include "tutorial/lessons/mainquest/TutorialMainQuestParts.h"

#include "avatar/NpcMessageWindow.h"
#include "reward/data/RewardModel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class BarPointedArrow;
class BarPointedFinger;
class BubbleNodeLayer;
class MyScene;

class TutorialQuestSelectScene final : public QuestSelectScene {
public:
    enum Section : int {
        FadeOut = 0,
        FadeScenarioComment = 1,
        ScenarioTouch = 2,
        QuestComment = 4,
        QuestTouch = 5,
        QuestEnd = 6,
        SkipToScenario = 7,
    };
    static constexpr std::uint32_t kStoryQuestId = 1;
    static constexpr std::uint32_t kBattleQuestId = 2;
    static constexpr const char* kEventKey = "onEvent";

    // The sections of a type; empty for a type outside the table.
    static std::vector<int> sectionsOf(int sectionType);

    static MyScene* scene(int sectionType, const Rewards& rewards);
    static TutorialQuestSelectScene* create(int sectionType, const Rewards& rewards);

    void onEnterTransitionDidFinish() override;
    void makeQuestView(engine::Node* menu, std::uint32_t questId) override;
    void questSelectPush(engine::Ref* item) override;
    void replaceAdvDownloadScene(
        std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind) override;
    void rewardAnimSceneTransition() override;

    int getCurrentSection() const { return m_index < m_sections.size() ? m_sections[m_index] : -1; }
    const TutorialQuestLessonOverlay& getOverlay() const { return m_overlay; }
    engine::Node* questView(std::uint32_t questId) const;

private:
    TutorialQuestSelectScene() = default;
    bool initLesson(int sectionType, const Rewards& rewards);
    const char* getDumpKind() const override { return "TutorialQuestSelectScene"; }

    void playSection();
    void nextPlaySectionLine();
    void comment(std::uint32_t page, std::uint32_t questId, NpcMessageWindow::Callback skip);
    void touch(std::uint32_t questId);
    void onPushedSelectQuest(engine::Ref* item);
    void pushBattleRoom(bool skip);

    std::vector<int> m_sections;
    std::size_t m_index { 0 };
    std::map<std::uint32_t, engine::Node*> m_questViews;
    Rewards m_lessonRewards;
    TutorialQuestLessonOverlay m_overlay;
    std::function<void()> m_start;
    bool m_roomPushed { false };
};

class TutorialQuestStageSelectScene final : public QuestStageSelectScene {
public:
    enum Section : int {
        FadeOut = 0,
        TagComment = 1,
        AreaComment = 2,
        AreaTap = 3,
        QuestEndAfterReward = 4,
        QuestEnd = 5,
        LobbyTap = 6,
    };
    static constexpr int kLobbyButtonTag = 2;

    static MyScene* scene(int section, const RewardModel& reward, bool newStage);
    static MyScene* scene(int section, bool newStage);
    static TutorialQuestStageSelectScene* create(int section, const RewardModel& reward, bool newStage);

    void callBackAreaChangeEnd() override;
    void callBackTransitionQuest(engine::Ref* sender) override;

    int getSection() const { return m_section; }
    const TutorialQuestLessonOverlay& getOverlay() const { return m_overlay; }
    engine::Node* firstArea() const;

private:
    TutorialQuestStageSelectScene() = default;
    bool initLesson(int section, const RewardModel& reward, bool newStage);
    const char* getDumpKind() const override { return "TutorialQuestStageSelectScene"; }

    void playSection();
    void toNextStep();

    int m_section { FadeOut };
    TutorialQuestLessonOverlay m_overlay;
    std::function<void()> m_start;
    bool m_left { false };
};
