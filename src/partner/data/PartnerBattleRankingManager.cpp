/*
 * Holds both rankings in one object that inherits the same list base twice, once for each ranking.
 * New rows go to the ranking's store first and then to the live list, while the constructor fills
 * both lists from the stores. Readers pass a kind, which base() turns into one of the two
 * inherited parts; the size, the own index and the rows are then read from that part. The scene
 * excerpt skips the kind and cuts a window out of the private list around the id that
 * PartnerMainData holds.
 */
#include "partner/data/PartnerBattleRankingManager.h"

#include "partner/data/PartnerBattleStores.h"
#include "partner/data/PartnerMainData.h"

#include "data/Define.h"

#include <algorithm>

PartnerBattleRankingManager::PartnerBattleRankingManager()
{
    PartnerBattleRankingPrivate::setAllData(PartnerBattlePrivateRanking::getInstance()->getMap());
    PartnerBattleRankingTop::setAllData(PartnerBattleTopRanking::getInstance()->getMap());
}

void PartnerBattleRankingManager::writePrivate(const VariantMap& rows)
{
    // Stored before getInstance(), because a manager built by that call reads the stores in its
    // constructor and so already finds these rows.
    PartnerBattlePrivateRanking::writeSection(rows);
    getInstance()->PartnerBattleRankingPrivate::setAllData(rows);
}

void PartnerBattleRankingManager::writeTop(const VariantMap& rows)
{
    PartnerBattleTopRanking::writeSection(rows);
    getInstance()->PartnerBattleRankingTop::setAllData(rows);
}

void PartnerBattleRankingManager::setRankingAllData(std::uint8_t kind, const VariantMap& map)
{
    const Define d = DefineUtil::getDefine();
    if (kind == d.DEF_PARTNER_BATTLE_RANKING_PRIVATE)
        writePrivate(map);
    else if (kind == d.DEF_PARTNER_BATTLE_RANKING_TOP)
        writeTop(map);
}

const BasePartnerBattleData* PartnerBattleRankingManager::base(std::uint8_t kind) const
{
    const Define d = DefineUtil::getDefine();
    // The cast names which of the two BasePartnerBattleData parts is meant; converting this
    // directly to the base would be ambiguous and not compile.
    if (kind == d.DEF_PARTNER_BATTLE_RANKING_PRIVATE)
        return static_cast<const PartnerBattleRankingPrivate*>(this);
    if (kind == d.DEF_PARTNER_BATTLE_RANKING_TOP)
        return static_cast<const PartnerBattleRankingTop*>(this);
    return nullptr;
}

std::size_t PartnerBattleRankingManager::getSize(std::uint8_t kind) const
{
    const BasePartnerBattleData* list = base(kind);
    return list ? list->getData().size() : 0;
}

std::size_t PartnerBattleRankingManager::getMyRankingIndex(std::uint8_t kind) const
{
    const BasePartnerBattleData* list = base(kind);
    return list ? list->getMyRankingIndex() : 0;
}

std::vector<BasePartnerBattleData::Data> PartnerBattleRankingManager::getList(std::uint8_t kind) const
{
    const BasePartnerBattleData* list = base(kind);
    return list ? list->getData() : std::vector<BasePartnerBattleData::Data> {};
}

std::vector<BasePartnerBattleData::Data> PartnerBattleRankingManager::getTopSceneRankingData() const
{
    return excerpt(PartnerBattleRankingPrivate::getData(), PartnerMainData::getInstance()->getData().partner_id);
}

std::vector<BasePartnerBattleData::Data> PartnerBattleRankingManager::excerpt(
    const std::vector<BasePartnerBattleData::Data>& list, std::uint32_t ownPartnerId)
{
    std::size_t own = 0;
    while (own < list.size() && list[own].partner_id != ownPartnerId)
        ++own;
    // The test keeps the unsigned subtraction from wrapping. With ten rows and the own pair at
    // index 4, rows 2 to 6 are returned; at index 9, first is 7 and last is capped at 10, giving
    // three rows. A missing pair leaves own at 10, so rows 8 and 9 remain.
    const std::size_t first = own >= 2 ? own - 2 : 0;
    const std::size_t last = std::min(list.size(), first + kExcerptSize);
    if (first >= last)
        return {};
    return { list.begin() + static_cast<std::ptrdiff_t>(first), list.begin() + static_cast<std::ptrdiff_t>(last) };
}
