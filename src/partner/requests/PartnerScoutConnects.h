#pragma once

// The guardian scout's requests under "partner/entry/", each answer written
// into the scout records (partner/data/PartnerScoutData):
// - PartnerScoutDownloadConnect ("download_scout.php"): the scout, its
//   guardians, the unviewed logs' count, the adviser's texts and judge values;
// - PartnerScoutGuardianUpdateConnect ("scout_guardian_update.php"): the
//   guardians and the judge values;
// - PartnerScoutInvestmentConnect ("scout_investment.php"): "investment" and
//   "log_num" (the unviewed logs' count) in decimal, and "investment_before",
//   the player's own investment in the scout record when the request is
//   made, by which the server tells an investment resent after a lost answer
//   (the same request again) from a second one; it writes the
//   player's state, the scout, its guardians, the log, the result flag, the
//   judge values and a present kUserGuardian. The goal already reached by
//   the partner (PARTNER_INVESTMENT) runs the goal-reached callback in place
//   of the shared error popup;
// - PartnerScoutConnect: the mix-in of the waiting screens that view
//   ("scout_result_look.php") or skip ("scout_result_skip.php") the results
//   through the shared Connect; it reports to onFinishedUpdate or, with the
//   code (-1 when nothing was sent), to onErrorUpdate.
//
// A missing map reads as an empty one, a missing count as 0 and a missing
// result flag as false; the player's state alone is kept when the answer
// lacks it.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "partner/data/PartnerAnswerFields.h"
#include "partner/data/PartnerScoutData.h"
#include "partner/data/UserPartner.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// The scout answers' fields, read alike in every list.
namespace partnerscout {

using Field = AnswerFieldRegistry::Field;
inline constexpr Field kScout = Field(PartnerScoutData::kAnswerKey).orEmpty();
inline constexpr Field kGuardians = Field(PartnerScoutGuardianData::kAnswerKey).orEmpty();
inline constexpr Field kLogs = Field(PartnerScoutLogsData::kAnswerKey).orEmpty();
inline constexpr Field kLogsCnt = Field(PartnerScoutLogsData::kCountKey).orEmpty();
inline constexpr Field kResultFlg
    = Field(PartnerAnswerFields::kScoutResultFlg).by(PartnerAnswerFields::kScoutResultFlgWriter).orEmpty();
inline constexpr Field kNpcTexts = Field(PartnerScoutNpcData::kTextKey).orEmpty();
inline constexpr Field kNpcJudges = Field(PartnerScoutNpcData::kJudgeKey).orEmpty();

} // namespace partnerscout

class PartnerScoutDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "partner/entry/download_scout.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 5> kAnswerFields { partnerscout::kScout,
        partnerscout::kGuardians, partnerscout::kLogsCnt, partnerscout::kNpcTexts, partnerscout::kNpcJudges };

    static PartnerScoutDownloadConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

private:
    PartnerScoutDownloadConnect() = default;
    const char* getDumpKind() const override { return "PartnerScoutDownloadConnect"; }
};

class PartnerScoutGuardianUpdateConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "partner/entry/scout_guardian_update.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields { partnerscout::kGuardians,
        partnerscout::kNpcJudges };

    static PartnerScoutGuardianUpdateConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

private:
    PartnerScoutGuardianUpdateConnect() = default;
    const char* getDumpKind() const override { return "PartnerScoutGuardianUpdateConnect"; }
};

class PartnerScoutInvestmentConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "partner/entry/scout_investment.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 6> kAnswerFields { UserPartner::kAnswerKey,
        partnerscout::kScout, partnerscout::kGuardians, partnerscout::kLogs, partnerscout::kResultFlg,
        partnerscout::kNpcJudges };

    static PartnerScoutInvestmentConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    void onConnectErr(std::int16_t code) override;

    std::uint32_t getInvestment() const { return m_investment; }
    void setInvestment(std::uint32_t amount) { m_investment = amount; }
    std::uint32_t getLogNum() const { return m_logNum; }
    void setLogNum(std::uint32_t count) { m_logNum = count; }
    void setOnGoalReached(std::function<void()> callback) { m_onGoalReached = std::move(callback); }

    // The shared guardian list from the answer's kUserGuardian, when present.
    static void writeOwnGuardians(const VariantMap& answer);

private:
    PartnerScoutInvestmentConnect() = default;
    void takeBefore();
    const char* getDumpKind() const override { return "PartnerScoutInvestmentConnect"; }

    std::uint32_t m_investment { 0 };
    std::uint32_t m_logNum { 0 };
    std::int32_t m_before { 0 };
    std::function<void()> m_onGoalReached;
};

class PartnerScoutConnect {
public:
    static constexpr const char* kLookPath = "partner/entry/scout_result_look.php";
    static constexpr const char* kSkipPath = "partner/entry/scout_result_skip.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 3> kLookFields { partnerscout::kResultFlg,
        partnerscout::kLogs, partnerscout::kLogsCnt };
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kSkipFields { partnerscout::kLogsCnt };

    virtual ~PartnerScoutConnect() = default;
    virtual void onErrorUpdate(std::int16_t code) = 0;
    virtual void onFinishedUpdate() = 0;

    void startResultLook();
    void startResultSkip();

protected:
    PartnerScoutConnect() = default;

private:
    void post(const char* path, void (*write)(const VariantMap& answer));

    // Answers that arrive after the mix-in is gone are dropped.
    std::shared_ptr<int> m_alive { std::make_shared<int>(0) };
};
