#pragma once

// "guild/download_start.php": the whole guild state. Every key of the answer
// goes to its record in a fixed order; a missing or malformed key leaves that
// record in its empty state. The guild entry runs it before choosing a home,
// and so do the quest room search and the letter's destination picker, which
// read only the refreshed records.
//
// The master's player lists are written only for the master (as the guild
// record just read says); anyone else gets the outsiders' lists, and the
// master's lists keep what they held.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

class GuildDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/download_start.php";

    static GuildDownloadConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    // The answer's records, as onConnectSuccess writes them.
    static void writeAnswer(const VariantMap& answer);

private:
    GuildDownloadConnect() = default;
    const char* getDumpKind() const override { return "GuildDownloadConnect"; }
};
