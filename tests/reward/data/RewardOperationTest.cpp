// A reward's thumbnail (count, badge, tap), the treasure grades and the
// inventory updates of a reward answer.

#include "ui/KitTest.h"

#include "reward/data/RewardOperation.h"
#include "reward/data/UserItem.h"

#include "data/Define.h"
#include "data/ResourceSimple.h"
#include "support/WritableDir.h"
#include "ui/NewIcon.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Category numbers of the test's constants.
constexpr int kEquip = 1, kGuardian = 2, kGold = 3, kStone = 4, kFriendCoin = 5, kStamp = 6, kItem = 7;
constexpr int kRareN = 1, kRareR = 2, kRareSR = 3, kRareUR = 4;

// Gives each test fixed category, rarity and frame constants, and helpers that look into a
// thumbnail's direct children. The scene and the taps come from KitTest.
class RewardOperationTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        support::wipeWritable();
        DefineUtil::getInstance()->setDefineContents({
            { "DEF_REWARD_KIND_EQUIPMENT", Variant(kEquip) },
            { "DEF_REWARD_KIND_GUARDIAN", Variant(kGuardian) },
            { "DEF_REWARD_KIND_GAME_MONEY", Variant(kGold) },
            { "DEF_REWARD_KIND_REAL_MONEY", Variant(kStone) },
            { "DEF_REWARD_KIND_FRIEND_POINT", Variant(kFriendCoin) },
            { "DEF_REWARD_KIND_CHAT_STAMP", Variant(kStamp) },
            { "DEF_REWARD_KIND_ITEM", Variant(kItem) },
            { "DEF_RARE_N", Variant(kRareN) },
            { "DEF_RARE_R", Variant(kRareR) },
            { "DEF_RARE_SR", Variant(kRareSR) },
            { "DEF_RARE_UR", Variant(kRareUR) },
            { "DEF_ITEMFRAME_GRAY", Variant(1) },
            { "DEF_ITEMFRAME_BLUE", Variant(2) },
            { "DEF_ITEMFRAME_GOLD", Variant(3) },
            { "DEF_EQUIPMENT_WEAPON", Variant(1) },
        });
    }
    // The opener lambda of the detail test refers to a local vector, so it has to be gone before
    // another test can tap. Deleting the singletons keeps the inventory and the constants from
    // reaching the next test.
    void TearDown() override
    {
        RewardOperation::setDetailOpener(nullptr);
        UserItem::delInstance();
        ResourceSimple::delInstance();
        DefineUtil::delInstance();
        support::wipeWritable();
        KitTest::TearDown();
    }

    // The image id is always 1 and the flags stay at their defaults, so a test sets just what it
    // is about. The category is cut to the 8 bits of reward_id.
    static RewardModel reward(int category, std::uint32_t num)
    {
        RewardModel r;
        r.reward_id = static_cast<std::uint8_t>(category);
        r.reward_num = num;
        r.reward_img_id = 1;
        return r;
    }
    // Looks at direct children only, so a label nested inside another child, such as a badge, is
    // not taken for the count.
    static std::vector<engine::Label*> labels(engine::Node* node)
    {
        std::vector<engine::Label*> found;
        for (engine::Node* child : node->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                found.push_back(label);
        return found;
    }
    // Adds 1 for each direct child that is a Kind or derives from it; the comparison yields a
    // bool, which counts as 0 or 1.
    template <typename Kind> static int countOf(engine::Node* node)
    {
        int n = 0;
        for (engine::Node* child : node->getChildren())
            n += dynamic_cast<Kind*>(child) != nullptr;
        return n;
    }
    // Recognises the icon by the path of its texture, since a plain Sprite has no type of its own
    // to look for. A sprite without a texture is passed over.
    static bool hasPresentIcon(engine::Node* node)
    {
        for (engine::Node* child : node->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
                sprite && sprite->getTexture() && sprite->getTexture()->getPath().find("PresentIcon.png") != std::string::npos)
                return true;
        return false;
    }
};

} // namespace

// Items and stones write the count with a × sign at the right edge; gold and friend coins write
// the bare number in the middle. The item cases show no label for 0 and 1, while gold shows both.
TEST_F(RewardOperationTest, CountLabelsFollowTheCategory)
{
    // (category, count, expected text or "" for none, centred)
    const std::tuple<int, std::uint32_t, const char*, bool> cases[] = {
        { kItem, 1, "", false },
        { kItem, 0, "", false },
        { kItem, 2, "×2", false },
        { kStone, 30, "×30", false },
        { kGold, 1, "1", true },
        { kGold, 0, "0", true },
        { kFriendCoin, 250, "250", true },
    };
    for (const auto& [category, num, text, centred] : cases) {
        engine::Node* thumb = RewardOperation::getRewardThum(reward(category, num), true, false);
        ASSERT_NE(thumb, nullptr) << category;
        const std::vector<engine::Label*> found = labels(thumb);
        // An empty text means that no label may exist at all, not that a label is blank, so the
        // position checks are skipped.
        if (std::string(text).empty()) {
            EXPECT_TRUE(found.empty()) << category << " x" << num;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << category << " x" << num;
        EXPECT_EQ(found[0]->getString(), text);
        const float width = thumb->getContentSize().width;
        // A centred count sits at half the width and is raised to z-order 300.
        if (centred) {
            EXPECT_FLOAT_EQ(found[0]->getPositionX(), width / 2);
            EXPECT_EQ(found[0]->getLocalZOrder(), 300);
        } else {
            // Anchored at its right end, the text ends 2 units inside the edge and grows to the
            // left, so longer counts stay within the picture on that side.
            EXPECT_FLOAT_EQ(found[0]->getPositionX(), width - 2);
            EXPECT_EQ(found[0]->getAnchorPoint(), engine::Vec2(1, 0.5f));
        }
        EXPECT_FLOAT_EQ(found[0]->getPositionY(), 10);
    }
}

// With both flags set only the present icon may appear. The two later thumbnails, one with the new
// flag alone and one with no flag, show that the badge works and that neither mark is there by
// default.
TEST_F(RewardOperationTest, APresentIconWinsOverTheNewBadge)
{
    RewardModel both = reward(kItem, 1);
    both.reward_present_flg = 1;
    both.reward_new_flg = true;
    engine::Node* present = RewardOperation::getRewardThum(both, true, false);
    EXPECT_TRUE(hasPresentIcon(present));
    EXPECT_EQ(countOf<NewIcon>(present), 0);

    RewardModel fresh = reward(kItem, 1);
    fresh.reward_new_flg = true;
    engine::Node* newOne = RewardOperation::getRewardThum(fresh, true, false);
    EXPECT_FALSE(hasPresentIcon(newOne));
    ASSERT_EQ(countOf<NewIcon>(newOne), 1);

    engine::Node* plain = RewardOperation::getRewardThum(reward(kItem, 1), true, false);
    EXPECT_FALSE(hasPresentIcon(plain));
    EXPECT_EQ(countOf<NewIcon>(plain), 0);
}

// Neither 0 nor 99 is among the constants. The result is null even when a touchable thumbnail is
// asked for, so a caller must check before adding it to a node.
TEST_F(RewardOperationTest, UnknownCategoriesHaveNoThumbnail)
{
    EXPECT_EQ(RewardOperation::getRewardThum(reward(0, 1), true, false), nullptr);
    EXPECT_EQ(RewardOperation::getRewardThum(reward(99, 1), true, true), nullptr);
}

// A touch node is added only if the last argument asks for it and the category is a guardian or
// equipment; the guardian stands for both here. The tap then hands id, unique id and level to the
// installed opener.
TEST_F(RewardOperationTest, OnlyTouchableEquipmentAndGuardiansOpenTheirDetail)
{
    std::vector<std::tuple<int, std::uint32_t, int>> opened;
    // Captures the local vector by reference, so this opener must not stay installed after the
    // test body ends.
    RewardOperation::setDetailOpener([&](std::uint8_t id, std::uint32_t uId, std::uint16_t level) {
        opened.emplace_back(id, uId, level);
    });
    RewardModel guardian = reward(kGuardian, 1);
    guardian.reward_u_id = 77;
    guardian.reward_lv = 65536 + 12; // the detail takes a 16-bit level
    engine::Node* touchable = RewardOperation::getRewardThum(guardian, false, true);
    ASSERT_NE(touchable, nullptr);
    EXPECT_NE(touchable->getChildByName(TouchNode::kName), nullptr);
    // The tap goes to a point on the screen, so the thumbnail needs a place in the running scene
    // before its centre is worked out.
    touchable->setPosition(160, 284);
    scene->addChild(touchable);
    tap(centreOf(touchable));
    ASSERT_EQ(opened.size(), 1u);
    // The level given was 65536 + 12 = 65548; its low 16 bits are 12.
    EXPECT_EQ(opened[0], std::make_tuple(kGuardian, 77u, 12));

    // Asking for a touchable thumbnail is not enough: an item gets no touch node.
    engine::Node* item = RewardOperation::getRewardThum(reward(kItem, 3), false, true);
    EXPECT_EQ(item->getChildByName(TouchNode::kName), nullptr);
    engine::Node* notTouchable = RewardOperation::getRewardThum(guardian, false, false);
    EXPECT_EQ(notTouchable->getChildByName(TouchNode::kName), nullptr);

    // Without an installed detail view a tap does nothing, and nothing breaks.
    RewardOperation::setDetailOpener(nullptr);
    // This is the thumbnail made while the opener was installed. Its tap now does nothing, so the
    // opener is looked up at the tap and not kept by the thumbnail.
    tap(centreOf(touchable));
    EXPECT_EQ(opened.size(), 1u);
}

// SR and UR share grade 3. A rarity that is not among the constants, such as 0 or 200, gets grade
// 0 but still the pictures of the high grade, so the grade cannot be worked out from the picture.
TEST_F(RewardOperationTest, TreasureGradesAndTheirPictures)
{
    const std::tuple<int, int, const char*> cases[] = {
        { kRareN, 1, "Parts/General/TreasureOverNormalRarity.png" },
        { kRareR, 2, "Parts/General/TreasureOverMiddleRarity.png" },
        { kRareSR, 3, "Parts/General/TreasureOverHighRarity.png" },
        { kRareUR, 3, "Parts/General/TreasureOverHighRarity.png" },
        { 0, 0, "Parts/General/TreasureOverHighRarity.png" },
        { 200, 0, "Parts/General/TreasureOverHighRarity.png" },
    };
    for (const auto& [rarity, grade, lid] : cases) {
        EXPECT_EQ(RewardOperation::getTreasureId(static_cast<std::uint8_t>(rarity)), grade) << rarity;
        // The first path of the pair is the upper part, the lid; the second, checked below for R,
        // is the lower part.
        EXPECT_EQ(RewardOperation::getTreasurePartsSpritePath(static_cast<std::uint8_t>(rarity)).first, lid) << rarity;
    }
    EXPECT_EQ(RewardOperation::getTreasurePartsSpritePath(kRareR).second, "Parts/General/TreasureUnderMiddleRarity.png");
}

// The item section replaces the whole inventory and does not merge into it, while an answer
// without a usable section leaves it as it was.
TEST_F(RewardOperationTest, AnAnswerWithItemsAloneChangesOnlyTheItems)
{
    UserItem::getInstance()->setAllData(VariantMap { { "0", VariantMap { { "item_id", 3 }, { "num", 1 } } } });
    RewardOperation::updateModelReward(
        VariantMap { { "user_item", VariantMap { { "0", VariantMap { { "item_id", 5 }, { "num", 9 } } } } } });
    EXPECT_EQ(UserItem::getInstance()->getNum(5), 9);
    // Item 3 was there before the answer but is not in it, so it is gone, and an item that is not
    // held reads as 0.
    EXPECT_EQ(UserItem::getInstance()->getNum(3), 0);

    // Sections of the wrong type are no sections: nothing is replaced.
    RewardOperation::updateModelReward(VariantMap { { "user_item", "none" }, { "user_equipment", 5 },
        { "user_guardian", VariantVector {} }, { "avatar_data", 1 } });
    // The old count of 9 shows that a section of the wrong type is skipped, not read as an empty
    // map, which would have cleared the items.
    EXPECT_EQ(UserItem::getInstance()->getNum(5), 9);
    RewardOperation::updateModelReward(VariantMap {});
    EXPECT_EQ(UserItem::getInstance()->getNum(5), 9);
}
