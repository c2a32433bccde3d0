#pragma once

// The preload of a scripted tutorial battle: the quest battle's steps, with
// the battle world and its field built as the tutorial's own kinds. They are
// also the base's world and field, so every part of the battle screen that
// asks the preload gets the tutorial's.
//
// Threads: main thread only.

#include "battle/flow/BattlePreload.h"

#include "engine/RefPtr.h"

class BattleTutorialCharacter;
class BattleTutorialCharacterLayer;

class BattleTutorialPreload final : public BattlePreload {
public:
    static BattleTutorialPreload* create();

    BattleTutorialCharacter* getTutorialChara() const { return m_tutorialChara.get(); }
    BattleTutorialCharacterLayer* getTutorialCharaLayer() const { return m_tutorialCharaLayer.get(); }

private:
    BattleTutorialPreload() = default;
    const char* getDumpKind() const override { return "BattleTutorialPreload"; }
    void sectionMakeData(Done done) override;
    void sectionLoadCharaLayer(Done done) override;

    engine::RefPtr<BattleTutorialCharacter> m_tutorialChara;
    engine::RefPtr<BattleTutorialCharacterLayer> m_tutorialCharaLayer;
};
