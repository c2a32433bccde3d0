// What a draw needs before and while it is staged: the price check and the
// draw order, the fake-out of the staging and its effect sections, and the
// banner names a pack may be stored under.

#include "gacha/data/GachaData.h"
#include "gacha/data/GachaManager.h"
#include "gacha/data/GachaPriceCheck.h"
#include "gacha/data/GachaStagingPlan.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Outcome = GachaPriceCheck::Outcome;

// Builds a price block without going through GachaData. The check string follows from the kind, so
// kind 3 gets "chk3". priceValue is signed here, which lets a case pass -1 to reach the upper half
// of the 16-bit range.
GachaDataEach block(std::uint8_t kind, std::int16_t priceValue, std::uint32_t ticketId = 0)
{
    GachaDataEach made;
    made.priceKind = kind;
    made.priceValue = priceValue;
    made.ticketId = ticketId;
    made.checkStr = "chk" + std::to_string(kind);
    return made;
}

TEST(GachaPriceCheck, EachCurrencyIsComparedWithItsOwnHoldingAndAnEqualHoldingPasses)
{
    // The five amounts all differ, so a kind compared with the wrong holding fails at one of its
    // two prices: kind 6 at 21 would pass against the 50 stones but must fall short of the 20 paid
    // ones.
    const GachaHoldings held { .stone = 50, .recyclePoint = 30, .paidStone = 20, .ticket = 2, .chip = 7 };
    struct Case {
        std::uint8_t kind;
        std::int16_t price;
        Outcome expected;
    };
    // Kinds 1, 2, 3, 4 and 6 come in pairs, the price equal to the holding and the price one above
    // it. Kind 3, the ticket, shares PointShortfall with the recycle points of kind 2, so the
    // outcome alone does not tell the two apart.
    const std::vector<Case> cases {
        { 1, 50, Outcome::Confirm }, { 1, 51, Outcome::StoneShortfall },
        { 6, 20, Outcome::Confirm }, { 6, 21, Outcome::StoneShortfall }, // paid stones only
        { 2, 30, Outcome::Confirm }, { 2, 31, Outcome::PointShortfall },
        { 3, 2, Outcome::Confirm }, { 3, 3, Outcome::PointShortfall },
        { 4, 7, Outcome::Confirm }, { 4, 8, Outcome::ChipShortfall },
        { 5, 0, Outcome::Nothing }, { 5, 1, Outcome::Nothing }, // no currency: the tap starts nothing
        { 0, 0, Outcome::Nothing }, { 9, 0, Outcome::Nothing }, // kinds the client does not know
        // The price value is unsigned 16 bits: -1 stands for 65535.
        { 1, -1, Outcome::StoneShortfall },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GachaPriceCheck::judge(block(c.kind, c.price), held), c.expected)
            << "kind " << int(c.kind) << " price " << c.price;
}

TEST(GachaPriceCheck, TheOrderCarriesTheBlocksCheckStringAndOnlyASingleTicketDrawSendsItsTicket)
{
    const VariantMap ticketBlock { { "price_kind", 3 }, { "price", 1 }, { "ticket_id", 7001 },
        { "check_str", "single" }, { "gacha_num", 1 } };
    // The copy keeps ticket_id 7001, so the multi block names a ticket as well. The 0 expected of
    // the multi order below therefore comes from makeOrder and not from missing data.
    VariantMap multiBlock = ticketBlock;
    multiBlock["check_str"] = "multi";
    multiBlock["gacha_num"] = 10;
    engine::RefPtr<GachaData> gacha { GachaData::create(VariantMap { { "gacha_id", 12 }, { "kind", 2 },
        { "once_flg", 1 }, { "once", ticketBlock }, { "multi_flg", 1 }, { "multi", multiBlock } }) };
    ASSERT_TRUE(gacha);

    const GachaConnectData single = GachaPriceCheck::makeOrder(*gacha, false, -120.5f);
    EXPECT_EQ(single.gachaId, 12u);
    EXPECT_FALSE(single.multiFlg);
    EXPECT_EQ(single.checkStr, "single");
    EXPECT_EQ(single.ticketId, 7001u);
    EXPECT_FLOAT_EQ(single.scrollOffset, -120.5f);
    // An ordinary gacha has no event to name, and the order says so with 0.
    EXPECT_EQ(single.specialEventId, 0);

    const GachaConnectData multi = GachaPriceCheck::makeOrder(*gacha, true, 0);
    EXPECT_TRUE(multi.multiFlg);
    EXPECT_EQ(multi.checkStr, "multi");
    EXPECT_EQ(multi.ticketId, 0u);
}

TEST(GachaPriceCheck, AnEventGachaOrderNamesItsSpecialEvent)
{
    // The record is held as a plain GachaData, so makeOrder has to find the event id through the
    // base type.
    engine::RefPtr<GachaData> gacha { EventGachaData::create(VariantMap { { "gacha_id", 5 }, { "kind", 4 },
        { "special_event_id", 9 }, { "once_flg", 1 },
        { "once", VariantMap { { "price_kind", 4 }, { "price", 3 }, { "check_str", "e" } } } }) };
    ASSERT_TRUE(gacha);
    EXPECT_EQ(GachaPriceCheck::makeOrder(*gacha, false, 0).specialEventId, 9);
}

// The order is N, R, SR, UR: the section names expected below pair 2 with rarity_r, 3 with
// rarity_sr and 4 with rarity_ur.
const GachaRarities kRarities { 1, 2, 3, 4 };

TEST(GachaStagingPlan, TheFakeOutFollowsTheSeededGenerator)
{
    // Computed apart from this code, with a plain MT19937 (init_genrand):
    // per item one draw of 0..100 (the low 7 bits, redrawn above 100) and,
    // from 71 on above N, one of N .. rarity - 1 (a single value draws none).
    const std::vector<std::uint8_t> reals { 4, 4, 4, 4, 4, 4, 4, 4, 2, 1 };
    // The values hang on the order of the items, as one generator serves all ten. With seed 1 the
    // third UR shows as 2 and the sixth as 4; one draw more or less for an early item would shift
    // the results after it.
    const std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> golden {
        { 1, { 4, 4, 2, 2, 1, 4, 4, 2, 2, 1 } },
        { 42, { 4, 3, 1, 4, 3, 3, 1, 3, 2, 1 } },
    };
    for (const auto& [seed, expected] : golden) {
        // A fresh generator for the seed, made outside the item loop so that its state runs on
        // from item to item.
        engine::Random random(seed);
        std::vector<std::uint8_t> shown;
        for (std::uint8_t real : reals)
            shown.push_back(GachaStagingPlan::shownRarity(real, kRarities, random));
        EXPECT_EQ(shown, expected) << "seed " << seed;
    }
}

TEST(GachaStagingPlan, NIsNeverFakedAndRCanOnlyShowN)
{
    // The calls for 1, 2 and 4 share this generator, so the 500 rounds meet it in many states. R
    // has only N below it, hence the two values allowed; for UR just the upper bound is checked.
    engine::Random random(7);
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(GachaStagingPlan::shownRarity(1, kRarities, random), 1);
        const std::uint8_t shownR = GachaStagingPlan::shownRarity(2, kRarities, random);
        EXPECT_TRUE(shownR == 1 || shownR == 2);
        EXPECT_LE(GachaStagingPlan::shownRarity(4, kRarities, random), 4);
    }
}

TEST(GachaStagingPlan, SectionsTakeTheChoiceAndCutInOfTheShownRarityAndTheRevealOfTheRealOne)
{
    using Sections = std::array<std::string, 4>;
    // The first argument is the shown rarity, the second the real one. An N shown for a real UR
    // opens with the choice N and R share, has no cut-in (the empty string), and ends in the UR
    // reveal and its repeat.
    EXPECT_EQ(GachaStagingPlan::effectSections(1, 4, kRarities),
        (Sections { "choice_n_r", "", "rarity_ur", "rarity_ur_repeat" }));
    EXPECT_EQ(GachaStagingPlan::effectSections(3, 4, kRarities),
        (Sections { "choice_sr", "cutin_sr", "rarity_ur", "rarity_ur_repeat" }));
    EXPECT_EQ(GachaStagingPlan::effectSections(2, 2, kRarities),
        (Sections { "choice_n_r", "", "rarity_r", "rarity_r_repeat" }));
    EXPECT_EQ(GachaStagingPlan::effectSections(3, 3, kRarities),
        (Sections { "choice_sr", "cutin_sr", "rarity_sr", "rarity_sr_repeat" }));
    // A rarity the staging does not know is staged as the nearest known one.
    EXPECT_EQ(GachaStagingPlan::stagedRarity(9, kRarities), 4);
    // Below the lowest known rarity the value is raised to 1, as 9 is lowered to 4 above; a known
    // one such as 3 passes unchanged.
    EXPECT_EQ(GachaStagingPlan::stagedRarity(0, kRarities), 1);
    EXPECT_EQ(GachaStagingPlan::stagedRarity(3, kRarities), 3);
}

TEST(GachaBannerName, ANameThatCouldLeaveTheBannerFolderIsRefused)
{
    // Dots count only when they are the whole name, so "a..b" passes. The entry with a NUL is
    // built with its length of 4, since a plain literal would end at "11", a name that is
    // accepted.
    const std::vector<std::pair<std::string, bool>> cases {
        { "11", true }, { "summer_2026", true }, { "a..b", true }, { "ガチャ", true },
        { "", false }, { ".", false }, { "..", false }, { "../11", false }, { "../../sysFiles/x", false },
        { "a/b", false }, { "/etc/passwd", false }, { "11/", false }, { "..\\11", false },
        { std::string("11\0x", 4), false }, { "a\nb", false }, { "a\x7f", false },
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(GachaManager::isBannerNameSafe(name), safe) << name;
        // A refused name yields no sprite at all, not even a placeholder. Accepted names are left
        // out here, so the check asks for no image of theirs.
        if (!safe) {
            EXPECT_EQ(GachaManager::getGachaBannerImg(name), nullptr) << name;
        }
    }
    EXPECT_EQ(GachaManager::getGachaBannerPackPath("summer"), "img/gacha/banner/summer.zip");
}

} // namespace
