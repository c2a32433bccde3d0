#pragma once

// The master's requests about the own guild:
// - GuildNameChangeConnect ("guild/entry/change_name.php", "guild_name"),
//   GuildCommentChangeConnect ("guild/entry/change_comment.php",
//   "guild_comment"): the text JSON-escaped; the answer's text goes into the
//   own guild record (the comment's "#n" as line breaks). The guild error
//   codes push the guild error notice for a changed name or comment.
// - GuildUpdateRecruitmentTypeConnect ("guild/entry/recruitment_type_conf.php"),
//   GuildUpdateChatConnect ("guild/entry/chat_setting_conf.php"),
//   GuildUpdateStanceConnect ("guild/entry/stance_conf.php"): the values in
//   decimal; the answer's values go into the own guild record.
// - GuildExpulsionConnect ("guild/entry/expulsion.php"): the answer's
//   "guild_data" replaces the own guild, its "cpu_guild_select_data" the
//   guild companions. GuildMasterChangeConnect ("guild/entry/change_master.php")
//   and GuildBreakupConnect ("guild/entry/breakup.php") read nothing: the
//   guild entry downloads the new state.
// An answer that lacks a value, or sends one that is no text or number,
// leaves the record's value as it was.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "guild/data/GuildAnswerFields.h"
#include "quest/data/QuestAnswerFields.h"

#include <array>
#include <cstdint>
#include <string>

// A request that sends one text.
class GuildTextChangeConnect : public ConnectBase {
public:
    VariantMap makePostData() override;
    void onConnectErr(std::int16_t code) override;

protected:
    GuildTextChangeConnect(const char* param, std::uint8_t errorKind)
        : m_param(param)
        , m_errorKind(errorKind)
    {
    }
    std::string m_text;

private:
    const char* m_param;
    std::uint8_t m_errorKind;
};

class GuildNameChangeConnect final : public GuildTextChangeConnect {
public:
    static constexpr const char* kPath = "guild/entry/change_name.php";
    static GuildNameChangeConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { AnswerFieldRegistry::Field(
        GuildAnswerFields::kName) };
    const std::string& getGuildName() const { return m_text; }
    void setGuildName(const std::string& name) { m_text = name; }

private:
    GuildNameChangeConnect();
    const char* getDumpKind() const override { return "GuildNameChangeConnect"; }
};

class GuildCommentChangeConnect final : public GuildTextChangeConnect {
public:
    static constexpr const char* kPath = "guild/entry/change_comment.php";
    static GuildCommentChangeConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { AnswerFieldRegistry::Field(
        GuildAnswerFields::kComment) };
    const std::string& getGuildComment() const { return m_text; }
    void setGuildComment(const std::string& comment) { m_text = comment; }

private:
    GuildCommentChangeConnect();
    const char* getDumpKind() const override { return "GuildCommentChangeConnect"; }
};

class GuildUpdateRecruitmentTypeConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/entry/recruitment_type_conf.php";
    static GuildUpdateRecruitmentTypeConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { AnswerFieldRegistry::Field(
        GuildAnswerFields::kRecruitmentType) };
    std::uint8_t getRecruitmentType() const { return m_type; }
    void setRecruitmentType(std::uint8_t type) { m_type = type; }

private:
    GuildUpdateRecruitmentTypeConnect() = default;
    const char* getDumpKind() const override { return "GuildUpdateRecruitmentTypeConnect"; }
    std::uint8_t m_type { 0 };
};

class GuildUpdateChatConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/entry/chat_setting_conf.php";
    static GuildUpdateChatConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { AnswerFieldRegistry::Field(
        GuildAnswerFields::kChatFlg) };
    void setChatFlg(std::uint8_t flag) { m_flag = flag; }

private:
    GuildUpdateChatConnect() = default;
    const char* getDumpKind() const override { return "GuildUpdateChatConnect"; }
    std::uint8_t m_flag { 0 };
};

class GuildUpdateStanceConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/entry/stance_conf.php";
    static GuildUpdateStanceConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 4> kAnswerFields {
        AnswerFieldRegistry::Field(GuildAnswerFields::kBattleStance).by(GuildAnswerFields::kGuildBattleStance),
        AnswerFieldRegistry::Field(GuildAnswerFields::kChatStance).by(GuildAnswerFields::kGuildChatStance),
        AnswerFieldRegistry::Field(GuildAnswerFields::kEquipmentStance).by(GuildAnswerFields::kGuildEquipmentStance),
        AnswerFieldRegistry::Field(GuildAnswerFields::kRecruitmentStance)
    };
    std::uint8_t getBattleStanceId() const { return m_battle; }
    void setBattleStanceId(std::uint8_t id) { m_battle = id; }
    std::uint8_t getChatStanceId() const { return m_chat; }
    void setChatStanceId(std::uint8_t id) { m_chat = id; }
    std::uint8_t getEquipmentStanceId() const { return m_equipment; }
    void setEquipmentStanceId(std::uint8_t id) { m_equipment = id; }
    std::uint8_t getRecruitmentStanceId() const { return m_recruitment; }
    void setRecruitmentStanceId(std::uint8_t id) { m_recruitment = id; }

private:
    GuildUpdateStanceConnect() = default;
    const char* getDumpKind() const override { return "GuildUpdateStanceConnect"; }
    std::uint8_t m_battle { 0 };
    std::uint8_t m_chat { 0 };
    std::uint8_t m_equipment { 0 };
    std::uint8_t m_recruitment { 0 };
};

// A request that names one player (a member, an invited player, one asking
// to join) by own id and avatar id.
class GuildMemberPickConnect : public ConnectBase {
public:
    VariantMap makePostData() override;

protected:
    GuildMemberPickConnect(const char* ownKey, const char* avatarKey)
        : m_ownKey(ownKey)
        , m_avatarKey(avatarKey)
    {
    }
    std::uint32_t m_ownId { 0 };
    std::uint32_t m_avatarId { 0 };

private:
    const char* m_ownKey;
    const char* m_avatarKey;
};

class GuildExpulsionConnect final : public GuildMemberPickConnect {
public:
    static constexpr const char* kPath = "guild/entry/expulsion.php";
    static GuildExpulsionConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;
    // Without a guild map the own guild stays as it was rather than empty.
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields { AnswerFieldRegistry::Field(
                                                                                   GuildAnswerFields::kGuild),
        AnswerFieldRegistry::Field(QuestAnswerFields::kCpuGuildSelect) };
    std::uint32_t getExpulsionOwnId() const { return m_ownId; }
    void setExpulsionOwnId(std::uint32_t id) { m_ownId = id; }
    std::uint32_t getExpulsionAvatarId() const { return m_avatarId; }
    void setExpulsionAvatarId(std::uint32_t id) { m_avatarId = id; }

private:
    GuildExpulsionConnect();
    const char* getDumpKind() const override { return "GuildExpulsionConnect"; }
};

class GuildMasterChangeConnect final : public GuildMemberPickConnect {
public:
    static constexpr const char* kPath = "guild/entry/change_master.php";
    static GuildMasterChangeConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;
    std::uint32_t getNewMasterOwnId() const { return m_ownId; }
    void setNewMasterOwnId(std::uint32_t id) { m_ownId = id; }
    std::uint32_t getNewMasterAvatarId() const { return m_avatarId; }
    void setNewMasterAvatarId(std::uint32_t id) { m_avatarId = id; }

private:
    GuildMasterChangeConnect();
    const char* getDumpKind() const override { return "GuildMasterChangeConnect"; }
};

class GuildBreakupConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/entry/breakup.php";
    static GuildBreakupConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

private:
    GuildBreakupConnect() = default;
    const char* getDumpKind() const override { return "GuildBreakupConnect"; }
};
