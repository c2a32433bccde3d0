// The equipment detail pages over stored and hostile records: what the
// foot shows for each kind, the figure's parts, the head and the lock by the
// viewer's flags, the awakening popup's words, the late page's one fetch;
// the change screens' long presses and the saved-set popups' slot taps
// opening the viewer; and a lock set in the viewer sent once on close.

#include "equip/EquipScreensTestEnv.h"

#include "equip/data/AvatarEquip.h"
#include "equip/data/EquipmentBase.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/requests/EquipBaseGetConnect.h"
#include "equip/screens/EquipChangeListScene.h"
#include "equip/screens/EquipChangeScene.h"
#include "equip/screens/EquipSavePopups.h"
#include "equip/screens/EquipScreens.h"
#include "equip/screens/EquipmentDetailPart.h"

#include "avatar/data/AvatarAppearanceData.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "reward/requests/ItemDetailEquipmentConnect.h"
#include "reward/screens/ItemDetailListView.h"
#include "reward/screens/ItemDetailLoadScene.h"
#include "reward/screens/ItemDetailMasterPages.h"
#include "ui/MyScene.h"
#include "ui/TouchNode.h"

#include "engine/ui/ScrollView.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/View.h"
#include "engine/layout/LayoutLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Builds detail pages from records written in the tests or from the items the shared environment
// serves, then checks what reached the node tree, the scene stack and the request log. The page
// tests make a foot and look its parts up by name or tag through the static helpers. The screen
// tests push a scene, step some frames so it can settle, and compare the stack depth with the
// depth noted at the start. A lock tapped in a viewer is followed from the page through its
// request object to the log.
class EquipmentDetailPartServerTest : public equiptest::EquipScreensTestEnv {
protected:
    static std::string plateValue(engine::Node* foot, const char* plate)
    {
        engine::Node* node = engine::layout::findNodeByName(foot, plate);
        auto* label = node ? dynamic_cast<engine::Label*>(node->getChildByName("value")) : nullptr;
        return label ? label->getString() : std::string("<none>");
    }
    static std::string labelText(engine::Node* foot, const char* name)
    {
        auto* label = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(foot, name));
        return label ? label->getString() : std::string("<none>");
    }
    // The lit intimacy marks of the three.
    static int litMarks(engine::Node* foot)
    {
        engine::Node* plate = engine::layout::findNodeByName(foot, "plate_proficiency");
        int lit = 0;
        int marks = 0;
        // Minus one keeps a missing plate apart from a plate with no lit mark, since several tests
        // expect exactly 0.
        if (!plate)
            return -1;
        for (engine::Node* child : plate->getChildren()) {
            if (child->getName() == "mark") {
                ++marks;
                // The tags are summed as they are, so the result is a count only while a lit mark
                // carries tag 1 and an unlit one tag 0: two lit of three give 1 + 1 + 0 = 2.
                lit += child->getTag();
            }
        }
        EXPECT_EQ(marks, 3);
        return lit;
    }
    // The register popup, pushed and shown for the frames.
    static MyScene* pushRegisterPopup(std::uint8_t* confirm, int frames)
    {
        MyScene* popup = EquipSaveRegistPopup::scene(confirm);
        // A null popup is handed back without being pushed, so the caller's ASSERT_TRUE reports it
        // and the scene stack stays as it was.
        if (popup) {
            engine::Director::getInstance()->pushScene(popup);
            step(frames);
        }
        return popup;
    }
    // The first tile of the weapon row in the popup's slot list, and the list.
    static engine::Node* weaponSlotOne(MyScene* popup, engine::ui::ScrollView*& view)
    {
        // The predicate accepts any scroll view below the popup. The caller's pointer is
        // overwritten on every call, with null when there is none, so a call after a redraw also
        // replaces a stale view.
        view = findBelow<engine::ui::ScrollView>(popup, [](engine::ui::ScrollView*) { return true; });
        if (!view)
            return nullptr;
        for (engine::Node* child : view->getContainer()->getChildren())
            if (child->getTag() == 1 && child->getPositionY() > 280)
                return child;
        return nullptr;
    }
    // Looks only in the running scene, so it gives null while a viewer is absent or covered by
    // another scene. The tests step some frames after opening a viewer before they ask for it.
    ItemDetailListView* topViewer() const
    {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<ItemDetailListView*>(scene->getChildByName(ItemDetailListView::kSceneLayerName))
                     : nullptr;
    }
    // Counts the lock requests in the whole log so far. A test takes the count before its action
    // and compares the difference, so requests logged earlier do not matter.
    std::size_t favouriteUpdates() const
    {
        std::size_t count = 0;
        for (const VariantMap& entry : httpLog(""))
            count += ServerResponse::getString(entry, "path", "") == ItemDetailEquipmentConnect::kOwnPath ? 1 : 0;
        return count;
    }
};

TEST_F(EquipmentDetailPartServerTest, TheFootShowsWhatEachKindHasEvenForHostileRecords)
{
    const Define d = DefineUtil::getDefine();
    const std::string longName(80, 'N');
    const struct {
        const char* what;
        VariantMap record;
        const char* level;
        const char* attack;
        bool typePlate;
        const char* skillTitle;
    } cases[] = {
        { "a weapon with a skill",
            { { "equip_id", 7 }, { "equip_kind", d.DEF_EQUIPMENT_WEAPON }, { "kind", 1 }, { "rare_id", 3 }, { "lv", 5 },
                { "lv_max", 30 }, { "atk", 120 }, { "def", 4 }, { "cost", 3 }, { "name", "sword" },
                { "skill_lv", 2 }, { "skill_data", VariantMap { { "skill_id", 9 }, { "name", "斬" }, { "detail", "cut" } } } },
            nullptr, "120", true, "斬　Lv2" },
        { "an ability without a skill",
            { { "equip_id", 8 }, { "equip_kind", d.DEF_EQUIPMENT_CLOTHES }, { "kind", 1 }, { "atk", 1 },
                { "ability_data", VariantMap { { "ability_id", 2 }, { "name", "守" }, { "detail", "guard" } } } },
            nullptr, "1", true, "守" },
        { "a hair part", { { "equip_id", 9 }, { "equip_kind", d.DEF_EQUIPMENT_HAIR }, { "kind", 1 }, { "atk", 50 } },
            "---", "---", true, "---" },
        { "a special material", { { "equip_id", 10 }, { "equip_kind", d.DEF_EQUIPMENT_SPECIAL }, { "atk", 50 } },
            "---", "---", false, "---" },
        { "a skin colour", { { "equip_id", 11 }, { "equip_kind", d.DEF_EQUIPMENT_SKIN_COLOR } }, "---", "---", false,
            "---" },
        { "a rarity past the stars, a huge name, negative and wrong-typed stats",
            { { "equip_id", 12 }, { "equip_kind", d.DEF_EQUIPMENT_WEAPON }, { "rare_id", 255 }, { "name", longName },
                { "atk", -5 }, { "def", "lots" }, { "lv", 70000 }, { "lv_max", 0 } },
            nullptr, "-5", true, "---" },
        { "an unknown kind and nothing else", { { "equip_kind", 250 } }, "---", "---", true, "---" },
        { "an empty record", {}, "---", "---", true, "---" },
    };
    for (const auto& c : cases) {
        // Puts the case's words into any failure message of this pass, since the checks below
        // share the same lines for every record.
        SCOPED_TRACE(c.what);
        engine::RefPtr<EquipmentBase> record(EquipmentBase::create(c.record));
        ASSERT_TRUE(record);
        engine::RefPtr<BaseEquipmentDetailPart> page(BaseEquipmentDetailPart::create(3, record.get()));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->getType(), ItemDetailPart::Equipment);
        engine::RefPtr<engine::Node> foot(page->makeDetailFoot(false, true));
        ASSERT_TRUE(foot);
        if (c.level)
            EXPECT_EQ(plateValue(foot.get(), "plate_level"), c.level);
        else
            EXPECT_TRUE(engine::layout::findNodeByName(foot.get(), "plate_level")->getChildByName("value"));
        // The kind decides before the number does: the hair part carries atk 50 and still shows
        // "---", while the hostile weapon's -5 is shown as it stands.
        EXPECT_EQ(plateValue(foot.get(), "plate_attack"), c.attack);
        // Only the special material and the skin colour go without a type plate; an unknown kind
        // and an empty record still get one.
        EXPECT_EQ(engine::layout::findNodeByName(foot.get(), "plate_type") != nullptr, c.typePlate);
        EXPECT_EQ(labelText(foot.get(), "skill_title"), c.skillTitle);
        EXPECT_EQ(litMarks(foot.get()), 0) << "a master page has no intimacy";
        EXPECT_EQ(engine::layout::findNodeByName(foot.get(), EquipmentDetailPart::kLockName), nullptr);
        int stars = 0;
        for (engine::Node* child : foot->getChildren())
            stars += child->getName() == "star" ? 1 : 0;
        // The number of star nodes is fixed and does not follow the record: rare_id 3, 255 and a
        // missing rare_id all give DEF_RARE_MAX of them, so a rarity past the range adds no nodes.
        EXPECT_EQ(stars, d.DEF_RARE_MAX);
    }
    // A page can be made around a null record; it is the foot that must then come back null
    // instead of reading through it.
    EXPECT_EQ(engine::RefPtr<BaseEquipmentDetailPart>(BaseEquipmentDetailPart::create(1, nullptr))->makeDetailFoot(false, false),
        nullptr)
        << "no record, no foot";
}

TEST_F(EquipmentDetailPartServerTest, EachValueStandsInsideItsPlate)
{
    const Define d = DefineUtil::getDefine();
    engine::RefPtr<EquipmentBase> record(EquipmentBase::create(VariantMap { { "equip_id", 7 },
        { "equip_kind", d.DEF_EQUIPMENT_WEAPON }, { "kind", 1 }, { "rare_id", 3 }, { "lv", 5 }, { "lv_max", 40 },
        { "atk", 135 }, { "def", 20 }, { "cost", 3 } }));
    ASSERT_TRUE(record);
    engine::RefPtr<BaseEquipmentDetailPart> page(BaseEquipmentDetailPart::create(3, record.get()));
    ASSERT_TRUE(page);
    engine::RefPtr<engine::Node> foot(page->makeDetailFoot(false, true));
    ASSERT_TRUE(foot);
    for (const char* name : { "plate_level", "plate_attack", "plate_defence", "plate_cost", "plate_type" }) {
        SCOPED_TRACE(name);
        engine::Node* plate = engine::layout::findNodeByName(foot.get(), name);
        ASSERT_TRUE(plate);
        engine::Node* value = plate->getChildByName("value");
        ASSERT_TRUE(value);
        // The level sign is a row of labels; a plain value is one.
        std::vector<engine::Label*> labels;
        // A plain value is a label itself, while the level's node holds its labels as direct
        // children. Collecting both lets one loop measure either shape; labels nested deeper would
        // not be seen.
        if (auto* label = dynamic_cast<engine::Label*>(value))
            labels.push_back(label);
        for (engine::Node* child : value->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                labels.push_back(label);
        // Without this check a value holding no label would pass, because the loop below would
        // have nothing to measure.
        ASSERT_FALSE(labels.empty());
        for (engine::Label* label : labels) {
            const engine::Size size = label->getContentSize();
            // The label's lower and upper edges are taken through world space into the plate's own
            // space. That accounts for anchors, scales and any node between the two, which a
            // comparison of raw positions would miss. Only the height is checked, not the width.
            const float bottom = plate->convertToNodeSpace(label->convertToWorldSpace({ 0, 0 })).y;
            const float top = plate->convertToNodeSpace(label->convertToWorldSpace({ 0, size.height })).y;
            EXPECT_GE(bottom, 0) << label->getString() << " hangs below its plate";
            EXPECT_LE(top, plate->getContentSize().height) << label->getString() << " stands over its plate";
        }
    }
}

TEST_F(EquipmentDetailPartServerTest, ALongNameStartsAfterTheStarsAShortOneIsCentred)
{
    const Define d = DefineUtil::getDefine();
    for (const std::string& name : { std::string("ab"), std::string(60, 'W') }) {
        engine::RefPtr<EquipmentBase> record(
            EquipmentBase::create({ { "equip_kind", d.DEF_EQUIPMENT_WEAPON }, { "name", name } }));
        engine::RefPtr<BaseEquipmentDetailPart> page(BaseEquipmentDetailPart::create(1, record.get()));
        engine::RefPtr<engine::Node> foot(page->makeDetailFoot(false, false));
        engine::Node* label = engine::layout::findNodeByName(foot.get(), "name");
        ASSERT_TRUE(label);
        // The expected side is taken from the width the label really has, so the test does not
        // depend on the font's measures. A name exactly kNameMaxWidth wide still counts as short.
        // Anchor 0 hangs the text from its left end, 0.5 from its middle.
        const bool wide = label->getContentSize().width > BaseEquipmentDetailPart::kNameMaxWidth;
        EXPECT_FLOAT_EQ(label->getAnchorPoint().x, wide ? 0.f : 0.5f) << name;
    }
}

TEST_F(EquipmentDetailPartServerTest, TheFigureWearsTheRecordAlone)
{
    const Define d = DefineUtil::getDefine();
    const struct {
        std::uint8_t kind, sub;
        // A pointer to member names the slot each kind should fill, so one loop can write the
        // expected value into a different field for each case.
        std::uint32_t AvatarAppearanceData::*part;
    } cases[] = {
        { d.DEF_EQUIPMENT_WEAPON, 1, &AvatarAppearanceData::weapon },
        { d.DEF_EQUIPMENT_ACCESSORY, d.DEF_ACCESSORY_KIND_FACE, &AvatarAppearanceData::face_acc },
        { d.DEF_EQUIPMENT_ACCESSORY, d.DEF_ACCESSORY_KIND_HEAD, &AvatarAppearanceData::head_acc },
        { d.DEF_EQUIPMENT_EYEBROW, 1, &AvatarAppearanceData::eyebrow },
        { d.DEF_EQUIPMENT_MOUTH, 1, &AvatarAppearanceData::mouth },
    };
    for (const auto& c : cases) {
        engine::RefPtr<EquipmentBase> record(
            EquipmentBase::create({ { "equip_kind", c.kind }, { "kind", c.sub }, { "img_id", 77 } }));
        AvatarAppearanceData look;
        // Starts with the head accessory switched off, so the head case has to switch it on again,
        // while the other cases must end with it still off.
        look.head_acc_off = true;
        BaseEquipmentDetailPart::avatarOnlyChange(look, record.get());
        AvatarAppearanceData expected;
        // Skin 1 is expected though neither the record nor the starting look sets it: the figure
        // gets a skin whatever it wears.
        expected.skin = 1;
        expected.*c.part = 77;
        // For the head accessory this gives head_acc 77, skin 1 and head_acc_off false; for the
        // weapon it gives weapon 77, skin 1 and head_acc_off true.
        expected.head_acc_off = c.part != &AvatarAppearanceData::head_acc;
        // The comparison goes through the slots base and covers the look as a whole, so a picture
        // id that also landed in a second slot would fail the case.
        EXPECT_TRUE(static_cast<const AvatarAppearanceSlots&>(look) == expected) << int(c.kind) << "/" << int(c.sub);
    }
    // Hair is kept out of the table because its one picture id fills two slots, front and back,
    // and the table names only one slot per case.
    engine::RefPtr<EquipmentBase> hair(EquipmentBase::create({ { "equip_kind", d.DEF_EQUIPMENT_HAIR }, { "img_id", 5 } }));
    AvatarAppearanceData look;
    BaseEquipmentDetailPart::avatarOnlyChange(look, hair.get());
    EXPECT_EQ(look.hair_front, 5u);
    EXPECT_EQ(look.hair_back, 5u);
    // An unknown kind has no slot for its picture: id 5 goes nowhere and only the skin is set.
    engine::RefPtr<EquipmentBase> unknown(EquipmentBase::create({ { "equip_kind", 250 }, { "img_id", 5 } }));
    AvatarAppearanceData none;
    BaseEquipmentDetailPart::avatarOnlyChange(none, unknown.get());
    AvatarAppearanceData skinOnly;
    skinOnly.skin = 1;
    EXPECT_TRUE(static_cast<const AvatarAppearanceSlots&>(none) == skinOnly);
}

TEST_F(EquipmentDetailPartServerTest, HeadAndLockFollowTheViewersFlags)
{
    engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::createWithNowAvatar());
    engine::RefPtr<EquipmentDetailPart> page(EquipmentDetailPart::create(11, owned->getData(11)));
    ASSERT_TRUE(page);
    // In view mode there is no head at all, even with updates allowed; the call returns null, not
    // an empty node.
    EXPECT_EQ(page->makeDetailHead(true, true), nullptr);
    engine::RefPtr<engine::Node> head(page->makeDetailHead(false, true));
    ASSERT_TRUE(head);
    EXPECT_FLOAT_EQ(head->getContentSize().height, BaseEquipmentDetailPart::kHeadHeight);
    // Each tuple is view, update and the lock expected. The lock needs both a page that is not
    // view-only and updates allowed: view mode hides it although update is true, and update false
    // hides it outside view mode.
    for (const auto& [view, update, lock] : { std::tuple { true, true, false }, std::tuple { false, false, false },
             std::tuple { false, true, true } }) {
        engine::RefPtr<engine::Node> foot(page->makeDetailFoot(view, update));
        ASSERT_TRUE(foot);
        EXPECT_EQ(engine::layout::findNodeByName(foot.get(), EquipmentDetailPart::kLockName) != nullptr, lock)
            << view << update;
    }
}

// The manager keeps one record per uid and releases it when that uid is read
// again (another screen, a tab): a page made from the first read, eager or
// late, still shows its item.
TEST_F(EquipmentDetailPartServerTest, APageShowsItsItemAfterTheManagerReadItAgain)
{
    engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::createWithNowAvatar());
    // The first page is given its record at once, the second a callback that reads it later. The
    // callback captures the manager by reference, so the manager has to outlive the pages; being
    // declared first, it is destroyed last.
    const std::vector<engine::RefPtr<EquipmentDetailPart>> pages {
        engine::RefPtr<EquipmentDetailPart>(EquipmentDetailPart::create(11, owned->getData(11))),
        engine::RefPtr<EquipmentDetailPart>(UserEquipmentNotInstanceDetailPart::create(
            4, [&](std::uint32_t) -> UserEquipment* { return owned->getData(14); })),
    };
    for (const auto& page : pages) {
        ASSERT_TRUE(page);
        // Building a foot here makes the late page fetch and take hold of its record before the
        // manager reads the same uid again. Without it the late page would first read afterwards
        // and prove nothing.
        const engine::RefPtr<engine::Node> first(page->makeDetailFoot(false, true));
        ASSERT_TRUE(first);
    }
    step(1);
    // These reads are the point of the test, not only a check of the ids: each makes the manager
    // replace the record that a page was built on.
    ASSERT_EQ(owned->getData(11)->getUId(), 11u);
    ASSERT_EQ(owned->getData(14)->getUId(), 14u);
    step(1);
    const std::vector<std::string> attacks { "100", "150" };
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // A new foot has to read the page's record again, so a page that kept a bare pointer would
        // show up here and not in the foot built earlier.
        engine::RefPtr<engine::Node> foot(pages[i]->makeDetailFoot(false, true));
        ASSERT_TRUE(foot);
        EXPECT_EQ(plateValue(foot.get(), "plate_attack"), attacks[i]);
    }
}

// A page marked new (an item just drawn) shows the NEW badge on the
// thumbnail's bottom right corner, over it; an unmarked page shows none.
TEST_F(EquipmentDetailPartServerTest, TheNewMarkPutsTheBadgeOnTheThumbnailsCorner)
{
    engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::createWithNowAvatar());
    for (const bool marked : { false, true }) {
        SCOPED_TRACE(marked ? "marked" : "unmarked");
        engine::RefPtr<EquipmentDetailPart> page(EquipmentDetailPart::create(11, owned->getData(11)));
        ASSERT_TRUE(page);
        // The mark is set before the foot is made, since the badge is looked for among the nodes
        // the foot builds.
        page->setNewFlg(marked);
        engine::RefPtr<engine::Node> foot(page->makeDetailFoot(false, true));
        ASSERT_TRUE(foot);
        engine::Node* badge = engine::layout::findNodeByName(foot.get(), EquipmentDetailPart::kNewBadgeName);
        // An unmarked page must have no badge node at all, not a hidden one. The equality covers
        // both passes, and the unmarked one then skips the placement checks.
        ASSERT_EQ(badge != nullptr, marked);
        if (!badge)
            continue;
        engine::Node* thum = badge->getParent();
        ASSERT_TRUE(dynamic_cast<engine::Sprite*>(thum));
        // The badge is a child of the thumbnail, so the point is in the thumbnail's own space,
        // where (width, 0) is the bottom right corner. With anchor (1, 0) the badge's own bottom
        // right corner sits on that point, and the half scale shrinks it towards the corner rather
        // than away from it.
        EXPECT_EQ(badge->getPosition(), engine::Vec2(thum->getContentSize().width, 0));
        EXPECT_EQ(badge->getAnchorPoint(), engine::Vec2(1, 0));
        EXPECT_FLOAT_EQ(badge->getScale(), 0.5f);
        EXPECT_EQ(badge->getLocalZOrder(), 300);
        EXPECT_TRUE(badge->isVisible());
    }
}

TEST_F(EquipmentDetailPartServerTest, TheLockFlipsTheItemAndNotesEachChangeOnce)
{
    engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::createWithNowAvatar());
    UserEquipment* item = owned->getData(13);
    ASSERT_TRUE(item);
    engine::RefPtr<EquipmentDetailPart> page(EquipmentDetailPart::create(13, item));
    engine::RefPtr<ItemDetailEquipmentConnect> connect(ItemDetailEquipmentConnect::create(0));
    // The request is given to the page before the tap, because the tap is what notes the change in
    // it.
    page->setItemDetailEquipmentConnect(connect.get());
    engine::RefPtr<engine::Node> foot(page->makeDetailFoot(false, true));
    page->favoriteTap(nullptr);
    EXPECT_EQ(item->getFavoriteFlg(), 1);
    // The list holds the uid and the new state, here item 13 now locked. The item's own flag has
    // changed already, before anything is sent.
    EXPECT_EQ(connect->getUpdateList(), "13:1");
    page->favoriteTap(nullptr);
    // The second tap brings the flag back to where it began, so the noted change is dropped rather
    // than replaced by "13:0".
    EXPECT_EQ(item->getFavoriteFlg(), 0);
    EXPECT_FALSE(connect->check()) << "undone: nothing to send";

    // Without a request the lock still flips the shown state only.
    engine::RefPtr<EquipmentDetailPart> alone(EquipmentDetailPart::create(13, item));
    // This page has neither a request nor a foot built for it, so the tap has to work with both
    // absent.
    alone->favoriteTap(nullptr);
    EXPECT_EQ(item->getFavoriteFlg(), 1);
}

TEST_F(EquipmentDetailPartServerTest, TheOwnedPagesGaugesAndTheAwakeningPopupsWords)
{
    const Define d = DefineUtil::getDefine();
    // Each field drives one check: exp 0 leaves out the level bar, and intimacy_lv 2 lights two
    // marks. awakening_id1 5 matches the first entry, which is drawn as on; entry 6 has no
    // matching id in the record and is drawn as off.
    engine::RefPtr<UserEquipment> fresh(UserEquipment::create({ { "u_id", 90 }, { "equip_kind", d.DEF_EQUIPMENT_WEAPON },
        { "kind", 1 }, { "rare_id", 2 }, { "exp", 0 }, { "intimacy_lv", 2 }, { "awakening_id1", 5 },
        { "awakening_data", VariantMap { { "1", VariantMap { { "awakening_id", 5 }, { "detail", "first" } } },
                                  { "2", VariantMap { { "awakening_id", 6 }, { "detail", "second" } } } } } }));
    ASSERT_TRUE(fresh);
    engine::RefPtr<EquipmentDetailPart> page(EquipmentDetailPart::create(90, fresh.get()));
    engine::RefPtr<engine::Node> foot(page->makeDetailFoot(false, false));
    ASSERT_TRUE(foot);
    EXPECT_EQ(engine::layout::findNodeByName(foot.get(), "level_bar"), nullptr) << "no experience, no level bar";
    EXPECT_EQ(litMarks(foot.get()), 2);
    engine::Node* on = engine::layout::findNodeByName(foot.get(), "awakening_on");
    engine::Node* off = engine::layout::findNodeByName(foot.get(), "awakening_off");
    ASSERT_TRUE(on && off);
    EXPECT_LT(on->getPositionX(), off->getPositionX()) << "of two, the first stands on the left";

    // The touch areas are tagged from the base upwards, counting from zero, so base + 1 is the
    // second awakening, whose detail reads "second".
    engine::Node* touch = foot->getChildByTag(BaseEquipmentDetailPart::kAwakeningTagBase + 1);
    ASSERT_TRUE(touch);
    page->awakingDetailOpen(touch);
    const std::string level = labelText(foot.get(), "awakening_level");
    // rfind with start 0 can only match at the very beginning, so this is a prefix test. The case
    // matters: the owned page writes "LV" and the master page "Lv".
    EXPECT_EQ(level.rfind("LV", 0), 0u) << level;
    EXPECT_NE(level.find("で覚醒"), std::string::npos);
    EXPECT_EQ(labelText(foot.get(), "awakening_detail"), "second");
    page->awakingDetailClose(touch);
    // Closing takes the popup off the foot at once; no frame is stepped between the call and this
    // lookup.
    EXPECT_EQ(foot->getChildByTag(BaseEquipmentDetailPart::kAwakeningPopupTag), nullptr);

    // The master page says "Lv"; a tag past the list opens nothing.
    engine::RefPtr<BaseEquipmentDetailPart> master(BaseEquipmentDetailPart::create(1, fresh.get()));
    engine::RefPtr<engine::Node> masterFoot(master->makeDetailFoot(false, false));
    master->awakingDetailOpen(masterFoot->getChildByTag(BaseEquipmentDetailPart::kAwakeningTagBase));
    EXPECT_EQ(labelText(masterFoot.get(), "awakening_level").rfind("Lv", 0), 0u);
    engine::RefPtr<engine::Node> stray(engine::Node::create());
    // With two awakenings the valid tags are base and base + 1, so base + 7 is far past the end.
    // The node is not part of the foot; the page has only its tag to go by.
    stray->setTag(BaseEquipmentDetailPart::kAwakeningTagBase + 7);
    // The first popup has to be closed before the stray tap, or the last lookup would find that
    // one and not show whether the stray tag opened anything. Closing accepts a null sender.
    master->awakingDetailClose(nullptr);
    master->awakingDetailOpen(stray.get());
    EXPECT_EQ(masterFoot->getChildByTag(BaseEquipmentDetailPart::kAwakeningPopupTag), nullptr);
}

TEST_F(EquipmentDetailPartServerTest, TheLatePageFetchesUntilItHasAnItem)
{
    engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::createWithNowAvatar());
    int calls = 0;
    bool ready = false;
    engine::RefPtr<UserEquipmentNotInstanceDetailPart> page(
        UserEquipmentNotInstanceDetailPart::create(4, [&](std::uint32_t id) -> UserEquipment* {
            ++calls;
            EXPECT_EQ(id, 4u);
            // Until ready is set the callback answers null, as when the item cannot be had yet.
            // The page must not take that for a final answer but ask again at the next foot.
            return ready ? owned->getData(14) : nullptr;
        }));
    ASSERT_TRUE(page);
    EXPECT_EQ(calls, 0) << "nothing read while the page is made";
    // With no item the foot is null, and the attempt costs one call, which the count below
    // confirms.
    EXPECT_EQ(page->makeDetailFoot(false, true), nullptr);
    EXPECT_EQ(calls, 1);
    ready = true;
    engine::RefPtr<engine::Node> foot(page->makeDetailFoot(false, true));
    ASSERT_TRUE(foot);
    EXPECT_EQ(plateValue(foot.get(), "plate_attack"), "150");
    // The head and the second foot are built only for the counter: one failed fetch and one
    // successful one make 2, and these two calls must add nothing.
    page->makeDetailHead(false, true);
    page->makeDetailFoot(false, true);
    EXPECT_EQ(calls, 2) << "once held, never fetched again";
}

TEST_F(EquipmentDetailPartServerTest, TheListsLongPressOpensEveryPositionTheTapTheConfirmation)
{
    // The depth is noted before anything is pushed, so the checks read as one more for the list
    // and two more for the viewer on top of it, whatever the stack held before.
    const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
    MyScene* scene = EquipChangeListScene::scene();
    auto* list = dynamic_cast<EquipChangeListScene*>(scene->getChildByTag(EquipChangeListScene::kLayerTag));
    // The scene comes with its layer, but the list is filled only by init, which has to succeed
    // before the scene is pushed.
    ASSERT_TRUE(list && list->init(1, 1, true));
    engine::Director::getInstance()->pushScene(scene);
    step(2);
    // The greyed worn sword still opens its details.
    engine::Node* thumb = findBelow<engine::Node>(list, [](engine::Node* n) { return n->getTag() == 11 && n->getChildByName("TouchNodeName"); });
    ASSERT_TRUE(thumb);
    engine::View* view = engine::Director::getInstance()->getView();
    // The view takes touches in screen points, so the thumbnail's middle goes from its own space
    // to the world and then to the screen.
    const engine::Vec2 at = view->convertWorldToScreen(thumb->convertToWorldSpace(
        engine::Vec2(thumb->getContentSize().width / 2, thumb->getContentSize().height / 2)));
    view->handleTouchBegan(1, at);
    // One frame between down and up makes a tap; the second touch at the same point is held for 90
    // frames, which is what makes it a long press. Only the length of the hold differs.
    step(1);
    view->handleTouchEnded(1, at);
    step(3);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth + 1) << "a greyed item's tap does nothing";
    view->handleTouchBegan(2, at);
    step(90);
    view->handleTouchEnded(2, at);
    step(3);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth + 2) << "the long press opens the viewer";
    ItemDetailListView* viewer = topViewer();
    ASSERT_TRUE(viewer);
    // The viewer gets every item of the list, not just the pressed one, and opens on the pressed
    // one; that is why uid 11 is checked separately below.
    EXPECT_EQ(viewer->getOrder().size(), static_cast<std::size_t>(list->getItemSize()));
    auto* now = dynamic_cast<EquipmentDetailPart*>(viewer->getNowPart());
    ASSERT_TRUE(now);
    ASSERT_TRUE(now->getUserEquipment());
    EXPECT_EQ(now->getUserEquipment()->getUId(), 11u);
    EXPECT_TRUE(viewer->getEquipmentConnect()) << "the list's pager saves locks";
    EXPECT_TRUE(viewer->turnNext());
}

TEST_F(EquipmentDetailPartServerTest, ALockSetFromTheChangeScreenGoesOutOnceOnClose)
{
    const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
    MyScene* change = EquipChangeScene::scene(1, false, true);
    auto* layer = childOf<EquipChangeScene>(change);
    ASSERT_TRUE(layer);
    engine::Director::getInstance()->pushScene(change);
    step(2);
    // The slot bar's children are tagged by slot number. In the served set slot 1 holds the sword
    // and slot 2 is empty, which gives one slot of each sort.
    engine::Node* filled = layer->getSlotBar()->getChildByTag(1);
    engine::Node* empty = layer->getSlotBar()->getChildByTag(2);
    ASSERT_TRUE(filled && empty);
    layer->callbackEquipDetail(empty);
    step(2);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth + 1) << "an empty slot has no details";
    layer->callbackEquipDetail(filled);
    step(2);
    ItemDetailListView* viewer = topViewer();
    ASSERT_TRUE(viewer);
    auto* page = dynamic_cast<EquipmentDetailPart*>(viewer->getNowPart());
    ASSERT_TRUE(page && page->getItemDetailEquipmentConnect());
    // Counted after the viewer has opened and before the tap, so only a request caused by the tap
    // and the close can make the difference.
    const std::size_t before = favouriteUpdates();
    page->favoriteTap(nullptr);
    viewer->scenePop();
    // The second close is deliberate. A repeated call must neither pop the change screen beneath
    // nor send the lock again, so the depth below has to end at one more than the start and the
    // count at one more than before.
    viewer->scenePop();
    ASSERT_TRUE(waitFor([&] { return engine::Director::getInstance()->getSceneStackDepth() == depth + 1; }));
    // A few more frames give a second request time to reach the log; checking at once could miss
    // it.
    step(5);
    EXPECT_EQ(favouriteUpdates(), before + 1);
    // The flag is read through a manager obtained here and not through the closed page, so it
    // shows that the change outlived the viewer.
    EXPECT_EQ(UserEquipmentManager::create()->getData(11)->getFavoriteFlg(), 1);
}

TEST_F(EquipmentDetailPartServerTest, TheRegisterPopupsSlotTapShowsTheItemWithoutLockAndRedrawsOnClose)
{
    const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
    // The 9 is a marker set by the test: if it is still there at the end, opening and closing the
    // viewer wrote no answer for the popup.
    std::uint8_t confirm = 9;
    MyScene* popup = pushRegisterPopup(&confirm, 2);
    ASSERT_TRUE(popup);
    ASSERT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth + 1);
    // Kept only so its address can be compared once the viewer has closed. By then the node may be
    // gone, so it must not be read through.
    engine::Node* list = engine::layout::findNodeByName(popup, "slot_list");
    ASSERT_TRUE(list);
    auto* layer = findBelow<EquipSaveRegistPopup>(popup, [](EquipSaveRegistPopup*) { return true; });
    ASSERT_TRUE(layer);
    layer->slotDetail(3, 1);
    step(2);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth + 1) << "an empty slot shows nothing";
    layer->slotDetail(1, 1);
    step(3);
    ItemDetailListView* viewer = topViewer();
    ASSERT_TRUE(viewer);
    auto* page = dynamic_cast<EquipmentDetailPart*>(viewer->getNowPart());
    ASSERT_TRUE(page && page->getUserEquipment());
    EXPECT_EQ(page->getUserEquipment()->getUId(), 11u);
    // The lock is looked for in the frame the viewer really shows, since here the viewer's flags,
    // not the test's, decide whether the page has one.
    EXPECT_EQ(engine::layout::findNodeByName(page->getFrame(), EquipmentDetailPart::kLockName), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth + 2);
    viewer->scenePop();
    step(3);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth + 1);
    // A different node under the same name shows that the list was built anew and not merely left
    // standing.
    EXPECT_NE(engine::layout::findNodeByName(popup, "slot_list"), list) << "the slots were drawn again";
    engine::Node* bar = engine::layout::findNodeByName(popup, "slot_list_bar");
    ASSERT_TRUE(bar) << "the list's scroll bar";
    EXPECT_EQ(bar->getPosition(), engine::Vec2(bar->getParent()->getContentSize().width - 13, 220));
    // Looking up by name stops at one match, so a leftover bar from the earlier list would go
    // unnoticed; the siblings are counted for that reason.
    int bars = 0;
    for (engine::Node* child : bar->getParent()->getChildren())
        bars += child->getName() == "slot_list_bar" ? 1 : 0;
    EXPECT_EQ(bars, 1) << "the old bar went with the old list";
    EXPECT_EQ(confirm, 9) << "the popup was not answered";
}

TEST_F(EquipmentDetailPartServerTest, ASlotScrolledOutOfTheRegisterPopupsListTakesNoTap)
{
    const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
    std::uint8_t confirm = 9;
    MyScene* popup = pushRegisterPopup(&confirm, 20);
    ASSERT_TRUE(popup);
    engine::ui::ScrollView* view = nullptr;
    // The worn sword's tile, the weapon row's first.
    engine::Node* sword = weaponSlotOne(popup, view);
    ASSERT_TRUE(sword);
    // This tap is the control: it shows that the tile does open its item while in sight, so the
    // silence after scrolling can only come from its being hidden.
    press(sword);
    step(3);
    ASSERT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth + 2) << "the list opens on its top row, whose slot opens its item";
    topViewer()->scenePop();
    step(3);
    ASSERT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth + 1);
    // Scrolled to the bottom: the weapon row now lies above the frame, under the stat plates.
    ASSERT_TRUE(weaponSlotOne(popup, view));
    // A zero offset puts the container's bottom edge on the frame's bottom edge, which is the end
    // of the list, and pushes the top row out above the frame.
    view->setContentOffset(engine::Vec2::ZERO);
    sword = weaponSlotOne(popup, view);
    ASSERT_TRUE(sword);
    press(sword);
    step(3);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth + 1) << "a hidden slot opens nothing";
    EXPECT_EQ(confirm, 9);
}

TEST_F(EquipmentDetailPartServerTest, TheLoaderShowsTheInstalledMasterPageOnlyForARecord)
{
    // Registers the equipment page with the loader's master pages. The registration outlives this
    // test, so the last line takes it out again.
    EquipScreens::install();
    const std::uint8_t kind = DefineUtil::getDefine().DEF_REWARD_KIND_EQUIPMENT;
    const struct {
        const char* answer;
        // True only where equip_data is an object with a usable equip_id. No data, a string, a
        // list and an id of "x" must each end without a page, although every answer carries the
        // same code.
        bool page;
    } cases[] = {
        { R"({"code": 1, "equip_data": {"equip_id": 7, "equip_kind": 1, "name": "sword", "atk": 99}})", true },
        { R"({"code": 1})", false },
        { R"({"code": 1, "equip_data": "7"})", false },
        { R"({"code": 1, "equip_data": [7]})", false },
        { R"({"code": 1, "equip_data": {"equip_id": "x"}})", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The answer is put in place before the scene is made, so it is ready whenever the scene
        // asks for it.
        scriptAnswer(EquipBaseGetConnect::kPath, c.answer);
        MyScene* scene = ItemDetailLoadScene::scene(kind, 7, 3);
        ASSERT_TRUE(scene);
        const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
        engine::Director::getInstance()->pushScene(scene);
        auto* loader = dynamic_cast<ItemDetailLoadScene*>(scene->getChildByName(ItemDetailLoadScene::kSceneName));
        ASSERT_TRUE(loader);
        // The header appears in both outcomes, with or without a page, so it marks the end of
        // loading. Waiting for the page itself would time out in the cases that rightly have none.
        ASSERT_TRUE(waitFor([&] { return loader->getHeader() != nullptr; }));
        auto* page = dynamic_cast<BaseEquipmentDetailPart*>(loader->getPage());
        EXPECT_EQ(page != nullptr, c.page);
        if (page) {
            ASSERT_TRUE(page->getEquipmentBase());
            EXPECT_EQ(page->getEquipmentBase()->getEquipmentName(), "sword");
            EXPECT_EQ(plateValue(page->getFrame(), "plate_attack"), "99");
        }
        // Each pass takes its scene off again, so the next one starts at the same depth with a
        // loader of its own.
        engine::Director::getInstance()->popScene();
        step(2);
        EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth);
    }
    // The id handed to the loader, 7, has to be the one that was posted. It is checked against the
    // request because the first answer repeats 7 whatever was asked.
    EXPECT_EQ(ServerResponse::getIVal(postedParams(EquipBaseGetConnect::kPath), "equip_id", 0), 7);
    ItemDetailMasterPages::setEquipment(nullptr, nullptr);
}

} // namespace
