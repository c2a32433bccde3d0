#pragma once

// The other players a player without a partner deals with: the requests
// other players sent him (invitations), the requests he sent, and his last
// search's results. Each list is the last answer's, newest last login
// first.
//
// Threads: main thread only.

#include "guild/data/GuildSingleton.h"

#include "avatar/data/AvatarAppearanceData.h"
#include "core/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

class BasePartnerNotEntryData {
public:
    struct Data {
        std::uint32_t own_id { 0 };
        std::uint32_t avatar_id { 0 }; // shown as the player id
        std::string user_name;
        std::uint8_t user_rank { 0 };
        std::int32_t user_total_point { 0 };
        std::int32_t user_hp { 0 };
        std::int32_t user_sp { 0 };
        std::int32_t user_atk { 0 };
        std::int32_t user_def { 0 };
        AvatarAppearanceData avatar_appear_data;
        std::uint8_t battle_stance_id { 0 };
        std::uint8_t chat_stance_id { 0 };
        std::string comment; // "#n" already turned into line feeds
        std::uint8_t user_usual_login_time { 0 };
        std::int32_t user_last_login_date { 0 }; // Unix seconds
    };

    virtual ~BasePartnerNotEntryData() = default;

    // Empties the list, then takes every entry of map whose value is a map
    // (keys mean nothing) and orders them by last login, newest first.
    virtual void setAllData(const VariantMap& map);
    // Missing keys read 0 or an empty text.
    static Data setData(const VariantMap& map);
    virtual std::vector<Data> getData() const { return m_list; }
    virtual void setData(const std::vector<Data>& list) { m_list = list; }
    bool isData() const { return !m_list.empty(); }
    std::size_t getDataNum() const { return m_list.size(); }

    static bool LastLoginDateSortDesc(const Data& a, const Data& b)
    {
        return a.user_last_login_date > b.user_last_login_date;
    }

    // The row's texts. Time since the last login by the server clock: above
    // a day "%d日前", above an hour "%d時間前", else "%d分前".
    static std::string getLastLoginAgoString(std::int32_t lastLogin);
    // A comment of more than 52 characters shows its first 50 and "……".
    static std::string getShortComment(const std::string& comment);
    // "未設定" for DEF_LOGIN_TIME_NONE, else the usual login hours' label.
    static std::string getUsualLoginTimeString(std::uint8_t loginTime);

protected:
    BasePartnerNotEntryData() = default;

private:
    std::vector<Data> m_list;
};

class PartnerNotEntryInviteData final : public BasePartnerNotEntryData,
                                        public GuildSingleton<PartnerNotEntryInviteData> {
public:
    // Also sets the invitation count to the number of invitations.
    void setAllData(const VariantMap& map) override;
    // Set alone by the login's download, which sends no invitations.
    virtual std::uint32_t getInviteCnt() const { return m_count; }
    virtual void setInviteCnt(std::uint32_t count) { m_count = count; }

private:
    friend class GuildSingleton<PartnerNotEntryInviteData>;
    PartnerNotEntryInviteData() = default;
    std::uint32_t m_count { 0 };
};

class PartnerNotEntryRequestData final : public BasePartnerNotEntryData,
                                         public GuildSingleton<PartnerNotEntryRequestData> {
private:
    friend class GuildSingleton<PartnerNotEntryRequestData>;
    PartnerNotEntryRequestData() = default;
};

class PartnerNotEntryRequestSearchData final : public BasePartnerNotEntryData,
                                               public GuildSingleton<PartnerNotEntryRequestSearchData> {
private:
    friend class GuildSingleton<PartnerNotEntryRequestSearchData>;
    PartnerNotEntryRequestSearchData() = default;
};
