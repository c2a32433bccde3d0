#include "guild/data/GuildAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "guild/data/GuildBattleData.h"
#include "guild/data/GuildBattleStores.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/GuildNotEntryData.h"
#include "guild/data/GuildRequestData.h"
#include "guild/data/UserGuild.h"
#include "guild/data/UserGuildTallies.h"

#include <cstdint>

void GuildAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    AnswerFieldRegistry::setWriter(UserGuild::kAnswerKey,
        [](const VariantMap& guild, const Context&) { UserGuild::getInstance()->setData(guild); });
    AnswerFieldRegistry::setWriter(UserGuildBattle::kAnswerKey,
        [](const VariantMap& tallies, const Context&) { UserGuildBattle::getInstance()->setData(tallies); });
    AnswerFieldRegistry::setWriter(
        kBattle, [](const VariantMap& battle, const Context&) { GuildBattleData::writeBaseBattleDataData(battle); });
    AnswerFieldRegistry::setWriter(GuildBattleRanking::kAnswerKey,
        [](const VariantMap& ranking, const Context&) { GuildBattleRanking::writeSection(ranking); });
    AnswerFieldRegistry::setWriter(
        kGuild, [](const VariantMap& guild, const Context&) { GuildMainData::getInstance()->setAllData(guild); });
    // A member's invitations are the guild's own business: the count is the player's alone.
    AnswerFieldRegistry::setValueWriter(kInviteCnt, [](const Variant& value, const Context&) {
        std::uint32_t count = 0;
        if (!UserGuild::getInstance()->isEntryGuild() && AnswerFieldRegistry::readCount(value, count))
            GuildNotEntryInviteData::getInstance()->setInviteCnt(count);
    });
    AnswerFieldRegistry::setWriter(kRequests, [](const VariantMap& requests, const Context&) {
        if (UserGuild::getInstance()->isEntryGuild())
            GuildEntryRequestData::getInstance()->setAllData(requests, BaseGuildEntryData::RegistDate);
        else
            GuildNotEntryRequestData::getInstance()->setAllData(requests);
    });
}
