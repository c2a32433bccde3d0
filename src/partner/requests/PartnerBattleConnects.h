#pragma once

// The partner battle's requests. PartnerBattleDownloadConnect
// ("partner/battle/download_battle.php") fetches the pair's total PP and
// the two rankings; PartnerBattleRewardDownloadConnect
// ("partner/battle/download_reward.php") the reward tables with the pair's
// reward states. PartnerBattleConnect is the receipt ("partner/battle/
// reward.php"), a mix-in of its waiting screen: the ids to receive and
// their kind; a success writes the new states and the rewards just
// received, then reports onFinishedUpdate; a refusal reports its code, a
// request that cannot be sent -1; the common reaction to special codes
// reports nothing, and nothing is written on any failure.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "partner/data/PartnerAnswerFields.h"
#include "partner/data/PartnerBattleStores.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Connect;

class PartnerBattleDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "partner/battle/download_battle.php";
    // A section the answer lacks keeps what was read last.
    static constexpr std::array<AnswerFieldRegistry::Field, 3> kAnswerFields { PartnerAnswerFields::kBattle,
        PartnerBattlePrivateRanking::kAnswerKey, PartnerBattleTopRanking::kAnswerKey };

    static PartnerBattleDownloadConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

protected:
    const char* getDumpKind() const override { return "PartnerBattleDownloadConnect"; }

private:
    PartnerBattleDownloadConnect() = default;
};

class PartnerBattleRewardDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "partner/battle/download_reward.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields { PartnerAnswerFields::kBattleRewardStates,
        AnswerFieldRegistry::Field(PartnerAnswerFields::kReward).by(PartnerAnswerFields::kBattleRewardsWriter) };

    static PartnerBattleRewardDownloadConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

protected:
    const char* getDumpKind() const override { return "PartnerBattleRewardDownloadConnect"; }

private:
    PartnerBattleRewardDownloadConnect() = default;
};

class PartnerBattleConnect {
public:
    static constexpr const char* kPath = "partner/battle/reward.php";
    // What this receipt handed out, even none: the last receipt's rewards
    // are never shown as this one's.
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields {
        PartnerAnswerFields::kBattleRewardStates,
        AnswerFieldRegistry::Field(PartnerAnswerFields::kReward).by(PartnerAnswerFields::kBattleReceiptWriter).orEmpty()
    };

    PartnerBattleConnect() = default;
    PartnerBattleConnect(const PartnerBattleConnect&) = delete;
    PartnerBattleConnect& operator=(const PartnerBattleConnect&) = delete;
    virtual ~PartnerBattleConnect() { *m_self = nullptr; }

    virtual void onErrorUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedUpdate() = 0;

    // "3,7,12": the ids in their order, no comma after the last.
    static std::string idText(const std::vector<std::uint32_t>& ids);
    void startReward(const std::vector<std::uint32_t>& ids, std::uint8_t kind);
    void callbackReward(Connect* client);

private:
    std::shared_ptr<PartnerBattleConnect*> m_self { std::make_shared<PartnerBattleConnect*>(this) };
};
