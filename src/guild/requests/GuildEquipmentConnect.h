#pragma once

// An investment of guild coins into one facility
// ("guild/entry/equipment_investment.php", "equipment_id" and "investment"
// in decimal): the answer's guild state, own guild and facilities, each
// when the answer has it.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "core/Variant.h"
#include "guild/data/GuildAnswerFields.h"
#include "guild/data/UserGuild.h"

#include <array>
#include <cstdint>

class GuildEquipmentConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/entry/equipment_investment.php";
    static GuildEquipmentConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    // A part the answer lacks keeps its record: zeroing the facilities or
    // the guild would show a level drop that never happened.
    using Field = AnswerFieldRegistry::Field;
    static constexpr std::array<Field, 3> kAnswerFields { Field(UserGuild::kAnswerKey),
        Field(GuildAnswerFields::kGuild), Field(GuildAnswerFields::kEquipment) };

    void setEquipmentId(std::uint32_t id) { m_equipmentId = id; }
    std::uint32_t getInvestment() const { return m_investment; }
    void setInvestment(std::uint32_t amount) { m_investment = amount; }

private:
    GuildEquipmentConnect() = default;
    const char* getDumpKind() const override { return "GuildEquipmentConnect"; }
    std::uint32_t m_equipmentId { 0 };
    std::uint32_t m_investment { 0 };
};
