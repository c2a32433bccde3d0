#pragma once

// After the lesson's battle is cleared: the ordinary result download and
// result in a shortened form, a word from the guide, then the step
// machine's next step; later the lesson's clear rewards.
//
// TutorialBattleResultScene plays the ordinary sections without the random
// boost (1), the intimacy (12), the face matching (17) and the friend
// requests (18 only pauses); section 9 waits for a tap. In section 19 the
// screen dims and the guide talks (page 7); its end clears the image cache
// and opens the next step, its skip opens the next step at once.
//
// TutorialQuestClearRewardScene shows the clear rewards without the letter
// background popups (their unlock record is dropped), then returns to the
// quest list below it while the stored step is still the main-quest story,
// else opens the lesson's stage map after the quest with the lowest-slot
// reward.
//
// Threads: main thread only.

#include "battle/flow/BattleResultScene.h"
#include "quest/screens/QuestClearRewardScene.h"

#include <cstdint>

class BattleEvaluation;
class BubbleNodeLayer;
class MyScene;
namespace engine {
class Node;
class Sprite;
}

class TutorialBattleResultDownloadScene final {
public:
    // The ordinary download over the battle's picture, leading to the lesson's result.
    static MyScene* scene(engine::Node* battle, std::uint8_t questKind, BattleEvaluation* evaluation);

    TutorialBattleResultDownloadScene() = delete;
};

class TutorialBattleResultScene final : public BattleResultScene {
public:
    static constexpr std::uint32_t kCommentText = 7;

    // The section after the one given, for a result of the quest kind with
    // or without an event-point reward left.
    static std::uint8_t followingOf(std::uint8_t section, std::uint8_t questKind, bool eventReward);

    static MyScene* scene(engine::Sprite* background, BattleResult* result);
    static TutorialBattleResultScene* create(BattleResult* result);

    BubbleNodeLayer* getOverlay() const { return m_overlay; }
    bool hasLeft() const { return m_left; }

private:
    TutorialBattleResultScene() = default;
    const char* getDumpKind() const override { return "TutorialBattleResultScene"; }
    std::uint8_t followingSection() const override;
    void act(std::uint8_t section) override;
    void nextScene() override;

    void tutorialSectionInit();
    void leave(bool clearCache);

    BubbleNodeLayer* m_overlay { nullptr };
    bool m_left { false };
};

class TutorialQuestClearRewardScene final : public QuestClearRewardScene {
public:
    static MyScene* scene(engine::Node* layer, const QuestSelectScene::Rewards& rewards, std::uint8_t questKind);
    static TutorialQuestClearRewardScene* create(const QuestSelectScene::Rewards& rewards, std::uint8_t questKind);

    void letterPopScene() override;
    void nextScene() override;
    void otherScene() override;

private:
    TutorialQuestClearRewardScene() = default;
    const char* getDumpKind() const override { return "TutorialQuestClearRewardScene"; }

    QuestSelectScene::Rewards m_lessonRewards;
    bool m_left { false };
};
