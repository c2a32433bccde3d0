#pragma once

// One owned equipment item: the master record plus what belongs to this copy
// (uid, awakening bonuses, experience, limit breaks, intimacy, flags). Read
// from a row of the owned-equipment tables, whose "atk"/"def" are the stats
// before awakening; getAtk/getDef answer the totals with the awakening
// bonuses. The comparators order record lists, each answering whether its
// first argument goes strictly before the second.
//
// Threads: main thread only.

#include "core/Variant.h"
#include "equip/data/EquipmentBase.h"

#include <cstdint>

class UserEquipment : public EquipmentBase {
public:
    static UserEquipment* create(const VariantMap& row);
    static UserEquipment* createWithSkinColor(std::uint8_t colorId);

    bool init(const VariantMap& row) override;
    // The master map with "atk" and "def" before awakening, plus "u_id",
    // "base_atk", "base_def", "awaking_atk", "awaking_def", "awaking_hp",
    // "awaking_sp", "exp", "exceed", "intimacy_lv", "intimacy_exp" as decimal
    // texts and "favorite_flg" "1" or "0". init reads it back whole, and
    // reads the maps written before "base_atk" was added too.
    VariantMap asValueMap() const override;

    std::uint32_t getUId() const { return m_uid; }
    std::int32_t getBaseAtk() const { return m_baseAtk; }
    std::int32_t getBaseDef() const { return m_baseDef; }
    std::int32_t getAwakeningAtk() const { return m_awakeningAtk; }
    std::int32_t getAwakeningDef() const { return m_awakeningDef; }
    std::int32_t getAwakeningHp() const { return m_awakeningHp; }
    std::int32_t getAwakeningSp() const { return m_awakeningSp; }
    // Items give HP and SP through awakening only.
    std::int32_t getHp() const { return m_awakeningHp; }
    std::int32_t getSp() const { return m_awakeningSp; }
    std::int32_t getTotalPoint() const { return getAtk() + getDef() + getHp() + getSp(); }
    std::uint32_t getExp() const { return m_exp; }
    std::uint8_t getExceed() const { return m_exceed; }
    std::uint8_t getIntimacyLv() const { return m_intimacyLv; }
    std::uint8_t getIntimacyExp() const { return m_intimacyExp; }
    std::uint8_t getFavoriteFlg() const { return m_favoriteFlg; }
    void setFavoriteFlg(std::uint8_t flag) { m_favoriteFlg = flag; }
    std::uint8_t getPurchaseFlg() const { return m_purchaseFlg; }

protected:
    UserEquipment() = default;

private:
    std::uint32_t m_uid = 0;
    std::int32_t m_baseAtk = 0;
    std::int32_t m_baseDef = 0;
    std::int32_t m_awakeningAtk = 0;
    std::int32_t m_awakeningDef = 0;
    std::int32_t m_awakeningHp = 0;
    std::int32_t m_awakeningSp = 0;
    std::uint32_t m_exp = 0;
    std::uint8_t m_exceed = 0;
    std::uint8_t m_intimacyLv = 0;
    std::uint8_t m_intimacyExp = 0;
    std::uint8_t m_favoriteFlg = 0;
    std::uint8_t m_purchaseFlg = 0;
};

struct UserEquipmentSortEquipIDAsc {
    bool operator()(const UserEquipment* a, const UserEquipment* b) const { return a->getEquipId() < b->getEquipId(); }
};
struct UserEquipmentSortGetAsc {
    bool operator()(const UserEquipment* a, const UserEquipment* b) const { return a->getUId() < b->getUId(); }
};
struct UserEquipmentSortGetDesc {
    bool operator()(const UserEquipment* a, const UserEquipment* b) const { return a->getUId() > b->getUId(); }
};
struct UserEquipmentSortRarityAsc {
    bool operator()(const UserEquipment* a, const UserEquipment* b) const { return a->getRareId() < b->getRareId(); }
};
struct UserEquipmentSortRarityDesc {
    bool operator()(const UserEquipment* a, const UserEquipment* b) const { return a->getRareId() > b->getRareId(); }
};
struct UserEquipmentSortLvAsc {
    bool operator()(const UserEquipment* a, const UserEquipment* b) const { return a->getLv() < b->getLv(); }
};
struct UserEquipmentSortLvDesc {
    bool operator()(const UserEquipment* a, const UserEquipment* b) const { return a->getLv() > b->getLv(); }
};
struct UserEquipmentSortAtkAsc {
    bool operator()(const UserEquipment* a, const UserEquipment* b) const { return a->getAtk() < b->getAtk(); }
};
struct UserEquipmentSortAtkDesc {
    bool operator()(const UserEquipment* a, const UserEquipment* b) const { return a->getAtk() > b->getAtk(); }
};
struct UserEquipmentSortDefAsc {
    bool operator()(const UserEquipment* a, const UserEquipment* b) const { return a->getDef() < b->getDef(); }
};
struct UserEquipmentSortDefDesc {
    bool operator()(const UserEquipment* a, const UserEquipment* b) const { return a->getDef() > b->getDef(); }
};
struct UserEquipmentSortCostAsc {
    bool operator()(const UserEquipment* a, const UserEquipment* b) const { return a->getCost() < b->getCost(); }
};
struct UserEquipmentSortCostDesc {
    bool operator()(const UserEquipment* a, const UserEquipment* b) const { return a->getCost() > b->getCost(); }
};
