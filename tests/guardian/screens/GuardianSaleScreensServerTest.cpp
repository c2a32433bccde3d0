// The farewell screens against the stand-in server (whose known avatar owns
// guardians 5001, its main, 5002 and, with --guardian-care, 5003): what the
// choice leaves, summed by item; the button off without a choice; the rare
// and limited warnings in their order; the farewell sent once, the rows gone
// before the grid reloads and the owned count smaller.

#include "guardian/screens/GuardianCareScreensFixture.h"

#include "guardian/data/GuardianCareOperation.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/requests/GuardianSaleUpdateController.h"
#include "guardian/screens/GuardianSaleCheckScene.h"
#include "guardian/screens/GuardianSaleScene.h"
#include "guardian/screens/GuardianSelectListTableLayer.h"
#include "support/FixtureCodes.h"

#include "avatar/data/AvatarData.h"
#include "data/Database.h"
#include "reward/data/GlobalItem.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/layout/LayoutLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Follows a farewell from the selection grid through the check, warning and done scenes, judging
// each stage by its nodes, the scene stack, the local guardian table and the log of requests sent.
// Tests store their rows with own() before a screen opens. Two of them then enter through open()
// and choose by pressing thumbnails in pick(), while the warning test hands a stored guardian
// straight to a check scene. Scene changes and popups need frames to settle, so step() or
// waitFor() stands between an action and what is read after it.
constexpr std::uint32_t kOwnId = guardian_test::GuardianServerFixture::kOwnId;
constexpr std::uint32_t kAvatarId = guardian_test::GuardianServerFixture::kAvatarId;

// Every row shares its guardian_id, level and attribute, so two rows of equal rarity yield the
// same item, on which the doubled figures of the first test rest. The limited argument is stored
// as default_lock, the field behind the limited warning.
VariantMap row(std::uint32_t uid, std::int32_t rare, bool limited, bool main = false)
{
    return VariantMap { { "u_id", static_cast<std::int32_t>(uid) }, { "guardian_id", 101 }, { "img_id", 101 },
        { "own_id", static_cast<std::int32_t>(kOwnId) }, { "avatar_id", static_cast<std::int32_t>(kAvatarId) },
        { "lv", 30 }, { "lv_max", 30 }, { "name", "ペルモ" + std::to_string(uid) }, { "tribe_id", 1 }, { "rare_id", rare },
        { "attr_id", 1 }, { "default_lock", limited ? 1 : 0 }, { "main_flg", main ? 1 : 0 }, { "purchase_flg", 0 } };
}

class GuardianSaleScreensServerTest : public guardian_test::GuardianCareScreensFixture {
protected:
    void SetUp() override
    {
        GuardianCareScreensFixture::SetUp();
        // Item 6 carries attr_id 1, the attribute that row() gives its guardians.
        GlobalItem::getInstance()->setAllData({ { "0", VariantMap { { "item_id", 6 }, { "attr_id", 1 }, { "detail_kind", 1 } } } });
        // These two numbers come back in the labels: 1200 as the points before the bracket in
        // "1200(+0)", and 100 as the capacity in "所持数[3/100]".
        ASSERT_TRUE(AvatarData::writeAvatarData({ { "avatar_id", static_cast<std::int32_t>(kAvatarId) },
                                                               { "recycle_pt", 1200 }, { "guardian_max", 100 } }));
    }
    // Adds to the rows already stored, so a test that calls it repeatedly takes a fresh uid each
    // time. A failed ASSERT leaves this helper only; the calling test runs on.
    static void own(const VariantMap& rows)
    {
        const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        ASSERT_TRUE(manager->addSetData(rows));
    }
    // Yields null when the running scene holds no sale screen, which is why callers assert on the
    // result. The pointer stays usable while other scenes are pushed above the screen, but not
    // after the root is replaced again.
    static GuardianSaleScene* open()
    {
        engine::Director::getInstance()->replaceRootScene(GuardianSaleScene::scene());
        step(3);
        return childOf<GuardianSaleScene>(runningScene());
    }
    // Chooses as a player would, by pressing the thumbnail, so the list's own rules decide whether
    // the press counts. The guardian needs a grid cell with a thumbnail. A found uid returns from
    // inside the loop, and the failure at the end is reached just for a uid that the list does not
    // hold.
    static void pick(GuardianSaleScene* screen, std::uint32_t uid)
    {
        for (UserGuardian* guardian : screen->getList()->getItems()) {
            if (guardian->getUId() == uid) {
                GuardianListTableIndex* index = screen->getList()->getIndex(guardian);
                ASSERT_TRUE(index && index->thumbNode);
                press(index->thumbNode);
                step(2);
                return;
            }
        }
        ADD_FAILURE() << "no guardian " << uid;
    }
};

TEST_F(GuardianSaleScreensServerTest, TheChoiceShowsWhatItLeavesSummedByItemAndClearsWithTheHeaderItem)
{
    own({ { "0", row(7001, 2, false) }, { "1", row(7002, 2, false) }, { "2", row(7003, 2, false, true) } });
    GuardianSaleScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf(screen->getCountLabel()), "所持数[3/100]");
    // A slot counts as empty when it has no children and also shows the empty frame; either alone
    // would let a leftover count or a leftover picture pass. The slots are read anew at each call,
    // so the same check serves before the choice and after the reset.
    const auto slotsEmpty = [screen] {
        for (const auto& [key, slot] : screen->getItemSlots())
            if (!slot->getChildren().empty() || !shows(slot, GuardianSaleScene::kEmptySoulSlot))
                return false;
        return true;
    };
    EXPECT_TRUE(slotsEmpty());
    EXPECT_EQ(rowText(screen->getRecycleRow()), "1200(+0)");
    EXPECT_FALSE(screen->isDecideActive());

    // The main guardian is pressed while nothing else is chosen, so an empty selection proves the
    // press was refused.
    pick(screen, 7003);
    EXPECT_TRUE(screen->getList()->getSelect().empty()) << "the main guardian cannot leave";
    pick(screen, 7001);
    pick(screen, 7002);
    ASSERT_EQ(screen->getList()->getSelect().size(), 2u);
    // The expected figures come from the sale rules applied to one guardian and are then doubled
    // by hand. The test therefore pins the summing and not the amounts, which may change without
    // breaking it.
    const std::vector<UserGuardian*> one { screen->getList()->getSelect().front() };
    const auto single = GuardianCareOperation::getSaleItems(one);
    ASSERT_EQ(single.size(), 1u);
    engine::Node* first = screen->getItemSlots().at(1);
    // Slots are keyed from 1. If one guardian leaves 3 of the item, the two chosen must show "×6"
    // in slot 1, with slot 2 still empty.
    EXPECT_EQ(textOf(first->getChildByName("count")), "×" + std::to_string(2 * single.begin()->second));
    EXPECT_TRUE(screen->getItemSlots().at(2)->getChildren().empty()) << "the same item fills one slot";
    const std::uint32_t points = 2 * GuardianCareOperation::getSaleRecyclePt(one);
    EXPECT_EQ(rowText(screen->getRecycleRow()), "1200(+" + std::to_string(points) + ")");
    EXPECT_TRUE(screen->isDecideActive());

    // Emptying the list has to reach the slots, the points row and the button together, without
    // any further press.
    screen->getList()->resetSelect();
    EXPECT_TRUE(slotsEmpty());
    EXPECT_EQ(rowText(screen->getRecycleRow()), "1200(+0)");
    EXPECT_FALSE(screen->isDecideActive());
}

TEST_F(GuardianSaleScreensServerTest, RareAndLimitedGuardiansAreWarnedOfInThatOrderAndOthersGoStraightToTheRequest)
{
    struct Case {
        std::int32_t rare;
        bool limited;
        std::vector<std::string> warnings;
    };
    // Rarity 1 passes silently while 2 and 3 both warn, so the limit lies between 1 and 2. The
    // last case has both causes and fixes their order: rare first, limited below it.
    const Case cases[] = { { 1, false, {} }, { 2, false, { "rareWarning" } }, { 1, true, { "limitedWarning" } },
        { 3, true, { "rareWarning", "limitedWarning" } } };
    std::uint32_t uid = 7100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rare) + (c.limited ? " limited" : ""));
        ++uid;
        own({ { "0", row(uid, c.rare, c.limited) } });
        // The scene is given a raw pointer, so this reference keeps the guardian alive until the
        // end of the loop's turn.
        engine::RefPtr<UserGuardian> guardian(MyUserGuardianManager::create()->getData(uid, false));
        engine::Director::getInstance()->pushScene(GuardianSaleCheckScene::scene({ guardian.get() }, nullptr));
        step(3);
        auto* check = childOf<GuardianSaleCheckScene>(runningScene());
        ASSERT_NE(check, nullptr);
        // Taken with the check already on the stack and before confirming, so that "いいえ" in the
        // warning can be shown to remove the warning alone.
        const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
        check->saleConfirm();
        step(3);
        if (c.warnings.empty()) {
            // The request hangs as a child of the check scene, so finding the controller there
            // shows that sending began without a warning in between.
            EXPECT_NE(childOf<GuardianSaleUpdateController>(check), nullptr) << "sent at once";
            EXPECT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; })) << "the server owns no such guardian";
            // Clears the check and the error popup, so that the next case pushes onto the root
            // again.
            engine::Director::getInstance()->popToRootScene();
            step(3);
            continue;
        }
        ASSERT_EQ(runningName(), "GuardianSaleWarning");
        // Read once the popup has scaled in.
        step(20);
        PopupBase* warning = shownPopup();
        // Higher than any label can stand, so the first warning always passes the comparison and
        // only later ones are measured against a predecessor.
        float lastY = 1e9f;
        for (const std::string& name : c.warnings) {
            engine::Node* label = engine::layout::findNodeByName(warning, name);
            ASSERT_NE(label, nullptr) << name;
            // Three fifths of the font's line apart, so that the warning's two lines neither touch nor drift.
            auto* text = dynamic_cast<engine::Label*>(label);
            ASSERT_NE(text, nullptr) << name;
            EXPECT_FLOAT_EQ(text->getLineHeight(), text->getDefaultLineHeight() * 0.6f) << name;
            // World coordinates make the labels comparable whatever node each is attached to.
            const float y = label->convertToWorldSpace(engine::Vec2()).y;
            EXPECT_LT(y, lastY) << name << " stands under the one before";
            lastY = y;
        }
        EXPECT_EQ(childOf<GuardianSaleUpdateController>(check), nullptr);
        // "いいえ" in the warning: back to the check, nothing sent.
        press(warning->getNoButton());
        step(3);
        EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth);
        EXPECT_EQ(childOf<GuardianSaleUpdateController>(check), nullptr);
        engine::Director::getInstance()->popToRootScene();
        step(3);
    }
    // The log gathers all four cases: the one without warnings sent its request, and the three
    // that were declined added nothing.
    EXPECT_EQ(httpLog(GuardianSaleUpdateController::kPath).size(), 1u);
}

TEST_F(GuardianSaleScreensServerTest, AFarewellIsSentOnceAndTheRowsAreGoneBeforeTheGridReloads)
{
    // 5001 is the main guardian and stays behind, which gives the single row and the "1/" expected
    // at the end.
    own({ { "0", row(5001, 2, false, true) }, { "1", row(5002, 3, false) }, { "2", row(5003, 2, false) } });
    GuardianSaleScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf(screen->getCountLabel()), "所持数[3/100]");
    // The order of choosing matters: 5003 first and 5002 second become the keys "0" and "1" of the
    // sale_map checked below.
    pick(screen, 5003);
    pick(screen, 5002);
    press(screen->headNode({ 51 }));
    step(3);
    ASSERT_EQ(runningName(), "GuardianSaleCheckScene");
    auto* check = childOf<GuardianSaleCheckScene>(runningScene());
    // Rarities 2 and 3 raise the rare flag, and neither row has default_lock set, so the limited
    // flag stays down.
    EXPECT_TRUE(check->getRareFlg());
    EXPECT_FALSE(check->getLimitedFlg());
    // The thumbnails take over the placeholders' tags from 188 upwards. With two chosen, 188 and
    // 189 are sprites and 190 is still something else.
    engine::Node* first = engine::layout::getChildByTagPath(check->getLayout(), { 290, 188 });
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<engine::Sprite*>(first), nullptr) << "the placeholder replaced by the thumbnail";
    EXPECT_NE(dynamic_cast<engine::Sprite*>(engine::layout::getChildByTagPath(check->getLayout(), { 290, 189 })), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(engine::layout::getChildByTagPath(check->getLayout(), { 290, 190 })), nullptr)
        << "two chosen, two replaced";

    // "いいえ" in the check changes nothing.
    PopupBase* popup = shownPopup();
    step(20);
    press(popup->getNoButton());
    step(3);
    EXPECT_EQ(runningName(), "GuardianSaleScene");
    // The choice has to survive a declined check, because the second confirmation below goes ahead
    // without picking again.
    EXPECT_EQ(screen->getList()->getSelect().size(), 2u);

    press(screen->headNode({ 51 }));
    step(20);
    popup = shownPopup();
    press(popup->getYesButton());
    step(20);
    ASSERT_EQ(runningName(), "GuardianSaleWarning");
    PopupBase* warning = shownPopup();
    press(warning->getYesButton());
    // The answer arrives asynchronously, so the test waits for the done scene instead of counting
    // frames.
    ASSERT_TRUE(waitFor([] { return runningName() == "GuardianSaleDone"; }));
    const auto log = httpLog(GuardianSaleUpdateController::kPath);
    ASSERT_EQ(log.size(), 1u);
    const VariantMap map = ServerResponse::getMap(ServerResponse::getMap(log[0], "params"), "sale_map");
    EXPECT_EQ(ServerResponse::getIVal(map, "0", 0), 5003);
    EXPECT_EQ(ServerResponse::getIVal(map, "1", 0), 5002);
    EXPECT_EQ(map.size(), 2u);
    // Gone from the table before the screen reloads.
    EXPECT_EQ(MyUserGuardianManager::create()->getData(5002, false), nullptr);
    // Read while the done popup is still open, so the rows must have gone with the answer and not
    // with the reload that follows its closing.
    EXPECT_EQ(MyUserGuardianManager::create()->getData(5003, false), nullptr);
    step(20);
    PopupBase* done = shownPopup();
    press(done->getCloseButton());
    step(3);
    EXPECT_EQ(runningName(), "GuardianSaleScene");
    EXPECT_TRUE(screen->getList()->getSelect().empty());
    EXPECT_EQ(screen->getList()->getItems().size(), 1u);
    // Searching from position 0 and expecting 0 makes this a prefix test: the count must be 1,
    // while the capacity after the slash is left open.
    EXPECT_EQ(textOf(screen->getCountLabel()).rfind("所持数[1/", 0), 0u) << textOf(screen->getCountLabel());
    EXPECT_FALSE(screen->isDecideActive());
}

} // namespace
