// Every field the ground's requests declare has the writer it is written by
// once the game's features are installed.

#include "core/AnswerFieldRegistry.h"
#include "data/ResourceList.h"
#include "data/requests/TipsConnect.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>

namespace {

using Fields = std::span<const AnswerFieldRegistry::Field>;

TEST(DataAnswerListsTest, EveryRequestsFieldsHaveTheirWriters)
{
    // The writer's name tells the list it stands in.
    for (const Fields fields : { Fields(ResourceList::kAnswerFields), Fields(TipsConnect::kAnswerFields) })
        for (const AnswerFieldRegistry::Field& field : fields)
            EXPECT_TRUE(AnswerFieldRegistry::hasWriter(field.writerName())) << field.writerName();
}

} // namespace
