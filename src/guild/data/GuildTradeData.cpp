/*
 * Builds the exchange catalogue from its stored file and decides what the player can still
 * exchange. init groups the records by kind and sorts them once, while open periods, the counters
 * of UserGuildTrade and owned chat stamps are looked up on each call, so answers can change
 * without a new node. UserGuildTrade has to be filled before isExchangeable and remainText are
 * asked, since it counts an unknown entry as 0.
 */
#include "guild/data/GuildTradeData.h"

#include "guild/data/GuildAnswerRead.h"
#include "guild/data/UserGuildTallies.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "reward/data/RewardOperation.h"
#include "room/data/ChatStampManager.h"

#include <algorithm>
#include <limits>

namespace {

// Reads a date text with the Japan offset into Unix time. An empty text skips the conversion and
// gives 0.
std::int32_t japanDate(const VariantMap& map, const char* key)
{
    const std::string text = ServerResponse::getString(map, key, "");
    return text.empty() ? 0 : DateTime::toUnixTime(text, DateTime::TimeDiff::Japan);
}

} // namespace

GuildTradeMasterDataBase GuildTradeMasterDataBase::create(const VariantMap& map)
{
    GuildTradeMasterDataBase record;
    record.guild_trade_id = guildWord(map, "guild_trade_id");
    record.sort_id = guildWord(map, "sort_id");
    record.trade_kind = guildByte(map, "trade_kind");
    record.reward = RewardOperation::getRewardModel(ServerResponse::getMap(map, "reward_data"));
    record.stock = guildByte(map, "stock");
    record.price = guildWord(map, "price");
    record.start_date = japanDate(map, "start_date");
    record.end_date = japanDate(map, "end_date");
    return record;
}

bool GuildTradeMasterDataBase::isOpen() const { return DateTime::checkDate(start_date, end_date); }

bool GuildTradeMasterDataBase::hasLimitedPeriod() const { return DateTime::checkLimitDate(start_date, end_date); }

bool GuildTradeMasterDataBase::isExchangeable() const
{
    const Define d = DefineUtil::getDefine();
    // For a chat stamp reward, reward_u_id is the stamp's id. Ownership is tested before the
    // stock, so an owned stamp stays closed even with stock 0, which otherwise means no limit.
    if (reward.reward_id == d.DEF_REWARD_KIND_CHAT_STAMP
        && ChatStampManager::getInstance()->existsUserChatStampFromId(reward.reward_u_id))
        return false;
    // A count at or beyond the stock leaves nothing: never a wrapped remainder.
    return stock == 0 || UserGuildTrade::getInstance()->getCnt(trade_kind, guild_trade_id) < stock;
}

std::string GuildTradeMasterDataBase::remainText() const
{
    const Define d = DefineUtil::getDefine();
    // The same tests in the same order as in isExchangeable; a change to one has to be made in the
    // other, or the text and that answer drift apart.
    if (reward.reward_id == d.DEF_REWARD_KIND_CHAT_STAMP
        && ChatStampManager::getInstance()->existsUserChatStampFromId(reward.reward_u_id))
        return "もう交換できません";
    if (stock == 0)
        return "あと∞回交換できます";
    const std::uint32_t count = UserGuildTrade::getInstance()->getCnt(trade_kind, guild_trade_id);
    // This test keeps the unsigned difference from wrapping: stock 5 and count 2 give 3, while
    // counts 5 and 7 both fall through to the last line.
    if (count < stock)
        return "あと" + std::to_string(stock - count) + "回交換できます";
    return trade_kind == d.DEF_TRADE_KIND_LIMIT ? "もう交換できません" : "今月はもう交換できません";
}

bool GuildTradeMasterData::writeData(const VariantMap& map) { return guildStore(kFile, map); }

VariantMap GuildTradeMasterData::readData() { return FileAsync::getInstance()->readValueMap(kFile, true); }

GuildTradeMasterData* GuildTradeMasterData::create()
{
    auto* data = new GuildTradeMasterData();
    // init runs before autoreleaseIfInitialised is entered, which gets its result together with
    // the raw pointer.
    return engine::autoreleaseIfInitialised(data, data->init());
}

bool GuildTradeMasterData::init()
{
    if (!engine::Node::init())
        return false;
    const VariantMap stored = readData();
    for (const GuildKeyedEntry& entry : guildKeyedEntries(stored, 0, std::numeric_limits<std::uint32_t>::max())) {
        const GuildTradeMasterDataBase record = GuildTradeMasterDataBase::create(*entry.map);
        m_kinds[record.trade_kind].push_back(record);
    }
    // Stable, so equal sort ids keep the catalogue's order.
    for (auto& [kind, records] : m_kinds) {
        std::stable_sort(records.begin(), records.end(),
            [](const GuildTradeMasterDataBase& a, const GuildTradeMasterDataBase& b) { return a.sort_id < b.sort_id; });
    }
    return true;
}

GuildTradeMasterData::Records GuildTradeMasterData::getGuildTradeMasterData(std::uint8_t kind) const
{
    Records open;
    const auto found = m_kinds.find(kind);
    if (found == m_kinds.end())
        return open;
    for (const GuildTradeMasterDataBase& record : found->second) {
        // Copies in the stored order, so the list outlives the node. A period that ends later does
        // not take its entry out of a list already returned.
        if (record.isOpen())
            open.push_back(record);
    }
    return open;
}

bool GuildTradeMasterData::isLimitOpen() const
{
    return !getGuildTradeMasterData(DefineUtil::getDefine().DEF_TRADE_KIND_LIMIT).empty();
}
