/*
 * Reads an item's awakenings from a map of numbered entries, sorts them by number and writes them
 * back numbered from 1. The manager builds each record through AwakeningBase::create and keeps
 * those with an id other than 0.
 */
#include "equip/data/AwakeningBase.h"

#include "core/ServerResponse.h"

#include <cstdlib>
#include <map>
#include <new>

AwakeningBase* AwakeningBase::create(const VariantMap& data)
{
    auto* awakening = new (std::nothrow) AwakeningBase();
    return awakening ? engine::autoreleaseIfInitialised(awakening, awakening->init(data)) : nullptr;
}

bool AwakeningBase::init(const VariantMap& data)
{
    if (!engine::Node::init())
        return false;
    // Everything is reset before the id is tested, so an object initialised again with id 0 keeps
    // no old text or bonus.
    m_name.clear();
    m_detail.clear();
    m_atkAdd = m_defAdd = m_hpAdd = m_spAdd = 0;
    m_awakeningId = static_cast<std::uint32_t>(ServerResponse::getIVal(data, "awakening_id", 0));
    if (m_awakeningId == 0)
        return true;
    m_name = ServerResponse::getString(data, "name", "");
    m_detail = ServerResponse::getString(data, "detail", "");
    m_atkAdd = ServerResponse::getIVal(data, "atk_add", 0);
    m_defAdd = ServerResponse::getIVal(data, "def_add", 0);
    m_hpAdd = ServerResponse::getIVal(data, "hp_add", 0);
    m_spAdd = ServerResponse::getIVal(data, "sp_add", 0);
    return true;
}

VariantMap AwakeningBase::asValueMap() const
{
    return VariantMap {
        { "awakening_id", std::to_string(m_awakeningId) },
        { "name", m_name },
        { "detail", m_detail },
        { "atk_add", std::to_string(m_atkAdd) },
        { "def_add", std::to_string(m_defAdd) },
        { "hp_add", std::to_string(m_hpAdd) },
        { "sp_add", std::to_string(m_spAdd) },
    };
}

AwakeningBaseManager* AwakeningBaseManager::create(const VariantMap& data)
{
    auto* manager = new (std::nothrow) AwakeningBaseManager();
    return manager ? engine::autoreleaseIfInitialised(manager, manager->init(data)) : nullptr;
}

bool AwakeningBaseManager::init(const VariantMap& data)
{
    if (!engine::Node::init())
        return false;
    m_list.clear();
    // Sorting goes by number, not by text: as text "10" would come before "2", here 2 comes first.
    // The references also keep the new records alive until the list takes them.
    std::map<std::uint8_t, engine::RefPtr<AwakeningBase>> byNumber;
    for (const auto& [key, value] : data) {
        AwakeningBase* awakening = AwakeningBase::create(ServerResponse::getMap(value));
        if (!awakening || awakening->getAwakeningId() == 0)
            continue;
        // atoi's reading: optional sign and leading digits; strtol keeps it defined on overflow.
        const long number = std::strtol(key.c_str(), nullptr, 10);
        // The mask keeps the low 8 bits: "260" becomes 4 and would replace an entry "4" read
        // before it, and "-1" becomes 255.
        byNumber[static_cast<std::uint8_t>(static_cast<unsigned long>(number) & 0xFFu)] = awakening;
    }
    for (const auto& [number, awakening] : byNumber)
        m_list.push_back(awakening.get());
    return true;
}

VariantMap AwakeningBaseManager::asValueMap() const
{
    VariantMap map;
    int number = 0;
    // Numbers are given afresh, so entries that arrived under "2" and "5" leave as "1" and "2".
    for (AwakeningBase* awakening : m_list)
        map[std::to_string(++number)] = awakening->asValueMap();
    return map;
}
