/*
 * Tests the header of the special event screens: its layout, its two buttons, the back key and the
 * counters for points, norap and chips. The counters do not fetch their data themselves; they read
 * a source of functions installed on the title class, which the tests fill from a plain World
 * value or leave empty. That source and the defines are shared by all headers, so set-up and
 * tear-down surround each test with them. Later changes reach the counters as named events, which
 * the last test posts by hand.
 */
#include "KitTest.h"

#include "data/Define.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"
#include "ui/ModalLayer.h"
#include "ui/NamedColor.h"
#include "ui/SpecialEventHeaderEx.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// These numbers are the test's own and matter only in being distinct; SetUp hands them to the
// defines under the names of the event kinds.
constexpr std::uint8_t kExtra = 10;
constexpr std::uint8_t kArea = 11;
constexpr std::uint8_t kRaid = 12;
constexpr std::uint8_t kMulti = 13;
// Kept out of the defines in SetUp, so it matches none of the special event kinds.
constexpr std::uint8_t kOtherKind = 20;

class SpecialEventHeaderTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA", kExtra },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION", kArea }, { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", kRaid },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI", kMulti } });
    }
    void TearDown() override
    {
        // The source is shared by the whole class, and the functions left in it would otherwise
        // answer in the next test.
        SpecialEventHeaderTitle::setSource({});
        DefineUtil::delInstance();
        KitTest::TearDown();
    }

    // Both callbacks write to the fixture's log, so the log shows the order of sounds and
    // callbacks. The header is already in the scene on return, but counters are still to be added
    // by the test.
    SpecialEventHeaderEx* addHeader(bool backKeyFlg, const std::string& title = "イベント")
    {
        SpecialEventHeaderEx* header = SpecialEventHeaderEx::create(
            title, [this] { log.push_back("event top"); }, [this] { log.push_back("return"); }, backKeyFlg);
        header->setPosition(160, 500);
        scene->addChild(header);
        return header;
    }
    // The running event, the player's records and chips as the event feature
    // would answer them; a record left empty is missing.
    struct World {
        std::optional<SpecialEventHeaderSource::RunningEvent> event {};
        std::map<std::uint8_t, std::int32_t> totals {};
        std::optional<std::int32_t> raidPoint {};
        std::optional<std::int32_t> raidNorap {};
        std::map<std::int32_t, std::int32_t> chips {};
    };
    // Each function keeps its own copy of the world, so the source stays valid after the caller's
    // value is gone, and later changes to that value have no effect.
    void install(const World& world)
    {
        SpecialEventHeaderSource source;
        source.nowEvent = [world] { return world.event; };
        source.userTotalPoint = [world](std::uint8_t kind) -> std::optional<std::int32_t> {
            // A missing kind has to give no value instead of 0, because a record that is absent
            // and a record of 0 are different answers to the title class.
            auto found = world.totals.find(kind);
            return found == world.totals.end() ? std::nullopt : std::optional(found->second);
        };
        source.raidPoint = [world] { return world.raidPoint; };
        source.raidNorap = [world] { return world.raidNorap; };
        source.chipList = [world] { return world.chips; };
        SpecialEventHeaderTitle::setSource(source);
    }
    // The number is found by tags, child 1 and then its child 2, and "(none)" marks a counter
    // where no text stands there. That keeps a broken layout apart from the layout's own "---".
    static std::string number(engine::Node* counter)
    {
        auto* text = dynamic_cast<engine::ui::Text*>(engine::layout::getChildByTagPath(counter, { 1, 2 }));
        return text ? text->getString() : "(none)";
    }
    static void post(const std::string& name, std::int32_t value)
    {
        // The event carries the address of this parameter, which lives only until post returns, so
        // a listener has to read the value during the dispatch.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, &value);
    }
    // The base's children that are sprites of the image, in order.
    static std::vector<engine::Sprite*> sprites(engine::Node* base, const std::string& image)
    {
        // The match is on a part of the texture's path, and the order is that of the base's
        // children; the tests rely on it to tell the left copy from the right one.
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : base->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getTexture() && sprite->getTexture()->getPath().find(image) != std::string::npos)
                found.push_back(sprite);
        }
        return found;
    }
};

TEST_F(SpecialEventHeaderTest, TheBarStandsUnderThePlateWithBackRightmostAndEventTopBesideIt)
{
    SpecialEventHeaderEx* header = addHeader(true);
    SpecialEventHeaderTitle* bar = header->getHeaderTitle();
    SpecialEventHeader* plate = header->getHeader();
    const engine::Size barSize = bar->getContentSize();
    const engine::Size plateSize = plate->getContentSize();
    EXPECT_EQ(barSize, engine::Size(320, 33.5f));
    EXPECT_EQ(plateSize, engine::Size(320, 31.5f));
    EXPECT_EQ(bar->getPosition(), engine::Vec2(160, barSize.height / 2));
    // The plate overlaps the bar by 3 points.
    EXPECT_EQ(plate->getPosition(), engine::Vec2(160, barSize.height + plateSize.height / 2 - 3));
    // In numbers, 33.5 + 31.5 - 3 = 62, and the plate's middle stands at 33.5 + 15.75 - 3 = 46.25.
    EXPECT_EQ(header->getContentSize(), engine::Size(320, barSize.height + plateSize.height - 3));
    EXPECT_EQ(header->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    engine::Node* base = bar->getBase();
    const auto back = sprites(base, SpecialEventHeaderTitle::kBackImage);
    const auto eventTop = sprites(base, SpecialEventHeaderTitle::kEventTopImage);
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(eventTop.size(), 1u);
    const float backWidth = back[0]->getContentSize().width;
    const float topWidth = eventTop[0]->getContentSize().width;
    // The back button's right edge is at 315, 5 points from the bar's end, and the event top
    // button's right edge is 5 points left of the back button's left edge. Widths come from the
    // images, so the spacing holds whatever their size.
    EXPECT_FLOAT_EQ(back[0]->getPositionX(), 320 - backWidth / 2 - 5);
    EXPECT_FLOAT_EQ(eventTop[0]->getPositionX(), back[0]->getPositionX() - backWidth / 2 - topWidth / 2 - 5);
    EXPECT_FLOAT_EQ(back[0]->getPositionY(), barSize.height / 2);

    // Both play the return sound and call their callbacks.
    tap(centreOf(back[0]));
    step(2);
    tap(centreOf(eventTop[0]));
    step(2);
    const std::string se = "se Se/General/ButtonReturn.ogg";
    EXPECT_EQ(log, Log({ se, "return", se, "event top" }));

    // Disabled, the blocker takes the taps; enabled again, they work.
    log.clear();
    header->setEnable(false);
    // The largest int puts the blocker above every sibling; enabling puts it back to 0, below the
    // buttons' reach.
    EXPECT_EQ(bar->getTouchBlocker()->getLocalZOrder(), 2147483647);
    // Drawn as it answers: both buttons grey while the blocker is up.
    EXPECT_EQ(back[0]->getDisplayedColor(), NamedColor::GRAY);
    EXPECT_EQ(eventTop[0]->getDisplayedColor(), NamedColor::GRAY);
    tap(centreOf(back[0]));
    step(2);
    EXPECT_EQ(log, Log {});
    // The header is disabled through setEnable and enabled through setHeaderEnable: both act on
    // the same blocker, so either can undo the other.
    header->setHeaderEnable(true);
    EXPECT_EQ(bar->getTouchBlocker()->getLocalZOrder(), 0);
    EXPECT_EQ(back[0]->getDisplayedColor(), engine::Color3B::WHITE);
    EXPECT_EQ(eventTop[0]->getDisplayedColor(), engine::Color3B::WHITE);
    tap(centreOf(back[0]));
    step(2);
    EXPECT_EQ(log, Log({ se, "return" }));
}

TEST_F(SpecialEventHeaderTest, TheBackKeyCallsTheReturnCallbackOnlyWithTheFlag)
{
    SpecialEventHeaderEx* header = addHeader(true);
    backKey();
    // Unlike a tap on the button, the key adds no sound to the log.
    EXPECT_EQ(log, Log({ "return" }));
    // The first header goes before the second is tried, as it would still answer the key and log a
    // return.
    header->removeFromParent();

    log.clear();
    addHeader(false);
    backKey();
    EXPECT_EQ(log, Log {});
}

TEST_F(SpecialEventHeaderTest, TheTitleKeepsItsDecorationsBesideItAndTheStarsInsideTheDesignBand)
{
    SpecialEventHeaderEx* header = addHeader(false, "三文字");
    engine::Node* base = header->getHeader()->getChildByTag(SpecialEventHeader::kBaseTag);
    ASSERT_NE(base, nullptr);
    engine::Label* title = nullptr;
    // If there were several labels, the last one would be taken as the title.
    for (engine::Node* child : base->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child))
            title = label;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "三文字");
    const float height = base->getContentSize().height;
    EXPECT_EQ(title->getPosition(), engine::Vec2(160, height / 2 - 7));
    const float left = title->getPositionX() - title->getContentSize().width / 2;
    const float right = title->getPositionX() + title->getContentSize().width / 2;

    const auto acc = sprites(base, SpecialEventHeader::kTitleAccImage);
    ASSERT_EQ(acc.size(), 2u);
    // The gap is measured between the facing edges, not the middles, so it stays 18 points for a
    // title of any width.
    EXPECT_FLOAT_EQ(left - (acc[0]->getPositionX() + acc[0]->getContentSize().width / 2), 18);
    EXPECT_FLOAT_EQ((acc[1]->getPositionX() - acc[1]->getContentSize().width / 2) - right, 18);
    EXPECT_FALSE(acc[0]->isFlippedX());
    EXPECT_TRUE(acc[1]->isFlippedX());
    EXPECT_FLOAT_EQ(acc[0]->getPositionY(), height / 2 + 2);

    const auto stars = sprites(base, SpecialEventHeader::kFlagStarImage);
    ASSERT_EQ(stars.size(), 2u);
    // The stars keep 5 points from the edges of the 320-point band (5 and 320 - 5 = 315) and do
    // not depend on the title's width.
    EXPECT_FLOAT_EQ(stars[0]->getPositionX() - stars[0]->getContentSize().width / 2, 5);
    EXPECT_FLOAT_EQ(stars[1]->getPositionX() + stars[1]->getContentSize().width / 2, 315);
    EXPECT_TRUE(stars[1]->isFlippedX());
}

TEST_F(SpecialEventHeaderTest, CountersStandFromTheLeftFivePointsApart)
{
    // The event is given as its kind and its id. For a raid the points come from the raid record,
    // so no totals are needed here.
    install({ .event = { { kRaid, 7 } }, .raidPoint = 120, .raidNorap = 33 });
    SpecialEventHeaderTitle* bar = addHeader(false)->getHeaderTitle();
    engine::Node* points = bar->addEventPt();
    engine::Node* norap = bar->addEventNorap();
    ASSERT_NE(points, nullptr);
    ASSERT_NE(norap, nullptr);
    const float width = points->getContentSize().width;
    // Positions are middles: the first counter's left edge is at 5, and the second's is 5 points
    // after the first one's right edge. With a width of 90 they would begin at 5 and 100.
    EXPECT_FLOAT_EQ(points->getPositionX(), 5 + width / 2);
    EXPECT_FLOAT_EQ(norap->getPositionX() - norap->getContentSize().width / 2, points->getPositionX() + width / 2 + 5);
    EXPECT_FLOAT_EQ(norap->getPositionY(), points->getPositionY());
    EXPECT_EQ(points->getParent(), bar->getBase());
    EXPECT_EQ(number(points), "120");
    EXPECT_EQ(number(norap), "33");
}

TEST_F(SpecialEventHeaderTest, ThePointCounterReadsTheRecordOfTheRunningEventsKind)
{
    const std::map<std::uint8_t, std::int32_t> totals { { kExtra, 100 }, { kArea, 200 }, { kMulti, 300 } };
    struct Case {
        const char* name;
        World world;
        const char* points;
        const char* chips;
    };
    // Totals are looked up by the event's kind and chips by its id. The collection event has kind
    // kExtra and id 1, which gives 100 points and 9 chips; the multi event has id 3, but the only
    // chips are under 4, so it shows 0. The raid ignores the totals and reads its own record, and
    // its negative chip count is shown as it is. Without an event, the records present are not
    // used at all.
    const Case cases[] = {
        { "collection", { .event = { { kExtra, 1 } }, .totals = totals, .chips = { { 1, 9 } } }, "100", "9" },
        { "area", { .event = { { kArea, 2 } }, .totals = totals }, "200", "0" },
        { "multi", { .event = { { kMulti, 3 } }, .totals = totals, .chips = { { 4, 9 } } }, "300", "0" },
        { "raid", { .event = { { kRaid, 4 } }, .totals = totals, .raidPoint = 400, .chips = { { 4, -2 } } }, "400",
            "-2" },
        { "another kind", { .event = { { kOtherKind, 5 } }, .totals = totals }, "0", "0" },
        { "no record of the player", { .event = { { kArea, 6 } } }, "0", "0" },
        { "a raid without its record", { .event = { { kRaid, 6 } } }, "0", "0" },
        // No event: the layout's own text.
        { "no event", { .totals = totals, .raidPoint = 400, .chips = { { 0, 9 } } }, "---", "---" },
    };
    for (const Case& c : cases) {
        // The source goes in before the header and its counters are made, so each case starts from
        // its own records.
        install(c.world);
        SpecialEventHeaderEx* header = addHeader(false);
        SpecialEventHeaderTitle* bar = header->getHeaderTitle();
        EXPECT_EQ(number(bar->addEventPt()), c.points) << c.name;
        EXPECT_EQ(number(bar->addEventChip()), c.chips) << c.name;
        header->removeFromParent();
    }

    // Nothing installed reads as no event.
    SpecialEventHeaderTitle::setSource({});
    SpecialEventHeaderTitle* bar = addHeader(false)->getHeaderTitle();
    EXPECT_EQ(number(bar->addEventPt()), "---");
    EXPECT_EQ(number(bar->addEventNorap()), "---");
    EXPECT_EQ(number(bar->addEventChip()), "---");
}

TEST_F(SpecialEventHeaderTest, CountersFollowTheirOwnNotificationsOnly)
{
    static constexpr TypedEvent<std::int32_t> kPoints { "updateModelSpecialEventData" };
    static constexpr TypedEvent<std::int32_t> kNorap { "updateModelSpecialEventNorapData" };
    static constexpr TypedEvent<std::int32_t> kChips { "updateModelSpecialEventChipData" };
    // Turns what an event carries into the number to show; here the two are the same.
    const auto value = [](const std::int32_t& carried) { return carried; };
    // Only the follow functions are filled in, so there is no running event and the counters start
    // from the layout's "---".
    SpecialEventHeaderSource source;
    source.followPoint = HeaderTitle::following<std::int32_t>(kPoints, value);
    source.followNorap = HeaderTitle::following<std::int32_t>(kNorap, value);
    source.followChip = HeaderTitle::following<std::int32_t>(kChips, value);
    SpecialEventHeaderTitle::setSource(source);
    SpecialEventHeaderEx* header = addHeader(false);
    SpecialEventHeaderTitle* bar = header->getHeaderTitle();
    engine::Node* points = bar->addEventPt();
    engine::Node* norap = bar->addEventNorap();
    engine::Node* chips = bar->addEventChip();
    post("updateModelSpecialEventData", 1500);
    post("updateModelSpecialEventNorapData", -3);
    EXPECT_EQ(number(points), "1500");
    EXPECT_EQ(number(norap), "-3");
    // Neither of the two events posted so far belongs to the chip counter, which still shows its
    // first text.
    EXPECT_EQ(number(chips), "---");
    // The largest 32-bit signed value has to come out in full, with no shortening or wrapping.
    post("updateModelSpecialEventChipData", 2147483647);
    EXPECT_EQ(number(chips), "2147483647");
    // A notification without its value changes nothing.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("updateModelSpecialEventData", nullptr);
    EXPECT_EQ(number(points), "1500");

    // The listeners go with the header.
    header->removeFromParent();
    step();
    // Nothing is compared here: the post must simply find no listener that still points to a
    // removed counter. The step before it lets the removed nodes go first.
    post("updateModelSpecialEventData", 1);
}

} // namespace
