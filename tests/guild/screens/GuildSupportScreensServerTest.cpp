// The guild support against the stand-in server: the catalogue read from a
// hostile store, the rows by sort id with the active ones untouchable, the
// check popup by coins and stones, a purchase that ends in the screen again
// with its row active, and the notice for a support already active.

#include "guild/GuildServerTestEnv.h"

#include "guild/data/GuildSupportData.h"
#include "guild/data/UserGuild.h"
#include "guild/requests/GuildSupportConnects.h"
#include "guild/screens/GuildSupportScene.h"

#include "avatar/data/AvatarData.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the support screen from its catalogue to a finished purchase, comparing the rows, the
// popups, the logged requests and the GuildSupportData and UserGuild singletons. A purchase goes
// from a row tap to the check popup, then through the connect scene, and ends in a newly built
// support screen, so the cases look the screen up again afterwards. Server faults are added just
// before the request they should answer. The singletons outlive a scene, which is why TearDown
// drops the support data along with the purchase list's builder.
class GuildSupportScreensServerTest : public guildtest::GuildServerTest {
protected:
    void SetUp() override
    {
        GuildServerTest::SetUp();
        ASSERT_TRUE(Database::getInstance()->execQuery("create table simple_table (file_name text primary key, data text)"));
        SceneTable::setBuilder(SceneTable::Screen::PointBuyList, [] {
            MyScene* list = MyScene::create();
            list->setName("PointBuyList");
            return static_cast<engine::Scene*>(list);
        });
    }
    void TearDown() override
    {
        SceneTable::setBuilder(SceneTable::Screen::PointBuyList, nullptr);
        GuildSupportData::delInstance();
        GuildServerTest::TearDown();
    }
    static std::uint8_t normal() { return DefineUtil::getDefine().DEF_GUILD_SUPPORT_TYPE_NORMAL; }
    static std::uint8_t special() { return DefineUtil::getDefine().DEF_GUILD_SUPPORT_TYPE_SPECIAL; }
    // Keeps the order of the records, so comparing the ids also checks the sorting.
    static std::vector<std::uint32_t> ids(const GuildSupportMasterData::Records& records)
    {
        std::vector<std::uint32_t> out;
        for (const auto& r : records)
            out.push_back(r.guild_support_id);
        return out;
    }
    // Only the type and the price vary, as these decide which popup appears.
    static GuildSupportMasterDataBase record(std::uint8_t type, std::uint32_t price)
    {
        GuildSupportMasterDataBase r;
        r.guild_support_id = 7;
        r.img_id = 1;
        r.name = "n";
        r.support_type = type;
        r.price = price;
        return r;
    }
};

TEST_F(GuildSupportScreensServerTest, theCatalogueTakesDecimalPositionsInOrderAndGroupsByTypeInSortOrder)
{
    const std::string t = std::to_string(normal());
    const std::string s = std::to_string(special());
    // A gap, a huge key, a stray key and a value that is no map.
    ASSERT_TRUE(GuildSupportMasterData::writeData(json(R"({
        "0": {"guild_support_id": 1, "sort_id": 3, "support_type": )" + t + R"(},
        "2": {"guild_support_id": 2, "sort_id": 1, "support_type": )" + t + R"(},
        "4294967295": {"guild_support_id": 3, "sort_id": 2, "support_type": )" + t + R"(},
        "x": {"guild_support_id": 4, "support_type": )" + t + R"(},
        "5": 12,
        "6": {"guild_support_id": 5, "support_type": )" + s + R"(, "price": "9", "name": 4}})")));
    const engine::RefPtr<GuildSupportMasterData> data(GuildSupportMasterData::create());
    ASSERT_TRUE(data);
    // The decimal keys 0, 2 and 4294967295 give supports 1, 2 and 3 with sort ids 3, 1 and 2,
    // hence the order 2, 3, 1. The gap at 1 does not end the reading, and the record under "x" is
    // left out although its type matches.
    EXPECT_EQ(ids(data->getGuildSupportMasterData(normal())), (std::vector<std::uint32_t> { 2, 3, 1 }));
    ASSERT_EQ(data->getGuildSupportMasterData(special()).size(), 1u);
    // The price sent as the text "9" is read as a number, and a name of the wrong type does not
    // cost the record its place.
    EXPECT_EQ(data->getGuildSupportMasterData(special(), 0)->price, 9u);
    EXPECT_EQ(data->getGuildSupportMasterData(special(), 1), nullptr) << "past the list's end";
    // An unknown type behaves like an empty list: null for an index, no records for the whole.
    EXPECT_EQ(data->getGuildSupportMasterData(99, 0), nullptr);
    EXPECT_TRUE(data->getGuildSupportMasterData(99).empty());

    // Both edges of the icon range: 1 and 8 have a picture, their neighbours 0 and 9 have none.
    const std::pair<std::uint32_t, const char*> icons[] = { { 0, "" }, { 1, "Parts/Guild/GuildSupportIconFireUp.png" },
        { 8, "Parts/Guild/GuildSupportIconGCUp.png" }, { 9, "" } };
    for (const auto& [img, path] : icons) {
        GuildSupportMasterDataBase r;
        r.img_id = img;
        EXPECT_EQ(r.getImagePath(), path) << img;
    }
}

TEST_F(GuildSupportScreensServerTest, thePopupByCoinsAndStones)
{
    UserGuild::Data guild;
    // With 50 coins a price of 50 is still affordable and 51 is not, so the comparison includes
    // equality.
    guild.now_gc = 50;
    UserGuild::getInstance()->setData(guild);
    // Given and purchased stones count together: 3 + 2 = 5 just covers the special support at 5,
    // which neither could pay alone.
    ASSERT_TRUE(AvatarData::writeAvatarData(json(R"({"avatar_id": 2001, "give_point": 3, "purchase_point": 2})")));
    struct Case {
        std::uint8_t type;
        std::uint32_t price;
        const char* shown;
    };
    const Case cases[] = {
        { normal(), 50, "この支援を発動しますか？" },
        { normal(), 51, "GC不足" },
        { special(), 5, "この支援を発動しますか？" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.price));
        show<GuildSupportCheckPopup>(GuildSupportCheckPopup::scene(record(c.type, c.price)));
        EXPECT_TRUE(treeHasText(runningScene(), c.shown));
    }
    EXPECT_EQ(GuildSupportCheckPopup::ownStones(), 5u);
}

TEST_F(GuildSupportScreensServerTest, aPurchaseRebuildsTheTabWithItsRowActiveAndUntouchable)
{
    // A failed ASSERT inside the helper only leaves the helper; this wrapper ends the case as
    // well.
    ASSERT_NO_FATAL_FAILURE(becomeMasterOf("Ash"));
    const std::uint32_t coins = UserGuild::getInstance()->getData().now_gc;
    auto* screen = show<GuildSupportScene>(GuildSupportScene::scene(normal(), true));
    ASSERT_TRUE(screen);
    // The table does not exist until the download has been answered, so nothing may touch the rows
    // before this.
    ASSERT_TRUE(waitFor([&] { return screen->getTable() != nullptr; }));
    ASSERT_EQ(screen->numberOfCellsInTableView(screen->getTable()), 3);
    // By sort id: 2, 1, 3; support 1 (50 GC) is the second row.
    EXPECT_TRUE(screen->isTouchable(1));
    screen->rowTap(1);
    step(2);
    auto* check = childOf<GuildSupportCheckPopup>(runningScene());
    ASSERT_TRUE(check);
    check->callbackYes();
    ASSERT_TRUE(waitFor([] { return runningName() == "GuildSupportScene" && depth() == 1; }));
    ASSERT_EQ(httpLog(GuildSupportConnect::kSupportPath).size(), 1u);
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildSupportConnect::kSupportPath), "guild_support_id", ""), "1");
    EXPECT_TRUE(GuildSupportData::getInstance()->isSupport(1));
    // Support 1 costs 50, and the new balance comes with the purchase.
    EXPECT_EQ(UserGuild::getInstance()->getData().now_gc, coins - 50);
    // The purchase built a new screen, so the old pointer must not be used from here on.
    auto* again = childOf<GuildSupportScene>(runningScene());
    ASSERT_TRUE(again && again->getTable());
    EXPECT_EQ(again->getType(), normal());
    // Still the one download from opening the screen.
    EXPECT_EQ(httpLog(GuildSupportDownloadConnect::kPath).size(), 1u) << "rebuilt from the answer";
    EXPECT_FALSE(again->isTouchable(1));
    again->rowTap(1);
    step(2);
    EXPECT_EQ(depth(), 1u) << "an active support's row opens nothing";

    // The special tab swaps the rows; without stones its row opens the purchase list.
    again->callbackSpecialSupport();
    EXPECT_EQ(again->numberOfCellsInTableView(again->getTable()), 1);
    ASSERT_TRUE(again->isTouchable(0));
    // Leaves 4 + 0 = 4 stones, too few for the special support, so the tap leads to the purchase
    // list instead of the check popup.
    ASSERT_TRUE(AvatarData::writeAvatarData(json(R"({"avatar_id": 2001, "give_point": 4, "purchase_point": 0})")));
    again->rowTap(0);
    step(2);
    EXPECT_EQ(runningName(), "PointBuyList");
}

TEST_F(GuildSupportScreensServerTest, aSupportAlreadyActiveIsNoticedAndTheNormalTabDownloadedAgain)
{
    ASSERT_NO_FATAL_FAILURE(becomeMasterOf("Ash"));
    const std::uint32_t coins = UserGuild::getInstance()->getData().now_gc;
    auto* screen = show<GuildSupportScene>(GuildSupportScene::scene(normal(), true));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return screen->getTable() != nullptr; }));
    screen->callbackSpecialSupport();
    const int already = DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_GUILD_ALREADY_SUPPORT;
    // The server gives this answer in place of carrying out the purchase, so neither the coins nor
    // the active supports change.
    addFault(R"({"path":"guild/entry/support.php","fault":"answer","answer":{"code":)" + std::to_string(already) + "}}");
    // Back to the normal tab, where row 1 is support 1 again.
    screen->callbackNormalSupport();
    screen->rowTap(1);
    step(2);
    auto* check = childOf<GuildSupportCheckPopup>(runningScene());
    ASSERT_TRUE(check);
    check->callbackYes();
    ASSERT_TRUE(waitFor([] { return treeHasText(runningScene(), "この支援はすでに発動されています"); }));
    // Popping the notice stands for closing it; the support screen then returns at depth 1.
    engine::Director::getInstance()->popScene();
    ASSERT_TRUE(waitFor([] { return depth() == 1u && runningName() == "GuildSupportScene"; }));
    auto* reloaded = childOf<GuildSupportScene>(runningScene());
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->getType(), normal());
    // The second download shows that the device asked again instead of relying on its old record.
    ASSERT_TRUE(waitFor([] { return httpLog(GuildSupportDownloadConnect::kPath).size() == 2u; }));
    EXPECT_FALSE(GuildSupportData::getInstance()->isSupport(1));
    EXPECT_EQ(UserGuild::getInstance()->getData().now_gc, coins);
}

// A success that lacks a part, or sends it as no map, leaves its record.
TEST_F(GuildSupportScreensServerTest, aPurchaseAnswerKeepsWhatItDoesNotSend)
{
    ASSERT_NO_FATAL_FAILURE(becomeMasterOf("Ash"));
    // Support 3 is put in as a mark: it has to survive both answers.
    GuildSupportData::getInstance()->setAllData(json(R"({"0": {"support_id": 3}})"));
    const std::uint32_t coins = UserGuild::getInstance()->getData().now_gc;
    // The first answer leaves every part out; the second sends a number, a text and a list where
    // maps belong.
    const char* answers[] = {
        R"({"code": 1})",
        R"({"code": 1, "guild_support_data": 5, "user_guild": "x", "avatar_data": []})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        // Opened without a download, which would otherwise write over the mark set above.
        show<GuildSupportScene>(GuildSupportScene::scene(normal(), false));
        addFault(std::string(R"({"path":"guild/entry/support.php","fault":"answer","answer":)") + answer + "}");
        // Goes straight to the connect scene, without the row and the popup, since only the
        // handling of the answer matters here.
        MyScene* wait = GuildSupportConnectScene::scene(normal(), 1, "n");
        ASSERT_TRUE(wait);
        engine::Director::getInstance()->pushScene(wait);
        ASSERT_TRUE(waitFor([] { return depth() == 1u && runningName() == "GuildSupportScene"; }));
        EXPECT_EQ(GuildSupportData::getInstance()->getData(), (std::vector<std::uint32_t> { 3 }));
        EXPECT_EQ(UserGuild::getInstance()->getData().now_gc, coins);
    }
}

} // namespace
