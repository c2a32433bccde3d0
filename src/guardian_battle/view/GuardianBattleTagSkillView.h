#pragma once

// A group's tag-skill cut-in over the battle: the group's first two
// guardians, then the hit burst beside the centre (right of it for group 1,
// left for group 2), after which the battle hears that the skill landed. A
// cut-in asked for while one plays is dropped; one that cannot be built goes
// straight to the hit, since the battle waits for it.
//
// Threads: main thread only.

#include "core/MyEmitter.h"

#include "engine/Node.h"

class AnimBase;
class GuardianBattleGroup;
class GuardianBattleTagSkillAnim;

class GuardianBattleTagSkillView final : public engine::Node, public MyEmitter {
public:
    static constexpr const char* kHitTagSkill = "HitTagSkill";
    static constexpr const char* kCutInSound = "Se/General/Battle/Cutin.ogg";

    static GuardianBattleTagSkillView* create(GuardianBattleGroup* group, bool sideFlg);

    bool getPlaying() const { return m_playing; }
    GuardianBattleTagSkillAnim* getCutIn() const { return m_cutIn; }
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
    GuardianBattleTagSkillAnim* m_cutIn { nullptr };
    AnimBase* m_hit { nullptr };
};
