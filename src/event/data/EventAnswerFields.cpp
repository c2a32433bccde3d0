/*
 * Routes the event parts of a server answer to the classes that keep them. Each answer key is
 * registered once with a small writer that passes the received map, or a single value, on to a
 * static or singleton data class. The writers hold no state and find their target when an answer
 * arrives. Most also accept a list in place of a map, which they ask for with an extra argument.
 */
#include "event/data/EventAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "event/data/SpecialEventData.h"
#include "event/data/SpecialEventRaidData.h"
#include "event/data/SpecialEventRaidTradeData.h"
#include "event/data/SpecialEventSimpleData.h"
#include "event/data/UserSpecialEventChip.h"
#include "event/data/UserSpecialEventRaidBattleHelpRequestData.h"
#include "event/data/UserSpecialEventRaidHelpRequestData.h"
#include "event/data/WeekRanking.h"
#include "event/data/WeekRankingResultModel.h"

#include <cstdint>

void EventAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    // Read as the requests read them before: a list is keyed by its indexes.
    const auto mapOrList = AnswerFieldRegistry::Carried::MapOrList;
    AnswerFieldRegistry::setWriter(SpecialEventData::kAnswerKey,
        [](const VariantMap& events, const Context&) { SpecialEventData::getInstance()->setList(events); });
    AnswerFieldRegistry::setWriter(kSpecialEventSimple,
        [](const VariantMap& summary, const Context&) { SpecialEventSimpleData::writeValueMap(summary); });
    AnswerFieldRegistry::setWriter(kWeekRankingResult,
        [](const VariantMap& result, const Context&) { WeekRankingResultModel::writeWeekRankingResultData(result); });
    AnswerFieldRegistry::setWriter(kWeekRankingPantheonResult, [](const VariantMap& result, const Context&) {
        WeekRankingResultModel::writeWeekRankingPantheonResultData(result);
    });
    AnswerFieldRegistry::setWriter(
        kWeekRankingCaution,
        [](const VariantMap& caution, const Context&) { WeekRanking::writeWeekRankingCautionData(caution); },
        mapOrList);
    // Two keys lead to the same help requests. This one hands the list to the method that writes
    // it, the next one to the method that updates what is there, so the key chosen for an answer
    // decides what happens to older requests.
    AnswerFieldRegistry::setWriter(
        kHelpRequests,
        [](const VariantMap& list, const Context&) { UserSpecialEventRaidHelpRequestData::writeData(list); },
        mapOrList);
    AnswerFieldRegistry::setWriter(
        kHelpRequestsMerged,
        [](const VariantMap& list, const Context&) { UserSpecialEventRaidHelpRequestData::updateWriteData(list); },
        mapOrList);
    AnswerFieldRegistry::setWriter(
        kTradeCounts,
        [](const VariantMap& counts, const Context&) { UserSpecialEventRaidTradeData::writeData(counts); }, mapOrList);
    // Only a raid has a standing to replace; another current event keeps its record.
    AnswerFieldRegistry::setWriter(
        kRaidStanding,
        [](const VariantMap& standing, const Context&) {
            // The raid is looked up when the answer arrives, and a standing that comes while no
            // raid is current is dropped.
            if (SpecialEventRaidData* raid = getNowSpecialEventRaidData())
                raid->updateUserSpecialEventRaidData(standing);
        },
        mapOrList);
    // The flag is a single value and not a map, hence the other setter. A value that cannot be
    // read counts as 0, and the cast keeps the low 8 bits, so 256 would also be stored as 0.
    AnswerFieldRegistry::setValueWriter(kPresentBox, [](const Variant& flag, const Context&) {
        UserSpecialEventRaidTradeData::writePresentData(static_cast<std::uint8_t>(ServerResponse::getIVal(flag, 0)));
    });
    AnswerFieldRegistry::setWriter(
        kEventChip,
        [](const VariantMap& chips, const Context&) { UserSpecialEventChip::getInstance()->setData(chips); },
        mapOrList);
    AnswerFieldRegistry::setWriter(kRaidHelpRequests, [](const VariantMap& requests, const Context&) {
        UserSpecialEventRaidBattleHelpRequestData::writeData(requests);
    });
}
