#include "battle/requests/BattleResultDownload.h"

#include "battle/engine/BattleEvaluation.h"
#include "battle/flow/BattleResult.h"
#include "battle/requests/BattleRequestPost.h"

#include "avatar/data/AvatarData.h"
#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/UserEquipmentRepository.h"
#include "event/data/SpecialEventData.h"
#include "event/data/WeekRankingResultModel.h"
#include "friend/data/FriendApply.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guild/data/GuildBattleData.h"
#include "guild/data/GuildBattleStores.h"
#include "guild/data/UserGuildTallies.h"
#include "guild/data/UserGuild.h"
#include "partner/data/PartnerBattleData.h"
#include "partner/data/PartnerBattleRankingManager.h"
#include "partner/data/UserPartner.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/CpuSelectData.h"
#include "quest/data/EventListData.h"
#include "reward/data/UserItem.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/data/UserUnlockSystem.h"

#include "device/Tapjoy.h"
#include "engine/RefPtr.h"

#include <string>
#include <utility>

namespace {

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
    for (const auto& [kind, achieved] : evaluation.getCoopFlg())
        coop[decimal(kind)] = achieved ? "1" : "0";
    params["coop_flg"] = std::move(coop);
    params["burst_defence_cnt"] = decimal(evaluation.getBurstDefenceCnt());
    params["tag_summon_cnt"] = decimal(evaluation.getTagSummonCnt());
    const PointAggregate points = readPoints(evaluation);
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
    m_questKind = questKind;
    if (!evaluation) {
        onErrorBattleResultDownload(BattleRequestPost::kCodeFailed);
        return;
    }
    BattleRequestPost::post(kPath, makeParams(*evaluation), m_alive,
        [this](const VariantMap& answer) { callbackBattleResultDownload(answer); },
        [this](std::int16_t code) { onErrorBattleResultDownload(code); });
}

void BattleResultDownload::callbackBattleResultDownload(const VariantMap& answer)
{
    const std::uint32_t avatarId = UserData::getInstance()->getAvatarId();
    m_result = BattleResult::create();
    BattleResult* result = m_result.get();
    result->setQuestKind(m_questKind);
    result->setExpTable(ServerResponse::getMap(answer, "exp_table"));
    result->setEvaluationData(ServerResponse::getMap(answer, "evaluation_data"));
    result->setRankData(ServerResponse::getMap(answer, "rank_data"));
    const ResultRankData rank = result->getRankData();
    if (rank.after_rank > rank.before_rank)
        device::Tapjoy::setUserLevel(rank.after_rank);
    result->setPointData(ServerResponse::getMap(answer, "point_data"));
    result->setTreasureData(
        ServerResponse::getMap(answer, "treasure_data"), ServerResponse::getMap(answer, "rare_treasure_data"));
    result->setAvatarAppear(ServerResponse::getMap(answer, "avatar_appearance"));
    result->setAvatarAppearFoppery(ServerResponse::getMap(answer, "avatar_appearance_foppery"));
    if (const VariantMap* items = ServerResponse::findMap(answer, "user_item"))
        UserItem::getInstance()->setAllData(*items);
    const VariantMap specialEvent = ServerResponse::getMap(answer, "result_special_event_data");
    result->setEventPtDetailData(ServerResponse::getMap(specialEvent, "event_detail"));
    result->setEventPtRewardData(
        ServerResponse::getMap(ServerResponse::getMap(specialEvent, "event_pt_reward"), "reward_data"));
    result->setFaceMatchingRewardData(ServerResponse::getMap(answer, "face_matching_bonus_data"));
    result->setIntimacyListData(ServerResponse::getMap(answer, "lv_up_intimacy"));
    writeQuestData(avatarId, answer);
    result->setReturnScene(static_cast<std::uint8_t>(ServerResponse::getIVal(answer, "return_scene", 0)));
    result->setReturnSceneDetail(
        static_cast<std::uint32_t>(ServerResponse::getIVal(answer, "return_scene_detailed", 0)));
    // A store is written only from a section the answer carries: an absent
    // one would otherwise empty what the player holds.
    if (const VariantMap* equipment = ServerResponse::findMap(answer, "user_equipment"))
        EquipmentData::addWriteUserEquipment(*equipment);
    if (const VariantMap* worn = ServerResponse::findMap(answer, "avatar_equip_data"))
        EquipmentData::writeAvatarEquip(avatarId, *worn);
    if (const VariantMap* avatar = ServerResponse::findMap(answer, "avatar_data"))
        AvatarData::writeAvatarData(*avatar);
    UserEquipmentRepository::writeAnswer(answer);
    UserUnlockSystem::writeAnswer(answer);
    FriendApply::writeAnswer(answer);
    SpecialEventData::writeAnswer(answer);
    if (const VariantMap* rewards = ServerResponse::findMap(answer, "reward_animation"))
        BaseQuestData::saveQuestRewardAnimationData(*rewards);
    if (const VariantMap* resources = ServerResponse::findMap(answer, "resource_data"))
        ResourceManager::getInstance()->setDownloadDataBackground(*resources);
    if (const VariantMap* tutorial = ServerResponse::findMap(answer, UserTutorialData::kAnswerKey))
        UserTutorialData::writeData(*tutorial);
    if (const VariantMap* cpu = ServerResponse::findMap(answer, "cpu_select_data"))
        CpuSelectData::writeCpuData(*cpu);
    if (const VariantMap* cpuGuild = ServerResponse::findMap(answer, "cpu_guild_select_data"))
        CpuSelectData::writeCpuGuildData(*cpuGuild);
    if (const VariantMap week = ServerResponse::getMap(answer, "user_week_ranking_result"); !week.empty())
        WeekRankingResultModel::writeWeekRankingResultData(week);
    if (const VariantMap pantheon = ServerResponse::getMap(answer, "user_week_ranking_pantheon_result");
        !pantheon.empty())
        WeekRankingResultModel::writeWeekRankingPantheonResultData(pantheon);
    if (const VariantMap guardians = ServerResponse::getMap(answer, "user_guardian"); !guardians.empty()) {
        const engine::RefPtr<MyUserGuardianManager> manager = MyUserGuardianManager::create();
        if (manager)
            manager->addSetData(guardians);
    }
    // The owner may start the next request at once; the record stays held here.
    onFinishBattleResultDownload(result);
}

void BattleResultDownload::writeQuestData(std::uint32_t avatarId, const VariantMap& answer)
{
    const Define define = DefineUtil::getDefine();
    const std::uint8_t kind = m_questKind;
    const VariantMap* quests = ServerResponse::findMap(answer, "quest_data");
    if (kind == define.DEF_QUEST_KIND_REGULAR_EVENT) {
        if (const VariantMap* stages = ServerResponse::findMap(answer, "regular_event_stage"))
            EventListData::getInstance()->writeEventListData(avatarId, *stages);
    }
    if (quests)
        BaseQuestData::writeQuestData(avatarId, kind, *quests);
    if (kind == define.DEF_QUEST_KIND_GUILD) {
        UserGuild::writeAnswer(answer);
    } else if (kind == define.DEF_QUEST_KIND_GUILD_BATTLE) {
        UserGuildBattle::writeAnswer(answer);
        writeAnswerMap(answer, "guild_battle_data", GuildBattleData::writeBaseBattleDataData);
        GuildBattleRanking::writeAnswer(answer);
        UserGuild::writeAnswer(answer);
    } else if (kind == define.DEF_QUEST_KIND_PARTNER) {
        UserPartner::writeAnswer(answer);
    } else if (kind == define.DEF_QUEST_KIND_PARTNER_BATTLE) {
        writeAnswerMap(answer, "partner_battle_data", PartnerBattleData::writeBaseBattleDataData);
        PartnerBattleRankingManager::writeAnswer(answer);
        UserPartner::writeAnswer(answer);
    }
}
