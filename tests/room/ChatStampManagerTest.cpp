// The chat-stamp store over a real database: its bookkeeping table, the
// stamp tables with whole-id keys, the reload after every write and the
// favourites editor's change set.

#include "room/ChatTestEnv.h"

#include "data/Database.h"
#include "data/Define.h"
#include "room/data/ChatStampManager.h"
#include "support/WorldTables.h"

#include <gtest/gtest.h>

namespace {

using Editor = ChatStampManager::FavoriteEditManager;

// Every test gets its own database and a manager built on first use, so no stamps carry over from
// one test to the next.
class ChatStampManagerTest : public chattest::ChatTestEnv {
protected:
    void SetUp() override
    {
        // The base runs first because it creates the database in which the stamp tables below are
        // made.
        chattest::ChatTestEnv::SetUp();
        // The chat kinds are passed again along with the two limits. The tests stay inside them:
        // pages 1 to 3, slots 1 to 4.
        DefineUtil::getInstance()->setDefineContents(
            chattest::chatDefines({ { "DEF_CHAT_STAMP_PAGE_MAX", 3 }, { "DEF_CHAT_STAMP_SLOT_MAX", 4 } }));
        // The server's table SQL makes these three.
        ASSERT_TRUE(Database::getInstance()->execQuery(support::chatStampTablesSql()));
    }

    void TearDown() override
    {
        // The manager is a singleton holding stamps in memory, so it is dropped before the base
        // removes the database and constants it works with.
        ChatStampManager::delInstance();
        chattest::ChatTestEnv::TearDown();
    }

    static VariantMap stamp(int id, int sort, int img = 0)
    {
        return { { "chat_stamp_id", id }, { "sort_id", sort }, { "img_id", img }, { "kind", 1 } };
    }

    static VariantMap favorite(int page, int slot, int id)
    {
        // Sort id equals stamp id, and the picture id is offset by 100. Stamp 1 thus has picture
        // 101, and a test can tell a picture id from a stamp id.
        VariantMap entry = stamp(id, id, id + 100);
        entry["page"] = page;
        entry["slot"] = slot;
        return entry;
    }

    // Owns stamps 1, 2, 3 and has 1 on page 2 slot 1, 2 on page 1 slot 1.
    static ChatStampManager* ownedWorld()
    {
        // The manager must not be created before SetUp has made the tables. The false below means
        // a full write, so exactly these three stamps are owned afterwards.
        ChatStampManager* manager = ChatStampManager::getInstance();
        EXPECT_TRUE(manager->updateData({ { "a", stamp(1, 1) }, { "b", stamp(2, 2) }, { "c", stamp(3, 3) } }, false));
        EXPECT_TRUE(manager->updateFavoriteData({ { "x", favorite(2, 1, 1) }, { "y", favorite(1, 1, 2) } }));
        return manager;
    }
};

// A fresh row reads as fourteen zeros in both columns, and each setter changes only its own
// column. The quote and the SQL in the second date must come back unchanged as text, with the
// stamp table still there.
TEST_F(ChatStampManagerTest, ManageRowStartsAtZerosAndKeepsItsDatesAsText)
{
    ChatStampManager* manager = ChatStampManager::getInstance();
    EXPECT_EQ(manager->getManageData(),
        (VariantMap { { "preset_data_update", "00000000000000" }, { "user_chat_stamp_update", "00000000000000" } }));
    EXPECT_TRUE(manager->setUserStampUpdateDate("20240102030405"));
    EXPECT_TRUE(manager->setPresetStampUpdateDate("2024'; drop table user_chat_stamp; --"));
    EXPECT_EQ(manager->getManageData(),
        (VariantMap { { "preset_data_update", "2024'; drop table user_chat_stamp; --" },
            { "user_chat_stamp_update", "20240102030405" } }));
    EXPECT_TRUE(Database::getInstance()->isExistsTable("user_chat_stamp"));
}

TEST_F(ChatStampManagerTest, WithoutADatabaseNothingIsCreatedOrWritten)
{
    // Replaces the avatar's database by one for id 0, before the first getInstance. With nothing
    // to write to, the calls below report false and memory stays empty too.
    Database::createInstance(0);
    EXPECT_FALSE(ChatStampManager::createNoExistsManageData());
    ChatStampManager* manager = ChatStampManager::getInstance();
    EXPECT_FALSE(manager->updateData({ { "a", stamp(1, 1) } }, true));
    EXPECT_EQ(manager->getUserChatStampNum(), 0u);
}

// Guards against ids being cut to 8 bits: 257 and 513 would both become 1, and sort id 300 would
// become 44. Four entries go in but three are kept, as the one with stamp id 0 is dropped.
TEST_F(ChatStampManagerTest, OwnedStampsAreKeyedByTheirWholeIds)
{
    ChatStampManager* manager = ChatStampManager::getInstance();
    // 257 and 1 share their low byte, as do sort ids 300 and 44.
    ASSERT_TRUE(manager->updateData(
        { { "0", stamp(1, 300, 11) }, { "1", stamp(257, 44, 12) }, { "2", stamp(0, 1) }, { "3", stamp(9, 44) } }, true));
    EXPECT_EQ(manager->getUserChatStampNum(), 3u);
    // 513 also has low byte 1, so a lookup by a shortened id would wrongly find a stamp here.
    EXPECT_FALSE(manager->existsUserChatStampFromId(513));
    ASSERT_TRUE(manager->getUserChatStampFromId(257));
    EXPECT_EQ(manager->getUserChatStampFromId(257)->getImgId(), 12u);
    // Sort order, then id for one sort id; null past the end.
    EXPECT_EQ(manager->getUserChatStampFromSort(0)->getChatStampId(), 9u);
    // Stamps 9 and 257 share sort id 44, so the lower id comes first. Stamp 1 with sort id 300 is
    // last. The argument is a position in that order, not a sort id.
    EXPECT_EQ(manager->getUserChatStampFromSort(1)->getChatStampId(), 257u);
    EXPECT_EQ(manager->getUserChatStampFromSort(2)->getChatStampId(), 1u);
    EXPECT_EQ(manager->getUserChatStampFromSort(3), nullptr);
}

// The second argument of updateData picks the mode: true adds to what is owned, false replaces it.
// The outer key "a" is the same each time and does not matter, since stamps 1 and 2 both stay.
TEST_F(ChatStampManagerTest, IncrementalWritesAddAndFullOnesReplaceMemoryToo)
{
    ChatStampManager* manager = ChatStampManager::getInstance();
    ASSERT_TRUE(manager->updateData({ { "a", stamp(1, 1) } }, true));
    ASSERT_TRUE(manager->updateData({ { "a", stamp(2, 2) } }, true));
    EXPECT_EQ(manager->getUserChatStampNum(), 2u);
    ASSERT_TRUE(manager->updateData({ { "a", stamp(3, 3) } }, false));
    EXPECT_EQ(manager->getUserChatStampNum(), 1u);
    EXPECT_TRUE(manager->existsUserChatStampFromId(3));
    // Emptied on the server: gone from memory as from the table, so no
    // removed stamp is still offered.
    ASSERT_TRUE(manager->updateData({}, false));
    EXPECT_EQ(manager->getUserChatStampNum(), 0u);
    // Checks the table as well as memory, because a row left behind would bring the stamp back at
    // the next load.
    EXPECT_TRUE(Database::getInstance()->selectQuery("select * from user_chat_stamp").empty());
}

// updateFavoriteData has no incremental mode: the given map is the whole new state, so an empty
// one clears both table and memory.
TEST_F(ChatStampManagerTest, FavouritesAreReplacedWholeAndAnEmptyAnswerEmptiesMemory)
{
    ChatStampManager* manager = ownedWorld();
    ASSERT_TRUE(manager->getFavoriteSlotStamp(2, 1));
    EXPECT_EQ(manager->getFavoriteSlotStamp(2, 1)->getImgId(), 101u);
    ASSERT_EQ(manager->getFavoriteStampVector().size(), 2u);
    // The vector runs in page order, not in the order given: stamp 1 on page 2 was listed first,
    // yet page 1 leads.
    EXPECT_EQ(manager->getFavoriteStampVector()[0]->getPage(), 1);
    // Page 3 is within the limit but has no favourites. The answer is an empty collection, not a
    // failure.
    EXPECT_TRUE(manager->getFavoritePageStamps(3).empty());
    ASSERT_TRUE(manager->updateFavoriteData({}));
    EXPECT_TRUE(manager->getFavoriteStampVector().empty());
    EXPECT_TRUE(Database::getInstance()->selectQuery("select * from user_favorite_chat_stamp").empty());
}

// An entry without a usable stamp id (no map, unreadable text, a list, or no id at all) is
// skipped, while the call still returns true. The three owned stamps must survive each case.
TEST_F(ChatStampManagerTest, HostileEntriesWriteNothingHalfWay)
{
    ChatStampManager* manager = ownedWorld();
    const VariantMap cases[] = {
        { { "a", "text" } },
        { { "a", VariantMap { { "chat_stamp_id", "abc" } } } },
        { { "a", VariantMap { { "chat_stamp_id", VariantVector {} } } } },
        { { "a", VariantMap { { "img_id", 5 } } } },
    };
    for (const VariantMap& entries : cases) {
        EXPECT_TRUE(manager->updateData(entries, true));
        EXPECT_EQ(manager->getUserChatStampNum(), 3u);
    }
    // A stamp id too large for 32 bits saturates rather than wrapping onto another stamp.
    ASSERT_TRUE(manager->updateData({ { "a", VariantMap { { "chat_stamp_id", 1e12 } } } }, true));
    // 1e12 is clamped to 2147483647, the largest signed 32-bit value. It counts as a new stamp
    // beside the three owned, hence four.
    EXPECT_TRUE(manager->existsUserChatStampFromId(2147483647u));
    EXPECT_EQ(manager->getUserChatStampNum(), 4u);
}

// The change set is the difference between the editor's start and its present state, keyed by
// page, then slot, with the stamp id as text. Moving stamp 1 from slot 1 to slot 3 of page 2 gives
// update 2/3/1 and delete 2/1/1.
TEST_F(ChatStampManagerTest, MovingAStampOnAPageGivesOneUpdateAndOneDelete)
{
    ChatStampManager* manager = ownedWorld();
    engine::RefPtr<Editor> editor = manager->createEditManager();
    EXPECT_FALSE(editor->getUpdate());
    // Taken from the manager's favourites, which the editor does not alter, so the pointer stays
    // good after the editor removes its own entry.
    ChatStamp* moved = manager->getFavoriteSlotStamp(2, 1);
    editor->removeStamp(2, 1, true);
    editor->addStamp(2, 3, moved);
    // Page 1 is the preset page and never sent.
    editor->addStamp(1, 2, manager->getUserChatStampFromId(3));
    EXPECT_TRUE(editor->getUpdate());
    EXPECT_EQ(editor->getUpdateData(),
        (VariantMap { { "update_favorite_data", VariantMap { { "2", VariantMap { { "3", "1" } } } } },
            { "delete_favorite_data", VariantMap { { "2", VariantMap { { "1", "1" } } } } } }));
    // The manager's favourites are untouched until the server answers.
    EXPECT_TRUE(manager->getFavoriteSlotStamp(2, 1));
    // Returns the editor to the places it was created with: stamp 1 is back in slot 1 and slot 3
    // is empty again.
    editor->resetBefore();
    EXPECT_FALSE(editor->getUpdate());
    EXPECT_TRUE(editor->isSetStamp(2, 1));
    EXPECT_FALSE(editor->isSetStamp(2, 3));
}

TEST_F(ChatStampManagerTest, ReplacingSwapsOnlyTwoSetPlacesAndLeavesTheStartAlone)
{
    ChatStampManager* manager = ownedWorld();
    engine::RefPtr<Editor> editor = manager->createEditManager();
    // Slot 4 is empty, so nothing moves. getUpdate still turns true, which means it reports that
    // an edit was made, not that any place differs.
    editor->replaceStamp(2, 1, 2, 4);
    EXPECT_TRUE(editor->getUpdate());
    EXPECT_TRUE(editor->isSetStamp(2, 1));
    EXPECT_FALSE(editor->isSetStamp(2, 4));

    // Both places are set, so stamps 1 and 2 trade them. The page of each must follow: stamp 2
    // came from page 1 and now has to say page 2.
    editor->replaceStamp(2, 1, 1, 1);
    EXPECT_EQ(editor->getNowPageStamps(2).at(1)->getChatStampId(), 2u);
    EXPECT_EQ(editor->getNowPageStamps(2).at(1)->getPage(), 2);
    EXPECT_EQ(editor->getNowPageStamps(1).at(1)->getRecord().at("slot"), Variant("1"));
    // The swap changed the editor's copies only.
    EXPECT_EQ(manager->getFavoriteSlotStamp(2, 1)->getChatStampId(), 1u);
    editor->resetBefore();
    EXPECT_EQ(editor->getNowPageStamps(2).at(1)->getChatStampId(), 1u);
    EXPECT_EQ(editor->getNowPageStamps(2).at(1)->getPage(), 2);
}

// Counts distinct stamp ids, not filled slots: stamp 1 on pages 2 and 3 together with stamp 2 on
// page 1 still makes two.
TEST_F(ChatStampManagerTest, PlacedIdsCountAStampOnce)
{
    ChatStampManager* manager = ownedWorld();
    engine::RefPtr<Editor> editor = manager->createEditManager();
    EXPECT_EQ(editor->getInsertStampNum(), 2);
    editor->addStamp(3, 1, manager->getUserChatStampFromId(1));
    EXPECT_EQ(editor->getInsertStampNum(), 2);
    // A null stamp is ignored and leaves the slot unset.
    editor->addStamp(3, 2, nullptr);
    EXPECT_FALSE(editor->isSetStamp(3, 2));
    editor->removeStamp(3, 1, false);
    // Stamp 1 still stands on page 2 slot 1, so it counts as placed until that place is cleared
    // too.
    EXPECT_TRUE(editor->isInsertStamp(1));
    editor->removeStamp(2, 1, true);
    EXPECT_FALSE(editor->isInsertStamp(1));
}

// A preset's position in sort order decides its slot, and an unowned one leaves a gap rather than
// moving the rest up. Presets 3, 7, 1, 2 therefore give slots 1, 3 and 4, with slot 2 empty.
TEST_F(ChatStampManagerTest, PresetsFillPageOneUpToTheSlotLimitSkippingUnowned)
{
    ChatStampManager* manager = ownedWorld();
    // Sort order 3, 7 (not owned), 1, 2, then 3 again past the four slots.
    ASSERT_TRUE(manager->updatePresetData({ { "a", stamp(3, 1) }, { "b", stamp(7, 2) }, { "c", stamp(1, 3) },
                                              { "d", stamp(2, 4) }, { "e", stamp(4, 5) } },
        false));
    engine::RefPtr<Editor> editor = manager->createEditManager();
    editor->resetPreset();
    const ChatStampManager::FavoriteMap& now = editor->getNow();
    // Only page 1 is left: resetPreset also discards the favourite that stood on page 2.
    ASSERT_EQ(now.size(), 1u);
    ASSERT_EQ(now.at(1).size(), 3u);
    EXPECT_EQ(now.at(1).at(1)->getChatStampId(), 3u);
    EXPECT_FALSE(editor->isSetStamp(1, 2));
    EXPECT_EQ(now.at(1).at(3)->getChatStampId(), 1u);
    EXPECT_EQ(now.at(1).at(4)->getChatStampId(), 2u);
    EXPECT_EQ(editor->getInsertStampNum(), 3);
}

} // namespace
