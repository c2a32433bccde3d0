/*
 * Connects fields of server answers to the stores that keep them, by registering lambdas under the
 * field names. Handlers receive a map and pick their own field out of it, writers receive the
 * field's map already taken out, and the value writer receives a single value. The lambdas capture
 * nothing and look up their store when they run, so install creates no store itself.
 */
#include "reward/data/RewardAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "reward/data/GlobalItem.h"
#include "reward/data/LoginBonus.h"
#include "reward/data/LoginBonusAnimStock.h"
#include "reward/data/MissionData.h"
#include "reward/data/PresentDataManager.h"
#include "reward/data/UserItem.h"

#include <cstdint>
#include <string>

void RewardAnswerFields::install()
{
    AnswerFieldRegistry::setHandler("mission_clear_cnt", [](const VariantMap& map) {
        // A count of 0 leaves the stored one.
        const std::int32_t count = ServerResponse::getIVal(map, "mission_clear_cnt", 0);
        // Only 0 is skipped. A negative count passes this test and is stored as 0 by
        // writeMissionClearCnt, which makes it the way to reset the count.
        if (count != 0) {
            MissionData::writeMissionClearCnt(count);
        }
        return false;
    });
    AnswerFieldRegistry::setHandler("login_bonus", [](const VariantMap& map) {
        LoginBonus::writeLoginBonusData(ServerResponse::getMap(map, "login_bonus"));
        // Takes no argument, so the new login bonus has to be written before this call.
        LoginBonusAnimStock::getInstance()->setLoginBonusAnimStockData();
        return false;
    });
    AnswerFieldRegistry::setHandler("present_cnt", [](const VariantMap& map) {
        // Unlike the mission count above, a 0 is written here, and the badge then disappears.
        PresentDataManager::writePresentCnt(static_cast<std::uint32_t>(ServerResponse::getIVal(map, "present_cnt", 0)));
        return false;
    });
    AnswerFieldRegistry::setHandler("appli_update_item", [](const VariantMap& map) {
        // Goes into the same store, through the same call, as the kUserItem writer below.
        UserItem::getInstance()->setAllData(ServerResponse::getMap(map, "appli_update_item"));
        return false;
    });
    using Context = AnswerFieldRegistry::Context;
    AnswerFieldRegistry::setWriter(AnswerFieldRegistry::kUserItem,
        [](const VariantMap& items, const Context&) { UserItem::getInstance()->setAllData(items); });
    AnswerFieldRegistry::setWriter(
        kGlobalItem, [](const VariantMap& items, const Context&) { GlobalItem::getInstance()->setAllData(items); });
    AnswerFieldRegistry::setWriter(kMissions,
        [](const VariantMap& missions, const Context&) { MissionData::getInstance()->writeMissionData(missions); });
    // The four present writers replace table rows only. A manager that is open keeps its cached
    // rows, and the stored count keeps its value, until that manager's cacheClear.
    AnswerFieldRegistry::setWriter(
        kPresents, [](const VariantMap& presents, const Context&) { PresentDataManager::writePresentData(presents); });
    AnswerFieldRegistry::setWriter(
        kPresentLogs, [](const VariantMap& logs, const Context&) { PresentDataManager::writePresentLogsData(logs); });
    AnswerFieldRegistry::setWriter(kPartnerPresents,
        [](const VariantMap& presents, const Context&) { PartnerPresentDataManager::writePresentData(presents); });
    AnswerFieldRegistry::setWriter(kPartnerPresentLogs,
        [](const VariantMap& logs, const Context&) { PartnerPresentDataManager::writePresentLogsData(logs); });
    AnswerFieldRegistry::setValueWriter(kLastLoginDate, [](const Variant& date, const Context&) {
        // The store takes a map, so the single value is wrapped under its own field name, as text.
        LoginBonus::writeLastLoginBonusDateData(
            VariantMap { { std::string(kLastLoginDate), ServerResponse::getString(date, std::string()) } });
    });
}
