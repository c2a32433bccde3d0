// Every field a guardian request's answer writes has its owner's writer.

#include "guardian/data/UserGuardian.h"
#include "guardian/requests/GuardianEvolveUpdateController.h"
#include "guardian/requests/GuardianFoodUpdateController.h"
#include "guardian/requests/GuardianSaleUpdateController.h"
#include "guardian/requests/GuardianTreasureConnects.h"

#include "support/AnswerFieldLists.h"

#include <gtest/gtest.h>

namespace {

// Sends no request; it reads the field lists that the request classes declare themselves. A field
// added to one of those lists is therefore covered without a change here, but a new request class
// needs its own row.
TEST(GuardianAnswerFieldsTest, EveryRequestsFieldsHaveTheirWriters)
{
    // Each row pairs a readable label with one class's kAnswerFields. The expedition steps are
    // listed separately because each class has its own list.
    support::expectWritersInstalled({
        { "evolution", GuardianEvolveUpdateController::kAnswerFields },
        { "feeding", GuardianFoodUpdateController::kAnswerFields },
        { "farewell", GuardianSaleUpdateController::kAnswerFields },
        { "expedition download", GuardianTreasureDowmloadController::kAnswerFields },
        { "expedition start", GuardianTreasureStartConnect::kAnswerFields },
        { "expedition result", GuardianTreasureFinishConnect::kAnswerFields },
        { "expedition cancel", GuardianTreasureCancelConnect::kAnswerFields },
        { "expedition shortcut", GuardianTreasureShortCutConnect::kAnswerFields },
        { "expedition skill", GuardianTreasureSkillSetConnect::kAnswerFields },
    });
}

} // namespace
