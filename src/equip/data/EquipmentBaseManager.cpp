/*
 * Keeps equipment records in an id-ordered map that holds a counted reference to each, filled from
 * one item map or from a map of them, and answers lookups and filtered lists from it. The
 * skin-colour records sit in a separate list that is rebuilt on each request, so id lookups and
 * kind filters do not see them.
 */
#include "equip/data/EquipmentBaseManager.h"

#include "core/ServerResponse.h"
#include "data/Define.h"

#include <new>

EquipmentBaseManager* EquipmentBaseManager::create()
{
    auto* manager = new (std::nothrow) EquipmentBaseManager();
    return manager ? engine::autoreleaseIfInitialised(manager, manager->init()) : nullptr;
}

bool EquipmentBaseManager::init()
{
    if (!engine::Node::init())
        return false;
    m_records.clear();
    return true;
}

EquipmentBaseManager::~EquipmentBaseManager()
{
    clear();
}

void EquipmentBaseManager::setData(const VariantMap& map)
{
    EquipmentBase* record = EquipmentBase::create(map);
    // The id becomes the map key, so the record must exist and carry one before it is stored.
    if (!record || record->getEquipId() == 0)
        return;
    m_records[record->getEquipId()] = record;
}

void EquipmentBaseManager::setDataMultiple(const VariantMap& map)
{
    for (const auto& [key, value] : map)
        setData(ServerResponse::getMap(value));
}

void EquipmentBaseManager::eraseData(std::uint32_t equipId)
{
    m_records.erase(equipId);
}

EquipmentBase* EquipmentBaseManager::getData(std::uint32_t equipId) const
{
    const auto found = m_records.find(equipId);
    // The pointer is borrowed: replacing or erasing the id drops this manager's reference, so a
    // caller that keeps the record needs its own.
    return found == m_records.end() ? nullptr : found->second.get();
}

EquipmentBaseManager::List EquipmentBaseManager::getDataWithKind(std::uint8_t equipKind) const
{
    List list;
    for (const auto& [id, record] : m_records) {
        if (record->getEquipKind() == equipKind)
            list.push_back(record);
    }
    return list;
}

EquipmentBaseManager::List EquipmentBaseManager::getDataWithKindColor(std::uint8_t equipKind, std::uint8_t colorId) const
{
    List list;
    for (const auto& [id, record] : m_records) {
        if (record->getEquipKind() == equipKind && record->getColorId() == colorId)
            list.push_back(record);
    }
    return list;
}

EquipmentBaseManager::List EquipmentBaseManager::getDataWithAllSkin()
{
    const Define define = DefineUtil::getDefine();
    // Without this a second call would append the three colours again and return six entries.
    clearSkin();
    for (const std::uint8_t color : { define.DEF_SKIN_COLOR_USUAL, define.DEF_SKIN_COLOR_WHITE, define.DEF_SKIN_COLOR_BROWN }) {
        if (EquipmentBase* skin = EquipmentBase::createWithSkinColor(color))
            m_skins.emplace_back(skin);
    }
    return m_skins;
}

void EquipmentBaseManager::clearSkin()
{
    m_skins.clear();
}

void EquipmentBaseManager::clear()
{
    m_records.clear();
    clearSkin();
}
