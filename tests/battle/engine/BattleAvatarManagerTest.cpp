// The avatar side built from the battle download: pairing in lines, the
// all-down report one second after the last fall (virtual time through the
// director's frames) and the computer lines that reorder at battle start.

#include "BattleTestSubject.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleEquipment.h"
#include "battle/engine/BattleEquipmentManager.h"
#include "battle/engine/BattleGuardian.h"
#include "battle/engine/BattleOccurredEffectManager.h"
#include "battle/engine/BattleOccurredPool.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleSkill.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/DefineBattle.h"
#include "data/UserData.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/View.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// SetUp hands these ids to the define tables under their names, and the weapons and guardians
// built here use the same constants. A changed number therefore has to go through the constant,
// not be typed in a single test.
constexpr std::uint8_t kVanguard = 31, kRearguard = 32, kHealer = 33;
constexpr std::uint8_t kWeapon = 61;
// kBird is the odd one out: SetUp names only the human and dog tribes to the define table, so a
// bird guardian stands for a tribe that has no define there.
constexpr std::uint8_t kBow = 4, kHuman = 1, kBird = 2, kDog = 3;
// The tests count time in frames of a sixtieth of a second: 30 frames are half a second and 300
// are 5 s. Checks sit a frame short of a limit and a frame past it, so rounding in the summed
// float time does not decide the result.
constexpr float kFrame = 1.0f / 60;

// One row of the side under test. build() turns rear into "guard" 1 and npc into "npc_flg" 1; sort
// matters where a joining member looks for its place and is otherwise left at 0.
struct Entrant {
    int id;
    int line;
    bool rear;
    bool npc;
    int sort = 0;
};

// Time moves in three ways here, and a test has to pick the right one. step() runs whole director
// frames and so reaches the manager through the scene, frames() calls only the manager's update,
// and hostFrames() calls only updateHost. The last two leave the director's clock alone.
class BattleAvatarManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::getInstance()->setView(engine::View::create("test"));
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene);
        step(1);
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_SPECIALTY_VANGUARD", kVanguard },
            { "DEF_SPECIALTY_REARGUARD", kRearguard }, { "DEF_SPECIALTY_HEAL", kHealer },
            { "DEF_EQUIPMENT_WEAPON", kWeapon }, { "DEF_WEAPON_KIND_BOW", kBow },
            { "DEF_GUARDIAN_TRIBE_HUMAN", kHuman }, { "DEF_GUARDIAN_TRIBE_DOG", kDog } });
        // Avatar 30 is the own avatar throughout, so a side that asks for getMyAvatar needs an
        // entrant with that id. build() uses the same number as host id to make this client the
        // host.
        UserData::getInstance()->setAvatarId(30);
        // A partner has 5 s to answer.
        BattleSetting::getInstance()->setData(VariantMap { { "avatar", VariantMap { { "change_time", 300 } } } });
        // Runs and cancels share one recorder, and runs() and cancels() sort them out by name.
        // Clearing m_connect forgets both, and an empty event list means that neither was sent.
        m_connect = std::make_unique<BattleEventRecorder>(1, 0, Names { "ConnectChangeRun", "ConnectChangeCancel" });
        m_section = std::make_unique<BattleEventRecorder>(4, 0, Names { "SubjectDownEndAll" });
    }
    void TearDown() override
    {
        // The order matters. The recorders and the manager let go first, then the director and the
        // autorelease pool, and the battle singletons last, so that objects whose final reference
        // is dropped on the way are destroyed while the emitter, settings and defines still exist.
        m_connect.reset();
        m_section.reset();
        m_manager = nullptr;
        engine::Director::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        BattleOccurredPool::delInstance();
        BattleRootEmitter::delInstance();
        BattleSetting::delInstance();
        DefineBattleUtil::delInstance();
        DefineUtil::delInstance();
        UserData::delInstance();
    }

    // The manager joins the running scene, so its timers run with the frames.
    BattleAvatarManager* build(const std::vector<Entrant>& entrants, bool host = false)
    {
        // One side at a time listens on the bus.
        if (m_manager) {
            // The scene, the fixture's reference and the autorelease pool may each hold the old
            // side, so all three let go before the new one is made. Avatar and manager pointers
            // taken from the earlier build must not be used afterwards.
            m_manager->removeFromParent();
            m_manager = nullptr;
            engine::AutoreleasePool::getInstance()->clear();
        }
        // Records are keyed by the id as text, but the tests expect the manager to list ids by
        // number, "4" before "12". Each entrant gets 100 maximum HP, which the damage figures in
        // the tests rely on: 100 is a fall, 40 leaves 60.
        VariantMap records;
        for (const Entrant& e : entrants)
            records[std::to_string(e.id)] = VariantMap { { "avatar_id", e.id }, { "sort_id", e.sort },
                { "status",
                    VariantMap { { "hp_max", 100 }, { "line", e.line }, { "guard", e.rear ? 1 : 0 },
                        { "npc_flg", e.npc ? 1 : 0 } } } };
        // Host id 30 is the own avatar and makes this client the host. 99 belongs to no entrant in
        // these tests, so the client is then a guest.
        m_room = BattleRoom::create(VariantMap { { "host_id", host ? 30 : 99 } });
        m_manager = BattleAvatarManager::create(records, nullptr, m_room.get());
        m_scene->addChild(m_manager.get());
        return m_manager.get();
    }
    // The entrant records carry no equipment, so this weapon is the only one the avatar has and
    // its specialty alone describes the avatar's role. It replaces nothing and can be given right
    // after build().
    static void arm(BattleAvatar* avatar, std::uint8_t specialty)
    {
        BattleEquipmentManager* equipment = BattleEquipmentManager::create();
        BattleEquipment::Data weapon;
        weapon.equipKind = kWeapon;
        weapon.slotId = 1;
        weapon.specialty = specialty;
        weapon.atkCooltime = 60;
        equipment->addEquipment(BattleEquipment::create(weapon));
        avatar->setEquipment(equipment);
    }
    static void step(int frames)
    {
        for (int i = 0; i < frames; ++i)
            engine::Director::getInstance()->mainLoop(kFrame);
    }
    // Scene events and change responses both go out with the pair 32 and 0. The recorders in the
    // fixture listen under other numbers, 1 and 4, for what the side sends out itself.
    static void emit(const std::string& name, VariantMap payload = {})
    {
        BattleRootEmitter::getInstance()->emitListener(name, payload, 32, 0);
    }
    // Both computer avatars of line 2 armed for a change: a rear-guard
    // weapon in front of a healer.
    void armSwapLine()
    {
        // Avatars 40 and 41 must exist in the current side, because the pointers are used
        // unchecked. Call this after build() and before startBattle(), so the weapons are there
        // when the line is judged.
        arm(m_manager->getAvatar(40), kRearguard);
        arm(m_manager->getAvatar(41), kHealer);
    }
    static void startBattle()
    {
        // Quest start goes out before the battle event. The test of partners in the same row sends
        // the second event alone.
        emit("SceneQuestStart");
        emit("SceneBattle");
    }
    void hostFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            m_manager->updateHost(kFrame);
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_manager->update(kFrame);
    }
    // The id in a cancel is that of the partner who let the time pass: when 30 asked 31, the list
    // holds "31". A request carries the asker under the same key, so the two must not be compared
    // directly.
    std::vector<std::string> cancels() const
    {
        std::vector<std::string> result;
        for (const auto& [name, payload] : m_connect->events())
            if (name == "ConnectChangeCancel")
                result.push_back(ServerResponse::getString(payload, "send_avatar_id", ""));
        return result;
    }
    void fall(std::uint32_t id)
    {
        // Taking away exactly the current HP brings the avatar to zero whatever damage it had
        // before. The id has to belong to the current side.
        BattleAvatar* avatar = m_manager->getAvatar(id);
        // The avatar reports its own down to its side.
        avatar->getStatus()->subHp(avatar->getNowHp());
    }
    // The change runs sent, as (mover, partner, mover's new row).
    std::vector<std::string> runs() const
    {
        // Row 1 is the rear and 0 the front, so "30>31:1" reads as 30 moving to the rear in
        // exchange with 31. A field absent from the payload shows up as an empty part of the text.
        std::vector<std::string> result;
        for (const auto& [name, payload] : m_connect->events())
            if (name == "ConnectChangeRun")
                result.push_back(ServerResponse::getString(payload, "change_avatar_id_1", "") + ">"
                    + ServerResponse::getString(payload, "change_avatar_id_2", "") + ":"
                    + ServerResponse::getString(payload, "change_avatar_guard_1", ""));
        return result;
    }

    // A bare pointer, not an owner: the director runs the scene, and the pointer is of use only
    // until TearDown deletes the director.
    engine::Scene* m_scene { nullptr };
    engine::RefPtr<BattleRoom> m_room;
    engine::RefPtr<BattleAvatarManager> m_manager;
    // Held by pointer so that TearDown can end the listening before the emitter is deleted; a
    // plain member would live until the fixture itself is destroyed.
    std::unique_ptr<BattleEventRecorder> m_connect;
    std::unique_ptr<BattleEventRecorder> m_section;
};

TEST_F(BattleAvatarManagerTest, AvatarsOfOneLinePairWhateverTheirIdsAndALoneOneHasNoPartner)
{
    BattleAvatarManager* manager = build({ { 4, 1, true, false }, { 12, 2, false, true }, { 30, 1, false, false },
        { 7, 3, false, true }, { 50, 3, true, true } });
    BattleAvatar* own = manager->getAvatar(30);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(manager->getMyAvatar(), own);
    EXPECT_EQ(own->getPairAvatar(), manager->getAvatar(4));
    EXPECT_EQ(manager->getAvatar(4)->getPairAvatar(), own);
    EXPECT_EQ(manager->getPairAvatar(), manager->getAvatar(4));
    EXPECT_EQ(manager->getAvatar(7)->getPairAvatar(), manager->getAvatar(50));
    EXPECT_EQ(manager->getAvatar(12)->getPairAvatar(), nullptr);
    // Lines in order of first appearance by ascending id.
    EXPECT_EQ(manager->getAllLine(), (std::vector<std::uint8_t> { 1, 3, 2 }));
    EXPECT_EQ(manager->getAllKey(), (Names { "4", "7", "12", "30", "50" }));
    EXPECT_EQ(manager->getPlayerKey(), (Names { "4", "30" }));
    EXPECT_EQ(manager->getSubjectFront(4), own);
    EXPECT_EQ(manager->getSubjectBack(4), nullptr);
    EXPECT_EQ(manager->getSubjectBack(30), manager->getAvatar(4));

    // The own avatar never passes to the computer; another player does.
    manager->setNpc(30);
    manager->setNpc(4);
    EXPECT_FALSE(own->getNpcFlg());
    EXPECT_TRUE(manager->getAvatar(4)->getNpcFlg());
    EXPECT_EQ(manager->getPlayerKey(), Names { "30" });
}

TEST_F(BattleAvatarManagerTest, TheLastFallReportsAllDownOnceOneSecondLater)
{
    // Three avatars in two lines, so the side is down only when the computer avatar, the own
    // avatar and its partner have all fallen. The falls are 30 frames apart to tell a timer
    // restarted by the last one from a timer started earlier.
    BattleAvatarManager* manager = build({ { 30, 1, false, false }, { 31, 1, true, false }, { 40, 2, false, true } });
    ASSERT_EQ(manager->getAvatarNum(), 3u);
    fall(40);
    step(30);
    fall(30);
    step(30);
    fall(31);
    // The report waits for 1 s after the last fall, not the first.
    step(59);
    // At this point 59 frames have passed since the third fall, 89 since the second and 119 since
    // the first. A wait counted from either earlier fall would already have reported.
    EXPECT_TRUE(m_section->events().empty());
    // Two more frames make 61, just over a second. The 120 after that would show a report that
    // repeats.
    step(2);
    EXPECT_EQ(m_section->names(), Names { "SubjectDownEndAll" });
    step(120);
    EXPECT_EQ(m_section->names(), Names { "SubjectDownEndAll" }) << "once";
    // The own avatar fell in front with its partner alive: it gave its place.
    EXPECT_EQ(runs(), Names { "30>31:1" });

    // A fall with someone still standing reports nothing.
    m_section->clear();
    // The recorder is cleared first, since the old side's report would otherwise fail the check
    // below. The 90 frames go well past the one second wait.
    BattleAvatarManager* other = build({ { 30, 1, false, false }, { 31, 1, true, false } });
    fall(31);
    step(90);
    EXPECT_TRUE(m_section->events().empty());
    EXPECT_NE(other->getAvatar(30)->getNowHp(), 0u);
}

TEST_F(BattleAvatarManagerTest, AtTheFirstBattleAComputerLineOfRearGuardBeforeHealerChangesAndAFrontLinerStays)
{
    ::srand48(11);
    BattleAvatarManager* manager = build({ { 30, 1, false, false }, { 31, 1, true, false }, { 40, 2, false, true },
                                             { 41, 2, true, true }, { 50, 3, false, true }, { 51, 3, true, true } },
        true);
    armSwapLine();
    arm(manager->getAvatar(50), kVanguard);
    arm(manager->getAvatar(51), kHealer);
    startBattle();
    // A computer line change comes 2 to 3 s later.
    hostFrames(120);
    EXPECT_TRUE(runs().empty());
    hostFrames(61);
    EXPECT_EQ(runs(), Names { "40>41:1" });
    hostFrames(600);
    EXPECT_EQ(runs(), Names { "40>41:1" });
}

TEST_F(BattleAvatarManagerTest, OneComputerAvatarOrAGuestNeverStartsAComputerLineChange)
{
    ::srand48(11);
    // The line's rear avatar is a player.
    build({ { 30, 1, false, false }, { 40, 2, false, true }, { 41, 2, true, false } }, true);
    // The weapons are those that make a computer line change in the test above, so only the player
    // in the rear can be what holds it back. The 240 frames, 4 s, outlast the longest delay.
    armSwapLine();
    startBattle();
    hostFrames(240);
    EXPECT_TRUE(runs().empty());

    build({ { 30, 1, false, false }, { 40, 2, false, true }, { 41, 2, true, true } });
    armSwapLine();
    startBattle();
    hostFrames(240);
    EXPECT_TRUE(runs().empty());
}

TEST_F(BattleAvatarManagerTest, AComputerPartnerThatMayChangeAgreesHalfASecondLater)
{
    BattleAvatarManager* manager = build({ { 30, 1, false, false }, { 31, 1, true, true } });
    manager->getMyAvatar()->emitListenerMyself("AvatarSentChangeRequest");
    // The agreement is due after 30 frames: nothing after 29, a run after 31.
    frames(29);
    EXPECT_TRUE(runs().empty());
    frames(2);
    // The own avatar goes to the rear, the partner to the front.
    EXPECT_EQ(runs(), Names { "30>31:1" });
    EXPECT_EQ(ServerResponse::getString(m_connect->events()[0].second, "change_avatar_guard_2", ""), "0");
    // 600 frames are twice the 300 frame wait of the request, so a wait left running after the
    // agreement would have sent its cancel by now.
    frames(600);
    EXPECT_TRUE(cancels().empty()) << "the answer ended the wait";

    // A partner that may not change does not answer, and the wait ends in a cancel.
    m_connect->clear();
    manager->getAvatar(31)->setOverlapState(SubjectOverlapState::ChangeSealed);
    manager->getMyAvatar()->emitListenerMyself("AvatarSentChangeRequest");
    // The empty list after 299 frames excludes the half second agreement as well as an early
    // cancel. Two frames later the 300 are over and only the cancel has come.
    frames(299);
    EXPECT_TRUE(m_connect->events().empty());
    frames(2);
    EXPECT_EQ(cancels(), Names { "31" });
    EXPECT_TRUE(runs().empty());
}

TEST_F(BattleAvatarManagerTest, AHumanPartnerWhoDoesNotAnswerInTimeGetsACancelAndNoRun)
{
    BattleAvatarManager* manager = build({ { 30, 1, false, false }, { 31, 1, true, false } });
    BattleEventRecorder requests(1, 0, Names { "ConnectChangeRequest" });
    manager->getMyAvatar()->emitListenerMyself("AvatarSentChangeRequest");
    // The request goes out within the emit itself, with no frame in between. The count is asserted
    // because the next line reads the first entry.
    ASSERT_EQ(requests.events().size(), 1u);
    EXPECT_EQ(ServerResponse::getString(requests.events()[0].second, "send_avatar_id", ""), "30");
    frames(299);
    EXPECT_TRUE(cancels().empty());
    frames(2);
    EXPECT_EQ(cancels(), Names { "31" });
    EXPECT_TRUE(runs().empty());

    // A refusal sends no run either; an agreement does.
    emit("ConnectChangeResponse", VariantMap { { "send_avatar_id", "31" }, { "response", "0" } });
    EXPECT_TRUE(runs().empty());
    // Avatar 4 is not on this side at all, so its agreement is ignored. No new request is made in
    // this part: the partner's agreement at the end comes after the cancel and still brings the
    // run.
    emit("ConnectChangeResponse", VariantMap { { "send_avatar_id", "4" }, { "response", "1" } });
    EXPECT_TRUE(runs().empty()) << "only the partner answers";
    emit("ConnectChangeResponse", VariantMap { { "send_avatar_id", "31" }, { "response", "1" } });
    EXPECT_EQ(runs(), Names { "30>31:1" });
}

TEST_F(BattleAvatarManagerTest, PartnersInTheSameRowMakeTheFirstAskForOneRunUntilTheirRowsDiffer)
{
    BattleAvatarManager* manager = build({ { 30, 1, false, false }, { 12, 1, false, false }, { 40, 2, true, true } });
    emit("SceneBattle");
    frames(3);
    // The lower id is the first of the line, whoever owns the client.
    EXPECT_EQ(runs(), Names { "12>30:1" });
    // The run is only recorded, and both avatars are still in front. The mismatch lasts through
    // these 60 frames, but it asks once and not in each frame.
    frames(60);
    EXPECT_EQ(runs().size(), 1u);

    // One frame with differing rows is enough to end the old mismatch. The frame has to run
    // between the two setGuard calls, or the manager would see no difference and the second run
    // would not come.
    manager->getAvatar(12)->setGuard(true);
    frames(1);
    manager->getAvatar(12)->setGuard(false);
    frames(1);
    EXPECT_EQ(runs().size(), 2u) << "a new mismatch asks again";
}

TEST_F(BattleAvatarManagerTest, OnTheHostAComputerLineChangesSoonAfterItsHpCrossesAThreshold)
{
    // At half HP a change always follows.
    BattleSetting::getInstance()->setData(VariantMap { { "avatar",
        VariantMap { { "npc_auto_timing", VariantMap { { "0", VariantMap { { "0", 0.5 }, { "1", 1000 } } } } } } } });
    BattleAvatarManager* manager = build({ { 30, 1, false, false }, { 40, 2, false, true }, { 41, 2, true, true } },
        true);
    BattleAvatar* front = manager->getAvatar(40);
    // 100 less 40 leaves 60, a share of 0.6, still above the 0.5 of the setting. The next 20 bring
    // it to 0.4, and that crossing starts the change. No weapons and no battle start are needed
    // for this kind of change.
    front->getStatus()->subHp(40);
    hostFrames(60);
    EXPECT_TRUE(runs().empty()) << "100 to 60 crosses nothing";
    front->getStatus()->subHp(20);
    // The change follows about half a second after the crossing: nothing after 29 frames, the run
    // after 31.
    hostFrames(29);
    EXPECT_TRUE(runs().empty());
    hostFrames(2);
    EXPECT_EQ(runs(), Names { "40>41:1" });
}

TEST_F(BattleAvatarManagerTest, ALineOfTwoWaitsOutsideTheBattleAndComesBackWhileTheBarriersFollow)
{
    BattleAvatarManager* manager = build({ { 30, 1, false, false }, { 31, 1, true, false }, { 40, 2, false, true },
        { 41, 2, true, true }, { 50, 3, false, true } });
    BattleEventRecorder barriers(32, 0, Names { "SubjectAppearEndAll" });
    manager->setKeepWaiting(3);
    EXPECT_EQ(manager->getAvatarNum(), 5u) << "a line of one stays";
    manager->setKeepWaiting(2);
    // Waiting takes 40 and 41 out of the active lists together: keys, subjects, computer avatars
    // and lines. Avatar 50 is then the one computer avatar left.
    EXPECT_EQ(manager->getAllKey(), (Names { "30", "31", "50" }));
    EXPECT_EQ(manager->getSubjectAll().count(40), 0u);
    EXPECT_EQ(manager->getNpc().size(), 1u);
    EXPECT_EQ(manager->getAllLine(), (std::vector<std::uint8_t> { 1, 3 }));

    // The barrier waits for the active avatars only.
    for (const std::uint32_t id : { 30u, 31u }) {
        // Three active avatars have to report. After 30 and 31 the barrier is still closed, and 50
        // opens it; if the waiting pair were counted, it would stay closed.
        manager->getAvatar(id)->emitListenerMyself("SubjectAppearEnd");
        EXPECT_TRUE(barriers.events().empty());
    }
    EXPECT_FALSE(manager->isAllAppearEnd());
    manager->getAvatar(50)->emitListenerMyself("SubjectAppearEnd");
    EXPECT_EQ(barriers.names(), Names { "SubjectAppearEndAll" });

    EXPECT_TRUE(manager->setConfluence(3).empty());
    const BattleAvatarManager::AvatarMap back = manager->setConfluence(2);
    EXPECT_EQ(back.size(), 2u);
    EXPECT_EQ(manager->getAllKey(), (Names { "30", "31", "40", "41", "50" }));
    // The returning line goes to the end of the line order, although its ids 40 and 41 take their
    // places by number in the key list, before 50.
    EXPECT_EQ(manager->getAllLine(), (std::vector<std::uint8_t> { 1, 3, 2 }));
    EXPECT_NE(manager->getSubject(41), nullptr);
    EXPECT_TRUE(manager->getWaiting().empty());
}

TEST_F(BattleAvatarManagerTest, AJoiningMemberTakesTheComputerAvatarsPlaceWithItsPairAndRow)
{
    BattleAvatarManager* manager
        = build({ { 30, 1, false, false, 1 }, { 40, 2, true, true, 2 }, { 41, 2, false, true, 3 } });
    engine::RefPtr<BattleAvatar> joining = BattleAvatar::create(
        VariantMap { { "avatar_id", 60 }, { "sort_id", 2 }, { "status", VariantMap { { "hp_max", 100 } } } }, nullptr,
        m_room.get());
    ASSERT_NE(joining, nullptr);
    manager->setConfluence(joining.get());
    // The replaced avatar is kept apart and no longer found by id. The link must be renewed on
    // both sides, or 41 would still point to 40 as its partner.
    EXPECT_EQ(manager->getReplaced().count(40), 1u);
    EXPECT_EQ(manager->getAvatar(40), nullptr);
    EXPECT_EQ(manager->getAllKey(), (Names { "30", "41", "60" }));
    EXPECT_EQ(manager->getPlayerKey(), (Names { "30", "60" }));
    EXPECT_EQ(joining->getLine(), 2);
    EXPECT_TRUE(joining->getGuard());
    EXPECT_EQ(joining->getPairAvatar(), manager->getAvatar(41));
    EXPECT_EQ(manager->getAvatar(41)->getPairAvatar(), joining.get());
}

TEST_F(BattleAvatarManagerTest, UpAndDownFindTheNearestLivingAvatarOfTheSameRow)
{
    BattleAvatarManager* manager = build({ { 10, 1, false, true }, { 11, 1, true, true }, { 20, 2, false, true },
        { 21, 2, true, true }, { 30, 3, false, false }, { 31, 3, true, true } });
    EXPECT_EQ(manager->getSubjectUp(30), manager->getAvatar(20));
    EXPECT_EQ(manager->getSubjectUp(31), manager->getAvatar(21));
    EXPECT_EQ(manager->getSubjectDown(10), manager->getAvatar(20));
    EXPECT_EQ(manager->getSubjectUp(10), nullptr);
    EXPECT_EQ(manager->getSubjectUp(99), nullptr);
    // A fallen avatar is passed over for the next line.
    manager->getAvatar(20)->getStatus()->subHp(100);
    EXPECT_EQ(manager->getSubjectUp(30), manager->getAvatar(10));
    EXPECT_EQ(manager->getSubjectDown(10), manager->getAvatar(30));
}

TEST_F(BattleAvatarManagerTest, KeysLeaveOutTheOwnAvatarAndTheBattleMarksMotivation)
{
    BattleAvatarManager* manager
        = build({ { 20, 1, false, false }, { 30, 1, true, false }, { 40, 2, false, true }, { 50, 2, true, false } });
    EXPECT_EQ(manager->getPlayerKey(), (Names { "20", "30", "50" }));
    EXPECT_EQ(manager->getPlayerKeyOtherOwn(), (Names { "20", "50" }));
    // The fall has to come before startBattle(), because the mark is given at the start to those
    // still standing.
    manager->getAvatar(50)->getStatus()->subHp(100);
    startBattle();
    EXPECT_TRUE(manager->getAvatar(40)->getOccurredEffect()->getMotivationBattleBef());
    EXPECT_FALSE(manager->getAvatar(50)->getOccurredEffect()->getMotivationBattleBef()) << "fallen before the start";
}

TEST_F(BattleAvatarManagerTest, TheShareEffectTallyTakesEachKindFromTheLastAvatarThatNeedsIt)
{
    BattleAvatarManager* manager
        = build({ { 30, 1, false, false }, { 31, 1, true, true }, { 40, 2, false, true }, { 41, 2, true, true } });
    // A strong attack on every enemy, whose pool the weapon kind decides.
    DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_SKILL_EFFECT_BIT", 4 },
        { "DEF_BATTLE_SKILL_AFFECT_BIT", 4 }, { "DEF_BATTLE_SKILL_MAIN_ATTACK", 1 },
        { "DEF_BATTLE_SKILL_AFFECT_RANGE_ALL", 8 }, { "DEF_BATTLE_SKILL_AFFECT_SUBJECT_ENEMY", 2 } });
    const VariantMap allStrong { { "skill_id", 7 }, { "effect_1", "010000000001" }, { "affect_1", "10000010" },
        { "staging_lv", 2 } };
    // Unlike arm(), this also sets the weapon kind, a guardian and, if wanted, the skill. The
    // skill list is captured by reference, so it must outlive the lambda; a tribe of 0 leaves the
    // guardian out.
    const auto armed = [&allStrong](BattleAvatar* avatar, std::uint8_t specialty, std::uint8_t kind, int tribe,
                           bool skill = false) {
        BattleEquipmentManager* equipment = BattleEquipmentManager::create();
        BattleEquipment::Data weapon;
        weapon.equipKind = kWeapon;
        weapon.kind = kind;
        weapon.slotId = 1;
        weapon.specialty = specialty;
        equipment->addEquipment(BattleEquipment::create(weapon, skill ? BattleSkill::create(allStrong) : nullptr));
        avatar->setEquipment(equipment);
        if (tribe != 0)
            avatar->setGuardian(BattleGuardian::create(1, static_cast<std::uint8_t>(tribe)));
    };
    // A healer whose guardian heals too (two recover marks), a bow with a
    // dog, a plain weapon with a human, a plain weapon with a bird; the bow
    // and the first plain weapon have the skill, which only the bow has a
    // pool for.
    armed(manager->getAvatar(30), kHealer, kBow, kBird);
    armed(manager->getAvatar(31), kVanguard, kBow, kDog, true);
    armed(manager->getAvatar(40), kVanguard, 9, kHuman, true);
    armed(manager->getAvatar(41), kRearguard, 9, kBird);
    // The order of ids decides the recover count: healer 30 needs two marks, but 41 comes last
    // with one, so the tally says 1 and not 2 or 3. The whole map is compared, so a kind too many
    // fails as well as a wrong count.
    const UseShareEffectMap tally = manager->getUseShareEffectMap();
    const UseShareEffectMap expected {
        { ShareEffect::Value, 4 }, { ShareEffect::NormalHit, 1 }, { ShareEffect::ArrowHit, 1 },
        // The last avatar's one mark, not the sum with the healer's two.
        { ShareEffect::Recover, 1 }, { ShareEffect::StatusUp, 4 }, { ShareEffect::StatusEnergyUp, 4 },
        { ShareEffect::StatusIcon, 4 }, { ShareEffect::StatusIconGrant, 4 }, { ShareEffect::AllBowStrong, 1 },
        { ShareEffect::SummonSingle, 1 },
        { ShareEffect::SummonAll, 1 }, { ShareEffect::Stamp, 4 }, { ShareEffect::Defence, 4 },
        { ShareEffect::EnergyBall, 1 }, { ShareEffect::CommentBalloon, 4 } };
    EXPECT_EQ(tally, expected);

    // Computer avatars alone need no energy ball.
    manager = build({ { 40, 2, false, true } });
    EXPECT_EQ(manager->getUseShareEffectMap().count(ShareEffect::EnergyBall), 0u);
    // One avatar gives 2 stamps while the four above give 4, so the count is not simply the number
    // of avatars.
    EXPECT_EQ(manager->getUseShareEffectMap().at(ShareEffect::Stamp), 2);
}

TEST_F(BattleAvatarManagerTest, PreloadRunsItsStepsAndEndsOnce)
{
    BattleAvatarManager* manager = build({ { 30, 1, false, false }, { 31, 1, true, true } });
    BattleSkill* skill = BattleSkill::create(501);
    BattleEquipmentManager* equipment = BattleEquipmentManager::create();
    BattleEquipment::Data weapon;
    weapon.equipKind = kWeapon;
    weapon.slotId = 1;
    equipment->addEquipment(BattleEquipment::create(weapon, skill));
    manager->getAvatar(31)->setEquipment(equipment);
    int done = 0;
    manager->preload([&done] { ++done; });
    // Frames alone are not enough for work that goes on outside them, so each round also sleeps a
    // real millisecond. The limit of 3000 rounds makes a preload that never ends fail at the check
    // instead of hanging.
    for (int i = 0; i < 3000 && done == 0; ++i) {
        step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Ten more frames give a second call of the callback the chance to show. The counter is
    // captured by reference and has to live until the preload is over.
    step(10);
    EXPECT_EQ(done, 1);
}

} // namespace
