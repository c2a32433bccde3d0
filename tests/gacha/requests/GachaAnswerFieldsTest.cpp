// Every field the gacha requests write has the writer its feature installed.

#include "gacha/requests/GachaRunConnect.h"
#include "gacha/requests/GachaStartConnect.h"
#include "gacha/requests/RecycleTradeConfConnect.h"

#include "support/AnswerFieldLists.h"

#include <gtest/gtest.h>

namespace {

TEST(GachaAnswerFieldsTest, EveryFieldOfEveryRequestHasItsWriter)
{
    support::expectWritersInstalled({
        { "start", GachaStartConnect::kAnswerFields },
        { "draw", GachaRunConnect::kAnswerFields },
        { "recycle exchange", RecycleTradeConfConnect::kAnswerFields },
    });
}

} // namespace
