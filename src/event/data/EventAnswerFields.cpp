#include "event/data/EventAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "event/data/SpecialEventData.h"
#include "event/data/UserSpecialEventRaidBattleHelpRequestData.h"
#include "event/data/WeekRankingResultModel.h"

void EventAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    AnswerFieldRegistry::setWriter(SpecialEventData::kAnswerKey,
        [](const VariantMap& events, const Context&) { SpecialEventData::getInstance()->setList(events); });
    AnswerFieldRegistry::setWriter(kWeekRankingResult,
        [](const VariantMap& result, const Context&) { WeekRankingResultModel::writeWeekRankingResultData(result); });
    AnswerFieldRegistry::setWriter(kWeekRankingPantheonResult, [](const VariantMap& result, const Context&) {
        WeekRankingResultModel::writeWeekRankingPantheonResultData(result);
    });
    AnswerFieldRegistry::setWriter(kRaidHelpRequests,
        [](const VariantMap& requests, const Context&) { UserSpecialEventRaidBattleHelpRequestData::writeData(requests); });
}
