#pragma once

// The help request of the raid battle the player is in, as the battle
// download and the battle socket's help-request message send it, stored as
// "USERBHRD.plist"; the battle's help-request popup reads its kind bits.
//
// Threads: main thread only.

#include "event/data/UserSpecialEventRaidHelpRequestData.h"

class UserSpecialEventRaidBattleHelpRequestData final : public engine::Ref {
public:
    static constexpr const char* kFile = "USERBHRD.plist";

    // Reads the stored map afresh.
    static UserSpecialEventRaidBattleHelpRequestData* create();
    UserSpecialEventRaidHelpRequestDataBase* getHelpRequestData() const { return m_request.get(); }

    static bool writeData(const VariantMap& map);
    static VariantMap readData();

private:
    UserSpecialEventRaidBattleHelpRequestData() = default;
    bool init();

    engine::RefPtr<UserSpecialEventRaidHelpRequestDataBase> m_request;
};
