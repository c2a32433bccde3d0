// Two and four players of one guardian battle, each a device of its own,
// against the stand-in server: matching, the start download, the battle
// kept alike over the relay, a host's cut, results granted once, and what a
// modified client cannot make the others run.

#include "GuardianBattleRoomServerTestEnv.h"

#include "guardian_battle/data/GuardianBattleResultModel.h"
#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/engine/GuardianBattleGroupManager.h"
#include "guardian_battle/engine/GuardianBattlePlayer.h"
#include "guardian_battle/engine/GuardianBattlePlayerManager.h"
#include "guardian_battle/net/GuardianBattleCautionPopup.h"
#include "guardian_battle/requests/GuardianBattleResultDownloadController.h"
#include "guardian_battle/requests/GuardianBattleResultDownloadModel.h"

#include <sstream>

using namespace gbnet;

namespace {

// What must be alike on every client once the battle settled.
std::string settled(const GuardianBattleMainModel& model)
{
    // The compared text is built in the order loopChild visits the guardians, so two clients match
    // only if both visit them in the same order. The casts to int keep narrow integers from being
    // streamed as characters.
    std::ostringstream out;
    out << "proc " << model.getProcNow() << " result " << model.getResultFlg() << " count " << static_cast<int>(model.getCountTime());
    model.getCharManager()->loopChild(
        [&](GuardianBattleChar* c) { out << " | c" << static_cast<int>(c->getEntryId()) << " hp " << c->getHp() << " dead " << c->getDead(); });
    return out.str();
}

// Adds the two long stretches the tests share: the way from the ready step to the result, and one
// player's result request. Both expect the battle screens to be open already, since they read each
// device's main model.
class GuardianBattleRoomTest : public GuardianBattleRoomServerTest {
protected:
    // Every player past the start staging, then on to the result.
    void playToTheEnd(const std::vector<Device*>& players)
    {
        // An ASSERT in this helper returns from the helper alone, so the calling test goes on with
        // its own checks after a failure here.
        ASSERT_TRUE(allReach(players, GuardianBattleMainModel::kProcReadyEnd)) << "every player checks in and the ready step ends";
        // The staging is ended on each device separately, and only after all of them reached the
        // ready step.
        for (Device* d : players)
            d->run([&] { d->controller->endStartView(); });
        // A whole battle is played here, hence 30 seconds instead of the default 20.
        ASSERT_TRUE(allReach(players, GuardianBattleMainModel::kProcResult, std::chrono::seconds(30))) << "the battle ends on every client";
        // A few more frames: the last batches land.
        support::pumpFor(std::chrono::milliseconds(300));
    }

    // Builds the request from what this device's own model holds after the battle. An empty room
    // means the model's room name; any other text replaces it, which is how a test asks for a
    // result in a room that is not its own.
    GuardianBattleResultDownloadModel::GuardianBattleResultDownloadArgs resultArgs(Device& d, const std::string& room = "")
    {
        GuardianBattleResultDownloadModel::GuardianBattleResultDownloadArgs args;
        GuardianBattleMainModel* model = d.model();
        args.entryId = model->getEntryId();
        args.roomName = room.empty() ? model->getRoomName() : room;
        args.grade = model->getGrade();
        args.resultFlg = static_cast<std::int8_t>(model->getOwnResult());
        // The records are keyed by entry id, which starts at 1. The guardian uid is made from it
        // as well, so entry 2 sends 9002 and no two entries share one.
        model->getPlayerManager()->loopChild([&](GuardianBattlePlayer* p) {
            GuardianBattleResultDownloadModel::EntryRecord record;
            record.playerFlg = p->getPlayerFlg() ? 1 : 0;
            record.groupId = static_cast<std::int8_t>(model->getGroupManager()->getEntryGroupId(p->getEntryId()));
            record.ownId = static_cast<std::int32_t>(p->getOwnId());
            record.guardianUid = 9000 + p->getEntryId();
            record.guardianLv = 10;
            args.entries[p->getEntryId()] = record;
        });
        return args;
    }

    // One player's result request, to its answer or its notice.
    engine::RefPtr<GuardianBattleResultDownloadController> fetchResult(Device& d, const std::string& room = "")
    {
        // Held outside the lambda because the wait below and the caller both read the controller
        // after the device's run has ended.
        engine::RefPtr<GuardianBattleResultDownloadController> controller;
        // Taken before the request, so that a notice pushed by the answer shows as a deeper scene
        // stack.
        const std::size_t depth = d.sceneDepth();
        d.run([&] {
            auto* model = GuardianBattleResultDownloadModel::create(resultArgs(d, room));
            controller = GuardianBattleResultDownloadController::create(model, nullptr);
            d.layer->addChild(model);
            d.layer->addChild(controller.get());
            controller->downloadStart();
        });
        // Either outcome ends the wait. The caller tells them apart by getResult(), which stays
        // null when the notice came instead.
        EXPECT_TRUE(run([&] { return controller->getResult() || d.sceneDepth() > depth; })) << "an answer or a notice";
        return controller;
    }
};

TEST_F(GuardianBattleRoomTest, twoPlayersMatchDownloadOnceAndPlayOneBattle)
{
    // The devices join in order, so devices[0] is the room's host and devices[1] its guest.
    matchRoom(2);
    Device& host = *devices[0];
    Device& guest = *devices[1];
    ASSERT_TRUE(host.ready->match && guest.ready->match);
    EXPECT_TRUE(host.ready->match->hostFlg);
    // Slots count from 0 while the battle's entry ids count from 1: the host in slot 0 is the
    // player the managers return for getData(1).
    EXPECT_EQ(host.ready->match->ownSlot, 0);
    EXPECT_FALSE(guest.ready->match->hostFlg);
    EXPECT_EQ(guest.ready->match->ownSlot, 1);
    EXPECT_EQ(guest.ready->match->grade, 3);
    EXPECT_EQ(guest.ready->match->members.at(2).ownName, "None");
    // The two empty slots start finished at 100; the players at 0.
    for (Device* d : { &host, &guest }) {
        GuardianBattleDownloadModel* model = d->download->getDownloadModel();
        EXPECT_TRUE(model->isFinished(2) && model->isFinished(3));
        EXPECT_EQ(model->getDownloadNum(3), 100);
        EXPECT_EQ(model->getDownloadNum(1), 0);
    }
    // A match that does not list the player gives it no slot.
    guest.run([&] {
        // The own id is not put back here. The device sets its real one each time it is entered,
        // so the next guest.run starts with the right player again.
        UserData::getInstance()->setOwnId(9999);
        EXPECT_FALSE(guest.ready->makeMatchData());
    });

    downloadAll();
    // The two roles ask different addresses: the host's request goes to download_ready.php, the
    // guest's to download_ready_cache.php. Each log must hold one entry although every progress
    // report reaches both clients.
    EXPECT_EQ(httpLog("guardian/battle/download_ready.php").size(), 1u);
    EXPECT_EQ(httpLog("guardian/battle/download_ready_cache.php").size(), 1u) << "the guest's request leaves once";
    // Keeps only the guest's own reports, in the order the server received them. A payload without
    // an own id reads as 0 and cannot match the guest's 3002; one without a number reads as -1 and
    // would fail the comparison.
    std::vector<std::int32_t> guestReports;
    for (const auto& [event, payload] : received("guardianBattleReady"))
        if (event == "send_data" && ServerResponse::getIVal(payload, "own_id", 0) == static_cast<std::int32_t>(guest.ownId))
            guestReports.push_back(ServerResponse::getIVal(payload, "num", -1));
    EXPECT_EQ(guestReports, (std::vector<std::int32_t> { 50, 100 }));
    EXPECT_EQ(host.model()->getRoomName(), guest.model()->getRoomName());
    EXPECT_TRUE(host.model()->getHost());
    EXPECT_FALSE(guest.model()->getHost());

    // The host ends the download again (a late report): nobody opens twice.
    host.run([&] { host.download->sendAllDownloadFinished(); });
    // Nothing is expected to happen, so there is no condition to wait for; the frames give the
    // repeated message time to arrive.
    support::pumpFor(std::chrono::milliseconds(300));
    EXPECT_EQ(battleOpened(host), 1);
    EXPECT_EQ(battleOpened(guest), 1);

    // Both screens must be open before playToTheEnd, because the ready step ends only when every
    // player has checked in.
    host.openBattle();
    guest.openBattle();
    playToTheEnd({ &host, &guest });
    EXPECT_EQ(settled(*host.model()), settled(*guest.model()));
    EXPECT_FALSE(host.model()->getLocalFlg() || guest.model()->getLocalFlg()) << "nobody played alone";

    // One result each; the guest's resent result grants nothing more.
    auto hostResult = fetchResult(host);
    auto guestResult = fetchResult(guest);
    ASSERT_TRUE(hostResult->getResult() && guestResult->getResult());
    EXPECT_EQ(hostResult->getResult()->getResultFlg(), host.model()->getOwnResult());
    EXPECT_EQ(guestResult->getResult()->getResultFlg(), guest.model()->getOwnResult());
    // The same request with the same arguments. The answer must still carry the gold of the first
    // one, while the server's grants below must not grow.
    auto resent = fetchResult(guest);
    ASSERT_TRUE(resent->getResult());
    EXPECT_EQ(resent->getResult()->getGold(), guestResult->getResult()->getGold());
    // Read from the server's own record, not from the clients' answers: the outer map is keyed by
    // avatar id as text, and the inner map must hold a single grant for each player.
    const VariantMap grants = ServerResponse::getMap(control("GET", "grants"), "grants");
    EXPECT_EQ(ServerResponse::getMap(grants, std::to_string(host.avatarId)).size(), 1u);
    EXPECT_EQ(ServerResponse::getMap(grants, std::to_string(guest.avatarId)).size(), 1u);
}

TEST_F(GuardianBattleRoomTest, fourPlayersPlayOnWhenTheHostIsCut)
{
    matchRoom(4);
    downloadAll();
    for (const auto& d : devices) {
        EXPECT_EQ(battleOpened(*d), 1);
        d->openBattle();
    }
    // Raw pointers into devices, valid only while the owning entry stays there. Both lists are
    // therefore shortened together when the host goes.
    std::vector<Device*> players;
    for (const auto& d : devices)
        players.push_back(d.get());
    ASSERT_TRUE(allReach(players, GuardianBattleMainModel::kProcReadyEnd));
    for (Device* d : players)
        d->run([&] { d->controller->endStartView(); });
    // Waits for the last player to leave the start staging, so that the cut falls into the battle
    // and not into the check-in.
    ASSERT_TRUE(run([&] { return players[3]->model()->getProcNow() == GuardianBattleMainModel::kProcStartEnd; }));
    // The host's phone goes away mid-battle.
    devices[0]->run([&] { devices[0]->controller->deviceSocket()->cut(); });
    // Destroys the host's device with its screens. The remaining indexes move down by one:
    // players[0] is now the former second player, own id 3002 and entry 2.
    devices.erase(devices.begin());
    players.erase(players.begin());
    ASSERT_TRUE(run([&] { return players[0]->model()->getHost(); })) << "the first player left becomes host";
    EXPECT_FALSE(players[1]->model()->getHost());
    EXPECT_FALSE(players[2]->model()->getHost());
    ASSERT_TRUE(allReach(players, GuardianBattleMainModel::kProcResult, std::chrono::seconds(30))) << "the battle ends without its first host";
    support::pumpFor(std::chrono::milliseconds(300));
    for (Device* d : players) {
        SCOPED_TRACE(d->ownId);
        // One survivor serves as the measure for the others, since the first host's model no
        // longer exists.
        EXPECT_EQ(settled(*d->model()), settled(*players[0]->model()));
        // Entry ids do not move with the vectors: entry 1 is still the first host's.
        EXPECT_FALSE(d->model()->getPlayerManager()->getData(1)->getPlayerFlg()) << "the cut host is under computer control";
    }
}

TEST_F(GuardianBattleRoomTest, aCheckInEndsTheCheckInTimeout)
{
    matchRoom(2);
    downloadAll();
    devices[0]->openBattle();
    devices[1]->openBattle();
    // Reaching this step means the guest's check-in was answered, which is the condition that must
    // stop the timeout before the long staging begins.
    ASSERT_TRUE(run([&] { return devices[1]->model()->getProcNow() == GuardianBattleMainModel::kProcReadyEnd; }));
    // The start staging takes long: past 8 s nobody makes itself host.
    for (int frame = 0; frame < 20; ++frame)
        support::stepFrame(0.5f);
    // The 20 frames of half a second add up to 10 seconds, beyond the 8 second limit. A timeout
    // still running would have set the host and local flags and put entry 1 under computer
    // control.
    EXPECT_FALSE(devices[1]->model()->getHost());
    EXPECT_FALSE(devices[1]->model()->getLocalFlg());
    EXPECT_TRUE(devices[1]->model()->getPlayerManager()->getData(1)->getPlayerFlg());
    EXPECT_TRUE(devices[1]->controller->getSocket());
}

TEST_F(GuardianBattleRoomTest, withoutACheckInTheClientPlaysAloneAsHost)
{
    matchRoom(2);
    downloadAll();
    // The answer to the check-in is held back for 60 seconds, longer than any wait in this test,
    // so for the guest it never comes.
    addFault(R"({"namespace":"guardianBattleMain","fault":"delay","delay_ms":60000,"event":"roomEntried"})");
    Device& guest = *devices[1];
    guest.openBattle();
    // The server must have received something from the guest first; only then do the following 10
    // seconds stand for a client that asked and got no answer.
    ASSERT_TRUE(run([&] { return !received("guardianBattleMain").empty(); }));
    for (int frame = 0; frame < 20; ++frame)
        support::stepFrame(0.5f);
    EXPECT_TRUE(guest.model()->getHost());
    EXPECT_TRUE(guest.model()->getLocalFlg());
    // Entry 1 is the real host. Playing alone means that its entry is no longer a player's.
    EXPECT_FALSE(guest.model()->getPlayerManager()->getData(1)->getPlayerFlg());
    // At least this step, not exactly it: a client playing alone waits for nobody and may already
    // have moved on.
    EXPECT_GE(guest.model()->getProcNow(), GuardianBattleMainModel::kProcReadyEnd);
}

TEST_F(GuardianBattleRoomTest, aGuestCannotMakeTheHostRunItsDecisions)
{
    matchRoom(2);
    downloadAll();
    Device& host = *devices[0];
    Device& guest = *devices[1];
    host.openBattle();
    guest.openBattle();
    ASSERT_TRUE(run([&] { return host.model()->getProcNow() >= GuardianBattleMainModel::kProcReadyEnd; }));
    // Both values are read before the forged messages leave and are the measure for the checks
    // afterwards. The start staging has not been ended on either device yet.
    const std::int32_t hostHp = host.model()->getCharManager()->getData(1)->getHp();
    const std::int8_t hostHelp = host.model()->getPlayerManager()->getData(1)->getPtHelp();
    guest.run([&] {
        // A forged result and HP of the host's guardian, a forged count, and
        // the host's help points spent in its name.
        guest.controller->sendData(ShareFuncSendQueue::kShareSend,
            VariantMap { { "shareObj", "main" }, { "shareFunc", 5 }, { "value", VariantMap { { "flg", 2 }, { "HpMap1", 1 } } } }, false);
        // The object is named by its path from the main model down to the guardian of entry 1, the
        // host's.
        guest.controller->sendData(ShareFuncSendQueue::kShareSend,
            VariantMap { { "shareObj", "main+charM+c_1" }, { "shareFunc", 4 }, { "value", VariantMap { { "hp", 1 } } } }, false);
        guest.controller->sendData(ShareFuncSendQueue::kShareSend,
            VariantMap { { "shareObj", "main" }, { "shareFunc", 1 }, { "value", VariantMap { { "countTime", 1 } } } }, false);
        guest.controller->sendData("atkSupport", VariantMap { { "entryId", 1 } }, true);
    });
    // A refused message leaves no sign to wait for, so half a second of frames gives all four the
    // time to arrive and, if accepted, to take effect.
    support::pumpFor(std::chrono::milliseconds(500));
    EXPECT_EQ(host.model()->getResultFlg(), 0) << "no result";
    EXPECT_NE(host.model()->getProcNow(), GuardianBattleMainModel::kProcResult);
    EXPECT_EQ(host.model()->getCharManager()->getData(1)->getHp(), hostHp);
    EXPECT_EQ(host.model()->getPlayerManager()->getData(1)->getPtHelp(), hostHelp);
    // 1 is the forged count, so any other value shows that it was not taken over.
    EXPECT_NE(host.model()->getCountTime(), 1);
    // What a guest may share still runs: its own support, its own step.
    guest.run([&] { guest.controller->atkSupportInput(); });
    // Both players end their staging, because the host's step moves on only when every player's
    // has. The wait therefore also proves that the guest's genuine message is accepted after the
    // forged ones.
    host.run([&] { host.controller->endStartView(); });
    guest.run([&] { guest.controller->endStartView(); });
    ASSERT_TRUE(run([&] { return host.model()->getProcNow() == GuardianBattleMainModel::kProcStartEnd; }))
        << "the guest's own step counts on the host";
}

// The relay names no sender: the guests run the host's decisions as they come,
// and no peer may speak for the receiver's own entry.
TEST_F(GuardianBattleRoomTest, threePlayersOverARelayThatNamesNoSender)
{
    matchRoom(3);
    downloadAll();
    std::vector<Device*> players;
    for (const auto& d : devices) {
        d->openBattle();
        players.push_back(d.get());
    }
    ASSERT_TRUE(allReach(players, GuardianBattleMainModel::kProcReadyEnd));
    Device& host = *devices[0];
    Device& forger = *devices[1];
    Device& third = *devices[2];
    const std::int8_t hostHelp = host.model()->getPlayerManager()->getData(1)->getPtHelp();
    // Builds a step message for the main model. The entry id inside the value is the only thing
    // that says whose step it is, which is what the forger makes use of.
    const auto step = [](const VariantMap& value) {
        return VariantMap { { "shareObj", "main" }, { "shareFunc", 2 }, { "value", value } };
    };
    forger.run([&] {
        // The host's and the third player's start staging said ended in their
        // names, and the host's help points spent by someone else.
        forger.controller->sendData(ShareFuncSendQueue::kShareSend, step(VariantMap { { "entryId", 3 }, { "procId", 2 } }), false);
        forger.controller->sendData(ShareFuncSendQueue::kShareSend, step(VariantMap { { "entryId", 1 }, { "procId", 2 } }), false);
        forger.controller->sendData("atkSupport", VariantMap { { "entryId", 1 } }, true);
    });
    support::pumpFor(std::chrono::milliseconds(500));
    // The step table is keyed by entry id. Each victim is asked for its own row, which must still
    // show the step it reached itself.
    EXPECT_EQ(third.model()->getProcTable().at(3), GuardianBattleMainModel::kProcReadyEnd) << "a peer's word for this client's step";
    EXPECT_EQ(host.model()->getProcTable().at(1), GuardianBattleMainModel::kProcReadyEnd) << "a peer's word for the host's step";
    EXPECT_EQ(host.model()->getPlayerManager()->getData(1)->getPtHelp(), hostHelp);
    // The battle as a whole must not have moved on either, although two steps were reported ended.
    EXPECT_EQ(host.model()->getProcNow(), GuardianBattleMainModel::kProcReadyEnd);

    // The ready step is already reached here, so the helper's first wait passes at once and the
    // genuine ends of the staging follow.
    playToTheEnd(players);
    for (Device* d : players) {
        SCOPED_TRACE(d->ownId);
        // 0 stands for no result. Without this check the comparison below could also succeed on
        // clients that all ended without one.
        EXPECT_NE(d->model()->getResultFlg(), 0) << "the host's result runs on the guests";
        EXPECT_EQ(settled(*d->model()), settled(*host.model()));
    }
}

TEST_F(GuardianBattleRoomTest, aRefusedResultLeadsBackToTheMatchSelectScreen)
{
    matchRoom(2);
    downloadAll();
    Device& host = *devices[0];
    int backs = 0;
    // The builder stands in for the real screen and counts its calls. It refers to a local
    // variable, so it is removed again at the end of the test.
    GuardianBattleCautionPopup::setMatchSelectBuilder([&]() -> engine::Scene* {
        ++backs;
        return engine::Scene::create();
    });
    const std::size_t depth = host.sceneDepth();
    // The room name differs from the one this battle was played in, so the server refuses the
    // result and fetchResult ends by the notice.
    auto refused = fetchResult(host, "gb-999");
    EXPECT_FALSE(refused->getResult()) << "nothing is written";
    ASSERT_EQ(host.sceneDepth(), depth + 1) << "the notice";
    host.run([] { GuardianBattleCautionPopup::backToMatchSelect(); });
    EXPECT_EQ(backs, 1);
    // Going back leaves a single scene: the notice and the screen below it are both gone, not
    // merely covered.
    EXPECT_EQ(host.sceneDepth(), 1u);
    GuardianBattleCautionPopup::setMatchSelectBuilder(nullptr);
}

} // namespace

namespace {

// The host's battle request refused, or answered with start data no battle
// can be played from: the notice, and no battle opens.
TEST_F(GuardianBattleRoomTest, aRefusedOrUnplayableStartDownloadShowsTheNotice)
{
    // A refusal by code, a success code without any start data, and start data with a room name
    // whose own_entry is a text where a map is needed.
    const char* answers[] = { R"({"code":902})", R"({"code":1})", R"({"code":1,"base_data":{"room_name":"gb-1"},"own_entry":"x"})" };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        // The players of the previous round go before the server is reset, so none of their
        // sockets reaches into the new state. Numbering starts again at own id 3001.
        devices.clear();
        control("POST", "reset", R"({"state": true})");
        // The fault is set before the request and replaces the answer of the host's address alone.
        // The closing brace belongs to the fault's own object, around the answer.
        addFault(std::string(R"({"path":"guardian/battle/download_ready.php","fault":"answer","answer":)") + answer + "}");
        matchRoom(4);
        Device& host = *devices[0];
        const std::size_t depth = host.sceneDepth();
        // Only the host asks. downloadAll() would wait for battles to open, which must not happen
        // here.
        host.run([&] { host.download->startDownload(); });
        ASSERT_TRUE(run([&] { return !host.download->errors.empty(); }));
        // The error code is recorded and the base class handles it within one call, so the notice
        // is expected as soon as the wait ends.
        EXPECT_EQ(host.sceneDepth(), depth + 1) << "the notice";
        // The data callback was not run, so the download never reached its preload or the end of
        // its screen.
        EXPECT_EQ(host.download->loaded, 0);
        EXPECT_FALSE(host.download->isBattleOpened());
    }
}

} // namespace
