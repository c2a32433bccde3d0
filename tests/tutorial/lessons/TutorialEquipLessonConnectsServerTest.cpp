// The equipment lesson's requests against the stand-in server: the start's
// stores and its model (without starting a step machine), the power-up's
// post and result, and tables of hostile answers that keep the stores.

#include "equip/EquipScreensTestEnv.h"

#include "tutorial/TutorialController.h"
#include "tutorial/requests/TutorialEquipLessonConnects.h"

#include "avatar/data/AvatarData.h"
#include "core/ServerResponse.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/EquipmentExpTable.h"
#include "ui/PopupError.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The id the request is expected to take up by itself, as no test here sets it on the request.
constexpr std::uint32_t kAvatarId = 2001;

// Sends the lesson's two requests directly, without its screens. run() turns the course of a
// request into a short string, and owned() and owns() read the equipment table, so each test can
// compare both the reported outcome and what was really stored.
class TutorialEquipLessonConnectsServerTest : public equiptest::EquipScreensTestEnv {
protected:
    // "s" success (and "c" the start's own callback before it), "e" the error popup closed by its cancel ("x").
    std::string run(ConnectBase* request)
    {
        std::string seen;
        // The string is local, and the callbacks hold a reference to it. The request therefore has
        // to finish within this call, which the wait below sees to.
        request->setOnFinishedUpdate([&seen] { seen += "s"; });
        request->setOnErr([&seen] { seen += "x"; });
        screen()->addChild(request);
        request->connect();
        // An error popup ends the wait as well, since a failing request calls back only after its
        // popup has been closed.
        EXPECT_TRUE(waitFor([&] { return !seen.empty() || topPopup<PopupError>(); }));
        step(3);
        if (PopupError* popup = topPopup<PopupError>()) {
            // The "e" is noted before the cancel, and the cancel then brings the "x" through the
            // error callback. A declined failure therefore reads "ex".
            seen += "e";
            popup->callbackNo(nullptr);
            step(2);
        }
        return seen;
    }

    static std::vector<std::uint32_t> owned()
    {
        std::vector<std::uint32_t> uids;
        // The order by u_id makes the result fixed, so it can be compared with a literal list.
        for (const VariantMap& row : Database::getInstance()->selectQuery("select u_id from user_equip order by u_id"))
            uids.push_back(static_cast<std::uint32_t>(ServerResponse::getIVal(row, "u_id", 0)));
        return uids;
    }

    static bool owns(std::uint32_t uid)
    {
        for (std::uint32_t u : owned())
            if (u == uid)
                return true;
        return false;
    }
};

TEST_F(TutorialEquipLessonConnectsServerTest, TheStartStoresTheLessonItemsAndKeepsItsModelWithoutAStepMachine)
{
    // Without this the check at the end would prove nothing, as a machine might have been left by
    // an earlier test.
    ASSERT_FALSE(TutorialController::hasInstance());
    auto request = engine::RefPtr<TutorialEquipPowerupStart>(TutorialEquipPowerupStart::create());
    EXPECT_EQ(request->getAvatarId(), kAvatarId);
    std::string seen;
    request->setOnSuccessCallback([&seen] { seen += "c"; });
    // The "c" goes straight into this string while run() is at work, and the marks from run() are
    // added when it returns. A success with both callbacks therefore reads "cs".
    seen += run(request.get());
    EXPECT_EQ(seen, "cs");
    TutorialEquipChangeModel* model = request->getTutorialEquipChangeModel();
    ASSERT_NE(model, nullptr);
    // An unreadable uid comes out as 0, so nonzero uids are asked for first and then looked up
    // among the stored items.
    EXPECT_NE(model->getBaseEquipUid(), 0u);
    EXPECT_NE(model->getMaterialEquipUid(), 0u);
    EXPECT_TRUE(owns(model->getBaseEquipUid()));
    EXPECT_TRUE(owns(model->getMaterialEquipUid()));
    EXPECT_FALSE(EquipmentExpTable::readData().empty());
    EXPECT_FALSE(AvatarData::readAppearance().empty());
    EXPECT_FALSE(EquipmentData::readAvatarEquip(kAvatarId).empty());
    // The lesson runs after the beginning tutorial: asking for a machine would start one and lock the back key.
    EXPECT_FALSE(TutorialController::hasInstance());
}

TEST_F(TutorialEquipLessonConnectsServerTest, ThePowerupPostsTheLessonItemsAndUsesUpTheMaterialOnce)
{
    auto start = engine::RefPtr<TutorialEquipPowerupStart>(TutorialEquipPowerupStart::create());
    // The start has to run first, because it stores the two items and names them in its model. No
    // success callback is set here, so the string is "s" alone.
    ASSERT_EQ(run(start.get()), "s");
    const std::uint32_t base = start->getTutorialEquipChangeModel()->getBaseEquipUid();
    const std::uint32_t material = start->getTutorialEquipChangeModel()->getMaterialEquipUid();
    // The second round sends the same request when its material is already used up. It must
    // succeed again and leave the base in place. The round also serves as the index of the post in
    // the log.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first" : "resent");
        auto power = engine::RefPtr<TutorialEquipPowerupConnect>(TutorialEquipPowerupConnect::create());
        power->setBaseId(base);
        power->setMaterial({ material });
        EXPECT_EQ(run(power.get()), "s");
        EXPECT_EQ(ServerResponse::getString(postedParams(TutorialEquipPowerupConnect::kPath, round), "base_id", ""), std::to_string(base));
        EXPECT_EQ(ServerResponse::getString(postedParams(TutorialEquipPowerupConnect::kPath, round), "material_list", ""),
            std::to_string(material));
        // The lesson's power-up has a fixed outcome, without a big success.
        EXPECT_EQ(power->getEquipPowerupResultInfo().bigSuccess, 0);
        EXPECT_TRUE(owns(base));
        EXPECT_FALSE(owns(material));
    }
}

TEST_F(TutorialEquipLessonConnectsServerTest, ThePowerupJoinsItsMaterialsAndReadsTheResult)
{
    // One row gives the materials to send and the scripted answer, then the joined text expected
    // in the post and the two values expected from the result.
    struct Case {
        std::vector<std::uint32_t> material;
        const char* answer;
        const char* posted;
        std::uint8_t big;
        std::vector<std::uint8_t> effects;
    };
    // The effects come back in ascending order, so "3,1,2" reads as 1, 2, 3. An answer without
    // effects, with an empty text or with a list instead of a text gives the single effect 0. The
    // last row sends 4294967295, the largest 32-bit value, which must not turn negative in the
    // post.
    const std::vector<Case> cases {
        { { 7 }, R"({"code": 1, "big_success": 2, "add_effect": "3,1,2"})", "7", 2, { 1, 2, 3 } },
        { { 7, 8, 9 }, R"({"code": 1})", "7,8,9", 0, { 0 } },
        { {}, R"({"code": 1, "big_success": "x", "add_effect": [5]})", "", 0, { 0 } },
        { { 4294967295u }, R"({"code": 1, "big_success": 1, "add_effect": ""})", "4294967295", 1, { 0 } },
    };
    std::size_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        scriptAnswer(TutorialEquipPowerupConnect::kPath, c.answer);
        auto power = engine::RefPtr<TutorialEquipPowerupConnect>(TutorialEquipPowerupConnect::create());
        power->setBaseId(11);
        power->setMaterial(c.material);
        EXPECT_EQ(run(power.get()), "s");
        EXPECT_EQ(ServerResponse::getString(postedParams(TutorialEquipPowerupConnect::kPath, index++), "material_list", "<none>"), c.posted);
        EXPECT_EQ(power->getEquipPowerupResultInfo().bigSuccess, c.big);
        EXPECT_EQ(power->getEquipPowerupResultInfo().addEffects, c.effects);
    }
}

// Sections that are missing or of the wrong type keep their stores; uids that
// cannot name an item read as 0; an unknown code writes nothing.
TEST_F(TutorialEquipLessonConnectsServerTest, HostileAnswersKeepTheStores)
{
    // One item and one worn weapon are stored beforehand. Each case must leave exactly these
    // behind, which shows that a bad answer neither clears nor overwrites them.
    ASSERT_TRUE(EquipmentData::writeUserEquipment(VariantMap { { "0", VariantMap { { "u_id", 11 }, { "equip_id", 1001 } } } }));
    ASSERT_TRUE(AvatarData::writeAppearance(VariantMap { { "weapon", 1001 } }));
    // The seen text is the one expected from the start request. The two uids are those its model
    // should hold, with 0 also standing for no model at all.
    struct Case {
        const char* name;
        const char* answer;
        const char* seen;
        std::uint32_t base;
        std::uint32_t material;
    };
    // An answer with code 1 succeeds however broken its sections are, while code 555 or a text as
    // code fails with "ex". Among the uids "abc" and -4 read as 0, "12" reads as 12, and 1e300 is
    // held at 2147483647, the largest signed 32-bit value.
    const std::vector<Case> cases {
        { "empty object", R"({"code": 1})", "cs", 0, 0 },
        { "sections as text", R"({"code": 1, "user_equipment": "x", "avatar_appearance": "y", "tutorial_equip_change": "z"})", "cs", 0, 0 },
        { "sections as lists", R"({"code": 1, "user_equipment": [1], "equip_exp_table": [2], "tutorial_equip_change": [3]})", "cs", 0, 0 },
        { "uids as text, negative", R"({"code": 1, "tutorial_equip_change": {"base_equip_uid": "abc", "material_equip_uid": -4}})", "cs", 0, 0 },
        { "uids huge and as decimal texts", R"({"code": 1, "tutorial_equip_change": {"base_equip_uid": 1e300, "material_equip_uid": "12"}})", "cs",
            2147483647u, 12 },
        { "unknown code", R"({"code": 555, "user_equipment": {}, "tutorial_equip_change": {"base_equip_uid": 5}})", "ex", 0, 0 },
        { "code as text", R"({"code": "abc", "user_equipment": {}})", "ex", 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scriptAnswer(TutorialEquipPowerupStart::kPath, c.answer);
        auto request = engine::RefPtr<TutorialEquipPowerupStart>(TutorialEquipPowerupStart::create());
        std::string seen;
        request->setOnSuccessCallback([&seen] { seen += "c"; });
        seen += run(request.get());
        EXPECT_EQ(seen, c.seen);
        TutorialEquipChangeModel* model = request->getTutorialEquipChangeModel();
        // A failed start may have no model, which is counted as 0 so that one comparison serves
        // both outcomes.
        EXPECT_EQ(model ? model->getBaseEquipUid() : 0u, c.base);
        EXPECT_EQ(model ? model->getMaterialEquipUid() : 0u, c.material);
        EXPECT_EQ(owned(), std::vector<std::uint32_t> { 11 });
        EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAppearance(), "weapon", 0), 1001);

        // The same answer now goes to the power-up, whose reading of it must not touch the stored
        // items either.
        scriptAnswer(TutorialEquipPowerupConnect::kPath, c.answer);
        auto power = engine::RefPtr<TutorialEquipPowerupConnect>(TutorialEquipPowerupConnect::create());
        power->setBaseId(11);
        power->setMaterial({ 12 });
        // No success callback is set on this request, so the start's "cs" corresponds to "s" here.
        // A failure reads "ex" for both.
        EXPECT_EQ(run(power.get()), std::string(c.seen) == "cs" ? "s" : "ex");
        EXPECT_EQ(owned(), std::vector<std::uint32_t> { 11 });
    }
}

} // namespace
