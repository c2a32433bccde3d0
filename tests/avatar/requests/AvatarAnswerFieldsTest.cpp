// The avatar's requests' fields each have the writer their feature installed.

#include "avatar/requests/AvatarAppearanceConnect.h"

#include "support/AnswerFieldLists.h"

#include <gtest/gtest.h>

TEST(AvatarAnswerFieldsTest, EveryRequestsFieldsHaveTheWriterTheirFeatureInstalled)
{
    support::expectWritersInstalled({ { "AvatarAppearanceConnect", AvatarAppearanceConnect::kAnswerFields } });
}
