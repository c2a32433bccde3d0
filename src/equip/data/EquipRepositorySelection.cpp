/*
 * Keeps the chosen uids in one ordered vector and answers the list's questions from its size and
 * the room set by setRoom. Numbers are worked out from the position at each call, so removing an
 * item renumbers the later ones without further work.
 */
#include "equip/data/EquipRepositorySelection.h"

#include <algorithm>

void EquipRepositorySelection::setRoom(std::int32_t already, std::int32_t capacity)
{
    m_already = already;
    m_capacity = capacity;
}

std::uint8_t EquipRepositorySelection::searchPush(std::uint32_t uid) const
{
    // The cast cannot overflow, because push stops at kMax.
    const auto at = std::find(m_uids.begin(), m_uids.end(), uid);
    return at == m_uids.end() ? 0 : static_cast<std::uint8_t>(at - m_uids.begin() + 1);
}

bool EquipRepositorySelection::push(std::uint32_t uid)
{
    if (m_uids.size() >= kMax || searchPush(uid) != 0)
        return false;
    m_uids.push_back(uid);
    return true;
}

void EquipRepositorySelection::deletePush(std::uint32_t uid)
{
    m_uids.erase(std::remove(m_uids.begin(), m_uids.end(), uid), m_uids.end());
}

void EquipRepositorySelection::dropIf(const std::function<bool(std::uint32_t)>& drop)
{
    m_uids.erase(std::remove_if(m_uids.begin(), m_uids.end(), drop), m_uids.end());
}

bool EquipRepositorySelection::isFull() const
{
    // Adding in 64 bits keeps a large count from overflowing.
    return m_uids.size() >= kMax || static_cast<std::int64_t>(m_uids.size()) + m_already >= m_capacity;
}

bool EquipRepositorySelection::canMove() const
{
    // An exact fit passes: with 95 of 100 stored, five chosen items make isFull true and can still
    // be moved.
    return !m_uids.empty() && static_cast<std::int64_t>(m_uids.size()) + m_already <= m_capacity;
}

bool EquipRepositorySelection::showsFull() const
{
    return static_cast<std::int64_t>(m_uids.size()) + m_already >= m_capacity;
}

bool EquipRepositorySelection::isTappable(std::uint32_t uid, bool usable) const
{
    // A chosen item ignores both limits, otherwise a full selection could not be reduced.
    return searchPush(uid) != 0 || (usable && !isFull());
}

bool EquipRepositorySelection::isDepositable(std::uint8_t wornSlot, std::uint8_t mainSlot, std::int32_t equipKind,
    std::int32_t accessoryKind, bool inOutfit, bool isEquipmentKind)
{
    if (wornSlot != 0 && wornSlot == mainSlot && equipKind != accessoryKind)
        return false;
    return !(inOutfit && !isEquipmentKind);
}
