/*
 * Copies the values of an item into plain fields, so that later changes to the item's record do
 * not alter the snapshot.
 */
#include "equip/data/EquipPowerupBeforeBaseData.h"

#include "equip/data/AbilityBase.h"
#include "equip/data/SkillBase.h"
#include "equip/data/UserEquipment.h"

EquipPowerupBeforeBaseData& EquipPowerupBeforeBaseData::operator=(const UserEquipment* item)
{
    *this = EquipPowerupBeforeBaseData {};
    // The reset above has already run, so a null item leaves the default values and nothing of an
    // earlier snapshot.
    if (!item)
        return *this;
    const SkillBase* skill = item->getSkill();
    const AbilityBase* ability = item->getAbility();
    uid = item->getUId();
    skillName = skill ? skill->getSkillName() : std::string();
    skillLv = item->getSkillLv();
    abilityName = ability ? ability->getAbilityName() : std::string();
    // A skill whose detail is empty also gives way to the ability's text.
    if (skill && !skill->getDetail().empty())
        detail = skill->getDetail();
    else if (ability)
        detail = ability->getDetail();
    lv = item->getLv();
    lvMax = item->getLvMax();
    atk = item->getAtk();
    def = item->getDef();
    awakeningAtk = item->getAwakeningAtk();
    awakeningDef = item->getAwakeningDef();
    awakeningHp = item->getAwakeningHp();
    awakeningSp = item->getAwakeningSp();
    exp = item->getExp();
    return *this;
}
