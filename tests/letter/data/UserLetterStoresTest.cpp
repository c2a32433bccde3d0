// The letter stores: what each keeps, how each reads back, and stored
// letters of other players taken as the outside input they are.

#include "support/DatabaseTestEnv.h"

#include "letter/data/LetterAdvScript.h"
#include "letter/data/UserLetterBg.h"
#include "letter/data/UserLetterFixedPhrase.h"
#include "letter/data/UserLetterInbox.h"
#include "letter/data/UserLetterSendHistory.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Writes hand-made rows through the letter stores into a database of its own and reads them back
// as typed letters, phrases and backgrounds. A test calls a store's writeData with a map, then
// getData, which decodes what was written; some pass the map straight to getData and leave the
// database out. The rows mix good entries with duplicates, keys that are no number and values that
// are no map, so the counts show what decoding drops. SetUp has to have opened the database and
// made its table before a test writes anything.
class UserLetterStoresTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        // The base goes first, then the database, then its table. A failed ASSERT here is fatal,
        // so gtest skips the test body instead of running it against a half-built store.
        DatabaseTestEnv::SetUp();
        Database* database = Database::createInstance(21);
        ASSERT_TRUE(database);
        ASSERT_TRUE(createSimpleTable(database));
    }

    // A stored script as the server sends it back: "/" escaped, quotes as "¥".
    static std::string served(const std::string& ch1Eyebrow, const std::string& ch2Clothes)
    {
        // Both arguments must begin with decimal digits, since std::stoul throws on anything else.
        // The first goes to the sender's figure and the second to the addressee's, so a test can
        // tell which of the two a store read.
        SendLetterData letter;
        letter.sendAppearance.eyebrow = static_cast<std::uint32_t>(std::stoul(ch1Eyebrow));
        letter.recieveAppearance.clothes = static_cast<std::uint32_t>(std::stoul(ch2Clothes));
        letter.pages[1] = { 0, "\"やあ\"" };
        std::string stored = LetterAdvScript::makeSendLetterAdvScrit(letter);
        // The insert moves the slash to at + 1, so the search resumes at at + 2, just past it.
        // Resuming any earlier would find the same slash again and never end.
        for (std::size_t at = stored.find('/'); at != std::string::npos; at = stored.find('/', at + 2))
            stored.insert(at, "\\");
        return stored;
    }
};

} // namespace

TEST_F(UserLetterStoresTest, ReceivedLettersAreOnePerIdInIdOrderWithTheSendersFigure)
{
    // Rows "a" and "c" share u_id 30 and "d" holds a string, so four rows give two letters: 10,
    // then 30, although 30 was written first.
    ASSERT_TRUE(UserLetterInbox::writeData(VariantMap {
        { "a", VariantMap { { "u_id", 30 }, { "title", "三" }, { "content", served("3", "0") }, { "send_avatar_id", 7 },
                   { "item_id", 4 }, { "make_date", "2026-01-01 09:00:00" }, { "protect_flg", 1 } } },
        { "b", VariantMap { { "u_id", 10 }, { "title", "一" }, { "read_flg", 2 } } },
        { "c", VariantMap { { "u_id", 30 }, { "title", "三" }, { "content", served("3", "0") }, { "protect_flg", 1 } } },
        { "d", "no map" },
    }));
    const std::vector<LetterInboxData> letters = UserLetterInbox::getData();
    ASSERT_EQ(letters.size(), 2u);
    EXPECT_EQ(letters[0].playData.uId, 10u);
    // The stored read_flg is 2, so a value other than 1 counts as read too; the row has no
    // protect_flg, which reads as not protected.
    EXPECT_TRUE(letters[0].readFlg);
    EXPECT_FALSE(letters[0].protectFlg);
    EXPECT_EQ(letters[1].playData.uId, 30u);
    EXPECT_TRUE(letters[1].protectFlg);
    EXPECT_EQ(letters[1].sendAppearance.eyebrow, 3u);
    EXPECT_NE(letters[1].playData.content.find("<message name=\"\" focus=\"ch1,ch2\" >\"やあ\"</message>"),
        std::string::npos)
        << "slashes and quotes restored";
    EXPECT_EQ(letters[1].playData.content.find("\\/"), std::string::npos);

    const engine::RefPtr<UserLetterInbox> store(UserLetterInbox::create());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getList().size(), 2u);
    // Two stored rows carry protect_flg 1, but both are letter 30, so the count is of letters and
    // not of rows.
    EXPECT_EQ(store->getProtectCnt(), 1u);
    // A store keeps what it read at creation.
    ASSERT_TRUE(UserLetterInbox::writeData(VariantMap {}));
    EXPECT_EQ(store->getList().size(), 2u);
    // The static getData goes back to the database on each call and sees the emptied inbox, while
    // the object above still holds its two letters.
    EXPECT_TRUE(UserLetterInbox::getData().empty());
}

TEST_F(UserLetterStoresTest, SentLettersFollowTheirKeysAndTakeTheAddresseesFigure)
{
    // Keys "2" and "02" have the same decimal value and share one place, and "x" has none, so four
    // rows give two letters. As strings "10" would come before "2"; the order checked below is the
    // numeric one.
    ASSERT_TRUE(UserLetterSendHistory::writeData(VariantMap {
        { "10", VariantMap { { "title", "十" }, { "content", served("1", "44") }, { "recieve_avatar_id", 5 } } },
        { "2", VariantMap { { "title", "二" }, { "u_id", 99 }, { "protect_flg", 1 } } },
        { "02", VariantMap { { "title", "二の二" } } },
        { "x", VariantMap { { "title", "no number" } } },
    }));
    const std::vector<LetterSendHistoryData> letters = UserLetterSendHistory::getData();
    ASSERT_EQ(letters.size(), 2u);
    EXPECT_EQ(letters[0].playData.uId, 0u) << "a sent letter has no server id";
    EXPECT_EQ(letters[1].playData.title, "十") << "by the keys' decimal values: 2 before 10";
    EXPECT_EQ(letters[1].recieveAvatarId, 5u);
    // served put 44 on the addressee's clothes and 1 on the sender's eyebrow. Reading the wrong
    // figure would give 0 here and 1 in the next check.
    EXPECT_EQ(letters[1].recieveAppearance.clothes, 44u);
    EXPECT_EQ(letters[1].recieveAppearance.eyebrow, 0u) << "the addressee's figure, not the sender's";
}

TEST_F(UserLetterStoresTest, PhrasesBySlotAndBackgroundsBySortIdDescending)
{
    ASSERT_TRUE(UserLetterFixedPhrase::writeData(VariantMap {
        { "1", VariantMap { { "name", "挨拶" }, { "fixed_phrase_text", "こんにちは#nよろしく" } } },
        { "257", VariantMap { { "name", "later" } } },
        { "x", VariantMap { { "name", "no slot" } } },
    }));
    const auto phrases = UserLetterFixedPhrase::getData();
    // 257 is 0x101, whose low 8 bits are 1, so it lands on the slot that "1" already holds; "x"
    // names no slot and is dropped.
    ASSERT_EQ(phrases.size(), 1u) << "257 is slot 1 again, as 8 bits";
    EXPECT_EQ(phrases.begin()->first, 1);

    // This overload decodes the map it is given, so slot 3 is read without ever having been
    // stored.
    const auto first = UserLetterFixedPhrase::getData(VariantMap {
        { "3", VariantMap { { "name", "挨拶" }, { "fixed_phrase_text", "a#nb" } } } });
    EXPECT_EQ(first.at(3).text, "a\nb");

    // Sort ids 3, 1, 2, 2 come back as 3, 2, 1: the two identical rows count once and the bare 5
    // is dropped, which leaves three names.
    ASSERT_TRUE(UserLetterBg::writeData(VariantMap {
        { "0", VariantMap { { "name", "海" }, { "img_id", 11 }, { "sort_id", 3 }, { "adv_bg_id", 1 } } },
        { "1", VariantMap { { "name", "山" }, { "img_id", 12 }, { "sort_id", 1 }, { "adv_bg_id", 2 } } },
        { "2", VariantMap { { "name", "空" }, { "img_id", 13 }, { "sort_id", 2 }, { "adv_bg_id", 3 } } },
        { "3", VariantMap { { "name", "空" }, { "img_id", 13 }, { "sort_id", 2 }, { "adv_bg_id", 3 } } },
        { "4", 5 },
    }));
    std::vector<std::string> names;
    for (const LetterBgData& background : UserLetterBg::getData())
        names.push_back(background.name);
    EXPECT_EQ(names, (std::vector<std::string> { "海", "空", "山" }));
}

TEST_F(UserLetterStoresTest, TheUnreadCountIsFourBytesAndZeroWithoutItsFile)
{
    EXPECT_EQ(UserLetterInbox::getLetterInboxUnreadCnt(), 0);
    ASSERT_TRUE(UserLetterInbox::writeLetterInboxUnreadCnt(5));
    EXPECT_EQ(UserLetterInbox::getLetterInboxUnreadCnt(), 5);
    // The number is kept in binary at a fixed width; written as text, 5 would take a single byte.
    EXPECT_EQ(std::filesystem::file_size(writable() + UserLetterInbox::kUnreadCntFile), 4u);
}

TEST_F(UserLetterStoresTest, StoredLettersOfAnyContentDecodeWithoutFailing)
{
    // The broken inputs include a yen sign cut after its first byte, a trailing lone backslash, an
    // object that ends inside its JSON and a number above 4294967295. Some literals are split
    // after \xA5 because a following c, a or e would be read as one more hex digit. The string
    // with zero bytes gives its length, as the plain constructor would stop at the first zero.
    const std::string contents[] = {
        "",
        "\xC2\xA5\xC2\xA5\xC2",
        "\\/\\/\\",
        "<object type=\xC2\xA5presetchara\xC2\xA5 tag=\xC2\xA5" "ch1\xC2\xA5 kind=\xC2\xA5" "avatar\xC2\xA5>{\xC2\xA5" "eyebrow",
        "<object type=\"presetchara\" tag=\"ch1\" kind=\"avatar\">{\"eyebrow\" : 99999999999}</object>",
        std::string("\0\0<", 3),
        std::string(100000, '<'),
    };
    VariantMap map;
    int id = 1;
    // The right side of an assignment is evaluated before the left, so the first letter has u_id 1
    // under key "2" and the seventh u_id 7 under key "8". Ids and keys are both distinct, so no
    // letter replaces another, and "9" is still free for the row below.
    for (const std::string& content : contents)
        map[std::to_string(id)] = VariantMap { { "u_id", id++ }, { "content", content } };
    // Here the fields themselves have the wrong type: a list as id, a map as content, a number as
    // date. The row still counts as a letter, hence the + 1 below.
    map["9"] = VariantMap { { "u_id", VariantVector {} }, { "content", VariantMap {} }, { "make_date", 5 } };
    EXPECT_EQ(UserLetterInbox::getData(map).size(), std::size(contents) + 1);
    EXPECT_EQ(UserLetterSendHistory::getData(map).size(), std::size(contents) + 1);
    EXPECT_EQ(UserLetterInbox::getData(map)[4].sendAppearance.eyebrow, 0u) << "a number beyond 32 bits reads 0";
}
