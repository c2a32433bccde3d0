#pragma once

// So far the least of the raid battles with help requests that the player
// takes part in: the map the last battle download sent, kept for the run.
// Its records, its store and the help-request popups come with the special
// event feature.
//
// Threads: main thread only.

#include "core/Variant.h"

class UserSpecialEventRaidBattleHelpRequestData final {
public:
    static void writeData(const VariantMap& map);
    static VariantMap readData();

private:
    UserSpecialEventRaidBattleHelpRequestData() = delete;
};
