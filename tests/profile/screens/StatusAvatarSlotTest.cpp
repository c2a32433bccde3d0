// The avatar slot card: the current avatar's slot, a released empty slot, a
// slot still to be released and one not bought, refilled in place.

#include "story/screens/StoryScreenTestEnv.h"

#include "profile/screens/StatusAvatarSlot.h"
#include "profile/screens/StatusAvatarSlotPanels.h"

#include "avatar/data/UserAvatarBase.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/MissingResourceLog.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Avatar 500 is the player's own in these tests, so a record with that id is the slot in use and
// 501 stands for another avatar. The define table is filled by hand with just the two entries the
// expectations rest on: five slots, and ジェム as the name of the real money, which opens the caption
// ジェム\nで拡張 of a slot not bought. The base fixture supplies the scene, the clock and the taps.
class StatusAvatarSlotTest : public storyscreen::StoryScreenTest {
protected:
    void SetUp() override
    {
        StoryScreenTest::SetUp();
        UserData::getInstance()->setAvatarId(500);
        DefineUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_MAX_AVATAR_SLOT", 5 }, { "DEF_NAME_REAL_MONEY", std::string("ジェム") } });
    }
    void TearDown() override
    {
        // The define table goes before the base is torn down, the reverse of the order in SetUp.
        DefineUtil::delInstance();
        StoryScreenTest::TearDown();
    }
};

// Numbers go in as strings. Rank 23, 480 points and slot id 2 are the same in each record,
// whatever number a card is created with. A card made from such a record with number 3 is expected
// to show No.3 and report 3, so the number comes from the argument and not from slot_id.
UserAvatarSlot* slotRecord(std::uint32_t avatarId, std::uint16_t releaseRank)
{
    return UserAvatarSlot::create(VariantMap {
        { "avatar_id", std::to_string(avatarId) }, { "name", std::string("Lumi") }, { "rank", std::string("23") },
        { "point", std::string("480") }, { "release_rank", std::to_string(releaseRank) }, { "slot_id", std::string("2") } });
}

std::string textOf(engine::Node* holder, const char* name)
{
    auto* label = holder ? dynamic_cast<engine::Label*>(holder->getChildByName(name)) : nullptr;
    return label ? label->getString() : "<none>";
}

std::string conditionText(StatusAvatarSlot* card)
{
    return textOf(card->getAvatarBase()->getChildByName("condition"), "text");
}

// Each row is checked in two steps: first the look of the card as create left it, then what a tap
// on its button reports once the card is in the scene.
TEST_F(StatusAvatarSlotTest, eachSlotStateShowsItsCardAndButton)
{
    // Emptied first, so that the names compared at the end were logged during this test.
    engine::MissingResourceLog::getInstance()->clear();
    struct Case {
        const char* what;
        bool record;
        std::uint32_t avatarId;
        std::uint16_t releaseRank;
        bool inUse;
        // Doubles as the sign of a released slot: an empty text also means that no figure
        // background is expected.
        const char* button; // empty: hidden
        bool touchable;
        const char* rank;
        const char* condition; // empty: none
        bool greyName;
    };
    // A named string, because the last row keeps only the pointer from c_str() and a temporary
    // would be gone before the loop reads it.
    const std::string buyText = "ジェム\nで拡張";
    // A release rank above zero outweighs the avatar id: the fourth row holds avatar 501 with rank
    // 40 and still expects the locked look, RANK 40\nで解放.
    const Case cases[] = {
        { "current avatar", true, 500, 0, true, "切り替え", false, "23", "", false },
        { "another avatar", true, 501, 0, false, "切り替え", true, "23", "", false },
        { "released, empty", true, 0, 0, false, "新規作成", true, "-", "", true },
        { "to be released", true, 501, 40, false, "", false, "<hidden>", "RANK 40\nで解放", true },
        { "not bought", false, 0, 0, false, "", false, "<hidden>", buyText.c_str(), true },
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        // A null record is what makes a slot count as not bought; the avatar id and release rank
        // of that row are not used.
        StatusAvatarSlot* card = StatusAvatarSlot::create(item.record ? slotRecord(item.avatarId, item.releaseRank) : nullptr, 3);
        ASSERT_NE(card, nullptr);
        std::vector<std::uint8_t> made, changed;
        card->setCallbackMake([&](std::uint8_t no) { made.push_back(no); });
        card->setCallbackChange([&](std::uint8_t no) { changed.push_back(no); });
        EXPECT_EQ(card->getNoLabel()->getString(), "No.3");
        EXPECT_EQ(card->getAvatarBase()->getChildByName("in_use") != nullptr, item.inUse);
        EXPECT_EQ(card->getBtnBase()->isVisible(), *item.button != '\0');
        if (*item.button) {
            EXPECT_EQ(textOf(card->getBtnBase(), "title"), item.button);
        }
        engine::Node* rankBase = card->getAvatarBase()->getChildByName("rank_base");
        // The rank label is read only while its base is visible; "<hidden>" stands for the locked
        // and unbought rows.
        EXPECT_EQ(rankBase->isVisible() ? card->getRankLabel()->getString() : "<hidden>", item.rank);
        if (rankBase->isVisible()) {
            // The stone label shows the record's points, 480, and turns to "-" together with the
            // rank when the slot has no avatar.
            EXPECT_EQ(card->getStoneLabel()->getString(), std::string(item.rank) == "-" ? "-" : "480");
        }
        EXPECT_EQ(conditionText(card), *item.condition ? item.condition : "<none>");
        EXPECT_EQ(card->getNameBase()->getColor(), item.greyName ? NamedColor::GRAY : NamedColor::WHITE);
        // Grey is expected only for a button that is visible but does not answer, which is the
        // current avatar's. A hidden button keeps white.
        EXPECT_EQ(card->getBtnBase()->getColor(), item.touchable || !*item.button ? NamedColor::WHITE : NamedColor::GRAY);
        // The figure is shown only for a released slot.
        EXPECT_EQ(card->getAvatarBase()->getChildByName("bg") != nullptr, *item.button != '\0');

        m_scene->addChild(card);
        card->setPosition(200, 200);
        advance(0.1f);
        tap(card->getBtnBase());
        advance(0.6f);
        // One tap may reach one callback at most. The title decides which: 新規作成 reports to the
        // make callback, 切り替え to the change callback, and in the rows that are not touchable both
        // lists stay empty.
        const bool tapped = item.touchable;
        const bool making = std::string(item.button) == "新規作成";
        EXPECT_EQ(made.size(), tapped && making ? 1u : 0u);
        EXPECT_EQ(changed.size(), tapped && !making ? 1u : 0u);
        // A failed size check does not stop the test, so front() is guarded against an empty list.
        if (!made.empty()) {
            EXPECT_EQ(made.front(), 3);
        }
        if (!changed.empty()) {
            EXPECT_EQ(changed.front(), 3);
        }
        card->removeFromParent();
    }
    // The rig's motion file comes from the motion table, which this test does not load.
    std::vector<std::string> missing;
    for (const std::string& name : engine::MissingResourceLog::getInstance()->getNames()) {
        if (!name.ends_with(".sam"))
            missing.push_back(name);
    }
    // Comparing with an empty list, rather than asking for emptiness, prints the missing names on
    // failure.
    EXPECT_EQ(missing, std::vector<std::string>());
}

TEST_F(StatusAvatarSlotTest, refillingInPlaceDropsWhatTheEarlierSlotShowed)
{
    StatusAvatarSlot* card = StatusAvatarSlot::create(slotRecord(500, 0), 1);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->getAvatarBase()->getChildByName("in_use"), nullptr);
    // A null record turns the same card into an unbought slot, so the in-use mark, the background
    // and the figure of the first record all have to go, and the number follows the new argument.
    card->setDetail(nullptr, 4);
    EXPECT_EQ(card->getAvatarBase()->getChildByName("in_use"), nullptr);
    EXPECT_EQ(card->getAvatarBase()->getChildByName("bg"), nullptr);
    EXPECT_EQ(card->getAvatar(), nullptr);
    EXPECT_EQ(card->getNoLabel()->getString(), "No.4");
    // Avatar id 0 alone would be an empty released slot; the release rank of 12 makes it a locked
    // one.
    card->setDetail(slotRecord(0, 12), 5);
    EXPECT_EQ(conditionText(card), "RANK 12\nで解放");

    // The check card has no button and ends at the figure's frame.
    StatusAvatarSlotCheck* check = StatusAvatarSlotCheck::create(slotRecord(501, 0), 2);
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->getBtnBase()->isVisible());
    EXPECT_LT(check->getContentSize().height, card->getContentSize().height);
    EXPECT_NE(check->getAvatarBase()->getChildByName("bg"), nullptr);
}

} // namespace

namespace {

// The strip gets its records in a map by slot number, and numbers missing from the map, here 3 to
// 5, are the slots not bought.
TEST_F(StatusAvatarSlotTest, stripShowsEverySlotNumberAndReportsTaps)
{
    engine::MissingResourceLog::getInstance()->clear();
    const std::uint8_t count = DefineUtil::getDefine().DEF_MAX_AVATAR_SLOT;
    // The loop bound and the expectations below assume five slots, so another count ends the test
    // here.
    ASSERT_EQ(count, 5);
    // Slot 1 holds the current avatar, slot 2 waits for rank 30; the others are not bought.
    const std::map<std::uint8_t, UserAvatarSlot*> slots { { 1, slotRecord(500, 0) }, { 2, slotRecord(0, 30) } };
    StatusAvatarSlotThum* strip = StatusAvatarSlotThum::create(slots);
    ASSERT_NE(strip, nullptr);
    std::vector<std::uint8_t> touched;
    strip->setCallbackTouch([&](std::uint8_t no) { touched.push_back(no); });
    for (std::uint8_t i = 1; i <= count; ++i) {
        SCOPED_TRACE(int(i));
        engine::Node* base = strip->getSlotBase(i);
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(textOf(base, "no"), "No." + std::to_string(i));
        EXPECT_EQ(base->getChildByName("in_use") != nullptr, i == 1);
        const std::string caption = textOf(base->getChildByName("picture"), "text");
        // The strip words its captions differently from the card: Rank30\nで拡張 here, where the card
        // would say RANK 30\nで解放.
        EXPECT_EQ(caption, i == 1 ? "<none>" : i == 2 ? "Rank30\nで拡張" : "枠購入\nで拡張");
    }
    // Slot numbers start at 1, so 6 is the first one past the end and has no base.
    EXPECT_EQ(strip->getSlotBase(count + 1), nullptr);
    m_scene->addChild(strip);
    strip->setPosition(240, 100);
    advance(0.1f);
    // Slot 3 is not bought, yet its tap is reported too; the strip leaves it to the callback's
    // owner what to do with it.
    tap(strip->getSlotBase(3)->getChildByName("picture"));
    advance(0.6f);
    EXPECT_EQ(touched, std::vector<std::uint8_t> { 3 });

    StatusAvatarSlotAppear* figure = StatusAvatarSlotAppear::create(AvatarAppearanceData {});
    ASSERT_NE(figure, nullptr);
    EXPECT_GT(figure->getContentSize().width, 0);
    std::vector<std::string> missing;
    for (const std::string& name : engine::MissingResourceLog::getInstance()->getNames()) {
        if (!name.ends_with(".sam"))
            missing.push_back(name);
    }
    EXPECT_EQ(missing, std::vector<std::string>());
}

} // namespace
