#include "partner/data/PartnerAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "partner/data/PartnerBattleData.h"
#include "partner/data/PartnerBattleRankingManager.h"
#include "partner/data/PartnerBattleStores.h"
#include "partner/data/PartnerMainData.h"
#include "partner/data/PartnerNotEntryData.h"
#include "partner/data/UserPartner.h"

#include <cstdint>
#include <string>
#include <string_view>

void PartnerAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    AnswerFieldRegistry::setWriter(
        kPair, [](const VariantMap& pair, const Context&) { PartnerMainData::getInstance()->setAllData(pair); });
    AnswerFieldRegistry::setWriter(UserPartner::kAnswerKey,
        [](const VariantMap& state, const Context&) { UserPartner::getInstance()->setData(state); });
    AnswerFieldRegistry::setValueWriter(kPushFlg, [](const Variant& flag, const Context&) {
        UserPartner::getInstance()->setPushFlg(static_cast<std::uint8_t>(ServerResponse::getIVal(flag, 0) & 0xff));
    });
    AnswerFieldRegistry::setValueWriter(kInviteCnt, [](const Variant& value, const Context&) {
        std::uint32_t count = 0;
        if (AnswerFieldRegistry::readCount(value, count))
            PartnerNotEntryInviteData::getInstance()->setInviteCnt(count);
    });
    AnswerFieldRegistry::setWriter(kRequests, [](const VariantMap& requests, const Context&) {
        PartnerNotEntryRequestData::getInstance()->setAllData(requests);
    });
    AnswerFieldRegistry::setWriter(
        kBattle, [](const VariantMap& battle, const Context&) { PartnerBattleData::writeBaseBattleDataData(battle); });
    // The manager keeps its rankings in step with their stores.
    for (const std::string_view ranking : { std::string_view(PartnerBattlePrivateRanking::kAnswerKey),
             std::string_view(PartnerBattleTopRanking::kAnswerKey) }) {
        AnswerFieldRegistry::setWriter(ranking, [ranking](const VariantMap& rows, const Context&) {
            PartnerBattleRankingManager::writeAnswer(VariantMap { { std::string(ranking), rows } });
        });
    }
}
