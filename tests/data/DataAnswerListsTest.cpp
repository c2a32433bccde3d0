// Every field the ground's requests declare has the writer it is written by
// once the game's features are installed.

#include "core/AnswerFieldRegistry.h"
#include "data/ResourceList.h"
#include "data/requests/TipsConnect.h"

#include <gtest/gtest.h>

#include <span>

namespace {

using Fields = std::span<const AnswerFieldRegistry::Field>;

TEST(DataAnswerListsTest, EveryRequestsFieldsHaveTheirWriters)
{
    const struct {
        const char* request;
        Fields fields;
    } lists[] = {
        { "ResourceList", ResourceList::kAnswerFields },
        { "TipsConnect", TipsConnect::kAnswerFields },
    };
    for (const auto& list : lists)
        for (const AnswerFieldRegistry::Field& field : list.fields)
            EXPECT_TRUE(AnswerFieldRegistry::hasWriter(field.writerName())) << list.request << ": " << field.writerName();
}

} // namespace
