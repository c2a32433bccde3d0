/*
 * Connects fields of server answers to the code that stores guardians and expedition data. Added
 * rows go to addSetData, the login's list to replaceAllData, and both expedition slot fields end
 * in the same writeFile. The registered functions capture nothing and fetch their manager on each
 * call.
 */
#include "guardian/data/GuardianAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "engine/RefPtr.h"
#include "guardian/data/GuardianTreasureToday.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"
#include "guardian/data/UserGuardianTreasureManager.h"

namespace {

void addGuardians(const VariantMap& rows)
{
    // The reference holds the manager while the rows are written; without a manager the rows are
    // dropped.
    engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
    if (manager)
        manager->addSetData(rows);
}

} // namespace

void GuardianAnswerFields::install()
{
    AnswerFieldRegistry::setHandler("appli_update_guardian", [](const VariantMap& map) {
        // This handler gets the enclosing map and picks out its rows, whereas the writers below
        // receive them directly.
        addGuardians(ServerResponse::getMap(map, "appli_update_guardian"));
        return false;
    });
    using Context = AnswerFieldRegistry::Context;
    AnswerFieldRegistry::setWriter(
        AnswerFieldRegistry::kUserGuardian, [](const VariantMap& rows, const Context&) { addGuardians(rows); });
    AnswerFieldRegistry::setWriter(kAllGuardians, [](const VariantMap& rows, const Context&) {
        engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        if (manager)
            manager->replaceAllData(rows);
    });
    AnswerFieldRegistry::setWriter(kSharedGuardians, [](const VariantMap& rows, const Context&) {
        // The manager comes as a raw pointer from the shared object, so that object is held until
        // addSetData returns.
        const engine::RefPtr<ShareMyUserGuardianManager> shared(ShareMyUserGuardianManager::create());
        if (MyUserGuardianManager* manager = shared ? shared->getManager() : nullptr)
            manager->addSetData(rows);
    });
    AnswerFieldRegistry::setWriter(
        kTreasure, [](const VariantMap& slots, const Context&) { UserGuardianTreasureManager::writeFile(slots); });
    // A list reads as its positions, anything else as nothing.
    AnswerFieldRegistry::setValueWriter(kExpeditionSlots, [](const Variant& slots, const Context&) {
        // Writes even an empty map, which is how a broken value comes to mean no slots.
        UserGuardianTreasureManager::writeFile(ServerResponse::getMap(slots));
    });
    AnswerFieldRegistry::setValueWriter(kTodayTreasure,
        [](const Variant& offer, const Context&) { GuardianTreasureToday::writeFile(ServerResponse::getMap(offer)); });
}
