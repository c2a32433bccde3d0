/*
 * Keeps the weapon kind and the appearance from the record at init and works out the other answers
 * on each call from these, the skill and the current Define. The weapon kind alone separates
 * healers from attackers and fighters who walk up from those who do not.
 */
#include "battle/engine/BattleEnemyAvatar.h"

#include "battle/data/BattleValueRead.h"

#include "core/ServerResponse.h"
#include "data/Define.h"

bool BattleEnemyAvatar::init(std::uint32_t id, const VariantMap& record, BattleQuest* quest, BattleRoom* room)
{
    if (!BattleEnemy::init(id, record, quest, room))
        return false;
    m_weaponKind = battleread::u8(record, "weapon_kind");
    // A null skill is accepted here and in the skill checks below, which then answer false.
    if (getSkill() != nullptr)
        getSkill()->setWeaponKind(m_weaponKind);
    m_appear = AvatarAppear::create(ServerResponse::getMap(record, "appear"));
    if (m_appear)
        addChild(m_appear.get());
    return true;
}

// 0 also stands for an enemy without an appearance.
std::uint32_t BattleEnemyAvatar::getWeaponImgId() { return m_appear ? m_appear->getWeapon() : 0; }

SubjectAction BattleEnemyAvatar::getUsualAction()
{
    const Define define = DefineUtil::getDefine();
    const bool heals = m_weaponKind == define.DEF_WEAPON_KIND_CANE || m_weaponKind == define.DEF_WEAPON_KIND_MUSICAL
        || m_weaponKind == define.DEF_WEAPON_KIND_MEDICINE;
    return heals ? SubjectAction::UsualHeal : SubjectAction::UsualAttack;
}

bool BattleEnemyAvatar::isMelee() const
{
    const Define define = DefineUtil::getDefine();
    return m_weaponKind == define.DEF_WEAPON_KIND_SWORD || m_weaponKind == define.DEF_WEAPON_KIND_SPEAR
        || m_weaponKind == define.DEF_WEAPON_KIND_AXE;
}

bool BattleEnemyAvatar::canApproachFirstAction() { return isMelee(); }

bool BattleEnemyAvatar::canApproachSecondAction() { return isMelee(); }

// With no skill both checks are false and this answers true, so it must not be read as proof that
// a skill exists.
bool BattleEnemyAvatar::canApproachFirstSkill() { return !isSupportSkillFirst() && !isCenterSkillFirst(); }

bool BattleEnemyAvatar::isSupportSkillFirst() { return getSkill() != nullptr && getSkill()->isSupportSkill(); }

bool BattleEnemyAvatar::isCenterSkillFirst() { return getSkill() != nullptr && getSkill()->isAllAttackSkill(); }

std::uint8_t BattleEnemyAvatar::getShortActionEffect()
{
    if (getUsualAction() == SubjectAction::UsualHeal)
        return 12;
    return m_weaponKind == DefineUtil::getDefine().DEF_WEAPON_KIND_BOW ? 2 : 1;
}
