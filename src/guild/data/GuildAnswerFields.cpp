/*
 * Ties the keys of a server answer to the guild records that keep them, by handing
 * AnswerFieldRegistry a small writer for each key. install() itself changes no record: the lambdas
 * reach a record or the file store only when a value arrives. Section writers pass on a whole map,
 * while value writers change one field, count or page number. Several writers pick their target by
 * state that other writers leave behind, such as the guild record, the player's membership or the
 * ranking kind, so those parts of an answer have to be written first.
 */
#include "guild/data/GuildAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "guild/data/GuildAnswerRead.h"
#include "guild/data/GuildBattleData.h"
#include "guild/data/GuildBattleRankingManager.h"
#include "guild/data/GuildBattleRewardStates.h"
#include "guild/data/GuildBattleStores.h"
#include "guild/data/GuildEquipmentData.h"
#include "guild/data/GuildEquipmentImageData.h"
#include "guild/data/GuildLogData.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/GuildNotEntryData.h"
#include "guild/data/GuildRequestData.h"
#include "guild/data/GuildSupportData.h"
#include "guild/data/GuildTradeData.h"
#include "guild/data/UserGuild.h"
#include "guild/data/UserGuildTallies.h"
#include "reward/data/RewardOperation.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Context = AnswerFieldRegistry::Context;

// The guild's side of the invitations, filled with RegistDate. The player searches in install()
// fill their list with Answer or LastLogin instead, so the second argument belongs to the source
// of the rows.
void masterInvites(const VariantMap& invites)
{
    GuildEntryInviteData::getInstance()->setAllData(invites, BaseGuildEntryData::RegistDate);
}

void masterRequests(const VariantMap& requests)
{
    GuildEntryRequestData::getInstance()->setAllData(requests, BaseGuildEntryData::RegistDate);
}

// An outsider's lists live in records of their own, so writing one leaves the master's lists as
// they were. Which side a section belongs to is decided by the writers in install(), not here.
void ownInvites(const VariantMap& invites)
{
    GuildNotEntryInviteData::getInstance()->setAllData(invites);
}

void ownRequests(const VariantMap& requests)
{
    GuildNotEntryRequestData::getInstance()->setAllData(requests);
}

// A text of the own guild's record, changed by the master's setting; a
// value that is no text keeps it.
template <typename Take> void setGuildText(std::string_view key, Take take)
{
    // take is captured by value because the writer is kept and runs after setGuildText has
    // returned.
    AnswerFieldRegistry::setValueWriter(key, [take](const Variant& value, const Context&) {
        if (!value.isString())
            return;
        GuildMainData* guild = GuildMainData::getInstance();
        // The record is copied, changed in one field and put back whole, so the other fields keep
        // their values and the change goes through setData.
        BaseGuildMainData::Data data = guild->getData();
        take(data, value);
        guild->setData(data);
    });
}

// A byte of a record that one answer value sets, kept when the value is no number.
template <typename Record, typename Data> void setByteField(std::string_view writer, std::uint8_t Data::*member)
{
    // The member pointer names the one field to change, which lets the same body serve the guild's
    // record and the player's. Record and Data have to belong together, or the template does not
    // compile.
    AnswerFieldRegistry::setValueWriter(writer, [member](const Variant& value, const Context&) {
        if (!value.isNumber())
            return;
        Record* record = Record::getInstance();
        auto data = record->getData();
        // The cast keeps the low 8 bits: 3 stays 3, while 256 would become 0.
        data.*member = static_cast<std::uint8_t>(ServerResponse::getIVal(value, 0));
        record->setData(data);
    });
}

// The page number of a log: as sent, 0 when the answer has none.
template <typename Log> void setPageField(std::string_view writer, void (GuildLogPage::*set)(std::uint32_t))
{
    // Unlike setByteField, this does not test for a number first: a value that getIVal cannot read
    // puts the page back to 0 instead of keeping the one from an earlier answer.
    AnswerFieldRegistry::setValueWriter(writer, [set](const Variant& value, const Context&) {
        (Log::getInstance()->*set)(static_cast<std::uint32_t>(ServerResponse::getIVal(value, 0)));
    });
}

} // namespace

// Has to run before the first answer that carries guild data, because the records below are filled
// from answers through these writers. GuildStartup::install() calls it as its last step.
void GuildAnswerFields::install()
{
    using Registry = AnswerFieldRegistry;
    // A list the server sends empty as [] is taken as a list too, as every
    // request took its lists before.
    constexpr auto list = Registry::Carried::MapOrList;
    Registry::setWriter(UserGuild::kAnswerKey,
        [](const VariantMap& guild, const Context&) { UserGuild::getInstance()->setData(guild); });
    Registry::setWriter(UserGuildBattle::kAnswerKey,
        [](const VariantMap& tallies, const Context&) { UserGuildBattle::getInstance()->setData(tallies); });
    // The battle's base data, settings and reward table go to the file store as whole maps.
    // GuildBattleData reads them back in its init(), so an object created earlier keeps its old
    // values until a new one is made.
    Registry::setWriter(
        kBattle, [](const VariantMap& battle, const Context&) { GuildBattleData::writeBaseBattleDataData(battle); });
    Registry::setWriter(
        kBattleSetting, [](const VariantMap& setting, const Context&) { GuildBattleData::writeSettingData(setting); },
        list);
    Registry::setWriter(GuildBattleRanking::kAnswerKey,
        [](const VariantMap& ranking, const Context&) { GuildBattleRanking::writeSection(ranking); });
    Registry::setWriter(kBattleRewardStates,
        [](const VariantMap& states, const Context&) { UserGuildBattleRewardData::writeData(states); });
    Registry::setWriter(
        kBattleRewardTable, [](const VariantMap& table, const Context&) { GuildBattleData::writeRewardData(table); },
        list);
    Registry::setWriter(
        kBattleRewardResult,
        [](const VariantMap& result, const Context&) { UserGuildBattleRewardResultData::writeData(result); }, list);
    // This record also answers isGuildMaster(), which the writers of kInvites and
    // kDownloadRequests ask, so in a download it has to be in place before those lists.
    Registry::setWriter(
        kGuild, [](const VariantMap& guild, const Context&) { GuildMainData::getInstance()->setAllData(guild); });

    Registry::setWriter(kEquipment,
        [](const VariantMap& facilities, const Context&) { GuildEquipmentData::getInstance()->setData(facilities); });
    Registry::setWriter(
        kEquipmentImages,
        [](const VariantMap& images, const Context&) { GuildEquipmentImageData::getInstance()->setAllData(images); },
        list);
    Registry::setWriter(
        kEquipmentExp,
        [](const VariantMap& exp, const Context&) { GuildEquipmentExpData::getInstance()->setAllData(exp); }, list);
    Registry::setWriter(kTradeCounts,
        [](const VariantMap& counts, const Context&) { UserGuildTrade::getInstance()->setAllData(counts); });
    Registry::setWriter(
        kTradeMaster, [](const VariantMap& master, const Context&) { GuildTradeMasterData::writeData(master); }, list);
    Registry::setWriter(
        kTradeReward,
        [](const VariantMap& reward, const Context&) {
            // The section is read as one single reward and kept as a model, not as a list of
            // rewards.
            UserGuildTrade::getInstance()->setRewardData(RewardOperation::getRewardModel(reward));
        },
        list);
    Registry::setWriter(kSupports,
        [](const VariantMap& active, const Context&) { GuildSupportData::getInstance()->setAllData(active); });
    Registry::setWriter(
        kSupportMaster, [](const VariantMap& master, const Context&) { GuildSupportMasterData::writeData(master); },
        list);

    Registry::setWriter(
        kLogInfo, [](const VariantMap& news, const Context&) { GuildLogInfoData::getInstance()->setAllData(news); },
        list);
    Registry::setWriter(
        kLogThanks,
        [](const VariantMap& letters, const Context&) { GuildLogThankData::getInstance()->setAllData(letters); }, list);
    // The letters on the page follow what the player has answered.
    Registry::setWriter(
        kThanksAnswered,
        [](const VariantMap& answered, const Context&) {
            // The answered letters are stored first because the next line reads them back from
            // UserGuildThank; the other way round, changeNice would work with the previous
            // answer's state.
            UserGuildThank::getInstance()->setAllData(answered);
            GuildLogThankData::getInstance()->changeNice(UserGuildThank::getInstance()->getData());
        },
        list);
    Registry::setWriter(
        kNice, [](const VariantMap& nice, const Context&) { GuildLogThankData::getInstance()->setNiceOneData(nice); },
        list);

    setGuildText(kName, [](BaseGuildMainData::Data& data, const Variant& name) {
        data.guild_name = ServerResponse::getString(name, "");
    });
    // The comment goes through guildComment, which turns "#n" into line breaks, so "Hello#nall" is
    // kept as two lines. The name above is taken as it came.
    setGuildText(kComment,
        [](BaseGuildMainData::Data& data, const Variant& comment) { data.guild_comment = guildComment(comment); });
    using Guild = BaseGuildMainData::Data;
    setByteField<GuildMainData>(kRecruitmentType, &Guild::guild_recruitment_type);
    setByteField<GuildMainData>(kChatFlg, &Guild::guild_chat_flg);
    // The guild's stances are registered under names ending in ":guild", because the plain keys
    // belong to the player's own wishes further down. Mixing them up would let the master's
    // setting overwrite the player's.
    setByteField<GuildMainData>(kGuildBattleStance, &Guild::guild_battle_stance_id);
    setByteField<GuildMainData>(kGuildChatStance, &Guild::guild_chat_stance_id);
    setByteField<GuildMainData>(kGuildEquipmentStance, &Guild::guild_equipment_stance_id);
    setByteField<GuildMainData>(kRecruitmentStance, &Guild::guild_recruitment_stance_id);
    using Player = UserGuild::Data;
    setByteField<UserGuild>(kInviteFlg, &Player::invite_flg);
    setByteField<UserGuild>(kBattleStance, &Player::battle_stance_id);
    setByteField<UserGuild>(kChatStance, &Player::chat_stance_id);
    setByteField<UserGuild>(kEquipmentStance, &Player::equipment_stance_id);
    // Both logs share the page setters of GuildLogPage; the template argument picks the instance,
    // so turning a page in one log leaves the other's numbers alone.
    setPageField<GuildLogInfoData>(kInfoNextPage, &GuildLogPage::setNowPage);
    setPageField<GuildLogInfoData>(kInfoPageMax, &GuildLogPage::setPageMax);
    setPageField<GuildLogThankData>(kThanksNextPage, &GuildLogPage::setNowPage);
    setPageField<GuildLogThankData>(kThanksPageMax, &GuildLogPage::setPageMax);
    // The kind is remembered in the manager because the rows that follow do not say which ranking
    // they belong to.
    Registry::setValueWriter(kRankingTypeWriter, [](const Variant& value, const Context&) {
        GuildBattleRankingManager::getInstance()->setRankingType(
            static_cast<std::uint8_t>(ServerResponse::getIVal(value, 0)));
    });
    Registry::setWriter(
        kRankingRowsWriter,
        [](const VariantMap& rows, const Context&) {
            // The rows are filed under the kind the manager holds at this moment. If they were
            // written before the kind, they would land in the ranking shown last.
            GuildBattleRankingManager* manager = GuildBattleRankingManager::getInstance();
            manager->setRankingAllData(manager->getRankingType(), rows, false);
        },
        list);
    // A negative page reads as none, not as a wrapped huge one.
    const auto rankingPage = [](void (GuildBattleRankingManager::*set)(std::uint32_t)) {
        // set is copied into the returned writer, since the parameter of rankingPage is gone by
        // the time an answer comes.
        return [set](const Variant& value, const Context&) {
            // The lower limit is applied while the number is still signed: -1 becomes 0. After the
            // cast it would already be 4294967295 and pass as a valid page.
            const auto page = static_cast<std::uint32_t>(std::max(0, ServerResponse::getIVal(value, 0)));
            (GuildBattleRankingManager::getInstance()->*set)(page);
        };
    };
    Registry::setValueWriter(kRankingNextPage, rankingPage(&GuildBattleRankingManager::setNowPage));
    Registry::setValueWriter(kRankingPageMax, rankingPage(&GuildBattleRankingManager::setPageMax));
    Registry::setValueWriter(kSearchRecruitmentType, [](const Variant& value, const Context&) {
        // Keeps the low 8 bits, so 257 is stored as 1. A value that cannot be read stores 0 here,
        // where setByteField would keep the old type.
        const auto type = static_cast<std::uint8_t>(ServerResponse::getIVal(value, 0) & 0xff);
        GuildNotEntryRequestSearchData::getInstance()->setRecruitmentType(type);
    });

    // A member's invitations are the guild's own business: the count is the player's alone.
    Registry::setValueWriter(kInviteCnt, [](const Variant& value, const Context&) {
        std::uint32_t count = 0;
        // Membership comes from the player's guild record, so that record has to be current. When
        // readCount refuses the value, the count from before stays.
        if (!UserGuild::getInstance()->isEntryGuild() && AnswerFieldRegistry::readCount(value, count))
            GuildNotEntryInviteData::getInstance()->setInviteCnt(count);
    });
    // Membership decides here, not the role: requests sent to a member go to the guild's list even
    // if that member is not the master.
    Registry::setWriter(kRequests, [](const VariantMap& requests, const Context&) {
        (UserGuild::getInstance()->isEntryGuild() ? masterRequests : ownRequests)(requests);
    });
    // The download's lists follow the guild record written before them: the
    // master's lists for the master, the player's own for anyone else.
    Registry::setWriter(
        kInvites,
        [](const VariantMap& invites, const Context&) {
            (GuildMainData::getInstance()->isGuildMaster() ? masterInvites : ownInvites)(invites);
        },
        list);
    // The same kind of rows as kRequests, but chosen by role: a member who is not the master gets
    // them in the player's own list.
    Registry::setWriter(
        kDownloadRequests,
        [](const VariantMap& requests, const Context&) {
            (GuildMainData::getInstance()->isGuildMaster() ? masterRequests : ownRequests)(requests);
        },
        list);
    // Fits a function that takes only the map to the registry's form, which also passes a context.
    const auto asWriter = [](void (*write)(const VariantMap&)) {
        return [write](const VariantMap& section, const Context&) { write(section); };
    };
    // These four names already say whose list is meant, so they consult neither role nor
    // membership and do not depend on what was written before.
    Registry::setWriter(kMasterInvites, asWriter(masterInvites), list);
    Registry::setWriter(kMasterRequests, asWriter(masterRequests), list);
    Registry::setWriter(kOwnInvites, asWriter(ownInvites), list);
    Registry::setWriter(kOwnRequests, asWriter(ownRequests), list);

    Registry::setWriter(
        kGuildSearch,
        [](const VariantMap& guilds, const Context&) {
            GuildNotEntryRequestSearchData::getInstance()->setAllData(guilds);
        },
        list);
    // The search by id and the search by stance fill the same list; they differ only in the second
    // argument. The failed rows below are counted against that list.
    Registry::setWriter(
        kPlayerIdSearch,
        [](const VariantMap& players, const Context&) {
            GuildEntryInviteSearchData::getInstance()->setAllData(players, BaseGuildEntryData::Answer);
        },
        list);
    Registry::setWriter(
        kPlayerStanceSearch,
        [](const VariantMap& players, const Context&) {
            GuildEntryInviteSearchData::getInstance()->setAllData(players, BaseGuildEntryData::LastLogin);
        },
        list);
    // The rows of the player search whose invitation failed, counted from 1
    // by the server; rows beyond the list are left out. They tell this
    // answer alone: anything but a list names none.
    Registry::setValueWriter(kInviteErrors, [](const Variant& value, const Context&) {
        GuildEntryInviteSearchData* search = GuildEntryInviteSearchData::getInstance();
        // The list must still be the one the invitations were sent from, because the server's row
        // numbers are checked against its present length.
        const std::size_t count = search->getDataNum();
        std::vector<std::uint32_t> failed;
        for (const auto& [key, row] : ServerResponse::getMap(value)) {
            const std::int32_t number = ServerResponse::getIVal(row, 0);
            // With 3 players listed and 0, 1, 3 and 4 sent, 1 and 3 pass and are stored as the
            // indexes 0 and 2. The lower limit also keeps 0 from wrapping to 4294967295 in the
            // subtraction.
            if (number >= 1 && static_cast<std::size_t>(number) <= count)
                failed.push_back(static_cast<std::uint32_t>(number - 1));
        }
        // Set even when failed is empty, which clears the marks of an earlier answer.
        search->setErrorIndexData(failed);
    });
}
