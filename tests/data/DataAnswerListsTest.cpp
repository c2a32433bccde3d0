// Every field the ground's requests declare has the writer it is written by
// once the game's features are installed.

#include "core/AnswerFieldRegistry.h"
#include "data/ResourceList.h"
#include "data/requests/TipsConnect.h"

#include "support/AnswerFieldLists.h"

#include <gtest/gtest.h>

namespace {

TEST(DataAnswerListsTest, EveryRequestsFieldsHaveTheirWriters)
{
    support::expectWritersInstalled({
        { "resource list", ResourceList::kAnswerFields },
        { "tips", TipsConnect::kAnswerFields },
    });
}

} // namespace
