#pragma once

// The player's weekly guardian battle record ("UGBPDa.plist"): its caution
// texts, the period's limits, the battle and win counts, the next reward's
// number and when the record was loaded. Readers make a fresh record from
// the store each time.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class UserGuardianBattlePerf : public engine::Node {
public:
    static constexpr const char* kFileName = "UGBPDa.plist";

    // From the store; null when nothing is stored.
    static UserGuardianBattlePerf* create();
    // Null for an empty map.
    static UserGuardianBattlePerf* create(const VariantMap& map);
    static bool writeFile(const VariantMap& map);

    void setData(const VariantMap& map);
    // One more win in this record only; nothing is stored.
    void addWinCntWeek() { ++m_winCnt; }
    // Loaded today (local time): at or after today's 00:00:00.
    bool checkLoadTime() const;
    bool checkLoadTime(std::time_t now) const;

    virtual const std::string& getCautionTitle() const { return m_cautionTitle; }
    virtual void setCautionTitle(const std::string& title) { m_cautionTitle = title; }
    virtual const std::vector<std::string>& getCautionMsgVec() const { return m_cautionMsgs; }
    virtual void setCautionMsgVec(const std::vector<std::string>& messages) { m_cautionMsgs = messages; }
    virtual const std::string& getLimitStartBuf() const { return m_limitStart; }
    virtual const std::string& getLimitEndBuf() const { return m_limitEnd; }
    virtual const std::string& getLimitStartDetail() const { return m_limitStartDetail; }
    virtual const std::string& getLimitEndDetail() const { return m_limitEndDetail; }
    virtual std::uint16_t getBattleCntWeek() const { return m_battleCnt; }
    virtual std::uint16_t getWinCntWeek() const { return m_winCnt; }
    virtual std::uint16_t getNextRewardNum() const { return m_nextRewardNum; }
    virtual std::int32_t getLoadTime() const { return m_loadTime; }

protected:
    UserGuardianBattlePerf() = default;
    const char* getDumpKind() const override { return "UserGuardianBattlePerf"; }

private:
    std::string m_cautionTitle;
    std::vector<std::string> m_cautionMsgs;
    std::string m_limitStart;
    std::string m_limitEnd;
    std::string m_limitStartDetail;
    std::string m_limitEndDetail;
    std::uint16_t m_battleCnt { 0 };
    std::uint16_t m_winCnt { 0 };
    std::uint16_t m_nextRewardNum { 0 };
    std::int32_t m_loadTime { 0 };
};
