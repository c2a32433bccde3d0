#pragma once

// A group's tag-skill cut-in over the battle: the group's first two
// guardians, then the hit burst beside the centre (right of it for group 1,
// left for group 2), after which the battle hears that the skill landed. A
// cut-in asked for while one plays is dropped.
//
// Threads: main thread only.

#include "core/MyEmitter.h"

#include "engine/Node.h"

class AnimBase;
class GuardianBattleGroup;

class GuardianBattleTagSkillView final : public engine::Node, public MyEmitter {
public:
    static constexpr const char* kHitTagSkill = "HitTagSkill";
    static constexpr const char* kCutInAnim = "GuardianBattle/Guardian_CutIn/Guardian_CutIn.sam";
    static constexpr const char* kCutInMotion = "guardian_cutin";
    static constexpr const char* kHitAnim = "GuardianBattle/TagSkillHit/TagSkillHit.sam";
    static constexpr const char* kCutInSound = "Se/General/Battle/Cutin.ogg";

    static GuardianBattleTagSkillView* create(GuardianBattleGroup* group, bool sideFlg);

    bool getPlaying() const { return m_playing; }
    AnimBase* getCutIn() const { return m_cutIn; }
    AnimBase* getHitEffect() const { return m_hit; }

private:
    GuardianBattleTagSkillView() = default;
    using Node::init;
    bool init(GuardianBattleGroup* group, bool sideFlg);
    const char* getDumpKind() const override { return "GuardianBattleTagSkillView"; }

    void listenTagRunSkill();
    void endCutIn();

    GuardianBattleGroup* m_group { nullptr };
    bool m_sideFlg { false };
    bool m_playing { false };
    AnimBase* m_cutIn { nullptr };
    AnimBase* m_hit { nullptr };
};
