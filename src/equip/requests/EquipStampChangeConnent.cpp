/*
 * Posts one card cell's change by adding card, line, slot and uid to the base parameters, then
 * writes the answer's sections for m_avatarId through the field registry.
 */
#include "equip/requests/EquipStampChangeConnent.h"

bool EquipStampChangeConnent::init() { return initPath(kPath, true); }

VariantMap EquipStampChangeConnent::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["card_id"] = decimal(m_cardId);
    params["line"] = decimal(m_line);
    params["slot"] = decimal(m_slot);
    params["u_id"] = decimal(m_uid);
    return params;
}

void EquipStampChangeConnent::writeAnswer(const VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { m_avatarId });
}
