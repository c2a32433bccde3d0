#pragma once

// A present box and its receipt log ("present/download_start.php", sending
// "present_kind"): "user_present" and "user_present_logs" replace the tables
// of the box the kind names (the partner box for DEF_PRESENT_KIND_PARTNER_BOX,
// else the own). A table whose key is missing or no map is left as it was.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "reward/data/RewardAnswerFields.h"

#include <array>
#include <cstdint>
#include <span>

class PresentDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "present/download_start.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields { RewardAnswerFields::kPresents,
        RewardAnswerFields::kPresentLogs };
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kPartnerAnswerFields {
        AnswerFieldRegistry::Field(RewardAnswerFields::kPresents).by(RewardAnswerFields::kPartnerPresents),
        AnswerFieldRegistry::Field(RewardAnswerFields::kPresentLogs).by(RewardAnswerFields::kPartnerPresentLogs) };

    static PresentDownloadConnect* create();
    bool init() override;

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    std::uint8_t getPresentKind() const { return m_presentKind; }
    void setPresentKind(std::uint8_t kind) { m_presentKind = kind; }

    // The fields of a box answer, by the box's kind.
    static std::span<const AnswerFieldRegistry::Field> answerFieldsOf(std::uint8_t presentKind);
    // The tables of the box of the kind from a box answer.
    static void writeBox(std::uint8_t presentKind, const VariantMap& answer);

protected:
    const char* getDumpKind() const override { return "PresentDownloadConnect"; }

private:
    PresentDownloadConnect() = default;

    std::uint8_t m_presentKind { 0 };
};
