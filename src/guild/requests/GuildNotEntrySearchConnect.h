#pragma once

// "guild/not_entry/get_request_search.php": the guilds matching a part of a
// name (sent JSON-escaped; "" for any) and four stances (0 for any). The
// answer's "search_data" replaces the search list. The guild error codes
// push the guild error notice for a name in place of the shared error popup.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "guild/data/GuildAnswerFields.h"

#include <array>
#include <cstdint>
#include <string>

class GuildNotEntrySearchConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/not_entry/get_request_search.php";

    static GuildNotEntrySearchConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(GuildAnswerFields::kSearch).by(GuildAnswerFields::kGuildSearch).orEmpty()
    };
    void onConnectErr(std::int16_t code) override;

    const std::string& getGuildName() const { return m_guildName; }
    void setGuildName(const std::string& name) { m_guildName = name; }
    std::uint8_t getBattleStanceId() const { return m_battleStance; }
    void setBattleStanceId(std::uint8_t id) { m_battleStance = id; }
    std::uint8_t getChatStanceId() const { return m_chatStance; }
    void setChatStanceId(std::uint8_t id) { m_chatStance = id; }
    std::uint8_t getEquipmentStanceId() const { return m_equipmentStance; }
    void setEquipmentStanceId(std::uint8_t id) { m_equipmentStance = id; }
    std::uint8_t getRecruitmentStanceId() const { return m_recruitmentStance; }
    void setRecruitmentStanceId(std::uint8_t id) { m_recruitmentStance = id; }

private:
    GuildNotEntrySearchConnect() = default;
    const char* getDumpKind() const override { return "GuildNotEntrySearchConnect"; }
    std::string m_guildName;
    std::uint8_t m_battleStance { 0 };
    std::uint8_t m_chatStance { 0 };
    std::uint8_t m_equipmentStance { 0 };
    std::uint8_t m_recruitmentStance { 0 };
};
