// The pick-up showcase on screen: the pages in a pager over the background,
// the columns and scales of a page, the four kinds' display nodes (the
// equipment cards' value rows and skill, the face-part card, the guardian
// card's evolution line and skill lines), the long press that opens the
// detail, the pages turning by themselves, and hostile pick-up maps.

#include "avatar/AvatarRigTestEnv.h"

#include "event/data/PickupManager.h"
#include "gacha/screens/PickupNodeBuilder.h"
#include "gacha/screens/PickupView.h"

#include "guardian/GuardianAnim.h"
#include "reward/data/RewardOperation.h"
#include "ui/FlexibleLayer.h"
#include "ui/FlickViewLayer.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

// The two reward kinds are given to the defines in SetUp and come back as the first number of a
// "detail" log entry, so that an equipment and a guardian can be told apart there.
constexpr int kEquipReward = 1;
constexpr int kGuardianReward = 2;

using Builder = PickupNodeBuilder;

// An entry of type 2, the equipment card, with a fixed cost of 7 that the card test looks for. The
// extra values are assigned last and replace a default of the same key, as the test with a huge
// cost needs.
VariantMap equipEntry(int id, int kind, int atk, int def, VariantMap extra = {})
{
    VariantMap equip { { "equip_id", id }, { "equip_kind", kind }, { "name", "装備" + std::to_string(id) },
        { "atk", atk }, { "def", def }, { "cost", 7 } };
    for (auto& [key, value] : extra)
        equip[key] = value;
    return VariantMap { { "type", 2 }, { "equip", equip } };
}

// The numbers 300, 120 and 9 differ from one another, so a card that swapped HP, attack and SP
// would be noticed.
VariantMap guardianMap(int id)
{
    return VariantMap { { "guardian_id", id }, { "name", "守護" + std::to_string(id) }, { "hp", 300 }, { "atk", 120 },
        { "sp", 9 } };
}

// Keys the entries "0", "1" and so on, the way a pick-up page arrives. An empty list gives an
// empty map.
VariantMap page(std::vector<VariantMap> entries)
{
    VariantMap map;
    for (std::size_t i = 0; i < entries.size(); ++i)
        map[std::to_string(i)] = entries[i];
    return map;
}

// Builds on the avatar environment because pick-ups can be avatar figures, and sends opened
// details to the same log as the sounds, so that their order can be checked together.
class PickupViewTest : public rigtest::AvatarRigTestEnv {
protected:
    void SetUp() override
    {
        AvatarRigTestEnv::SetUp();
        // Links the equipment kinds to the rig's constants, so the hair, eye, eyebrow and mouth
        // kinds used in the card test are recognised as face parts. Weapon kind 11 is the sword
        // that the figure test asks for by number.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_EQUIPMENT_WEAPON", rigtest::kWeapon },
            { "DEF_EQUIPMENT_CLOTHES", rigtest::kClothes }, { "DEF_EQUIPMENT_ACCESSORY", rigtest::kAccessory },
            { "DEF_EQUIPMENT_HAIR", rigtest::kHair }, { "DEF_EQUIPMENT_EYEBROW", rigtest::kEyebrow },
            { "DEF_EQUIPMENT_EYE", rigtest::kEye }, { "DEF_EQUIPMENT_MOUTH", rigtest::kMouth },
            { "DEF_WEAPON_KIND_SWORD", 11 }, { "DEF_WEAPON_MOTION_USUAL", rigtest::kUsual },
            { "DEF_REWARD_KIND_EQUIPMENT", kEquipReward }, { "DEF_REWARD_KIND_GUARDIAN", kGuardianReward } });
        // The opener writes kind, id and level to the log instead of opening a screen. It captures
        // the fixture, so it must not outlive the test.
        RewardOperation::setDetailOpener([this](std::uint8_t kind, std::uint32_t id, std::uint16_t level) {
            log.push_back("detail " + std::to_string(kind) + " " + std::to_string(id) + " " + std::to_string(level));
        });
    }
    void TearDown() override
    {
        // Cleared before the base tears down, so that no detail can be reported to a fixture that
        // is going away.
        RewardOperation::setDetailOpener(nullptr);
        AvatarRigTestEnv::TearDown();
    }

    // A view of the pages on the running scene, at the origin.
    PickupView* show(const VariantMap& pages, const std::string& message = "")
    {
        // A map without a usable pick-up gives no manager and so no view. Both failures come back
        // as nullptr, which the test of wrong maps relies on.
        PickupManager* manager = PickupManager::create(pages);
        if (!manager)
            return nullptr;
        PickupView* view = PickupView::create(manager, message);
        if (view)
            scene->addChild(view);
        return view;
    }
    // Copies the nodes of one page into a list. A page that was not yet in view gives an empty
    // list, while a page number out of range throws.
    static std::vector<engine::Node*> shown(const PickupView* view, std::size_t page = 0)
    {
        std::vector<engine::Node*> nodes;
        for (engine::Node* node : view->getPages().at(page)->getChildren())
            nodes.push_back(node);
        return nodes;
    }
    static std::string text(const engine::Node* card, int tag)
    {
        auto* label = dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(card, tag));
        return label ? label->getString() : "<none>";
    }
    // The description is a label that the builder adds inside the skill box, not a part found by
    // tag in the whole card. nullptr means that the box or the label is missing.
    static engine::Label* description(const engine::Node* card)
    {
        engine::Node* box = engine::layout::findNodeByTag(card, Builder::kSkillBoxTag);
        return box ? dynamic_cast<engine::Label*>(box->getChildByTag(Builder::kDescriptionTag)) : nullptr;
    }
    // Keeps the finger still for 40 frames, about two thirds of a second, which is long enough to
    // count as a long press, then lifts it.
    static void hold(const engine::Vec2& world)
    {
        touchBegan(1, world);
        step(40);
        touchEnded(1, world);
        step();
    }
};

TEST_F(PickupViewTest, TheViewShowsEveryPageOverTheBackgroundUnderItsTopBar)
{
    // The page numbers have a gap and begin below zero: "-1" and "3" become pages 0 and 1 of the
    // pager. The two pages hold different numbers of pick-ups, so the check below can tell which
    // one came first.
    PickupView* view = show(VariantMap { { "3", page({ equipEntry(1, 50, 1, 1) }) },
                                { "-1", page({ equipEntry(2, 50, 1, 1), equipEntry(3, 50, 1, 1) }) } },
        "【期間限定】12/31まで");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContentSize(), engine::Size(300, 140)) << "the background's size";
    ASSERT_EQ(view->getPages().size(), 2u);
    EXPECT_EQ(shown(view, 0).size(), 2u) << "page -1 first";
    EXPECT_TRUE(shown(view, 1).empty()) << "a page is filled when it comes into view";
    EXPECT_EQ(view->getFlickView()->enabledDirections, TapLayerColor::kFlickLeft | TapLayerColor::kFlickRight);
    EXPECT_EQ(view->getFlickView()->getLocalZOrder(), PickupView::kPagerZ);
    // The view takes the manager in as a child node, which ties the manager's life to the view
    // showing it.
    EXPECT_EQ(view->getManager()->getParent(), view);

    engine::Label* top = view->getTopLabel();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getString(), "【期間限定】12/31まで");
    EXPECT_EQ(top->getParent()->getPosition(), engine::Vec2(0, 140 - PickupView::kTopBarHeight));
    EXPECT_EQ(top->getParent()->getLocalZOrder(), PickupView::kTopBarZ);
    // Counted before the message changes, so that a second bar laid over the first would show up
    // as an additional child.
    const std::size_t children = view->getChildrenCount();
    view->setTopMessage("イベント目玉報酬");
    EXPECT_EQ(top->getString(), "イベント目玉報酬");
    EXPECT_EQ(view->getChildrenCount(), children) << "the bar is made once";

    PickupView* plain = show(VariantMap { { "0", page({ equipEntry(4, 50, 1, 1) }) } });
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTopLabel(), nullptr) << "no message, no bar";
}

// Three pick-ups share a width of 300, so the columns are 100 wide with centres at 50, 150 and
// 250, all at y 70, half of the height of 140. The third is moved by 5 and -6 and lands at 255 and
// 64. The second has scale 2 and therefore a higher z order, which makes it the last node.
TEST_F(PickupViewTest, PickupsStandInEqualColumnsAndAScaleOfTwoLiesOnTop)
{
    VariantMap scaled = equipEntry(2, 50, 1, 1);
    scaled["scale"] = 2;
    VariantMap moved = equipEntry(3, 50, 1, 1);
    moved["x"] = 5;
    moved["y"] = -6;
    PickupView* view = show(VariantMap { { "0", page({ equipEntry(1, 50, 1, 1), scaled, moved }) } });
    ASSERT_NE(view, nullptr);
    // The page's children in drawing order: the doubled card last.
    const auto nodes = shown(view);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0]->getPosition(), engine::Vec2(50, 70));
    EXPECT_EQ(nodes[1]->getPosition(), engine::Vec2(255, 64)) << "5W/6 and the offsets";
    EXPECT_EQ(nodes[2]->getPosition(), engine::Vec2(150, 70));
    EXPECT_FLOAT_EQ(nodes[0]->getScaleX(), 1) << "a scale of 0 leaves the node's";
    EXPECT_FLOAT_EQ(nodes[2]->getScaleX(), 2);
    EXPECT_EQ(nodes[0]->getLocalZOrder(), 1);
    EXPECT_EQ(nodes[1]->getLocalZOrder(), 1);
    EXPECT_EQ(nodes[2]->getLocalZOrder(), 2);
    EXPECT_EQ(nodes[0]->getAnchorPoint(), engine::Vec2(0.5f, 0.5f)) << "a card stands on its centre";

    // A single pick-up has one column of the full width, so its centre is at 150.
    PickupView* single = show(VariantMap { { "0", page({ equipEntry(4, 50, 1, 1) }) } });
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(shown(single).at(0)->getPosition(), engine::Vec2(150, 70));
}

TEST_F(PickupViewTest, AnEquipmentCardFillsItsValueRowsAndItsSkillOrAbility)
{
    // One row of the table: the values put into the entry, then the layout and the rows expected
    // on the card. atkShown and defShown say whether a value row exists at all, and defOnFirstRow
    // whether the defence has taken the attack's place.
    struct Case {
        const char* name;
        int kind;
        int atk;
        int def;
        VariantMap extra;
        const char* layout;
        bool atkShown;
        bool defShown;
        bool defOnFirstRow;
        const char* title;
        const char* detail; // nullptr: no description
    };
    // Holds a skill and an ability at once. The card is expected to show the skill "烈風", so the
    // ability counts only where no skill is given, as in the next map.
    const VariantMap skill { { "skill_data",
                                 VariantMap { { "skill_id", 4 }, { "name", "烈風" }, { "detail", "敵全体" } } },
        { "ability_data", VariantMap { { "ability_id", 6 }, { "name", "加護" }, { "detail", "守り" } } } };
    const VariantMap ability { { "ability_data",
        VariantMap { { "ability_id", 6 }, { "name", "加護" }, { "detail", "守り" } } } };
    const Case cases[] = {
        { "both values, the skill first", 50, 120, 80, skill, "GachaPickupDetail", true, true, false, "烈風",
            "敵全体" },
        { "attack 0: the defence moves up", 50, 0, 50, ability, "GachaPickupDetail", false, true, true, "加護",
            "守り" },
        { "defence 0", 50, 30, 0, {}, "GachaPickupDetail", true, false, false, "", nullptr },
        { "neither", 50, 0, 0, {}, "GachaPickupDetail", false, false, false, "", nullptr },
        { "hair: the face-part card", rigtest::kHair, 120, 80, skill, "GachaPickupDetail2", false, false, false, "",
            nullptr },
        { "eye", rigtest::kEye, 1, 1, {}, "GachaPickupDetail2", false, false, false, "", nullptr },
        { "eyebrow", rigtest::kEyebrow, 1, 1, {}, "GachaPickupDetail2", false, false, false, "", nullptr },
        { "mouth", rigtest::kMouth, 1, 1, {}, "GachaPickupDetail2", false, false, false, "", nullptr },
    };
    // Each case gets a fresh view with a single entry. Earlier views stay on the scene, but only
    // the new view's page is read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickupView* view = show(VariantMap { { "0", page({ equipEntry(9, c.kind, c.atk, c.def, c.extra) }) } });
        ASSERT_NE(view, nullptr);
        const auto nodes = shown(view);
        ASSERT_EQ(nodes.size(), 1u);
        engine::Node* card = nodes[0];
        EXPECT_EQ(card->getName(), c.layout);
        ASSERT_NE(engine::layout::findNodeByTag(card, Builder::kCardTag), nullptr);
        EXPECT_EQ(text(card, Builder::kNameTag), "装備9");
        EXPECT_FALSE(engine::layout::findNodeByTag(card, Builder::kPictureTag)->getChildren().empty())
            << "the thumbnail";
        EXPECT_EQ(text(card, Builder::kSkillTitleTag), c.title);
        engine::Label* detail = description(card);
        EXPECT_EQ(detail ? detail->getString() : "<none>", c.detail ? c.detail : "<none>");
        // The face-part layout has no value rows, so the checks after this block would not apply.
        // The hair case has attack, defence and a skill, and still shows none of them.
        if (std::string(c.layout) == "GachaPickupDetail2") {
            EXPECT_EQ(engine::layout::findNodeByTag(card, Builder::kValuesTag), nullptr);
            continue;
        }
        EXPECT_EQ(text(card, Builder::kThirdValueTag), "7") << "the cost always";
        EXPECT_EQ(text(card, Builder::kFirstValueTag), c.atkShown ? std::to_string(c.atk) : "<none>");
        EXPECT_EQ(engine::layout::findNodeByTag(card, Builder::kFirstCaptionTag) != nullptr, c.atkShown);
        EXPECT_EQ(text(card, Builder::kSecondValueTag), c.defShown ? std::to_string(c.def) : "<none>");
        EXPECT_EQ(engine::layout::findNodeByTag(card, Builder::kSecondCaptionTag) != nullptr, c.defShown);
        if (c.defShown) {
            // The layout's rows: attack at y 34, defence at y 21.
            EXPECT_FLOAT_EQ(engine::layout::findNodeByTag(card, Builder::kSecondValueTag)->getPositionY(),
                c.defOnFirstRow ? 34 : 21);
            EXPECT_FLOAT_EQ(engine::layout::findNodeByTag(card, Builder::kSecondCaptionTag)->getPositionY(),
                c.defOnFirstRow ? 34 : 21);
        }
        // The label hangs from its upper left corner, so a longer description grows downwards from
        // a fixed first line.
        if (detail) {
            EXPECT_EQ(detail->getAnchorPoint(), engine::Vec2(0, 1));
            EXPECT_FLOAT_EQ(detail->getLineHeight(), 20);
        }
    }
}

TEST_F(PickupViewTest, AGuardianCardShowsItsEvolutionLineAndItsSkillLinesOrItsSkill)
{
    // The evolution line has the keys "1", "2" and "4". The missing "3" ends the reading, so two
    // thumbnails are expected and guardian 34 is not shown.
    VariantMap line { { "type", 4 }, { "guardian", guardianMap(31) },
        { "detail", VariantMap { { "name", "咆哮" }, { "detail", "味方の攻撃" }, { "lv", 12 } } },
        { "evolve_view", VariantMap { { "1", guardianMap(31) }, { "2", guardianMap(32) }, { "4", guardianMap(34) } } },
        { "skill_data", VariantMap { { "0", "一段" }, { "1", "二段" } } } };
    VariantMap plain { { "type", 4 }, { "guardian", guardianMap(41) },
        { "detail", VariantMap { { "name", "咆哮" }, { "detail", "味方の攻撃" }, { "lv", 12 } } } };
    // The same guardian without a level in its detail. The level then reads as 0, and the learn
    // line has to stay empty instead of showing "覚えるLv:0".
    VariantMap noLevel = plain;
    noLevel["detail"] = VariantMap { { "name", "咆哮" } };
    PickupView* view = show(VariantMap { { "0", page({ line, plain, noLevel }) } });
    ASSERT_NE(view, nullptr);
    const auto cards = shown(view);
    ASSERT_EQ(cards.size(), 3u);

    engine::Node* first = cards[0];
    EXPECT_EQ(first->getName(), "GachaPickupDetail3");
    EXPECT_EQ(text(first, Builder::kNameTag), "守護31");
    EXPECT_EQ(text(first, Builder::kSecondValueTag), "120") << "attack";
    EXPECT_EQ(text(first, Builder::kFirstValueTag), "300") << "HP";
    EXPECT_EQ(text(first, Builder::kThirdValueTag), "9") << "SP";
    const auto& pictures = engine::layout::findNodeByTag(first, Builder::kPictureTag)->getChildren();
    ASSERT_EQ(pictures.size(), 1u);
    auto* row = dynamic_cast<FlexibleLayer*>(pictures.front());
    ASSERT_NE(row, nullptr) << "the line stands in a row";
    // The row's background is also one of its children and has to be left out, or the count of
    // thumbnails would be too high.
    std::vector<engine::Node*> thumbs;
    for (engine::Node* node : row->getChildren())
        if (node != row->getBackground())
            thumbs.push_back(node);
    ASSERT_EQ(thumbs.size(), 2u) << "reading stops at the missing \"3\"";
    EXPECT_FLOAT_EQ(row->getScaleX(), Builder::kThumScale);
    // The row holds the line last stage first: key "1" stands at the left.
    EXPECT_LT(thumbs[1]->getPositionX(), thumbs[0]->getPositionX());
    // Skill lines take the place of the single skill: the title is hidden, the lines fill the
    // description, and the learn level stays empty although the entry's detail has level 12.
    EXPECT_FALSE(engine::layout::findNodeByTag(first, Builder::kSkillTitleTag)->isVisible());
    engine::Label* lines = description(first);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->getString(), "一段\n二段");
    EXPECT_EQ(lines->getTextColor(), engine::Color4B(133, 200, 18, 255));
    EXPECT_FLOAT_EQ(lines->getLineHeight(), 24);
    // The label starts 12 above the box's upper edge, which is half of its line height of 24.
    EXPECT_FLOAT_EQ(lines->getPositionY(), lines->getParent()->getContentSize().height + 12);
    EXPECT_EQ(text(first, Builder::kLearnLevelTag), "");

    engine::Node* second = cards[1];
    EXPECT_EQ(engine::layout::findNodeByTag(second, Builder::kPictureTag)->getChildrenCount(), 1u);
    EXPECT_EQ(dynamic_cast<FlexibleLayer*>(
                  engine::layout::findNodeByTag(second, Builder::kPictureTag)->getChildren().front()),
        nullptr)
        << "no line: the guardian's own thumbnail";
    EXPECT_TRUE(engine::layout::findNodeByTag(second, Builder::kSkillTitleTag)->isVisible());
    EXPECT_EQ(text(second, Builder::kSkillTitleTag), "咆哮");
    ASSERT_NE(description(second), nullptr);
    EXPECT_EQ(description(second)->getString(), "味方の攻撃");
    EXPECT_FLOAT_EQ(description(second)->getLineHeight(), 20);
    EXPECT_EQ(text(second, Builder::kLearnLevelTag), "覚えるLv:12");
    EXPECT_EQ(text(cards[2], Builder::kLearnLevelTag), "") << "level 0 is not shown";
}

TEST_F(PickupViewTest, ALongPressOnACardOpensItsDetailAndATapDoesNothing)
{
    PickupView* view = show(VariantMap {
        { "0", page({ equipEntry(77, 50, 1, 1), VariantMap { { "type", 4 }, { "guardian", guardianMap(88) } } }) } });
    ASSERT_NE(view, nullptr);
    step();
    const auto cards = shown(view);
    ASSERT_EQ(cards.size(), 2u);
    const float scale = cards[0]->getScaleX();
    // The tap is the counter-test. The log has to be empty after it, so the entries read at the
    // end can only come from the two long presses.
    tap(centreOf(cards[0]));
    step(30);
    EXPECT_TRUE(log.empty()) << "a tap opens nothing and plays nothing";

    touchBegan(1, centreOf(cards[0]));
    step(40);
    EXPECT_FLOAT_EQ(cards[0]->getScaleX(), scale) << "the card does not grow while held";
    touchEnded(1, centreOf(cards[0]));
    step();
    hold(centreOf(cards[1]));
    // Each long press leaves a sound and then a detail, so two presses make four entries. The
    // details sit at 1 and 3, with reward kind 1 for equipment 77 and kind 2 for guardian 88, both
    // at level 999.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].rfind("se ", 0), 0u);
    EXPECT_EQ(log[1], "detail 1 77 999");
    EXPECT_EQ(log[3], "detail 2 88 999");
}

TEST_F(PickupViewTest, SeveralPagesTurnEveryFourSecondsAndWrapOnePageNeverTurns)
{
    PickupView* view = show(VariantMap { { "0", page({ equipEntry(1, 50, 1, 1) }) },
        { "1", page({ equipEntry(2, 50, 1, 1), equipEntry(3, 50, 1, 1) }) } });
    ASSERT_NE(view, nullptr);
    FlickViewLayer* pager = view->getFlickView();
    // 230 frames are just short of the four seconds, so the first page must still stand. The 30
    // frames after them pass the 240th and leave about 20 for the turn itself.
    step(4 * 60 - 10);
    EXPECT_EQ(pager->getCurrentIndex(), 0u);
    step(30);
    EXPECT_EQ(pager->getCurrentIndex(), 1u);
    EXPECT_EQ(shown(view, 1).size(), 2u) << "the page was filled as it came in";
    // Another 270 frames cover one more interval and its turn. Page 0 is checked for its card
    // afterwards, since a page is filled whenever it comes into view.
    step(4 * 60 + 30);
    EXPECT_EQ(pager->getCurrentIndex(), 0u) << "the last page is followed by the first";
    EXPECT_EQ(shown(view, 0).size(), 1u);

    // A flick that starts on a card turns the page too.
    const engine::Vec2 start = centreOf(shown(view, 0).at(0));
    // The finger goes left by 80 in four moves of 20, each with its own frame, so the pager sees a
    // flick and not a jump. It begins on the card, which must not keep the touch to itself.
    touchBegan(1, start);
    for (int i = 1; i <= 4; ++i) {
        touchMoved(1, start - engine::Vec2(20.0f * static_cast<float>(i), 0));
        step();
    }
    touchEnded(1, start - engine::Vec2(80, 0));
    step(30);
    EXPECT_EQ(pager->getCurrentIndex(), 1u);

    PickupView* single = show(VariantMap { { "0", page({ equipEntry(4, 50, 1, 1) }) } });
    ASSERT_NE(single, nullptr);
    engine::Node* before = shown(single).at(0);
    // Nine seconds would be enough for two turns. Comparing the node pointer shows that the only
    // page was not built anew either.
    step(9 * 60);
    EXPECT_EQ(single->getFlickView()->getCurrentIndex(), 0u);
    EXPECT_EQ(shown(single).at(0), before) << "never refilled";
}

TEST_F(PickupViewTest, FiguresPlayTheirMotionOrWaitSmileAndAMissingOneLeavesTheOthers)
{
    // The avatar entry names no motion and falls back to "wait_smile", while the other avatar
    // below names "wait_weapon" and a weapon kind, which has to select the weapon's rig.
    VariantMap avatar { { "type", 1 }, { "flip", true } };
    VariantMap named { { "type", 1 }, { "motion", "wait_weapon" }, { "weapon_kind", 11 } };
    // No guardian motion file lies on this device.
    VariantMap guardian { { "type", 3 }, { "guardian", guardianMap(5) } };
    PickupView* view = show(VariantMap { { "0", page({ avatar, guardian, named, equipEntry(1, 50, 1, 1) }) } });
    ASSERT_NE(view, nullptr);
    const auto nodes = shown(view);
    ASSERT_EQ(nodes.size(), 3u) << "the guardian without its figure is left out";
    auto* first = dynamic_cast<AvatarAnim*>(nodes[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isFlipX());
    // The columns are counted from the four entries, not from the three nodes shown: 300 / 8 is
    // 37.5, where three columns would put the first figure at 50. A missing figure leaves its
    // column empty.
    EXPECT_EQ(nodes[0]->getPosition(), engine::Vec2(300.0f / 8, 70)) << "its column of four";
    auto* second = dynamic_cast<AvatarAnim*>(nodes[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isFlipX());
    EXPECT_EQ(second->getAnimKind(), 1) << "the weapon's rig";
    step(3);
    EXPECT_EQ(first->getCurrentSection(), "wait_smile") << "no motion named";
    EXPECT_EQ(second->getCurrentSection(), "wait_weapon");
    EXPECT_EQ(nodes[2]->getName(), "GachaPickupDetail");

    // A tribe whose motion file has arrived: any figure file serves the test.
    const std::string motion = files()->getWritablePath() + "motion/guardian/Guardian3/Guardian3.sam";
    // The folder has to exist first, as copy_file does not create it. The file goes to the
    // writable path under the tribe number, so tribe id 3 below leads to Guardian3.
    std::filesystem::create_directories(std::filesystem::path(motion).parent_path());
    std::filesystem::copy_file(support::packageDir() + "Animations/Avatar/100/100.sam", motion);
    VariantMap arrived = guardian;
    arrived["guardian"] = VariantMap { { "guardian_id", 6 }, { "tribe_id", 3 } };
    // The flip is given as the number 1 here and as a boolean in the avatar entry. Both forms must
    // turn the figure.
    arrived["flip"] = 1;
    PickupView* figures = show(VariantMap { { "0", page({ arrived }) } });
    ASSERT_NE(figures, nullptr);
    ASSERT_EQ(shown(figures).size(), 1u);
    auto* figure = dynamic_cast<GuardianAnim*>(shown(figures)[0]);
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->isFlipX());
    EXPECT_EQ(figure->getAnchorPoint(), engine::Vec2(0.5f, 0.8f));
    step(3);
    EXPECT_EQ(figure->getCurrentSection(), "wait_smile");
}

// Pick-up maps as a server might send them wrong: every one either makes no
// view or a view whose pages show what they can.
TEST_F(PickupViewTest, HostilePickupMapsMakeNoViewOrShowWhatTheyCan)
{
    EXPECT_EQ(PickupView::create(nullptr, "x"), nullptr);
    // Larger than an int or a float can hold, so the cost and the x offset have to survive a
    // number that does not fit their type.
    const double huge = std::numeric_limits<double>::max();
    // A count of 0 means that show() must return no view. Any other count is the number of nodes
    // on the first page.
    struct Case {
        const char* name;
        VariantMap pages;
        std::size_t shownOnFirstPage; // 0: no view at all
    };
    // The cases fall into two groups. With no page or only unknown types there is nothing to show
    // and no view is made. An entry of a known type still gives its card, even when the maps
    // inside it are missing or are text or numbers, and a type written as the text "2" counts as
    // 2.
    const Case cases[] = {
        { "no pages", VariantMap {}, 0 },
        { "only unknown types",
            VariantMap { { "0", page({ VariantMap { { "type", 9 } }, VariantMap { { "type", -1 } } }) } }, 0 },
        { "a page that is no map", VariantMap { { "0", "x" } }, 0 },
        { "an equipment without its map", VariantMap { { "0", page({ VariantMap { { "type", 2 } } }) } }, 1 },
        { "a guardian card without maps", VariantMap { { "0", page({ VariantMap { { "type", 4 } } }) } }, 1 },
        { "text where maps stand",
            VariantMap { { "0",
                page({ VariantMap { { "type", 4 }, { "guardian", "g" }, { "detail", 3 }, { "evolve_view", "e" },
                    { "skill_data", 1 } } }) } },
            1 },
        { "huge and negative numbers",
            VariantMap { { "0",
                page({ equipEntry(-5, 999999, -40, 1 << 30, VariantMap { { "cost", huge }, { "lv", -3 } }),
                    VariantMap { { "type", "2" }, { "scale", -1e30 }, { "x", huge } } }) } },
            2 },
        { "a zero scale and text offsets",
            VariantMap { { "0",
                page({ VariantMap { { "type", 4 }, { "scale", 0 }, { "x", "left" }, { "y", VariantMap {} } } }) } },
            1 },
        { "page numbers past 8 bits",
            VariantMap { { "300", page({ equipEntry(1, 50, 1, 1) }) }, { "-300", page({ equipEntry(2, 50, 1, 1) }) } },
            1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickupView* view = show(c.pages);
        if (c.shownOnFirstPage == 0) {
            EXPECT_EQ(view, nullptr);
            continue;
        }
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(shown(view).size(), c.shownOnFirstPage);
        // Five seconds go past the four-second turn, so a view with several pages also has to fill
        // its next page from the odd map.
        step(5 * 60);
    }
}

TEST_F(PickupViewTest, ASecondViewTakesTheManagerOverAndTheFirstStillTurnsSafely)
{
    // Held by a reference of the test's own, because the manager is given to two views in turn and
    // must not depend on either while both are being made.
    engine::RefPtr<PickupManager> manager(PickupManager::create(
        VariantMap { { "0", page({ equipEntry(1, 50, 1, 1) }) }, { "1", page({ equipEntry(2, 50, 1, 1) }) } }));
    ASSERT_TRUE(manager);
    PickupView* first = PickupView::create(manager.get(), "");
    ASSERT_NE(first, nullptr);
    scene->addChild(first);
    PickupView* second = PickupView::create(manager.get(), "");
    ASSERT_NE(second, nullptr);
    scene->addChild(second);
    // A node has one parent, so making the second view moves the manager away from the first,
    // which is left without it as a child.
    EXPECT_EQ(manager->getParent(), second);
    // Removing the second view and then clearing the reference gives up both holds this test had
    // on the manager. The first view must now get along with what it kept itself.
    second->removeFromParent();
    manager = nullptr;
    // 270 frames pass the four seconds, so the first view turns and has to fill page 1, which it
    // had not shown before.
    step(4 * 60 + 30);
    EXPECT_EQ(first->getFlickView()->getCurrentIndex(), 1u);
    EXPECT_EQ(shown(first, 1).size(), 1u) << "the first view kept its pick-ups";
}

} // namespace
