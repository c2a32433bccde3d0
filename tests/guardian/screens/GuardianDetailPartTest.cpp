// The guardian detail pages: stars, the skills tab without skills, the
// evolution icons by rank with their materials, what the master page shows
// whatever its record holds, the owner controls only where changes are
// allowed, and the tab carried to the next page of the view.

#include "data/DataFlowServerFixture.h"
#include "guardian/GuardianTestEnv.h"

#include "guardian/data/BaseGuardian.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/screens/GuardianDetailPart.h"
#include "reward/data/GlobalItem.h"
#include "reward/data/UserItem.h"
#include "reward/screens/ItemDetailListView.h"

#include "data/Database.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds one entry of the evolution table. Both ids follow from the rank, so rank 2 is guardian
// and image 102. The material is a comma-separated list of item:count pairs, and an empty one
// marks a stage that consumes nothing.
VariantMap stage(std::int32_t rank, const char* material, std::int32_t lvMax)
{
    return VariantMap { { "guardian_id", 100 + rank }, { "img_id", 100 + rank }, { "evolution_rank", rank },
        { "evolution_material", material }, { "lv_max", lvMax } };
}

// Builds a whole guardian record. The master page test passes uid 0, the owned pages a real uid.
// Apart from uid, rank and chain the values are fixed, so the tests can compare what a master page
// and an owned page show for the same record.
VariantMap guardianMap(std::int32_t uid, std::int32_t rank, bool chain)
{
    VariantMap map { { "u_id", uid }, { "own_id", 1001 }, { "avatar_id", 2001 }, { "guardian_id", 101 },
        { "img_id", 101 }, { "name", "ペルモ" }, { "rare_id", 2 }, { "tribe_id", 1 }, { "lv", 12 }, { "atk", 140 },
        { "hp", 320 }, { "sp", 60 }, { "emotionally", 120 }, { "motivation", 95 }, { "motivation_id", 1 },
        { "grade", 3 }, { "evoliution_rank", rank }, { "detail", "説明" } };
    // Without the chain the key is absent altogether, which is how the master page test gets a
    // page without evolution icons.
    if (chain)
        map["evolution_group_data"] = VariantMap { { "0", stage(1, "7:3", 30) }, { "1", stage(2, "8:1,7:2", 50) },
            { "2", stage(3, "", 70) } };
    return map;
}

class GuardianDetailPartTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        // These two ids equal the own_id and avatar_id that guardianMap writes into its records,
        // so change them together.
        UserData::getInstance()->setOwnId(1001);
        UserData::getInstance()->setAvatarId(2001);
        // The page's own defines go on top of the shared guardian ones and must be in the map
        // before it is handed over. Tribe 1 is the tribe_id of guardianMap, so its name is what
        // the tribe cell is expected to show.
        VariantMap defines = guardian_test::guardianDefines();
        defines["DEF_RARE_MAX"] = 5;
        defines["DEF_GUARDIAN_TRIBE_HUMAN"] = 1;
        defines["DEF_NAME_GUARDIAN_TRIBE_HUMAN"] = "人型";
        DefineUtil::getInstance()->setDefineContents(defines);
        Database* database = Database::createInstance(2001);
        // A fatal failure here keeps the test body from running, so no test works without its
        // database and table.
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery(guardian_test::userGuardianTableSql()));
        // Items 7 and 8 are the ones that the stages in guardianMap ask for. The player holds five
        // of item 7 and no item 8, so one material is covered and the other is short.
        GlobalItem::getInstance()->setAllData({ { "0", VariantMap { { "item_id", 7 }, { "attr_id", 2 }, { "detail_kind", 1 } } },
            { "1", VariantMap { { "item_id", 8 }, { "attr_id", 3 }, { "detail_kind", 2 } } } });
        UserItem::getInstance()->setAllData({ { "0", VariantMap { { "item_id", 7 }, { "num", 5 } } } });
    }
    void TearDown() override
    {
        // The item tables are dropped here so that the next test starts without them; the base
        // fixture then clears what it set up itself.
        GlobalItem::delInstance();
        UserItem::delInstance();
        DataFlowServerFixture::TearDown();
    }

    // Finds all nodes below the root that have both the name and the type T; the root itself is
    // not tested. The result is in tree order, parents before their children, and empty for a null
    // root. Callers that take at(0) get an exception on a miss, which fails the test.
    template <class T> static std::vector<T*> named(engine::Node* root, const std::string& name)
    {
        std::vector<T*> found;
        collect(root, name, found);
        return found;
    }
    template <class T> static void collect(engine::Node* node, const std::string& name, std::vector<T*>& found)
    {
        if (!node)
            return;
        for (engine::Node* child : node->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child); typed && child->getName() == name)
                found.push_back(typed);
            // The search goes on below a match too, so nested nodes of the same name are also
            // found.
            collect(child, name, found);
        }
    }
    // Returns the skill names in tree order; the expected list in the master page test depends on
    // that order.
    static std::vector<std::string> skillNames(engine::Node* foot)
    {
        std::vector<std::string> names;
        for (engine::ui::Text* text : named<engine::ui::Text>(foot, "name"))
            names.push_back(text->getString());
        return names;
    }
    // Reads one value of the parameter panel by the tag of its holder and then of the text within
    // it. A text node that is missing or of another type gives "?", which shows up as a plain
    // mismatch in the comparison.
    static std::string paramText(engine::Node* foot, int holder, int tag)
    {
        engine::Node* params = named<engine::Node>(foot, "params").at(0);
        auto* text = dynamic_cast<engine::ui::Text*>(params->getChildByTag(holder)->getChildByTag(tag));
        return text ? text->getString() : "?";
    }
    // Works like paramText, but returns the file that an image cell draws.
    static std::string image(engine::Node* foot, int holder, int tag)
    {
        engine::Node* params = named<engine::Node>(foot, "params").at(0);
        auto* view = dynamic_cast<engine::ui::ImageView*>(params->getChildByTag(holder)->getChildByTag(tag));
        return view ? view->getRenderFile() : "?";
    }
};

TEST_F(GuardianDetailPartTest, theMasterPageShowsStarsNoSkillsAndTheStrangersValues)
{
    engine::RefPtr<BaseGuardian> master(BaseGuardian::create());
    master->setData(guardianMap(0, 2, false));
    engine::RefPtr<BaseGuardianDetailPart> page(BaseGuardianDetailPart::create(101, master.get()));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->getType(), ItemDetailPart::BaseGuardian);
    // The flags false and true are the very pair that gives an owned guardian its controls. A
    // master page still has no head with them.
    EXPECT_FALSE(page->makeDetailHead(false, true));
    // The foot is not attached to a scene here, so the reference keeps it while the test reads it.
    engine::RefPtr<engine::Node> foot(page->makeDetailFoot(false, true));
    ASSERT_TRUE(foot);
    // The record has rare_id 2 and DEF_RARE_MAX is 5, so two stars are lit and 5 - 2 = 3 are not.
    EXPECT_EQ(named<engine::Sprite>(foot.get(), "starOn").size(), 2u);
    EXPECT_EQ(named<engine::Sprite>(foot.get(), "starOff").size(), 3u);
    // Empty skill slots are still listed: four with the general text and a last one with the text
    // for an expedition skill not yet learnt.
    EXPECT_EQ(skillNames(foot.get()),
        (std::vector<std::string> { "【無し】", "【無し】", "【無し】", "【無し】", "【探検技未習得】" }));
    const auto notes = named<engine::Label>(foot.get(), "note");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->getString(), "探検で入手可能");
    EXPECT_EQ(paramText(foot.get(), 12, 21), "12");
    EXPECT_EQ(paramText(foot.get(), 52, 54), "人型");
    EXPECT_EQ(paramText(foot.get(), 58, 60), "0") << "no affection for a guardian not owned";
    // The record holds motivation 95, yet the master page shows the normal condition. The
    // evolution icon test reads the same cell on an owned page and gets the very good icon.
    EXPECT_EQ(image(foot.get(), 61, 64), "Parts/General/ConditionIconNormal.png");
    EXPECT_EQ(image(foot.get(), 2, 5), "Parts/Guardian/Battle/GradeC.png");
    EXPECT_TRUE(named<engine::Sprite>(foot.get(), "FirstOn").empty() && named<engine::Sprite>(foot.get(), "FirstOff").empty())
        << "no evolution table, no icons";
}

TEST_F(GuardianDetailPartTest, bothTabsContentsLieBelowTheTabButtons)
{
    engine::RefPtr<UserGuardian> owned(UserGuardian::create());
    owned->setData(guardianMap(5, 2, false));
    engine::RefPtr<UserGuardianDetailPart> page(UserGuardianDetailPart::create(5, owned.get()));
    ASSERT_TRUE(page);
    engine::RefPtr<engine::Node> foot(page->makeDetailFoot(true, true));
    ASSERT_TRUE(foot);
    const auto tabs = named<engine::Node>(foot.get(), "paramTab");
    ASSERT_EQ(tabs.size(), 1u);
    const float tabsBottom = tabs[0]->getBoundingBox().getMinY();
    for (const char* name : { "params", "skills" }) {
        SCOPED_TRACE(name);
        const auto contents = named<engine::Node>(foot.get(), name);
        ASSERT_EQ(contents.size(), 1u);
        // The walk starts at the children, so the content node itself is not measured, only what
        // lies in it.
        std::vector<engine::Node*> parts { contents[0]->getChildren().begin(), contents[0]->getChildren().end() };
        ASSERT_FALSE(parts.empty());
        // A list of open nodes replaces recursion: each node taken from the end is measured and
        // its children are added, until every descendant has been checked.
        while (!parts.empty()) {
            engine::Node* part = parts.back();
            parts.pop_back();
            parts.insert(parts.end(), part->getChildren().begin(), part->getChildren().end());
            // The top edge goes through world space into the foot's space, so parts at different
            // depths can be compared with one tab line.
            const float top
                = foot->convertToNodeSpace(part->convertToWorldSpace({ 0, part->getContentSize().height })).y;
            EXPECT_LE(top, tabsBottom) << part->getName() << " reaches under the tab buttons";
        }
    }
}

TEST_F(GuardianDetailPartTest, evolutionIconsFollowTheRankAndShortMaterialsShowRed)
{
    struct Case {
        std::int32_t rank;
        const char* first;
        const char* second;
    };
    // Rank 1 lights neither icon, rank 2 the first, rank 3 both. Asking for exactly one sprite of
    // each name also catches an icon drawn twice.
    for (const Case& c : { Case { 1, "FirstOff", "SecondOff" }, Case { 2, "FirstOn", "SecondOff" }, Case { 3, "FirstOn", "SecondOn" } }) {
        SCOPED_TRACE(c.rank);
        engine::RefPtr<UserGuardian> guardian(UserGuardian::create());
        guardian->setData(guardianMap(5001, c.rank, true));
        engine::RefPtr<UserGuardianDetailPart> page(UserGuardianDetailPart::create(5001, guardian.get()));
        engine::RefPtr<engine::Node> foot(page->makeDetailFoot(true, true));
        EXPECT_EQ(named<engine::Sprite>(foot.get(), c.first).size(), 1u);
        EXPECT_EQ(named<engine::Sprite>(foot.get(), c.second).size(), 1u);
        // The second stage needs the first's materials: 2 of item 7 (5 owned) and 1 of item 8 (none).
        const auto counts = named<engine::Label>(foot.get(), "count");
        // Three labels, because "8:1,7:2" gives two and "7:3" gives one.
        ASSERT_EQ(counts.size(), 3u);
        std::vector<std::pair<std::string, bool>> seen;
        for (engine::Label* count : counts)
            seen.emplace_back(count->getString(), count->getTextColor() == engine::Color4B(255, 0, 0, 255));
        // The expected order puts item 7 before item 8 although the material string names 8 first.
        // With five of item 7 held, the needs of 2 and 3 are both met; with no item 8, the need of
        // 1 is red.
        EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>> { { "×2", false }, { "×1", true }, { "×3", false } }));
        EXPECT_EQ(paramText(foot.get(), 58, 60), "120");
        EXPECT_EQ(image(foot.get(), 61, 64), "Parts/General/ConditionIconVeryGood.png");
    }
}

TEST_F(GuardianDetailPartTest, ownerControlsShowOnlyWhereChangesAreAllowed)
{
    engine::RefPtr<UserGuardian> guardian(UserGuardian::create());
    guardian->setData(guardianMap(5001, 1, false));
    engine::RefPtr<UserGuardianDetailPart> page(UserGuardianDetailPart::create(5001, guardian.get()));
    struct Case {
        bool flag1;
        bool flag2;
        bool controls;
    };
    // All four flag pairs are covered. Only false with true gives the controls, and the head and
    // the lock on the foot must agree in each case.
    for (const Case& c : { Case { false, true, true }, Case { true, true, false }, Case { false, false, false }, Case { true, false, false } }) {
        SCOPED_TRACE(std::to_string(c.flag1) + std::to_string(c.flag2));
        engine::RefPtr<engine::Node> head(page->makeDetailHead(c.flag1, c.flag2));
        engine::RefPtr<engine::Node> foot(page->makeDetailFoot(c.flag1, c.flag2));
        EXPECT_EQ(head != nullptr, c.controls);
        EXPECT_EQ(named<engine::Sprite>(foot.get(), "favoriteLock").size(), c.controls ? 1u : 0u);
    }
    // A new foot is built with the allowed pair, since the loop ends on one without a lock. The
    // tap must then change both the guardian's flag and the texture of the lock already on this
    // foot.
    engine::RefPtr<engine::Node> foot(page->makeDetailFoot(false, true));
    page->onFavoriteTap();
    EXPECT_EQ(guardian->getFavoriteFlg(), 1);
    EXPECT_EQ(named<engine::Sprite>(foot.get(), "favoriteLock").at(0)->getTexture()->getPath().find("EquipmentRockOn") != std::string::npos, true);
}

TEST_F(GuardianDetailPartTest, theChosenTabShowsItsContentAndCarriesToTheNextPage)
{
    engine::RefPtr<UserGuardian> first(UserGuardian::create());
    first->setData(guardianMap(5001, 1, false));
    engine::RefPtr<UserGuardian> second(UserGuardian::create());
    second->setData(guardianMap(5002, 1, false));
    UserGuardianDetailPart* a = UserGuardianDetailPart::create(5001, first.get());
    UserGuardianDetailPart* b = UserGuardianDetailPart::create(5002, second.get());
    // The uid 5001 selects the page to start on; the flags are the pair that allows changes.
    MyScene* scene = ItemDetailListView::scene(ItemDetailListView::Pages { a, b }, 5001, nullptr, false, true, 0);
    ASSERT_TRUE(scene);
    engine::Director::getInstance()->pushScene(scene);
    step(3);
    auto* view = findBelow<ItemDetailListView>(runningScene(), [](ItemDetailListView*) { return true; });
    ASSERT_TRUE(view);
    ASSERT_EQ(view->getNowPart(), a);
    // These panels are taken while page a is the current one, so the checks around the tab press
    // look at the same two nodes before and after.
    engine::Node* params = named<engine::Node>(runningScene(), "params").at(0);
    engine::Node* skills = named<engine::Node>(runningScene(), "skills").at(0);
    EXPECT_TRUE(params->isVisible());
    EXPECT_FALSE(skills->isVisible());
    press(named<engine::Node>(runningScene(), "skillTab").at(0));
    EXPECT_FALSE(params->isVisible());
    EXPECT_TRUE(skills->isVisible());
    EXPECT_EQ(a->getParamData(), GuardianDetailPanel::Skill);
    ASSERT_TRUE(view->turnNext());
    // The turn needs its frames to finish before the current page is read.
    step(60);
    ASSERT_EQ(view->getNowPart(), b);
    EXPECT_EQ(b->getParamData(), GuardianDetailPanel::Skill);
    // The tree can hold panels of more than one page after the turn, so the first one found need
    // not be page b's. One visible skills panel is enough here, while getParamData above checks
    // page b itself.
    bool skillsShown = false;
    for (engine::Node* node : named<engine::Node>(runningScene(), "skills"))
        skillsShown = skillsShown || node->isVisible();
    EXPECT_TRUE(skillsShown);
}

} // namespace
