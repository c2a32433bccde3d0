#pragma once

// The items and paid points a battle can spend on reviving a fallen avatar.
// BattleUsefulItem is one stack the player owns; the manager holds the
// battle's stacks and the player's free and bought points, says whether a
// revival is possible and, once the server has accepted one, spends it.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <string>

class BattleUsefulItem : public engine::Ref {
public:
    // Null for a record without an item id.
    static BattleUsefulItem* create(const VariantMap& map);
    bool init(const VariantMap& map);

    // Callers pass only an item that holds at least n.
    void consume(std::uint32_t n) { m_num -= n; }

    virtual std::uint32_t getItemId() const { return m_itemId; }
    virtual std::uint8_t getKind() const { return m_kind; }
    virtual std::uint8_t getDetailKind() const { return m_detailKind; }
    virtual std::uint32_t getNum() const { return m_num; }
    virtual std::uint32_t getImgId() const { return m_imgId; }
    virtual std::string getItemName() const { return m_name; }

protected:
    BattleUsefulItem() = default;

private:
    std::uint32_t m_itemId { 0 };
    std::uint8_t m_kind { 0 };
    std::uint8_t m_detailKind { 0 };
    std::uint32_t m_num { 0 };
    std::uint32_t m_imgId { 0 };
    std::string m_name;
};

class BattleUsefulItemManager : public engine::Ref {
public:
    // map: the battle data's useful items; the points come from the avatar
    // in use.
    static BattleUsefulItemManager* create(const VariantMap& map);
    bool init(const VariantMap& map);

    // The qualifying revival item with the greatest id, or null.
    BattleUsefulItem* getConsumeItemRevive() const;
    bool canRevive() const;
    // Spends one revival the server accepted: the item when given (only if
    // this manager holds it), else free points first, then bought ones.
    void consumeRevive(BattleUsefulItem* item);

    virtual std::int32_t getFreePoint() const { return m_freePoint; }
    virtual std::int32_t getPurchasePoint() const { return m_purchasePoint; }

protected:
    BattleUsefulItemManager() = default;

private:
    std::map<std::uint32_t, engine::RefPtr<BattleUsefulItem>> m_items;
    std::int32_t m_freePoint { 0 };
    std::int32_t m_purchasePoint { 0 };
};
