/*
 * Keeps the footer's gacha values in one instance made on first use, and works out the affordable
 * draws on request from the chips held by UserSpecialEventChip.
 */
#include "gacha/data/GachaFooter.h"

#include "core/ServerResponse.h"
#include "event/data/UserSpecialEventChip.h"

#include <memory>

namespace {

std::unique_ptr<GachaFooter>& instance()
{
    static std::unique_ptr<GachaFooter> footer;
    return footer;
}

} // namespace

GachaFooter* GachaFooter::getInstance()
{
    if (!instance())
        instance().reset(new GachaFooter());
    return instance().get();
}

void GachaFooter::delInstance()
{
    // The next getInstance makes a new footer with all values 0, so pointers taken earlier must
    // not be used after this.
    instance().reset();
}

void GachaFooter::setGachaFooterData(const VariantMap& map)
{
    m_limitFlg = ServerResponse::getIVal(map, "limit_flg", 0);
    m_specialEventId = ServerResponse::getIVal(map, "special_event_id", 0);
    m_eventGachaPrice = ServerResponse::getIVal(map, "event_gacha_price", 0);
    UserSpecialEventChip::getInstance()->setData(ServerResponse::getMap(map, "event_chip"));
}

std::uint32_t GachaFooter::getCnt() const
{
    const auto chips = UserSpecialEventChip::getInstance()->getUserChipList();
    const auto held = chips.find(static_cast<std::uint32_t>(m_specialEventId));
    if (held == chips.end() || held->second == 0 || m_eventGachaPrice == 0)
        return 0;
    // Whole draws only: 25 chips at a price of 10 give 2. The check above keeps a price of 0 out
    // of the division.
    return held->second / static_cast<std::uint32_t>(m_eventGachaPrice);
}
