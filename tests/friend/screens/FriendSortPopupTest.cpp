// The friend sort popup: the stored order's buttons chosen at opening (last
// login and ascending without one), cancel storing nothing, OK storing the
// choice with both lists re-sorted before the caller rebuilds.

#include "profile/ProfileServerTestEnv.h"

#include "friend/FriendTestSupport.h"

#include "friend/screens/FriendSortPopup.h"
#include "ui/MyScene.h"

#include "engine/ui/Button.h"

using namespace profiletest;
using friendtest::avatarIds;

namespace {

// own_id is avatarId + 1000, so friendEntry(1, 50, 3) carries 1001 and 1; the two ids differ, and
// a check on avatar ids cannot pass by reading the other one.
VariantMap friendEntry(int avatarId, int hp, int rank)
{
    return VariantMap { { "status_data", VariantMap { { "own_id", 1000 + avatarId }, { "avatar_id", avatarId },
                                             { "hp", hp }, { "rank", rank } } } };
}

class FriendSortPopupTest : public ProfileServerTestEnv {
protected:
    void TearDown() override
    {
        friendtest::dropFriendData();
        ProfileServerTestEnv::TearDown();
    }

    // Pushes the popup's scene and runs one frame so that it becomes the running scene, then
    // fetches the popup from it by tag. Null comes back when no scene was made or the tagged child
    // is of another type. The flag behind changed must outlive the popup.
    FriendSortPopup* open(bool* changed)
    {
        MyScene* popup = FriendSortPopup::scene(changed);
        if (!popup)
            return nullptr;
        engine::Director::getInstance()->pushScene(popup);
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        return dynamic_cast<FriendSortPopup*>(popup->getChildByTag(PopupBaseScene::kSceneTag));
    }

    // group is the tag of a node in the popup's content and tag that of a button inside it. The
    // group has to exist, as its lookup is used unchecked; a wrong button tag gives null.
    static engine::ui::Button* button(FriendSortPopup* popup, int group, int tag)
    {
        return dynamic_cast<engine::ui::Button*>(popup->getContent()->getChildByTag(group)->getChildByTag(tag));
    }

    // Both signs are required: the button is disabled and has a child tagged 1.
    static bool chosen(engine::ui::Button* button) { return !button->isEnabled() && button->getChildByTag(1); }
};

TEST_F(FriendSortPopupTest, CancelStoresNothingAndOkStoresAndResortsBothLists)
{
    // The hp and rank values make each sort give a different sequence: hp descending is 2, 1, 3,
    // hp ascending 3, 1, 2, rank descending 1, 3, 2 and rank ascending 2, 3, 1.
    const VariantMap list { { "0", friendEntry(1, 50, 3) }, { "1", friendEntry(2, 90, 1) }, { "2", friendEntry(3, 10, 2) } };
    UserFriend::getInstance()->setList(list);
    UserFriendApply::getInstance()->setList(list);

    // Starts as true, so the check after the cancel passes only if the popup itself wrote false.
    bool changed = true;
    FriendSortPopup* popup = open(&changed);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(chosen(button(popup, 2, 3)));
    EXPECT_TRUE(chosen(button(popup, 6, 7)));
    EXPECT_FALSE(chosen(button(popup, 2, 5)));
    popup->callbackItemSort(button(popup, 2, 5));
    popup->callbackOrderSort(button(popup, 6, 8));
    EXPECT_TRUE(chosen(button(popup, 2, 5)));
    EXPECT_FALSE(chosen(button(popup, 2, 3))) << "one chosen per group";
    EXPECT_TRUE(button(popup, 2, 3)->isEnabled());
    popup->callbackNo(nullptr);
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_FALSE(changed);
    EXPECT_EQ(FriendBase::readSortData(), (std::vector<std::uint8_t> { 0, 0 })) << "nothing stored";

    popup = open(&changed);
    ASSERT_NE(popup, nullptr);
    popup->callbackItemSort(button(popup, 2, 4));
    popup->callbackOrderSort(button(popup, 6, 8));
    popup->callbackYes(nullptr);
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_TRUE(changed);
    EXPECT_EQ(FriendBase::readSortData(), (std::vector<std::uint8_t> { 1, 1 }));
    // Sorted by hp from the highest, 90, 50, 10, which differs from the 1, 2, 3 they were set in.
    EXPECT_EQ(avatarIds(UserFriend::getInstance()->getList()), (std::vector<std::uint32_t> { 2, 1, 3 }));
    EXPECT_EQ(avatarIds(UserFriendApply::getInstance()->getList()), (std::vector<std::uint32_t> { 2, 1, 3 }));

    popup = open(&changed);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(chosen(button(popup, 2, 4))) << "the stored order is chosen at opening";
    EXPECT_TRUE(chosen(button(popup, 6, 8)));
    popup->close();
}

} // namespace
