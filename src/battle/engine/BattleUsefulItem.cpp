/*
 * Keeps the items and points a player can spend in battle and settles the price of a revival. The
 * manager builds its items from a map of records and copies the avatar's points once. canRevive
 * accepts either a fitting item or enough points, and consumeRevive then takes the item it is
 * given or, with null, the points.
 */
#include "battle/engine/BattleUsefulItem.h"

#include "avatar/data/UserAvatar.h"
#include "battle/data/BattleValueRead.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/DefineBattle.h"

BattleUsefulItem* BattleUsefulItem::create(const VariantMap& map)
{
    auto* item = new BattleUsefulItem();
    return engine::autoreleaseIfInitialised(item, item->init(map));
}

bool BattleUsefulItem::init(const VariantMap& map)
{
    m_itemId = battleread::u32(map, "item_id");
    // An id of 0 fails the init, so such a record never becomes an item the manager holds.
    if (m_itemId == 0)
        return false;
    m_name = ServerResponse::getString(map, "name", "");
    m_kind = battleread::u8(map, "kind");
    m_detailKind = battleread::u8(map, "detail_kind");
    m_num = battleread::u32(map, "num");
    m_imgId = battleread::u32(map, "img_id");
    return true;
}

BattleUsefulItemManager* BattleUsefulItemManager::create(const VariantMap& map)
{
    auto* manager = new BattleUsefulItemManager();
    return engine::autoreleaseIfInitialised(manager, manager->init(map));
}

bool BattleUsefulItemManager::init(const VariantMap& map)
{
    for (const auto& [key, value] : map) {
        const VariantMap* record = value.getMapIf();
        if (!record)
            continue;
        // Filed under the item's own id, not the record's key; of two records with the same id the
        // later one stays.
        if (BattleUsefulItem* item = BattleUsefulItem::create(*record))
            m_items[item->getItemId()] = item;
    }
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    if (avatar) {
        m_freePoint = static_cast<std::int32_t>(avatar->getGivePoint());
        m_purchasePoint = static_cast<std::int32_t>(avatar->getPurchasePoint());
    }
    return true;
}

BattleUsefulItem* BattleUsefulItemManager::getConsumeItemRevive() const
{
    const Define define = DefineUtil::getDefine();
    const std::uint32_t needed = DefineBattleUtil::getDefine().DEF_BATTLE_REVIVE_CONSUME_ITEM;
    BattleUsefulItem* chosen = nullptr;
    // One entry must hold the whole amount, as smaller ones are not added together. The loop runs
    // to the end, so the last fitting entry wins.
    for (const auto& [id, item] : m_items) {
        if (item->getKind() == define.DEF_ITEM_KIND_CONSUMED_ITEM
            && item->getDetailKind() == define.DEF_CONSUMED_ITEM_KIND_REVIVE && item->getNum() >= needed)
            chosen = item.get();
    }
    return chosen;
}

bool BattleUsefulItemManager::canRevive() const
{
    if (getConsumeItemRevive())
        return true;
    const std::int64_t price = DefineBattleUtil::getDefine().DEF_BATTLE_REVIVE_CONSUME_REAL_MONEY;
    // Added in 64 bits so that two large balances cannot overflow.
    return std::int64_t { m_freePoint } + m_purchasePoint >= price;
}

void BattleUsefulItemManager::consumeRevive(BattleUsefulItem* item)
{
    if (item) {
        // Matched by pointer: an item this manager does not hold costs nothing, and the points are
        // not charged in its place.
        for (const auto& [id, held] : m_items) {
            if (held.get() == item) {
                item->consume(DefineBattleUtil::getDefine().DEF_BATTLE_REVIVE_CONSUME_ITEM);
                return;
            }
        }
        return;
    }
    std::int32_t price = DefineBattleUtil::getDefine().DEF_BATTLE_REVIVE_CONSUME_REAL_MONEY;
    if (m_freePoint >= price) {
        m_freePoint -= price;
        return;
    }
    // Free points go first and purchased ones cover the rest. With 30 free, 80 purchased and a
    // price of 100, 70 remain to pay and 10 purchased points are left.
    if (m_freePoint > 0) {
        price -= m_freePoint;
        m_freePoint = 0;
    }
    if (m_purchasePoint > 0 && price > 0)
        m_purchasePoint = m_purchasePoint > price ? m_purchasePoint - price : 0;
}
