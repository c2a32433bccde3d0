// Where the saved outfits' answers go: every field of every request's list
// has the writer its feature installed, and the slot purchase stores the
// avatar's stones and the saved outfits, keeping the outfits when its answer
// lacks them.

#include "outfit/data/AvatarFopperySave.h"
#include "outfit/requests/AvatarFopperyConnects.h"

#include "avatar/data/AvatarData.h"
#include "core/ConnectBase.h"
#include "data/UserData.h"

#include "support/AnswerFieldLists.h"
#include "support/DatabaseTestEnv.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

// Checks where the outfit requests' answers are stored, without sending anything. The first test
// hands the four requests' field lists to the shared check that a writer is installed for their
// fields. The fixture then feeds made-up answers straight to a slot purchase's success handler and
// reads the avatar data and the AvatarFopperySave singleton back.
TEST(OutfitAnswerFieldsTest, EveryRequestsFieldsHaveTheWriterTheirFeatureInstalled)
{
    support::expectWritersInstalled({
        { "AvatarFopperyAddConnect", AvatarFopperyAddConnect::kAnswerFields },
        { "AvatarFopperyRegistConnect", AvatarFopperyRegistConnect::kAnswerFields },
        { "AvatarFopperyLoadConnect", AvatarFopperyLoadConnect::kAnswerFields },
        { "AvatarFopperyNameChangeConnect", AvatarFopperyNameChangeConnect::kAnswerFields },
    });
}

class FopperyAddAnswerTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        DatabaseTestEnv::SetUp();
        // The same id as in both answers' avatar data.
        UserData::getInstance()->setAvatarId(4101);
    }
    void TearDown() override
    {
        AvatarFopperySave::delInstance();
        DatabaseTestEnv::TearDown();
    }

    // Runs one answer through a fresh request, as if the server had sent it. The RefPtr keeps the
    // request alive during the call.
    static void answer(VariantMap answer)
    {
        const engine::RefPtr<AvatarFopperyAddConnect> request(AvatarFopperyAddConnect::create());
        ASSERT_TRUE(request);
        static_cast<ConnectBase*>(request.get())->onConnectSuccess(answer);
    }
};

TEST_F(FopperyAddAnswerTest, ThePurchaseStoresTheStonesAndTheOutfitsAndKeepsTheOutfitsItLacks)
{
    const VariantMap avatar { { "avatar_id", 4101 }, { "stone", 50 } };
    const VariantMap saves { { "foppery_save_data", VariantMap { { "0", VariantMap { { "slot_id", 2 } } } } },
        { "add_save_slot_data", VariantMap { { "3", 80 } } } };
    // Both parts are present, so slot 2 and the price of slot 3 are stored along with 50 stones.
    answer({ { "avatar_data", avatar }, { "avatar_foppery_save", saves } });
    EXPECT_EQ(AvatarData::readAvatarData(), avatar);
    EXPECT_EQ(AvatarFopperySave::getInstance()->getFopperySaveData().count(2), 1u);
    EXPECT_EQ(AvatarFopperySave::getInstance()->getAddSaveSlotData().count(3), 1u);

    // No avatar_foppery_save here: the stones must drop from 50 to 0, a zero being stored like any
    // other number, while slot 2 and the price of slot 3 stay.
    answer({ { "avatar_data", VariantMap { { "avatar_id", 4101 }, { "stone", 0 } } } });
    EXPECT_EQ(AvatarData::readAvatarData().at("stone"), Variant(0));
    EXPECT_EQ(AvatarFopperySave::getInstance()->getFopperySaveData().count(2), 1u) << "the saved outfits are kept";
    EXPECT_EQ(AvatarFopperySave::getInstance()->getAddSaveSlotData().count(3), 1u);
}

} // namespace
