// The guardian battle lesson's requests against the stand-in server: the lent
// guardian in place of the table and the own ones back at the end, the
// waiting screen's opponents, the lesson battle's start data as a model, and
// tables of hostile answers for each.

#include "guardian/requests/GuardianServerFixture.h"

#include "guardian/data/MyUserGuardianManager.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "tutorial/requests/TutorialGuardianLessonConnects.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class TutorialGuardianLessonConnectsServerTest : public guardian_test::GuardianServerFixture {
protected:
    void SetUp() override
    {
        GuardianServerFixture::SetUp();
        seedTable();
    }

    // The seeded ids 6001 and 6002 differ from the lent 90001 and from the 5001 and 5002 given at
    // the end, so the ids alone tell which answer wrote the table last, or that none did.
    static void seedTable()
    {
        const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        ASSERT_TRUE(manager->replaceAllData(VariantMap { { "0", VariantMap { { "u_id", 6001 }, { "main_flg", 1 } } },
            { "1", VariantMap { { "u_id", 6002 }, { "main_flg", 0 } } } }));
    }

    // A new manager is made for each reading, so the ids come from what was stored and not from
    // the state of the object that wrote it. The comparisons count on ascending ids.
    static std::vector<std::uint32_t> tableUids()
    {
        const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        std::vector<std::uint32_t> uids;
        for (const auto& row : manager->getAllData())
            uids.push_back(row.first);
        return uids;
    }

    // The success callback adds "c" while the request runs, and the letters run returns are added
    // after it: "cs" means the callback came first and the request then ended well, a lone "e" or
    // "r" that it was never called. It fits only requests whose success callback takes no
    // argument.
    template <class Request> std::string runPlain()
    {
        Request* request = Request::create();
        std::string seen;
        request->setOnSuccessCallback([&seen] { seen += "c"; });
        seen += run(request);
        return seen;
    }
};

TEST_F(TutorialGuardianLessonConnectsServerTest, TheLentGuardianReplacesTheTableAndTheEndGivesTheOwnOnesBack)
{
    EXPECT_EQ(runPlain<TutorialInitGuardianBattleGetDummyGuardian>(), "cs");
    // The lent guardian stands alone: the answer replaces the seeded rows and is not merged with
    // them.
    EXPECT_EQ(tableUids(), (std::vector<std::uint32_t> { 90001 }));
    const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
    EXPECT_EQ(manager->getMainUid(), 90001u);

    EXPECT_EQ(runPlain<TutorialGuardianFinishConnect>(), "cs");
    // The own guardians come from the server's answer, not from a copy put aside on the device;
    // otherwise 6001 and 6002 would be back.
    EXPECT_EQ(tableUids(), (std::vector<std::uint32_t> { 5001, 5002 }));
}

// A broken or empty guardian list never empties the table nor half-writes it.
TEST_F(TutorialGuardianLessonConnectsServerTest, HostileGuardianAnswersKeepTheTable)
{
    // An answer with a good code but no usable row still ends in "cs", so success alone does not
    // tell that the table was replaced. For example, rows with u_id 0 and "abc" are both dropped,
    // which leaves nothing to write.
    struct Case {
        const char* name;
        const char* answer;
        const char* seen;
    };
    const std::vector<Case> cases {
        { "empty list", R"({"code": 1, "user_guardian": {}})", "cs" },
        { "no list", R"({"code": 1})", "cs" },
        { "list as text", R"({"code": 1, "user_guardian": "x"})", "cs" },
        { "list as a list", R"({"code": 1, "user_guardian": [1, 2]})", "cs" },
        { "no row among the members", R"({"code": 1, "user_guardian": {"0": 5, "1": "x"}})", "cs" },
        { "rows without ids", R"({"code": 1, "user_guardian": {"0": {"u_id": 0}, "1": {"u_id": "abc"}}})", "cs" },
        { "unknown code", R"({"code": 555, "user_guardian": {"0": {"u_id": 7}}})", "e" },
        { "code as text", R"({"code": "abc", "user_guardian": {"0": {"u_id": 7}}})", "e" },
        { "no code", R"({"user_guardian": {"0": {"u_id": 7}}})", "r" },
    };
    for (const char* path : { TutorialInitGuardianBattleGetDummyGuardian::kPath, TutorialGuardianFinishConnect::kPath }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(path) + ": " + c.name);
            scriptAnswer(path, c.answer);
            // The request type is a template argument and cannot follow the path at run time, so
            // the path picks the call. It is compared as a string because comparing the two
            // pointers would compare addresses.
            const std::string seen = std::string(path) == TutorialGuardianFinishConnect::kPath
                ? runPlain<TutorialGuardianFinishConnect>()
                : runPlain<TutorialInitGuardianBattleGetDummyGuardian>();
            EXPECT_EQ(seen, c.seen);
            // The table is seeded once for all cases, so a row that one answer let in would also
            // fail the cases after it.
            EXPECT_EQ(tableUids(), (std::vector<std::uint32_t> { 6001, 6002 }));
        }
    }
}

TEST_F(TutorialGuardianLessonConnectsServerTest, TheOpponentsComeInTheAnswersOrderWithoutNames)
{
    struct Case {
        const char* name;
        std::string answer; // empty: the server's own
        // The ids expected after conversion. A member that is no map is left out, but a map whose
        // u_id is "abc" stays with id 0, hence 4 and 0. An id of 1e300 is held at 2147483647, the
        // largest 32-bit value, and -5 passes unchanged.
        std::vector<std::int32_t> ids;
    };
    const std::vector<Case> cases {
        { "the server's", "", { 8101, 8102, 8103 } },
        { "members that are no map left out",
            R"({"code": 1, "ready_npc": {"0": {"u_id": 4, "img_id": 9, "tribe_id": 2}, "1": "x", "2": [1], "3": {"u_id": "abc"}}})",
            { 4, 0 } },
        { "no list", R"({"code": 1})", {} },
        { "list as text", R"({"code": 1, "ready_npc": "x"})", {} },
        { "negative and huge ids", R"({"code": 1, "ready_npc": {"0": {"u_id": -5}, "1": {"u_id": 1e300}}})",
            { -5, 2147483647 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.answer.empty())
            scriptAnswer(TutorialInitGuardianBattleReadyGetNpcConnect::kPath, c.answer);
        auto* request = TutorialInitGuardianBattleReadyGetNpcConnect::create();
        TutorialInitGuardianBattleReadyGetNpcConnect::EntryList got;
        bool called = false;
        request->setOnSuccessCallback([&](TutorialInitGuardianBattleReadyGetNpcConnect::EntryList list) {
            got = std::move(list);
            called = true;
        });
        // Only "s" here, since this callback sets a flag and adds no letter to the trace.
        EXPECT_EQ(run(request), "s");
        // Two cases expect an empty list, and an untouched one would look the same; the flag
        // proves that the callback ran.
        ASSERT_TRUE(called);
        std::vector<std::int32_t> ids;
        for (const auto& entry : got) {
            ids.push_back(entry.ownId);
            // The rows carry a single id, u_id, which fills both the own and the avatar id.
            EXPECT_EQ(entry.avatarId, entry.ownId);
            EXPECT_TRUE(entry.ownName.empty());
        }
        EXPECT_EQ(ids, c.ids);
        if (c.answer.empty()) {
            EXPECT_EQ(got[1].imgId, 102);
            EXPECT_EQ(got[1].tribeId, 2);
        }
        // The answer's empty guardian list keeps the table.
        EXPECT_EQ(tableUids(), (std::vector<std::uint32_t> { 6001, 6002 }));
    }
}

TEST_F(TutorialGuardianLessonConnectsServerTest, TheStartDataBecomesALocalBattleHostedByThePlayer)
{
    auto* request = TutorialGuardianBattleDownloadConnect::create();
    GuardianBattleMainModel* model = nullptr;
    request->setOnSuccessCallback([&](GuardianBattleMainModel* made) { model = made; });
    EXPECT_EQ(run(request), "s");
    ASSERT_NE(model, nullptr);
    // The callback gets the same object that the request keeps. The local pointer holds no
    // reference of its own, so the model is read while the request still has it.
    EXPECT_EQ(model, request->getModel());
    EXPECT_EQ(model->getEntryId(), 1);
    EXPECT_TRUE(model->getHost());
    EXPECT_TRUE(model->getLocalFlg());
    EXPECT_FALSE(model->getRoomName().empty());
}

// Start data the battle cannot be played from offers the retry and makes no model.
TEST_F(TutorialGuardianLessonConnectsServerTest, UnplayableStartDataIsAnErrorToRetry)
{
    // The own_entry map leads from the player's id, 1001 here, to a place in the battle. With
    // {"7": 1} the player has no place, and with {"1001": 9} the place lies outside the battle;
    // either one stops the model from being made, even though the room name is there.
    const std::vector<std::pair<const char*, const char*>> cases {
        { "empty object", R"({"code": 1})" },
        { "no room name",
            R"({"code": 1, "base_data": {}, "own_entry": {"1001": 1}, "guardian_battle_char": {}, "guardian_battle_player": {}, "guardian_battle_group": {}})" },
        { "not this player's battle",
            R"({"code": 1, "base_data": {"room_name": "r"}, "own_entry": {"7": 1}, "guardian_battle_char": {}, "guardian_battle_player": {}, "guardian_battle_group": {}})" },
        { "entry out of range",
            R"({"code": 1, "base_data": {"room_name": "r"}, "own_entry": {"1001": 9}, "guardian_battle_char": {}, "guardian_battle_player": {}, "guardian_battle_group": {}})" },
        { "characters as text",
            R"({"code": 1, "base_data": {"room_name": "r"}, "own_entry": {"1001": 1}, "guardian_battle_char": "x", "guardian_battle_player": {}, "guardian_battle_group": {}})" },
        { "unknown code", R"({"code": 555})" },
    };
    for (const auto& [name, answer] : cases) {
        SCOPED_TRACE(name);
        scriptAnswer(TutorialGuardianBattleDownloadConnect::kPath, answer);
        auto* request = TutorialGuardianBattleDownloadConnect::create();
        request->setEndRemoveFlg(true);
        bool called = false;
        request->setOnSuccessCallback([&](GuardianBattleMainModel*) { called = true; });
        EXPECT_EQ(run(request), "e");
        // The error must not reach the success callback, not even with a null model, so a caller
        // may use the model it is given.
        EXPECT_FALSE(called);
        EXPECT_EQ(request->getModel(), nullptr);
        // After an error the request stays for its retry, so it is taken out by hand before the
        // next case. This comes last because the request may be freed here, and getModel is read
        // from it just above.
        request->removeFromParentAndCleanup(true);
    }
}

} // namespace
