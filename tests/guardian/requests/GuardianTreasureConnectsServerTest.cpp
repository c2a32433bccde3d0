// The expedition requests against the stand-in server: nothing leaves
// without its inputs; what a download, a start, a result, a cancel, a
// shortcut and a skill update store; each slot's notification; a resend
// after a cut changes nothing twice; hostile answers read as empty parts.

#include "guardian/requests/GuardianServerFixture.h"

#include "guardian/data/GuardianTreasureToday.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/data/UserGuardianTreasureManager.h"
#include "guardian/requests/GuardianTreasureConnects.h"

#include "core/ServerResponse.h"
#include "data/UserSetting.h"
#include "device/CallRecorder.h"
#include "reward/data/UserItem.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Plays expeditions through start, result, cancel, shortcut and skill update, and compares what
// the server logged with what ended up on the device. SetUp seeds two guardians, three clocks and
// a cleared call recorder; slotRequest() builds the requests, and start(), finish() and
// cutAndResend() run them. Slots and guardian rows are read back from storage through new
// managers, so the checks see what was written. Time moves by setting the server's offset, and log
// indexes count the requests of a test in order.
constexpr std::uint32_t kOwnId = guardian_test::GuardianServerFixture::kOwnId;
constexpr std::uint32_t kAvatarId = guardian_test::GuardianServerFixture::kAvatarId;

// Builds a guardian row in the shape addSetData() takes. Rows differ in their unique id and main
// flag alone; both seeded guardians share guardian id 101, so tests must tell them apart by unique
// id.
VariantMap row(std::uint32_t uid, bool main)
{
    return VariantMap { { "u_id", static_cast<std::int32_t>(uid) }, { "guardian_id", 101 },
        { "own_id", static_cast<std::int32_t>(kOwnId) }, { "avatar_id", static_cast<std::int32_t>(kAvatarId) }, { "lv", 12 },
        { "name", "ペルモ" }, { "main_flg", main ? 1 : 0 }, { "motivation", 70 } };
}

// Works for each request type that has the four setters used here. A 0 for slot, guardian or
// expedition stands for a missing input, and the expedition defaults to it because just the start
// needs one. The request is set to be removed at its end; finish() turns that off again.
template <class Request>
Request* slotRequest(std::int8_t slot, std::int32_t uid, std::int32_t treasure = 0)
{
    Request* request = Request::create();
    request->setSlotId(slot);
    request->setGuardianUId(uid);
    request->setGuardianTreasureId(treasure);
    request->setEndRemoveFlg(true);
    return request;
}

// Adds the expedition's starting state to the server fixture, plus helpers that read slots,
// guardian locks and notification calls.
class GuardianTreasureConnectsServerTest : public guardian_test::GuardianServerFixture {
protected:
    void SetUp() override
    {
        // The base SetUp comes first: it creates the database and the guardian table that the
        // steps below write to.
        GuardianServerFixture::SetUp();
        // The slot and offer files live in the database's simple table.
        ASSERT_TRUE(Database::getInstance()->execQuery("create table simple_table (file_name text primary key, data text)"));
        control("POST", "reset", R"({"state": true})");
        control("POST", "settings", R"({"time_offset": 0})");
        const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        // 5001 is the main guardian and 5002 the other one; the expeditions in these tests are all
        // sent with 5002.
        ASSERT_TRUE(manager->addSetData({ { "0", row(5001, true) }, { "1", row(5002, false) } }));
        // Game push is switched on because the start tests expect a notification to be set.
        UserSetting::getInstance()->getSetting()->setGamePushFlg(1);
        // Three of item 7, the clocks a shortcut spends when its item flag is 1.
        UserItem::getInstance()->setAllData({ { "0", VariantMap { { "item_id", 7 }, { "num", 3 } } } });
        // Cleared last, so that no call made during the setup counts as a notification of the
        // test.
        device::CallRecorder::getInstance()->clear();
    }
    void TearDown() override
    {
        // Tests move the server's clock up to 9000 seconds ahead. It is put back before the base
        // teardown so that the offset does not carry over to a later test on the same server.
        control("POST", "settings", R"({"time_offset": 0})");
        GuardianServerFixture::TearDown();
    }

    // Loads the slot file anew on each call, so a check after a request sees what was stored. The
    // returned reference is a temporary that lasts to the end of the full expression: read a
    // slot's values there rather than keeping its pointer.
    static engine::RefPtr<UserGuardianTreasureManager> slots()
    {
        return engine::RefPtr<UserGuardianTreasureManager>(UserGuardianTreasureManager::createWidthFileData());
    }
    // Reads the lock from the stored row. A guardian without a row counts as not away.
    static bool away(std::uint32_t uid)
    {
        const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        UserGuardian* guardian = manager->getData(uid, false);
        return guardian && guardian->getTreasureLockFlg();
    }
    // The notification calls since the last look: "set <slot>" or "cancel <slot>".
    static std::vector<std::string> notifications()
    {
        std::vector<std::string> out;
        for (const auto& call : device::CallRecorder::getInstance()->calls()) {
            if (call.method == "setStatusNotification" || call.method == "cancelStatusNotification")
                out.push_back(call.text());
        }
        // Looking also empties the recorder, including calls of other methods. To check two things
        // about the same calls, keep the returned list in a variable.
        device::CallRecorder::getInstance()->clear();
        return out;
    }
    // The slot is the notification's id, the call's last argument.
    static bool hasCall(const std::vector<std::string>& calls, const std::string& method, int slot)
    {
        // The closing bracket and the "(" or ", " in front pin down the whole last argument: slot
        // 2 matches "(2)" or ", 2)" but not ", 12)".
        const std::string id = std::to_string(slot) + ")";
        for (const std::string& call : calls) {
            if (call.find(method + "(") != std::string::npos
                && (call.ends_with("(" + id) || call.ends_with(", " + id)))
                return true;
        }
        return false;
    }
    // A request whose answer a cut loses, and its resend (after the
    // reconnect question, or at once): the sequence of what the player saw.
    std::string cutAndResend(ConnectBase* request)
    {
        // With a reconnect question the result is "re", and with an immediate resend that is
        // refused it is "e". Callers therefore check the ending and not the whole string.
        std::string seen = run(request);
        if (seen == "r")
            seen += resendRefused();
        return seen;
    }
    // The index counts from 0 in the order of the posts to that path. An index past the end
    // throws, and an answer without a code reads as 0.
    static std::int32_t answerCode(const std::string& path, std::size_t index)
    {
        return ServerResponse::getIVal(ServerResponse::getMap(httpLog(path).at(index), "answer"), "code", 0);
    }
    std::string start(std::int8_t slot, std::int32_t uid, std::int32_t treasure, std::string* callbacks = nullptr)
    {
        auto* request = slotRequest<GuardianTreasureStartConnect>(slot, uid, treasure);
        // Both callbacks append to the same string, so "ok", "day" or both in a row can be told
        // apart. The string must outlive the request, as the callbacks keep a pointer to it.
        if (callbacks) {
            request->setOnSuccess([callbacks] { *callbacks += "ok"; });
            request->setErrDayToDay([callbacks] { *callbacks += "day"; });
        }
        return run(request);
    }
    GuardianTreasureFinishConnect* finish(std::int8_t slot, std::int32_t uid, std::string& seen)
    {
        auto* request = slotRequest<GuardianTreasureFinishConnect>(slot, uid);
        // The request has to stay after its end, because the tests read its skill, flag and
        // rewards through the returned pointer. Callers that are done with it remove it from its
        // parent.
        request->setEndRemoveFlg(false);
        // run() adds a request to the screen just when it has no parent, so it is not added twice.
        screen()->addChild(request);
        seen = run(request);
        return request;
    }
};

TEST_F(GuardianTreasureConnectsServerTest, aRequestWithAnInputMissingSendsNothing)
{
    // make is a function, so a request comes into being in its own round, right before it runs.
    struct Case {
        const char* what;
        const char* path;
        std::function<ConnectBase*()> make;
    };
    // Each case leaves out the one input it names. Result, cancel and shortcut also carry
    // expedition 0, which is no gap for them, and the skill case never sets a skill id.
    const Case cases[] = {
        { "start without expedition", GuardianTreasureStartConnect::kPath,
            [] { return slotRequest<GuardianTreasureStartConnect>(1, 5002, 0); } },
        { "start without slot", GuardianTreasureStartConnect::kPath,
            [] { return slotRequest<GuardianTreasureStartConnect>(0, 5002, 11); } },
        { "result without guardian", GuardianTreasureFinishConnect::kPath,
            [] { return slotRequest<GuardianTreasureFinishConnect>(1, 0); } },
        { "cancel without slot", GuardianTreasureCancelConnect::kPath,
            [] { return slotRequest<GuardianTreasureCancelConnect>(0, 5002); } },
        { "shortcut without guardian", GuardianTreasureShortCutConnect::kPath,
            [] { return slotRequest<GuardianTreasureShortCutConnect>(1, 0); } },
        { "skill without skill", GuardianTreasureSkillSetConnect::kPath,
            [] { return slotRequest<GuardianTreasureSkillSetConnect>(1, 5002); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run(c.make(), false);
        // run(..., false) returns after a few steps without waiting, so the empty log is the proof
        // that nothing was posted.
        EXPECT_TRUE(httpLog(c.path).empty());
    }
    EXPECT_TRUE(notifications().empty());
}

TEST_F(GuardianTreasureConnectsServerTest, aStartTakesItsSlotOnceAndAnOfferOfAnotherDayStoresNothing)
{
    EXPECT_EQ(run(GuardianTreasureDowmloadController::create()), "s");
    // The download has stored the offers in a file; the test loads them from there and not from
    // the request.
    const engine::RefPtr<GuardianTreasureToday> today(GuardianTreasureToday::createWidthFileData());
    EXPECT_EQ(today->getTreasureMap().size(), 3u);
    EXPECT_EQ(slots()->getSlot(2), nullptr);

    std::string callbacks;
    EXPECT_EQ(start(2, 5002, 11, &callbacks), "s");
    EXPECT_EQ(callbacks, "ok");
    const VariantMap sent = postedParams(GuardianTreasureStartConnect::kPath);
    EXPECT_EQ(ServerResponse::getIVal(sent, "guardian_uid", 0), 5002);
    EXPECT_EQ(ServerResponse::getIVal(sent, "slot_id", 0), 2);
    EXPECT_EQ(ServerResponse::getIVal(sent, "guardian_treasure_id", 0), 11);
    ASSERT_NE(slots()->getSlot(2), nullptr);
    EXPECT_EQ(slots()->getSlot(2)->getGuardianUId(), 5002u);
    EXPECT_EQ(slots()->getSlot(2)->getGuaridanTreasureName(), "はじまりの森");
    EXPECT_TRUE(away(5002));
    EXPECT_TRUE(hasCall(notifications(), "setStatusNotification", 2));

    callbacks.clear();
    // Expedition 99 is not on offer. The server answers without an error, so run() still gives "s"
    // and the difference shows in the callback.
    EXPECT_EQ(start(1, 5002, 99, &callbacks), "s");
    EXPECT_EQ(callbacks, "day") << "only the day-change callback";
    EXPECT_EQ(slots()->getSlot(1), nullptr);
    EXPECT_NE(slots()->getSlot(2), nullptr) << "the stored slots are kept";
    EXPECT_TRUE(notifications().empty());

    // A start resent after a cut finds its slot taken.
    addFault(R"({"path":"guardian/treasure_start.php","fault":"cut"})");
    // The slot must be free before the cut start, or the first attempt would be refused too. The
    // fault names the start's path, so this cancel goes through.
    ASSERT_EQ(run(slotRequest<GuardianTreasureCancelConnect>(2, 5002)), "s");
    EXPECT_TRUE(cutAndResend(slotRequest<GuardianTreasureStartConnect>(2, 5002, 12)).ends_with("e"));
    // Four posts: expedition 11, the unknown 99, the cut start of 12 and its resend. Index 3 is
    // therefore the resend.
    ASSERT_EQ(httpLog(GuardianTreasureStartConnect::kPath).size(), 4u);
    EXPECT_EQ(answerCode(GuardianTreasureStartConnect::kPath, 3), 900);
    EXPECT_EQ(slots()->getSlot(2), nullptr) << "the lost answer stored nothing";
    EXPECT_EQ(run(GuardianTreasureDowmloadController::create()), "s");
    ASSERT_NE(slots()->getSlot(2), nullptr) << "the next download brings the one expedition";
    // The name belongs to expedition 12, which shows that the cut start did take the slot on the
    // server.
    EXPECT_EQ(slots()->getSlot(2)->getGuaridanTreasureName(), "ほのおの山");
}

TEST_F(GuardianTreasureConnectsServerTest, aResultOnceTheClockEndsTheExpeditionBringsItsRewardsAndSkillOnce)
{
    ASSERT_EQ(start(2, 5002, 11), "s");
    // Drops the notification set by the start, so that the check after the result sees calls made
    // since.
    notifications();
    std::string seen;
    finish(2, 5002, seen);
    EXPECT_EQ(seen, "e") << "still running";
    ASSERT_NE(slots()->getSlot(2), nullptr);

    // Moves the server's clock 1800 seconds on, enough for expedition 11 to be over; the same
    // request that was refused above now succeeds.
    control("POST", "settings", R"({"time_offset": 1800})");
    GuardianTreasureFinishConnect* result = finish(2, 5002, seen);
    EXPECT_EQ(seen, "s");
    EXPECT_EQ(slots()->getSlot(2), nullptr);
    EXPECT_FALSE(away(5002));
    // Here the skill comes with the flag set. The offered skill in a later test comes without it
    // and needs a request of its own.
    EXPECT_TRUE(result->getSkillSetFlg());
    ASSERT_NE(result->getGetSkill(), nullptr);
    EXPECT_EQ(result->getGetSkill()->getSkillId(), 501u);
    ASSERT_EQ(result->getGetReward().size(), 1u);
    EXPECT_EQ(result->getGetReward()[0].reward_u_id, 10u);
    EXPECT_EQ(result->getGetReward()[0].reward_num, 3u);
    EXPECT_TRUE(hasCall(notifications(), "cancelStatusNotification", 2));
    result->removeFromParent();

    finish(2, 5002, seen);
    EXPECT_EQ(seen, "e") << "a resent result grants nothing more";
    // Three results were posted: 0 while still running, 1 the successful one, 2 the repeat that is
    // refused with 900.
    EXPECT_EQ(answerCode(GuardianTreasureFinishConnect::kPath, 2), 900);
}

TEST_F(GuardianTreasureConnectsServerTest, aCancelFreesTheSlotAndAShortcutSpendsOnceThroughACut)
{
    ASSERT_EQ(start(3, 5002, 13), "s");
    EXPECT_EQ(run(slotRequest<GuardianTreasureCancelConnect>(3, 5002)), "s");
    EXPECT_EQ(slots()->getSlot(3), nullptr);
    EXPECT_FALSE(away(5002));
    EXPECT_TRUE(hasCall(notifications(), "cancelStatusNotification", 3));

    // 90 minutes: the three clocks of 60 minutes need two.
    ASSERT_EQ(start(3, 5002, 12), "s");
    notifications();
    addFault(R"({"path":"guardian/treasure_shortcut.php","fault":"cut"})");
    // The expedition id is set on purpose: the check on the first post shows that a shortcut does
    // not send it.
    auto* shortcut = slotRequest<GuardianTreasureShortCutConnect>(3, 5002, 12);
    shortcut->setItemFlg(1);
    EXPECT_TRUE(cutAndResend(shortcut).ends_with("e"));
    const auto log = httpLog(GuardianTreasureShortCutConnect::kPath);
    ASSERT_EQ(log.size(), 2u);
    const VariantMap first = postedParams(GuardianTreasureShortCutConnect::kPath, 0);
    // The two fallbacks differ, so a key missing from both posts fails the comparison instead of
    // passing as equal.
    EXPECT_EQ(ServerResponse::getString(first, GuardianTreasureShortCutConnect::kRequestKey, ""),
        ServerResponse::getString(postedParams(GuardianTreasureShortCutConnect::kPath, 1), GuardianTreasureShortCutConnect::kRequestKey, "-"))
        << "the resend carries the same key";
    EXPECT_EQ(ServerResponse::getIVal(first, "item_flg", -1), 1);
    EXPECT_FALSE(first.contains("guardian_treasure_id"));
    EXPECT_EQ(answerCode(GuardianTreasureShortCutConnect::kPath, 1), 900);

    // Stones once the clocks are spent on the server: the slot ends at once.
    auto* stones = slotRequest<GuardianTreasureShortCutConnect>(3, 5002);
    EXPECT_EQ(run(stones), "e") << "the expedition the clocks ended";
    // The cut answer never brought the new end time to the device, so it takes a download to store
    // what the server has.
    EXPECT_EQ(run(GuardianTreasureDowmloadController::create()), "s");
    ASSERT_NE(slots()->getSlot(3), nullptr);
    // Expedition 12 normally runs 90 minutes, or 5400 seconds. A shorter span shows that the
    // clocks of the cut request were counted.
    EXPECT_LT(slots()->getSlot(3)->getEndTime() - slots()->getSlot(3)->getStartTime(), 90 * 60);
}

TEST_F(GuardianTreasureConnectsServerTest, aShortcutStoresItemsAndSlotAndSetsTheNotificationAgain)
{
    ASSERT_EQ(start(1, 5002, 13), "s");
    notifications();
    // 120 minutes: two clocks of 60 minutes end it.
    UserItem::getInstance()->setAllData({});
    auto* shortcut = slotRequest<GuardianTreasureShortCutConnect>(1, 5002);
    shortcut->setItemFlg(1);
    // Read before the shortcut runs, because slots() would afterwards load the already changed
    // end.
    const std::int32_t endBefore = slots()->getSlot(1)->getEndTime();
    EXPECT_EQ(run(shortcut), "s");
    // The device's item list was emptied above, so the 1 can only come from the answer: three
    // clocks on the server less the two spent.
    EXPECT_EQ(UserItem::getInstance()->getNum(7), 1) << "two clocks spent of three, as the answer says";
    // Two clocks of 60 minutes take off 7200 seconds; the extra 60 leave room for time that passes
    // between the requests.
    EXPECT_LE(slots()->getSlot(1)->getEndTime(), endBefore - 7200 + 60);
    const auto calls = notifications();
    EXPECT_TRUE(hasCall(calls, "cancelStatusNotification", 1));
}

TEST_F(GuardianTreasureConnectsServerTest, aSkillAResultOfferedIsTakenIntoTheSharedList)
{
    ASSERT_EQ(start(2, 5002, 11), "s");
    control("POST", "settings", R"({"time_offset": 1800})");
    std::string seen;
    // The first round gives the guardian skill 501, so the second result meets a guardian that
    // already has a skill.
    finish(2, 5002, seen)->removeFromParent();
    ASSERT_EQ(start(2, 5002, 13), "s");
    // The offset counts from real time and does not add up. The second expedition started at 1800
    // and lasts 120 minutes, so it ends at 1800 + 7200 = 9000.
    control("POST", "settings", R"({"time_offset": 9000})");
    GuardianTreasureFinishConnect* offered = finish(2, 5002, seen);
    ASSERT_EQ(seen, "s");
    // The skill is there but the flag is not set: it is an offer, and it is taken by the skill
    // request below.
    EXPECT_FALSE(offered->getSkillSetFlg());
    ASSERT_NE(offered->getGetSkill(), nullptr);
    EXPECT_EQ(offered->getGetSkill()->getSkillId(), 502u);

    auto* skill = slotRequest<GuardianTreasureSkillSetConnect>(2, 5002);
    skill->setSkillId(502);
    EXPECT_EQ(run(skill), "s");
    EXPECT_EQ(ServerResponse::getIVal(postedParams(GuardianTreasureSkillSetConnect::kPath), "skill_id", 0), 502);
    // Created after the request, so the skill is read from the stored row.
    const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
    ASSERT_NE(manager->getData(5002, false)->getTreasureSkill(), nullptr);
    EXPECT_EQ(manager->getData(5002, false)->getTreasureSkill()->getSkillId(), 502u);
    auto* again = slotRequest<GuardianTreasureSkillSetConnect>(2, 5002);
    again->setSkillId(502);
    EXPECT_EQ(run(again), "e") << "taken once";
}

TEST_F(GuardianTreasureConnectsServerTest, hostileAnswersReadAsEmptyParts)
{
    struct Case {
        const char* what;
        const char* answer;
        std::size_t rewards;
        bool skill;
        bool skillSet;
    };
    // In the second case the item list has a number, a string and one proper map. The two bad
    // entries are skipped, which leaves one reward, and a list in place of the skill reads as no
    // skill.
    const Case cases[] = {
        { "nothing but the code", R"({"code":1})", 0, false, false },
        { "members of the wrong type",
            R"({"code":1,"user_guardian_treasure":"x","user_guardian":[1],"get_item_list":{"0":5,"1":"x","2":{"reward_id":3,"reward_u_id":6,"reward_num":2}},"get_skill":[],"skill_set_flg":"x"})",
            1, false, false },
        { "a skill and its flag", R"({"code":1,"get_skill":{"skill_id":503,"name":"n"},"skill_set_flg":1})", 0, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fills slot 2 again in each round. Otherwise the check that the slot is empty after the
        // answer would pass without the answer having done anything.
        ASSERT_TRUE(UserGuardianTreasureManager::writeFile({ { "0", VariantMap { { "slot", 2 }, { "guardian_uid", 5002 } } } }));
        // The answer goes into the fault as raw JSON without quotes, so the server gets an object
        // and not a string.
        addFault(std::string(R"({"path":"guardian/treasure_result.php","fault":"answer","answer":)") + c.answer + "}");
        std::string seen;
        GuardianTreasureFinishConnect* result = finish(2, 5002, seen);
        EXPECT_EQ(seen, "s");
        EXPECT_EQ(result->getGetReward().size(), c.rewards);
        EXPECT_EQ(result->getGetSkill() != nullptr, c.skill);
        EXPECT_EQ(result->getSkillSetFlg(), c.skillSet);
        EXPECT_EQ(slots()->getSlot(2), nullptr) << "a missing slot map stores no slot";
        result->removeFromParent();
    }
    addFault(R"({"path":"guardian/download_treasure.php","fault":"answer","answer":{"code":1,"today_guardian_treasure":7}})");
    EXPECT_EQ(run(GuardianTreasureDowmloadController::create()), "s");
    // A number in place of the offers still ends in success and leaves an empty offer list in the
    // file.
    EXPECT_TRUE(engine::RefPtr<GuardianTreasureToday>(GuardianTreasureToday::createWidthFileData())->getTreasureMap().empty());
    addFault(R"({"path":"guardian/treasure_start.php","fault":"answer","answer":{"code":1,"err_day_to_day":"yes"}})");
    std::string callbacks;
    EXPECT_EQ(start(1, 5002, 11, &callbacks), "s");
    EXPECT_EQ(callbacks, "ok") << "a flag that is no boolean reads false";
}

} // namespace
