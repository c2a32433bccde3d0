#pragma once

// The whole partner state ("partner/download_start.php", nothing beyond the
// common parameters): the player's state, the pair or, without a partner,
// the invitations and sent requests, the partner and partner battle
// quests, the partner battle's setting and quest rules, and the exchange's
// counters and catalogue.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "partner/data/PartnerAnswerFields.h"
#include "partner/data/PartnerTradeData.h"
#include "partner/data/UserPartner.h"
#include "quest/data/QuestAnswerFields.h"

#include <array>

class PartnerDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "partner/download_start.php";

    // Every section replaces its store, and a missing one empties that store
    // alone: what the answer lacks reads 0 or empty, never the last
    // download's. The state chooses which of the next two lists is read:
    // without a partner the pair is not read and keeps the last one.
    using Field = AnswerFieldRegistry::Field;
    static constexpr std::array<Field, 1> kStateFields { Field(UserPartner::kAnswerKey).orEmpty() };
    static constexpr std::array<Field, 1> kPairFields {
        Field(PartnerAnswerFields::kPair).by(PartnerAnswerFields::kPairWhole).orEmpty()
    };
    static constexpr std::array<Field, 2> kNotEntryFields { Field(PartnerAnswerFields::kInvites).orEmpty(),
        Field(PartnerAnswerFields::kRequests).by(PartnerAnswerFields::kRequestsWhole).orEmpty() };
    static constexpr std::array<Field, 6> kAnswerFields { Field(QuestAnswerFields::kPartnerQuests).orEmpty(),
        Field(QuestAnswerFields::kPartnerBattleQuests).orEmpty(),
        Field(PartnerAnswerFields::kBattle).by(PartnerAnswerFields::kBattleSettingWriter).orEmpty(),
        Field(PartnerAnswerFields::kBattleRules).orEmpty(), Field(UserPartnerTrade::kAnswerKey).orEmpty(),
        Field(PartnerAnswerFields::kTradeMaster).orEmpty() };

    static PartnerDownloadConnect* create();
    bool init() override;

    void onConnectSuccess(VariantMap& answer) override;

protected:
    const char* getDumpKind() const override { return "PartnerDownloadConnect"; }

private:
    PartnerDownloadConnect() = default;
};
