#pragma once

// An enemy drawn and acting like a player avatar: it carries a weapon kind
// and an appearance, heals instead of attacking with a cane, an instrument
// or medicine, and walks up to strike with a sword, a spear or an axe.
//
// Threads: main thread only.

#include "battle/engine/BattleEnemy.h"

#include "avatar/data/AvatarAppear.h"

#include "engine/RefPtr.h"

class BattleEnemyAvatar final : public BattleEnemy {
public:
    // BattleEnemy's init, "weapon_kind" (also set on the skill) and the
    // appearance of "appear", a child node.
    bool init(std::uint32_t id, const VariantMap& record, BattleQuest* quest, BattleRoom* room) override;
    using BattleEnemy::init;

    std::uint8_t getWeaponKind() override { return m_weaponKind; }
    std::uint32_t getWeaponImgId() override;
    AvatarAppear* getAppear() override { return m_appear.get(); }
    SubjectAction getUsualAction() override;
    bool canApproachFirstAction() override;
    bool canApproachSecondAction() override;
    // Not for a support skill or an all-target one.
    bool canApproachFirstSkill() override;
    bool isSupportSkillFirst() override;
    bool isCenterSkillFirst() override;
    // 12 for a heal, 2 for a bow, else 1.
    std::uint8_t getShortActionEffect() override;
    std::uint8_t getLongActionEffect() override { return 3; }

private:
    friend class BattleEnemy;
    BattleEnemyAvatar() = default;

    bool isMelee() const;

    std::uint8_t m_weaponKind { 0 };
    engine::RefPtr<AvatarAppear> m_appear;
};
