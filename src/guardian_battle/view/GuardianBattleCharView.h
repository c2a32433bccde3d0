#pragma once

// A guardian on the battle field: the animated figure with its target
// marker, the local player's own mark and tag-chance mark, and the numbers
// of its hits. It follows its character's, player's and (for the own
// guardian) group's events; the figure's attack sections time the skill's
// hits and the walk back, the only calls it makes into the battle.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <string>

class AnimBase;
class GuardianAnim;
class GuardianBattleChar;
class GuardianBattleGroup;
class GuardianBattlePlayer;

class GuardianBattleCharView final : public engine::Node {
public:
    static constexpr const char* kTargetAnim = "Battle/Target/Target.sam";
    static constexpr const char* kOwnIconAnim = "Battle/OwnIcon/OwnIcon.sam";
    static constexpr const char* kTagChanceAnim = "Battle/TagChance/TagChance.sam";
    static constexpr const char* kTargetSound = "Se/Avatar/Battle/TargetChange.ogg";
    static constexpr int kTagChanceTag = 4;
    // Over the figure and its marks, under the hit numbers.
    static constexpr int kEffectZ = 7;

    // Null when the tribe's figure is not on the device.
    static GuardianBattleCharView* create(GuardianBattleChar* character, GuardianBattlePlayer* player, GuardianBattleGroup* group);

    void setTargetIcon(bool flg);

    GuardianAnim* getFigure() const { return m_figure; }
    AnimBase* getTargetMarker() const { return m_target; }
    AnimBase* getOwnMark() const { return m_ownMark; }
    AnimBase* getTagChanceMark() const { return m_tagChance; }

private:
    GuardianBattleCharView() = default;
    using Node::init;
    bool init(GuardianBattleChar* character, GuardianBattlePlayer* player, GuardianBattleGroup* group);
    const char* getDumpKind() const override { return "GuardianBattleCharView"; }

    void listenPlayerFlgSet();
    void listenTagFlgSet(std::int32_t flg);
    void listenSetMotion(const std::string& motion, std::int32_t repeatType);
    void listenInvovationSkill();
    // A key without an effect shows nothing.
    void listenSetEffect(std::int32_t key, std::uint8_t attrId);
    void listenSetDamageHp(bool miss, std::int32_t damage, std::uint8_t attrId, bool critical, bool stand, bool secret);
    void listenSetDamageSp(bool miss, std::int32_t damage);
    void skillHit();
    engine::Vec2 figureCentre() const;
    float bodyTop() const;

    GuardianBattleChar* m_character { nullptr };
    GuardianBattlePlayer* m_player { nullptr };
    GuardianBattleGroup* m_group { nullptr };
    AnimBase* m_ownMark { nullptr };
    GuardianAnim* m_figure { nullptr };
    AnimBase* m_tagChance { nullptr };
    AnimBase* m_target { nullptr };
};
