// The evolution, feeding and farewell requests against the stand-in server
// (whose known avatar also owns guardian 5003 at its cap, the fire soul 6
// and the food 20): what they send, what they store, that nothing goes out
// without its inputs, that each acts once when resent after a cut, and that
// hostile answers keep what is stored.

#include "guardian/requests/GuardianServerFixture.h"

#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/requests/GuardianEvolveUpdateController.h"
#include "guardian/requests/GuardianFoodUpdateController.h"
#include "guardian/requests/GuardianSaleUpdateController.h"

#include "avatar/data/UserAvatar.h"
#include "core/ServerResponse.h"
#include "reward/data/UserItem.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr std::uint32_t kOwnId = guardian_test::GuardianServerFixture::kOwnId;
constexpr std::uint32_t kAvatarId = guardian_test::GuardianServerFixture::kAvatarId;

// Ids are cast because the map holds signed 32-bit integers. The starting emotionally of 20 is the
// base for the feeding sum below, and no img_id is set.
VariantMap row(std::uint32_t uid, std::uint32_t kind, std::int32_t lv)
{
    return VariantMap { { "u_id", static_cast<std::int32_t>(uid) }, { "guardian_id", static_cast<std::int32_t>(kind) },
        { "own_id", static_cast<std::int32_t>(kOwnId) }, { "avatar_id", static_cast<std::int32_t>(kAvatarId) }, { "lv", lv },
        { "name", "ペルモ" }, { "emotionally", 20 }, { "motivation", 40 } };
}

class GuardianCareRequestsServerTest : public guardian_test::GuardianServerFixture {
protected:
    // Runs once for the suite, so the tests share one server. Tests that need its first state back
    // within their body ask for a reset.
    static void SetUpTestSuite() { startServer({ "--guardian-care" }); }

    void SetUp() override
    {
        GuardianServerFixture::SetUp();
        // The rows outlive this manager object: owned() creates another one and still finds them.
        const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        // A fatal failure here keeps the test body from running, since every test works on
        // guardian 5003.
        ASSERT_TRUE(manager->addSetData({ { "0", row(5001, 101, 12) }, { "1", row(5003, 101, 30) } }));
        // Later item checks count from these amounts: 5 of item 6 and 12 of item 20.
        UserItem::getInstance()->setAllData({ { "0", VariantMap { { "item_id", 6 }, { "num", 5 } } },
            { "1", VariantMap { { "item_id", 20 }, { "num", 12 } } } });
    }

    // Reads the store again on each call, so a check after a request sees what the answer changed.
    // A guardian that is gone comes back as a null pointer, which the farewell test relies on.
    static engine::RefPtr<UserGuardian> owned(std::uint32_t uid)
    {
        const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        return engine::RefPtr<UserGuardian>(manager->getData(uid, false));
    }
    // The index counts the requests sent to the path from 0, so 1 is the resend after a cut. at()
    // throws if fewer went out, and an answer without a code reads as 0.
    static std::int32_t answerCode(const std::string& path, std::size_t index)
    {
        return ServerResponse::getIVal(ServerResponse::getMap(httpLog(path).at(index), "answer"), "code", 0);
    }
};

TEST_F(GuardianCareRequestsServerTest, anEvolutionStoresTheNewFormAndAResendAfterACutIsRefused)
{
    GuardianEvolveUpdateController* none = GuardianEvolveUpdateController::create();
    // The false tells run that no request is expected; the empty log then confirms it.
    run(none, false);
    EXPECT_TRUE(httpLog(GuardianEvolveUpdateController::kPath).empty()) << "no guardian, no request";

    addFault(R"({"path":"guardian/evolve.php","fault":"cut"})");
    GuardianEvolveUpdateController* evolve = GuardianEvolveUpdateController::create();
    evolve->setTarget(owned(5003).get());
    evolve->setStayImgFlg(true);
    // run gives "r" when the answer is lost, "s" on success and "e" on a refusal. The server has
    // already evolved the guardian by now, which is why the resend is refused.
    EXPECT_EQ(run(evolve), "r");
    EXPECT_EQ(resendRefused(), "e");
    const VariantMap sent = postedParams(GuardianEvolveUpdateController::kPath);
    EXPECT_EQ(ServerResponse::getIVal(sent, "guardian_uid", 0), 5003);
    EXPECT_EQ(ServerResponse::getIVal(sent, "guardian_id", 0), 101);
    EXPECT_EQ(ServerResponse::getIVal(sent, "stay_img_flg", 0), 1);
    EXPECT_EQ(answerCode(GuardianEvolveUpdateController::kPath, 1), 900) << "the resend names the old kind";
    // The cut lost the answer: nothing was stored.
    EXPECT_EQ(owned(5003)->getGuardianId(), 101u);

    GuardianEvolveUpdateController* again = GuardianEvolveUpdateController::create();
    // Built apart from the store with the old kind 101. A new request naming that kind is refused
    // as well, so the refusal comes from the server's state and not from the resend.
    engine::RefPtr<UserGuardian> stale(UserGuardian::create());
    stale->setData(row(5003, 101, 30));
    again->setTarget(stale.get());
    EXPECT_EQ(run(again), "e") << "evolved once already";

    // A fresh world: the evolution lands with the look kept.
    control("POST", "reset", R"({"state": true})");
    // The client's rows need no reset: no earlier attempt stored anything, so 5003 is still kind
    // 101 here and matches the fresh server.
    GuardianEvolveUpdateController* fresh = GuardianEvolveUpdateController::create();
    fresh->setTarget(owned(5003).get());
    fresh->setStayImgFlg(true);
    EXPECT_EQ(run(fresh), "s");
    EXPECT_EQ(owned(5003)->getGuardianId(), 102u);
    // The kind moves to 102 while the image stays at the old kind's 101, as setStayImgFlg asked.
    EXPECT_EQ(owned(5003)->getImgId(), 101u);
    // Three of the five held were used.
    EXPECT_EQ(UserItem::getInstance()->getNum(6), 2);
    EXPECT_EQ(UserAvatar::createWithNowAvatar()->getMoney(), 200u);
}

TEST_F(GuardianCareRequestsServerTest, aFeedingNeedsAllItsInputsAndTakesTheFoodOnceAfterACut)
{
    // Passing false for target leaves the guardian unset, so each input can be left out on its
    // own.
    const std::function<GuardianFoodUpdateController*(std::int32_t, std::int32_t, bool)> make
        = [](std::int32_t item, std::int32_t num, bool target) {
              GuardianFoodUpdateController* food = GuardianFoodUpdateController::create();
              food->setItemId(item);
              food->setNum(num);
              if (target)
                  food->setTarget(owned(5003).get());
              return food;
          };
    // Each of these three runs lacks one input: first the count, then the item, then the guardian.
    run(make(20, 0, true), false);
    run(make(0, 3, true), false);
    run(make(20, 3, false), false);
    EXPECT_TRUE(httpLog(GuardianFoodUpdateController::kPath).empty()) << "a count of 0 never sends";

    addFault(R"({"path":"guardian/food.php","fault":"cut"})");
    GuardianFoodUpdateController* food = make(20, 3, true);
    EXPECT_EQ(run(food), "r");
    EXPECT_EQ(resendRefused(), "e");
    const auto log = httpLog(GuardianFoodUpdateController::kPath);
    // Fatal, because both entries are indexed below: the first request and its resend.
    ASSERT_EQ(log.size(), 2u);
    const VariantMap first = ServerResponse::getMap(log[0], "params");
    EXPECT_EQ(ServerResponse::getIVal(first, "guardian_uid", 0), 5003);
    EXPECT_EQ(ServerResponse::getIVal(first, "num", 0), 3);
    EXPECT_EQ(ServerResponse::getIVal(first, "item_id", 0), 20);
    // Both requests must carry the same key; it is what lets the server recognise the second as a
    // repeat and not take the food twice.
    EXPECT_EQ(ServerResponse::getString(first, "request_key", ""), food->getRequestKey());
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(log[1], "params"), "request_key", ""), food->getRequestKey());
    EXPECT_EQ(answerCode(GuardianFoodUpdateController::kPath, 1), 900) << "the resend is told from a second feeding";
    // This controller is never run, so its key can be read without sending. A key shared between
    // controllers would make a real second feeding look like a resend.
    EXPECT_NE(make(20, 1, true)->getRequestKey(), food->getRequestKey());

    // A second feeding is a new request: it lands, items and row stored.
    EXPECT_EQ(run(make(20, 2, true)), "s");
    // The lost feeding still took 3 on the server. The stored 7 must therefore come from the
    // answer; subtracting 2 from the client's own 12 would leave 10.
    EXPECT_EQ(UserItem::getInstance()->getNum(20), 12 - 3 - 2);
    // Likewise 57 includes the gain of 22 from the feeding whose answer was lost, on top of the 15
    // from this one.
    EXPECT_EQ(owned(5003)->getEmotionally(), 20 + 22 + 15);
}

TEST_F(GuardianCareRequestsServerTest, aFarewellDeletesOnlyTheSoldRowsAfterSuccessAndOnce)
{
    GuardianSaleUpdateController* none = GuardianSaleUpdateController::create();
    // A list holding just a null counts as nothing to sell.
    none->setSaleVector({ nullptr });
    run(none, false);
    EXPECT_TRUE(httpLog(GuardianSaleUpdateController::kPath).empty());

    addFault(R"({"path":"guardian/sale.php","fault":"cut"})");
    GuardianSaleUpdateController* sale = GuardianSaleUpdateController::create();
    sale->setSaleVector({ owned(5003).get() });
    EXPECT_EQ(run(sale), "r");
    EXPECT_NE(owned(5003).get(), nullptr) << "rows go only after success";
    EXPECT_EQ(resendRefused(), "e");
    EXPECT_EQ(answerCode(GuardianSaleUpdateController::kPath, 1), 900) << "the guardian left with the lost answer";
    // The guardians to sell go out as a map from position to uid, here "0" to 5003.
    const VariantMap sent = ServerResponse::getMap(postedParams(GuardianSaleUpdateController::kPath), "sale_map");
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(ServerResponse::getIVal(sent, "0", 0), 5003);

    // The server let 5003 go during the cut request, so it must be restored before the same
    // guardian can be sold again. The client still has its row.
    control("POST", "reset", R"({"state": true})");
    GuardianSaleUpdateController* fresh = GuardianSaleUpdateController::create();
    fresh->setSaleVector({ owned(5003).get() });
    EXPECT_EQ(run(fresh), "s");
    EXPECT_EQ(owned(5003).get(), nullptr);
    EXPECT_NE(owned(5001).get(), nullptr);
    // The 7 matches the reward count for level 30: floor(30 / 10) * 2 + 1.
    EXPECT_EQ(UserItem::getInstance()->getNum(6), 5 + 7);
    EXPECT_EQ(UserAvatar::createWithNowAvatar()->getRecyclePoint(), 300u + 1u) << "one point for a normal R over the 300 held";
}

TEST_F(GuardianCareRequestsServerTest, HostileAnswersKeepWhatIsStored)
{
    // Each answer is a success; what it lacks or breaks is not stored.
    const char* const answers[] = {
        R"({"code":1})",
        R"({"code":1,"user_item":"x","user_guardian":7,"avatar_data":[],"sell_list":"5001"})",
        R"({"code":1,"user_item":null,"user_guardian":{"0":{"name":"no uid"}},"sell_list":{"0":5001,"1":-3,"2":"x"}})",
        R"({"code":1,"sell_list":{"0":"5001","1":{"u_id":5001},"2":4294967295}})",
    };
    // The answers go from no fields at all, through wrong types and a row without a uid, to uids
    // given as text, as a nested map or beyond the signed 32-bit range. Each is tried on all three
    // requests, which makes twelve passes.
    for (const char* answer : answers) {
        // Adds the answer text to any failure in this pass, as the messages below name just the
        // path.
        SCOPED_TRACE(answer);
        for (const char* path : { GuardianFoodUpdateController::kPath, GuardianSaleUpdateController::kPath,
                 GuardianEvolveUpdateController::kPath }) {
            control("POST", "reset", R"({"state": true})");
            scriptAnswer(path, answer);
            ConnectBase* request = nullptr;
            // Converted to std::string because comparing two const char pointers would compare
            // addresses, not text.
            if (std::string(path) == GuardianFoodUpdateController::kPath) {
                GuardianFoodUpdateController* food = GuardianFoodUpdateController::create();
                food->setTarget(owned(5003).get());
                food->setItemId(20);
                food->setNum(1);
                request = food;
            } else if (std::string(path) == GuardianSaleUpdateController::kPath) {
                GuardianSaleUpdateController* sale = GuardianSaleUpdateController::create();
                sale->setSaleVector({ owned(5003).get() });
                request = sale;
            } else {
                GuardianEvolveUpdateController* evolve = GuardianEvolveUpdateController::create();
                evolve->setTarget(owned(5003).get());
                request = evolve;
            }
            // Code 1 alone decides success; unusable fields beside it don't turn the result into
            // an error.
            EXPECT_EQ(run(request), "s");
            EXPECT_EQ(UserItem::getInstance()->getNum(6), 5) << path;
            // The feeding asked for one of item 20, yet the count stays at 12: without a usable
            // user_item the client deducts nothing by itself.
            EXPECT_EQ(UserItem::getInstance()->getNum(20), 12) << path;
            // Some answers list 5001 in sell_list although 5003 was the one sold, so being listed
            // is not enough to delete a row.
            EXPECT_NE(owned(5001).get(), nullptr) << path << ": a guardian not sold stays";
            // The reverse also holds: 5003 was sold but is not listed, so its row stays. The check
            // is fatal because the next line dereferences it, and later passes need the row as
            // their target.
            ASSERT_NE(owned(5003).get(), nullptr) << path;
            EXPECT_EQ(owned(5003)->getGuardianId(), 101u) << path;
        }
    }
}

} // namespace
