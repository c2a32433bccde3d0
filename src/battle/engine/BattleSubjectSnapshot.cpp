// The snapshots by which a guest follows the host's numbers of a subject.

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleSubject.h"
#include "battle/data/BattleValueRead.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

std::string decimal(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    return text;
}

constexpr char kCounter[] = "0";
constexpr char kRevivalCount[] = "1";
constexpr char kHp[] = "2";
constexpr char kSp[] = "3";
constexpr char kEnergy[] = "4";

// A peer's snapshot reads only when its five fields are whole numbers of 0 or
// more within 32 bits, as decimal texts or integers; anything else would be
// read as some counter or HP it never meant.
bool isWellFormed(const VariantMap& snapshot)
{
    for (const char* key : { kCounter, kRevivalCount, kHp, kSp, kEnergy }) {
        const auto it = snapshot.find(key);
        if (it == snapshot.end())
            return false;
        const Variant& value = it->second;
        if (value.isByte() || (value.isInt() && value.getInt() >= 0))
            continue;
        if (!value.isString())
            return false;
        const std::string& text = value.getString();
        if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos
            || std::stoull(text) > 0xFFFFFFFFull)
            return false;
    }
    return true;
}

} // namespace

VariantMap BattleSubject::getSnapshot()
{
    VariantMap snapshot;
    snapshot[kCounter] = decimal(m_internalSnapshotId);
    snapshot[kRevivalCount] = decimal(m_revivalCount);
    snapshot[kHp] = decimal(getNowHp());
    snapshot[kSp] = decimal(getNowSp());
    snapshot[kEnergy] = decimal(getNowEnergy());
    return snapshot;
}

bool BattleSubject::isReference() const
{
    return m_room != nullptr && m_room->getHostFlg() && !m_room->isSinglePlay();
}

bool BattleSubject::isSnapshotDue(std::uint32_t counter) const
{
    return counter > m_snapshotId
        && (counter == m_internalSnapshotId || (m_deadStop && counter < m_internalSnapshotId));
}

void BattleSubject::addinternalSnapshotId()
{
    ++m_internalSnapshotId;
    if (m_snapshotId < m_internalSnapshotId) {
        // A subject stopped in its fall takes the newest state the host has.
        if (m_deadStop && !m_snapshots.empty())
            syncSnapshot(m_snapshots.rbegin()->first);
        else
            syncSnapshot(m_internalSnapshotId);
    } else if (m_internalSnapshotId < m_snapshotId) {
        m_snapshots.erase(m_internalSnapshotId);
    }
}

void BattleSubject::setSnapshot(const VariantMap& snapshot)
{
    if (!isWellFormed(snapshot))
        return;
    const std::uint32_t counter = battleread::u32(snapshot, kCounter);
    m_snapshots[counter] = snapshot;
    if (isSnapshotDue(counter))
        syncSnapshot(counter);
}

void BattleSubject::overwriteSnapshot(const VariantMap& snapshot)
{
    if (!isWellFormed(snapshot))
        return;
    m_snapshots.clear();
    const std::uint32_t counter = battleread::u32(snapshot, kCounter);
    m_snapshots[counter] = snapshot;
    if (getNowHp() > 0 && battleread::u32(snapshot, kHp) == 0) {
        m_internalSnapshotId = counter;
        syncSnapshot(counter);
    } else if (isSnapshotDue(counter)) {
        syncSnapshot(counter);
    }
    if (m_internalSnapshotId < m_snapshotId)
        m_snapshotId = m_internalSnapshotId;
}

void BattleSubject::takeSnapshot(const VariantMap& snapshot)
{
    if (!isWellFormed(snapshot) || isReference() || (m_room != nullptr && m_room->isSinglePlay()))
        return;
    // A hit that landed here and not on the host (or there and not here)
    // leaves the counts apart; waiting for this client's count to reach the
    // host's, as an overwrite does, would keep them apart for good.
    m_snapshots.clear();
    const std::uint32_t counter = battleread::u32(snapshot, kCounter);
    m_internalSnapshotId = counter;
    const std::uint8_t revivalCount = m_revivalCount;
    if ((getNowHp() == 0 || m_toRevival) && battleread::u32(snapshot, kHp) > 0
        && battleread::u32(snapshot, kRevivalCount) == revivalCount) {
        // Down here only: a hit landed here that the host never landed. The
        // host's subject never fell, so it counted no revival; a snapshot's
        // revival, which waits for a higher count, would never come, and a
        // revival effect pending here would count one the host never made.
        m_snapshotId = counter;
        m_waitDead = nullptr;
        unschedule("wait_dead");
        takeRevival(snapshot);
        m_revivalCount = revivalCount;
        return;
    }
    m_snapshots[counter] = snapshot;
    m_snapshotId = std::min(m_snapshotId, counter);
    syncSnapshot(counter);
}

void BattleSubject::takeRevival(const VariantMap& snapshot)
{
    setRevival(battleread::u32(snapshot, kHp), battleread::u32(snapshot, kSp));
    m_status->changeEnergy(battleread::u16(snapshot, kEnergy));
    callbackCheckHpChange();
    emitListenerMyself(BattleEventName::SubjectSyncParam);
}

void BattleSubject::syncSnapshot(std::uint32_t id)
{
    if (isReference() || id < m_snapshotId)
        return;
    const auto it = m_snapshots.find(id);
    if (it == m_snapshots.end())
        return;
    const VariantMap snapshot = std::move(it->second);
    m_snapshots.erase(it);
    m_snapshotId = id;
    const std::uint32_t revivalCount = battleread::u32(snapshot, kRevivalCount);
    // From before a revival this client has already made.
    if (revivalCount < m_revivalCount)
        return;
    if (getNowHp() > 0 && !m_toRevival) {
        m_status->changeHp(battleread::u32(snapshot, kHp));
        callbackCheckHpChange();
        if (id == m_internalSnapshotId)
            m_viewHp = getNowHp();
        emitListenerMyself(BattleEventName::SubjectSyncParam);
        return;
    }
    if (revivalCount == m_revivalCount)
        return;
    takeRevival(snapshot);
}
