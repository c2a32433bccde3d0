#pragma once

// The co-op lesson's scripted battle: one wave fought on the device beside
// the lesson's partner, while the guide teaches the partner's change request
// and the agreeing flick, the enemy's burst on the partner and its defence
// by a touch of one's own avatar, the bonus stamps that fill the energy, the
// summon together with the partner and the energy icons at the clear. The
// battle runs only in the opening and the closing; every talk has a skip
// button, which reports the lesson and leaves for the stage map. A clear, a
// game over, a drop-out or the script's end opens the lesson's result.
//
// Threads: main thread only.

#include "tutorial/battle/TutorialBattleSceneBase.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class BattleAvatar;
class BattleEnemy;
class MyScene;
class TutorialTextModel;

class BattleTutorialEachScene final : public TutorialBattleSceneBase {
public:
    static constexpr const char* kSceneName = "BattleTutorialEachScene";

    // No music of its own, keys off.
    static MyScene* scene(BattleRoom* room, BattleTutorialPreload* preload);
    // The co-op battle behind the tutorial battle download's kind 1.
    static void install();

    // The lesson order, from the opening to the closing.
    static std::vector<TutoSection> sectionOrder();

    void callbackSectionBattle() override;
    void callbackTouchClearNext() override;
    void callbackTouchGameOver() override;
    void callbackTouchDropOut() override;
    void nextScene() override;
    void callbackTutorialSkip() override;
    void callbackTargetLongTouch(engine::Ref* sender) override;
    void callbackTargetFlick(engine::Ref* sender, std::int16_t degrees) override;

    // The current section; none past the end.
    int getSectionId() const;
    bool hasLeft() const { return m_leaving; }

private:
    BattleTutorialEachScene() = default;
    using TutorialBattleSceneBase::init;
    bool init(BattleRoom* room, BattleTutorialPreload* preload) override;
    const char* getDumpKind() const override { return kSceneName; }
    void describe(engine::DumpLine& line) const override;
    void onTutoSectionStart(TutoSection section) override;

    BattleAvatar* partner() const;
    BattleEnemy* firstEnemy() const;
    engine::Node* ownView() const;
    void point(engine::Node* pointer, engine::Node* target, float angle, float distance);
    void lift(engine::Node* node);

    void tutoChangeRequest();
    void tutoChangeResponce();
    void tutoFlickGuide();
    void tutoChangeWait();
    void tutoChangeEnd();
    void tutoBurstTarget();
    void tutoBurstWarning();
    void tutoBurstEnd();
    void tutoStampBonus();
    void tutoStampBonusPlay();
    void tutoStampBonusEnd();
    void tutoGuardianSummonPair();
    void tutoGuardianSummon();
    void tutoClear();
    void defendBurst();
    void callbackBonusStampSent();

    void callbackEnemyDownEndAll();
    void callbackMyAvatarGuardChangeEnd();
    void callbackSummonReady();
    void callbackSummonRun();
    void makeSummonDeadly();

    bool m_leaving { false };
    bool m_defenceArmed { false };
};
