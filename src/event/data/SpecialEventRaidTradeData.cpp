/*
 * Works out what the event-point trade offers by joining two stored lists: the trade lines with
 * their levels, and the player's own level and count for each line. The player's list has to be
 * created first, because each line looks up its counterpart there by trade id while it is being
 * built. The lines keep the resulting stock and price, not the player's list, so after a write
 * both objects must be created again to show the change. Sorting works in place on whichever
 * grouping was chosen at creation.
 */
#include "event/data/SpecialEventRaidTradeData.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"
#include "reward/data/RewardOperation.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

namespace {

// The whole text has to be a number: "12" gives 12 and "-3" gives -3, while "12a", " 5", an empty
// text or a number too large for 32 bits gives 0.
std::int32_t decimal(std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return 0;
    return value;
}

std::uint8_t readByte(const VariantMap& map, const char* key)
{
    return static_cast<std::uint8_t>(ServerResponse::getIVal(map, key, 0));
}

} // namespace

UserSpecialEventRaidTradeDataBase* UserSpecialEventRaidTradeDataBase::create(const VariantMap& map)
{
    auto* trade = new UserSpecialEventRaidTradeDataBase();
    return engine::autoreleaseIfInitialised(trade, trade->init(map));
}

bool UserSpecialEventRaidTradeDataBase::init(const VariantMap& map)
{
    m_tradeKind = readByte(map, "trade_kind");
    m_id = ServerResponse::getIVal(map, "id", 0);
    m_cnt = readByte(map, "cnt");
    m_lv = readByte(map, "lv");
    return true;
}

UserSpecialEventRaidTradeData* UserSpecialEventRaidTradeData::create()
{
    auto* list = new UserSpecialEventRaidTradeData();
    return engine::autoreleaseIfInitialised(list, list->init());
}

bool UserSpecialEventRaidTradeData::init()
{
    // The file's keys are ignored; a record is found later by the "id" it carries.
    for (const auto& [key, entry] : FileAsync::getInstance()->readValueMap(kFile, true)) {
        if (entry.isMap())
            m_trades.emplace_back(UserSpecialEventRaidTradeDataBase::create(entry.getMap()));
    }
    return true;
}

// The list still owns the record returned. Null means the player has no entry for this line, which
// the line's init treats as level 0 with nothing traded.
UserSpecialEventRaidTradeDataBase* UserSpecialEventRaidTradeData::getData(std::int32_t id) const
{
    for (const auto& trade : m_trades) {
        if (trade->getId() == id)
            return trade.get();
    }
    return nullptr;
}

// Replaces the whole file, which SpecialEventRaidData::init also writes. Lists already created
// keep their old records.
bool UserSpecialEventRaidTradeData::writeData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFile, map, true);
}

bool UserSpecialEventRaidTradeData::writePresentData(std::uint8_t flag)
{
    // std::to_string turns the byte into digits, so 1 is stored as the text "1", and
    // readPresentData reads it back as an integer.
    return FileAsync::getInstance()->writeValueMap(
        kPresentFile, VariantMap { { "present_box_flg", std::to_string(flag) } }, true);
}

std::uint8_t UserSpecialEventRaidTradeData::readPresentData()
{
    return readByte(FileAsync::getInstance()->readValueMap(kPresentFile, true), "present_box_flg");
}

MasterSpecialEventRaidTradeDataBase* MasterSpecialEventRaidTradeDataBase::create(
    const VariantMap& map, const UserSpecialEventRaidTradeData* user)
{
    auto* line = new MasterSpecialEventRaidTradeDataBase();
    return engine::autoreleaseIfInitialised(line, line->init(map, user));
}

std::vector<MasterSpecialEventRaidTradeDataBase::Level> MasterSpecialEventRaidTradeDataBase::parseTradeData(
    const std::string& text)
{
    std::vector<Level> levels;
    // Without this return, an empty text would pass through the loop once and yield one level of
    // stock 0 and price 0.
    if (text.empty())
        return levels;
    std::string_view rest = text;
    // "3:100,5,:20" gives (3, 100), (5, 0) and (0, 20): a piece without a colon is all stock, and
    // an empty part reads 0. The last piece has no comma after it, so substr takes all that is
    // left and the loop ends. A comma at the very end adds one more level of (0, 0).
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        const std::size_t colon = piece.find(':');
        levels.emplace_back(decimal(piece.substr(0, colon)),
            colon == std::string_view::npos ? 0 : decimal(piece.substr(colon + 1)));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return levels;
}

bool MasterSpecialEventRaidTradeDataBase::init(const VariantMap& map, const UserSpecialEventRaidTradeData* user)
{
    m_tradeId = ServerResponse::getIVal(map, "special_event_trade_id", 0);
    m_sortId = ServerResponse::getIVal(map, "sort_id", 0);
    m_tradeKind = readByte(map, "trade_kind");
    m_levels = parseTradeData(ServerResponse::getString(map, "trade_data", ""));
    std::uint8_t count = 0;
    // Without a player's list or an entry in it, the line stays at level 0 with a count of 0 and
    // so offers the full stock of its first level.
    if (const UserSpecialEventRaidTradeDataBase* own = user ? user->getData(m_tradeId) : nullptr) {
        m_lv = own->getLv();
        count = own->getCnt();
    }
    // A level the line does not have offers nothing; a count above the
    // level's stock leaves none rather than wrapping round.
    if (m_lv < m_levels.size()) {
        // The level is an index from 0, and the count applies to that level alone. For
        // "3:100,5:200" at level 1 with a count of 2, the stock is 5 - 2 = 3 and the price 200.
        // The subtraction is done in 64 bits so that it cannot overflow, and the upper bound keeps
        // a large stock within the byte: 300 - 10 is held as 255.
        const auto [stock, price] = m_levels[m_lv];
        m_stock = static_cast<std::uint8_t>(std::clamp<std::int64_t>(std::int64_t { stock } - count, 0, 255));
        m_price = price;
    }
    m_reward = RewardOperation::getRewardModel(ServerResponse::getMap(map, "reward_data"));
    return true;
}

bool MasterSpecialEventRaidTradeDataBase::isStock() const
{
    // This can be true while getStock is 0: with two levels, at level 0 and sold out, 0 + 1 < 2
    // holds.
    return std::size_t { m_lv } + 1 < m_levels.size() || m_stock != 0;
}

MasterSpecialEventRaidTradeData* MasterSpecialEventRaidTradeData::create(
    const UserSpecialEventRaidTradeData* user, DataKind kind)
{
    auto* data = new MasterSpecialEventRaidTradeData();
    return engine::autoreleaseIfInitialised(data, data->init(user, kind));
}

bool MasterSpecialEventRaidTradeData::init(const UserSpecialEventRaidTradeData* user, DataKind kind)
{
    m_kind = kind;
    for (const auto& [key, entry] : FileAsync::getInstance()->readValueMap(kFile, true)) {
        if (!entry.isMap())
            continue;
        engine::RefPtr<MasterSpecialEventRaidTradeDataBase> line
            = MasterSpecialEventRaidTradeDataBase::create(entry.getMap(), user);
        if (kind == DataKind::List) {
            // Only stock at the present level counts here, so a line that is sold out but has a
            // later level is left out of the list even though its isStock is true.
            if (line->getStock() != 0)
                m_list.push_back(line);
        } else {
            m_byKind[line->getTradeKind()].push_back(line);
        }
    }
    // The order of the two sorts matters. The price sort is stable, so lines of equal price stay
    // in sort id order: ids 1, 2, 3 with prices 100, 300, 100 end as 2, 1, 3. Swapped, the sort id
    // would decide first and the price only between equal ids.
    sortIdAscSort();
    if (kind == DataKind::List)
        pointDescSort();
    return true;
}

std::size_t MasterSpecialEventRaidTradeData::getSize() const
{
    return m_kind == DataKind::List ? m_list.size() : m_byKind.size();
}

std::size_t MasterSpecialEventRaidTradeData::getSize(std::uint8_t tradeKind) const
{
    if (m_kind != DataKind::ByTradeKind)
        return 0;
    const auto found = m_byKind.find(tradeKind);
    return found == m_byKind.end() ? 0 : found->second.size();
}

MasterSpecialEventRaidTradeList MasterSpecialEventRaidTradeData::getData(std::uint8_t tradeKind) const
{
    if (m_kind == DataKind::List)
        return m_list;
    const auto found = m_byKind.find(tradeKind);
    return found == m_byKind.end() ? MasterSpecialEventRaidTradeList() : found->second;
}

MasterSpecialEventRaidTradeDataBase* MasterSpecialEventRaidTradeData::getData(
    std::uint8_t tradeKind, std::size_t index) const
{
    // Both branches yield a reference, so fetching one line does not copy the list. The empty list
    // is static because the reference has to stay valid after the lambda returns.
    const MasterSpecialEventRaidTradeList& lines = m_kind == DataKind::List ? m_list : [&]() -> const auto& {
        static const MasterSpecialEventRaidTradeList none;
        const auto found = m_byKind.find(tradeKind);
        return found == m_byKind.end() ? none : found->second;
    }();
    return index < lines.size() ? lines[index].get() : nullptr;
}

// Only the container of the chosen kind is filled, so sorting the other does nothing. The sort has
// to stay stable, since init relies on one order surviving beneath the next. Sorting again changes
// which line an index passed to getData refers to.
template <typename Order> void MasterSpecialEventRaidTradeData::sortEach(Order order)
{
    std::stable_sort(m_list.begin(), m_list.end(), order);
    for (auto& [kind, lines] : m_byKind)
        std::stable_sort(lines.begin(), lines.end(), order);
}

void MasterSpecialEventRaidTradeData::pointDescSort()
{
    sortEach([](const auto& a, const auto& b) { return a->getPrice() > b->getPrice(); });
}

void MasterSpecialEventRaidTradeData::sortIdAscSort()
{
    sortEach([](const auto& a, const auto& b) { return a->getSortId() < b->getSortId(); });
}

bool MasterSpecialEventRaidTradeData::writeData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFile, map, true);
}
