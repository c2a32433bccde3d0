#pragma once

// The result of a raid battle: over the still picture of the battle it only
// shows, one after another, the battle-point detail, each event-point reward,
// the boss level-up when the boss's subjugation level rose, and the friend
// requests; then it returns to the special-event quest list, pushes the
// help-request list, or goes to the lobby. The boss level-up popup plays its
// animation with the two levels and waits for a tap once it rests.
//
// Threads: main thread only.

#include "anim/AnimListener.h"
#include "ui/MyTransition.h"
#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>

namespace anim {
class AnimNode;
}
namespace engine {
class Sprite;
}
class BattleResult;

class BattleResultRaidScene final : public PopupBaseScene {
public:
    enum NextScene : std::uint8_t { QuestSelect = 0, HelpList = 1 };
    static constexpr std::uint8_t kFriendApplyKind = 4;
    static constexpr std::uint8_t kRewardKind = 5;

    static MyScene* scene(engine::Sprite* background, BattleResult* result, NextScene next);
    static BattleResultRaidScene* create(BattleResult* result, NextScene next);

    enum class Destination : std::uint8_t { Lobby, QuestSelect, HelpList };
    Destination chooseDestination() const;

    std::uint8_t getSection() const { return m_section; }
    void nextSection();

    ~BattleResultRaidScene() override;

private:
    BattleResultRaidScene() = default;
    using PopupBaseScene::init;
    bool init(BattleResult* result, NextScene next);
    void nextScene();
    const char* getDumpKind() const override { return "BattleResultRaidScene"; }

    engine::RefPtr<BattleResult> m_result;
    std::uint8_t m_section { 0 };
    NextScene m_next { QuestSelect };
    std::uint32_t m_scheduleCount { 0 };
};

class BattleResultBossLvUpAnim final : public PopupBaseScene, public anim::AnimListener {
public:
    static constexpr const char* kFile = "BossLvUp/BossLvUp.sam";
    static constexpr const char* kJingle = "Jingle/General/LevelUp.ogg";
    static constexpr int kPromptTag = 1;

    static MyScene* scene(std::uint8_t currentLevel, std::uint8_t nextLevel);
    static BattleResultBossLvUpAnim* create(std::uint8_t currentLevel, std::uint8_t nextLevel);
    // "Lv%d→Lv%d".
    static std::string levelText(std::uint8_t currentLevel, std::uint8_t nextLevel);

    anim::AnimNode* getAnim() const { return m_anim; }
    void onAnimSectionEnd(int id, const std::string& label) override;

private:
    BattleResultBossLvUpAnim() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t currentLevel, std::uint8_t nextLevel);
    const char* getDumpKind() const override { return "BattleResultBossLvUpAnim"; }

    anim::AnimNode* m_anim { nullptr }; // a child
    std::uint8_t m_currentLevel { 0 };
    std::uint8_t m_nextLevel { 0 };
};
