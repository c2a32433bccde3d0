/*
 * Sends the figures of a finished battle and spreads the answer over a new BattleResult and the
 * game's stores. startResultDownload keeps the quest kind, builds the parameters from the
 * evaluation and posts them; a successful answer reaches callbackBattleResultDownload, an error
 * code the owner's error hook. The callback fills the record, writes the fields that fieldsOf
 * lists for the kept quest kind, and calls the finish hook last, so the owner finds the stores
 * already written. The point reader is one static function shared by all instances and has to be
 * set before the parameters are built for its totals to count.
 */
#include "battle/requests/BattleResultDownload.h"

#include "battle/engine/BattleEvaluation.h"
#include "battle/flow/BattleResult.h"
#include "battle/requests/BattleRequestPost.h"

#include "avatar/data/AvatarAnswerFields.h"
#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "data/DataAnswerFields.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "equip/data/UserEquipmentRepository.h"
#include "event/data/EventAnswerFields.h"
#include "event/data/SpecialEventData.h"
#include "friend/data/FriendApply.h"
#include "guild/data/GuildAnswerFields.h"
#include "guild/data/GuildBattleStores.h"
#include "guild/data/UserGuild.h"
#include "guild/data/UserGuildTallies.h"
#include "partner/data/PartnerAnswerFields.h"
#include "partner/data/PartnerBattleStores.h"
#include "partner/data/UserPartner.h"
#include "quest/data/QuestAnswerFields.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/data/UserUnlockSystem.h"

#include "device/Tapjoy.h"
#include "engine/RefPtr.h"

#include <string>
#include <utility>

namespace {

// A static inside a function is built on the first call, so a reader can be set from another
// file's static initialiser without depending on initialisation order.
BattleResultDownload::PointReader& pointReader()
{
    static BattleResultDownload::PointReader reader;
    return reader;
}

std::string decimal(std::uint32_t value)
{
    return std::to_string(value);
}

VariantMap totalsMap(const BattleResultDownload::PointTotals& totals)
{
    return VariantMap {
        { "damage", decimal(totals.damage) },
        { "heal", decimal(totals.heal) },
        { "buff", decimal(totals.buff) },
        { "debuff", decimal(totals.debuff) },
        { "damage_point", decimal(totals.damage_point) },
        { "heal_point", decimal(totals.heal_point) },
        { "buff_point", decimal(totals.buff_point) },
        { "debuff_point", decimal(totals.debuff_point) },
    };
}

} // namespace

void BattleResultDownload::setPointReader(PointReader reader)
{
    pointReader() = std::move(reader);
}

// An empty reader is tested for first, since calling an empty std::function throws
// std::bad_function_call.
BattleResultDownload::PointAggregate BattleResultDownload::readPoints(const BattleEvaluation& evaluation)
{
    return pointReader() ? pointReader()(evaluation) : PointAggregate();
}

BattleResultDownload::~BattleResultDownload() = default;

VariantMap BattleResultDownload::makeParams(const BattleEvaluation& evaluation)
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["clear_time"] = std::to_string(evaluation.getClearTime());
    params["dead_num"] = decimal(evaluation.getDeadNum());
    VariantMap coop;
    // The flags become a map from kind to "1" or "0": kind 3 achieved and kind 5 not achieved give
    // "3" as "1" and "5" as "0".
    for (const auto& [kind, achieved] : evaluation.getCoopFlg())
        coop[decimal(kind)] = achieved ? "1" : "0";
    params["coop_flg"] = std::move(coop);
    params["burst_defence_cnt"] = decimal(evaluation.getBurstDefenceCnt());
    params["tag_summon_cnt"] = decimal(evaluation.getTagSummonCnt());
    const PointAggregate points = readPoints(evaluation);
    // The own totals lie directly in battle_point_data, those of other subjects one level deeper,
    // keyed by subject id: the damage of subject 12 is found under other_battle_point_param, then
    // "12", then damage. Without other subjects an empty map is still sent.
    VariantMap pointData = totalsMap(points.own);
    VariantMap others;
    for (const auto& [subjectId, totals] : points.others)
        others[decimal(subjectId)] = totalsMap(totals);
    pointData["other_battle_point_param"] = std::move(others);
    params["battle_point_data"] = std::move(pointData);
    return params;
}

void BattleResultDownload::startResultDownload(std::uint8_t questKind, const BattleEvaluation* evaluation)
{
    // Kept before the null check, because the callback reads it when the answer comes. A second
    // start before that answer would change the kind for the first one too.
    m_questKind = questKind;
    if (!evaluation) {
        onErrorBattleResultDownload(BattleRequestPost::kCodeFailed);
        return;
    }
    // The lambdas hold a bare this, and m_alive is what covers them: it is destroyed with this
    // object, the weak pointer made from it expires, and post drops an answer that comes later.
    BattleRequestPost::post(kPath, makeParams(*evaluation), m_alive,
        [this](const VariantMap& answer) { callbackBattleResultDownload(answer); },
        [this](std::int16_t code) { onErrorBattleResultDownload(code); });
}

void BattleResultDownload::callbackBattleResultDownload(const VariantMap& answer)
{
    // A new record for each answer. Replacing m_result drops the hold on the previous one, so a
    // pointer from an earlier getBattleResult may dangle unless its user holds a reference.
    m_result = BattleResult::create();
    BattleResult* result = m_result.get();
    result->setQuestKind(m_questKind);
    result->setExpTable(ServerResponse::getMap(answer, "exp_table"));
    result->setEvaluationData(ServerResponse::getMap(answer, "evaluation_data"));
    result->setRankData(ServerResponse::getMap(answer, "rank_data"));
    // Read back from the record after setRankData, so that has to come first. A rise from 10 to 11
    // is passed on, an unchanged 11 is not.
    const ResultRankData rank = result->getRankData();
    if (rank.after_rank > rank.before_rank)
        device::Tapjoy::setUserLevel(rank.after_rank);
    result->setPointData(ServerResponse::getMap(answer, "point_data"));
    result->setTreasureData(
        ServerResponse::getMap(answer, "treasure_data"), ServerResponse::getMap(answer, "rare_treasure_data"));
    result->setAvatarAppear(ServerResponse::getMap(answer, AvatarAnswerFields::kAppearance));
    result->setAvatarAppearFoppery(ServerResponse::getMap(answer, AvatarAnswerFields::kAppearanceFoppery));
    const VariantMap specialEvent = ServerResponse::getMap(answer, "result_special_event_data");
    result->setEventPtDetailData(ServerResponse::getMap(specialEvent, "event_detail"));
    result->setEventPtRewardData(
        ServerResponse::getMap(ServerResponse::getMap(specialEvent, "event_pt_reward"), "reward_data"));
    result->setFaceMatchingRewardData(ServerResponse::getMap(answer, "face_matching_bonus_data"));
    result->setIntimacyListData(ServerResponse::getMap(answer, "lv_up_intimacy"));
    // Narrowed to 8 bits, so a scene number has to stay within 0 to 255; a missing one gives 0.
    result->setReturnScene(static_cast<std::uint8_t>(ServerResponse::getIVal(answer, "return_scene", 0)));
    result->setReturnSceneDetail(
        static_cast<std::uint32_t>(ServerResponse::getIVal(answer, "return_scene_detailed", 0)));
    AnswerFieldRegistry::write(fieldsOf(m_questKind), answer, { UserData::getInstance()->getAvatarId(), m_questKind });
    // The owner may start the next request at once; the record stays held here.
    onFinishBattleResultDownload(result);
}

// The list order is the write order. The quest kinds are runtime values from the definition
// record, which is why they are compared in an if chain: case labels need constants.
std::vector<AnswerFieldRegistry::Field> BattleResultDownload::fieldsOf(std::uint8_t questKind)
{
    using Registry = AnswerFieldRegistry;
    const Define define = DefineUtil::getDefine();
    std::vector<Registry::Field> fields { Registry::kUserItem };
    if (questKind == define.DEF_QUEST_KIND_REGULAR_EVENT)
        fields.emplace_back(QuestAnswerFields::kRegularEventStages);
    fields.emplace_back(QuestAnswerFields::kQuests);
    if (questKind == define.DEF_QUEST_KIND_GUILD) {
        fields.emplace_back(UserGuild::kAnswerKey);
    } else if (questKind == define.DEF_QUEST_KIND_GUILD_BATTLE) {
        fields.insert(fields.end(),
            { UserGuildBattle::kAnswerKey, GuildAnswerFields::kBattle, GuildBattleRanking::kAnswerKey,
                UserGuild::kAnswerKey });
    } else if (questKind == define.DEF_QUEST_KIND_PARTNER) {
        fields.emplace_back(UserPartner::kAnswerKey);
    } else if (questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE) {
        fields.insert(fields.end(),
            { PartnerAnswerFields::kBattle, PartnerBattlePrivateRanking::kAnswerKey,
                PartnerBattleTopRanking::kAnswerKey, UserPartner::kAnswerKey });
    }
    // The rankings and the guardians only when filled: the answer sends them
    // empty when nothing changed.
    fields.insert(fields.end(),
        { Registry::kUserEquipment, Registry::kAvatarEquipData, Registry::kAvatarData,
            UserEquipmentRepository::kAnswerKey, UserUnlockSystem::kAnswerKey, FriendApply::kAnswerKey,
            SpecialEventData::kAnswerKey, QuestAnswerFields::kRewardAnimation, DataAnswerFields::kResources,
            UserTutorialData::kAnswerKey, QuestAnswerFields::kCpuSelect, QuestAnswerFields::kCpuGuildSelect,
            Registry::filled(EventAnswerFields::kWeekRankingResult),
            Registry::filled(EventAnswerFields::kWeekRankingPantheonResult),
            Registry::filled(Registry::kUserGuardian) });
    return fields;
}
