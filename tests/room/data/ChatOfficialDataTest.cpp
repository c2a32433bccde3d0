// The official chat list, its marks and day count, and the stored equipment
// of a posted picture, over the value-map files of a fresh writable directory.

#include "room/ChatTestEnv.h"

#include "core/DateTime.h"
#include "core/DeviceClock.h"
#include "core/ServerTime.h"
#include "data/FileAsync.h"
#include "room/data/ChatImgScaleData.h"
#include "room/data/ChatOfficialManager.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the official chat classes in the chat test environment, with the device clock under manual
// control and the server clock set separately. The tests feed maps through the list manager or
// straight into the stored files and read them back through the public getters. List, choice and
// server time live in singletons, so they have to be dropped after each test.
class ChatOfficialDataTest : public chattest::ChatTestEnv {
protected:
    void TearDown() override
    {
        // Without these two calls the next test would start with this one's list, chosen id and
        // server day. The base teardown runs last.
        ChatOfficialManager::delInstance();
        ServerTime::delInstance();
        chattest::ChatTestEnv::TearDown();
    }

    static VariantMap official(int id, const std::string& title = "")
    {
        // The name is derived from the id, so a found record can be told apart: id 11 gives "n11".
        return { { "chat_official_id", id }, { "name", "n" + std::to_string(id) }, { "title", title },
            { "img_post_flg", 1 }, { "img_post_cnt", 3 }, { "start_date", "2026-12-01 00:00:00" },
            { "end_date", "" } };
    }

    static std::vector<std::uint32_t> ids()
    {
        // Keeps the manager's order, so comparing the result checks the sequence as well as the
        // membership.
        std::vector<std::uint32_t> out;
        for (ChatOfficialBase* entry : ChatOfficialManager::getInstance()->getChatOfficialData())
            out.push_back(entry->getChatOfficialId());
        return out;
    }

    // The server clock at a Japan wall time; the device's clock stays where it is.
    void setServerJapanTime(const std::string& text)
    {
        // The text is converted with Japan's offset: "2026-12-28 00:10:00" becomes the moment that
        // is 15:10 on the 27th in UTC.
        ServerTime::getInstance()->setServerTime(DateTime::toUnixTime(text, DateTime::TimeDiff::Japan));
    }

    // Declared before m_scope, which is built from it; members are destroyed in reverse order, so
    // the scope ends while the clock still exists.
    ManualDeviceClock m_clock;
    ScopedDeviceClock m_scope { m_clock };
};

TEST_F(ChatOfficialDataTest, AnEntryReadsItsFieldsWithEscapedLineBreaks)
{
    // The title literal holds a backslash followed by n, then a real line break; both have to come
    // out as a line break.
    engine::RefPtr<ChatOfficialBase> entry = ChatOfficialBase::create(
        { { "chat_official_id", 7 }, { "title", "a\\nb\nc" }, { "detail", "\\n\\n" }, { "start_date", "0" },
            { "end_date", "never" }, { "img_post_cnt", "2" } });
    EXPECT_EQ(entry->getTitle(), "a\nb\nc");
    EXPECT_EQ(entry->getDetail(), "\n\n");
    // A date of "0" stays 0, while text that is no date gives -1, so the two remain
    // distinguishable.
    EXPECT_EQ(entry->getStartDate(), 0);
    EXPECT_EQ(entry->getEndDate(), -1);
    EXPECT_EQ(entry->getImgPostCnt(), 2);
    EXPECT_EQ(entry->getImgPostFlg(), 0);
}

TEST_F(ChatOfficialDataTest, TheListFollowsIndexKeysAndKeepsEveryOtherEntryWithoutGaps)
{
    struct Case {
        const char* name;
        VariantMap list;
        std::vector<std::uint32_t> ids;
    };
    // Keys 1, 0, 2 come out as 10, 11, 12. Index 9 leaves no hole after 0, and "00" does not push
    // out "0". Values that are no maps are dropped, so the record at "2" becomes the first.
    const Case cases[] = {
        { "indices", { { "1", official(11) }, { "0", official(10) }, { "2", official(12) } }, { 10, 11, 12 } },
        { "out of range", { { "0", official(10) }, { "9", official(19) } }, { 10, 19 } },
        { "not numbers", { { "a", official(1) }, { "b", official(2) } }, { 1, 2 } },
        { "repeated index", { { "0", official(10) }, { "00", official(20) } }, { 10, 20 } },
        { "signs and spaces", { { "-1", official(5) }, { " 0", official(6) } }, { 5, 6 } },
        { "no maps", { { "0", "x" }, { "1", 5 }, { "2", official(3) } }, { 3 } },
        { "empty", {}, {} },
    };
    for (const Case& c : cases) {
        // The same manager takes all rows in turn, so a list that added to the old one instead of
        // replacing it would fail from the second row on.
        ChatOfficialManager::getInstance()->setList(c.list);
        EXPECT_EQ(ids(), c.ids) << c.name;
        EXPECT_TRUE(ChatOfficialManager::getInstance()->getChatOfficialImgPostData()) << c.name;
    }
}

TEST_F(ChatOfficialDataTest, TheChoiceFindsItsRecordAndANewListDropsIt)
{
    ChatOfficialManager* manager = ChatOfficialManager::getInstance();
    manager->setList({ { "0", official(10) }, { "1", official(11) } });
    EXPECT_EQ(manager->getNameFromChatOfficialData(), nullptr);
    manager->setChatOfficialId(11);
    ASSERT_TRUE(manager->getNameFromChatOfficialData());
    EXPECT_EQ(manager->getNameFromChatOfficialData()->getName(), "n11");
    // Record 11 is in the new list as well, so it is setting a list that resets the choice to 0,
    // not the record's absence.
    manager->setList({ { "0", official(11) } });
    EXPECT_EQ(manager->getChatOfficialId(), 0u);
}

TEST_F(ChatOfficialDataTest, TheDetailMarkIsKeptPerOfficialChat)
{
    EXPECT_EQ(ChatOfficialManager::readFirstDetailData(10), 0);
    ChatOfficialManager::writeFirstDetailData(10);
    EXPECT_EQ(ChatOfficialManager::readFirstDetailData(10), 1);
    EXPECT_EQ(ChatOfficialManager::readFirstDetailData(11), 0);
}

TEST_F(ChatOfficialDataTest, ThePostCountRestartsAtMidnightJapanTimeOfTheServerClock)
{
    ChatOfficialManager::getInstance()->setList({ { "0", official(10) } });
    ChatOfficialImgPostBase* posts = ChatOfficialManager::getInstance()->getChatOfficialImgPostData();
    EXPECT_EQ(posts->getImgPostCnt(), 0);
    // 23:50 and 00:10 in Japan are 14:50 and 15:10 of one UTC day. A count by UTC day, or by 24
    // elapsed hours, would still read 1 after the second time is set.
    setServerJapanTime("2026-12-27 23:50:00");
    posts->writeImgPostData();
    // The device's own clock reads 1970 here: only the server's day counts.
    EXPECT_EQ(posts->getImgPostCnt(), 1);
    setServerJapanTime("2026-12-28 00:10:00");
    EXPECT_EQ(posts->getImgPostCnt(), 0);
    posts->writeImgPostData();
    EXPECT_EQ(posts->getImgPostCnt(), 1);
}

TEST_F(ChatOfficialDataTest, AHostileStoredCountReadsAsNone)
{
    setServerJapanTime("2026-12-27 12:00:00");
    const std::string today = std::to_string(ServerTime::getInstance()->getNow());
    // The first three rows have no usable time. The others are dated today and fail on the count:
    // cut to eight bits, 258 would read as 2 and -1 as 255.
    const VariantMap cases[] = {
        { { "update_time", "garbage" }, { "img_post_cnt", "2" } },
        { { "img_post_cnt", "2" } },
        { { "update_time", VariantVector {} } },
        { { "update_time", today }, { "img_post_cnt", "258" } },
        { { "update_time", today }, { "img_post_cnt", "-1" } },
        { { "update_time", today }, { "img_post_cnt", "2.5" } },
    };
    for (const VariantMap& stored : cases) {
        FileAsync::getInstance()->writeValueMap(ChatOfficialImgPostBase::kFile, stored, false);
        EXPECT_EQ(ChatOfficialImgPostBase::readImgPostData(), 0);
    }
    // The largest accepted count, written the same way, shows that the zeros above come from the
    // values and not from an unread file.
    FileAsync::getInstance()->writeValueMap(
        ChatOfficialImgPostBase::kFile, { { "update_time", today }, { "img_post_cnt", "255" } }, false);
    EXPECT_EQ(ChatOfficialImgPostBase::readImgPostData(), 255);
}

TEST_F(ChatOfficialDataTest, StoredEquipmentKeepsTheFirstRecordOfAnImageAndSkipsNonMaps)
{
    // Image 500 appears twice: equipment 1 stays and equipment 2 is dropped. With image 501 that
    // makes two records, and the text under "3" adds none.
    ChatImgScaleData::writeData({ { "code", 1 },
        { "equip_data",
            VariantMap { { "0", VariantMap { { "equip_id", 1 }, { "img_id", 500 } } },
                { "1", VariantMap { { "equip_id", 2 }, { "img_id", 500 } } },
                { "2", VariantMap { { "equip_id", 3 }, { "img_id", 501 } } }, { "3", "junk" } } } });
    engine::RefPtr<ChatImgScaleData> data = ChatImgScaleData::create();
    EXPECT_EQ(data->getEquipCount(), 2u);
    ASSERT_TRUE(data->getEquipData(500));
    EXPECT_EQ(data->getEquipData(500)->getEquipId(), 1u);
    EXPECT_EQ(data->getEquipData(0), nullptr);
    // Replaces the stored data; an unusable equip_data reads as no records, not as the two from
    // before.
    ChatImgScaleData::writeData({ { "equip_data", "not a map" } });
    EXPECT_EQ(engine::RefPtr<ChatImgScaleData>(ChatImgScaleData::create())->getEquipCount(), 0u);
}

} // namespace
