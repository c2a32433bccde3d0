/*
 * Keeps the slots' download state and tells the host when none is left unfinished. Progress
 * reports and leaving members both pass through setDownloadNum, which stores the value, notifies
 * the screen and, on the host, runs checkDownload. setRoomMatchData comes first, since it fills
 * the slots the other methods look up.
 */
#include "guardian_battle/net/GuardianBattleDownloadModel.h"

#include <algorithm>

GuardianBattleDownloadModel* GuardianBattleDownloadModel::create()
{
    auto* model = new GuardianBattleDownloadModel();
    return engine::autoreleaseIfInitialised(model, model->init());
}

void GuardianBattleDownloadModel::setRoomMatchData(const GuardianBattleDownloadRoomMatchData& match)
{
    m_grade = match.grade;
    m_ownSlot = match.ownSlot;
    m_hostFlg = match.hostFlg;
    m_members.clear();
    for (std::int8_t slot = 0; slot < kSlots; ++slot) {
        const auto found = match.members.find(slot);
        m_members[slot] = found != match.members.end() ? found->second : Member {};
        // An own id of 0 marks an empty slot. With members in slots 0 and 2, slots 1 and 3 start
        // finished, and two reports of 100 complete the room.
        const bool empty = m_members[slot].ownId == 0;
        m_finished[slot] = empty;
        m_progress[slot] = empty ? kFinished : 0;
    }
}

std::uint8_t GuardianBattleDownloadModel::getDownloadNum(std::int8_t slot) const
{
    const auto found = m_progress.find(slot);
    return found != m_progress.end() ? found->second : 0;
}

bool GuardianBattleDownloadModel::isFinished(std::int8_t slot) const
{
    const auto found = m_finished.find(slot);
    return found != m_finished.end() && found->second;
}

void GuardianBattleDownloadModel::setDownloadNum(std::int8_t slot, std::int32_t num)
{
    if (slot < 0 || slot >= kSlots)
        return;
    // A report of 250 is stored as 100 and one of -5 as 0. A finished slot stays finished even if
    // a lower number follows.
    m_progress[slot] = static_cast<std::uint8_t>(std::clamp<std::int32_t>(num, 0, kFinished));
    if (num > 99)
        m_finished[slot] = true;
    if (m_progressChanged)
        m_progressChanged();
    if (m_hostFlg)
        checkDownload();
}

void GuardianBattleDownloadModel::checkDownload()
{
    for (std::int8_t slot = 0; slot < kSlots; ++slot) {
        if (!isFinished(slot))
            return;
    }
    // Nothing records that the callback has run, so it runs again at each later report on a full
    // room and must bear repeats.
    if (m_allFinished)
        m_allFinished();
}

std::int32_t GuardianBattleDownloadModel::getEntryIdWithOwnId(std::int32_t ownId) const
{
    // Empty slots and members under the computer hold own id 0, so a search for 0 would match one
    // of them.
    if (ownId == 0)
        return -1;
    for (const auto& [slot, member] : m_members) {
        if (member.ownId == ownId)
            return slot + 1;
    }
    return -1;
}

void GuardianBattleDownloadModel::changePlayerToCpu(std::int8_t entryId)
{
    const auto slot = static_cast<std::int8_t>(entryId - 1);
    const auto member = m_members.find(slot);
    if (member == m_members.end())
        return;
    // The entry is recorded before setDownloadNum, because that call can run the all-finished
    // callback, which reads getCpuEntries. Entry 3 is slot 2; setting it to 100 keeps the room
    // from waiting for a member who left.
    m_cpuEntries.insert(entryId);
    member->second.ownId = 0;
    member->second.avatarId = 0;
    setDownloadNum(slot, kFinished);
}
