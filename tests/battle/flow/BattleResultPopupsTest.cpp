// The result popups on the package's frames: their heights and texts by the
// result's fields, the chip total (with an unset equipment bonus counting
// 1.0), the rank-up announcement by importance and its rank row drawn
// above the frame around it, the intimacy marks, and
// "次へ" or the back key closing each one, the rare boss reward only once
// its box has opened.

#include "battle/flow/BattleResultEventPopups.h"
#include "battle/flow/BattleResultFaceMatchingPopup.h"
#include "battle/flow/BattleResultGetBattlePointDetailPopup.h"
#include "battle/flow/BattleResultIntimacyUpPopup.h"
#include "battle/flow/BattleResultRankupPopups.h"
#include "battle/flow/BattleResultTreasure.h"

#include "core/RapidJsonEx.h"
#include "data/Define.h"
#include "ui/KitTest.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds result popups from hand-filled data and checks the texts, heights and scene depth they
// produce. Some popups are only created and read through the static helpers, while others go
// through push, which runs them as the top scene so that taps, the back key and frame steps reach
// them. collectTexts and labelWith walk the node tree, so a check needs no knowledge of how a
// popup nests its labels. A depth of 2 means the popup is still open over the root scene, and 1
// means it has closed.
void collectTexts(engine::Node* node, std::vector<std::string>* texts)
{
    if (auto* label = dynamic_cast<engine::Label*>(node))
        texts->push_back(label->getString());
    for (engine::Node* child : node->getChildren())
        collectTexts(child, texts);
}

class BattleResultPopupsTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The quest kinds the popups compare against: the point detail test passes 9, 5 and 3 and
        // expects different labels for them. The base SetUp has to run first, and TearDown drops
        // the defines again before the base is torn down.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_GUILD_BATTLE", 3 },
            { "DEF_QUEST_KIND_PARTNER_BATTLE", 5 }, { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", 9 } });
    }
    void TearDown() override
    {
        // The reader is static and would outlive the test. The intimacy test also relies on
        // starting without one, since its first scene call expects null.
        BattleResultIntimacyUpPopup::setItemReader(nullptr);
        DefineUtil::delInstance();
        KitTest::TearDown();
    }
    // Pushes the scene and answers its popup layer.
    template <typename T>
    T* push(MyScene* pushed)
    {
        // A fatal gtest assertion needs a function returning void, so a null scene is recorded as
        // a failure here and null is handed back. Callers assert on the returned pointer before
        // they use it.
        EXPECT_NE(pushed, nullptr);
        if (!pushed)
            return nullptr;
        director()->pushScene(pushed);
        // Past the frame's scale-in.
        step(20);
        // The popup layer is a direct child of the pushed scene, so one level is searched. Null
        // comes back if no child has the type asked for.
        for (engine::Node* child : director()->getRunningScene()->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        }
        return nullptr;
    }
    static std::vector<std::string> texts(engine::Node* node)
    {
        std::vector<std::string> found;
        collectTexts(node, &found);
        return found;
    }
    static bool has(const std::vector<std::string>& all, const std::string& text)
    {
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // The label among its siblings: no frame drawn after it (a higher z, or
    // the same z added later) lies over its centre.
    static bool drawnAboveItsFrames(const engine::Label* label)
    {
        // Bounding boxes are in the parent's space, so label and siblings compare directly. Only
        // siblings are looked at; a frame elsewhere in the tree goes unnoticed.
        const engine::Node* parent = label->getParent();
        const engine::Rect box = label->getBoundingBox();
        const engine::Vec2 centre(box.getMidX(), box.getMidY());
        // Turns true once the loop has passed the label, which is how equal z orders are settled.
        // With both at z 0, a frame listed before the label counts as below it and one listed
        // after it as above it.
        bool after = false;
        for (const engine::Node* sibling : parent->getChildren()) {
            if (sibling == label) {
                after = true;
                continue;
            }
            const bool drawnLater = sibling->getLocalZOrder() > label->getLocalZOrder()
                || (after && sibling->getLocalZOrder() == label->getLocalZOrder());
            // Only a Scale9Sprite counts as a frame, and only if it covers the label's centre; one
            // that merely touches the label's edge passes.
            if (drawnLater && dynamic_cast<const engine::Scale9Sprite*>(sibling) && sibling->getBoundingBox().containsPoint(centre))
                return false;
        }
        return true;
    }
    // Depth-first search that returns the first label whose whole string equals the text, so "4"
    // does not match "ランク  3 → ". Null if there is none.
    static const engine::Label* labelWith(engine::Node* node, const std::string& text)
    {
        if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text)
            return label;
        for (engine::Node* child : node->getChildren())
            if (const engine::Label* found = labelWith(child, text))
                return found;
        return nullptr;
    }
    static float frameHeight(BattleResultPopup* popup) { return popup->getFrame()->getBase()->getContentSize().height; }
    std::size_t depth() const { return director()->getSceneStackDepth(); }
};

TEST_F(BattleResultPopupsTest, ThePointDetailGrowsWithItsBonusRowsAndShowsUnsetBonusesAsOne)
{
    ResultEventDetailData detail;
    // The first number tells whether the bonus is set, the second is its rate. This one is unset
    // with rate 2.0, so its row must read ×1.0倍 and ×2.0倍 must appear nowhere, while the equipment
    // bonus below is set and shows its 1.5.
    detail.cooperation_bonus = { 0, 2.0f };
    detail.bonus_equip_data1 = { 1, 1.5f };
    // These popups are never pushed to a scene, so the RefPtr is what keeps each one alive while
    // its texts are read.
    const auto plain = engine::RefPtr(BattleResultGetBattlePointDetailPopup::create(detail, 9));
    ASSERT_NE(plain.get(), nullptr);
    EXPECT_FLOAT_EQ(frameHeight(plain.get()), 437);
    const std::vector<std::string> plainTexts = texts(plain.get());
    EXPECT_TRUE(has(plainTexts, "×1.0倍"));
    EXPECT_TRUE(has(plainTexts, "×1.5倍"));
    EXPECT_FALSE(has(plainTexts, "×2.0倍"));
    EXPECT_FALSE(has(plainTexts, "難易度ボーナス："));

    // Setting these two bonuses brings in two further rows, which together raise the frame from
    // 437 to 497.
    detail.difficulty_bonus = { 1, 1.2f };
    detail.clear_cnt_bonus = { 1, 1.1f };
    const auto both = engine::RefPtr(BattleResultGetBattlePointDetailPopup::create(detail, 9));
    EXPECT_FLOAT_EQ(frameHeight(both.get()), 497);
    EXPECT_TRUE(has(texts(both.get()), "クリア回数ボーナス："));

    // The same data under another quest kind: 5 is the partner battle, which swaps in its own
    // point label and leaves out the damage and support scores. Kind 3 below is the guild battle,
    // with its guild total.
    const auto partner = engine::RefPtr(BattleResultGetBattlePointDetailPopup::create(detail, 5));
    const std::vector<std::string> partnerTexts = texts(partner.get());
    EXPECT_TRUE(has(partnerTexts, "獲得PP："));
    EXPECT_FALSE(has(partnerTexts, "ダメージスコア："));
    EXPECT_FALSE(has(partnerTexts, "サポートスコア："));
    // The temporary RefPtr lives until the end of the full expression, long enough for texts to
    // copy the strings out.
    EXPECT_TRUE(has(texts(engine::RefPtr(BattleResultGetBattlePointDetailPopup::create(detail, 3)).get()), "ギルド累計："));
}

TEST_F(BattleResultPopupsTest, TheChipTotalMultipliesOnlyASetBonusAndStaysWithinItsCount)
{
    struct Case {
        std::int32_t base;
        ResultBonusRate bonus;
        float mvp;
        std::uint32_t total;
    };
    // The total is base × bonus × mvp with the fraction dropped: 100 × 1.5 × 1.25 = 187.5 gives
    // 187. A negative product (-150) gives 0, and one beyond the 32-bit unsigned range stops at
    // 4294967295. In the last case the product is too large even for a float.
    const Case cases[] {
        { 100, { 1, 1.5f }, 1.2f, 180 },
        { 100, { 1, 1.5f }, 1.25f, 187 },
        // An unset bonus counts 1.0, whatever rate was sent.
        { 100, { 0, 2.0f }, 1.0f, 100 },
        { -100, { 1, 1.5f }, 1.0f, 0 },
        { 2000000000, { 1, 3.0e38f }, 3.0e38f, 4294967295u },
    };
    for (const Case& c : cases) {
        ResultEventDetailData detail;
        detail.base_chip = c.base;
        detail.bonus_equip_data2 = c.bonus;
        detail.mvp_rate = c.mvp;
        EXPECT_EQ(BattleResultGetEventChipPopup::chipTotal(detail), c.total) << c.base << " " << c.mvp;
    }
    // The same unset bonus on the drawn popup: the rate is shown as 1.0, and 900 is the sent
    // total_chip, which is not computed from the other fields.
    ResultEventDetailData detail;
    detail.base_chip = 100;
    detail.bonus_equip_data2 = { 0, 2.0f };
    detail.mvp_rate = 1.0f;
    detail.total_chip = 900;
    auto* popup = push<BattleResultGetEventChipPopup>(BattleResultGetEventChipPopup::scene(detail));
    ASSERT_NE(popup, nullptr);
    const std::vector<std::string> all = texts(popup);
    EXPECT_TRUE(has(all, "×1.0倍"));
    EXPECT_TRUE(has(all, "100"));
    EXPECT_TRUE(has(all, "900"));
    // A tap outside "次へ" does nothing; the back key closes it.
    tap({ 10, 10 });
    step(2);
    EXPECT_EQ(depth(), 2u);
    backKey();
    step(2);
    EXPECT_EQ(depth(), 1u);
}

TEST_F(BattleResultPopupsTest, TheRankUpListsWhatGrewAndAnnouncesTheMostImportantNovelty)
{
    // One grown value makes one row: the height is 267 against 237 for an empty result. The new
    // value is not sent but computed, 120 + 10 = 130.
    ResultRankData hp;
    hp.before_rank = 3;
    hp.after_rank = 4;
    hp.hp_up = 10;
    hp.before_hp = 120;
    EXPECT_FLOAT_EQ(BattleResultRankupPopup::getPopupSizeHeight(hp), 267);
    EXPECT_EQ(BattleResultRankupPopup::announcement(hp).first, "ステータスがアップしました！");
    const auto popup = engine::RefPtr(BattleResultRankupPopup::create(hp));
    const std::vector<std::string> all = texts(popup.get());
    EXPECT_TRUE(has(all, "体力："));
    EXPECT_TRUE(has(all, "120 → "));
    EXPECT_TRUE(has(all, "130"));
    // The rank row stands inside the frame drawn around the rows: above it.
    for (const char* rank : { "ランク  3 → ", "4" }) {
        const engine::Label* label = labelWith(popup.get(), rank);
        ASSERT_NE(label, nullptr) << rank;
        EXPECT_TRUE(drawnAboveItsFrames(label)) << rank;
    }

    // With nothing gained the popup keeps its base height and both announcement strings are empty.
    ResultRankData nothing;
    EXPECT_FLOAT_EQ(BattleResultRankupPopup::getPopupSizeHeight(nothing), 237);
    EXPECT_EQ(BattleResultRankupPopup::announcement(nothing), (std::pair<std::string, std::string> {}));

    // Three novelties at once, of which one is announced: the guild feature wins over the partner
    // feature and the avatar slot.
    ResultRankData features;
    features.partner_unlock = 1;
    features.guild_unlock = 1;
    features.avatar_slot_add = 1;
    EXPECT_EQ(BattleResultRankupPopup::announcement(features).first, "ギルド機能が解放されました！");
    ResultRankData avatar;
    avatar.avatar_slot_add = 1;
    avatar.friend_up = 2;
    EXPECT_EQ(BattleResultRankupPopup::announcement(avatar).first, "アバター枠が解放されました！");
    // Two fields are set but one row results, so a novelty that is announced does not necessarily
    // add to the rows that make the popup taller.
    EXPECT_EQ(BattleResultRankupPopup::rows(avatar).size(), 1u);
}

TEST_F(BattleResultPopupsTest, TheFirstMeetingBonusRowsLineUpAndTheNextButtonCloses)
{
    // Entered in the order 3, 1, 2 on purpose: the popup must list the persons by key. The second
    // number of each pair is the amount, and 15 + 5 + 10 makes the total of 30.
    const BattleResultFaceMatchingPopup::Rewards rewards { { 3, { 3, 15 } }, { 1, { 1, 5 } }, { 2, { 2, 10 } } };
    EXPECT_FLOAT_EQ(BattleResultFaceMatchingPopup::getPopupSizeHeight(rewards), 280.5f);
    // A one-digit amount is padded with spaces so that its digit lines up under the last digit of
    // a two-digit one.
    EXPECT_EQ(BattleResultFaceMatchingPopup::amountText(5), "：  5ルモストーン");
    EXPECT_EQ(BattleResultFaceMatchingPopup::amountText(15), "：15ルモストーン");
    EXPECT_EQ(BattleResultFaceMatchingPopup::total(rewards), 30);
    auto* popup = push<BattleResultFaceMatchingPopup>(BattleResultFaceMatchingPopup::scene(rewards, 1));
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> persons;
    for (const std::string& text : texts(popup)) {
        if (text.find("人目") != std::string::npos)
            persons.push_back(text);
    }
    EXPECT_EQ(persons, (std::vector<std::string> { "1人目", "2人目", "3人目" }));
    tap(centreOf(popup->getFrame()->getYesButton()));
    step(2);
    EXPECT_EQ(depth(), 1u);
}

TEST_F(BattleResultPopupsTest, TheIntimacyMarksFollowTheLevelAndAnUnknownItemBuildsNothing)
{
    // Three marks are returned whatever the level; the level sets how many are on, counted from
    // the left. Level 7 is above the number of marks and simply lights all three.
    EXPECT_EQ(BattleResultIntimacyUpPopup::markImages(0),
        (std::vector<std::string>(3, BattleResultIntimacyUpPopup::kMarkOff)));
    EXPECT_EQ(BattleResultIntimacyUpPopup::markImages(2), (std::vector<std::string> { BattleResultIntimacyUpPopup::kMarkOn,
        BattleResultIntimacyUpPopup::kMarkOn, BattleResultIntimacyUpPopup::kMarkOff }));
    EXPECT_EQ(BattleResultIntimacyUpPopup::markImages(7),
        (std::vector<std::string>(3, BattleResultIntimacyUpPopup::kMarkOn)));
    // No item reader is set yet, so even the id that works further down gives no scene.
    EXPECT_EQ(BattleResultIntimacyUpPopup::scene(5), nullptr);
    BattleResultIntimacyUpPopup::setItemReader([](std::uint32_t id) -> std::optional<BattleResultIntimacyUpPopup::Item> {
        if (id != 5)
            return std::nullopt;
        BattleResultIntimacyUpPopup::Item item;
        item.name = "銅の剣";
        item.intimacyLv = 1;
        return item;
    });
    // Here the reader is set but answers nullopt for this id, which also gives null instead of a
    // popup without an item.
    EXPECT_EQ(BattleResultIntimacyUpPopup::scene(6), nullptr);
    auto* popup = push<BattleResultIntimacyUpPopup>(BattleResultIntimacyUpPopup::scene(5));
    ASSERT_NE(popup, nullptr);
    const std::vector<std::string> all = texts(popup);
    EXPECT_TRUE(has(all, "銅の剣"));
    EXPECT_TRUE(has(all, "装備がなじんできました\n戦闘中にステータスが上昇します"));
}

TEST_F(BattleResultPopupsTest, TheRareRewardClosesOnlyOnceItsBoxHasOpened)
{
    const engine::RefPtr<BattleResult> result(BattleResult::create());
    Variant rare;
    ASSERT_TRUE(RapidJsonEx::parseJson(R"({"reward_img_id":3,"reward_num":1})", rare));
    // The ordinary treasures stay empty; the second map is the rare reward this popup shows.
    result->setTreasureData(VariantMap {}, rare.getMap());
    auto* popup = push<BattleResultRareTreasurePopup>(BattleResultRareTreasurePopup::scene(result.get()));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getSection(), BattleResultRareTreasurePopup::Waiting);
    // Still in Waiting after the 20 frames push has stepped, so the back key must leave the popup
    // on the stack.
    backKey();
    step(2);
    EXPECT_EQ(depth(), 2u);
    step(40);
    EXPECT_EQ(popup->getSection(), BattleResultRareTreasurePopup::Opening);
    // Calls the close handler directly, without a key or a button, to show that the handler itself
    // refuses while the box is opening.
    popup->callBackPopScene(nullptr);
    step(2);
    EXPECT_EQ(depth(), 2u);
    // Steps until the section changes instead of counting frames, with 300 as the limit so that a
    // box that never opens fails the assertion below and does not hang the test.
    for (int frame = 0; frame < 300 && popup->getSection() != BattleResultRareTreasurePopup::Opened; ++frame)
        step();
    ASSERT_EQ(popup->getSection(), BattleResultRareTreasurePopup::Opened);
    backKey();
    step(2);
    EXPECT_EQ(depth(), 1u);
}

TEST_F(BattleResultPopupsTest, TheNoticeShowsItsMessage)
{
    auto* popup = push<BattleResultGetPointPopup>(BattleResultGetPointPopup::scene(nullptr, "イベントPTを獲得しました"));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(has(texts(popup), "イベントPTを獲得しました"));
    // Closes through the popup's own callback, so no button position is involved.
    popup->callbackClose(nullptr);
    step(2);
    EXPECT_EQ(depth(), 1u);
}

} // namespace
