/*
 * Binds each partner field of a server answer to the object that keeps it. install() runs five
 * groups of registrations with AnswerFieldRegistry; a registered writer takes the value, converts
 * it where needed and hands it to a singleton or a static store writer. The writers look their
 * singleton up when they are called, so registration itself touches no partner record. Several
 * answer keys have more than one meaning, and there the writer's name decides which record
 * receives the value. Sections registered with kWhole are written even when the answer holds
 * something other than a map.
 */
#include "partner/data/PartnerAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "partner/data/PartnerBattleData.h"
#include "partner/data/PartnerBattleRankingManager.h"
#include "partner/data/PartnerBattleRewardStates.h"
#include "partner/data/PartnerBattleStores.h"
#include "partner/data/PartnerLogInfoData.h"
#include "partner/data/PartnerMainData.h"
#include "partner/data/PartnerNotEntryData.h"
#include "partner/data/PartnerScoutData.h"
#include "partner/data/PartnerTradeData.h"
#include "partner/data/UserPartner.h"
#include "reward/data/RewardOperation.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using Context = AnswerFieldRegistry::Context;

// A list or an outcome the answer is the whole of is written whole; a record
// the player holds is replaced only by a map.
constexpr auto kWhole = AnswerFieldRegistry::Carried::Whole;

// A whole number as ServerResponse reads it: anything else is 0.
void setNumberWriter(std::string_view field, void (*write)(std::int32_t number))
{
    // write is a plain function pointer captured by value, so only functions and lambdas without
    // captures can be passed. A value that is no number still reaches write, as 0.
    AnswerFieldRegistry::setValueWriter(
        field, [write](const Variant& value, const Context&) { write(ServerResponse::getIVal(value, 0)); });
}

// One of the partner state's stances, kept in its byte.
void setStanceWriter(std::string_view field, std::uint8_t UserPartner::Data::*stance)
{
    // The member pointer is captured by value because the writer is called long after this
    // function has returned.
    AnswerFieldRegistry::setValueWriter(field, [stance](const Variant& value, const Context&) {
        // The state is copied, one byte is changed and the whole record is put back, so a writer
        // for one stance leaves the other two as they were.
        UserPartner::Data state = UserPartner::getInstance()->getData();
        // Only the low eight bits are kept: 3 stays 3, while 258 would be kept as 2.
        state.*stance = static_cast<std::uint8_t>(ServerResponse::getIVal(value, 0));
        UserPartner::getInstance()->setData(state);
    });
}

void installPair()
{
    // One lambda serves both names of the pair. They differ only in the carried mode: under kPair
    // a value that is no map leaves the held pair alone, under kPairWhole it replaces it.
    const auto pair = [](const VariantMap& section) { PartnerMainData::getInstance()->setAllData(section); };
    AnswerFieldRegistry::setSectionWriter(PartnerAnswerFields::kPair, pair);
    AnswerFieldRegistry::setSectionWriter(PartnerAnswerFields::kPairWhole, pair, kWhole);
    // Changes the tag name inside the pair already held. The other fields go back as they were
    // read, so this writer must not build a fresh record.
    AnswerFieldRegistry::setValueWriter(PartnerAnswerFields::kTagNameWriter, [](const Variant& value, const Context&) {
        BasePartnerMainData::Data pair = PartnerMainData::getInstance()->getData();
        pair.tag_name = ServerResponse::getString(value, "");
        PartnerMainData::getInstance()->setData(pair);
    });
    AnswerFieldRegistry::setSectionWriter(
        PartnerAnswerFields::kLog, [](const VariantMap& log) { PartnerLogInfoData::getInstance()->setAllData(log); },
        kWhole);
    setNumberWriter(PartnerAnswerFields::kLogPageWriter,
        [](std::int32_t page) { PartnerLogInfoData::getInstance()->setNowPage(static_cast<std::uint32_t>(page)); });
    setNumberWriter(PartnerAnswerFields::kLogPageMaxWriter,
        [](std::int32_t pages) { PartnerLogInfoData::getInstance()->setPageMax(static_cast<std::uint32_t>(pages)); });
    // Replaces the state from a map, whereas the stance writers below change single bytes of the
    // state already held.
    AnswerFieldRegistry::setSectionWriter(
        UserPartner::kAnswerKey, [](const VariantMap& state) { UserPartner::getInstance()->setData(state); });
    // Whether the server also pushed the quest invitation to the partner.
    AnswerFieldRegistry::setValueWriter(PartnerAnswerFields::kPushFlg, [](const Variant& flag, const Context&) {
        UserPartner::getInstance()->setPushFlg(static_cast<std::uint8_t>(ServerResponse::getIVal(flag, 0) & 0xff));
    });
    setStanceWriter(PartnerAnswerFields::kInviteFlgWriter, &UserPartner::Data::invite_flg);
    setStanceWriter(PartnerAnswerFields::kBattleStanceWriter, &UserPartner::Data::battle_stance_id);
    setStanceWriter(PartnerAnswerFields::kChatStanceWriter, &UserPartner::Data::chat_stance_id);
}

void installNotEntry()
{
    // Unlike the fields that go through setNumberWriter, a value readCount refuses is not turned
    // into 0: the stored count stays as it was.
    AnswerFieldRegistry::setValueWriter(PartnerAnswerFields::kInviteCnt, [](const Variant& value, const Context&) {
        std::uint32_t count = 0;
        if (AnswerFieldRegistry::readCount(value, count))
            PartnerNotEntryInviteData::getInstance()->setInviteCnt(count);
    });
    AnswerFieldRegistry::setSectionWriter(
        PartnerAnswerFields::kInvites,
        [](const VariantMap& invites) { PartnerNotEntryInviteData::getInstance()->setAllData(invites); }, kWhole);
    // Shared by the two request names in the same way as the pair's lambda: only the kWhole
    // registration lets a value that is no map replace the requests held.
    const auto requests = [](const VariantMap& sent) { PartnerNotEntryRequestData::getInstance()->setAllData(sent); };
    AnswerFieldRegistry::setSectionWriter(PartnerAnswerFields::kRequests, requests);
    AnswerFieldRegistry::setSectionWriter(PartnerAnswerFields::kRequestsWhole, requests, kWhole);
    AnswerFieldRegistry::setSectionWriter(
        PartnerAnswerFields::kSearchWriter,
        [](const VariantMap& found) { PartnerNotEntryRequestSearchData::getInstance()->setAllData(found); }, kWhole);
}

void installTrade()
{
    // Registered without kWhole, so an answer whose counters are no map leaves the held ones in
    // place.
    AnswerFieldRegistry::setSectionWriter(UserPartnerTrade::kAnswerKey,
        [](const VariantMap& counters) { UserPartnerTrade::getInstance()->setAllData(counters); });
    AnswerFieldRegistry::setSectionWriter(
        PartnerAnswerFields::kTradeMaster, [](const VariantMap& trades) { PartnerTradeMasterData::writeData(trades); },
        kWhole);
    // The reward is turned into a RewardModel before it is kept. The same answer key also feeds
    // the two battle writers in installBattle, so a request has to name this writer for an
    // exchange.
    AnswerFieldRegistry::setSectionWriter(
        PartnerAnswerFields::kTradeRewardWriter,
        [](const VariantMap& reward) {
            UserPartnerTrade::getInstance()->setRewardData(RewardOperation::getRewardModel(reward));
        },
        kWhole);
}

void installScout()
{
    AnswerFieldRegistry::setSectionWriter(
        PartnerScoutData::kAnswerKey, [](const VariantMap& scout) { PartnerScoutData::getInstance()->setData(scout); },
        kWhole);
    AnswerFieldRegistry::setSectionWriter(
        PartnerScoutGuardianData::kAnswerKey,
        [](const VariantMap& guardians) { PartnerScoutGuardianData::getInstance()->setData(guardians); }, kWhole);
    AnswerFieldRegistry::setSectionWriter(
        PartnerScoutLogsData::kAnswerKey,
        [](const VariantMap& logs) { PartnerScoutLogsData::getInstance()->setAllData(logs); }, kWhole);
    // The count is clamped before the cast to unsigned: -3 is stored as 0, where the cast alone
    // would give 4294967293.
    setNumberWriter(PartnerScoutLogsData::kCountKey, [](std::int32_t count) {
        PartnerScoutLogsData::getInstance()->setCnt(static_cast<std::uint32_t>(std::max(0, count)));
    });
    // Kept in PartnerScoutData beside the scout section, but set through its own call, so the flag
    // can arrive without that section.
    AnswerFieldRegistry::setValueWriter(
        PartnerAnswerFields::kScoutResultFlgWriter, [](const Variant& value, const Context&) {
            PartnerScoutData::getInstance()->setResultFlg(ServerResponse::getBool(value, false));
        });
    AnswerFieldRegistry::setSectionWriter(
        PartnerScoutNpcData::kTextKey,
        [](const VariantMap& texts) { PartnerScoutNpcData::getInstance()->setNpcTextData(texts); }, kWhole);
    AnswerFieldRegistry::setSectionWriter(
        PartnerScoutNpcData::kJudgeKey,
        [](const VariantMap& judges) { PartnerScoutNpcData::getInstance()->setNpcJudgeData(judges); }, kWhole);
}

void installBattle()
{
    // The same answer key has two meanings: under its plain name the map goes to the base battle
    // data, under kBattleSettingWriter to the settings.
    AnswerFieldRegistry::setSectionWriter(PartnerAnswerFields::kBattle,
        [](const VariantMap& battle) { PartnerBattleData::writeBaseBattleDataData(battle); });
    AnswerFieldRegistry::setSectionWriter(
        PartnerAnswerFields::kBattleSettingWriter,
        [](const VariantMap& settings) { PartnerBattleData::writeSettingData(settings); }, kWhole);
    AnswerFieldRegistry::setSectionWriter(
        PartnerAnswerFields::kBattleRules,
        [](const VariantMap& rules) { PartnerBattleRuleData::getInstance()->setAllData(rules); }, kWhole);
    // Both rankings go straight to static functions of the ranking manager, and only a map reaches
    // them, as neither is registered as whole.
    AnswerFieldRegistry::setSectionWriter(
        PartnerBattlePrivateRanking::kAnswerKey, PartnerBattleRankingManager::writePrivate);
    AnswerFieldRegistry::setSectionWriter(PartnerBattleTopRanking::kAnswerKey, PartnerBattleRankingManager::writeTop);
    AnswerFieldRegistry::setSectionWriter(PartnerAnswerFields::kBattleRewardStates,
        [](const VariantMap& states) { UserPartnerBattleRewardData::writeData(states); });
    // The rewards on offer are replaced only by a map, while the receipt below is taken whole, as
    // the outcome of one request. Both arrive under "reward_data" and end in different stores.
    AnswerFieldRegistry::setSectionWriter(PartnerAnswerFields::kBattleRewardsWriter,
        [](const VariantMap& rewards) { PartnerBattleData::writeRewardData(rewards); });
    AnswerFieldRegistry::setSectionWriter(
        PartnerAnswerFields::kBattleReceiptWriter,
        [](const VariantMap& received) { UserPartnerBattleRewardResultData::writeData(received); }, kWhole);
}

} // namespace

// No group reads what another registers. A new partner field needs its key in the header and a
// registration in one of these groups, or its value reaches no record.
void PartnerAnswerFields::install()
{
    installPair();
    installNotEntry();
    installTrade();
    installScout();
    installBattle();
}
