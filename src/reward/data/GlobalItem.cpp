/*
 * Holds the item master in one object made on first use. Each entry passes through
 * Item::setBaseData into a record owned by the id map, and a second map groups pointers to those
 * records by kind. Both are rebuilt together, so a record pointer handed out earlier is valid only
 * until the next setAllData or delInstance.
 */
#include "reward/data/GlobalItem.h"

#include "core/ServerResponse.h"
#include "data/Define.h"

#include <memory>

namespace {

std::unique_ptr<GlobalItem>& instance()
{
    static std::unique_ptr<GlobalItem> item;
    return item;
}

} // namespace

GlobalItem* GlobalItem::getInstance()
{
    if (!instance())
        instance().reset(new GlobalItem());
    return instance().get();
}

void GlobalItem::delInstance()
{
    instance().reset();
}

void GlobalItem::setAllData(const VariantMap& map)
{
    // Both maps go together: the groups hold raw pointers into m_items, which dangle once it is
    // emptied.
    m_items.clear();
    m_kinds.clear();
    for (const auto& [key, value] : map) {
        ItemData item = setBaseData(ServerResponse::getMap(value));
        if (item.item_id != 0)
            m_items[item.item_id] = std::move(item);
    }
    // The groups point into the finished map, so a replaced record is never
    // pointed at twice.
    for (const auto& [id, item] : m_items)
        m_kinds[static_cast<std::int8_t>(item.kind)].push_back(&item);
}

const ItemData* GlobalItem::getBaseData(std::uint32_t itemId) const
{
    const auto found = m_items.find(itemId);
    return found == m_items.end() ? nullptr : &found->second;
}

std::vector<const ItemData*> GlobalItem::getKindData(std::int8_t kind)
{
    return m_kinds[kind];
}

std::string GlobalItem::getSoulIconName(std::uint8_t attr, std::uint8_t size)
{
    const Define d = DefineUtil::getDefine();
    const char* colour = nullptr;
    if (attr == d.DEF_ATTR_FIRE)
        colour = "Fire";
    else if (attr == d.DEF_ATTR_WATER)
        colour = "Water";
    else if (attr == d.DEF_ATTR_WOOD)
        colour = "Wood";
    else if (attr == d.DEF_ATTR_SHINE)
        colour = "Light";
    else if (attr == d.DEF_ATTR_DARK)
        colour = "Dark";
    static constexpr const char* kSizes[] = { "Small", "Large", "ExtraLarge" };
    // The bounds test must precede the lookup because size counts from 1: fire with size 2 reads
    // kSizes[1] and gives IconTamashiFireLarge.png.
    if (!colour || size < 1 || size > 3)
        return std::string();
    return std::string("Parts/Thum/IconTamashi") + colour + kSizes[size - 1] + ".png";
}
