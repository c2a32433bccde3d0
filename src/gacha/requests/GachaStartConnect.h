#pragma once

// "gacha/download_gacha_start.php": run by the gacha top screen on every
// entry. It sends the check strings of the cached items ("chk": the stored
// gachas', the cautions' and the exchange line-up's), so that the server
// sends in full only what changed, and stores the answer: new check strings
// first, then the gacha list (none when not sent), the event chips (none when
// not sent) and the footer badge data, then the exchange line-up and the
// cautions, each of which, when not sent, keeps its copy and forgets its
// check string.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "event/data/EventAnswerFields.h"
#include "gacha/data/GachaAnswerFields.h"

#include <array>

class GachaStartConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "gacha/download_gacha_start.php";
    // The footer's own chips come after the answer's and win.
    static constexpr std::array<AnswerFieldRegistry::Field, 4> kAnswerFields { GachaAnswerFields::kCheckStrings,
        AnswerFieldRegistry::Field(GachaAnswerFields::kGachas).orEmpty(),
        AnswerFieldRegistry::Field(EventAnswerFields::kEventChip).orEmpty(), GachaAnswerFields::kFooter };

    ENGINE_CREATE_FUNC(GachaStartConnect)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    bool checkConnect() override;

private:
    GachaStartConnect() = default;
    const char* getDumpKind() const override { return "GachaStartConnect"; }
};
