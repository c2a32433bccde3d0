#pragma once

// The own guild: one guild record (BaseGuildMainData) and its members
// (BaseGuildMemberData), joined in the singleton GuildMainData; and the
// guild whose chat the full-screen chat shows (GuildChatData: its id is the
// chat room's parent, its name the title). The member list is also the
// member list inside the guild records of the non-member lists.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"
#include "avatar/data/UserAvatar.h"
#include "core/Variant.h"
#include "guild/data/GuildSingleton.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <vector>

// What every description of a guild holds, the own guild's and the
// outsiders' alike.
struct GuildSummary {
    std::uint32_t guild_id { 0 };
    std::uint32_t guild_master_avatar_id { 0 };
    std::string guild_name;
    std::uint8_t guild_recruitment_type { 0 };
    std::string guild_master_name;
    std::uint32_t guild_member_now { 0 };
    std::uint32_t guild_member_max { 0 };
    std::uint32_t guild_lv { 0 };
    std::uint8_t guild_league { 0 };
    std::uint8_t guild_battle_stance_id { 0 };
    std::uint8_t guild_chat_stance_id { 0 };
    std::uint8_t guild_equipment_stance_id { 0 };
    std::uint8_t guild_recruitment_stance_id { 0 };
    std::uint8_t guild_chat_flg { 0 };
    std::uint32_t guild_total_gc { 0 };
    std::uint8_t guild_gym_lv { 0 };
    std::uint8_t guild_cafe_lv { 0 };
    std::uint8_t guild_training_lv { 0 };
    std::uint8_t guild_spiritual_lv { 0 };
    // With the answer's "#n" as line breaks.
    std::string guild_comment;

    // From a guild map; missing keys read 0 or empty.
    static void read(GuildSummary& summary, const VariantMap& map);
};

class BaseGuildMainData {
public:
    struct Data : GuildSummary {
        // Shared by every copy of the record; null when the answer had none.
        engine::RefPtr<UserAvatar> guild_master_avatar_data;
    };

    virtual ~BaseGuildMainData() = default;

    // Replaces the record from a guild map (missing keys 0 or empty); the new
    // count is 1 when its "new_flg" is not 0.
    void setData(const VariantMap& map);
    virtual Data getData() const { return m_data; }
    virtual void setData(const Data& data) { m_data = data; }
    virtual std::uint32_t getNewCnt() const { return m_newCnt; }
    virtual void setNewCnt(std::uint32_t count) { m_newCnt = count; }

protected:
    BaseGuildMainData() = default;

private:
    Data m_data;
    std::uint32_t m_newCnt { 0 };
};

class BaseGuildMemberData {
public:
    struct MemberData {
        std::uint32_t own_id { 0 };
        std::uint32_t avatar_id { 0 };
        // Unix seconds.
        std::int32_t user_last_login_date { 0 };
        std::string user_name;
        std::uint8_t user_rank { 0 };
        AvatarAppearanceData user_avatar_appear_data;
        std::uint32_t total_gc { 0 };
        // Unix seconds.
        std::int32_t guild_regist_date { 0 };
        bool guild_master_flg { false };
        std::uint32_t battle_total_gp { 0 };
        std::uint32_t battle_rank { 0 };
        std::uint32_t battle_total_kill_cnt { 0 };
        std::uint32_t total_point { 0 };
    };

    virtual ~BaseGuildMemberData() = default;

    // One member map (missing keys 0 or empty).
    static MemberData readMember(const VariantMap& map);
    // The members of a map whose values are member maps (other values left
    // out), ordered: the master first, then the latest registration first.
    static std::vector<MemberData> readMembers(const VariantMap& map);
    // "最終プレイ:" and how long ago, by the server clock: above a day
    // "%d日前", up to an hour "%d分前", else "%d時間前".
    static std::string getLastLoginString(std::int32_t lastLogin);

    // Rebuilds the member list from readMembers; the list without the master
    // is built again when next asked for.
    void setAllMemberData(const VariantMap& map);
    virtual std::vector<MemberData> getMemberData() const { return m_members; }
    // Replaces the member list; the list without the master stays as it was.
    virtual void setMemberData(const std::vector<MemberData>& members) { m_members = members; }
    std::size_t getMemberDataNum() const { return m_members.size(); }

    // The members whose master flag is false, in member-list order, built
    // once after each setAllMemberData.
    void setExceptionMasterData();
    bool isExceptionMasterData();
    std::size_t getExceptionMasterDataNum();
    std::vector<MemberData> getExceptionMasterData();

protected:
    BaseGuildMemberData() = default;

private:
    std::vector<MemberData> m_members;
    std::vector<MemberData> m_exceptMaster;
    bool m_exceptMasterBuilt { false };
};

class GuildMainData final : public BaseGuildMainData,
                            public BaseGuildMemberData,
                            public GuildSingleton<GuildMainData> {
public:
    using BaseGuildMainData::setData;
    // A "guild_data" map: the record, its members from "guild_member_data",
    // and GuildChatData named after the guild (destroyed without a guild).
    void setAllData(const VariantMap& map);
    // In a guild, and the own avatar (UserData) is its master.
    bool isGuildMaster() const;
    // The guild has members besides the master.
    bool isMember() const { return getData().guild_member_now > 1; }

private:
    friend class GuildSingleton<GuildMainData>;
    GuildMainData() = default;
};

class GuildChatData final : public GuildSingleton<GuildChatData> {
public:
    struct Data {
        std::uint32_t guild_id { 0 };
        std::string guild_name;
    };

    Data getData() const { return m_data; }
    void setData(const Data& data) { m_data = data; }

private:
    friend class GuildSingleton<GuildChatData>;
    GuildChatData() = default;
    Data m_data;
};
