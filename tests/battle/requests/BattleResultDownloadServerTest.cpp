// The result download against the stand-in server: what the battle's figures
// send (each cooperation kind, the own and the other members' point totals),
// the answer fanned out into the record and the stores, a code other than
// success touching no store, a refused post, and hostile answers ending in a
// record of defaults with the stores left as they were.

#include "battle/requests/BattleRequestsServerEnv.h"

#include "battle/engine/BattleEvaluation.h"
#include "battle/flow/BattleResult.h"
#include "battle/requests/BattleResultDownload.h"

#include "avatar/data/AvatarData.h"
#include "data/DefineBattle.h"
#include "equip/data/EquipmentData.h"
#include "reward/data/UserItem.h"

#include <string>
#include <vector>

using namespace battle_requests_test;

namespace {

// Keeps what each callback brought. The RefPtr holds a reference to the record, so the test can
// still read it after the frames that waitFor lets pass.
class RecordingResultDownload final : public BattleResultDownload {
public:
    void onErrorBattleResultDownload(std::int16_t code) override { codes.push_back(code); }
    void onFinishBattleResultDownload(BattleResult* result) override { results.emplace_back(result); }

    std::vector<std::int16_t> codes;
    std::vector<engine::RefPtr<BattleResult>> results;
};

class BattleResultDownloadServerTest : public BattleRequestsServerEnv {
protected:
    void SetUp() override
    {
        BattleRequestsServerEnv::SetUp();
        // The kinds 1 to 4 become the keys of the coop_flg map that is sent, which the first test
        // reads back as "1", "2" and "4".
        DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_COOPERATION_COMBO", 1 },
            { "DEF_BATTLE_COOPERATION_SUMMON", 2 }, { "DEF_BATTLE_COOPERATION_BURST", 3 },
            { "DEF_BATTLE_COOPERATION_STAMP", 4 } });
        // These figures come back in the first test as the text that was sent: clear_time "95",
        // dead_num "1", tag_summon_cnt "1", and cooperation kind 2 set.
        m_evaluation = BattleEvaluation::create("room1", 0);
        m_evaluation->addElapsedTime(95);
        m_evaluation->addDeadNum(1);
        m_evaluation->addTagSummonCnt();
        m_evaluation->setCoopFlg(2);
        // Three of item 5 are the mark of an untouched store: the tests whose answers must not be
        // applied check that the number is still 3.
        UserItem::getInstance()->setAllData(VariantMap { { "0", VariantMap { { "item_id", 5 }, { "num", 3 } } } });
    }
    void TearDown() override
    {
        // The reader is set on the class and not on one download, so it would go on supplying its
        // points to the tests that follow.
        BattleResultDownload::setPointReader(nullptr);
        // Dropped while the environment still stands, before the base class takes it down.
        m_evaluation = nullptr;
        UserItem::delInstance();
        DefineBattleUtil::delInstance();
        BattleRequestsServerEnv::TearDown();
    }
    // Counts errors and results together, so an unexpected error ends the wait at once and the
    // test fails on its own check instead of running into the time limit.
    bool heard(const RecordingResultDownload& download, std::size_t count)
    {
        return waitFor([&] { return download.codes.size() + download.results.size() >= count; });
    }

    engine::RefPtr<BattleEvaluation> m_evaluation;
};

TEST_F(BattleResultDownloadServerTest, TheFiguresGoOutAndTheAnswerFillsTheRecordAndTheStores)
{
    // Sets two figures for the player and two for member 7, and leaves the others at their
    // defaults, so the checks below also show that unset figures are sent as 0.
    BattleResultDownload::setPointReader([](const BattleEvaluation&) {
        BattleResultDownload::PointAggregate points;
        points.own.damage = 1200;
        points.own.damage_point = 60;
        points.others[7].heal = 300;
        points.others[7].heal_point = 15;
        return points;
    });
    RecordingResultDownload download;
    download.startResultDownload(1, m_evaluation.get());
    ASSERT_TRUE(heard(download, 1));
    // Has to be fatal, as results[0] is read further down and would not exist after an error.
    ASSERT_EQ(download.results.size(), 1u);

    const std::vector<VariantMap> params = sent(BattleResultDownload::kPath);
    ASSERT_EQ(params.size(), 1u);
    const VariantMap& p = params[0];
    EXPECT_EQ(ServerResponse::getString(p, "clear_time", ""), "95");
    EXPECT_EQ(ServerResponse::getString(p, "dead_num", ""), "1");
    EXPECT_EQ(ServerResponse::getString(p, "tag_summon_cnt", ""), "1");
    // Never counted up in SetUp, yet it is sent, as "0" and not left out.
    EXPECT_EQ(ServerResponse::getString(p, "burst_defence_cnt", ""), "0");
    const VariantMap coop = ServerResponse::getMap(p, "coop_flg");
    // All four kinds are sent, each with 0 or 1; setCoopFlg(2) turns on the "2" and leaves the
    // rest at "0".
    EXPECT_EQ(coop.size(), 4u);
    EXPECT_EQ(ServerResponse::getString(coop, "1", ""), "0");
    EXPECT_EQ(ServerResponse::getString(coop, "2", ""), "1");
    EXPECT_EQ(ServerResponse::getString(coop, "4", ""), "0");
    const VariantMap points = ServerResponse::getMap(p, "battle_point_data");
    EXPECT_EQ(ServerResponse::getString(points, "damage", ""), "1200");
    EXPECT_EQ(ServerResponse::getString(points, "damage_point", ""), "60");
    EXPECT_EQ(ServerResponse::getString(points, "debuff_point", ""), "0");
    const VariantMap other = ServerResponse::getMap(ServerResponse::getMap(points, "other_battle_point_param"), "7");
    // Member 7 was given a heal and its points only, but the entry goes out with its full set of
    // eight figures.
    EXPECT_EQ(other.size(), 8u);
    EXPECT_EQ(ServerResponse::getString(other, "heal_point", ""), "15");

    BattleResult* result = download.results[0].get();
    // The listener gets the download's own record, not a copy of it.
    EXPECT_EQ(result, download.getBattleResult());
    EXPECT_EQ(result->getQuestKind(), 1);
    // The numbers from here on are those of the environment's standard answer; a change to that
    // answer has to be followed here.
    EXPECT_EQ(result->getRankData().before_rank, 3);
    EXPECT_EQ(result->getRankData().after_rank, 4);
    EXPECT_EQ(result->getRankData().hp_up, 10);
    EXPECT_EQ(result->getExpTable().at(3), 300u);
    EXPECT_EQ(result->getPointData().exp, 120);
    EXPECT_EQ(result->getTreasureData().treasure.size(), 2u);
    EXPECT_EQ(result->getReturnScene(), 1);
    EXPECT_FALSE(AvatarData::readAvatarData(kHostAvatar).empty());
    // The worn equipment as the answer carries it.
    const VariantMap worn = EquipmentData::readAvatarEquip(kHostAvatar);
    // Fatal, because the checks below look into the entry "1" of this map.
    ASSERT_EQ(worn.size(), 2u);
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(worn, "1"), "equip_kind", 0), 2);
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(worn, "1"), "equip_u_id", 0), 12);
}

TEST_F(BattleResultDownloadServerTest, ACodeOtherThanSuccessTouchesNoStore)
{
    // The sections are well formed on purpose: had the code been ignored, item 9 would now count 1
    // and the avatar and equipment reads below would not be empty.
    addFault(R"({"path":"battle/download_result.php","fault":"answer","answer":{"code":900,
        "user_item":{"0":{"item_id":9,"num":1}},"avatar_data":{"name":"x"},
        "avatar_equip_data":{"0":{"equip_kind":1,"slot_id":1,"equip_u_id":5}}}})");
    RecordingResultDownload download;
    download.startResultDownload(1, m_evaluation.get());
    ASSERT_TRUE(heard(download, 1));
    // The listener is given the server's code itself, not a general error value.
    EXPECT_EQ(download.codes, std::vector<std::int16_t> { 900 });
    EXPECT_TRUE(download.results.empty());
    EXPECT_EQ(UserItem::getInstance()->getNum(5), 3);
    EXPECT_EQ(UserItem::getInstance()->getNum(9), 0);
    EXPECT_TRUE(AvatarData::readAvatarData(kHostAvatar).empty());
    EXPECT_TRUE(EquipmentData::readAvatarEquip(kHostAvatar).empty());
}

// Both errors arrive before startResultDownload returns, so nothing here waits. The code is -1
// each time, and the empty log at the end shows that neither attempt reached the server.
TEST_F(BattleResultDownloadServerTest, ARefusedPostOrNoEvaluationIsAnErrorAtOnce)
{
    RecordingResultDownload download;
    download.startResultDownload(1, nullptr);
    EXPECT_EQ(download.codes, std::vector<std::int16_t> { -1 });
    // Without the envelope's public key the client cannot seal a request.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> paths = files->getSearchPaths();
    // With no search path the key file cannot be found. The cached lookups have to go too, or an
    // earlier hit would still lead to the file, and so does the Connect instance, which may have
    // been set up while the file could be found.
    files->setSearchPaths({});
    files->purgeCachedEntries();
    Connect::delInstance();
    download.startResultDownload(1, m_evaluation.get());
    // The paths belong to the whole process, so they are put back as soon as the refused start has
    // returned; the second purge drops the failed lookups made meanwhile.
    files->setSearchPaths(paths);
    files->purgeCachedEntries();
    EXPECT_EQ(download.codes, (std::vector<std::int16_t> { -1, -1 }));
    EXPECT_TRUE(httpLog(BattleResultDownload::kPath).empty());
}

// The code is 1 in every case, so the download has to finish with a record, however little of the
// answer can be used.
TEST_F(BattleResultDownloadServerTest, HostileAnswersGiveARecordOfDefaultsAndLeaveTheStores)
{
    struct Case {
        const char* name;
        const char* answer;
    };
    // The cases go from no sections, through wrong types at the top and one level down, to numbers
    // no field can take: 99999999999 is more than 32 bits hold, 1e300 more than any integer type,
    // and "12abc" is a number only at its start.
    const Case cases[] {
        { "nothing but the code", R"({"code":1})" },
        { "sections of other kinds", R"({"code":1,"exp_table":[1,2],"rank_data":"x","point_data":5,"treasure_data":"t",
            "rare_treasure_data":[],"evaluation_data":true,"face_matching_bonus_data":7,"lv_up_intimacy":"x",
            "user_item":"x","avatar_data":[],"avatar_equip_data":"x","quest_data":"x","resource_data":1,
            "user_guardian":"g"})" },
        { "nested sections of other kinds", R"({"code":1,"rank_data":{"before_rank":1,"after_rank":2,"rank_up_data":[]},
            "result_special_event_data":{"event_detail":"x","event_pt_reward":{"reward_data":"y"}}})" },
        { "numbers beyond their fields", R"({"code":1,"rank_data":{"before_rank":-5,"after_rank":99999999999,
            "after_exp":-1},"return_scene":1e300,"point_data":{"exp":"12abc","gold":-7}})" },
    };
    for (const Case& c : cases) {
        // Wraps the case's answer into a fault for this path; it must be in place before the
        // download below starts.
        addFault(std::string(R"({"path":"battle/download_result.php","fault":"answer","answer":)") + c.answer + "}");
        RecordingResultDownload download;
        download.startResultDownload(1, m_evaluation.get());
        ASSERT_TRUE(heard(download, 1)) << c.name;
        ASSERT_EQ(download.results.size(), 1u) << c.name;
        const BattleResult* result = download.results[0].get();
        EXPECT_TRUE(result->getTreasureData().treasure.empty()) << c.name;
        EXPECT_FALSE(result->getTreasureData().rare_flg) << c.name;
        EXPECT_EQ(result->getRankData().hp_up, 0) << c.name;
        EXPECT_FALSE(result->isExistsEventPtRewardData()) << c.name;
        EXPECT_EQ(UserItem::getInstance()->getNum(5), 3) << c.name;
        EXPECT_TRUE(AvatarData::readAvatarData(kHostAvatar).empty()) << c.name;
        EXPECT_TRUE(EquipmentData::readAvatarEquip(kHostAvatar).empty()) << c.name;
    }
}

} // namespace
