// The post-login download against the stand-in server: its eighteen steps in
// order with their flags, the writers fed, a failed step repeated on retry
// with the server's code reported, the equipment table's reset surviving a
// failed step, and hostile answers that never stop the sequence.

#include "LoginTestSupport.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "data/Database.h"
#include "data/Define.h"
#include "equip/data/AvatarEquip.h"
#include "equip/data/AwakeningBase.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/EquipmentExpTable.h"
#include "equip/data/EquipmentIntimacy.h"
#include "equip/data/EquipmentPowerupRate.h"
#include "equip/data/EquipmentSave.h"
#include "equip/data/UserEquipmentDepositManager.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/data/UserEquipmentRepository.h"
#include "support/FixtureCodes.h"
#include "support/SqliteSyncCounter.h"
#include "support/WorldTables.h"
#include "event/data/SpecialEventData.h"
#include "friend/data/UserFriend.h"
#include "event/data/UserSpecialEventChip.h"
#include "gacha/data/GachaFooter.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "core/DateTime.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/GuildNotEntryData.h"
#include "guild/data/GuildRequestData.h"
#include "guild/data/UserGuild.h"
#include "letter/data/UserLetterFixedPhrase.h"
#include "login/requests/LoginUsual.h"
#include "outfit/data/EquipStampData.h"
#include "outfit/data/UserEquipStamp.h"
#include "partner/data/PartnerMainData.h"
#include "partner/data/PartnerNotEntryData.h"
#include "partner/data/UserPartner.h"
#include "quest/data/CpuSelectData.h"
#include "reward/data/PresentDataManager.h"
#include "reward/data/UserItem.h"
#include "quest/data/QuestDataKinds.h"
#include "quest/data/QuestDataTestEnv.h"
#include "room/data/ChatUnreadData.h"
#include "shop/data/PaymentCampaign.h"
#include "shop/data/ShopItem.h"
#include "quest/QuestStartup.h"
#include "startup/FooterSources.h"
#include "tutorial/data/QuestTutorialData.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/data/UserUnlockSystem.h"
#include "ui/Footer.h"
#include "ui/LimitedTimeIconAnim.h"
#include "ui/UnlockView.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

#include "engine/RefPtr.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Records what the sequence reports so a test can wait for an end and compare afterwards. Nothing
// here resets itself: a retry or a second start on the same object adds to what is recorded, so a
// test that runs it again clears errors, or uses a fresh object with its counts at zero.
class Usual final : public LoginUsual {
public:
    void onErrorLoginUsual(const std::int16_t& code, LoginUsualSection section) override
    {
        errors.push_back({ code, section });
    }
    void onFinishedLoginUsual() override { ++finished; }
    // Fraction and label are pushed together, so the same index in both lists belongs to one
    // report.
    void onUpdateLoginUsualPercentage(float fraction, const std::string& label) override
    {
        fractions.push_back(fraction);
        labels.push_back(label);
    }

    std::vector<std::pair<std::int16_t, LoginUsualSection>> errors;
    std::vector<float> fractions;
    std::vector<std::string> labels;
    int finished { 0 };
};

// Builds the expected request list from the section enum itself, from the given step up to but
// without Finish. The DeviceToken step is left out because it sends no request while no push id is
// set; the token test puts its path back in.
std::vector<std::string> stepPaths(int from = LoginUsual::UserData)
{
    std::vector<std::string> paths;
    for (int step = from; step < LoginUsual::Finish; ++step)
        if (step != LoginUsual::DeviceToken)
            paths.emplace_back(LoginUsual::getSectionPath(static_cast<LoginUsual::LoginUsualSection>(step)));
    return paths;
}

// Starts each test as the known player with that avatar's database open, and gives the tests one
// recording sequence, a way to wait for its end and a way to read the marks on a footer's buttons.
class LoginUsualServerTest : public logintest::LoginServerFixture {
protected:
    void SetUp() override
    {
        LoginServerFixture::SetUp();
        // The ids set here and the database opened next belong to the same avatar, 2001, so what
        // the steps store is found by the readers that look up the current avatar.
        knownPlayer();
        Database* database = openDatabase(logintest::kKnownAvatarId);
        ASSERT_NE(database, nullptr);
        // Equipment and guardian steps choose between a full list and a skip by the version rows.
        // Here no row is put in, so a test that wants a skip or a reset adds its own with
        // setNewUpdateCheck.
        ASSERT_TRUE(database->createUpdateCheckTable());
    }
    void TearDown() override
    {
        // The stores are process-wide singletons, so values left by one login would be read by the
        // next test. They go before the base fixture takes down what it set up itself.
        dropLoginStores();
        LoginServerFixture::TearDown();
    }
    // True as soon as the run has finished or reported its first error, so callers still check
    // which of the two it was. It reads the totals in m_usual: after an earlier run has ended,
    // errors and finished must be put back first, or the wait is over before the new run has done
    // anything.
    bool ended() { return waitFor([&] { return m_usual.finished > 0 || !m_usual.errors.empty(); }); }
    // A footer built from the stores through the start-up's sources.
    Footer* placeFooter()
    {
        // The sources are installed before the footer is created, since the callers look at its
        // marks straight after this returns.
        FooterSources::install();
        Footer* footer = Footer::create();
        if (footer)
            screen()->addChild(footer);
        // The pointer is a plain one to a footer that has been added to the screen; a caller that
        // builds several takes each one off with removeFromParent. It is null when the creation
        // failed, which the callers assert on.
        return footer;
    }
    // Translates a button's children into words, in child order, so an expected list also fixes
    // the order of the marks. A child that fits none of the kinds is left out of the result.
    static std::vector<std::string> marks(Footer* footer, std::int8_t tag)
    {
        std::vector<std::string> found;
        for (engine::Node* child : footer->getButtonNode(tag)->getChildren()) {
            // The order of the checks matters. A balloon is a sprite too and is told apart by its
            // tag, and a count is known by a label as its first child, so both are tried before
            // the plain sprite, which would otherwise call them a caution.
            if (dynamic_cast<UnlockView*>(child))
                found.push_back("lock");
            else if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getTag() == Footer::kBalloonTag)
                found.push_back("balloon");
            else if (!child->getChildren().empty() && dynamic_cast<engine::Label*>(child->getChildren().front()))
                found.push_back("count " + static_cast<engine::Label*>(child->getChildren().front())->getString());
            else if (dynamic_cast<engine::Sprite*>(child))
                found.push_back("caution");
        }
        return found;
    }

    Usual m_usual;
};

} // namespace

TEST_F(LoginUsualServerTest, TheStepsGoOutOneAfterAnotherAndFeedTheirWriters)
{
    m_usual.startLoginUsual();
    ASSERT_TRUE(ended());
    EXPECT_EQ(m_usual.finished, 1);
    EXPECT_TRUE(m_usual.errors.empty());
    // Comparing whole lists proves the order and also that no other POST went out. With no push id
    // set, the token step has to be missing from both.
    EXPECT_EQ(sentPaths(), stepPaths());

    const VariantMap user = postedParams("login/download_user.php");
    const VariantMap quest = postedParams("login/download_quest.php");
    // The default of -1 is no value the client sends here, so a flag missing from the request
    // fails the check just as a wrong one does.
    for (const char* flag : { "last_login_update_flg", "not_ver_chk", "not_mainte_chk", "boost_stock_rcver_update_flg" })
        EXPECT_EQ(ServerResponse::getIVal(user, flag, -1), 1) << flag;
    EXPECT_EQ(ServerResponse::getIVal(quest, "boost_stock_rcver_update_flg", -1), 1);
    // The quest request has to carry this flag as an explicit 0; were it left out, the default
    // would give -1.
    EXPECT_EQ(ServerResponse::getIVal(quest, "last_login_update_flg", -1), 0);
    const VariantMap voices = postedParams("resource/get_download_list.php");
    // The expected text is the value the fixture loads for DEF_DOWNLOAD_ITEM_OTHER_SOUND, so the
    // two have to change together.
    EXPECT_EQ(ServerResponse::getString(voices, "item", ""), "2");
    // A fresh database's chat-stamp dates go with the chat step.
    const VariantMap chat = postedParams("login/download_chat.php");
    for (const char* date : { "preset_data_update", "user_chat_stamp_update" })
        EXPECT_EQ(ServerResponse::getString(chat, date, ""), "00000000000000") << date;
    // No version row for the equipment and guardian tables: no skip.
    EXPECT_EQ(postedParams("login/download_equip.php").count("user_equip_skip"), 0u);
    // Counting the key checks that the parameter is absent, which is stricter than reading it as
    // 0.
    EXPECT_EQ(postedParams("login/download_guardian.php").count("skip"), 0u);

    EXPECT_EQ(UserItem::getInstance()->getNum(7), 3);
    EXPECT_EQ(PresentDataManager::readPresentCnt(), 2u);
    const auto phrases = UserLetterFixedPhrase::getData();
    // Asserted before the text is read, because at throws on a key that is not there.
    ASSERT_EQ(phrases.count(1), 1u);
    EXPECT_EQ(phrases.at(1).text, "こんにちは!\nよろしくね");
    // The avatar data is the avatar's own map, as the records read it.
    EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "name", ""), "ミナ");
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    EXPECT_EQ(avatar->getMoney(), 1200u);
    EXPECT_EQ(avatar->getAvatarId(), static_cast<std::uint32_t>(logintest::kKnownAvatarId));
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAppearance(), "eye", 0), 301);
    // The worn item's uid 11 is the one the equipment test reads back as the sword from the owned
    // items, so the worn list and the owned list refer to the same item.
    const VariantMap worn = ServerResponse::getMap(EquipmentData::readAvatarEquip(logintest::kKnownAvatarId), "0");
    EXPECT_EQ(ServerResponse::getIVal(worn, "equip_u_id", 0), 11);
    // Guards the calls to back and front below, which are undefined on an empty vector. The labels
    // are filled together with the fractions, so one check covers both.
    ASSERT_FALSE(m_usual.fractions.empty());
    EXPECT_EQ(m_usual.fractions.back(), 1.0f);
    EXPECT_EQ(m_usual.labels.back(), "データ読み込み終了");
    // Step 0 and the skipped token step report the step they reached.
    EXPECT_EQ(m_usual.labels.front(), "ユーザーデータ読み込み");
}

// The equipment step's items, their skill, ability and awakenings, the
// warehouse slot's items and the slots reach the stores, with the tables as
// the stand-in's table SQL makes them.
TEST_F(LoginUsualServerTest, TheEquipmentStepFillsTheOwnedAndWarehouseTables)
{
    // Both tables have to exist before the login starts, as the equipment step writes its rows
    // into them.
    for (const char* table : { "user_equip", "user_equip_deposit" })
        ASSERT_TRUE(Database::getInstance()->execQuery(support::worldTableSql(table)));
    m_usual.startLoginUsual();
    ASSERT_TRUE(ended());
    ASSERT_EQ(m_usual.finished, 1);

    engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::createWithNowAvatar());
    EXPECT_EQ(owned->getDataSize("", "", ""), 6 + 9) << "the stand-in world's six items and nine outfit parts";
    UserEquipment* sword = owned->getData(11);
    EXPECT_EQ(sword->getEquipmentName(), "銅の剣");
    EXPECT_EQ(sword->getAtk(), 120 + 15);
    EXPECT_EQ(sword->getHp(), 30);
    ASSERT_NE(sword->getSkill(), nullptr);
    ASSERT_NE(sword->getAbility(), nullptr);
    ASSERT_NE(sword->getAwakening(), nullptr);
    EXPECT_EQ(sword->getAwakening()->getAwakening().size(), 2u);
    EXPECT_EQ(sword->getAwakeningId2(), 42u);
    // The clothes come without sub-records.
    EXPECT_EQ(owned->getData(12)->getSkill(), nullptr);
    engine::RefPtr<AvatarEquipManager> worn(AvatarEquipManager::createWithAvatarId(logintest::kKnownAvatarId));
    // Position and worn item are looked up first, as the next line goes through the pointer.
    ASSERT_NE(worn->getData(2, 1), nullptr);
    EXPECT_EQ(worn->getData(2, 1)->getUId(), 12u);

    // The manager is created for one warehouse slot, here slot 1, and holds that slot's items
    // apart from the owned ones above.
    engine::RefPtr<UserEquipmentDepositManager> slot(UserEquipmentDepositManager::create(1));
    EXPECT_EQ(slot->getData(21)->getEquipmentName(), "鉄の槍");
    const auto slots = UserEquipmentRepository::getInstance()->getUserEquipmentRepositoryListData();
    ASSERT_FALSE(slots.empty());
    EXPECT_EQ(slots.front().name, "武器庫");
    // Neither dropLoginStores nor LoginServerFixture names this store, so a test that fills it
    // drops it itself.
    UserEquipmentRepository::delInstance();
}

TEST_F(LoginUsualServerTest, TheTokenStepGoesOutWithThePushIdTheAppLayerHolds)
{
    // The desktop's app layer answers the host's push id setting.
    ASSERT_TRUE(settings::Settings::set(settings::Setting::PushRegId, "fcm:token-1"));
    m_usual.startLoginUsual();
    // The result is kept instead of asserted at once: a failing ASSERT leaves the test, and the
    // push id would then stay set for the tests that follow and add a token request to their
    // logins.
    const bool done = ended();
    settings::Settings::set(settings::Setting::PushRegId, "");
    ASSERT_TRUE(done);
    EXPECT_EQ(m_usual.finished, 1);
    std::vector<std::string> paths = stepPaths();
    // The token step comes second, right after the user data, so its path goes in at index 1 of
    // the list built without it.
    paths.insert(paths.begin() + 1, LoginUsual::getSectionPath(LoginUsual::DeviceToken));
    EXPECT_EQ(sentPaths(), paths);
    EXPECT_EQ(ServerResponse::getString(postedParams("push/set_device_token.php"), "device_token", ""), "fcm:token-1");
    // The token request carries the same two flag values as the quest request: the stock flag set,
    // the last-login flag sent as 0.
    const VariantMap flags = postedParams("push/set_device_token.php");
    EXPECT_EQ(ServerResponse::getIVal(flags, "boost_stock_rcver_update_flg", -1), 1);
    EXPECT_EQ(ServerResponse::getIVal(flags, "last_login_update_flg", -1), 0);
}

// Refuses one step after another with the server's code 30 and checks what is reported, then
// retries from the last one refused.
TEST_F(LoginUsualServerTest, ARefusedStepReportsItsCodeAndItsRetryGoesOnFromThere)
{
    // The first three steps pass the server's code on; the later ones -1.
    const struct {
        LoginUsual::LoginUsualSection step;
        // The code expected in the callback, which differs from the server's 30 for the steps that
        // report -1 instead.
        std::int16_t reported;
    } cases[] = {
        { LoginUsual::UserData, 30 },
        { LoginUsual::DeviceToken, 30 },
        { LoginUsual::UserEquip, 30 },
        { LoginUsual::Quest, -1 },
        { LoginUsual::Other, -1 },
        { LoginUsual::Item, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(LoginUsual::getSectionPath(c.step));
        // Each case starts from an empty request log, and the login below begins again at the
        // first step, so it passes the steps of the earlier cases on its way to its own.
        control("POST", "reset");
        knownPlayer();
        scriptAnswer(LoginUsual::getSectionPath(c.step), R"({"code": 30})");
        const bool token = c.step == LoginUsual::DeviceToken;
        // The token step sends its request only with a push id, so without one the scripted
        // refusal would not be met and the login would run to its end.
        if (token) {
            ASSERT_TRUE(settings::Settings::set(settings::Setting::PushRegId, "fcm:token-1"));
        }
        m_usual.errors.clear();
        m_usual.startLoginUsual();
        // Kept until the push id is cleared again, so that a failed wait cannot leave the id
        // behind.
        const bool done = ended();
        if (token)
            settings::Settings::set(settings::Setting::PushRegId, "");
        ASSERT_TRUE(done);
        // Exactly one error shows that the sequence stopped at the refused step and did not go on
        // to report later ones.
        ASSERT_EQ(m_usual.errors.size(), 1u);
        EXPECT_EQ(m_usual.errors[0].first, c.reported);
        EXPECT_EQ(m_usual.errors[0].second, c.step);
        // The count is not reset between the cases, so a 0 here covers the earlier logins as well.
        EXPECT_EQ(m_usual.finished, 0);
    }

    // Empties the log, so that sentPaths below lists the retry's requests and none of the failed
    // login's.
    control("POST", "reset");
    m_usual.errors.clear();
    // After a failure getSection still gives the step that failed, here Item from the last case.
    // That makes it the right argument for the retry.
    m_usual.retryLoginUsual(m_usual.getSection());
    ASSERT_TRUE(ended());
    EXPECT_EQ(m_usual.finished, 1);
    // The retry starts with the refused step itself and does not repeat the steps that had already
    // passed.
    EXPECT_EQ(sentPaths(), stepPaths(LoginUsual::Item));
}

// Follows the reset flag of one table through a failed step, its retry and the next login: the
// flag may fall only once the full list has been taken.
TEST_F(LoginUsualServerTest, AResetTheServerAskedForSurvivesAFailedEquipmentStep)
{
    Database* database = Database::getInstance();
    // A new version entry raises the table's reset flag, which the next line confirms before the
    // login relies on it.
    ASSERT_TRUE(database->setNewUpdateCheck("user_equip", "k1", "r1"));
    ASSERT_TRUE(database->getUpdateCheck("user_equip").reset_flg);
    scriptAnswer("login/download_equip.php", R"({"code": 30})");
    m_usual.startLoginUsual();
    ASSERT_TRUE(ended());
    ASSERT_EQ(m_usual.errors.size(), 1u);
    // If the flag fell on failure, the retry would ask the server to skip a list that was not
    // stored.
    EXPECT_TRUE(database->getUpdateCheck("user_equip").reset_flg);

    m_usual.errors.clear();
    m_usual.retryLoginUsual(m_usual.getSection());
    ASSERT_TRUE(ended());
    EXPECT_EQ(m_usual.finished, 1);
    // The second argument picks among the requests sent to the same path, counted from 0: 0 is the
    // refused one, 1 the retry and 2 the next login's.
    EXPECT_EQ(postedParams("login/download_equip.php", 1).count("user_equip_skip"), 0u);
    EXPECT_FALSE(database->getUpdateCheck("user_equip").reset_flg);

    // Now trusted: the next login asks the server to skip the list.
    Usual again;
    // A fresh object, because m_usual already counts a finished run and ended would return at
    // once. The wait therefore looks at this object's own totals.
    again.startLoginUsual();
    ASSERT_TRUE(waitFor([&] { return again.finished > 0 || !again.errors.empty(); }));
    const VariantMap sent = postedParams("login/download_equip.php", 2);
    EXPECT_EQ(ServerResponse::getIVal(sent, "user_equip_skip", 0), 1);
    // The number of stored rows goes along with the skip, as text. This test creates no user_equip
    // table, so there is no row to count.
    EXPECT_EQ(ServerResponse::getString(sent, "user_equip_count", ""), "0");
}

// Each answer says code 1 and so passes as a success, while its sections have types or values the
// writers cannot use. They have to be ignored without an error being reported.
TEST_F(LoginUsualServerTest, HostileAnswersNeverStopTheSequence)
{
    const struct {
        const char* path;
        const char* answer;
    } cases[] = {
        { "login/download_user.php", R"({"code": 1, "user_data": "x", "avatar_data": 5, "avatar_slot_data": [1]})" },
        { "login/download_equip.php", R"({"code": 1, "user_equipment": "none", "resource_data": 7})" },
        { "login/download_guardian.php", R"({"code": 1, "guardian_data": "bad"})" },
        // A count out of its range (a negative present count) makes the whole
        // answer malformed before any writer sees it: the reconnect question,
        // not a step that goes on.
        { "login/download_lobby.php", R"({"code": 1, "info_data": 5, "lobby_bg": "x", "resource_data": [1, 2]})" },
        { "login/download_item.php", R"({"code": 1, "user_item": {"0": {"item_id": "x"}, "1": 3}})" },
        { "resource/get_download_list.php", R"({"code": 1, "collation_key": "x", "del_resource_data": 1})" },
        { "login/download_other.php",
            R"({"code": 1, "loading_animation_configs": 5, "delete_resources": {"0": {"resource_path": "../x"}}})" },
    };
    // The answers belong to different paths, so all of them can be set in advance and a single
    // login meets every one.
    for (const auto& c : cases)
        scriptAnswer(c.path, c.answer);
    m_usual.startLoginUsual();
    ASSERT_TRUE(ended());
    EXPECT_TRUE(m_usual.errors.empty());
    EXPECT_EQ(m_usual.finished, 1);
    // The scripted list holds an item whose id is a word and a bare number; neither counts as an
    // item, so the store ends up empty.
    EXPECT_EQ(UserItem::getInstance()->getAllData().size(), 0u);
}

// Hostile equipment: entries that are no item, uids that read 0, texts
// that try to end the statement, JSON texts that are no JSON, numbers out of
// range. The whole items are stored intact, the rest is left out, and
// nothing stops the login.
TEST_F(LoginUsualServerTest, HostileEquipmentStoresOnlyWholeItems)
{
    for (const char* table : { "user_equip", "user_equip_deposit" })
        ASSERT_TRUE(Database::getInstance()->execQuery(support::worldTableSql(table)));
    // In the owned list, entries 0 and 2 are no maps, 1 has a uid that reads as 0 and 3 has none.
    // That leaves entry 4 with uid 7 and entry 5 with uid 8, the two rows counted below.
    scriptAnswer("login/download_equip.php", R"({"code": 1,
        "user_equipment": {"0": "text", "1": {"u_id": "abc", "name": "a"}, "2": [1, 2], "3": {},
            "4": {"u_id": 7, "name": "x'); drop table user_equip; --", "atk": 99999999999, "def": -3,
                  "skill_json": "{bad", "ability_json": "[1]", "awakening_json": "{\"1\": 5, \"2\": {\"awakening_id\": 8}}"},
            "5": {"u_id": 8, "lv": "12", "skill_json": {"skill_id": 3}}},
        "user_equipment_deposit": {"2": "bad", "3": {"0": 5, "1": {"u_id": 0}}, "4": {"0": {"u_id": 31, "slot_id": 4}}},
        "equipment_repository": {"0": "bad", "1": {"slot_id": "x", "max": "y"}, "release_slot": "bad"},
        "avatar_equip_data": {"0": 5, "1": {"equip_kind": "w"}}})");
    m_usual.startLoginUsual();
    ASSERT_TRUE(ended());
    EXPECT_TRUE(m_usual.errors.empty());
    EXPECT_EQ(m_usual.finished, 1);

    engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::createWithNowAvatar());
    EXPECT_EQ(owned->getDataSize("", "", ""), 2);
    UserEquipment* quoted = owned->getData(7);
    // The text comes back character for character, and the table can still be read, so the quote
    // and what follows it were stored as data and not run as SQL.
    EXPECT_EQ(quoted->getEquipmentName(), "x'); drop table user_equip; --");
    EXPECT_EQ(quoted->getDef(), -3);
    // The skill text cannot be parsed, and the ability text is valid JSON but a list where a map
    // is needed. Both end as no record at all, while the item itself is kept.
    EXPECT_EQ(quoted->getSkill(), nullptr);
    EXPECT_EQ(quoted->getAbility(), nullptr);
    ASSERT_NE(quoted->getAwakening(), nullptr);
    // Of the two awakening entries, the first is a bare number and is dropped; the second, a map
    // with an id, is kept.
    EXPECT_EQ(quoted->getAwakening()->getAwakening().size(), 1u);
    // The level was sent as the text "12" and is read as a number.
    EXPECT_EQ(owned->getData(8)->getLv(), 12);
    engine::RefPtr<UserEquipmentDepositManager> slot(UserEquipmentDepositManager::create(4));
    EXPECT_EQ(slot->getData(31)->getUId(), 31u);
    // Slot 3 was sent with a bare number and an item of uid 0, so nothing of it is stored.
    EXPECT_EQ(UserEquipmentDepositManager::create(3)->getDataSize("", "", ""), 0);
    EXPECT_FALSE(UserEquipmentRepository::getInstance()->getRepositoryUnlockFlg());
    UserEquipmentRepository::delInstance();
}

TEST_F(LoginUsualServerTest, ATrustedGuardianTableSendsItsRowCountAndKeepsItsRowsWithoutAList)
{
    Database* database = Database::getInstance();
    // Two rows are put in so that the count sent with the request can be checked. The uid column
    // is enough, as this test stores no guardian through the login.
    ASSERT_TRUE(database->execQuery("create table user_guardian (u_id integer); insert into user_guardian values (1), (2);"));
    ASSERT_TRUE(database->setNewUpdateCheck("user_guardian", "k1", "r1"));
    // A new version entry starts with its reset flag up, which would make the step ask for the
    // whole list. Lowering the flag is what marks the table as trusted here.
    ASSERT_TRUE(database->resetUpdateCheckResetFlg("user_guardian"));
    m_usual.startLoginUsual();
    ASSERT_TRUE(ended());
    EXPECT_EQ(m_usual.finished, 1);
    const VariantMap sent = postedParams("login/download_guardian.php");
    EXPECT_EQ(ServerResponse::getIVal(sent, "skip", 0), 1);
    EXPECT_EQ(ServerResponse::getString(sent, "data_count", ""), "2");
    // The rows are the ones inserted above: a skipped download replaces nothing.
    EXPECT_EQ(database->selectQuery("select u_id from user_guardian").size(), 2u);
}

// The guardian step's rows reach the table as the stand-in's table SQL makes
// it, every column read back; another avatar's rows stay.
TEST_F(LoginUsualServerTest, TheGuardianStepFillsTheTable)
{
    Database* database = Database::getInstance();
    ASSERT_TRUE(database->execQuery(support::worldTableSql("user_guardian")));
    // A row of the same owner but of avatar 1. The step replaces the guardians of avatar 2001, and
    // the last check of the test finds this row still in place.
    ASSERT_TRUE(database->execQuery("insert into user_guardian (u_id, own_id, avatar_id) values (9, 1001, 1)"));
    m_usual.startLoginUsual();
    ASSERT_TRUE(ended());
    ASSERT_EQ(m_usual.finished, 1);

    engine::RefPtr<MyUserGuardianManager> guardians(MyUserGuardianManager::create());
    // Row 9 belongs to the other avatar and is not counted.
    EXPECT_EQ(guardians->getSize(), 2u);
    UserGuardian* main = guardians->getMainData();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->getUId(), 5001u);
    EXPECT_EQ(main->getOwnId(), static_cast<std::uint32_t>(logintest::kKnownOwnId));
    ASSERT_NE(main->getSkill().at(2), nullptr);
    EXPECT_EQ(main->getSkill().at(2)->getSkillId(), 302u);
    EXPECT_EQ(main->getSkill().at(3), nullptr); // an empty JSON column
    EXPECT_EQ(main->getEvolveNextProtoData().guardianId, 102u);
    UserGuardian* quoted = guardians->getData(5002, true);
    ASSERT_NE(quoted, nullptr);
    // The apostrophe in the name has to come through the insert unchanged.
    EXPECT_EQ(quoted->getGuardianName(), "ペルモ'ス");
    EXPECT_EQ(database->selectQuery("select u_id from user_guardian where avatar_id=1").size(), 1u);
}

// Hostile guardian rows: entries that are no row and rows without a u_id are
// left out; a row the table refuses (a trigger here), a list without one
// row or a list that is no list leave the stored rows as they were; an empty
// list empties the table. The login goes on.
TEST_F(LoginUsualServerTest, HostileGuardianRowsLoseNoStoredRow)
{
    Database* database = Database::getInstance();
    ASSERT_TRUE(database->execQuery(support::worldTableSql("user_guardian")));
    const struct {
        const char* label;
        const char* answer;
        // The uids expected in the table after the case. The cases share one table and run in this
        // order, so 61, stored by the first, is what the next three have to leave alone.
        std::vector<std::uint32_t> stored;
    } cases[] = {
        { "rows without u_id", R"({"code": 1, "guardian_data": {"0": "row", "1": {"name": "x"}, "2": {"u_id": 0},
              "3": {"u_id": "abc"}, "4": {"u_id": 61, "name": "a'); drop table user_guardian; --", "lv": "12"}}})", { 61 } },
        { "a refused row", R"({"code": 1, "guardian_data": {"0": {"u_id": 62}, "1": {"u_id": 66}}})", { 61 } },
        { "no row at all", R"({"code": 1, "guardian_data": {"0": {"u_id": "none"}, "1": 5}})", { 61 } },
        { "a text for the list", R"({"code": 1, "guardian_data": "bad"})", { 61 } },
        { "an empty list", R"({"code": 1, "guardian_data": {}})", {} },
    };
    // In SQLite, raise(abort) undoes only the statement that fired the trigger. For the list of 62
    // and 66, keeping 61 and leaving no 62 therefore needs the step to roll back its earlier
    // delete and insert itself.
    ASSERT_TRUE(database->execQuery(
        "create trigger refuse_66 before insert on user_guardian when new.u_id = 66 begin select raise(abort, 'refused'); end"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        scriptAnswer("login/download_guardian.php", c.answer);
        // Both values are put back because ended looks at them; with finished still 1 the wait
        // would be over before the step had run.
        m_usual.errors.clear();
        m_usual.finished = 0;
        m_usual.startLoginUsual();
        ASSERT_TRUE(ended());
        EXPECT_TRUE(m_usual.errors.empty());
        EXPECT_EQ(m_usual.finished, 1);
        std::vector<std::uint32_t> stored;
        // The order by gives the rows a fixed order, which the comparison of the two vectors
        // needs.
        for (const VariantMap& row : database->selectQuery("select u_id from user_guardian order by u_id"))
            stored.push_back(static_cast<std::uint32_t>(ServerResponse::getIVal(row, "u_id", 0)));
        EXPECT_EQ(stored, c.stored);
    }
    engine::RefPtr<MyUserGuardianManager> guardians(MyUserGuardianManager::create());
    EXPECT_EQ(guardians->getSize(), 0u);
}

TEST_F(LoginUsualServerTest, QuestTutorialAndOtherStepsFillTheirStores)
{
    Database* database = Database::getInstance();
    // The quest step writes into this table, so it is created before the login, with the columns
    // the quest tests share.
    ASSERT_TRUE(database->execQuery(std::string("create table quest_data ") + quest_test::kQuestColumns));
    scriptAnswer("login/download_quest.php",
        R"({"code": 1, "quest_data": {"q": {"quest_id": 11, "name": "森"}}, "tutorial_setting_data": {"forcing_data": {"quest_id": 11}}})");
    scriptAnswer("login/download_tutorial.php", R"({"code": 1, "user_avatar_tutorial": {"tutorial_begin_flg": 240}})");
    m_usual.startLoginUsual();
    ASSERT_TRUE(ended());
    EXPECT_EQ(m_usual.finished, 1);
    engine::RefPtr<QuestData> quests(QuestData::create());
    EXPECT_EQ(quests->getQuestData(11).name, "森");
    EXPECT_EQ(UserTutorialData::createWithFile()->getBeginFlg(), 240);
    EXPECT_EQ(ServerResponse::getMap(QuestTutorialData::readTutorialData(), "forcing_data").count("quest_id"), 1u);

    // A later download without those sections keeps them.
    scriptAnswer("login/download_quest.php", R"({"code": 1})");
    // The two ways a section can be unusable: the quest answer lacks its sections, the tutorial
    // answer has a text where a map belongs. Both have to leave the stored values alone.
    scriptAnswer("login/download_tutorial.php", R"({"code": 1, "user_avatar_tutorial": "none"})");
    Usual again;
    again.startLoginUsual();
    ASSERT_TRUE(waitFor([&] { return again.finished > 0 || !again.errors.empty(); }));
    // Reads through the object created after the first login, so quest 11 must still be found once
    // the second one has passed.
    EXPECT_EQ(quests->getQuestData(11).quest_id, 11u);
    EXPECT_EQ(UserTutorialData::createWithFile()->getBeginFlg(), 240);
}

TEST_F(LoginUsualServerTest, EventFriendShopAndGachaStepsFillTheirStoresAndKeepThemWithoutASection)
{
    scriptAnswer("login/download_event_quest.php", R"({"code": 1, "special_event_data": {"7": {"event_id": 7}}})");
    scriptAnswer("login/download_friend.php",
        R"({"code": 1, "friend_data": {"1": {"avatar_id": 31}}, "friend_apply_data": {"1": {"avatar_id": 32}},
            "cpu_select_data": {"1": {"cpu_id": 5}}, "npc_select_data": {"1": {"npc_id": 6}}})");
    scriptAnswer("login/download_shop.php",
        R"({"code": 1, "shop_list": {"1": {"item_id": 9, "base_num": 3}},
            "payment_campaign_data": {"1": {"campaign_id": 4, "product_id": 2}}})");
    scriptAnswer("login/download_gacha.php", R"({"code": 1, "gacha_footer_data": {"limit_flg": 1, "special_event_id": 7, "event_gacha_price": 100}})");
    m_usual.startLoginUsual();
    ASSERT_TRUE(ended());
    ASSERT_EQ(m_usual.finished, 1);
    // Run after the first login and again after the second, so that keeping the stores means
    // passing exactly the same checks.
    const auto expectStored = [] {
        EXPECT_EQ(SpecialEventData::getInstance()->getList().count("7"), 1u);
        EXPECT_EQ(UserFriend::getInstance()->getMap().count("1"), 1u);
        EXPECT_EQ(UserFriendApply::getInstance()->getMap().count("1"), 1u);
        EXPECT_EQ(CpuSelectData::readCpuData().count("1"), 1u);
        EXPECT_EQ(CpuSelectData::readNpcData().count("1"), 1u);
        // The shop list is stored by item id, not by its key in the answer: the entry sent under
        // "1" is found under 9. The campaign below is likewise looked up by its product id, 2.
        EXPECT_EQ(ShopItem::getInstance()->getAllData().at(9).base_num, 3);
        EXPECT_EQ(PaymentCampaign::getInstance()->getBaseData(2).campaign_id, 4);
        EXPECT_TRUE(GachaFooter::getInstance()->isLimit());
        EXPECT_EQ(GachaFooter::getInstance()->getEventGachaPrice(), 100);
    };
    expectStored();

    // Sections missing or of another type leave the stores as they were.
    scriptAnswer("login/download_event_quest.php", R"({"code": 1, "special_event_data": "none"})");
    scriptAnswer("login/download_friend.php", R"({"code": 1, "friend_data": [1], "cpu_select_data": 3})");
    scriptAnswer("login/download_shop.php", R"({"code": 1})");
    scriptAnswer("login/download_gacha.php", R"({"code": 1, "gacha_footer_data": null})");
    Usual again;
    again.startLoginUsual();
    ASSERT_TRUE(waitFor([&] { return again.finished > 0 || !again.errors.empty(); }));
    EXPECT_EQ(again.finished, 1);
    expectStored();
    SpecialEventData::delInstance();
    // UserFriend, UserFriendApply, ShopItem and PaymentCampaign are not among the stores
    // LoginServerFixture drops, so the test removes them itself.
    UserFriend::delInstance();
    UserFriendApply::delInstance();
    ShopItem::delInstance();
    PaymentCampaign::delInstance();
    GachaFooter::delInstance();
}

TEST_F(LoginUsualServerTest, GuildAndPartnerStepsStoreTheListsThatFitThePlayersGuild)
{
    // In no guild: the invitations and the player's own requests.
    scriptAnswer("login/download_guild.php",
        R"({"code": 1, "user_guild": {"guild_id": 0}, "guild_data": {}, "guild_invite_cnt": 3,
            "guild_request_data": {"1": {"guild_id": 71}}})");
    scriptAnswer("login/download_partner.php",
        R"({"code": 1, "partner_data": {"partner_id": 5}, "user_partner": {"partner_id": 5},
            "partner_invite_cnt": "2", "partner_request_data": {"1": {"avatar_id": 44}}})");
    m_usual.startLoginUsual();
    ASSERT_TRUE(ended());
    ASSERT_EQ(m_usual.finished, 1);
    // A guild id of 0 stands for no guild, and this decides which store receives
    // guild_request_data: the player's own requests here, the requests made to the guild in the
    // second login.
    EXPECT_FALSE(UserGuild::getInstance()->isEntryGuild());
    EXPECT_EQ(GuildNotEntryInviteData::getInstance()->getInviteCnt(), 3u);
    ASSERT_EQ(GuildNotEntryRequestData::getInstance()->getDataNum(), 1u);
    EXPECT_EQ(GuildNotEntryRequestData::getInstance()->getData()[0].guild_id, 71u);
    // The same section must not reach the guild's list as well while the player is in no guild.
    EXPECT_FALSE(GuildEntryRequestData::getInstance()->isData());
    EXPECT_EQ(PartnerMainData::getInstance()->getData().partner_id, 5u);
    EXPECT_EQ(UserPartner::getInstance()->getData().partner_id, 5u);
    // The count was sent as the text "2" and is still read as a number.
    EXPECT_EQ(PartnerNotEntryInviteData::getInstance()->getInviteCnt(), 2u);
    ASSERT_EQ(PartnerNotEntryRequestData::getInstance()->getDataNum(), 1u);
    EXPECT_EQ(PartnerNotEntryRequestData::getInstance()->getData()[0].avatar_id, 44u);

    // In a guild: the guild's join requests; hostile counts keep the stored ones.
    scriptAnswer("login/download_guild.php",
        R"({"code": 1, "user_guild": {"guild_id": 71}, "guild_data": {"guild_id": 71, "guild_name": "Moss"},
            "guild_invite_cnt": 9, "guild_request_data": {"2": {"avatar_id": 88}}})");
    scriptAnswer("login/download_partner.php", R"({"code": 1, "partner_invite_cnt": -4, "partner_request_data": 7})");
    Usual again;
    again.startLoginUsual();
    ASSERT_TRUE(waitFor([&] { return again.finished > 0 || !again.errors.empty(); }));
    EXPECT_EQ(again.finished, 1);
    EXPECT_TRUE(UserGuild::getInstance()->isEntryGuild());
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_name, "Moss");
    ASSERT_EQ(GuildEntryRequestData::getInstance()->getDataNum(), 1u);
    EXPECT_EQ(GuildEntryRequestData::getInstance()->getData()[0].avatar_id, 88u);
    // The second answer sends 9, but for a member of a guild the invitation count is not taken, so
    // the 3 of the first login stays.
    EXPECT_EQ(GuildNotEntryInviteData::getInstance()->getInviteCnt(), 3u);
    // A count of -4 is refused, not wrapped into a large unsigned number, and the 2 stays.
    EXPECT_EQ(PartnerNotEntryInviteData::getInstance()->getInviteCnt(), 2u);
    ASSERT_EQ(PartnerNotEntryRequestData::getInstance()->getDataNum(), 1u);
    EXPECT_EQ(PartnerNotEntryRequestData::getInstance()->getData()[0].avatar_id, 44u);
}

TEST_F(LoginUsualServerTest, TheGuildStepFillsTheGuildRecordsAndHostileSectionsStoreNothingHalfWay)
{
    // The world's player has no guild and one join request of its own pending.
    m_usual.startLoginUsual();
    ASSERT_TRUE(ended());
    ASSERT_EQ(m_usual.finished, 1);
    // A copy by value, so these checks see the record as the first login left it.
    const UserGuild::Data own = UserGuild::getInstance()->getData();
    EXPECT_EQ(own.guild_id, 0u);
    EXPECT_EQ(own.now_gc, 120u);
    EXPECT_EQ(own.equipment_stance_id, 5);
    // The server's date text is in Japanese time, so the expected moment is worked out with that
    // offset and does not depend on the machine's time zone.
    EXPECT_EQ(own.leave_date, DateTime::toUnixTime("2026-11-01 09:00:00", DateTime::TimeDiff::Japan));
    ASSERT_EQ(GuildNotEntryRequestData::getInstance()->getDataNum(), 1u);
    const BaseGuildNotEntryData::Data moss = GuildNotEntryRequestData::getInstance()->getData()[0];
    EXPECT_EQ(moss.guild_name, "Moss");
    EXPECT_EQ(moss.guild_comment, "のんびり\nやっています");
    ASSERT_EQ(moss.guild_member_data.size(), 2u);
    EXPECT_TRUE(moss.guild_member_data[0].guild_master_flg);
    EXPECT_EQ(moss.battle_total_kill_cnt, 41u);

    // Gives the ids in list order, so a comparison also checks how the entries were sorted.
    const auto requestIds = [] {
        std::vector<std::uint32_t> ids;
        for (const auto& guild : GuildNotEntryRequestData::getInstance()->getData())
            ids.push_back(guild.guild_id);
        return ids;
    };
    struct Case {
        const char* what;
        const char* answer;
        // Runs after the case's login has finished. An ASSERT inside it leaves just this function;
        // the loop goes on to the next case.
        std::function<void()> check;
    };
    // The cases build on one another, since the stores are not dropped in between: the list 6, 9
    // stored by the second is expected again in the third.
    const Case cases[] = {
        { "sections of other types keep every record",
            R"({"code": 1, "user_guild": [1], "guild_data": "x", "guild_request_data": 5})",
            [&] {
                EXPECT_EQ(UserGuild::getInstance()->getData().now_gc, 120u);
                EXPECT_EQ(requestIds(), (std::vector<std::uint32_t> { 71 }));
            } },
        { "list keys that are no places and entries that are no records are left out",
            R"({"code": 1, "user_guild": {"guild_id": 0, "now_gc": "12 coins"},
                "guild_request_data": {"3": {"guild_id": 9}, "x": {"guild_id": 8}, "1": "no", "-2": {"guild_id": 5},
                    "99999999999": {"guild_id": 7}, "0": {"guild_id": 6, "guild_member_data": {"0": 5, "1": {"avatar_id": 4}}}}})",
            [&] {
                // The text "12 coins" is read up to its last leading digit.
                EXPECT_EQ(UserGuild::getInstance()->getData().now_gc, 12u);
                // The keys are places in the list, ordered as numbers: "0" brings guild 6 and "3"
                // guild 9. The keys "x", "-2" and "99999999999" are no places, and the entry under
                // "1" is a text.
                EXPECT_EQ(requestIds(), (std::vector<std::uint32_t> { 6, 9 }));
                EXPECT_EQ(GuildNotEntryRequestData::getInstance()->getData()[0].guild_member_data.size(), 1u);
            } },
        { "in a guild: its record, and the requests to it newest first",
            R"({"code": 1, "user_guild": {"guild_id": 71}, "guild_data": {"guild_id": 71, "guild_name": 5,
                "guild_member_data": [{"avatar_id": 3, "guild_master_flg": "1"}, {"avatar_id": 4}]},
                "guild_request_data": {"0": {"avatar_id": 3, "regist_date": "2026-01-01"},
                    "1": {"avatar_id": 4, "regist_date": "2026-02-01"}, "2": []}})",
            [&] {
                // The name was sent as the number 5 and is read as text.
                EXPECT_EQ(GuildMainData::getInstance()->getData().guild_name, "5");
                EXPECT_EQ(GuildMainData::getInstance()->getMemberDataNum(), 2u);
                // The chat record takes its guild id from the same step, without a section of its
                // own in the answer.
                EXPECT_EQ(GuildChatData::getInstance()->getData().guild_id, 71u);
                ASSERT_EQ(GuildEntryRequestData::getInstance()->getDataNum(), 2u);
                // Avatar 4 asked on 2026-02-01 and avatar 3 on 2026-01-01, so 4 comes first
                // although the answer lists it second. The empty list under "2" is no request.
                EXPECT_EQ(GuildEntryRequestData::getInstance()->getData()[0].avatar_id, 4u);
                EXPECT_EQ(requestIds(), (std::vector<std::uint32_t> { 6, 9 })) << "the player's own list stays";
            } },
        { "an answer without the sections keeps them all", R"({"code": 1})",
            [&] {
                EXPECT_TRUE(UserGuild::getInstance()->isEntryGuild());
                EXPECT_EQ(GuildEntryRequestData::getInstance()->getDataNum(), 2u);
            } },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        scriptAnswer("login/download_guild.php", one.answer);
        Usual again;
        again.startLoginUsual();
        ASSERT_TRUE(waitFor([&] { return again.finished > 0 || !again.errors.empty(); }));
        ASSERT_EQ(again.finished, 1);
        one.check();
    }
}

TEST_F(LoginUsualServerTest, TheEquipmentStepFillsTheCardPlacementsAndMaster)
{
    // Card 1 gets a full first line and a second line with one usable uid; the other two entries
    // are a card number that does not fit a byte and a bare text.
    scriptAnswer("login/download_equip.php",
        R"({"code": 1, "user_stamp": {
              "a": {"stamp_card_id": 1, "line": 1, "slot_u_id_1": 11, "slot_u_id_2": 12, "slot_u_id_3": 13,
                    "slot_u_id_4": 14, "slot_u_id_5": 15},
              "b": {"stamp_card_id": 1, "line": 2, "slot_u_id_3": 3000000000, "slot_u_id_4": -4},
              "c": {"stamp_card_id": 300, "line": 1, "slot_u_id_1": 99},
              "d": "row"},
            "stamp_data": {"0": {"stamp_card_id": 1, "line": 1, "ability_detail": "攻撃+5"}}})");
    m_usual.startLoginUsual();
    ASSERT_TRUE(ended());
    ASSERT_EQ(m_usual.finished, 1);
    const auto expectStored = [] {
        UserEquipStamp* stamps = UserEquipStamp::getInstance();
        EXPECT_TRUE(stamps->getStampCompleteFlg(1, 1));
        EXPECT_FALSE(stamps->getStampCompleteFlg(1, 2));
        EXPECT_FALSE(stamps->getStampCompleteFlg(1, 3));
        EXPECT_EQ(stamps->getStampInstallationSearch(13), 3);
        EXPECT_EQ(stamps->getStampInstallationSearch(3000000000u), 8);
        // A card beyond a byte is no card; a negative uid is an empty cell.
        EXPECT_EQ(stamps->getStampInstallationSearch(99), 0);
        // The uid 3000000000 is above the largest signed 32-bit number, so it survives only if it
        // is handled as unsigned throughout. The cells that were not sent read as 0.
        EXPECT_EQ(stamps->getStampSlotData(1).at(2), (std::vector<std::uint32_t> { 0, 0, 3000000000u, 0, 0 }));
        const VariantMap master = ServerResponse::getMap(EquipStampData::readData(), "0");
        EXPECT_EQ(ServerResponse::getString(master, "ability_detail", ""), "攻撃+5");
    };
    expectStored();

    // A later download whose sections are missing or of another type keeps them.
    scriptAnswer("login/download_equip.php", R"({"code": 1, "user_stamp": [1], "stamp_data": "none"})");
    Usual again;
    again.startLoginUsual();
    ASSERT_TRUE(waitFor([&] { return again.finished > 0 || !again.errors.empty(); }));
    EXPECT_EQ(again.finished, 1);
    expectStored();
    // This store is not among those LoginServerFixture drops, so its placements would still be
    // there in the next test.
    UserEquipStamp::delInstance();
}

// The experience and intimacy tables, the power-up rate and the saved sets
// of the stand-in world; the rate's campaign badge on the footer.
TEST_F(LoginUsualServerTest, TheEquipmentStepStoresTheTablesTheRateAndTheSavedSets)
{
    // The footer's marks show once the first tutorial is over.
    scriptAnswer("login/download_tutorial.php",
        R"({"code": 1, "user_avatar_tutorial": {"tutorial_begin_flg": 240, "tutorial_each_flg": 0}})");
    m_usual.startLoginUsual();
    ASSERT_TRUE(ended());
    ASSERT_EQ(m_usual.finished, 1);
    EXPECT_EQ(EquipmentExpTableOperation::getExpLevel(120, 1), 2);
    EXPECT_EQ(EquipmentIntimacy::getExpData(2).size(), 2u);
    EXPECT_FLOAT_EQ(EquipmentPowerupRate::getEquipmentPowerupRate(), 1.5f);
    const auto sets = EquipmentSave::getEquipmentSaveSlotData();
    // Checked first, because at on the next line throws for a slot that is missing.
    ASSERT_EQ(sets.count(1), 1u);
    EXPECT_EQ(sets.at(1).name, "いつもの");
    EXPECT_EQ(EquipmentSave::getEquipmentSaveAddSlotData().begin()->first, 3);

    // The footer is built after the login, so that it meets the rate of 1.5 already stored; the
    // sources again go in before it is created.
    FooterSources::install();
    Footer* footer = Footer::create();
    ASSERT_TRUE(footer);
    screen()->addChild(footer);
    // Looks for the animated icon by its type, since the helper marks has no word for it.
    bool badge = false;
    for (engine::Node* child : footer->getButtonNode(Footer::Equip)->getChildren())
        badge = badge || dynamic_cast<LimitedTimeIconAnim*>(child) != nullptr;
    EXPECT_TRUE(badge) << "a rate above 1";

    // A later download without the rate or the sets keeps them.
    scriptAnswer("login/download_equip.php", R"({"code": 1, "avatar_equip_save": "x"})");
    // The saved sets come as a text and the rate is missing altogether; the two checks at the end
    // expect the first login's values for both.
    Usual again;
    again.startLoginUsual();
    ASSERT_TRUE(waitFor([&] { return again.finished > 0 || !again.errors.empty(); }));
    EXPECT_FLOAT_EQ(EquipmentPowerupRate::getEquipmentPowerupRate(), 1.5f);
    EXPECT_EQ(EquipmentSave::getEquipmentSaveSlotData().size(), 2u);
}

// What the footer and the chat read of the stores the login filled.
TEST_F(LoginUsualServerTest, TheFooterAndTheChatFollowWhatTheLoginStored)
{
    // A value of 240 lies past the 100 the fixture loads as DEF_TUTORIAL_BEGIN_END, so the first
    // tutorial counts as over. With tutorial_each_flg at 0 no single lesson is learnt, which gives
    // the friend button its caution.
    scriptAnswer("login/download_tutorial.php",
        R"({"code": 1, "user_avatar_tutorial": {"tutorial_begin_flg": 240, "tutorial_each_flg": 0}})");
    // The third friend has no avatar id and is missing from the chat's list below. Of the four
    // requests the text is dropped, leaving the 3 on the button.
    scriptAnswer("login/download_friend.php",
        R"({"code": 1, "friend_data": {"1": {"status_data": {"avatar_id": 31}}, "2": {"status_data": {"avatar_id": 32}},
                "3": {"status_data": {}}},
            "friend_apply_data": {"1": {"avatar_id": 41}, "2": {"avatar_id": 42}, "3": {"avatar_id": 43}, "4": "x"}})");
    scriptAnswer("login/download_guild.php",
        R"({"code": 1, "user_guild": {"guild_id": 71}, "guild_data": {"guild_id": 71},
            "guild_request_data": {"1": {"avatar_id": 88}}})");
    // With 250 chips and a price of 100, two whole draws are paid for and 50 chips are left over;
    // the button shows the 2. The chips are listed under 5, the id of the event named beside them.
    scriptAnswer("login/download_gacha.php",
        R"({"code": 1, "gacha_footer_data": {"limit_flg": 0, "special_event_id": 5, "event_gacha_price": 100,
            "event_chip": {"5": 250}}})");
    m_usual.startLoginUsual();
    ASSERT_TRUE(ended());
    ASSERT_EQ(m_usual.finished, 1);

    Footer* footer = placeFooter();
    ASSERT_TRUE(footer);
    // This local name hides the fixture's function of the same name, which is why the call inside
    // is qualified.
    const auto marks = [footer](std::int8_t tag) { return LoginUsualServerTest::marks(footer, tag); };
    using Marks = std::vector<std::string>;
    // Two presents wait.
    EXPECT_EQ(marks(Footer::Lobby), Marks({ "caution" }));
    // Three requests (an entry that is no record is none); the friend tutorial is not learnt.
    EXPECT_EQ(marks(Footer::Friend), Marks({ "count 3", "caution" }));
    // The unlock record does not open the guild and the partner.
    EXPECT_EQ(marks(Footer::Guild), Marks({ "lock" }));
    EXPECT_EQ(marks(Footer::Partner), Marks({ "lock" }));
    // A locked button shows its lock and has no touch node either, so it cannot be pressed.
    EXPECT_EQ(footer->getButtonTouchNode(Footer::Guild), nullptr);
    // The chips pay for two event draws.
    EXPECT_EQ(marks(Footer::Gacha), Marks({ "count 2" }));

    QuestStartup::install();
    const ChatUnreadData::Parents parents = ChatUnreadData::currentParents();
    EXPECT_EQ(parents.guildId, 71u);
    EXPECT_EQ(parents.friendAvatarIds, (std::vector<std::uint32_t> { 31, 32 }));
    // No chat friend has been chosen yet, so the first of the list is taken. The call also stores
    // that choice, which the next line reads back.
    EXPECT_EQ(parents.toChatFriendAvatarId, 31u);
    EXPECT_EQ(UserFriend::readToFriendData(), 31u) << "the first friend becomes the chat friend";
    UserFriend::writeToFriendData(32);
    // Once a choice is stored it is used in place of the first friend.
    EXPECT_EQ(ChatUnreadData::currentParents().toChatFriendAvatarId, 32u);
    UserFriend::delInstance();
    UserFriendApply::delInstance();
}

// The guardian button is locked while its feature is; the equipment button's
// caution follows the outfit, card and warehouse lessons of what is open.
TEST_F(LoginUsualServerTest, TheFooterLocksTheGuardiansAndMarksTheOpenEquipmentLessons)
{
    support::loadFixtureGeneral();
    // Every lesson learnt but those of the outfits, the cards and the warehouse.
    const std::int64_t learnt = ((std::int64_t { 1 } << 22) - 1) & ~std::int64_t { 8192 | 16384 | 4096 };
    // The 22 lowest bits make 4194303; taking away 4096, 8192 and 16384 leaves 4165631. Just those
    // three lessons are open, so a caution on the equipment button can come from nothing but them.
    scriptAnswer("login/download_tutorial.php",
        R"({"code": 1, "user_avatar_tutorial": {"tutorial_begin_flg": 240, "tutorial_each_flg": )"
            + std::to_string(learnt) + "}}");
    m_usual.startLoginUsual();
    ASSERT_TRUE(ended());
    ASSERT_EQ(m_usual.finished, 1);

    using Marks = std::vector<std::string>;
    struct Case {
        // The first three go in as the unlock states, 0 for locked and 1 for open; the last
        // becomes the maximum of warehouse slot 1.
        int guardian, foppery, stamp, warehouseSize;
        Marks guardianMarks, equipMarks;
    };
    const Case cases[] = {
        { 0, 0, 0, 0, { "lock" }, {} },
        { 1, 0, 0, 0, {}, {} },
        { 1, 1, 0, 0, {}, { "caution" } },
        { 1, 0, 1, 0, {}, { "caution" } },
        { 1, 0, 0, 20, {}, { "caution" } },
    };
    // The stores are set by hand for each case instead of through another login, and a new footer
    // is built from them each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.guardian << c.foppery << c.stamp << " warehouse " << c.warehouseSize);
        UserUnlockSystem::getInstance()->setData(VariantMap { { "guardian_state", c.guardian },
            { "foppery_state", c.foppery }, { "equip_stamp_state", c.stamp }, { "guild_state", 1 },
            { "partner_state", 1 }, { "guardian_unlock_lv", 12 } });
        // A maximum of 0 leaves the warehouse closed and its lesson unmarked; with 20 places it is
        // open and the caution appears, as in the last case.
        UserEquipmentRepository::getInstance()->setData(
            VariantMap { { "0", VariantMap { { "slot_id", 1 }, { "max", c.warehouseSize } } } });
        Footer* footer = placeFooter();
        ASSERT_TRUE(footer);
        EXPECT_EQ(marks(footer, Footer::Guardian), c.guardianMarks);
        // The touch node has to be missing exactly when the guardians are locked, so the check
        // covers both directions.
        EXPECT_EQ(footer->getButtonTouchNode(Footer::Guardian) == nullptr, c.guardian == 0);
        EXPECT_EQ(marks(footer, Footer::Equip), c.equipMarks);
        // Takes the footer off the screen before the next case adds its own.
        footer->removeFromParent();
    }
    UserUnlockSystem::delInstance();
    UserEquipmentRepository::delInstance();
    // Drops the constants this test loaded for itself; SetUp of the next test loads the fixture's
    // again.
    DefineUtil::delInstance();
}

namespace {

// Takes the counts of each step as the next one starts.
class CountingUsual final : public LoginUsual {
public:
    // The counter is kept by reference, so it has to be declared before this object and outlive
    // it.
    explicit CountingUsual(support::SqliteSyncCounter& counter)
        : m_counter(counter)
    {
    }
    void onErrorLoginUsual(const std::int16_t& code, LoginUsualSection section) override
    {
        errors.push_back({ code, section });
    }
    void onFinishedLoginUsual() override { ++finished; }
    // A report comes as the sequence moves on, so each entry holds the work done since the report
    // before it. The first entry covers what happened before the first report.
    void onUpdateLoginUsualPercentage(float, const std::string&) override { steps.push_back(m_counter.take()); }

    std::vector<support::SqliteSyncCounter::Counts> steps;
    std::vector<std::pair<std::int16_t, LoginUsualSection>> errors;
    int finished { 0 };

private:
    support::SqliteSyncCounter& m_counter;
};

} // namespace

// Each step's rows, those the common reaction takes of its answer included,
// go in one transaction whose syncs are not the main thread's; a step whose
// rows cannot be committed (another connection reads the file) fails with
// -1 and leaves the records as they were, and its retry saves them.
TEST_F(LoginUsualServerTest, EachStepSavesItsRowsAsOneBatchOffTheMainThreadOrFailsLeavingThemAsTheyWere)
{
    for (const char* table : { "user_equip", "user_equip_deposit" })
        ASSERT_TRUE(Database::getInstance()->execQuery(support::worldTableSql(table)));
    // The counter has to exist before the database is opened again below, or the connection's
    // journals and syncs would not be counted.
    support::SqliteSyncCounter counter;
    Database* database = Database::createInstance(logintest::kKnownAvatarId);
    ASSERT_TRUE(database) << "the kept connection opened again, under the counter";
    Database::Connection reader = database->openDB();
    ASSERT_TRUE(reader);
    // BEGIN alone takes no lock in SQLite. The select that follows takes a read lock and the open
    // transaction keeps it, so the login's connection can prepare its rows but cannot commit them.
    ASSERT_EQ(sqlite3_exec(reader.get(), "BEGIN; select count(*) from simple_table;", nullptr, nullptr, nullptr), SQLITE_OK);

    CountingUsual usual(counter);
    usual.startLoginUsual();
    ASSERT_TRUE(waitFor([&] { return usual.finished > 0 || !usual.errors.empty(); }));
    // One error from the very first step: a failed commit stops the sequence there, just as a
    // refused answer does.
    ASSERT_EQ(usual.errors, (std::vector<std::pair<std::int16_t, LoginUsual::LoginUsualSection>> {
                                { LoginUsual::kCodeNotSaved, LoginUsual::UserData } }));
    EXPECT_TRUE(UserLetterFixedPhrase::getData().empty()) << "the step's rows as they were";
    // The attempt that failed must not have synced on the main thread either.
    EXPECT_EQ(counter.take().mainSyncs, 0);

    // Closing the second connection ends its transaction and frees the read lock, so the retry's
    // commit can go through.
    reader.reset();
    usual.errors.clear();
    usual.retryLoginUsual(usual.getSection());
    ASSERT_TRUE(waitFor([&] { return usual.finished > 0 || !usual.errors.empty(); }));
    ASSERT_EQ(usual.finished, 1);
    const auto phrases = UserLetterFixedPhrase::getData();
    ASSERT_EQ(phrases.count(1), 1u);
    EXPECT_EQ(phrases.at(1).text, "こんにちは!\nよろしくね");
    int journals = 0;
    // The list still holds the entries of the failed run, as only the errors were cleared, so the
    // limits below apply to both runs.
    for (std::size_t i = 0; i < usual.steps.size(); ++i) {
        SCOPED_TRACE(i);
        // A transaction opens one journal, so a second one would mean that a step had saved its
        // rows in parts.
        EXPECT_LE(usual.steps[i].journals, 1);
        EXPECT_EQ(usual.steps[i].mainSyncs, 0);
        journals += usual.steps[i].journals;
    }
    // With at most one journal an entry, a total of 8 means that at least eight of them wrote.
    // Without this lower limit the loop would also pass if nothing had been saved or counted.
    EXPECT_GE(journals, 8) << "the steps that write";
}
