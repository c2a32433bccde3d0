#pragma once

// The raid help requests the player can see: one record per request (its
// room, who asked and whom, the boss's level and HP, the players joined, the
// join-battle state for the player, its two dates), and their stored list
// "USERHRD.plist" (keys "0".."n-1" place the entries; any other key places
// none). The joined-battles answer merges into the list by room name.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"
#include "core/Variant.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <vector>

class UserSpecialEventRaidHelpRequestDataBase final : public engine::Ref {
public:
    static UserSpecialEventRaidHelpRequestDataBase* create(const VariantMap& map);

    const std::string& getRoomName() const { return m_roomName; }
    std::uint8_t getHelpRequestKind() const { return m_helpRequestKind; }
    std::uint8_t getState() const { return m_state; }
    std::uint32_t getAvatarId() const { return m_avatarId; }
    const std::string& getName() const { return m_name; }
    std::uint8_t getRank() const { return m_rank; }
    AvatarAppearanceData getAppearData() const { return m_appearance; }
    std::int32_t getSubjugationLv() const { return m_subjugationLv; }
    std::int32_t getHpNow() const { return m_hpNow; }
    std::int32_t getHpMax() const { return m_hpMax; }
    std::uint8_t getJoinNum() const { return m_joinNum; }
    std::int32_t getTimeLimitDate() const { return m_timeLimitDate; }
    std::int32_t getUpdateDate() const { return m_updateDate; }

    bool isHelpRequestKindPartner() const;
    bool isHelpRequestKindGuild() const;
    bool isHelpRequestKindFriend() const;
    bool isHelpRequestKindOther() const;
    // Seconds until the running battle ends, and until the challenge window
    // closes, by the server clock; negative once past.
    std::int32_t getTimeLimitDateRemainTime() const;
    std::int32_t getUpdateDateRemainTime() const;

private:
    UserSpecialEventRaidHelpRequestDataBase() = default;
    bool init(const VariantMap& map);

    std::string m_roomName;
    std::uint8_t m_helpRequestKind { 0 };
    std::uint8_t m_state { 0 };
    std::uint32_t m_avatarId { 0 };
    std::string m_name;
    std::uint8_t m_rank { 0 };
    AvatarAppearanceData m_appearance;
    std::int32_t m_subjugationLv { 0 };
    std::int32_t m_hpNow { 0 };
    std::int32_t m_hpMax { 0 };
    std::uint8_t m_joinNum { 0 };
    std::int32_t m_timeLimitDate { 0 };
    std::int32_t m_updateDate { 0 };
};

using UserSpecialEventRaidHelpRequestList = std::vector<engine::RefPtr<UserSpecialEventRaidHelpRequestDataBase>>;

class UserSpecialEventRaidHelpRequestData final : public engine::Ref {
public:
    static constexpr const char* kFile = "USERHRD.plist";

    // Reads the stored list afresh.
    static UserSpecialEventRaidHelpRequestData* create();

    UserSpecialEventRaidHelpRequestList getHelpRequestData() const { return m_requests; }
    // The own avatar's request; null when there is none.
    UserSpecialEventRaidHelpRequestDataBase* getMyData() const;
    UserSpecialEventRaidHelpRequestDataBase* getData(const std::string& roomName) const;
    // Whether one more raid battle may be joined: fewer than
    // DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_MAX requests (the own one
    // included) are in a state other than NONE.
    bool isJoinBattle() const;

    // Replaces the stored list.
    static bool writeData(const VariantMap& map);
    // Replaces the stored entries whose room the map names again; rooms not
    // stored are dropped. An empty store takes the map whole; an empty map
    // changes nothing.
    static bool updateWriteData(const VariantMap& map);

private:
    UserSpecialEventRaidHelpRequestData() = default;
    bool init();

    UserSpecialEventRaidHelpRequestList m_requests;
};
