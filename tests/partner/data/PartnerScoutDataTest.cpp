// The scout records: which member the player is, the guardian lists keyed by
// slot (hostile keys dropped), the log's motivations and rewards, and the
// adviser's texts drawn from a seeded generator.

#include "partner/PartnerTestEnv.h"
#include "partner/data/PartnerScoutData.h"

#include "guardian/data/UserGuardian.h"

#include "engine/Random.h"

#include <set>
#include <vector>

using namespace partnertest;

namespace {

class PartnerScoutDataTest : public PartnerTest {
protected:
    // Each test fills these singletons, so they are dropped before the shared teardown to keep one
    // test's records out of the next.
    void TearDown() override
    {
        PartnerScoutData::delInstance();
        PartnerScoutGuardianData::delInstance();
        PartnerScoutLogsData::delInstance();
        PartnerScoutNpcData::delInstance();
        PartnerTest::TearDown();
    }
    // A null slot is reported as 9999, which keeps it apart from a slot that holds a guardian with
    // id 0, and lets a comparison fail where a dereference would crash.
    static std::vector<std::uint32_t> ids(const PartnerScoutGuardians& guardians)
    {
        std::vector<std::uint32_t> out;
        for (const auto& guardian : guardians)
            out.push_back(guardian ? guardian->getGuardianId() : 9999);
        return out;
    }
};

TEST_F(PartnerScoutDataTest, TheGoalMissesWhatTheTwoInvestmentsLackAndHostileAmountsCannotWrap)
{
    PartnerScoutData* scout = PartnerScoutData::getInstance();
    // Set before the data so that the check below can tell whether setData touches it.
    scout->setResultFlg(true);
    // 258 is 256 + 2, so 8 bits keep 2. The invite amount comes as text and still counts: 20 + 30
    // = 50, which leaves 100 - 50 = 50 to the goal.
    scout->setData(json(R"({"area_id": 258, "request_investment": 20, "invite_investment": "30", "investment_max": 100})"));
    EXPECT_EQ(scout->getData().area_id, 2) << "kept in 8 bits";
    EXPECT_EQ(scout->getTotalInvestment(), 50);
    EXPECT_EQ(scout->getGoalInvestment(), 50);
    EXPECT_TRUE(scout->getResultFlg()) << "the data leaves the result flag";
    // Twice 2147483647 is 4294967294, which does not fit a signed 32-bit sum, so the total has to
    // be 64 bits wide. The goal, -5 minus that total, stays negative.
    scout->setData(json(R"({"request_investment": 2147483647, "invite_investment": 2147483647, "investment_max": -5})"));
    EXPECT_EQ(scout->getTotalInvestment(), 4294967294LL);
    EXPECT_LT(scout->getGoalInvestment(), 0);
    // An empty map resets the amounts, so the goal is 0 - 0 and nothing of the large values above
    // remains.
    scout->setData(VariantMap {});
    EXPECT_EQ(scout->getGoalInvestment(), 0);
}

TEST_F(PartnerScoutDataTest, GuardianListsTakeTheirSlotsAndDropHostileKeys)
{
    struct Case {
        const char* name;
        const char* list;
        std::vector<std::uint32_t> expected;
    };
    // The list gets as many slots as the map has entries, and a record lands in the slot its key
    // names. Slots that no record reaches hold a guardian with id 0. Three entries with the keys
    // "a", "-1" and "0" therefore give 9, 0, 0: one key fits and the other two are dropped, yet
    // they still count for the size. A text key must not read as 0, or "a" would compete for the
    // first slot.
    const Case cases[] = {
        { "in order", R"({"0": {"guardian_id": 101}, "1": {"guardian_id": 0}, "2": {"guardian_id": 103}})", { 101, 0, 103 } },
        { "a gap: sized to two, the key 2 falls out", R"({"0": {"guardian_id": 101}, "2": {"guardian_id": 103}})", { 101, 0 } },
        { "keys out of order", R"({"1": {"guardian_id": 102}, "0": {"guardian_id": 101}})", { 101, 102 } },
        { "text and negative keys", R"({"a": {"guardian_id": 7}, "-1": {"guardian_id": 8}, "0": {"guardian_id": 9}})", { 9, 0, 0 } },
        { "a huge key", R"({"99999999999999999999": {"guardian_id": 7}})", { 0 } },
        { "not maps", R"({"0": 5, "1": "x"})", { 0, 0 } },
        { "empty", R"({})", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(PartnerScoutGuardianData::readGuardians(json(c.list))), c.expected) << c.name;
    // Even an entry of the wrong type gets a guardian object, so callers can use a slot without a
    // null check.
    EXPECT_TRUE(PartnerScoutGuardianData::readGuardians(json(R"({"0": []})")).at(0)) << "no null slot";
}

TEST_F(PartnerScoutDataTest, ThePlayersSideIsTheRequestOneOnlyWhenAccountAndAvatarMatch)
{
    struct Case {
        std::uint32_t own;
        std::uint32_t avatar;
        std::uint32_t ownGuardian;
    };
    // In the second and third row one id matches and the other does not, and the player is then
    // taken for the invited member.
    for (const Case& c : { Case { kOwnAccount, kOwnAvatar, 1 }, Case { kOwnAccount, 9, 2 }, Case { 9, kOwnAvatar, 2 } }) {
        // The invite ids 5 and 6 belong to neither the player nor a case, so the invite side is
        // chosen because the request side does not match, not because its own ids do.
        PartnerScoutGuardianData::getInstance()->setData(json("{\"request_own_id\": " + std::to_string(c.own)
            + R"(, "request_avatar_id": )" + std::to_string(c.avatar) + R"(, "request_guardian_data": {"0": {"guardian_id": 1}},
            "invite_own_id": 5, "invite_avatar_id": 6, "invite_guardian_data": {"0": {"guardian_id": 2}}})"));
        const auto own = PartnerScoutGuardianData::getInstance()->getGuardianKindData(PartnerScoutGuardianData::Own);
        const auto other = PartnerScoutGuardianData::getInstance()->getGuardianKindData(PartnerScoutGuardianData::Other);
        EXPECT_EQ(ids(own), std::vector<std::uint32_t> { c.ownGuardian }) << c.own << "/" << c.avatar;
        // The guardians are 1 and 2, so 3 minus one of them is the other: own 1 expects 2 on the
        // other side.
        EXPECT_EQ(ids(other), std::vector<std::uint32_t> { 3 - c.ownGuardian }) << c.own << "/" << c.avatar;
    }
}

TEST_F(PartnerScoutDataTest, ALogReadsItsMotivationsRewardsAndThePlayersSide)
{
    PartnerScoutLogsData* logs = PartnerScoutLogsData::getInstance();
    // The motivations split at the colons, and the trailing one adds no element: 1, then 0 for the
    // text, then 300 - 256 = 44. Three rewards arrive but two are kept, ordered by key; unlike the
    // guardian lists, no empty slot stands in for the dropped one.
    logs->setAllData(json(R"({"area_id": 3, "cooperation_flg": 1, "change_motivation_id_data": "1:x:300:",
        "request_guardian_data": {"0": {"guardian_id": 0}, "1": {"guardian_id": 101, "avatar_id": 2001}},
        "invite_guardian_data": {"0": {"guardian_id": 102, "avatar_id": 6}},
        "reward_data": {"1": {"reward_id": 5, "reward_num": 30}, "0": {"reward_id": 3, "reward_num": 500}, "7": {"reward_id": 4}}})"));
    const PartnerScoutLogsData::Data data = logs->getData();
    EXPECT_EQ(data.area_id, 3);
    EXPECT_EQ(logs->getCooperationFlg(), 1);
    EXPECT_EQ(data.change_motivation_id_data, (std::vector<std::uint8_t> { 1, 0, 44 })) << "text reads 0, 300 in 8 bits";
    ASSERT_EQ(data.reward_data.size(), 2u) << "the key past the list is dropped";
    EXPECT_EQ(data.reward_data[0].reward_id, 3);
    EXPECT_EQ(data.reward_data[1].reward_id, 5);
    // Slot 0 holds guardian id 0 and is passed over. Slot 1 carries avatar 2001, the player's, so
    // the whole request list is returned, its empty slot included.
    EXPECT_EQ(ids(logs->getMyGuardianData()), (std::vector<std::uint32_t> { 0, 101 })) << "the first placed request guardian is ours";

    // Here the placed request guardian belongs to avatar 6, so the player's list is the invite
    // one. This log has no motivations, and those of the previous fill must be gone.
    logs->setAllData(json(R"({"request_guardian_data": {"0": {"guardian_id": 101, "avatar_id": 6}},
        "invite_guardian_data": {"0": {"guardian_id": 102, "avatar_id": 2001}}})"));
    EXPECT_EQ(ids(logs->getMyGuardianData()), (std::vector<std::uint32_t> { 102 }));
    EXPECT_TRUE(logs->getData().change_motivation_id_data.empty());
    logs->setAllData(json(R"({"request_guardian_data": {"0": {"guardian_id": 0}}})"));
    EXPECT_TRUE(logs->getMyGuardianData().empty()) << "no placed request guardian";
}

class PartnerScoutNpcTest : public PartnerScoutDataTest {
protected:
    // The adviser draws from a seeded generator to make the runs repeatable. It is handed a
    // pointer to a member of the fixture, and the inherited TearDown drops the adviser while that
    // member still exists.
    void SetUp() override
    {
        PartnerScoutDataTest::SetUp();
        m_random.seed(77);
        npc()->setRandom(&m_random);
    }
    static PartnerScoutNpcData* npc() { return PartnerScoutNpcData::getInstance(); }
    engine::Random m_random;
};

TEST_F(PartnerScoutNpcTest, TwoTopTextsInARowAreNeverOfOneKindAndAJudgeUpdateForgetsTheLast)
{
    // Each kind has a single text, so two equal texts in a row would mean the same kind twice. All
    // three fit the judge data: area 1, a rate of 50 within 0 to 100, and cooperation 0, which is
    // what the absent flag reads as.
    npc()->setNpcTextData(json(R"({"area": {"0": {"id": 1, "text": "area"}}, "scout": {"0": {"min": 0, "max": 100, "text": "scout"}},
        "cooperation": {"0": {"id": 0, "text": "coop"}}})"));
    npc()->setNpcJudgeData(json(R"({"area_id": 1, "scout_rate": 50})"));
    std::set<std::string> seen;
    std::string last;
    // Besides checking neighbours, 200 draws leave ample room for all three kinds to turn up.
    for (int i = 0; i < 200; ++i) {
        const std::string text = npc()->getTopNpcText();
        EXPECT_NE(text, last) << "draw " << i;
        seen.insert(text);
        last = text;
    }
    EXPECT_EQ(seen, (std::set<std::string> { "area", "scout", "coop" }));
    // After the reset to -1 no kind is excluded from the next draw.
    npc()->setNpcJudgeData(json(R"({"area_id": 1})"));
    EXPECT_EQ(npc()->getLastKind(), -1);

    PartnerScoutNpcData::delInstance();
    // The generator was set on the instance just dropped, so the new one needs it again.
    npc()->setRandom(&m_random);
    EXPECT_EQ(npc()->getTopNpcText(), "") << "no texts: empty";
    EXPECT_NE(npc()->getLastKind(), -1) << "the kind is still kept";
}

TEST_F(PartnerScoutNpcTest, ScoutBoundsAreInclusiveAndTheRiddleNeedsARateOfAHundred)
{
    npc()->setNpcTextData(json(R"({"scout": {"0": {"min": 10, "max": 20, "text": "low"}, "1": {"min": 20, "max": 30, "text": "high"}},
        "area": {"0": {"id": 1, "text": "city"}, "1": {"id": 100, "text": "riddle"}, "2": {"id": 1, "text": "city2"}},
        "cooperation": {"0": {"id": 1, "text": "together"}}, "result": {"0": {"text": "back"}}})"));
    struct Case {
        int scoutRate;
        const char* expected;
    };
    // A rate of 20 fits both ranges, and the first one wins. Rates 9 and 31 lie just outside and
    // give an empty text.
    for (const Case& c : { Case { 10, "low" }, Case { 20, "low" }, Case { 30, "high" }, Case { 31, "" }, Case { 9, "" } }) {
        // This update also sets the last kind back to -1. Without that the loop below would see
        // kind 1 left over from the previous case and end before drawing.
        npc()->setNpcJudgeData(json(("{\"scout_rate\": " + std::to_string(c.scoutRate) + "}").c_str()));
        std::string text;
        // The kind is drawn at random, so this repeats until the scout kind, 1, comes up; the text
        // kept is then the one of that draw.
        for (int i = 0; i < 50 && npc()->getLastKind() != 1; ++i)
            text = npc()->getTopNpcText();
        EXPECT_EQ(text, c.expected) << c.scoutRate;
    }
    // Collects what the area kind, 0, can say at a given riddle rate. Kind 2 is checked on the
    // way, and scout draws are ignored. The many draws are there so that each possible text is
    // met.
    const auto areaTexts = [&](int rate) {
        std::set<std::string> texts;
        npc()->setNpcJudgeData(json(("{\"area_id\": 1, \"cooperation_flg\": 1, \"riddle_rate\": " + std::to_string(rate) + "}").c_str()));
        for (int i = 0; i < 600; ++i) {
            const std::string text = npc()->getTopNpcText();
            if (npc()->getLastKind() == 0) {
                texts.insert(text);
            } else if (npc()->getLastKind() == 2) {
                EXPECT_EQ(text, "together");
            }
        }
        return texts;
    };
    EXPECT_EQ(areaTexts(99), (std::set<std::string> { "city", "city2" }));
    // At 100 the riddle, stored under area id 100, joins the texts of the current area and does
    // not replace them.
    EXPECT_EQ(areaTexts(100), (std::set<std::string> { "city", "city2", "riddle" }));
    EXPECT_EQ(npc()->getResultNpcText(), "back");
}

} // namespace
