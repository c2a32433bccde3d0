#pragma once

// The members of a matched room while they download their battle: each
// slot's member (entry id = slot + 1), its progress from 0 to 100 and
// whether it is finished, this client's slot, the host flag, and the members
// who went under computer control. On the host, the fourth finished slot
// runs the all-finished callback.
//
// Threads: main thread only.

#include "guardian_battle/net/GuardianBattleDownloadRoomMatchData.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>

class GuardianBattleDownloadModel : public engine::Node {
public:
    using Member = GuardianBattleDownloadRoomMatchData::Member;
    using Callback = std::function<void()>;
    static constexpr std::int8_t kSlots = 4;
    static constexpr std::uint8_t kFinished = 100;

    static GuardianBattleDownloadModel* create();

    // Every slot 0 to 3 gets a member (an empty one when the match has none);
    // a slot without an own id starts finished at 100.
    void setRoomMatchData(const GuardianBattleDownloadRoomMatchData& match);
    // 0 for a slot without one.
    std::uint8_t getDownloadNum(std::int8_t slot) const;
    // Above 99 finishes the slot; a slot outside 0 to 3 changes nothing.
    void setDownloadNum(std::int8_t slot, std::int32_t num);
    void checkDownload();
    // Slot + 1 of the member with that own id; -1 for none (and for 0).
    std::int32_t getEntryIdWithOwnId(std::int32_t ownId) const;
    void changePlayerToCpu(std::int8_t entryId);

    const std::map<std::int8_t, Member>& getMembers() const { return m_members; }
    bool isFinished(std::int8_t slot) const;
    std::int8_t getGrade() const { return m_grade; }
    std::int8_t getOwnSlot() const { return m_ownSlot; }
    bool getHostFlg() const { return m_hostFlg; }
    void setHostFlg(bool flag) { m_hostFlg = flag; }
    const std::set<std::int8_t>& getCpuEntries() const { return m_cpuEntries; }
    void setProgressChanged(Callback callback) { m_progressChanged = std::move(callback); }
    void setAllFinished(Callback callback) { m_allFinished = std::move(callback); }

protected:
    GuardianBattleDownloadModel() = default;
    const char* getDumpKind() const override { return "GuardianBattleDownloadModel"; }

private:
    std::map<std::int8_t, Member> m_members;
    std::map<std::int8_t, bool> m_finished;
    std::map<std::int8_t, std::uint8_t> m_progress;
    std::int8_t m_grade { 0 };
    std::int8_t m_ownSlot { 0 };
    bool m_hostFlg { false };
    Callback m_progressChanged;
    Callback m_allFinished;
    std::set<std::int8_t> m_cpuEntries;
};
