#pragma once

// "guild/download_start.php": the whole guild state. Every key of the answer
// goes to its record in a fixed order. A missing list or table leaves its
// record empty; a missing or malformed record of the player's own (the
// player's guild state, the guild, its facilities, supports and exchange
// counters) keeps what it held, so a short answer never shows a member as
// guildless or the guild's purchases as gone. The guild entry runs it before choosing a home,
// and so do the quest room search and the letter's destination picker, which
// read only the refreshed records.
//
// The master's player lists are written only for the master (as the guild
// record just read says); anyone else gets the outsiders' lists, and the
// master's lists keep what they held.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "data/DataAnswerFields.h"
#include "guild/data/GuildAnswerFields.h"
#include "guild/data/UserGuild.h"
#include "quest/data/QuestAnswerFields.h"
#include "room/screens/RoomBgBase.h"

#include <array>

class GuildDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/download_start.php";

    static GuildDownloadConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    using Field = AnswerFieldRegistry::Field;
    using Fields = GuildAnswerFields;
    static constexpr std::array<Field, 17> kAnswerFields { Field(UserGuild::kAnswerKey), Field(Fields::kGuild),
        Field(Fields::kInvites).orEmpty(), Field(Fields::kRequests).by(Fields::kDownloadRequests).orEmpty(),
        Field(Fields::kEquipment), Field(Fields::kEquipmentImages).orEmpty(), Field(Fields::kEquipmentExp).orEmpty(),
        Field(Fields::kBattleSetting).orEmpty(), Field(QuestAnswerFields::kGuildQuests).orEmpty(),
        Field(QuestAnswerFields::kGuildBattleQuests).orEmpty(), Field(Fields::kTradeCounts),
        Field(Fields::kTradeMaster).orEmpty(), Field(Fields::kSupports), Field(Fields::kSupportMaster).orEmpty(),
        Field(QuestAnswerFields::kCpuGuildSelect).orEmpty(), Field(RoomBgGuild::kAnswerKey).orEmpty(),
        Field(DataAnswerFields::kResources).orEmpty() };

private:
    GuildDownloadConnect() = default;
    const char* getDumpKind() const override { return "GuildDownloadConnect"; }
};
