/*
 * Builds an owned item from a table row, a server answer or a map made by asValueMap(), and writes
 * it back as such a map. The inputs differ in key spelling and in whether "atk" and "def" include
 * the awakening, so init() first works out the stats without it, keeps them as the base, and then
 * sets the sum as the item's attack and defence.
 */
#include "equip/data/UserEquipment.h"

#include "core/ServerResponse.h"

#include <new>

UserEquipment* UserEquipment::create(const VariantMap& row)
{
    auto* item = new (std::nothrow) UserEquipment();
    return item ? engine::autoreleaseIfInitialised(item, item->init(row)) : nullptr;
}

UserEquipment* UserEquipment::createWithSkinColor(std::uint8_t colorId)
{
    auto* item = new (std::nothrow) UserEquipment();
    return item ? engine::autoreleaseIfInitialised(item, item->initWithSkinColor(colorId)) : nullptr;
}

bool UserEquipment::init(const VariantMap& row)
{
    if (!EquipmentBase::init(row))
        return false;
    const auto read = [&row](const char* key) { return ServerResponse::getIVal(row, key, 0); };
    // The table's columns say "awakening_", the answers and the value maps
    // "awaking_".
    const auto awakening = [&](const char* column, const char* key) { return read(row.count(column) != 0 ? column : key); };
    // Either column marks the input as a table row, whose "atk" and "def" are taken as being
    // without awakening.
    const bool columns = row.count("awakening_atk") != 0 || row.count("awakening_def") != 0;
    m_uid = static_cast<std::uint32_t>(read("u_id"));
    m_awakeningAtk = awakening("awakening_atk", "awaking_atk");
    m_awakeningDef = awakening("awakening_def", "awaking_def");
    m_awakeningHp = awakening("awakening_hp", "awaking_hp");
    m_awakeningSp = awakening("awakening_sp", "awaking_sp");
    // Must come before setAtkDef() below, while the values are still those EquipmentBase::init()
    // left.
    m_baseAtk = getAtk();
    m_baseDef = getDef();
    // A value map written before it carried "base_atk" holds the totals
    // under "atk" and "def".
    if (!columns && row.count("awaking_atk") != 0 && row.count("base_atk") == 0) {
        // With "atk" 120 and "awaking_atk" 20 the base becomes 100, and setAtkDef() brings the
        // total back to 120.
        m_baseAtk -= m_awakeningAtk;
        m_baseDef -= m_awakeningDef;
    }
    m_exp = static_cast<std::uint32_t>(read("exp"));
    m_exceed = static_cast<std::uint8_t>(read("exceed"));
    m_intimacyLv = static_cast<std::uint8_t>(read("intimacy_lv"));
    m_intimacyExp = static_cast<std::uint8_t>(read("intimacy_exp"));
    m_favoriteFlg = read("favorite_flg") > 0 ? 1 : 0;
    m_purchaseFlg = static_cast<std::uint8_t>(read("purchase_flg"));
    setAtkDef(m_baseAtk + m_awakeningAtk, m_baseDef + m_awakeningDef);
    return true;
}

VariantMap UserEquipment::asValueMap() const
{
    VariantMap map = EquipmentBase::asValueMap();
    map["u_id"] = std::to_string(m_uid);
    // The stats before awakening, as a row holds them, so that a record read
    // back from the map adds its awakening once.
    map["atk"] = std::to_string(m_baseAtk);
    map["def"] = std::to_string(m_baseDef);
    // The presence of this key tells init() not to subtract the awakening. With base 100 and
    // awakening 20, a record read back has 100 + 20 = 120; without the key, 100 would pass for the
    // total, giving a base of 80.
    map["base_atk"] = std::to_string(m_baseAtk);
    map["base_def"] = std::to_string(m_baseDef);
    map["awaking_atk"] = std::to_string(m_awakeningAtk);
    map["awaking_def"] = std::to_string(m_awakeningDef);
    map["awaking_hp"] = std::to_string(m_awakeningHp);
    map["awaking_sp"] = std::to_string(m_awakeningSp);
    map["exp"] = std::to_string(m_exp);
    map["exceed"] = std::to_string(m_exceed);
    map["intimacy_lv"] = std::to_string(m_intimacyLv);
    map["intimacy_exp"] = std::to_string(m_intimacyExp);
    map["favorite_flg"] = m_favoriteFlg != 0 ? "1" : "0";
    return map;
}
