// The appearance save against the stand-in server: the eighteen part keys
// and the head-accessory flag it posts, what it stores from the answer, and
// a table of hostile answers, none of which may wipe what is stored.

#include "data/DataFlowServerFixture.h"

#include "avatar/data/AvatarData.h"
#include "avatar/requests/AvatarAppearanceConnect.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "equip/data/EquipmentData.h"
#include "ui/PopupError.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The order here is not the slot number a PartMap uses: body_acc_second stands at index 14 but is
// slot 11, and head_acc stands at index 13 but is slot 16.
const char* const kPartKeys[] = { "hair_front", "hair_back", "hair_color", "eyebrow", "eye", "mouth", "skin",
    "weapon", "clothes", "shoes", "body_acc", "skin_acc", "face_acc", "head_acc", "body_acc_second",
    "skin_acc_second", "face_acc_second", "head_acc_second" };

// Runs one appearance request at a time against the server and reduces its outcome to a short
// string. The other helpers read back what was posted, script an answer, and write or look for the
// pending changes file, which shows whether a save was treated as complete.
class AvatarAppearanceConnectServerTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        // The avatar's value maps live in its database's simple_table.
        Database* database = Database::createInstance(2001);
        // A fatal check, since the next line dereferences the pointer. The table has to exist
        // before a test writes its first value map.
        ASSERT_NE(database, nullptr);
        database->execQuery("create table if not exists simple_table (file_name text primary key, data text)");
        // The stand-in's known player.
        UserData::getInstance()->setOwnId(1001);
        UserData::getInstance()->setAvatarId(2001);
        // Replaces the reconnect popup with a flag. Neither of the two callbacks is called, so the
        // request is not retried and run() can report "r".
        ServerResponse::setOnReconnectPopup([this](std::function<void()>, std::function<void()>) { m_reconnect = true; });
    }
    void TearDown() override
    {
        DataFlowServerFixture::TearDown();
        // Dropped after the base fixture has shut down, so neither the file layer nor the database
        // of player 2001 reaches the next test.
        FileAsync::delInstance();
        Database::delInstance();
    }

    // "s" for the finished callback, "e" for the error popup, "r" for the reconnect popup.
    std::string run(const AvatarAppearanceConnect::PartMap& parts)
    {
        std::string seen;
        // Reset for each run, because a test may call run() several times and an earlier reconnect
        // would end the next wait at once.
        m_reconnect = false;
        AvatarAppearanceConnect* request = AvatarAppearanceConnect::create();
        request->setAvatarAppearanceConnectData(parts);
        request->setEndRemoveFlg(true);
        request->setOnFinishedUpdate([&] { seen += "s"; });
        // The request joins the screen's node tree before it connects, so the tree holds it while
        // the answer is pending.
        screen()->addChild(request);
        request->connect();
        // Waits for whichever ending comes first. If none comes, the expectation fails and the
        // string stays empty.
        EXPECT_TRUE(waitFor([&] { return !seen.empty() || topPopup<PopupError>() || m_reconnect; }));
        // A few more frames let a second ending show itself: a finished callback followed by an
        // error popup would read "se" and fail a test that expects "s".
        step(3);
        if (m_reconnect)
            seen += "r";
        if (topPopup<PopupError>()) {
            seen += "e";
            // The error popup is taken off the scene stack, otherwise the next run would find it
            // on top and take it for its own.
            engine::Director::getInstance()->popScene();
            step(2);
        }
        return seen;
    }

    // The index counts the posts to this path within a test: 0 is the first run, 1 the second.
    static VariantMap posted(std::size_t index) { return postedParams(AvatarAppearanceConnect::kPath, index); }
    static void scriptAnswer(const std::string& answer)
    {
        DataFlowServerFixture::scriptAnswer(AvatarAppearanceConnect::kPath, answer);
    }

    static bool pendingChangesKept()
    {
        return FileAsync::getInstance()->fileExists(EquipmentData::kFopperyUpdateFile, true);
    }
    static void keepPendingChanges()
    {
        // Writes a small pending change, slot 8 with item 502. A finished save is expected to
        // remove the file, so a test calls this again before each run that checks it.
        FileAsync::getInstance()->writeValueMap(EquipmentData::kFopperyUpdateFile, VariantMap { { "8", 502 } }, true);
    }

    bool m_reconnect { false };
};

} // namespace

TEST_F(AvatarAppearanceConnectServerTest, SendsEveryPartAndStoresTheSavedOutfit)
{
    keepPendingChanges();
    // Even with no parts chosen the request posts the full set of keys, with "0" for each empty
    // slot.
    ASSERT_EQ(run({}), "s");
    const VariantMap empty = posted(0);
    // The default "missing" tells a key that was not posted from one posted as "0".
    for (const char* key : kPartKeys)
        EXPECT_EQ(ServerResponse::getString(empty, key, "missing"), "0") << key;
    // The flag, unlike the parts, is left out when it is not set.
    EXPECT_EQ(empty.count("head_acc_off"), 0u);
    EXPECT_FALSE(pendingChangesKept());

    keepPendingChanges();
    // Owned items of the fixture world (the server takes no other uid); it
    // answers each part's picture.
    ASSERT_EQ(run({ { 0, 13 }, { 11, 14 }, { 16, 15 }, { 17, 16 }, { AvatarAppearanceConnect::kHeadAccOffSlot, 1 } }),
        "s");
    const VariantMap sent = posted(1);
    // Slots map to keys as 0 to hair_front, 11 to body_acc_second, 16 to head_acc and 17 to
    // head_acc_second; the posted values are the item uids as text.
    EXPECT_EQ(ServerResponse::getString(sent, "hair_front", ""), "13");
    EXPECT_EQ(ServerResponse::getString(sent, "body_acc_second", ""), "14");
    EXPECT_EQ(ServerResponse::getString(sent, "head_acc", ""), "15");
    EXPECT_EQ(ServerResponse::getString(sent, "head_acc_second", ""), "16");
    EXPECT_EQ(ServerResponse::getString(sent, "head_acc_off", ""), "1");
    EXPECT_FALSE(pendingChangesKept());

    // The stored outfit comes from the answer and not from the request: uid 13 was sent for
    // hair_front, and 1003 is stored. The plain appearance holds yet another value, 101, so the
    // two maps cannot be mixed up unnoticed.
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAppearanceFoppery(), "hair_front", 0), 1003);
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAppearanceFoppery(), "head_acc_off", 0), 1);
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAppearance(), "hair_front", 0), 101);
    // Slots are stored in a map keyed by slot number as text, so slot 1 is found under "1".
    const VariantMap slot = ServerResponse::getMap(AvatarData::readAvatarSlot(), "1");
    EXPECT_EQ(ServerResponse::getIVal(slot, "avatar_id", 0), 2001);
}

// Every answer ends in the finished callback or a popup; a failure stores
// nothing and keeps the pending changes; a member that is missing or not a
// map keeps its stored map.
TEST_F(AvatarAppearanceConnectServerTest, HostileAnswers)
{
    // Three small, different maps, none equal to what a case below sends, so a replaced map can be
    // told from a kept one by plain comparison.
    const VariantMap base { { "hair_front", 5 } };
    const VariantMap outfit { { "clothes", 6 } };
    const VariantMap slots { { "1", VariantMap { { "slot_id", 1 }, { "avatar_id", 2001 } } } };
    // Expected outcome of one answer: the string from run(), then whether each of the three stored
    // maps is still the one written before the request.
    struct Case {
        const char* name;
        const char* answer;
        const char* seen;
        bool baseKept;
        bool outfitKept;
        bool slotsKept;
    };
    // An answer without a code leads to the reconnect popup, while an unknown or unreadable code
    // leads to the error popup. With code 1 each member is judged alone: a wrong type or an absent
    // member leaves its map as it was, yet the request still finishes. In the last case both
    // appearance maps are replaced in spite of their odd numbers, and the slots stay because the
    // answer has none.
    const Case cases[] = {
        { "unknown code", R"({"code": 555, "avatar_appearance": {}})", "e", true, true, true },
        { "code as text", R"({"code": "abc"})", "e", true, true, true },
        { "no code", R"({"avatar_slot_data": {}})", "r", true, true, true },
        { "empty object", R"({})", "r", true, true, true },
        { "every member missing", R"({"code": 1})", "s", true, true, true },
        { "members of the wrong type",
            R"({"code": 1, "avatar_appearance": "x", "avatar_appearance_foppery": [1], "avatar_slot_data": 7})", "s",
            true, true, true },
        { "only the slots", R"({"code": 1, "avatar_slot_data": {"2": {"slot_id": 2}}})", "s", true, true, false },
        { "huge and negative numbers",
            R"({"code": 1, "avatar_appearance": {"hair_front": -5}, "avatar_appearance_foppery": {"clothes": 1e300}})",
            "s", false, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, since an earlier one may have replaced a map or removed the
        // pending file.
        AvatarData::writeAppearance(base);
        AvatarData::writeAppearanceFoppery(outfit);
        AvatarData::writeAvatarSlot(slots);
        keepPendingChanges();
        scriptAnswer(c.answer);
        EXPECT_EQ(run({ { 8, 502 } }), c.seen);
        EXPECT_EQ(AvatarData::readAppearance() == base, c.baseKept);
        EXPECT_EQ(AvatarData::readAppearanceFoppery() == outfit, c.outfitKept);
        EXPECT_EQ(AvatarData::readAvatarSlot() == slots, c.slotsKept);
        // The pending changes go only with a stored outfit.
        EXPECT_EQ(pendingChangesKept(), c.outfitKept);
    }
}

TEST_F(AvatarAppearanceConnectServerTest, TheServerRefusesAnUnknownAvatar)
{
    // No answer is scripted here, so the refusal is the server's own, for an avatar id other than
    // the known 2001.
    UserData::getInstance()->setAvatarId(9999);
    keepPendingChanges();
    EXPECT_EQ(run({}), "e");
    EXPECT_TRUE(pendingChangesKept());
    // Nothing was stored earlier in this test, so an empty map shows that the refused save wrote
    // no outfit.
    EXPECT_TRUE(AvatarData::readAppearanceFoppery().empty());
}
