// Every field the gacha requests write has the writer its feature installed.

#include "gacha/requests/GachaRunConnect.h"
#include "gacha/requests/GachaStartConnect.h"
#include "gacha/requests/RecycleTradeConfConnect.h"

#include "core/AnswerFieldRegistry.h"

#include <gtest/gtest.h>

#include <span>

namespace {

TEST(GachaAnswerFieldsTest, EveryFieldOfEveryRequestHasItsWriter)
{
    const struct {
        const char* request;
        std::span<const AnswerFieldRegistry::Field> fields;
    } requests[] = {
        { "start", GachaStartConnect::kAnswerFields },
        { "draw", GachaRunConnect::kAnswerFields },
        { "recycle exchange", RecycleTradeConfConnect::kAnswerFields },
    };
    for (const auto& one : requests)
        for (const AnswerFieldRegistry::Field& field : one.fields)
            EXPECT_TRUE(AnswerFieldRegistry::hasWriter(field.writerName())) << field.writerName() << " of " << one.request;
}

} // namespace
