// The equipment requests against the stand-in server: what each posts, what
// it writes and for which avatar, that nothing changes before the answer,
// that a set slot bought again after a lost answer is charged once, the
// refused-name popups of the two renames, a card cell taking an item on an
// unlocked line, the saved outfits' slot purchase, register, rename and
// load, a sale's stores each written and kept when its answer lacks them,
// and hostile answers leaving the stores as they were.

#include "data/DataFlowServerFixture.h"

#include "equip/data/EquipmentData.h"
#include "equip/data/EquipmentPowerupRate.h"
#include "equip/data/EquipmentSave.h"
#include "equip/data/UserEquipmentRepository.h"
#include "equip/requests/EquipBaseGetConnect.h"
#include "equip/requests/EquipPowerupConnect.h"
#include "equip/requests/EquipRepositoryConnect.h"
#include "equip/requests/EquipSaleConnect.h"
#include "equip/requests/EquipSaveConnect.h"
#include "equip/requests/EquipStampChangeConnent.h"
#include "equip/requests/EquipmentChangeConnent.h"
#include "equip/data/EquipmentBase.h"
#include "equip/data/UserEquipment.h"
#include "outfit/data/AvatarFopperySave.h"
#include "outfit/data/UserEquipStamp.h"
#include "outfit/requests/AvatarFopperyConnects.h"

#include "avatar/data/AvatarAppearance.h"
#include "avatar/data/AvatarData.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/DefineCode.h"
#include "data/UserData.h"
#include "support/FixtureCodes.h"
#include "support/WorldTables.h"
#include "ui/MyStatusInputErrorPopup.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Every request here is made for one of these two ids or left to pick the avatar up by itself.
// 2001 is also the avatar_id the scripted sale answer carries, so the two must stay equal.
constexpr std::uint32_t kOwnId = 1001;
constexpr std::uint32_t kAvatarId = 2001;

class EquipRequestsServerTest : public datatest::DataFlowServerFixture {
protected:
    // The ids must be set before a test makes its first request, since a request records the
    // avatar in use when it is created. A failed ASSERT in here skips the test body, so no test
    // runs against a half-built database.
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        support::loadFixtureGeneral();
        UserData::getInstance()->setOwnId(kOwnId);
        UserData::getInstance()->setAvatarId(kAvatarId);
        // The database is opened under the avatar's id, and the tables below are created in it by
        // hand because it starts without them.
        Database* database = Database::createInstance(static_cast<int>(kAvatarId));
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        // These two tables hold the items the avatar carries and those put in a warehouse. Some
        // tests count their rows directly instead of going through the reading methods.
        for (const char* table : { "user_equip", "user_equip_deposit" })
            ASSERT_TRUE(database->execQuery(support::worldTableSql(table))) << table;
        // Stands in for the popup that offers to send a request again. Only the yes callback is
        // kept, so a test decides itself when the resend happens; the second callback is dropped.
        ServerResponse::setOnReconnectPopup(
            [this](std::function<void()> onYes, std::function<void()>) { m_resend = std::move(onYes); });
    }
    void TearDown() override
    {
        // Drops the kept callback, and whatever it captured, while the base fixture is still up.
        m_resend = nullptr;
        // The cards and saved outfits some tests set would mark items for the next test.
        UserEquipStamp::delInstance();
        // Both singletons outlive a test, so they go before the base class clears up and the next
        // test starts with fresh ones.
        AvatarFopperySave::delInstance();
        DataFlowServerFixture::TearDown();
    }

    // Runs the request until it ends: "s" success, "e" the error popup
    // (closed by its cancel, which runs the error callback: "x"), "i" the
    // input-error popup (closed), "r" the reconnect popup, "" nothing.
    std::string run(ConnectBase* request, bool expectSend = true)
    {
        // The callbacks below hold a reference to this local, which ends with run. A request that
        // goes on after run returns therefore needs a new finished callback first, as the two
        // tests that buy again set before they resend.
        std::string seen;
        m_resend = nullptr;
        request->setOnFinishedUpdate([&seen] { seen += "s"; });
        request->setOnErr([&seen] { seen += "x"; });
        // A test may have put the request on the screen already, and a node must not be added to a
        // parent twice.
        if (!request->getParent())
            screen()->addChild(request);
        request->connect();
        // The wait ends at the first sign of an outcome: a callback, one of the two popups or the
        // offer to resend. With expectSend false the request is meant to refuse without posting,
        // so its outcome has to show within the steps below.
        if (expectSend) {
            EXPECT_TRUE(waitFor([&] {
                return !seen.empty() || topPopup<PopupError>() || topPopup<MyStatusInputErrorPopup>() || m_resend;
            }));
        }
        // The wait stops at the first sign, so a few more steps let anything that follows it show
        // up in the text as well. A request that wrongly ran two callbacks would then read as "ss"
        // or "sx".
        step(3);
        if (m_resend)
            seen += "r";
        // The message is copied before the scene is popped, because the label goes away with its
        // popup. No letter but "i" is added, so a bare "i" proves that neither callback ran.
        if (MyStatusInputErrorPopup* popup = topPopup<MyStatusInputErrorPopup>()) {
            seen += "i";
            m_lastInputError = popup->getMessageLabel() ? popup->getMessageLabel()->getString() : "";
            engine::Director::getInstance()->popScene();
            step(2);
        }
        // The letter is added before the cancel is pressed, so the normal order reads "ex". An
        // error callback that ran before the popup was closed would read "xe" and fail the
        // comparison.
        if (PopupError* popup = topPopup<PopupError>()) {
            seen += "e";
            popup->callbackNo(nullptr);
            step(2);
        }
        return seen;
    }

    // Turns a JSON text into a map for seeding a store. A text that does not parse is reported
    // with its content, and anything that is no map comes back as an empty one, so the test goes
    // on to its own checks.
    static VariantMap json(const std::string& text)
    {
        Variant value;
        EXPECT_TRUE(RapidJsonEx::parseJson(text, value)) << text;
        return value.isMap() ? value.getMap() : VariantMap {};
    }

    static std::string param(const char* path, const char* key, std::size_t index = 0)
    {
        return ServerResponse::getString(postedParams(path, index), key, "<none>");
    }

    // The worn entries holding an item.
    static std::size_t wornItems(std::uint32_t avatarId)
    {
        // The worn map can hold entries for empty slots, so its size is no measure. An entry
        // counts when its equip_u_id is there and not 0.
        std::size_t count = 0;
        for (const auto& [key, entry] : EquipmentData::readAvatarEquip(avatarId))
            count += ServerResponse::getIVal(ServerResponse::getMap(entry), "equip_u_id", 0) != 0 ? 1 : 0;
        return count;
    }

    // Gives the whole worn map as one text, so that two states can be compared in a single check.
    // A map with no entries reads as "{}".
    static std::string wornText(std::uint32_t avatarId)
    {
        return RapidJsonEx::createJson(EquipmentData::readAvatarEquip(avatarId));
    }

    // Holds the resend callback and doubles as the sign that the reconnect popup was asked for. It
    // must be empty before a request is sent, or the wait in run would end at once on an old
    // offer.
    std::function<void()> m_resend;
    // Overwritten only when an input-error popup shows, so it keeps the last text until then. A
    // test that expects the same message twice in a row clears it in between.
    std::string m_lastInputError;
};

// Sent by hand instead of through run, because the avatar in use has to change after the post and
// before the answer is handled. The worn map must still go to 2001, the id the request recorded
// when it was created, and 2999 must stay without one.
TEST_F(EquipRequestsServerTest, AChangeWritesNothingBeforeItsAnswerAndThenForTheAvatarItWasMadeFor)
{
    EquipmentChangeConnent* change = EquipmentChangeConnent::create();
    ASSERT_TRUE(change);
    EXPECT_EQ(change->getAvatarId(), kAvatarId);
    change->setKind(1);
    change->setSlot(2);
    change->setUId(13);
    screen()->addChild(change);
    std::string seen;
    change->setOnFinishedUpdate([&seen] { seen += "s"; });
    change->connect();
    EXPECT_EQ(wornText(kAvatarId), "{}") << "nothing is written before the answer";
    // Another avatar is in use by the time the answer comes.
    UserData::getInstance()->setAvatarId(2999);
    // The posted parameters and the stores are read only after the finished callback, since
    // nothing is written until the answer has been handled.
    ASSERT_TRUE(waitFor([&] { return !seen.empty(); }));
    EXPECT_EQ(param(EquipmentChangeConnent::kPath, "kind"), "1");
    EXPECT_EQ(param(EquipmentChangeConnent::kPath, "slot"), "2");
    EXPECT_EQ(param(EquipmentChangeConnent::kPath, "u_id"), "13");
    EXPECT_EQ(wornItems(kAvatarId), 3u);
    EXPECT_TRUE(EquipmentData::readAvatarEquip(2999).empty());
    // The same answer also brings the look and the avatar's own data. Neither was seeded here, so
    // both values can only come from it.
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAppearance(), "weapon", 0), 1001);
    EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "name", ""), "ミナ");
}

// Here the caller hands the avatar id to the request with setAvatarId. The kind goes out as text,
// and the three worn items come from the answer because the worn map was empty before.
TEST_F(EquipRequestsServerTest, TheRecommendedFillWritesForTheAvatarTheCallerNames)
{
    EquipSubRecommendConnect* fill = EquipSubRecommendConnect::create();
    fill->setAvatarId(kAvatarId);
    fill->setKind(2);
    EXPECT_EQ(run(fill), "s");
    EXPECT_EQ(param(EquipSubRecommendConnect::kPath, "kind"), "2");
    EXPECT_EQ(wornItems(kAvatarId), 3u) << "the main weapon, the main and a sub clothes";
}

TEST_F(EquipRequestsServerTest, ALoadWritesTheWornMapOfTheAvatarRecordedWhenItWasMade)
{
    // Gives the client one saved set, slot 1, which the request below names.
    ASSERT_TRUE(EquipmentSave::writeData(json(R"({"equip_save_data": {"0": {"slot_id": 1}}})")));
    EquipSaveLoadConnect* load = EquipSaveLoadConnect::create();
    load->setSlotId(1);
    screen()->addChild(load);
    std::string seen;
    load->setOnFinishedUpdate([&seen] { seen += "s"; });
    load->connect();
    // The switch falls between the post and its answer. A load that asked for the current avatar
    // while writing would put the two worn items under 2999 and fail both checks on the worn maps
    // below.
    UserData::getInstance()->setAvatarId(2999);
    ASSERT_TRUE(waitFor([&] { return !seen.empty(); }));
    EXPECT_EQ(param(EquipSaveLoadConnect::kPath, "slot_id"), "1");
    EXPECT_EQ(wornItems(kAvatarId), 2u);
    EXPECT_TRUE(EquipmentData::readAvatarEquip(2999).empty());
    EXPECT_FALSE(AvatarData::readAppearance().empty());
}

// Losing the answer leaves the client not knowing whether it paid. The test shows that the client
// keeps its old state, that the resend names the same slot, and that the two posts together cost
// one price.
TEST_F(EquipRequestsServerTest, ASetSlotBoughtAgainAfterALostAnswerIsChargedOnce)
{
    // The stand-in world: slots 1 and 2 bought, 3 for 30 stones, 4 for 50; the avatar holds 60.
    ASSERT_TRUE(EquipmentSave::writeData(json(R"({"add_save_slot_data": {"4": 50, "3": 30},
        "equip_save_data": {"0": {"slot_id": 1}, "1": {"slot_id": 2}}})")));
    addFault(R"({"path":"equip/equip_save/add_equip_save_slot.php","fault":"cut"})");
    // The request is given no slot and picks the lowest one on sale. The seed lists 4 before 3,
    // yet both posts must name 3.
    EquipSaveAddConnect* buy = EquipSaveAddConnect::create();
    EXPECT_EQ(run(buy), "r") << "the answer was lost";
    EXPECT_EQ(EquipmentSave::getEquipmentSaveAddSlotData().size(), 2u) << "nothing changes without the answer";
    ASSERT_TRUE(m_resend);
    std::string seen;
    buy->setOnFinishedUpdate([&seen] { seen += "s"; });
    // The callback is copied out before the member is cleared. A second lost answer would assign
    // m_resend again, and replacing a std::function while it runs would destroy the code being
    // run.
    const std::function<void()> resend = m_resend;
    m_resend = nullptr;
    resend();
    ASSERT_TRUE(waitFor([&] { return !seen.empty(); }));
    const auto log = httpLog(EquipSaveAddConnect::kPath);
    // Two posts prove that the resend really reached the server. Both must carry slot 3, because a
    // resend that chose again and named 4 would be a second purchase rather than a repeat of the
    // first.
    ASSERT_EQ(log.size(), 2u);
    for (const VariantMap& entry : log)
        EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(entry, "params"), "slot_id", ""), "3");
    const VariantMap avatar = AvatarData::readAvatarData();
    // The stones are held in two purses, so their sum is compared: 60 less one price of 30 leaves
    // 30, while two charges would leave 0.
    EXPECT_EQ(ServerResponse::getIVal(avatar, "purchase_point", 0) + ServerResponse::getIVal(avatar, "give_point", 0), 30);
    EXPECT_EQ(EquipmentSave::getEquipmentSaveSlotData().size(), 3u);
    const auto prices = EquipmentSave::getEquipmentSaveAddSlotData();
    // Slot 3 has moved from the price list to the three owned sets, which leaves 4 as the one slot
    // on sale.
    ASSERT_EQ(prices.size(), 1u);
    EXPECT_EQ(prices.begin()->first, 4);

    // With no slot for sale nothing is sent.
    ASSERT_TRUE(EquipmentSave::writeData(json(R"({"equip_save_data": {}})")));
    // The refusal happens in the client: the error popup and its callback come without a post, and
    // the log still holds the two earlier ones.
    EXPECT_EQ(run(EquipSaveAddConnect::create(), false), "ex");
    EXPECT_EQ(httpLog(EquipSaveAddConnect::kPath).size(), 2u);
}

// The saved outfits follow the same path as the sets but keep their state in a singleton. One
// charge of 50 takes the 60 stones to 10, so a second one could not even be paid.
TEST_F(EquipRequestsServerTest, AnOutfitSlotBoughtAgainAfterALostAnswerIsChargedOnce)
{
    // The stand-in world: outfit slot 1 owned, 2 for 50 stones, 3 for 100; the avatar holds 60.
    AvatarFopperySave::getInstance()->setData(json(R"({"foppery_save_data": {"0": {"slot_id": 1}},
        "add_save_slot_data": {"2": 50, "3": 100}})"));
    addFault(R"({"path":"equip/foppery_save/add_foppery_save_slot.php","fault":"cut"})");
    AvatarFopperyAddConnect* buy = AvatarFopperyAddConnect::create();
    EXPECT_EQ(run(buy), "r") << "the answer was lost";
    // Still the one seeded slot: the lost answer must not add the bought one early.
    EXPECT_EQ(AvatarFopperySave::getInstance()->getFopperySaveData().size(), 1u);
    ASSERT_TRUE(m_resend);
    std::string seen;
    buy->setOnFinishedUpdate([&seen] { seen += "s"; });
    // Copied and cleared before the call for the same reason as with the set slot: the member may
    // be assigned anew while the callback runs.
    const std::function<void()> resend = m_resend;
    m_resend = nullptr;
    resend();
    ASSERT_TRUE(waitFor([&] { return !seen.empty(); }));
    const auto log = httpLog(AvatarFopperyAddConnect::kPath);
    ASSERT_EQ(log.size(), 2u);
    for (const VariantMap& entry : log)
        EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(entry, "params"), "slot_id", ""), "2");
    const VariantMap avatar = AvatarData::readAvatarData();
    EXPECT_EQ(ServerResponse::getIVal(avatar, "purchase_point", 0) + ServerResponse::getIVal(avatar, "give_point", 0), 10);
    EXPECT_EQ(AvatarFopperySave::getInstance()->getFopperySaveData().size(), 2u);
    EXPECT_EQ(AvatarFopperySave::getInstance()->getAddSaveSlotData().size(), 1u) << "slot 3 for 100";
}

TEST_F(EquipRequestsServerTest, ARefusedSetNameShowsItsLimitsAndOtherFailuresKeepTheRetry)
{
    ASSERT_TRUE(EquipmentSave::writeData(json(R"({"equip_save_data": {"0": {"slot_id": 1, "name": "old"}}})")));
    const DefineCode codes = DefineCodeUtil::getDefine();
    // Each refusal code is paired with the text a player must see. Too short and too long share
    // one message, because it states both limits, 1 and 10.
    const struct { std::int16_t code; const char* message; } refused[] = {
        { codes.DEF_RETURN_CODE_ERROR_NONE_WORD, "マイセット名が入力されていません" },
        { codes.DEF_RETURN_CODE_ERROR_UNDER_WORD, "マイセット名は1〜10文字で入力してください" },
        { codes.DEF_RETURN_CODE_ERROR_OVER_WORD, "マイセット名は1〜10文字で入力してください" },
        { codes.DEF_RETURN_CODE_ERROR_NG_WORD, "不正な文字が含まれています\nこの文字列は使用できません" },
    };
    for (const auto& row : refused) {
        // A scripted answer serves a single post, so each rename in the loop scripts its own. The
        // posts still count in the log, which the index further down relies on.
        scriptAnswer(EquipSaveNameChangeConnect::kPath, R"({"code":)" + std::to_string(row.code) + "}");
        EquipSaveNameChangeConnect* rename = EquipSaveNameChangeConnect::create();
        rename->setSlotId(1);
        rename->setEquipSaveName("x");
        EXPECT_EQ(run(rename), "i") << row.code << ": neither callback runs";
        EXPECT_EQ(m_lastInputError, row.message) << row.code;
        EXPECT_EQ(childOf<EquipSaveNameChangeConnect>(screen()), nullptr) << "the request left with its waiting layer";
        // The saved outfits' rename shows the same popup with its own limits (1 to 10 here too).
        scriptAnswer(AvatarFopperyNameChangeConnect::kPath, R"({"code":)" + std::to_string(row.code) + "}");
        AvatarFopperyNameChangeConnect* outfit = AvatarFopperyNameChangeConnect::create();
        outfit->setSlotId(1);
        outfit->setAvatarFopperyName("x");
        // The set rename has just left the same text here. Without this clear, an outfit popup
        // that showed no new message would still pass.
        m_lastInputError.clear();
        EXPECT_EQ(run(outfit), "i") << row.code;
        EXPECT_EQ(m_lastInputError, row.message) << row.code;
        EXPECT_EQ(childOf<AvatarFopperyNameChangeConnect>(screen()), nullptr);
    }
    scriptAnswer(AvatarFopperyNameChangeConnect::kPath, R"({"code":900})");
    AvatarFopperyNameChangeConnect* outfitFailed = AvatarFopperyNameChangeConnect::create();
    outfitFailed->setSlotId(1);
    outfitFailed->setAvatarFopperyName("x");
    EXPECT_EQ(run(outfitFailed), "ex") << "no refused name: the retry stays";
    // A failure that is no refused name keeps the retry; its cancel runs the error callback.
    scriptAnswer(EquipSaveNameChangeConnect::kPath, R"({"code":900})");
    EquipSaveNameChangeConnect* failed = EquipSaveNameChangeConnect::create();
    failed->setSlotId(1);
    failed->setEquipSaveName("x");
    EXPECT_EQ(run(failed), "ex");
    // Neither the four refused names nor the failed post touched the stored name.
    EXPECT_EQ(EquipmentSave::getEquipmentSaveSlotData().at(1).name, "old");

    // The name goes JSON-escaped and the stand-in reads it back as typed.
    EquipSaveNameChangeConnect* quoted = EquipSaveNameChangeConnect::create();
    quoted->setSlotId(1);
    quoted->setEquipSaveName(R"(a"b\c)");
    EXPECT_EQ(run(quoted), "s");
    // Index 5 is the sixth post to this path: the four refusals took 0 to 3 and the failed rename
    // took 4. The name a"b\c is posted with a backslash before the quote and another before the
    // backslash, while the store below holds it plain.
    EXPECT_EQ(param(EquipSaveNameChangeConnect::kPath, "name", 5), R"(a\"b\\c)");
    EXPECT_EQ(EquipmentSave::getEquipmentSaveSlotData().at(1).name, R"(a"b\c)");
}

// The warehouse rename treats just the empty name as an input error. A forbidden word, which the
// other two renames explain in a popup of their own, here brings the common error popup with its
// retry.
TEST_F(EquipRequestsServerTest, AWarehouseNameRefusedAsEmptyShowsTheInputErrorAndOtherCodesTheRetry)
{
    const DefineCode codes = DefineCodeUtil::getDefine();
    scriptAnswer(EquipRepositoryNameChangeConnect::kPath,
        R"({"code":)" + std::to_string(codes.DEF_RETURN_CODE_ERROR_NONE_WORD) + "}");
    EquipRepositoryNameChangeConnect* empty = EquipRepositoryNameChangeConnect::create();
    empty->setSlotId(1);
    EXPECT_EQ(run(empty), "i");
    EXPECT_EQ(m_lastInputError, "倉庫名が入力されていません");
    scriptAnswer(EquipRepositoryNameChangeConnect::kPath,
        R"({"code":)" + std::to_string(codes.DEF_RETURN_CODE_ERROR_NG_WORD) + "}");
    EquipRepositoryNameChangeConnect* ng = EquipRepositoryNameChangeConnect::create();
    ng->setSlotId(1);
    ng->setRepositoryName("NGWORD");
    EXPECT_EQ(run(ng), "ex");

    EquipRepositoryNameChangeConnect* rename = EquipRepositoryNameChangeConnect::create();
    rename->setSlotId(1);
    rename->setRepositoryName("倉");
    EXPECT_EQ(run(rename), "s");
    EXPECT_EQ(UserEquipmentRepository::getInstance()->getUserEquipmentRepositoryListData().front().name, "倉");
}

TEST_F(EquipRequestsServerTest, ThePowerUpPostsItsMaterialsInOrderAndReadsItsResult)
{
    // The ids are joined with commas in the order given, without one at the end. An empty list is
    // still posted, as an empty text.
    const struct { std::vector<std::uint32_t> materials; const char* posted; } lists[]
        = { { { 101, 102, 103 }, "101,102,103" }, { { 7 }, "7" }, { {}, "" } };
    // All three posts go to one path, so the index picks the one this round sent.
    std::size_t index = 0;
    for (const auto& row : lists) {
        scriptAnswer(EquipPowerupConnect::kPath, R"({"code":1})");
        EquipPowerupConnect* power = EquipPowerupConnect::create();
        power->setBaseId(11);
        power->setMaterialList(row.materials);
        EXPECT_EQ(run(power), "s");
        EXPECT_EQ(param(EquipPowerupConnect::kPath, "material_list", index), row.posted);
        EXPECT_EQ(param(EquipPowerupConnect::kPath, "base_id", index), "11");
        EXPECT_EQ(power->getEquipPowerupResultInfo().addEffects, std::vector<std::uint8_t> { 0 }) << "no effects read as [0]";
        ++index;
    }
    EXPECT_FLOAT_EQ(EquipmentPowerupRate::getEquipmentPowerupRate(), 1.0f) << "an answer without a rate keeps it";

    // The client's copy of the base has 120 exp. A sum made from that number would give 120 + 900
    // = 1,020, so the 2,020 checked below shows that the row is taken from the answer.
    ASSERT_TRUE(EquipmentData::writeUserEquipment(VariantMap {
        { "0", VariantMap { { "u_id", 11 }, { "equip_kind", 1 }, { "exp", 120 } } },
        { "1", VariantMap { { "u_id", 13 }, { "equip_kind", 1 } } } }));
    EquipPowerupConnect* real = EquipPowerupConnect::create();
    real->setBaseId(11);
    real->setMaterialList({ 13 });
    EXPECT_EQ(run(real), "s");
    const VariantMap rows = EquipmentData::readUserEquipment();
    ASSERT_EQ(rows.size(), 1u) << "the material is gone";
    // The stand-in's SR material of the base's attribute under its 1.5 campaign: 1,120 + 900.
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(rows, "0"), "exp", 0), 2020);
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(rows, "0"), "lv", 0), 6) << "the level the server reckons";
    // The rate was 1.0 until now, and this answer is the first to carry another.
    EXPECT_FLOAT_EQ(EquipmentPowerupRate::getEquipmentPowerupRate(), 1.5f);
    EXPECT_EQ(real->getEquipPowerupResultInfo().bigSuccess, 0);

    // Both fields are stored as bytes. 257 is 256 + 1, so its low byte is 1, and the effects "3,1"
    // come out sorted as 1, 3. Material 99 exists nowhere, which does not matter because the
    // answer is scripted.
    scriptAnswer(EquipPowerupConnect::kPath, R"({"code":1,"big_success":257,"add_effect":"3,1"})");
    EquipPowerupConnect* lucky = EquipPowerupConnect::create();
    lucky->setBaseId(11);
    lucky->setMaterialList({ 99 });
    EXPECT_EQ(run(lucky), "s");
    EXPECT_EQ(lucky->getEquipPowerupResultInfo().bigSuccess, 1) << "the low 8 bits";
    EXPECT_EQ(lucky->getEquipPowerupResultInfo().addEffects, (std::vector<std::uint8_t> { 1, 3 }));
    // A part that is no number, or is empty, reads as 0, and 300 wraps to 300 - 256 = 44. The
    // parts 0, 2, 0, 44 are then sorted, with the doubled 0 kept.
    EXPECT_EQ(EquipPowerupConnect::readEffects("x,2,,300"), (std::vector<std::uint8_t> { 0, 0, 2, 44 }));
}

TEST_F(EquipRequestsServerTest, ASalePostsOneParameterPerItemAndAMasterRecordNeedsItsId)
{
    scriptAnswer(EquipSaleConnect::kPath, R"({"code":1})");
    // The request takes plain pointers, so these references keep the items alive until it has been
    // given the list.
    std::vector<engine::RefPtr<UserEquipment>> keep;
    std::vector<UserEquipment*> items;
    for (const std::int32_t uid : { 14, 15, 16 }) {
        keep.emplace_back(UserEquipment::create(VariantMap { { "u_id", uid } }));
        items.push_back(keep.back().get());
    }
    EquipSaleConnect* sale = EquipSaleConnect::create();
    sale->setDeleteData(items);
    // From here on the test holds no reference. The items live to be posted only if setDeleteData
    // took references of its own.
    keep.clear();
    EXPECT_EQ(run(sale), "s") << "the request holds its items";
    const VariantMap sent = postedParams(EquipSaleConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "equip_sale0", ""), "14");
    EXPECT_EQ(ServerResponse::getString(sent, "equip_sale1", ""), "15");
    EXPECT_EQ(ServerResponse::getString(sent, "equip_sale2", ""), "16");
    // The parameters are numbered from 0 without gaps, so three items end at equip_sale2.
    EXPECT_EQ(sent.count("equip_sale3"), 0u);

    // Without an equipment id the request refuses before it posts, so run is told not to wait for
    // an answer.
    EquipBaseGetConnect* none = EquipBaseGetConnect::create();
    EXPECT_EQ(none->getConnectLayerFlg(), 0);
    EXPECT_EQ(run(none, false), "ex");
    EXPECT_TRUE(httpLog(EquipBaseGetConnect::kPath).empty()) << "no id, no post";
    // The reference keeps the request alive after it has left the screen, because its record is
    // read once the run is over.
    engine::RefPtr<EquipBaseGetConnect> get(EquipBaseGetConnect::create());
    get->setPostEquipId(1003);
    get->setPostEquipLv(2);
    EXPECT_EQ(run(get.get()), "s");
    const VariantMap posted = postedParams(EquipBaseGetConnect::kPath);
    EXPECT_TRUE(posted.at("equip_id").isInt()) << "an integer, not a text";
    ASSERT_NE(get->getRetEquipmentBase(), nullptr);
    EXPECT_EQ(get->getRetEquipmentBase()->getEquipmentName(), "鋼の剣");
    // An answer without a record: the finished callback runs and the record reads as absent.
    for (const char* answer : { R"({"code": 1})", R"({"code": 1, "equip_data": {}})", R"({"code": 1, "equip_data": [3]})",
             R"({"code": 1, "equip_data": {"equip_id": "x", "name": "a"}})" }) {
        scriptAnswer(EquipBaseGetConnect::kPath, answer);
        engine::RefPtr<EquipBaseGetConnect> empty(EquipBaseGetConnect::create());
        empty->setPostEquipId(1003);
        EXPECT_EQ(run(empty.get()), "s") << answer;
        EXPECT_EQ(empty->getRetEquipmentBase(), nullptr) << answer;
    }
}

// A sale's answer reaches each of its eight stores; a later answer that
// carries only the uids sold (as a list, as a server may send them) takes
// those items and keeps every other store as it was.
TEST_F(EquipRequestsServerTest, ASalesAnswerLandsInEachStoreAndOneThatLacksASectionKeepsIt)
{
    // Counts the item's rows in the table itself. A query that gives no row yields -1, which
    // cannot be taken for the 0 that means sold.
    const auto owned = [](int uid) {
        const auto rows = Database::getInstance()->selectQuery("select count(*) as n from user_equip where u_id=" + std::to_string(uid));
        return rows.empty() ? -1 : ServerResponse::getIVal(rows.front(), "n", -1);
    };
    // The uid in the first worn entry, or 0 when the entry or the map is missing.
    const auto wornUid = [] {
        return ServerResponse::getIVal(ServerResponse::getMap(EquipmentData::readAvatarEquip(kAvatarId), "0"), "equip_u_id", 0);
    };
    // Each store gets a value that differs from the one the answer brings, so a store that was not
    // written shows up. Item 11 is worn and sits in a card cell as well, and the answer has to
    // replace it in both places with 12.
    ASSERT_TRUE(EquipmentData::addWriteUserEquipment(json(R"({
        "0": {"u_id":11,"equip_id":131,"equip_kind":1,"kind":1,"name":"a"},
        "1": {"u_id":12,"equip_id":132,"equip_kind":1,"kind":1,"name":"b"},
        "2": {"u_id":13,"equip_id":133,"equip_kind":1,"kind":1,"name":"c"}})")));
    ASSERT_TRUE(EquipmentData::writeAvatarEquip(kAvatarId, json(R"({"0": {"equip_kind": 1, "slot_id": 1, "equip_u_id": 11}})")));
    ASSERT_TRUE(AvatarData::writeAppearance(json(R"({"weapon": 1001})")));
    ASSERT_TRUE(AvatarData::writeAppearanceFoppery(json(R"({"weapon": 1001})")));
    ASSERT_TRUE(EquipmentSave::writeData(json(R"({"equip_save_data": {"0": {"slot_id": 1, "name": "kept"}}})")));
    UserEquipStamp::getInstance()->setAllData(json(R"({"0": {"stamp_card_id": 1, "line": 1, "slot_u_id_2": 11}})"));
    AvatarFopperySave::getInstance()->setData(json(R"({"foppery_save_data": {"0": {"slot_id": 1, "name": "kept"}}})"));

    // The two looks get different weapons, 1002 and 1003, so writing one into the other's store
    // would be noticed.
    scriptAnswer(EquipSaleConnect::kPath, R"({"code":1,
        "avatar_appearance": {"weapon": 1002}, "avatar_appearance_foppery": {"weapon": 1003},
        "delete_equip_uid": {"0": 11},
        "avatar_equip_data": {"0": {"equip_kind": 1, "slot_id": 1, "equip_u_id": 12}},
        "avatar_data": {"avatar_id": 2001, "name": "売った"},
        "user_equip_stamp": {"0": {"stamp_card_id": 1, "line": 1, "slot_u_id_3": 12}},
        "avatar_equip_save": {"equip_save_data": {"0": {"slot_id": 1, "name": "sold"}}},
        "avatar_foppery_save": {"foppery_save_data": {"0": {"slot_id": 1, "name": "sold"}}}})");
    // This request names no item to sell. Item 11 goes all the same, because the answer's
    // delete_equip_uid decides what is removed and not the list that was sent.
    EXPECT_EQ(run(EquipSaleConnect::create()), "s");
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAppearance(), "weapon", 0), 1002);
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAppearanceFoppery(), "weapon", 0), 1003);
    EXPECT_EQ(owned(11), 0);
    EXPECT_EQ(owned(12), 1);
    EXPECT_EQ(wornUid(), 12);
    EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "name", ""), "売った");
    // The search gives the number of the cell that holds the uid: slot_u_id_3 carries 12, so the
    // result is 3.
    EXPECT_EQ(UserEquipStamp::getInstance()->getStampInstallationSearch(12), 3);
    EXPECT_EQ(EquipmentSave::getEquipmentSaveSlotData().at(1).name, "sold");
    EXPECT_EQ(AvatarFopperySave::getInstance()->getFopperySaveData().at(1).name, "sold");

    // Here the uids come as a list instead of a map with number keys, and both forms must be read.
    // The other seven sections are missing, which means unchanged and not empty.
    scriptAnswer(EquipSaleConnect::kPath, R"({"code":1,"delete_equip_uid":[13]})");
    EXPECT_EQ(run(EquipSaleConnect::create()), "s");
    EXPECT_EQ(owned(13), 0);
    EXPECT_EQ(owned(12), 1);
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAppearance(), "weapon", 0), 1002);
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAppearanceFoppery(), "weapon", 0), 1003);
    EXPECT_EQ(wornUid(), 12);
    EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "name", ""), "売った");
    EXPECT_EQ(UserEquipStamp::getInstance()->getStampInstallationSearch(12), 3);
    EXPECT_EQ(EquipmentSave::getEquipmentSaveSlotData().at(1).name, "sold");
    EXPECT_EQ(AvatarFopperySave::getInstance()->getFopperySaveData().at(1).name, "sold");
}

// A move answered by half (one side missing, no map, or items that did not
// arrive) must not lose or double an item: only what reached its new store
// leaves the old one.
TEST_F(EquipRequestsServerTest, AWarehouseMoveAnsweredByHalfKeepsEachItemInOneStore)
{
    // Counts rows of either table under a condition, with -1 for a query that gives nothing, so
    // that a failed query matches no expected count.
    const auto count = [](const char* table, const char* where) {
        const auto rows = Database::getInstance()->selectQuery(
            std::string("select count(*) as n from ") + table + " where " + where);
        return rows.empty() ? -1 : ServerResponse::getIVal(rows.front(), "n", -1);
    };
    const std::string item31 = R"({"u_id":31,"equip_id":131,"equip_kind":1,"kind":1,"name":"a","slot_id":2})";
    const std::string item32 = R"({"u_id":32,"equip_id":132,"equip_kind":1,"kind":1,"name":"b","slot_id":2})";
    // One answer and where the two items must be afterwards. With deposit true they start among
    // the carried items and move to the warehouse, with false the other way. For each item the two
    // counts must add up to 1: a sum of 0 is a lost item, 2 a doubled one.
    struct Case {
        bool deposit;
        std::string answer;
        int owned31, stored31, owned32, stored32;
    };
    // An item moves when the answer both removes it from the old store and brings it to the new
    // one. In the fifth row 31 and 32 are to be removed but only 31 arrives, so 31 moves and 32
    // stays, giving 0, 1, 1, 0. The last row mirrors this for a withdrawal of 32. The sixth shows
    // that uids sent as text count and a null is passed over.
    const Case cases[] = {
        { true, R"({"code":1,"delete_equip_uid":{"0":31}})", 1, 0, 1, 0 },
        { true, R"({"code":1,"add_deposit_data":{"0":)" + item31 + "}}", 1, 0, 1, 0 },
        { true, R"({"code":1,"delete_equip_uid":"31","add_deposit_data":{"0":)" + item31 + "}}", 1, 0, 1, 0 },
        { true, R"({"code":1,"delete_equip_uid":{"0":31},"add_deposit_data":[1]})", 1, 0, 1, 0 },
        { true, R"({"code":1,"delete_equip_uid":{"0":31,"1":32},"add_deposit_data":{"0":)" + item31 + "}}", 0, 1, 1, 0 },
        { true, R"({"code":1,"delete_equip_uid":{"0":"31","1":"32","2":null},"add_deposit_data":{"0":)" + item31 + ",\"1\":" + item32 + "}}", 0, 1, 0, 1 },
        { false, R"({"code":1,"delete_deposit_data":{"0":31}})", 0, 1, 0, 1 },
        { false, R"({"code":1,"user_equipment":{"0":)" + item31 + "}}", 0, 1, 0, 1 },
        { false, R"({"code":1,"user_equipment":{"0":{"u_id":"x"}},"delete_deposit_data":{"0":31,"1":32}})", 0, 1, 0, 1 },
        { false, R"({"code":1,"user_equipment":{"0":)" + item32 + R"(},"delete_deposit_data":{"0":31,"1":32}})", 0, 1, 1, 0 },
    };
    for (const Case& c : cases) {
        // Both tables are emptied for every case, or the rows left by the one before would be
        // counted again.
        Database* database = Database::getInstance();
        ASSERT_TRUE(database->execQuery("delete from user_equip"));
        ASSERT_TRUE(database->execQuery("delete from user_equip_deposit"));
        const VariantMap seed = json("{\"0\":" + item31 + ",\"1\":" + item32 + "}");
        // Only the store the move starts from is filled, with both items, so any row in the other
        // one was put there by the answer.
        ASSERT_TRUE(c.deposit ? EquipmentData::addWriteUserEquipment(seed)
                              : EquipmentData::addWriteUserEquipmentDeposit(2, seed));
        // Deposit and withdrawal share a base class, so after creation one piece of code drives
        // either. The reference also keeps the request alive for the run.
        engine::RefPtr<EquipRepositoryMoveConnect> request;
        if (c.deposit)
            request = EquipRepositoryDepositConnect::create();
        else
            request = EquipRepositoryRecieveConnect::create();
        request->setSlotId(2);
        request->setPushList({ 31, 32 });
        scriptAnswer(request->getUrl(), c.answer);
        EXPECT_EQ(run(request.get()), "s") << c.answer;
        EXPECT_EQ(count("user_equip", "u_id=31"), c.owned31) << c.answer;
        // The slot is part of the condition, so an item filed under another warehouse than 2
        // counts as missing.
        EXPECT_EQ(count("user_equip_deposit", "u_id=31 and slot_id=2"), c.stored31) << c.answer;
        EXPECT_EQ(count("user_equip", "u_id=32"), c.owned32) << c.answer;
        EXPECT_EQ(count("user_equip_deposit", "u_id=32 and slot_id=2"), c.stored32) << c.answer;
    }
}

TEST_F(EquipRequestsServerTest, HostileAnswersLeaveTheStoresAsTheyWere)
{
    // Each store gets one known value, written once before the loops. Harm done by any answer
    // therefore stays and fails the checks of the rounds after it too.
    ASSERT_TRUE(EquipmentData::writeAvatarEquip(kAvatarId, json(R"({"0": {"equip_kind": 1, "slot_id": 1, "equip_u_id": 11}})")));
    ASSERT_TRUE(AvatarData::writeAppearance(json(R"({"weapon": 1001})")));
    ASSERT_TRUE(EquipmentSave::writeData(json(R"({"equip_save_data": {"0": {"slot_id": 1, "name": "kept"}}})")));
    ASSERT_TRUE(EquipmentPowerupRate::writeData(1.5f));
    UserEquipStamp::getInstance()->setAllData(
        json(R"({"0": {"stamp_card_id": 1, "line": 1, "slot_u_id_1": 0, "slot_u_id_2": 13}})"));
    // The slot on sale is needed for more than the comparison: the outfit purchase posts nothing
    // when no slot is for sale, and would then end in an error instead of the expected success.
    AvatarFopperySave::getInstance()->setData(
        json(R"({"foppery_save_data": {"0": {"slot_id": 1, "name": "kept"}}, "add_save_slot_data": {"2": 50}})"));
    const std::string before = wornText(kAvatarId);
    // All of them carry the success code, so the requests go on to read the sections. These are
    // missing, null, or of the wrong type, such as a text or a list where a map belongs, and each
    // of those must leave the store alone.
    const char* const answers[] = {
        R"({"code":1})",
        R"({"code":1,"avatar_equip_data":"x","avatar_appearance":[1],"avatar_equip_save":7,"user_equip_stamp":"y"})",
        R"({"code":1,"avatar_equip_data":null,"avatar_appearance":null,"avatar_equip_save":null,"avatar_data":"z"})",
        R"({"code":1,"delete_equip_uid":"11","user_equipment":[{"u_id":"abc"}],"big_success":"lots","add_effect":{}})",
        R"({"code":1,"equip_power_up_rate":"fast"})",
    };
    for (const char* answer : answers) {
        // Every request meets every answer, 10 by 5, whether or not the answer's sections belong
        // to it. They are made without any parameters, since the scripted answer does not depend
        // on what is posted.
        const std::function<ConnectBase*()> makers[] = { [] { return EquipmentChangeConnent::create(); },
            [] { return EquipPowerupConnect::create(); }, [] { return EquipSaveLoadConnect::create(); },
            [] { return EquipSaveRegistConnect::create(); }, [] { return EquipStampChangeConnent::create(); },
            [] { return EquipSaleConnect::create(); },
            [] { return AvatarFopperyAddConnect::create(); }, [] { return AvatarFopperyRegistConnect::create(); },
            [] { return AvatarFopperyLoadConnect::create(); }, [] { return AvatarFopperyNameChangeConnect::create(); } };
        for (const auto& make : makers) {
            // A new request for each round, held by reference because its url is still read for
            // the failure message after it has run.
            const engine::RefPtr<ConnectBase> request(make());
            scriptAnswer(request->getUrl(), answer);
            EXPECT_EQ(run(request.get()), "s") << answer << " " << request->getUrl();
            EXPECT_EQ(wornText(kAvatarId), before) << answer;
            EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAppearance(), "weapon", 0), 1001) << answer;
            EXPECT_EQ(EquipmentSave::getEquipmentSaveSlotData().at(1).name, "kept") << answer;
            // Item 13 was seeded in the second cell of the card, so 2 means the cards are
            // untouched.
            EXPECT_EQ(UserEquipStamp::getInstance()->getStampInstallationSearch(13), 2) << answer;
            EXPECT_EQ(AvatarFopperySave::getInstance()->getFopperySaveData().at(1).name, "kept") << answer;
        }
    }
    EXPECT_GE(EquipmentPowerupRate::getEquipmentPowerupRate(), 0.0f);
}

TEST_F(EquipRequestsServerTest, ACardCellTakesAnOwnedItemOnAnUnlockedLineAndTheAnswerBringsTheCards)
{
    // Starts without any cards, so what the searches below find was brought by the answers.
    UserEquipStamp::delInstance();
    // Sends one placement and gives back its outcome. Lines and cells are counted from 1, and the
    // card is always the first.
    const auto place = [this](std::uint8_t line, std::uint8_t slot, std::uint32_t uid) {
        const engine::RefPtr<EquipStampChangeConnent> change(EquipStampChangeConnent::create());
        EXPECT_EQ(change->getAvatarId(), kAvatarId);
        change->setCardId(1);
        change->setLine(line);
        change->setSlot(slot);
        change->setUid(uid);
        return run(change.get());
    };
    ASSERT_EQ(place(1, 3, 13), "s");
    EXPECT_EQ(param(EquipStampChangeConnent::kPath, "card_id"), "1");
    EXPECT_EQ(param(EquipStampChangeConnent::kPath, "line"), "1");
    EXPECT_EQ(param(EquipStampChangeConnent::kPath, "slot"), "3");
    EXPECT_EQ(param(EquipStampChangeConnent::kPath, "u_id"), "13");
    EXPECT_EQ(UserEquipStamp::getInstance()->getStampInstallationSearch(13), 3);
    EXPECT_EQ(wornItems(kAvatarId), 2u) << "the answer brings the worn map";
    ASSERT_EQ(place(1, 5, 13), "s");
    EXPECT_EQ(UserEquipStamp::getInstance()->getStampInstallationSearch(13), 5) << "the item left its first cell";
    EXPECT_EQ(UserEquipStamp::getInstance()->getStampSlotData(1).at(1),
        (std::vector<std::uint32_t> { 0, 0, 0, 0, 13 }));

    const struct {
        const char* why;
        std::uint8_t line, slot;
        std::uint32_t uid;
    } refused[] = { { "a locked line", 2, 1, 13 }, { "the worn main weapon", 1, 1, 11 }, { "an item not owned", 1, 1, 999 },
        { "no cell 6", 1, 6, 13 } };
    // Every refusal must leave the item where the last good placement put it, in cell 5, so the
    // rows do not depend on their order.
    for (const auto& row : refused) {
        EXPECT_EQ(place(row.line, row.slot, row.uid), "ex") << row.why;
        EXPECT_EQ(UserEquipStamp::getInstance()->getStampInstallationSearch(13), 5) << row.why;
    }
    ASSERT_EQ(place(1, 5, 0), "s");
    EXPECT_EQ(UserEquipStamp::getInstance()->getStampInstallationSearch(13), 0) << "uid 0 empties the cell";
}

TEST_F(EquipRequestsServerTest, ASavedOutfitSlotIsBoughtFilledRenamedAndWorn)
{
    // Begins with no saved outfits and no slot on sale, the state the first purchase must refuse.
    AvatarFopperySave::delInstance();
    const engine::RefPtr<AvatarFopperyAddConnect> none(AvatarFopperyAddConnect::create());
    EXPECT_NE(run(none.get()), "s") << "no slot for sale: nothing is bought";
    EXPECT_TRUE(httpLog(AvatarFopperyAddConnect::kPath).empty());
    // Only slot 2 is put on sale here. The one price still listed after the purchase must
    // therefore have come with the answer, since the bought slot leaves the list.
    AvatarFopperySave::getInstance()->setData(json(R"({"foppery_save_data": {"0": {"slot_id": 1}},
        "add_save_slot_data": {"2": 50}})"));
    const engine::RefPtr<AvatarFopperyAddConnect> add(AvatarFopperyAddConnect::create());
    ASSERT_EQ(run(add.get()), "s");
    EXPECT_EQ(param(AvatarFopperyAddConnect::kPath, "slot_id"), "2");
    // This is a copy and does not follow the store, so it is read again after the outfit has been
    // registered.
    AvatarFopperySave::Slots slots = AvatarFopperySave::getInstance()->getFopperySaveData();
    EXPECT_EQ(slots.size(), 2u) << "the lowest slot for sale is bought";
    EXPECT_EQ(AvatarFopperySave::getInstance()->getAddSaveSlotData().size(), 1u);
    EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "name", ""), "ミナ");

    // The steel sword as the weapon, hair colour 3.
    const AvatarAppearanceData::PartUidMap list { { 2, 3 }, { 7, 13 } };
    const engine::RefPtr<AvatarFopperyRegistConnect> regist(AvatarFopperyRegistConnect::create());
    regist->setSlotId(2);
    regist->setAvatarFopperySaveUpdateList(list);
    ASSERT_EQ(run(regist.get()), "s");
    EXPECT_EQ(param(AvatarFopperyRegistConnect::kPath, "slot_id"), "2");
    EXPECT_EQ(param(AvatarFopperyRegistConnect::kPath, "weapon"), "13");
    EXPECT_EQ(param(AvatarFopperyRegistConnect::kPath, "hair_color"), "3");
    EXPECT_EQ(param(AvatarFopperyRegistConnect::kPath, "head_acc_off"), "0") << "a slot the list lacks";
    slots = AvatarFopperySave::getInstance()->getFopperySaveData();
    EXPECT_TRUE(slots.at(2).registFlg);
    EXPECT_FALSE(slots.at(1).registFlg);
    // The check gives the slot whose outfit uses the item, so 2 is a slot number and not a count.
    EXPECT_EQ(AvatarFopperySave::getInstance()->avatarFopperySaveCheck(13), 2);

    const engine::RefPtr<AvatarFopperyNameChangeConnect> rename(AvatarFopperyNameChangeConnect::create());
    rename->setSlotId(2);
    rename->setAvatarFopperyName("a\"b\\c");
    ASSERT_EQ(run(rename.get()), "s");
    EXPECT_EQ(AvatarFopperySave::getInstance()->getFopperySaveData().at(2).name, "a\"b\\c")
        << "the name comes back as typed";

    const engine::RefPtr<AvatarFopperyLoadConnect> load(AvatarFopperyLoadConnect::create());
    load->setSlotId(2);
    // The list sent is the current look merged with the saved one. The current weapon is 0 and the
    // saved one 13, and the post must carry 13, so the saved outfit wins for that part.
    load->setAvatarFopperySaveUpdateList(AvatarFopperySave::loadMerge({ { 2, 1 }, { 7, 0 } }, slots.at(2).appearance.part_uid_list));
    ASSERT_EQ(run(load.get()), "s");
    EXPECT_EQ(param(AvatarFopperyLoadConnect::kPath, "weapon"), "13");
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAppearanceFoppery(), "weapon", 0), 1003) << "the steel's picture";
    // The look stores the picture number 1003 under weapon and the item's uid in the part list.
    // Reading it back through setData must give 13 for part 7 again.
    EXPECT_EQ(AvatarAppearance::setData(AvatarData::readAppearanceFoppery()).part_uid_list.at(7), 13u);

    // Uid 999 belongs to no item of the avatar. The slot is the one already filled, so a refusal
    // that still wrote would wipe out the outfit with item 13.
    const engine::RefPtr<AvatarFopperyRegistConnect> refused(AvatarFopperyRegistConnect::create());
    refused->setSlotId(2);
    refused->setAvatarFopperySaveUpdateList({ { 7, 999 } });
    EXPECT_EQ(run(refused.get()), "ex") << "an item not owned";
    EXPECT_EQ(AvatarFopperySave::getInstance()->avatarFopperySaveCheck(13), 2) << "the refusal keeps the store";
}

} // namespace
