// The gacha records and their local files: the list cache's reconciliation
// with the start request's list, the records read from the stored files,
// the footer badge, the caution texts, the exchange line-up and the pick-up
// showcase's pages.

#include "gacha/data/GachaCheckString.h"
#include "gacha/data/GachaCommonData.h"
#include "gacha/data/GachaContentsRows.h"
#include "gacha/data/GachaData.h"
#include "gacha/data/GachaFooter.h"
#include "gacha/data/GachaManager.h"
#include "gacha/data/GachaRareRate.h"
#include "gacha/data/GachaRewardCategory.h"
#include "event/data/PickupManager.h"
#include "gacha/data/RecycleTrade.h"
#include "gacha/data/RecycleTradeRow.h"

#include "support/DatabaseTestEnv.h"

#include "data/Define.h"
#include "data/FileAsync.h"
#include "event/data/UserSpecialEventChip.h"
#include "guardian/data/BaseGuardian.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The map has the shape of a gacha in the start request's list. Its draw block is switched on by
// "once_flg", which a test can override, and its pick-up holds one page with one entry, so the
// tests that count pages expect 1.
VariantMap gacha(int id, int kind, const std::string& name)
{
    return VariantMap { { "gacha_id", id }, { "kind", kind }, { "name", name }, { "once_flg", 1 },
        { "once", VariantMap { { "price", 5 }, { "gacha_num", 1 }, { "check_str", "c" + std::to_string(id) } } },
        { "pickup", VariantMap { { "0", VariantMap { { "0", VariantMap { { "type", 1 } } } } } } } };
}

// Tests derived from this run against a database with its tables made and can write gacha files
// under the writable path. What they leave in the shared instances is removed again in TearDown.
class GachaDataTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        DatabaseTestEnv::SetUp();
        Database* database = Database::createInstance(3001);
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without its
        // database. TearDown still runs.
        ASSERT_TRUE(database);
        ASSERT_TRUE(createSimpleTable(database));
    }
    void TearDown() override
    {
        // Both are process-wide instances that the footer test fills. They are dropped while the
        // base environment still stands, and the next test then starts from a fresh footer, whose
        // count of 0 is itself checked.
        GachaFooter::delInstance();
        UserSpecialEventChip::delInstance();
        DatabaseTestEnv::TearDown();
    }

    // A missing path gives false rather than an exception, so the same helper serves for
    // directories that should be gone.
    bool dirExists(std::uint32_t id) const
    {
        return std::filesystem::is_directory(writable() + GachaData::getDirPath(id));
    }
    // The name is copied into the returned string before the temporary RefPtr lets the record go,
    // so no caller has to hold a record.
    static std::string storedName(std::uint32_t id)
    {
        return engine::RefPtr<GachaData>(GachaData::createWithFile(id))->getGachaName();
    }
};

TEST_F(GachaDataTest, TheStartListRewritesChangedGachasKeepsCurrentOnesAndDropsTheRest)
{
    for (int id : { 11, 12, 13 })
        GachaData::writeFile(id, gacha(id, 1, "old" + std::to_string(id)));
    // The list is set apart from the files. writeFile compares the request with this list, so both
    // must name the same ids for the case to be a real one.
    GachaManager::setSimpleGachaMap({ { 11, 1 }, { 12, 1 }, { 13, 1 } });
    // "gacha_common" belongs to no single gacha. It is there to show that clearing away the
    // strings of dropped gachas leaves it alone.
    GachaCheckString::write(VariantMap { { "gacha11", "a" }, { "gacha12", "b" }, { "gacha13", "c" }, { "gacha_common", "x" } });
    ASSERT_TRUE(dirExists(12));

    // Three outcomes in one call: 13 comes in full and is rewritten, 11 comes with "chk_ok" and
    // keeps its file, 12 is not named and loses its directory and its check string.
    GachaManager::writeFile({ gacha(13, 2, "new13"), VariantMap { { "gacha_id", 11 }, { "chk_ok", 1 } } });
    EXPECT_EQ(storedName(11), "old11");
    EXPECT_EQ(storedName(13), "new13");
    EXPECT_FALSE(dirExists(12));
    // The string of 13 is still "c" although its record was rewritten: this call removes the
    // strings of dropped gachas and leaves those of the others as they were.
    EXPECT_EQ(GachaCheckString::read(), (VariantMap { { "gacha11", "a" }, { "gacha13", "c" }, { "gacha_common", "x" } }));
    // The order is that of the request, 13 before 11, not that of the ids. The entry for 11 sends
    // no kind, so its 1 is the kind already stored, while 13 takes the new 2.
    EXPECT_EQ(GachaManager::getSimpleGachaMap(), (std::vector<SimpleGacha> { { 13, 2 }, { 11, 1 } }));
    // The pick-up entry went to its own file.
    EXPECT_FALSE(FileAsync::getInstance()->readValueMap(GachaData::getFilePath(13), true).contains("pickup"));
    EXPECT_EQ(FileAsync::getInstance()->readValueMap(GachaData::getFilePathPickup(13), true).size(), 1u);

    // An id the stored list never held cannot keep a copy; a map without a
    // usable id is left out; an empty list empties the cache.
    GachaManager::writeFile({ VariantMap { { "gacha_id", 99 }, { "chk_ok", 1 } }, VariantMap { { "gacha_id", "x" } },
        VariantMap { { "gacha_id", -4 }, { "kind", 1 } }, VariantMap { { "gacha_id", 13 }, { "chk_ok", 1 } } });
    // 13 is kept with the kind 2 from the call before, which shows that each call leaves the list
    // the next one is compared with. 11 was not named this time, so it goes.
    EXPECT_EQ(GachaManager::getSimpleGachaMap(), (std::vector<SimpleGacha> { { 13, 2 } }));
    EXPECT_FALSE(dirExists(11));
    GachaManager::writeFile({});
    EXPECT_TRUE(GachaManager::getSimpleGachaMap().empty());
    EXPECT_FALSE(dirExists(13));
    EXPECT_EQ(GachaCheckString::read(), (VariantMap { { "gacha_common", "x" } }));
}

TEST_F(GachaDataTest, TheStoredListEndsAtItsFirstGapAndRecordsAreFiledByTheirOwnKind)
{
    // The record's own file says kind 4 while the list written below says kind 1 for the same id.
    // The two disagree on purpose, so that the checks can tell which source each reader uses.
    GachaData::writeFile(5, gacha(5, 4, "box"));
    GachaData::writeFile(6, gacha(6, 1, "six"));
    FileAsync::getInstance()->writeValueMap(GachaManager::kListFileName,
        VariantMap { { "0", VariantMap { { "gacha_id", 5 }, { "kind", 1 } } },
            { "1", VariantMap { { "gacha_id", 6 }, { "kind", 1 } } },
            { "3", VariantMap { { "gacha_id", 7 }, { "kind", 1 } } } },
        true);
    // Entries are read from "0" upwards until a key is missing. "2" is missing, so reading ends
    // after 5 and 6, and 7 under "3" is not reached.
    EXPECT_EQ(GachaManager::getGachaIdVector(), (std::vector<std::uint32_t> { 5, 6 }));
    EXPECT_EQ(GachaManager::getGachaIdMap().at(1), (std::vector<std::uint32_t> { 5, 6 })) << "the stored kind";
    const engine::RefPtr<GachaManager> manager(GachaManager::create());
    ASSERT_EQ(manager->getGachaData(4).size(), 1u) << "the gacha file's kind";
    // Kind 4 also selects the record's class: createWithFile must build an EventGachaData for it,
    // as the casts to that type rely on.
    EXPECT_NE(dynamic_cast<EventGachaData*>(manager->getGachaData(4)[0]), nullptr);
    EXPECT_EQ(manager->getGachaData(1).size(), 1u);
    // A missing file gives an empty record.
    EXPECT_EQ(engine::RefPtr<GachaData>(GachaData::createWithFile(42))->getGachaId(), 0u);
}

TEST_F(GachaDataTest, RecordsReadTheirBlocksOnlyWhenFlaggedAndKeepTheLowByteOfTheDrawCount)
{
    VariantMap map = gacha(3, 1, "g");
    // The "once" block stays in the map with its check string, so an empty result can only come
    // from the flag.
    map["once_flg"] = 0;
    map["multi_flg"] = 1;
    map["multi"] = VariantMap { { "price", 50 }, { "gacha_num", 300 }, { "price_kind", 3 }, { "ticket_flg", 2 },
        { "ticket_id", 22 }, { "check_str", "m" } };
    const engine::RefPtr<GachaData> record(GachaData::create(map));
    EXPECT_EQ(record->getOnce().checkStr, "") << "a block without its flag stays empty";
    const GachaDataEach multi = record->getMulti();
    EXPECT_EQ(multi.gachaNum, 300);
    // 300 is 256 + 44, and the byte field keeps just the 44. The full count stays in gachaNum, so
    // code that needs the real number of draws must read that one.
    EXPECT_EQ(multi.gachaNumByte, 44);
    EXPECT_EQ(multi.priceValue, 50);
    // The flag was sent as 2: a value other than 1 still counts as set.
    EXPECT_TRUE(multi.ticketFlg);
    EXPECT_EQ(multi.ticketId, 22u);
    // The id stands in both the directory and the file name. These spellings are where stored
    // copies lie, so a changed one would leave existing files unread.
    EXPECT_EQ(GachaData::getFilePath(12), "Ahcag12/GaChDa12.plist");
    EXPECT_EQ(GachaData::getFilePathGachaList(12), "Ahcag12/GaChDaLi12.plist");

    VariantMap box = gacha(5, 4, "box");
    box["rest_sum"] = 2;
    box["enable_reset"] = 1;
    box["special_event_id"] = 5;
    const engine::RefPtr<GachaData> event(GachaData::create(box));
    // The event fields are checked on a record that went through the files, so both the writing
    // and the reading have to carry them.
    GachaData::writeFile(5, box);
    const engine::RefPtr<GachaData> stored(GachaData::createWithFile(5));
    auto* eventRecord = dynamic_cast<EventGachaData*>(stored.get());
    ASSERT_NE(eventRecord, nullptr);
    EXPECT_EQ(eventRecord->getRestSum(), 2);
    EXPECT_TRUE(eventRecord->getResetFlg());
    EXPECT_EQ(eventRecord->getSpecialEventId(), 5);
    // writeFile moves the pick-up into a file of its own, so this also shows that createWithFile
    // brings the two files together again.
    ASSERT_TRUE(stored->getPickupManager());
    EXPECT_EQ(stored->getPickupManager()->getPicupMap().size(), 1u);

    // The contents file by ascending rarity, in list order.
    FileAsync::getInstance()->writeValueMap(GachaData::getFilePathGachaList(5),
        VariantMap { { "3", VariantMap { { "0", VariantMap { { "reward_name", "c" }, { "gacha_option", "sp" } } } } },
            { "1", VariantMap { { "1", VariantMap { { "reward_name", "b" } } }, { "0", VariantMap { { "reward_name", "a" } } } } } },
        true);
    // The contents file was written after the record was created, so the list must be read from
    // the file at this call and not when the record is made.
    const auto list = stored->getGachaList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.begin()->first, 1);
    ASSERT_EQ(list.at(1).size(), 2u);
    EXPECT_EQ(list.at(1)[0].reward_name, "a");
    // The option "sp" marks a big prize, and an entry without any option does not count as one.
    EXPECT_TRUE(list.at(3)[0].getBigPrizeFlg());
    EXPECT_FALSE(list.at(1)[0].getBigPrizeFlg());
}

TEST_F(GachaDataTest, TheFooterCountsEventDrawsAndCautionsFallBackToEntryZero)
{
    GachaFooter* footer = GachaFooter::getInstance();
    EXPECT_EQ(footer->getCnt(), 0u);
    // The count is the chips held for the named event divided by the price, rounded down: 250 /
    // 100 gives 2 draws, with 50 chips over.
    footer->setGachaFooterData(VariantMap { { "limit_flg", 1 }, { "special_event_id", 5 }, { "event_gacha_price", 100 },
        { "event_chip", VariantMap { { "5", 250 } } } });
    EXPECT_TRUE(footer->isLimit());
    EXPECT_EQ(footer->getCnt(), 2u);
    // No "limit_flg" is sent here, and the limit set by the first call is gone: a missing flag
    // reads as off instead of keeping its old value.
    footer->setGachaFooterData(VariantMap { { "special_event_id", 5 }, { "event_gacha_price", 0 } });
    EXPECT_FALSE(footer->isLimit());
    EXPECT_EQ(footer->getCnt(), 0u) << "no price divides nothing";

    // The titles have a default entry, because "x" reads as 0, and the messages have none. Kind 1
    // is in neither map, so it shows both ends of the fallback: "word" for the title, an empty
    // text for the message.
    GachaCommonData::writeFile(VariantMap { { "caution_title", VariantMap { { "4", "箱" }, { "x", "word" } } },
        { "caution_msg", VariantMap { { "2", "only two" } } } });
    const engine::RefPtr<GachaCommonData> common(GachaCommonData::createWithFile());
    EXPECT_EQ(common->getCautionTitle(4), "箱");
    EXPECT_EQ(common->getCautionTitle(1), "word") << "a key that is no number is kind 0, the default";
    EXPECT_EQ(common->getCautionMsg(1), "") << "no entry 0: empty";
    // A "chk_ok" map says that the stored copy is current, so it must not replace the file. The
    // message for kind 2 from the earlier write is still read.
    GachaCommonData::writeFile(VariantMap { { "chk_ok", 1 } });
    EXPECT_EQ(engine::RefPtr<GachaCommonData>(GachaCommonData::createWithFile())->getCautionMsg(2), "only two");
}

TEST_F(GachaDataTest, TheLineUpTakesMapEntriesUnderNumberKeysAndAChkOkMapStoresNothing)
{
    int posted = 0;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The listener holds a reference to the local counter, so it has to be removed before the test
    // returns. A later event would otherwise write to a variable that no longer exists.
    dispatcher->addCustomEventListener(RecycleTrade::kUpdateEvent, [&](engine::EventCustom*) { ++posted; });
    // Only the entry under "2" can be used: "7" holds a number and not a map, "x" is no number
    // key, and "3" is an empty map. Unlike the caution texts, a word as key is dropped here and
    // not read as 0.
    const VariantMap lineUp { { "setting", VariantMap { { "banner_id", "recycle" } } },
        { "contents", VariantMap { { "2", VariantMap { { "u_id", 302 }, { "price", 50 }, { "check_str", "t" } } },
                          { "7", 12 }, { "x", VariantMap { { "u_id", 1 } } }, { "3", VariantMap {} } } } };
    RecycleTrade::writeFile(lineUp);
    EXPECT_EQ(posted, 1);
    // The checks after this read the line-up from the file, so they also show that the "chk_ok"
    // map did not overwrite it.
    RecycleTrade::writeFile(VariantMap { { "chk_ok", 1 } });
    EXPECT_EQ(posted, 1) << "a current copy posts nothing";
    const engine::RefPtr<RecycleTrade> stored(RecycleTrade::createWithFile());
    EXPECT_EQ(stored->getBannerId(), "recycle");
    ASSERT_EQ(stored->getRecycleTradeMap().size(), 1u);
    ASSERT_TRUE(stored->getRecycleTradeData(2));
    EXPECT_EQ(stored->getRecycleTradeData(2)->getUId(), 302);
    EXPECT_FALSE(stored->getRecycleTradeData(7));
    dispatcher->removeCustomEventListeners(RecycleTrade::kUpdateEvent);
}

TEST_F(GachaDataTest, PickupsFillTheirPagesAndStandInEqualColumns)
{
    // Page keys "0" and "x" both read as page 0, so their entries join in one page: three from the
    // first and one from the second. Entry "10" is there because text order would put it before
    // "2".
    const VariantMap guardian { { "guardian_id", 101 } };
    const VariantMap map {
        { "0", VariantMap { { "0", VariantMap { { "type", 3 }, { "guardian", guardian } } },
                   { "1", VariantMap { { "type", 5 } } }, { "2", VariantMap { { "type", 1 }, { "x", 4 }, { "y", -2 } } },
                   { "10", VariantMap { { "type", 2 }, { "equip", VariantMap { { "equip_id", 3 } } } } } } },
        { "x", VariantMap { { "0", VariantMap { { "type", 4 }, { "guardian", guardian },
                                   { "evolve_view", VariantMap { { "1", guardian }, { "2", guardian }, { "4", guardian } } },
                                   { "skill_data", VariantMap { { "0", "一" }, { "1", 3 } } } } } } },
        { "1", "no page" },
    };
    const engine::RefPtr<PickupManager> manager(PickupManager::create(map));
    ASSERT_TRUE(manager);
    // The map is copied, but its entries are plain pointers. The manager stays held for the whole
    // test, so they remain valid while they are checked.
    const auto pages = manager->getPicupMap();
    ASSERT_EQ(pages.size(), 1u) << "page \"x\" is page 0, \"1\" is no map";
    const auto& page = pages.at(0);
    ASSERT_EQ(page.size(), 4u) << "type 5 makes nothing";
    EXPECT_EQ(page[0]->getKind(), PickupBase::PickupKind::GuardianAnim);
    EXPECT_EQ(page[1]->getKind(), PickupBase::PickupKind::AvatarAnim);
    EXPECT_EQ(page[2]->getKind(), PickupBase::PickupKind::EquipDetail) << "key 10 after key 2";
    auto* detail = dynamic_cast<PickupBaseGuardianDetail*>(page[3]);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getEvolveView().size(), 2u) << "reading stops at the missing \"3\"";
    // The second skill is the number 3 and not a text. It becomes an empty string instead of being
    // left out, so the skills after such an entry would keep their positions.
    EXPECT_EQ(detail->getSkillData(), (std::vector<std::string> { "一", "" }));

    // With three entries on a width of 300 each column is 100 wide, and an entry stands at its
    // column's middle: the first at 50, the third at 250. Positions count from 1.
    const engine::Size size(300, 120);
    EXPECT_FLOAT_EQ(page[0]->placeOnPage(1, 3, size).x, 50);
    EXPECT_FLOAT_EQ(page[0]->placeOnPage(3, 3, size).x, 250);
    // The avatar entry carries x 4 and y -2, which are added to the middle: 150 + 4 = 154 across,
    // and 60 - 2 = 58 for the height of 120.
    EXPECT_FLOAT_EQ(page[1]->placeOnPage(2, 3, size).x, 154) << "W/2 and its offset";
    EXPECT_FLOAT_EQ(page[1]->placeOnPage(2, 3, size).y, 58);
    // An empty map gives no manager at all, so callers must check for null before asking for
    // pages.
    EXPECT_FALSE(engine::RefPtr<PickupManager>(PickupManager::create(VariantMap {})));
}

} // namespace

// The exchange rows at a time the test gives: the period (an offer past its
// end is left out even without a start), the time left, the exchanges left.
TEST(RecycleTradeRowTest, RowsFollowThePeriodTheStocksAndTheTimeLeft)
{
    // The time is passed in and never read from a clock, so the limits can be tested to the
    // second. The value leaves room for the added days within 32 bits.
    constexpr std::int32_t now = 1'800'000'000;
    auto offer = [](std::int32_t start, std::int32_t end, int stock, int userStock) {
        RecycleTradeData* made = RecycleTradeData::create(VariantMap { { "u_id", 1 }, { "start", start },
            { "end", end }, { "stock", stock }, { "user_stock", userStock }, { "price", 10 } });
        return engine::RefPtr<RecycleTradeData>(made);
    };
    struct Listed {
        std::int32_t start;
        std::int32_t end;
        bool listed;
    };
    // A 0 means that side of the period is open. The start counts as inside and the end as
    // outside: start equal to now is listed, end equal to now is not.
    for (const Listed& c : { Listed { 0, 0, true }, Listed { 0, now - 1, false }, Listed { 0, now, false },
             Listed { 0, now + 1, true }, Listed { now + 1, 0, false }, Listed { now, 0, true },
             Listed { now - 10, now - 1, false }, Listed { now + 1, now + 9, false }, Listed { now - 1, now + 1, true } })
        EXPECT_EQ(RecycleTradeRow::isListed(*offer(c.start, c.end, 0, 0), now), c.listed) << c.start << " " << c.end;

    struct Left {
        std::int32_t in;
        const char* text;
    };
    // Only the largest unit is shown, rounded down: 86399 seconds are 23 hours, not a day. Hours
    // and days begin at exactly 3600 and 86400, but minutes only above 60, so 60 seconds still
    // read as "60秒" and 61 as one minute.
    for (const Left& c : { Left { 2 * 86400 + 5, "あと2日" }, Left { 86400, "あと1日" }, Left { 86399, "あと23時間" },
             Left { 3600, "あと1時間" }, Left { 90, "あと1分" }, Left { 61, "あと1分" }, Left { 60, "あと60秒" },
             Left { 1, "あと1秒" }, Left { 0, "error" } })
        EXPECT_EQ(RecycleTradeRow::timeLeft(*offer(0, now + c.in, 0, 0), now), c.text) << c.in;
    // An offer without an end has no time left to show. The text is empty, not the "error" that an
    // end equal to now gives.
    EXPECT_EQ(RecycleTradeRow::timeLeft(*offer(0, 0, 0, 0), now), "");

    struct Stocks {
        std::int32_t end;
        int stock;
        int userStock;
        bool stampOwned;
        const char* text;
        bool closed;
    };
    // A stock of 0 means no limit and -1 shows no text; with a real limit the user's own stock is
    // what is left. At none left, an offer without an end closes for this month and one with an
    // end for good. An owned stamp closes the offer whatever the stocks say, even an unlimited
    // one.
    for (const Stocks& c : { Stocks { 0, 0, 0, false, "あと∞回交換できます", false },
             Stocks { 0, -1, 0, false, "", false }, Stocks { 0, 3, 0, false, "今月はもう交換できません", true },
             Stocks { now + 9, 3, 0, false, "もう交換できません", true }, Stocks { 0, 3, 2, false, "あと2回交換できます", false },
             Stocks { 0, 3, 2, true, "もう交換できません", true }, Stocks { 0, 0, 0, true, "もう交換できません", true } }) {
        const RecycleTradeRow::Stock shown = RecycleTradeRow::stock(*offer(0, c.end, c.stock, c.userStock), c.stampOwned);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.closed, c.closed) << c.text;
    }
    // The notice makes the same choice as the row text: the monthly wording needs an offer with no
    // end and a stamp not yet owned. Either one alone switches to the final wording.
    EXPECT_EQ(RecycleTradeRow::closedNotice(*offer(0, 0, 3, 0), false), "このアイテムは\n今月はもう交換できません");
    EXPECT_EQ(RecycleTradeRow::closedNotice(*offer(0, 0, 3, 0), true), "このアイテムは\nもう交換できません");
    EXPECT_EQ(RecycleTradeRow::closedNotice(*offer(0, now + 9, 3, 0), false), "このアイテムは\nもう交換できません");
}

// The rate text comes from the server: sorted highest rarity first, changed
// rates shown (raised when their whole part is higher), malformed entries
// left out.
TEST(GachaRareRateTest, TheRateTextGivesItsLinesHighestFirstAndLeavesOutWhatItCannotRead)
{
    struct Case {
        const char* text;
        const char* lines; // rare=value, "+" when raised, "-" when not listed
    };
    // An entry is rarity:rate, with an optional changed rate. The whole parts decide "raised": 3
    // to 6 is, 3.2 to 3.9 is not, and a changed rate of 0 takes the line off. Rarities need a
    // plain number up to 127, so spaces and overlong digits drop the entry, while -1 passes. Rates
    // are not checked as numbers: "def" is shown as it came. Equal rarities keep their order.
    const Case cases[] = {
        { "", "" },
        { "4:3,2:85,3:12", "4=3％ 3=12％ 2=85％" },
        { "4:3:6", "4=6％+" },
        { "4:6:3", "4=3％" },
        { "4:3.2:3.9", "4=3.9％" },
        { "4:3:0", "4-" },
        { "4:3,4:5", "4=3％ 4=5％" },
        { "x:3,3:,:5,3,3:1:2:4,,128:1,-1:2,0:7", "0=7％ -1=2％" },
        { "3:1,", "3=1％" },
        { "99999999999999999999:1,3 :1, 3:1", "" },
        { "2:abc:def", "2=def％" },
        { "1:5:x", "1=x％" },
    };
    for (const Case& c : cases) {
        std::string seen;
        for (const GachaRareRateData& line : GachaRareRate::makeRareRateList(c.text)) {
            const GachaRareRate::Shown shown = GachaRareRate::show(line);
            if (!seen.empty())
                seen += " ";
            seen += std::to_string(line.rare);
            seen += shown.listed ? "=" + shown.value + (shown.raised ? "+" : "") : "-";
        }
        EXPECT_EQ(seen, c.lines) << c.text;
    }
}

TEST_F(GachaDataTest, RewardsFallIntoTheirTabsAndTheScreenOpensOnTheLowestOne)
{
    // The categories are worked out from these defined values, so they must be set before the
    // first lookup. The instance is shared by the process and is deleted at the end, so later
    // tests do not inherit them.
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_REWARD_KIND_EQUIPMENT", 1 },
        { "DEF_REWARD_KIND_GUARDIAN", 2 }, { "DEF_EQUIPMENT_WEAPON", 1 }, { "DEF_EQUIPMENT_CLOTHES", 2 },
        { "DEF_EQUIPMENT_ACCESSORY", 3 }, { "DEF_EQUIPMENT_EYE", 4 }, { "DEF_EQUIPMENT_EYEBROW", 5 },
        { "DEF_EQUIPMENT_MOUTH", 6 }, { "DEF_EQUIPMENT_HAIR", 7 }, { "DEF_EQUIPMENT_SPECIAL", 8 } });
    using C = GachaRewardCategory;
    struct Case {
        int rewardId;
        int kind;
        C category;
    };
    // Eye, eyebrow and mouth share the Face tab. An equipment kind with no define, such as 99,
    // goes to OtherEquipment, and a reward id that is neither equipment nor guardian to
    // NotEquipment.
    for (const Case& c : { Case { 1, 1, C::Weapon }, Case { 1, 2, C::Clothes }, Case { 1, 3, C::Accessory },
             Case { 1, 4, C::Face }, Case { 1, 5, C::Face }, Case { 1, 6, C::Face }, Case { 1, 7, C::Hair },
             Case { 1, 8, C::Special }, Case { 1, 99, C::OtherEquipment }, Case { 2, 1, C::Guardian },
             Case { 7, 1, C::NotEquipment } }) {
        RewardModel reward;
        reward.reward_id = static_cast<std::uint8_t>(c.rewardId);
        reward.reward_kind = static_cast<std::uint8_t>(c.kind);
        EXPECT_EQ(GachaRewardCategoryOf::category(reward), c.category) << c.rewardId << "/" << c.kind;
    }
    // "Lowest" means the order of the enum, not the place in the list: Clothes wins although
    // Guardian is named first. None is passed over as long as a real category is there.
    EXPECT_EQ(GachaRewardCategoryOf::firstSelected({ C::Guardian, C::Clothes }), C::Clothes);
    EXPECT_EQ(GachaRewardCategoryOf::firstSelected({}), C::None);
    EXPECT_EQ(GachaRewardCategoryOf::firstSelected({ C::None, C::NotEquipment }), C::NotEquipment);
    DefineUtil::delInstance();
}

TEST(GachaRareRateTest, AnEventBoxsBlockCountsWhatIsLeftPerRarityLowestFirst)
{
    auto reward = [](const char* rate, const char* ukey) {
        GachaRewardModel made;
        made.gacha_rate = rate;
        made.ukey = ukey;
        return made;
    };
    GachaData::GachaList list;
    list[3] = { reward("2", "c") };
    // The total adds up the rates: 10 + 5, with "x" and "-3" counting as 0, gives 15. What is left
    // comes from the counts by ukey: 4 for "a", 0 for the missing "b", 1 for the 1.5 of "d" and 0
    // for the map under "e", which gives 5.
    list[1] = { reward("10", "a"), reward("5", "b"), reward("x", "d"), reward("-3", "e") };
    const VariantMap counts { { "a", 4 }, { "c", "x" }, { "d", 1.5 }, { "e", VariantMap {} } };
    const std::vector<GachaRareRateData> lines = GachaRareRate::makeBoxRareRateList(list, counts);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rare, 1);
    EXPECT_EQ(lines[0].rate, "5/15");
    // The count for "c" is a word and reads as 0, but the line stays: a rarity with nothing left
    // is still shown against its total.
    EXPECT_EQ(lines[1].rate, "0/2");
    EXPECT_TRUE(lines[1].changeRate.empty());
    EXPECT_EQ(GachaRareRate::boxRareRateTitle(3), "ガチャの残りを見る(3回目)");
}

TEST_F(GachaDataTest, ContentsRowsGiveEachKindsTabsTheBoxCategoriesNamePairsAndCounts)
{
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_REWARD_KIND_EQUIPMENT", 1 },
        { "DEF_REWARD_KIND_GUARDIAN", 2 }, { "DEF_REWARD_KIND_ITEM", 3 }, { "DEF_REWARD_KIND_GAME_MONEY", 4 },
        { "DEF_EQUIPMENT_WEAPON", 1 }, { "DEF_EQUIPMENT_CLOTHES", 2 }, { "DEF_EQUIPMENT_HAIR", 7 },
        { "DEF_EQUIPMENT_SPECIAL", 8 } });
    using C = GachaRewardCategory;
    // The order matters as well as the content, since firstSelected below walks the tabs from left
    // to right.
    const std::vector<C> standard { C::Weapon, C::Clothes, C::Accessory, C::Hair, C::Face, C::Guardian };
    for (const int kind : { 1, 2, 3, 5 })
        EXPECT_EQ(GachaContentsRows::tabCategories(static_cast<std::uint8_t>(kind)), standard) << kind;
    // Kind 4, the event box, puts its event tab first and has no Guardian, Hair or Face tab. Kinds
    // outside 1 to 5 get no tabs.
    EXPECT_EQ(GachaContentsRows::tabCategories(4),
        (std::vector<C> { C::Event, C::Weapon, C::Clothes, C::Accessory, C::Special }));
    EXPECT_TRUE(GachaContentsRows::tabCategories(0).empty());
    EXPECT_TRUE(GachaContentsRows::tabCategories(6).empty());

    auto reward = [](int id, int kind, const char* option, const char* name = "", int num = 1) {
        GachaRewardModel made;
        made.reward_id = static_cast<std::uint8_t>(id);
        made.reward_kind = static_cast<std::uint8_t>(kind);
        made.gacha_option = option;
        made.reward_name = name;
        made.reward_num = static_cast<std::uint32_t>(num);
        return made;
    };
    struct BoxCase {
        GachaRewardModel reward;
        C category;
    };
    // An option with "e" in it, alone or after "p", goes to the event tab before the reward's kind
    // is looked at. A guardian falls under NotEquipment here, because the box has no tab for it,
    // while the featured screen below does file it as Guardian.
    for (const BoxCase& c : { BoxCase { reward(1, 1, "e"), C::Event }, BoxCase { reward(3, 0, "pe"), C::Event },
             BoxCase { reward(2, 0, ""), C::NotEquipment }, BoxCase { reward(1, 1, "p"), C::Weapon },
             BoxCase { reward(1, 8, ""), C::Special }, BoxCase { reward(1, 99, ""), C::OtherEquipment } })
        EXPECT_EQ(GachaContentsRows::boxCategory(c.reward), c.category) << c.reward.gacha_option;
    // The featured screen files special equipment with the other equipment.
    EXPECT_EQ(GachaContentsRows::featuredCategory(reward(1, 8, "p")), C::OtherEquipment);
    EXPECT_EQ(GachaContentsRows::featuredCategory(reward(1, 2, "p")), C::Clothes);
    EXPECT_EQ(GachaContentsRows::featuredCategory(reward(2, 0, "p")), C::Guardian);

    // Five rewards of one rarity make three rows of names: two, two, one.
    std::vector<GachaRewardModel> five;
    for (const char* name : { "a", "b", "c", "d", "e" })
        five.push_back(reward(3, 0, "", name));
    const auto rows = GachaContentsRows::pairRows(five);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1].reward_name, "b");
    EXPECT_EQ(rows[1][0].reward_name, "c");
    // The last row of an odd count holds one reward and no empty second one, so code that draws a
    // row must check its size before it takes the right-hand name.
    ASSERT_EQ(rows[2].size(), 1u);
    EXPECT_EQ(rows[2][0].reward_name, "e");
    EXPECT_TRUE(GachaContentsRows::pairRows({}).empty());

    struct NameCase {
        GachaRewardModel reward;
        const char* text;
    };
    // The number is added only above 1, and only for rewards that come in amounts, here the item
    // and the money. Equipment and guardians show the bare name even when the reward says 10 or 3.
    for (const NameCase& c : { NameCase { reward(3, 0, "", "Potion", 1), "Potion" },
             NameCase { reward(3, 0, "", "Potion", 10), "Potion × 10" },
             NameCase { reward(4, 0, "", "Gold", 500), "Gold × 500" },
             NameCase { reward(1, 1, "", "Sword", 10), "Sword" }, NameCase { reward(2, 0, "", "Wyrm", 3), "Wyrm" } })
        EXPECT_EQ(GachaContentsRows::nameText(c.reward), c.text);

    // The box count is what remains over the rate text, which for an event box holds the total. A
    // remaining 0 is shown as "0/3" and not hidden.
    GachaRewardModel left = reward(1, 1, "");
    left.gacha_rest_num = 0;
    left.gacha_rate = "3";
    EXPECT_EQ(GachaContentsRows::boxCountText(left), "0/3");

    // The leftmost tab with rewards is chosen; without one the lowest category found.
    GachaData::GachaList list;
    list[1] = { reward(2, 0, ""), reward(1, 2, "") };
    list[3] = { reward(3, 0, "") };
    // The category function is passed in, so the same sorting can serve screens that file their
    // rewards differently, such as the box and the featured one.
    const GachaContentsRows::Sorted sorted
        = GachaContentsRows::sort(list, [](const GachaRewardModel& r) { return GachaRewardCategoryOf::category(r); });
    EXPECT_EQ(sorted.lowest, C::Clothes);
    EXPECT_EQ(GachaContentsRows::firstSelected(standard, sorted), C::Clothes);
    // The tab order decides before the lowest category does: both tabs have rewards, and Guardian
    // is chosen because it stands first.
    EXPECT_EQ(GachaContentsRows::firstSelected({ C::Guardian, C::Clothes }, sorted), C::Guardian);
    GachaData::GachaList items;
    items[1] = { reward(3, 0, "") };
    const GachaContentsRows::Sorted onlyItems
        = GachaContentsRows::sort(items, [](const GachaRewardModel& r) { return GachaRewardCategoryOf::category(r); });
    // No standard tab takes items, so the choice falls back to the lowest category found. With
    // nothing sorted at all that is None, which callers must be ready for.
    EXPECT_EQ(GachaContentsRows::firstSelected(standard, onlyItems), C::NotEquipment);
    EXPECT_EQ(GachaContentsRows::firstSelected(standard, GachaContentsRows::Sorted {}), C::None);
    DefineUtil::delInstance();
}
