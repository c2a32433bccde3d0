// The avatar's requests' fields each have the writer their feature installed.

#include "avatar/requests/AvatarAppearanceConnect.h"

#include "core/AnswerFieldRegistry.h"

#include <gtest/gtest.h>

TEST(AvatarAnswerFieldsTest, EveryRequestsFieldsHaveTheWriterTheirFeatureInstalled)
{
    for (const AnswerFieldRegistry::Field& field : AvatarAppearanceConnect::kAnswerFields)
        EXPECT_TRUE(AnswerFieldRegistry::hasWriter(field.writerName())) << field.name;
}
