/*
 * Sells the items it was given: setDeleteData takes hold of them, makePostData lists their uids
 * and writeAnswer updates the stores. The pointers from getDeleteData are borrowed from that hold.
 */
#include "equip/requests/EquipSaleConnect.h"

#include "equip/data/UserEquipment.h"

#include "data/UserData.h"

EquipSaleConnect::~EquipSaleConnect() = default;

bool EquipSaleConnect::init() { return initPath(kPath, false); }

std::vector<UserEquipment*> EquipSaleConnect::getDeleteData() const
{
    std::vector<UserEquipment*> items;
    for (const auto& item : m_deleteData)
        items.push_back(item.get());
    return items;
}

void EquipSaleConnect::setDeleteData(const std::vector<UserEquipment*>& items)
{
    m_deleteData.assign(items.begin(), items.end());
}

VariantMap EquipSaleConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    std::size_t index = 0;
    // The index grows only for items that are not null, so the names stay without gaps: an item, a
    // null and an item give equip_sale0 and equip_sale1.
    for (const auto& item : m_deleteData) {
        if (item)
            params["equip_sale" + std::to_string(index++)] = decimal(item->getUId());
    }
    return params;
}

void EquipSaleConnect::writeAnswer(const VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}
