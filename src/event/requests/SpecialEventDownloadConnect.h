#pragma once

// The running special events' state and the files they need
// ("special_event/download_start.php"): the answer's "special_event_data"
// rebuilds the registry (an answer without it leaves no event), its
// "resource_data" goes to the resource manager's background merge (an
// empty list without it). The request adds no parameters of its own.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "data/DataAnswerFields.h"
#include "event/data/SpecialEventData.h"

#include <array>

class SpecialEventDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "special_event/download_start.php";
    // Both are the whole truth of this answer: absent, nothing runs and nothing is fetched.
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields {
        AnswerFieldRegistry::Field(SpecialEventData::kAnswerKey).orEmpty(),
        AnswerFieldRegistry::Field(DataAnswerFields::kResources).orEmpty() };

    static SpecialEventDownloadConnect* create();
    bool init() override;

    void onConnectSuccess(VariantMap& answer) override;

protected:
    const char* getDumpKind() const override { return "SpecialEventDownloadConnect"; }

private:
    SpecialEventDownloadConnect() = default;
};
