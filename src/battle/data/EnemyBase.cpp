/*
 * Fills an enemy's master record: init sets up the engine node first, then copies nine keys of a
 * server map into fields that the getters hand out. The map is not kept afterwards.
 */
#include "battle/data/EnemyBase.h"

#include "battle/data/BattleValueRead.h"

bool EnemyBase::init(const VariantMap& record)
{
    if (!engine::Node::init())
        return false;
    m_enemyId = battleread::u32(record, "enemy_id");
    m_animType = battleread::u8(record, "anim_type");
    m_referenceId = battleread::u32(record, "reference_id");
    m_imgId = battleread::u32(record, "img_id");
    m_attrId = battleread::u8(record, "attr_id");
    m_typeId = battleread::u8(record, "type_id");
    m_sizeId = battleread::u8(record, "size_id");
    m_kind = battleread::u8(record, "kind");
    m_motionId = battleread::u8(record, "motion_id");
    return true;
}
