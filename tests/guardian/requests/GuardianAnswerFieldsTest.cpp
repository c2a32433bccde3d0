// Every field a guardian request's answer writes has the writer its owning
// feature installed at start-up: a field without one would be dropped
// without a word.

#include "guardian/data/UserGuardian.h"
#include "guardian/requests/GuardianEvolveUpdateController.h"
#include "guardian/requests/GuardianFoodUpdateController.h"
#include "guardian/requests/GuardianSaleUpdateController.h"
#include "guardian/requests/GuardianTreasureConnects.h"

#include "core/AnswerFieldRegistry.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>

namespace {

using Fields = std::span<const AnswerFieldRegistry::Field>;

TEST(GuardianAnswerFieldsTest, EveryRequestsFieldsHaveTheirWriters)
{
    const std::pair<const char*, Fields> lists[] = {
        { "evolution", GuardianEvolveUpdateController::kAnswerFields },
        { "feeding", GuardianFoodUpdateController::kAnswerFields },
        { "farewell", GuardianSaleUpdateController::kAnswerFields },
        { "expedition download", GuardianTreasureDowmloadController::kAnswerFields },
        { "expedition start", GuardianTreasureStartConnect::kAnswerFields },
        { "expedition result", GuardianTreasureFinishConnect::kAnswerFields },
        { "expedition cancel", GuardianTreasureCancelConnect::kAnswerFields },
        { "expedition shortcut", GuardianTreasureShortCutConnect::kAnswerFields },
        { "expedition skill", GuardianTreasureSkillSetConnect::kAnswerFields },
    };
    for (const auto& [request, fields] : lists)
        for (const AnswerFieldRegistry::Field& field : fields)
            EXPECT_TRUE(AnswerFieldRegistry::hasWriter(field.writerName())) << std::string(field.writerName()) << " of the " << request;
}

} // namespace
