// The section controller on virtual time, with a battle world of the
// entrants and the message channel: the single-play road from the
// connection to the clear, the host's and the guests' checks, summons,
// pauses, the deferred leave and the switch to single play.

#include "BattleTestClient.h"

#include "battle/engine/BattleConnectBase.h"
#include "battle/engine/BattleController.h"
#include "battle/engine/BattleEvaluation.h"
#include "battle/engine/BattlePointAggregateData.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattlePlayerCheckManager.h"
#include "battle/engine/BattleQuest.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "support/TempDir.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/Database.h"
#include "data/DefineBattle.h"
#include "data/FileAsync.h"
#include "data/UserData.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace ev = BattleEventName;
using Section = BattleController::Section;

// Avatar ids, not user ids: SetUp gives the own user 1001 and its avatar 2001. The payloads below
// spell the same ids out as strings, so "2001" and "2002" there must change together with these
// two.
constexpr std::uint32_t kOwn = 2001;
constexpr std::uint32_t kOther = 2002;
// Sixty steps make one virtual second, so the 300 frames of reach() are 5 s and the controller's
// 0.25 s delay is 15 frames.
constexpr float kFrame = 1.0f / 60;
// Every event the battle may hand the channel.
constexpr const char* kChannelEvents[] = { "ConnectConnect", "ConnectEnterRoom", "ConnectStartQuest",
    "ConnectEndQuest", "ConnectStartWave", "ConnectEndWave", "ConnectSectionCheck", "ConnectActionAvatar",
    "ConnectSummonEnd", "ConnectReviveAvatar", "ConnectSyncRequest", "ConnectSyncParam", "ConnectSyncComplete",
    "ConnectSyncPeriodicAll", "ConnectBattlePause", "ConnectBattleResume", "ConnectBattleSpeedChange",
    "ConnectCandidacyHost", "ConnectSetHelpRequest" };

// Holds one battle and two records of its events: m_sent with m_sentPayloads for what goes to the
// channel (filter 1), and m_heard for what the listeners of hear() caught. SetUp makes only the
// scene; a test calls start() itself, after any define or quest record that the battle has to find
// in place.
class BattleControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        UserData::getInstance()->setOwnId(1001);
        UserData::getInstance()->setAvatarId(kOwn);
        battleTestDefines();
        m_scene = engine::Scene::create();
        m_layer = engine::Layer::create();
        m_scene->addChild(m_layer.get());
        engine::Director::getInstance()->runWithScene(m_scene.get());
        // One turn of the loop with the scene set, before a test hangs a controller into the
        // layer.
        engine::Director::getInstance()->mainLoop(kFrame);
    }

    void TearDown() override
    {
        // The controller is null when a test ended before start() created it, for instance on a
        // failed assertion.
        if (m_controller)
            m_controller->removeFromParent();
        m_controller = nullptr;
        m_world = nullptr;
        m_room = nullptr;
        // The listeners go before the emitter singleton they were created on, and before the two
        // vectors their callbacks write to. m_heard is left as it is, so a test that sets up a
        // second battle has to clear it itself.
        m_listeners.clear();
        m_sent.clear();
        m_sentPayloads.clear();
        // Drops what the pool still holds of the battle while the connection and emitter
        // singletons still exist; they are deleted right after.
        engine::AutoreleasePool::getInstance()->clear();
        BattleConnect::delInstance();
        BattleRootEmitter::delInstance();
        m_layer = nullptr;
        m_scene = nullptr;
        battleTestRelease();
    }

    // A battle of these entrants (two to a line in entry order) and the
    // computer's avatars, hosted by host, with waves of one enemy each, the
    // first one rare when asked; the first wave stands. With others in it
    // the channel's connection sends nothing (there is nobody to hear it).
    void start(std::vector<std::uint32_t> entrants, std::uint32_t host, std::uint16_t waves = 1,
        bool rareFirst = false, const std::vector<std::uint32_t>& npcs = {},
        BattlePlayerCheckManager* manager = nullptr)
    {
        m_room = BattleRoom::create(VariantMap { { "room_name", "room5" }, { "host_id", static_cast<int>(host) } });
        m_room->setEntrant(entrants);
        std::vector<BattleTestEnemy> enemies;
        // Enemy ids follow from the wave: wave 1 has enemy 1001, wave 3 has 3001. The enemy also
        // carries its wave number, from which the records are laid out per wave.
        for (std::uint16_t wave = 1; wave <= waves; ++wave)
            enemies.push_back(BattleTestEnemy { wave * 1000u + 1u, 500, 40, wave, 1000000 });
        VariantMap waveRecords = battleTestWaves(enemies);
        if (rareFirst) {
            // The record is copied out, changed and stored back; a change to the copy alone would
            // not reach the map handed to the world.
            VariantMap first = waveRecords["1"].getMap();
            first["rare"] = 1;
            waveRecords["1"] = first;
        }
        m_world = BattleCharacter::create(nullptr, m_room.get(), battleTestLines(entrants, npcs), waveRecords);
        // A failed ASSERT returns from start() only, not from the test that called it. A test that
        // goes on to use the controller can check it once more, as the presence loss test does.
        ASSERT_TRUE(m_world);
        // Puts the first wave up before the controller exists, so a test may jump straight into a
        // section that needs enemies.
        m_world->getEnemyManager()->setBeginEnemy();
        // The factory looks at the room when it is called, not when it is set: a room alone from
        // the start gets the connection of kind Single, one with others gets kind Base. Once
        // getToSinglePlay() has turned true, the same factory gives Single to a battle that began
        // with others.
        BattleConnect::getInstance()->setConnectFactory([](BattleRoom* room) {
            return room->isSinglePlay() || room->getToSinglePlay() ? BattleConnectBase::create(room)
                                                                   : BattleConnectBase::create(nullptr);
        });
        // What the battle gives the channel to send, after the channel had it.
        engine::RefPtr<MyListener> outbox = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(1, 0));
        // Registered before the controller is created, so what is sent during its creation is
        // recorded too. The callback may keep the bare pointer because the names are string
        // literals.
        for (const char* event : kChannelEvents)
            outbox->setCallBack(event, [this, event](VariantMap payload) {
                // Both vectors grow by one entry per event; lastSent() relies on the same index
                // meaning the same event in both.
                m_sent.emplace_back(event);
                m_sentPayloads.push_back(std::move(payload));
            });
        m_listeners.push_back(outbox);
        // m_questData is empty unless the test filled it before start(); the quest is built from
        // it here, so later changes to it have no effect on this battle.
        engine::RefPtr<BattleQuest> quest = BattleQuest::create(m_questData);
        m_controller = BattleController::create(m_room.get(), quest.get(), m_world.get(), manager);
        ASSERT_TRUE(m_controller);
        m_layer->addChild(m_controller.get());
        // These listeners come after the controller, unlike the outbox, so m_heard has nothing of
        // what was emitted while the controller was being created.
        hear(2, { ev::SceneQuestStart, ev::SceneRareReady, ev::SceneBossReady, ev::ScrollStart, ev::ScrollEnd,
                    ev::ToSinglePlay, ev::SceneRestart });
        hear(64, { ev::SubjectAllKill });
        // SceneBattle tells a newly begun battle section from a return into a running one: the
        // count rises with the first and stays with the second.
        hear(4, { ev::SceneBattle });
    }

    // One frame as the battle scene runs it.
    void frame()
    {
        // The controller is stepped by hand and before the main loop turns, so a section change
        // made in update() is already visible to whatever the loop runs in the same frame.
        if (m_controller)
            m_controller->update(kFrame);
        engine::Director::getInstance()->mainLoop(kFrame);
    }
    void runFor(float seconds)
    {
        // Runs a frame for each step that begins before the time is up, so the time is rounded up:
        // 0.24 s takes 15 frames, the last one beginning at about 0.233 s.
        for (float t = 0; t < seconds; t += kFrame)
            frame();
    }
    // Frames until the controller is in the section (5 s of virtual time at most).
    bool reach(Section section)
    {
        // The section is compared before each frame, so one that already stands returns true
        // without any time passing. The comparison after the loop covers the 300th frame.
        for (int i = 0; i < 300; ++i) {
            if (m_controller->getNowSection() == section)
                return true;
            frame();
        }
        return m_controller->getNowSection() == section;
    }

    // The filter picks the group of listeners that gets the event. It is static so that the
    // captureless lambdas in the point tests can call it.
    static void emit(const std::string& name, std::uint16_t filter, const VariantMap& payload = {})
    {
        BattleRootEmitter::getInstance()->emitListener(name, payload, filter, 0);
    }
    // Records the events of one filter as "filter:name", such as "64:SubjectAllKill", so the same
    // event heard on two filters is counted apart.
    void hear(std::uint16_t filter, const std::vector<const char*>& names)
    {
        engine::RefPtr<MyListener> listener = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(filter, 0));
        for (const char* name : names) {
            // The explicit std::function<void()> chooses a callback without a payload; only the
            // fact and the order of the event are kept.
            listener->setCallBack(name, std::function<void()>([this, filter, name] {
                m_heard.push_back(std::to_string(filter) + ":" + name);
            }));
        }
        m_listeners.push_back(listener);
    }
    int heard(const std::string& what) const
    {
        return static_cast<int>(std::count(m_heard.begin(), m_heard.end(), what));
    }
    int sent(const std::string& event) const
    {
        return static_cast<int>(std::count(m_sent.begin(), m_sent.end(), event));
    }
    // Searches from the newest entry back. The index is lowered in the condition, so the loop ends
    // at 0 without the unsigned counter wrapping. An event never sent gives an empty map, from
    // which getString() returns its default.
    VariantMap lastSent(const std::string& event) const
    {
        for (std::size_t i = m_sent.size(); i-- > 0;) {
            if (m_sent[i] == event)
                return m_sentPayloads[i];
        }
        return {};
    }
    // Asked for anew at each use, since the connection is replaced when the battle turns to single
    // play; a kept pointer would be the old one's.
    static BattleConnectBase* connection() { return BattleConnect::getInstance()->getConnect(); }
    // The own avatar has a target once the world stepped in the battle.
    bool worldStepped() const { return m_world->getMyAvatar()->getTargetEnemy() != 0; }
    // Takes the hit points away directly and emits nothing itself. A test that wants the wave to
    // end sends SubjectDownEndAll instead.
    void killEnemies()
    {
        for (const auto& [id, enemy] : m_world->getEnemyManager()->getBattleEnemy())
            enemy->getStatus()->changeHp(0);
    }
    // The payload of a ConnectSectionCheck: avatar id, wave and section number, all as decimal
    // strings. The section goes by its enum value, so the order of Section is part of the message.
    static VariantMap report(std::uint32_t avatarId, int wave, Section section)
    {
        return VariantMap { { "_1", std::to_string(avatarId) }, { "_2", std::to_string(wave) },
            { "_3", std::to_string(static_cast<int>(section)) } };
    }

    // The quest record of the next start.
    VariantMap m_questData;
    engine::RefPtr<BattleRoom> m_room;
    engine::RefPtr<BattleCharacter> m_world;
    engine::RefPtr<BattleController> m_controller;
    // In the order heard, which lets a test compare the whole list and so catch an extra or
    // misplaced event as well as a missing one.
    std::vector<std::string> m_heard;
    std::vector<std::string> m_sent;
    std::vector<VariantMap> m_sentPayloads;

private:
    engine::RefPtr<engine::Scene> m_scene;
    engine::RefPtr<engine::Layer> m_layer;
    // Keeps a reference to the listeners until TearDown; the local pointers that created them end
    // with their function.
    std::vector<engine::RefPtr<MyListener>> m_listeners;
};

// The test plays the part of the stagings by emitting their end events; the changes between come
// from the controller itself and from its messages, which the single connection brings back. No
// section is set by hand here, unlike in most tests below.
TEST_F(BattleControllerTest, ASinglePlayBattleRunsFromTheConnectionToTheClearWithTheWaitsBetween)
{
    start({ kOwn }, kOwn, 2);
    ASSERT_EQ(connection()->getKind(), BattleConnectBase::Kind::Single);
    EXPECT_EQ(m_controller->getNowSection(), Section::Created);

    // Filter 4 is the one on which the tests reach the controller, with scene events and peers'
    // messages alike.
    emit(ev::SceneConnect, 4);
    runFor(0.24f);
    EXPECT_EQ(m_controller->getNowSection(), Section::Wait) << "every change waits 0.25 s";
    ASSERT_TRUE(reach(Section::Connect));
    // The looped-back "ConnectConnect" asks for the room entry, which comes back too.
    ASSERT_TRUE(reach(Section::Connect));
    // Time for the message to go round. The count of exactly one also shows that the entry is not
    // requested again while the section stands.
    runFor(0.1f);
    EXPECT_EQ(sent(ev::ConnectEnterRoom), 1);

    // Every avatar has appeared, then their bonus stagings end.
    for (const auto& [id, avatar] : m_world->getAvatarManager()->getAll())
        avatar->emitListenerMyself(ev::SubjectAppearEnd);
    emit(ev::AvatarEffectBonusEndAll, 32);
    ASSERT_TRUE(reach(Section::QuestStartWait));
    // Its own report every 0.5 s makes the host start the quest.
    ASSERT_TRUE(reach(Section::QuestStart));
    runFor(0.1f);
    // On entry to every filter but the channel, and once more for the staging.
    EXPECT_EQ(heard("2:SceneQuestStart"), 2);
    emit(ev::StagingDirectionWaveEnd, 4);
    ASSERT_TRUE(reach(Section::BattleStart));
    emit(ev::SubjectAppearEndAll, 64);
    ASSERT_TRUE(reach(Section::WaveStartWait));
    ASSERT_TRUE(reach(Section::Battle));
    EXPECT_EQ(heard("2:ScrollEnd"), 1);
    // Clears the target first, since one left from an earlier step would satisfy the check without
    // the world having moved.
    m_world->getMyAvatar()->setTargetEnemy(0);
    runFor(0.1f);
    EXPECT_TRUE(worldStepped()) << "the world steps in the battle section";

    emit(ev::ConnectStartQuest, 4);
    // Twice the delay of a change, so a quest start that was wrongly accepted would have taken
    // effect by now.
    runFor(0.5f);
    EXPECT_EQ(m_controller->getNowSection(), Section::Battle) << "a quest start outside section 5 is ignored";

    // The enemies keep their hit points; the event alone ends the wave for the controller.
    emit(ev::SubjectDownEndAll, 64);
    ASSERT_TRUE(reach(Section::WaveEndWait));
    // The second of two waves is the last: the boss's.
    ASSERT_TRUE(reach(Section::BossReady));
    EXPECT_EQ(sent(ev::ConnectSyncPeriodicAll), 1) << "the world's state with the wave's end (kept at home alone)";
    // The test brings the next enemies up itself while the boss staging stands, before that
    // staging's end leads to the battle start.
    m_world->getEnemyManager()->setNextEnemy();
    emit(ev::StagingDirectionWaveEnd, 4);
    ASSERT_TRUE(reach(Section::BattleStart));
    emit(ev::SubjectAppearEndAll, 64);
    ASSERT_TRUE(reach(Section::Battle));
    emit(ev::SubjectDownEndAll, 64);
    ASSERT_TRUE(reach(Section::WaveEndWait));
    // The wave end's own handler schedules the clear at once.
    for (int i = 0; i < 300 && m_controller->getNextSection() != Section::Clear; ++i)
        frame();
    // Looks at the scheduled section because the current one stays WaveEndWait until the delay is
    // over; the repeated messages below must arrive within that gap.
    ASSERT_EQ(m_controller->getNextSection(), Section::Clear);
    // The same wave's end once more, and another wave's, change nothing.
    emit(ev::ConnectEndWave, 4, VariantMap { { "_1", "2" } });
    emit(ev::ConnectEndWave, 4, VariantMap { { "_1", "1" } });
    EXPECT_EQ(m_controller->getNextSection(), Section::Clear);
    // A doubled speed is set so that the check after the clear can tell a time scale that was put
    // back to 1 from one that was never changed.
    engine::Director::getInstance()->getScheduler()->setTimeScale(2.0f);
    ASSERT_TRUE(reach(Section::ClearEnd));
    EXPECT_EQ(engine::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
    EXPECT_TRUE(m_controller->isGameClear());
}

TEST_F(BattleControllerTest, TheHostWaitsForEveryPlayerAndSendsTheMissedWaveEndAgain)
{
    // Three avatars, of whom two are players: the host must wait for 2002 but not for the
    // computer's 3003.
    start({ kOwn, kOther }, kOwn, 2, false, { 3003 });
    // Moves the world to wave 2, so the own report of wave 2 is the current one and the other
    // player's report of wave 1 is a wave behind.
    m_world->getEnemyManager()->setNextEnemy();
    m_controller->switchingSection(Section::WaveEndWait);
    emit(ev::ConnectSectionCheck, 4, report(kOwn, 2, Section::WaveEndWait));
    EXPECT_EQ(sent(ev::ConnectEndWave), 0) << "the other player has not reported";
    // The other player still waits at the end of wave 1, which the host has left behind. It is
    // answered with that wave's number at once; its next report, of wave 2, brings both to the
    // same wave and so the announcement of "2".
    emit(ev::ConnectSectionCheck, 4, report(kOther, 1, Section::WaveEndWait));
    ASSERT_EQ(sent(ev::ConnectEndWave), 1);
    EXPECT_EQ(ServerResponse::getString(lastSent(ev::ConnectEndWave), "_1", ""), "1");
    emit(ev::ConnectSectionCheck, 4, report(kOther, 2, Section::WaveEndWait));
    ASSERT_EQ(sent(ev::ConnectEndWave), 2);
    EXPECT_EQ(ServerResponse::getString(lastSent(ev::ConnectEndWave), "_1", ""), "2");
    EXPECT_EQ(sent(ev::ConnectSyncPeriodicAll), 1) << "the world's snapshot with the first announcement";

    // A computer-controlled avatar's report counts for nothing.
    emit(ev::ConnectSectionCheck, 4, report(3003, 9, Section::Battle));
    EXPECT_FALSE(m_controller->getPlayerSections().contains(3003));
}

TEST_F(BattleControllerTest, ALateRepeatOfTheWaveStartLeavesTheRunningWaveAlone)
{
    // The own avatar is a guest here, so the wave start has to come as a message; the host's part
    // is played by the test.
    start({ kOwn, kOther }, kOther);
    emit(ev::ConnectStartWave, 4, VariantMap { { "_1", "1" } });
    runFor(0.5f);
    EXPECT_EQ(heard("4:SceneBattle"), 0) << "no wave start before the wait for it";
    m_controller->switchingSection(Section::WaveStartWait);
    emit(ev::ConnectStartWave, 4, VariantMap { { "_1", "1" } });
    ASSERT_TRUE(reach(Section::Battle));
    ASSERT_EQ(heard("4:SceneBattle"), 1);
    // The host's repeats, sent while the others' reports of the wait were on their way.
    for (int repeat = 0; repeat < 3; ++repeat) {
        emit(ev::ConnectStartWave, 4, VariantMap { { "_1", "1" } });
        // Longer than the 0.25 s delay, so that a repeat which scheduled a change would show
        // before the next one is sent.
        runFor(0.3f);
        EXPECT_EQ(m_controller->getNowSection(), Section::Battle);
    }
    EXPECT_EQ(heard("4:SceneBattle"), 1);
}

TEST_F(BattleControllerTest, AGuestWhoseHostEndedTheWaveLetsItsRemainingEnemiesFall)
{
    start({ kOwn, kOther }, kOther);
    m_controller->switchingSection(Section::Battle);
    // The host reports the end of wave 1 while the guest still fights it, with a living enemy
    // left. That is what sets off SubjectAllKill on filter 64.
    emit(ev::ConnectSectionCheck, 4, report(kOther, 1, Section::WaveEndWait));
    EXPECT_EQ(heard("64:SubjectAllKill"), 1);
    killEnemies();
    // The same report with the enemies at zero hit points: nobody is left to fall, so the count
    // stays at one.
    emit(ev::ConnectSectionCheck, 4, report(kOther, 1, Section::WaveEndWait));
    EXPECT_EQ(heard("64:SubjectAllKill"), 1);
    EXPECT_EQ(sent(ev::ConnectEndWave), 0) << "a guest never announces";
}

TEST_F(BattleControllerTest, ARareOrBossFirstWaveTakesThePlaceOfTheSecondQuestStart)
{
    // (first wave rare, waves): a single wave is the boss's.
    const std::vector<std::pair<std::pair<bool, std::uint16_t>, std::string>> cases {
        { { true, 3 }, "2:SceneRareReady" }, { { false, 1 }, "2:SceneBossReady" }, { { false, 3 }, "2:SceneQuestStart" }
    };
    for (const auto& [wave, expected] : cases) {
        // Sets up a fresh battle for each case. The framework's own SetUp has run before the first
        // round and its TearDown follows the last, so the calls stay paired.
        TearDown();
        SetUp();
        m_heard.clear();
        // The pair holds (rare, waves) while start() takes the number of waves first, hence the
        // swapped members.
        start({ kOwn }, kOwn, wave.second, wave.first);
        m_controller->switchingSection(Section::QuestStartWait);
        m_controller->switchingSection(Section::QuestStart);
        frame();
        frame();
        // Compares the whole list: SceneQuestStart comes first in each case, and only the second
        // event depends on the wave. For three plain waves that is SceneQuestStart again.
        EXPECT_EQ(m_heard, (std::vector<std::string> { "2:SceneQuestStart", expected })) << expected;
    }
}

TEST_F(BattleControllerTest, SummonsHoldTheBattleAndTheirEndReturnsWithoutANewBattleSection)
{
    start({ kOwn, kOther }, kOwn);
    m_controller->switchingSection(Section::Battle);
    EXPECT_EQ(heard("4:SceneBattle"), 1);
    // The summoner is 2002, the other player, so it is that avatar's fall, not the own one's, that
    // has to end the summon.
    emit(ev::AvatarSummonRun, 4, VariantMap { { "run_subject_id", "2002" }, { "summon_id_1", "2001" } });
    ASSERT_TRUE(reach(Section::Summon));
    frame();
    EXPECT_EQ(sent(ev::ConnectSummonEnd), 0) << "a summon is running";
    // The answer goes out within this call, before a frame runs; the two frames after it bring the
    // count from 1 to 3.
    emit(ev::SubjectDownEnd, 32, VariantMap { { "subject_id", "2002" } });
    EXPECT_EQ(sent(ev::ConnectSummonEnd), 1) << "a downed summoner ends its summon";
    frame();
    frame();
    EXPECT_EQ(sent(ev::ConnectSummonEnd), 3) << "the host repeats it every frame until the section changes";
    const int reports = sent(ev::ConnectSectionCheck);
    // With two entrants the connection sends nothing and nothing comes back, so the test delivers
    // the message itself. The return to the battle happens in the call, without the delay of a
    // scheduled change.
    emit(ev::ConnectSummonEnd, 4);
    EXPECT_EQ(m_controller->getNowSection(), Section::Battle);
    EXPECT_EQ(heard("4:SceneBattle"), 1);
    // The return sends no new section report either, which a regular entry would be told apart by.
    EXPECT_EQ(sent(ev::ConnectSectionCheck), reports);
}

TEST_F(BattleControllerTest, APauseWaitsForTheBattleSectionAndTheEndSectionsRefuseChanges)
{
    start({ kOwn, kOther }, kOwn);
    m_controller->switchingSection(Section::WaveEndWait);
    // The pause is not lost outside the battle: the request is kept, and one frame after the
    // battle section stands it takes effect.
    emit(ev::ConnectBattlePause, 4);
    EXPECT_EQ(m_controller->getNowSection(), Section::WaveEndWait);
    m_controller->switchingSection(Section::Battle);
    frame();
    EXPECT_EQ(m_controller->getNowSection(), Section::Pause);
    // In the pause an ordinary change is refused; the resume message leads back to the section
    // that was interrupted.
    m_controller->switchingSection(Section::Clear);
    EXPECT_EQ(m_controller->getNowSection(), Section::Pause);
    emit(ev::ConnectBattleResume, 4);
    EXPECT_EQ(m_controller->getNowSection(), Section::Battle);

    emit(ev::Retire, 4);
    ASSERT_TRUE(reach(Section::RetireEnd));
    m_controller->switchingSection(Section::Battle);
    EXPECT_EQ(m_controller->getNowSection(), Section::RetireEnd);
    // The immediate form is not held back by an end section. It shows in getNextSection(), as a
    // scheduled change, whereas switchingSection() changes the current section within the call.
    m_controller->switchingSectionImmediate(Section::Battle);
    EXPECT_EQ(m_controller->getNextSection(), Section::Battle);
}

// A player joining the running battle: the host pauses for it and hands its
// state over once asked, in the pause. A wave's end scheduled meanwhile ends
// the pause; a request after it is answered all the same, at once.
TEST_F(BattleControllerTest, TheHostAnswersAJoinersStateRequestInThePauseOrAfterItsEnd)
{
    start({ kOwn, kOther }, kOwn);
    // Filter 128 is where the controller passes on the notice and the state request once it acts
    // on them; the test sends both in on filter 4.
    hear(128, { ev::ConnectConfluenceNotice, ev::ConnectSyncRequest });
    m_controller->switchingSection(Section::Battle);
    emit(ev::ConnectConfluenceNotice, 4);
    // The request arrives before the pause stands. It is kept rather than dropped, and passed on
    // when the pause is reached.
    emit(ev::ConnectSyncRequest, 4);
    EXPECT_EQ(heard("128:ConnectSyncRequest"), 0);
    ASSERT_TRUE(reach(Section::Pause));
    EXPECT_EQ(heard("128:ConnectConfluenceNotice"), 1);
    EXPECT_EQ(heard("128:ConnectSyncRequest"), 1);

    // An ordinary change would be refused in the pause, so the wave's end has to use the immediate
    // form.
    m_controller->switchingSectionImmediate(Section::WaveEndWait);
    ASSERT_TRUE(reach(Section::WaveEndWait));
    emit(ev::ConnectSyncRequest, 4);
    EXPECT_EQ(heard("128:ConnectSyncRequest"), 2);
}

// A player joining in a battle's last frames. The host pauses for it only in
// the battle proper; a battle that ends before that pause sends the joiner
// its end, which the joiner would otherwise wait for in vain.
class BattleControllerLateJoinTest : public BattleControllerTest {
protected:
    // The notice arrives in noticeIn, and the battle moves on to after within the same frame,
    // before a pause could stand. The joiner must then get no pause and no state, but exactly one
    // ConnectEndQuest with the clear.
    void joinThenClear(Section noticeIn, Section after)
    {
        start({ kOwn, kOther }, kOwn);
        hear(128, { ev::ConnectConfluenceNotice, ev::ConnectSyncRequest });
        m_controller->switchingSection(noticeIn);
        emit(ev::ConnectConfluenceNotice, 4);
        m_controller->switchingSection(after);
        // Past the 0.25 s after which a pause from the battle section would have come.
        runFor(0.3f);
        EXPECT_EQ(m_controller->getNowSection(), after) << "no pause on the way to the end";
        EXPECT_EQ(heard("128:ConnectConfluenceNotice"), 0);
        emit(ev::ConnectSyncRequest, 4);
        EXPECT_EQ(sent(ev::ConnectEndQuest), 0);
        m_controller->switchingSectionImmediate(Section::Clear);
        ASSERT_TRUE(reach(Section::ClearEnd));
        EXPECT_EQ(sent(ev::ConnectEndQuest), 1);
        EXPECT_EQ(ServerResponse::getString(lastSent(ev::ConnectEndQuest), "flg", ""), "1");
        // Runs on in the end section to show that the end is sent once and not with each frame.
        runFor(0.3f);
        EXPECT_EQ(sent(ev::ConnectEndQuest), 1);
        EXPECT_EQ(heard("128:ConnectConfluenceNotice"), 0);
        EXPECT_EQ(m_controller->getNowSection(), Section::ClearEnd);
    }
};

TEST_F(BattleControllerLateJoinTest, ANoticeAsTheLastWaveEndsGetsTheClear)
{
    // The notice comes when the battle section is already over, so a pause is never scheduled.
    joinThenClear(Section::WaveEndWait, Section::WaveEndWait);
}

TEST_F(BattleControllerLateJoinTest, AClearWithinThePausesDelayGetsTheClear)
{
    // The notice comes in the battle and schedules a pause, but the wave ends before the delay is
    // over.
    joinThenClear(Section::Battle, Section::WaveEndWait);
}

// The joiner's half: waiting for the host's state, it takes the end it gets
// instead and goes on to the clear (and from there to its result).
TEST_F(BattleControllerLateJoinTest, AJoinerWaitingForTheStateTakesTheEnd)
{
    start({ kOwn, kOther }, kOther);
    // Marks the own player as the one joining. It then waits in QuestStartWait, where the end of
    // the quest must be accepted although no battle section was reached.
    m_controller->setConfluence(true);
    m_controller->switchingSection(Section::QuestStartWait);
    emit(ev::ConnectEndQuest, 4, VariantMap { { "flg", "1" } });
    ASSERT_TRUE(reach(Section::ClearEnd));
    EXPECT_TRUE(m_controller->isGameClear());
}

TEST_F(BattleControllerTest, ALeaveBeforeTheConnectionWaitsForSectionFiveAndTheOwnAvatarNeverLeaves)
{
    start({ kOwn, kOther, 2004 }, kOwn);
    m_controller->switchingSection(Section::Connect);
    // Called in the Connect section, so the leave is only noted: 2002 stays a player until
    // QuestStartWait has stood for a frame.
    m_controller->callbackPlayerLeave(VariantMap { { "avatar_id", "2002" } });
    EXPECT_FALSE(m_world->isNpcAvatar(kOther));
    m_controller->switchingSection(Section::QuestStartWait);
    frame();
    EXPECT_TRUE(m_world->isNpcAvatar(kOther));

    // An empty member list names nobody as present. 2004 is therefore taken for gone and handed to
    // the computer, while the own avatar is left out of the check, so 2001 remains as the sole
    // player key.
    m_controller->callbackGetRoomMember({});
    EXPECT_TRUE(m_room->isFailureLeaves(2004));
    EXPECT_FALSE(m_room->isFailureLeaves(kOwn));
    EXPECT_TRUE(m_world->isNpcAvatar(2004));
    EXPECT_EQ(m_world->getPlayerKey(), (std::vector<std::string> { "2001" }));
}

TEST_F(BattleControllerTest, ALostConnectionTurnsTheBattleSinglePlayAndResumesTheSavedSection)
{
    start({ kOwn, kOther }, kOther);
    ASSERT_EQ(connection()->getKind(), BattleConnectBase::Kind::Base);
    m_controller->switchingSection(Section::Battle);
    // The checks down to the new connection run without a frame between, so the whole switch
    // happens inside this call: pause, room flags, candidacy with the own id and the replaced
    // connection. Only the return to the battle takes time.
    emit(ev::ToSinglePlay, 4);
    EXPECT_EQ(m_controller->getNowSection(), Section::Pause);
    EXPECT_TRUE(m_room->getToSinglePlay());
    EXPECT_TRUE(m_room->getHostFlg());
    EXPECT_EQ(ServerResponse::getString(lastSent(ev::ConnectCandidacyHost), "host_id", ""), "2001");
    EXPECT_EQ(heard("2:ToSinglePlay"), 1);
    EXPECT_EQ(heard("2:SceneRestart"), 1);
    ASSERT_EQ(connection()->getKind(), BattleConnectBase::Kind::Single);
    EXPECT_TRUE(m_world->isNpcAvatar(kOther));
    ASSERT_TRUE(reach(Section::Battle)) << "the single connection's \"ConnectConnect\" resumes it";

    // The other socket's loss, or a repeated error, finds it alone already.
    const std::size_t sends = m_sent.size();
    // A second loss must neither pause the battle again nor send another candidacy; the size of
    // m_sent covers all the recorded channel events at once.
    m_controller->callbackPlayerClose();
    EXPECT_EQ(m_controller->getNowSection(), Section::Battle);
    EXPECT_EQ(m_sent.size(), sends);
}

} // namespace

namespace {

TEST_F(BattleControllerTest, HostilePeerMessagesChangeNothingInTheBattle)
{
    start({ kOwn, kOther }, kOther);
    m_controller->switchingSection(Section::Battle);
    // Missing keys, wrong value types, text for numbers and ids beyond 32 bits. They are sent one
    // after another into a running battle whose section, time scale and player reports are
    // compared at the end.
    const std::vector<std::pair<const char*, VariantMap>> cases {
        { ev::ConnectSectionCheck, {} },
        { ev::ConnectSectionCheck, { { "_1", "abc" }, { "_2", "1" }, { "_3", "12" } } },
        { ev::ConnectSectionCheck, { { "_1", "-1" }, { "_2", VariantMap() }, { "_3", "999" } } },
        { ev::ConnectStartWave, {} },
        { ev::ConnectStartWave, { { "_1", "1.0" } } },
        { ev::ConnectStartWave, { { "_1", " 1" } } },
        { ev::ConnectEndWave, { { "_1", VariantVector { Variant("1") } } } },
        { ev::ConnectEndWave, { { "_1", "01" } } },
        { ev::AvatarSummonEnd, { { "subject_id", "99999999999999" } } },
        { ev::ConnectBattleSpeedChange, { { "speed_flg", "999" } } },
        { ev::PlayerUpdate, { { "subject_id", "abc" } } },
        { ev::ConnectSummonEnd, { { "junk", 1 } } },
    };
    for (const auto& [event, payload] : cases)
        emit(event, 4, payload);
    // Gives a scheduled change time to show, since the section alone would still read Battle right
    // after the messages.
    runFor(0.5f);
    EXPECT_EQ(m_controller->getNowSection(), Section::Battle);
    EXPECT_EQ(heard("64:SubjectAllKill"), 0);
    EXPECT_EQ(engine::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
    // Reports in the name of nobody, or of an avatar not in the battle, are not kept.
    EXPECT_EQ(m_controller->getPlayerSections().size(), 0u);
    // Well formed this time, but 3003 is not among the entrants, so the report is dropped for its
    // sender and not for its form.
    emit(ev::ConnectSectionCheck, 4, report(3003, 1, Section::Battle));
    EXPECT_EQ(m_controller->getPlayerSections().size(), 0u);
}

} // namespace

namespace {

TEST_F(BattleControllerTest, DeathsCombosAndBonusStampsGoIntoTheEvaluationCooperationOnlyWithOthers)
{
    // These values are the flag numbers read from getCoopFlg() below: a combo sets flag 1, a stamp
    // flag 4.
    DefineBattleUtil::getInstance()->setDefineContents(
        VariantMap { { "DEF_BATTLE_COOPERATION_COMBO", 1 }, { "DEF_BATTLE_COOPERATION_STAMP", 4 } });
    start({ kOwn, kOther }, kOwn);
    emit(ev::DeadNum, 4);
    emit(ev::DeadNum, 4);
    // A combo of 1 is not yet cooperation, a combo of 2 is. The stamp likewise counts only when
    // its last argument is true.
    emit(ev::AvatarComboUpdate, 4, VariantMap { { "combo", "1" } });
    m_controller->onBattleChatStamp(kOther, 12, false);
    BattleEvaluation* evaluation = m_controller->getEvaluation();
    EXPECT_EQ(evaluation->getDeadNum(), 2);
    EXPECT_FALSE(evaluation->getCoopFlg().at(1));
    EXPECT_FALSE(evaluation->getCoopFlg().at(4));
    emit(ev::AvatarComboUpdate, 4, VariantMap { { "combo", "2" } });
    m_controller->onBattleChatStamp(kOther, 12, true);
    EXPECT_TRUE(evaluation->getCoopFlg().at(1));
    EXPECT_TRUE(evaluation->getCoopFlg().at(4));

    // Alone, nobody cooperates.
    evaluation->clearCoopFlg();
    // The flags are cleared first, so those set above cannot hide a wrong count. The same kinds of
    // deeds, even a combo of 5, must leave them unset once the room is in single play.
    m_room->setToSinglePlay(true);
    emit(ev::AvatarComboUpdate, 4, VariantMap { { "combo", "5" } });
    m_controller->onBattleChatStamp(kOwn, 12, true);
    EXPECT_FALSE(evaluation->getCoopFlg().at(1));
    EXPECT_FALSE(evaluation->getCoopFlg().at(4));
    // The defines sit in a singleton and would otherwise outlast the test's own use of them.
    DefineBattleUtil::delInstance();
}

} // namespace

namespace {

// A presence loss the manager heard while no screen listened reaches the
// controller as it attaches, and waits for the quest start like any other.
TEST_F(BattleControllerTest, APresenceLossHeardBeforeTheBattleTurnsItSinglePlayAtTheQuestStart)
{
    engine::RefPtr<BattleRoom> waiting = BattleRoom::create(VariantMap { { "room_name", "room5" } });
    engine::RefPtr<BattlePlayerCheckManager> manager = BattlePlayerCheckManager::create(waiting.get());
    // The loss is reported while the manager has no listener, so it must remember it until start()
    // attaches the controller.
    manager->onClose(nullptr);
    start({ kOwn, kOther }, kOther, 1, false, {}, manager.get());
    ASSERT_TRUE(m_controller);
    EXPECT_EQ(manager->getListener(), m_controller.get());
    EXPECT_FALSE(m_room->getToSinglePlay());
    // Attaching alone does not turn the battle; the loss is acted on a frame after QuestStartWait
    // begins, as with a leave that came too early.
    m_controller->switchingSection(Section::QuestStartWait);
    frame();
    EXPECT_TRUE(m_room->getToSinglePlay());
    EXPECT_TRUE(m_room->getHostFlg());
}

TEST_F(BattleControllerTest, InTheBackgroundThePresenceManagerIsLetGo)
{
    engine::RefPtr<BattleRoom> room = BattleRoom::create(VariantMap { { "room_name", "room5" } });
    engine::RefPtr<BattlePlayerCheckManager> manager = BattlePlayerCheckManager::create(room.get());
    start({ kOwn, kOther }, kOwn);
    m_controller->setPlayerCheckManager(manager.get());
    EXPECT_EQ(manager->getListener(), m_controller.get());
    // The link is undone on both sides: the controller forgets the manager, and the manager no
    // longer points to the controller as its listener.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("appBackground");
    EXPECT_EQ(m_controller->getPlayerCheckManager(), nullptr);
    EXPECT_EQ(manager->getListener(), nullptr);
}

} // namespace

namespace {

TEST_F(BattleControllerTest, TagSummonsAndBurstDefencesOfTheOwnLineCountAsCooperation)
{
    DefineBattleUtil::getInstance()->setDefineContents(
        VariantMap { { "DEF_BATTLE_COOPERATION_SUMMON", 2 }, { "DEF_BATTLE_COOPERATION_BURST", 3 } });
    start({ kOwn, kOther, 2003 }, kOwn);
    BattleEvaluation* evaluation = m_controller->getEvaluation();

    // Four near misses: a tag summon of the other line, a summon of the own line with a single
    // summoner, a burst defence from the other line and one from an avatar not in the battle.
    emit(ev::AvatarSummonRun, 4, VariantMap { { "line", "2" }, { "summon_id_1", "2003" }, { "summon_id_2", "2004" } });
    emit(ev::AvatarSummonRun, 4, VariantMap { { "line", "1" }, { "summon_id_1", "2001" } });
    emit(ev::ConnectBurstDefence, 4, VariantMap { { "from_avatar_id", "2003" } });
    emit(ev::ConnectBurstDefence, 4, VariantMap { { "from_avatar_id", "2009" } });
    EXPECT_EQ(evaluation->getTagSummonCnt() + evaluation->getBurstDefenceCnt(), 0);
    EXPECT_FALSE(evaluation->getCoopFlg().at(2) || evaluation->getCoopFlg().at(3));

    // Two summoners in the own line make a tag summon, and the defence now comes from the partner
    // 2002; each count rises by one and sets its flag.
    emit(ev::AvatarSummonRun, 4, VariantMap { { "line", "1" }, { "summon_id_1", "2001" }, { "summon_id_2", "2002" } });
    emit(ev::ConnectBurstDefence, 4, VariantMap { { "from_avatar_id", "2002" } });
    EXPECT_EQ(evaluation->getTagSummonCnt(), 1);
    EXPECT_EQ(evaluation->getBurstDefenceCnt(), 1);
    EXPECT_TRUE(evaluation->getCoopFlg().at(2) && evaluation->getCoopFlg().at(3));
    DefineBattleUtil::delInstance();
}

TEST_F(BattleControllerTest, EventPointsGoIntoTheAggregateTheOwnApartFromTheOthers)
{
    start({ kOwn, kOther }, kOwn);
    BattlePointAggregateData* points = m_controller->getEvaluation()->getBattlePointAggregateData();
    ASSERT_NE(points, nullptr);
    // The flag names the kind of deed: "1" is damage and "2" healing. The param is the amount and
    // the point what it earned, and both are summed apart.
    const auto deed = [](std::uint32_t avatar, const char* flag, const char* param, const char* point) {
        emit(ev::StagingEventPoint, 4,
            VariantMap { { "subject_id", std::to_string(avatar) }, { "param", param }, { "point", point }, { "flg", flag } });
    };
    deed(kOwn, "1", "500", "30");
    deed(kOwn, "2", "40", "4");
    // Counted under the avatar's own entry in the map of others; the own damage must stay at 500
    // and not become 590.
    deed(kOther, "1", "90", "9");
    // An unknown kind of deed counts nothing.
    deed(kOwn, "7", "1000", "100");
    deed(kOwn, "", "1000", "100");
    EXPECT_EQ(points->getDamage(), 500u);
    EXPECT_EQ(points->getDamagePoint(), 30u);
    EXPECT_EQ(points->getHeal(), 40u);
    EXPECT_EQ(points->getHealPoint(), 4u);
    const BattlePointAggregateData::OtherMap others = points->getOtherBattlePointAggregateParam();
    ASSERT_EQ(others.count(kOther), 1u);
    EXPECT_EQ(others.at(kOther).damage, 90u);
    EXPECT_EQ(others.at(kOther).damagePoint, 9u);
}

// A writable folder with the value-map table, where the point record is kept.
class BattleControllerPointFileTest : public BattleControllerTest {
protected:
    void SetUp() override
    {
        // Remembered before the change so that TearDown can put it back; the setting is global and
        // outlives the test.
        m_previousWritable = settings::Settings::get(settings::Setting::WritableDir);
        m_dir = std::make_unique<support::TempDir>("points");
        ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, m_dir->path()));
        std::filesystem::create_directories(m_dir->path() + "sysFiles");
        // Cached file lookups may still point into the former folder.
        engine::FileUtils::getInstance()->purgeCachedEntries();
        Database* database = Database::createInstance(21);
        ASSERT_NE(database, nullptr);
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        // The battle's own setup comes last, so the folder and the table stand before anything of
        // the battle can use them.
        BattleControllerTest::SetUp();
    }
    void TearDown() override
    {
        // The reverse order: the battle goes first, then the database and the file worker, then
        // the setting is put back, and only then is the temporary folder removed.
        BattleControllerTest::TearDown();
        Database::delInstance();
        FileAsync::delInstance();
        settings::Settings::set(settings::Setting::WritableDir, m_previousWritable);
        engine::FileUtils::getInstance()->purgeCachedEntries();
        m_dir.reset();
    }
    // Buff and debuff deeds of the own and another avatar in a quest of level 7.
    BattlePointAggregateData* buffDeeds(int questFlg)
    {
        // Filled before start(), which builds the quest from it. A quest_flg of 3 equals
        // DEF_QUEST_FLG_RAID below and makes the quest a raid.
        m_questData = VariantMap { { "quest_flg", questFlg }, { "quest_lv", 7 }, { "room_name", "room5" } };
        start({ kOwn, kOther }, kOwn);
        // Set after start() but before the first deed, as the deeds are counted with these values.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_FLG_RAID", 3 },
            { "DEF_EVENT_PT_BUFF_QUEST_LV_FIXED_VALUE", "2" }, { "DEF_EVENT_PT_DEBUFF_QUEST_LV_FIXED_VALUE", "3" } });
        const auto deed = [](std::uint32_t avatar, const char* flag, const char* point) {
            emit(ev::StagingEventPoint, 4,
                VariantMap { { "subject_id", std::to_string(avatar) }, { "param", "250" }, { "point", point },
                    { "flg", flag } });
        };
        // Kind "3" is a buff and "4" a debuff. The param of 250 is the same in all of them and
        // must not appear in the counts, which go by the quest level.
        deed(kOwn, "3", "5");
        deed(kOwn, "4", "6");
        deed(kOther, "3", "8");
        return m_controller->getEvaluation()->getBattlePointAggregateData();
    }

private:
    std::unique_ptr<support::TempDir> m_dir;
    std::string m_previousWritable;
};

TEST_F(BattleControllerPointFileTest, BuffsCountByTheQuestLevelAndARaidKeepsItsCountsOnFile)
{
    BattlePointAggregateData* points = buffDeeds(3);
    ASSERT_NE(points, nullptr);
    // 7 x 2 and 7 x 3, whatever the buff's own size.
    EXPECT_EQ(points->getBuff(), 14u);
    EXPECT_EQ(points->getBuffPoint(), 5u);
    EXPECT_EQ(points->getDebuff(), 21u);
    EXPECT_EQ(points->getOtherBattlePointAggregateParam().at(kOther).buff, 14u);
    // Read back by room name, which has to match the room_name of the quest record. The counts
    // come back as strings.
    const VariantMap kept = BattlePointAggregateData::readData("room5");
    EXPECT_EQ(ServerResponse::getString(kept, "buff", ""), "14");
    EXPECT_EQ(ServerResponse::getString(kept, "debuff_point", ""), "6");
}

TEST_F(BattleControllerPointFileTest, AnotherQuestKeepsNoCountsOnFile)
{
    // A quest_flg of 1 is no raid: the counts in memory grow just the same, 7 x 2 = 14, but no
    // record is kept for the room.
    BattlePointAggregateData* points = buffDeeds(1);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->getBuff(), 14u);
    EXPECT_TRUE(BattlePointAggregateData::readData("room5").empty());
}

TEST_F(BattleControllerTest, TheQuestStartsTitleEndingStartsTheBattle)
{
    start({ kOwn }, kOwn, 2);
    emit(ev::SceneConnect, 4);
    ASSERT_TRUE(reach(Section::Connect));
    runFor(0.1f);
    for (const auto& [id, avatar] : m_world->getAvatarManager()->getAll())
        avatar->emitListenerMyself(ev::SubjectAppearEnd);
    emit(ev::AvatarEffectBonusEndAll, 32);
    ASSERT_TRUE(reach(Section::QuestStart));
    // A shown direction ends the quest start with its own title's end.
    emit(ev::StagingDirectionQuestStartEnd, 132);
    ASSERT_TRUE(reach(Section::BattleStart));
}

} // namespace
