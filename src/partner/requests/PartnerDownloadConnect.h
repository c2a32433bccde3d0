#pragma once

// The whole partner state ("partner/download_start.php", nothing beyond the
// common parameters): the player's state, the pair or, without a partner,
// the invitations and sent requests, the partner and partner battle
// quests, the partner battle's setting and quest rules, and the exchange's
// counters and catalogue.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

class PartnerDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "partner/download_start.php";

    static PartnerDownloadConnect* create();
    bool init() override;

    void onConnectSuccess(VariantMap& answer) override;

    // Stores a download's answer. Every section replaces its store, and a
    // missing one (or one that is no map) empties that store alone: what the
    // answer lacks reads 0 or empty, never the last download's. Without a
    // partner the pair is not read and keeps the last one.
    static void writeAnswer(const VariantMap& answer);

protected:
    const char* getDumpKind() const override { return "PartnerDownloadConnect"; }

private:
    PartnerDownloadConnect() = default;
};
