#pragma once

// The beginning tutorial's first battle: a three-wave quest battle fought
// on the device while the guide teaches, in a fixed order, the usual
// attack, choosing an enemy, the weapon skill (flick up), an enemy's skill,
// choosing an ally, the clothes skill (flick down), help, the middle enemy,
// a second party joining, an attack on the back line, enemy types, the long
// press that opens the command guide and the guard change (flick left),
// attribute advantage, the big enemy, a third party, the guardian summon and
// the clear. Between lessons the battle runs freely. A clear, a game over or
// a drop-out leads to the next tutorial step; the saved section file is
// removed then.
//
// Threads: main thread only.

#include "tutorial/battle/TutorialBattleSceneBase.h"

#include "core/Variant.h"

#include <cstdint>
#include <optional>

class BattleAvatar;
class BattleEnemy;
enum class SubjectAction : std::uint8_t;
class MyScene;

class TutorialBattleScene final : public TutorialBattleSceneBase {
public:
    static constexpr const char* kSceneName = "TutorialBattleScene";
    // The draws of the enemies' scripted hits.
    static constexpr std::int32_t kScriptSeed = 99999;

    // No music of its own, keys off.
    static MyScene* scene(BattleRoom* room, BattleTutorialPreload* preload);
    // The first battle behind its download, for the step table.
    static void install();

    // The lesson order, from the opening to the closing.
    static std::vector<TutoSection> sectionOrder();

    void updateTransitionEnd() override;
    void update(float dt) override;
    void callbackSectionBattle() override;
    void callbackTouchClearNext() override;
    void callbackTouchGameOver() override;
    void callbackTouchDropOut() override;
    void nextScene() override;
    void callbackTutorialSkip() override;
    void callbackTargetLongTouch(engine::Ref* sender) override;
    void callbackTargetFlick(engine::Ref* sender, std::int16_t degrees) override;

    // Resumes at the saved section, when the tutorial holds one.
    bool readBattleTutorialSection();
    // The first battle never saves its section.
    void writeBattleTutorialSection() { }

    std::optional<std::uint8_t> getResumedSection() const { return m_resumed; }

private:
    TutorialBattleScene() = default;
    using TutorialBattleSceneBase::init;
    bool init(BattleRoom* room, BattleTutorialPreload* preload) override;
    const char* getDumpKind() const override { return kSceneName; }
    void describe(engine::DumpLine& line) const override;
    void registerListeners();
    void onTutoSectionStart(TutoSection section) override;

    // The current wave's enemies by ascending id.
    std::vector<BattleEnemy*> waveEnemies(bool livingOnly) const;
    engine::Node* enemyView(BattleEnemy* enemy) const;
    engine::Node* ownView() const;
    void pointArrow(engine::Node* target, float angle, float distance);
    void pointFinger(engine::Node* target, float angle, float distance);

    void tutoUsualAction();
    void tutoEnemyTarget();
    void tutoWeaponSkill();
    void tutoEnemySkill();
    void tutoAllyTarget();
    void tutoClothesSkill();
    void tutoFreeBattle();
    void tutoHelp();
    void tutoMiddleEnemy();
    void tutoReinforcements();
    void tutoTwoParty();
    void tutoEnemyBackAttack();
    void tutoEnemyType();
    void tutoFlickGuide();
    void tutoGuardChange();
    void tutoAdvantage();
    void tutoBigEnemy();
    void tutoThreeParty();
    void tutoGuardianSummon();
    void tutoClear();
    void liftLine(std::uint8_t line);

    void callbackMyAvatarAction();
    void callbackMyAvatarActionEnd();
    void callbackMyAvatarSkillEnd();
    void callbackUpdateTargetAlly();
    void callbackUpdateTargetEnemy();
    void callbackEnemySkillEnd();
    void callbackEnemySkillEndBoss();
    void callbackEnemyActionEnd();
    void callbackMyAvatarGuardChangeEnd();
    void callbackMyAvatarGuardChangeRefused();
    // The road and the tests see a scripted enemy move the lesson had to skip.
    // The first living enemy's move aimed at the target, ready to play; null
    // (the lesson moved on) when there is no one to move or it lands nothing.
    BattleEnemy* aimScriptedMove(BattleAvatar* target, SubjectAction action);
    void logMoveMissed() const;
    void callbackSummonReady();
    void callbackSummonRun();
    void callbackSummonEnd(bool cancelled);
    void callbackSocketConfluenceComplete();
    void callbackEnemyDownEndAll();
    void callbackUpdateSectionData();

    std::uint8_t m_bossSkillCount { 0 };
    std::optional<std::uint8_t> m_resumed;
    bool m_textRequested { false };
    bool m_leaving { false };
};
