/*
 * Builds offer nodes from the stored catalogue, grouped by trade kind, and keeps the player's
 * counts per offer. The file is read once, in init, so writeData has to run before create for new
 * content to appear; a catalogue already built keeps its old offers. Lookups filter by period at
 * the moment of the call, so the same row can name another offer once a period starts or ends. The
 * counters live apart in their singleton and match an offer only by its kind and id.
 */
#include "partner/data/PartnerTradeData.h"

#include "guild/data/GuildAnswerRead.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "reward/data/RewardOperation.h"

#include <algorithm>

PartnerTradeMasterDataBase* PartnerTradeMasterDataBase::create(const VariantMap& map)
{
    auto* offer = new PartnerTradeMasterDataBase();
    return engine::autoreleaseIfInitialised(offer, offer->init(map));
}

bool PartnerTradeMasterDataBase::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    m_id = guildWord(map, "partner_trade_id");
    m_sortId = guildWord(map, "sort_id");
    m_kind = guildByte(map, "trade_kind");
    m_limit = guildByte(map, "trade_limit");
    m_reward = RewardOperation::getRewardModel(ServerResponse::getMap(map, "reward_data"));
    m_stock = guildByte(map, "stock");
    m_presentStock = guildByte(map, "present_stock");
    m_price = guildWord(map, "price");
    m_presentPrice = guildWord(map, "present_price");
    m_start = guildDate(map, "start_date");
    m_end = guildDate(map, "end_date");
    return true;
}

PartnerTradeMasterData* PartnerTradeMasterData::create()
{
    auto* catalogue = new PartnerTradeMasterData();
    return engine::autoreleaseIfInitialised(catalogue, catalogue->init());
}

bool PartnerTradeMasterData::init()
{
    if (!engine::Node::init())
        return false;
    const VariantMap stored = readData();
    // Positions run from 0 to n - 1; entries are taken in that order, and a
    // stray key can neither leave a hole nor land outside the list.
    for (const GuildKeyedEntry& entry : guildKeyedEntries(stored, 0, UINT32_MAX)) {
        PartnerTradeMasterDataBase* offer = PartnerTradeMasterDataBase::create(*entry.map);
        if (offer == nullptr)
            continue;
        // m_kinds holds bare pointers, so the offers must stay children of this node for as long
        // as the lists are used.
        addChild(offer);
        m_kinds[offer->getTradeKind()].push_back(offer);
    }
    for (auto& [kind, offers] : m_kinds) {
        // The sort is stable, so equal sort ids keep the key order: ids 2, 1, 1 under keys 0, 1, 2
        // come out as keys 1, 2, 0.
        std::stable_sort(offers.begin(), offers.end(),
            [](const PartnerTradeMasterDataBase* a, const PartnerTradeMasterDataBase* b) {
                return a->getSortId() < b->getSortId();
            });
    }
    return true;
}

bool PartnerTradeMasterData::writeData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFile, map, true);
}

VariantMap PartnerTradeMasterData::readData() { return FileAsync::getInstance()->readValueMap(kFile, true); }

PartnerTradeMasterData::Offers PartnerTradeMasterData::getPartnerTradeMasterData(std::uint8_t kind) const
{
    Offers open;
    if (const auto found = m_kinds.find(kind); found != m_kinds.end()) {
        for (PartnerTradeMasterDataBase* offer : found->second) {
            if (DateTime::checkDate(offer->getStartDate(), offer->getEndDate()))
                open.push_back(offer);
        }
    }
    return open;
}

PartnerTradeMasterDataBase* PartnerTradeMasterData::getPartnerTradeMasterData(std::uint8_t kind, std::size_t row) const
{
    const Offers open = getPartnerTradeMasterData(kind);
    // The row counts open offers only: with three offers of which the first is out of its period,
    // row 0 is the second offer and row 2 gives null.
    return row < open.size() ? open[row] : nullptr;
}

bool PartnerTradeMasterData::isLimitOpen() const
{
    return !getPartnerTradeMasterData(DefineUtil::getDefine().DEF_TRADE_KIND_LIMIT).empty();
}

void UserPartnerTrade::setAllData(const VariantMap& map)
{
    // Clearing first makes an offer that the new map lacks fall back to 0 and 0 instead of keeping
    // its old counts.
    m_counters.clear();
    for (const auto& [key, value] : map) {
        if (const VariantMap* entry = value.getMapIf()) {
            // The brackets create the record, or find the one an earlier duplicate made; both
            // counts are then overwritten, so nothing is added up.
            CntData& counts = m_counters[guildByte(*entry, "trade_kind")][guildWord(*entry, "id")];
            counts.cnt = ServerResponse::getIVal(*entry, "cnt", 0);
            counts.present_cnt = ServerResponse::getIVal(*entry, "present_cnt", 0);
        }
    }
}

UserPartnerTrade::CntData UserPartnerTrade::getCnt(std::uint8_t kind, std::uint32_t id) const
{
    // Looked up with find, because this const method must not create empty records for offers it
    // is merely asked about.
    const auto ofKind = m_counters.find(kind);
    if (ofKind == m_counters.end())
        return {};
    const auto entry = ofKind->second.find(id);
    return entry == ofKind->second.end() ? CntData {} : entry->second;
}
