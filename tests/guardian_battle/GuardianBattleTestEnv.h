/*
 * Runs every client of a battle in one process and carries their calls between them. A model's
 * shared call reaches RelayLeader, which puts it into that client's ShareFuncSendQueue;
 * Battle::relay takes the batches and gives them to the other peers, whose queue handler runs the
 * items on their own tree. Battle::frame drives this by moving the clock, stepping each peer and
 * relaying on every fourth frame. GuardianBattleTestEnv prepares the store, clock, own id and
 * attribute defines before a test body builds its peers. sharedState turns a model into text, so
 * clients can be compared as strings.
 */
#pragma once

// The guardian battle's tests: a start-data answer of two or four entries,
// a test-driven wall clock, the value-map store the settings live in, and
// the clients of one battle, each with its own director, send queue and
// tree, over one relay that forwards batches as the real-time host does
// (to the other clients; host-only items to the host alone).

#include "support/ClientDirector.h"
#include "support/DatabaseTestEnv.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleDrawSource.h"
#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/engine/GuardianBattlePlayer.h"
#include "guardian_battle/engine/GuardianBattlePlayerManager.h"
#include "guardian_battle/engine/ShareFuncSendQueue.h"

#include "core/DeviceClock.h"
#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/UserData.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace gbtest {

// This and kBalance must equal the numbers defineMap gives DEF_GUARDIAN_BATTLE_MANUAL and
// DEF_GUARDIAN_BATTLE_BALANCE1, since startData writes them as ai_type.
constexpr std::int32_t kManual = 16;
constexpr std::int32_t kBalance = 1;
// Entry n plays under own id kOwnBase + n, so entry 3 is 103; startData, Battle and SetUp all
// count on it.
constexpr std::uint32_t kOwnBase = 100;
constexpr std::int32_t kSkillAttack = 1;
constexpr std::int32_t kSkillHeal = 2;
constexpr std::int32_t kSkillSpAttack = 11;
constexpr std::int32_t kRangeTarget = 1;
constexpr std::int32_t kRangeAll = 5;

inline VariantMap defineMap()
{
    // Position decides the value: the keys are numbered from 1 in this order, so BALANCE1 is 1,
    // LARGE1 is 4 and MANUAL, the sixteenth, is 16. A key inserted before MANUAL would shift it
    // away from kManual.
    const char* keys[] = { "DEF_GUARDIAN_BATTLE_BALANCE1", "DEF_GUARDIAN_BATTLE_BALANCE2", "DEF_GUARDIAN_BATTLE_BALANCE3",
        "DEF_GUARDIAN_BATTLE_MAIN_LARGE1", "DEF_GUARDIAN_BATTLE_MAIN_LARGE2", "DEF_GUARDIAN_BATTLE_MAIN_LARGE3",
        "DEF_GUARDIAN_BATTLE_MAIN_MIDIUM1", "DEF_GUARDIAN_BATTLE_MAIN_MIDIUM2", "DEF_GUARDIAN_BATTLE_MAIN_MIDIUM3",
        "DEF_GUARDIAN_BATTLE_MAIN_SMALL1", "DEF_GUARDIAN_BATTLE_MAIN_SMALL2", "DEF_GUARDIAN_BATTLE_MAIN_SMALL3",
        "DEF_GUARDIAN_BATTLE_MAIN_ATTR1", "DEF_GUARDIAN_BATTLE_MAIN_ATTR2", "DEF_GUARDIAN_BATTLE_MAIN_ATTR3",
        "DEF_GUARDIAN_BATTLE_MANUAL", "DEF_GUARDIAN_BATTLE_MANUAL_TUTORIAL" };
    VariantMap map;
    std::int32_t value = 1;
    for (const char* key : keys)
        map[key] = value++;
    // Skill kinds and ranges.
    map["DEF_GUARDIAN_BATTLE_SKILL_ATTACK"] = kSkillAttack;
    map["DEF_GUARDIAN_BATTLE_SKILL_HEAL"] = kSkillHeal;
    map["DEF_GUARDIAN_BATTLE_SKILL_ATK_UP"] = 7;
    map["DEF_GUARDIAN_BATTLE_SKILL_SP_ATTACK"] = kSkillSpAttack;
    map["DEF_GUARDIAN_BATTLE_SKILL_RANGE_TARGET"] = kRangeTarget;
    map["DEF_GUARDIAN_BATTLE_SKILL_RANGE_OWN"] = 2;
    map["DEF_GUARDIAN_BATTLE_SKILL_RANGE_TARGET_GROUP"] = 3;
    map["DEF_GUARDIAN_BATTLE_SKILL_RANGE_OWN_GROUP"] = 4;
    map["DEF_GUARDIAN_BATTLE_SKILL_RANGE_ALL_GROUP"] = kRangeAll;
    return map;
}

// The general attributes: fire beats wood, water fire, wood water; shine and
// dark beat each other.
inline VariantMap attributeDefines()
{
    return VariantMap { { "DEF_ATTR_FIRE", 1 }, { "DEF_ATTR_WATER", 2 }, { "DEF_ATTR_WOOD", 3 }, { "DEF_ATTR_SHINE", 4 },
        { "DEF_ATTR_DARK", 5 }, { "DEF_ATTR_NONE", 6 } };
}

// One skill of one effect.
inline VariantMap skillMap(std::int32_t setId, std::int32_t type, std::int32_t param, std::int32_t sp = 0, std::int32_t attr = 1,
    std::int32_t range = kRangeTarget)
{
    // Set 7 gets skill_id 507 and the name skill7; the offset keeps the two ids apart, so code
    // that takes one for the other is noticed.
    return VariantMap { { "set_id", setId }, { "skill_id", 500 + setId }, { "name", "skill" + std::to_string(setId) }, { "attr_id", attr },
        { "sp", sp }, { "dex", 1000 }, { "effect_1", type }, { "param_1", param }, { "range_1", range } };
}

// Draws a test states: each range its own queue of values (a roll is the
// range 1 to 1000); a range with nothing stated gives its top, so a random
// order stays as it is. Every draw is noted.
class StatedDraws final : public GuardianBattleDrawSource {
public:
    using Range = std::pair<std::int32_t, std::int32_t>;
    static constexpr Range kRoll { 1, 1000 };

    // Values queue up behind those stated earlier for the same range. The range must match the
    // asked min and max exactly: a value stated for 1 to 1000 is not used for a draw from 0 to
    // 999.
    StatedDraws& state(Range range, std::initializer_list<std::int32_t> values)
    {
        for (const std::int32_t value : values)
            m_stated[range].push_back(value);
        return *this;
    }
    StatedDraws& stateReal(double value)
    {
        m_reals.push_back(value);
        return *this;
    }
    std::int32_t uniformInt(std::int32_t min, std::int32_t max) override
    {
        // Noted before the lookup, so draws answered by the default count in drawnOf too.
        drawn.push_back({ min, max });
        std::deque<std::int32_t>& values = m_stated[{ min, max }];
        if (values.empty())
            return max;
        const std::int32_t value = values.front();
        values.pop_front();
        // A value outside its range fails the test but is still returned, so the run goes on with
        // it.
        EXPECT_TRUE(value >= min && value <= max) << value << " stated for " << min << ".." << max;
        return value;
    }
    double uniformReal() override
    {
        // Real draws have a queue of their own with 0.5 as the fallback, and they are not noted in
        // drawn.
        if (m_reals.empty())
            return 0.5;
        const double value = m_reals.front();
        m_reals.pop_front();
        return value;
    }
    // Values stated and not drawn.
    std::size_t left() const
    {
        // Zero once the code has drawn all that a test stated; anything above means that expected
        // draws did not happen.
        std::size_t count = m_reals.size();
        for (const auto& [range, values] : m_stated)
            count += values.size();
        return count;
    }
    std::size_t drawnOf(Range range) const { return static_cast<std::size_t>(std::count(drawn.begin(), drawn.end(), range)); }

    std::vector<Range> drawn;

private:
    std::map<Range, std::deque<std::int32_t>> m_stated;
    std::deque<double> m_reals;
};

// The start data with the entry's character map changed key by key.
inline void patchChar(VariantMap& start, int entry, const VariantMap& changes)
{
    // The maps are copied out, changed and put back from the inside out; without the last two
    // assignments start would stay as it was. Keys not named in changes keep their values, so
    // changing hp alone leaves atk at 50.
    VariantMap chars = ServerResponse::getMap(start, "guardian_battle_char");
    VariantMap character = ServerResponse::getMap(chars, std::to_string(entry));
    for (const auto& [key, value] : changes)
        character[key] = value;
    chars[std::to_string(entry)] = character;
    start["guardian_battle_char"] = chars;
}

// The events of one emitter, in order.
class EventLog {
public:
    // The callbacks hold this, so a log must stay where it was made while its listener lives.
    EventLog(MyEmitter* emitter, std::vector<std::string> names)
        : m_listener(MyListener::create(emitter))
    {
        for (const std::string& name : names)
            m_listener->setCallBack(name, std::function<void(VariantMap)>([this, name](VariantMap payload) { events.emplace_back(name, payload); }));
    }
    std::size_t count(const std::string& name) const
    {
        std::size_t n = 0;
        for (const auto& [event, payload] : events)
            n += event == name ? 1 : 0;
        return n;
    }
    std::vector<std::pair<std::string, VariantMap>> events;

private:
    // Declared after events, so this reference is released before the vector that the callbacks
    // fill is destroyed.
    engine::RefPtr<MyListener> m_listener;
};

inline VariantMap settingMap(std::int32_t countInit = 3, std::int32_t countFeaver = 1)
{
    return VariantMap {
        { "base", VariantMap { { "countInit", countInit }, { "countFeaver", countFeaver } } },
        { "char", VariantMap { { "spMax", 101 }, { "spRecoverFormula", "10" }, { "standMax", 1 }, { "baseStand", 100 },
                      { "coefStand", 0.5 }, { "baseCritical", 50 }, { "coefCritical", 1.5 }, { "feaverDamageCoef", 0.5 },
                      { "feaverSpCoef", 2.0 }, { "motivationDexCoef", VariantMap { { "1", 1.25 }, { "4", 0.75 } } } } },
        { "help", VariantMap { { "helpPtMax", 5 }, { "recoveryInterval", 30 }, { "recoveryAmount", 1 }, { "atkSupportCost", 2 },
                      { "defSupportCost", 3 }, { "startCoef", 0.1 },
                      { "atkSupportCoef", VariantMap { { "100", 1.2 }, { "10", 1.5 } } },
                      { "defSupportCoef", VariantMap { { "1000", 0.8 } } } } },
    };
}

// Entries 1 to n; with four, 1 and 2 are group 1 and 3 and 4 group 2; with
// two, 1 against 2. Entries at or above firstCpu are under computer control.
inline VariantMap startData(int entries, std::uint32_t hostOwnId = kOwnBase + 1, int firstCpu = 99,
    const VariantMap& setting = settingMap())
{
    VariantMap ownEntry;
    VariantMap groups;
    VariantMap chars;
    VariantMap players;
    for (int entry = 1; entry <= entries; ++entry) {
        const std::string key = std::to_string(entry);
        // With the default 99, no entry of two or four is under computer control; with 3 and four
        // entries, entries 3 and 4 get kBalance and player_flg 0.
        const bool cpu = entry >= firstCpu;
        ownEntry[std::to_string(kOwnBase + entry)] = entry;
        // Any count but four puts entry 1 alone against all the rest.
        groups[key] = entries == 4 ? (entry <= 2 ? 1 : 2) : (entry == 1 ? 1 : 2);
        chars[key] = VariantMap { { "entry_id", entry }, { "ai_type", cpu ? kBalance : kManual }, { "u_id", 1000 + entry },
            { "own_id", static_cast<std::int32_t>(kOwnBase) + entry }, { "hp", 100 }, { "atk", 50 }, { "sp", 20 }, { "emotionally", 30 },
            { "motivation", 100 }, { "cool_time", 300 }, { "name", "ペルモ" + key } };
        players[key] = VariantMap { { "entry_id", entry }, { "own_id", static_cast<std::int32_t>(kOwnBase) + entry },
            { "player_flg", cpu ? 0 : 1 }, { "patron", 50 }, { "name", "player" + key } };
    }
    // host_own_id is 101 by default, the own id of entry 1. Peers built from the same start data
    // therefore agree on who the host is.
    return VariantMap {
        { "guardian_battle_define", defineMap() },
        { "guardian_battle_setting", setting },
        { "base_data", VariantMap { { "room_name", "room-1" }, { "grade", 3 }, { "host_own_id", static_cast<std::int32_t>(hostOwnId) } } },
        { "own_entry", ownEntry },
        { "guardian_battle_group", groups },
        { "guardian_battle_char", chars },
        { "guardian_battle_player", players },
    };
}

// A battle's leader as the controller is: every shared-function call goes
// through the client's send queue, routed by the model's host and local flags.
class RelayLeader final : public ShareFuncParts {
public:
    explicit RelayLeader(ShareFuncSendQueue& queue)
        : m_queue(queue)
    {
    }
    // The model is borrowed, not owned. Until it is set, the queue keeps the flags it already has.
    void setModel(const GuardianBattleMainModel* model) { m_model = model; }
    using ShareFuncParts::funcRun;
    // The using line above keeps the base class's other funcRun overloads visible, which this
    // override would otherwise hide.
    bool funcRun(const TagList& wayTags, std::int32_t id, VariantMap& value) override
    {
        // The flags are read again on every call, so a host or local flag that changes during the
        // battle already routes the next call.
        if (m_model) {
            m_queue.setHost(m_model->getHost());
            m_queue.setLocal(m_model->getLocalFlg());
        }
        m_queue.sendShareFunc(wayTags, id, value);
        // True says that the call was handed to the queue, not that a part was found for it.
        return true;
    }

private:
    ShareFuncSendQueue& m_queue;
    const GuardianBattleMainModel* m_model { nullptr };
};

// One player's device in the battle.
class Peer {
public:
    // The start data is the same for each peer of a Battle; the own id set here is what tells the
    // clients apart.
    Peer(std::uint32_t ownId, const VariantMap& start)
        : m_device([ownId] { UserData::getInstance()->setOwnId(ownId); })
        , m_root(m_queue)
    {
        m_queue.setHandler(ShareFuncSendQueue::kShareSend, [this](VariantMap& item) { ShareFuncSendQueue::runShareItem(m_root, item); });
        // The scene and model are made inside run, so that Director::getInstance gives this
        // client's director and not another's.
        m_device.run([&] {
            engine::Scene* scene = engine::Scene::create();
            engine::Director::getInstance()->runWithScene(scene);
            m_model = GuardianBattleMainModel::create();
            scene->addChild(m_model.get());
            // The data goes in before m_root starts to read the model's flags. The root is then
            // initialised before the model is hung under it as "main", the first tag of the paths
            // that lead through it.
            m_model->setData(start);
            m_root.setModel(m_model.get());
            m_root.initShare();
            m_model->initShare(&m_root, "main");
        });
    }
    ~Peer()
    {
        // Drops the reference while this client is the current one; left to the member's
        // destructor, it would be released outside run.
        m_device.run([&] { m_model = nullptr; });
    }
    // m_root refers to m_queue and the handler holds this, so a copy would point into the first
    // object. Battle keeps peers by unique_ptr, so growing its vector moves no Peer.
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    GuardianBattleMainModel* model() const { return m_model.get(); }
    GuardianBattleChar* character(std::int8_t entryId) const { return m_model->getCharManager()->getData(entryId); }
    void run(const std::function<void()>& work) { m_device.run(work); }
    void step(float dt) { m_device.step(dt); }
    ShareFuncSendQueue& queue() { return m_queue; }
    // While false, the peer still steps and queues, but relay drops its batches and brings it
    // none; nothing is caught up once it is true again.
    bool connected { true };

private:
    // Members are destroyed from the last to the first, so m_root goes before the queue it refers
    // to, and the device goes last.
    support::ClientDirector m_device;
    ShareFuncSendQueue m_queue;
    RelayLeader m_root;
    engine::RefPtr<GuardianBattleMainModel> m_model;
};

// What must be alike on every client once the battle settled.
inline std::string sharedState(const GuardianBattleMainModel& model)
{
    // Small values are cast to int because an std::int8_t would be streamed as a character. State
    // that clients may rightly differ in, such as the host flag, has no place in this text.
    std::ostringstream out;
    out << "proc " << model.getProcNow() << " reach " << model.getProcReach() << " result " << model.getResultFlg() << " count "
        << static_cast<int>(model.getCountTime()) << " fever " << model.getFeaverFlg();
    model.getCharManager()->loopChild([&](GuardianBattleChar* c) {
        out << " | c" << static_cast<int>(c->getEntryId()) << " hp " << c->getHp() << " dead " << c->getDead() << " stand "
            << static_cast<int>(c->getStandStock()) << " atkSup " << c->getAtkSupportFlg() << " defSup " << c->getDefSupportFlg()
            << " feaver " << c->getFeaver();
    });
    model.getPlayerManager()->loopChild([&](GuardianBattlePlayer* p) {
        out << " | p" << static_cast<int>(p->getEntryId()) << " help " << static_cast<int>(p->getPtHelp()) << " human "
            << p->getPlayerFlg() << " input " << p->getEnableInput();
    });
    return out.str();
}

// The clients of one battle, a wall clock the test moves, and the relay.
class Battle {
public:
    // About a sixtieth of a second: sixty frames make 1000020 microseconds.
    static constexpr std::int32_t kFrameMicroseconds = 16667;

    Battle(int entries, const VariantMap& start)
    {
        // The peer of entry n sits at index n - 1.
        for (int entry = 1; entry <= entries; ++entry)
            peers.push_back(std::make_unique<Peer>(kOwnBase + static_cast<std::uint32_t>(entry), start));
    }

    // One frame of every client; every fourth frame the queued batches travel.
    void frame(ManualDeviceClock& clock)
    {
        // The clock moves before any peer steps, so all of them see the same time within a frame.
        // After 61 frames m_micro is 1016687, which sets the clock to one second and 16687
        // microseconds past the start.
        m_micro += kFrameMicroseconds;
        clock.setNow(kStartSeconds + m_micro / 1000000, static_cast<std::int32_t>(m_micro % 1000000));
        for (auto& peer : peers)
            peer->step(1.0f / 60);
        // Frames 4, 8, 12 and so on relay, after all peers have stepped, so a call made in frame 1
        // waits through three more frames.
        if (++m_frames % 4 == 0)
            relay();
    }

    void relay()
    {
        // Peers send in index order. What a later peer queues while it receives still leaves in
        // this pass; what an earlier peer queues in answer waits for the next one.
        for (auto& sender : peers) {
            if (!sender->queue().hasQueued())
                continue;
            // The batch is taken before the connection is looked at, so a disconnected peer's
            // queue empties and its calls are lost instead of arriving late.
            const VariantMap batch = sender->queue().takeBatch();
            if (!sender->connected)
                continue;
            for (auto& receiver : peers) {
                if (receiver == sender || !receiver->connected)
                    continue;
                // Built anew for each receiver. Entries that are no map, such as the batch's own
                // getFunc, pass through; an item marked sendHost passes only to a peer whose model
                // is host. Keys stay unchanged, so a guest's batch can have gaps in its numbers.
                VariantMap forwarded;
                for (const auto& [key, item] : batch) {
                    const VariantMap* map = item.getMapIf();
                    if (!map || !ServerResponse::getBool(*map, "sendHost", false) || receiver->model()->getHost())
                        forwarded[key] = item;
                }
                receiver->run([&] { receiver->queue().receiveBatch(forwarded); });
            }
        }
    }

    // Every client reports the step, and the reports travel.
    void report(GuardianBattleMainModel::MainProcId step)
    {
        for (auto& peer : peers)
            peer->run([&] { peer->model()->setProcId(peer->model()->getEntryId(), step, true); });
        relay();
        // The second pass carries what the first made an earlier peer queue, such as an answer of
        // the host at index 0 to a later peer's report.
        relay();
    }

    // Past the ready and the start staging: the battle runs.
    void start()
    {
        report(GuardianBattleMainModel::kProcReadyEnd);
        report(GuardianBattleMainModel::kProcStartEnd);
    }

    bool settled() const
    {
        // Disconnected peers are asked too, so one cut off before the result keeps this false.
        for (const auto& peer : peers) {
            if (peer->model()->getProcNow() != GuardianBattleMainModel::kProcResult)
                return false;
        }
        return true;
    }

    // SetUp starts the clock at this same second, so the first frame moves it on by 16667
    // microseconds and not back.
    static constexpr std::int64_t kStartSeconds = 1800000000;
    std::vector<std::unique_ptr<Peer>> peers;

private:
    // Counts from the battle's start without a reset; 32 signed bits would overflow after about 35
    // minutes of battle time.
    std::int64_t m_micro { 0 };
    std::int64_t m_frames { 0 };
};

// A fresh store for the settings, and the wall clock at the battle's start.
class GuardianBattleTestEnv : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        support::DatabaseTestEnv::SetUp();
        m_clock.setNow(Battle::kStartSeconds);
        m_scopedClock = std::make_unique<ScopedDeviceClock>(m_clock);
        Database* database = Database::createInstance(3001);
        // A failed assertion leaves SetUp at once; GoogleTest then skips the test body but still
        // calls TearDown.
        ASSERT_TRUE(database);
        ASSERT_TRUE(createSimpleTable(database));
        // Code that runs outside any peer acts as own id 101, which is entry 1 and the default
        // host.
        UserData::getInstance()->setOwnId(kOwnBase + 1);
        DefineUtil::getInstance()->setDefineContents(attributeDefines());
    }
    void TearDown() override
    {
        // The singletons and the clock go before the base class ends its own part, so the next
        // test starts from new ones.
        DefineUtil::delInstance();
        m_scopedClock.reset();
        UserData::delInstance();
        support::DatabaseTestEnv::TearDown();
    }

    // Declared first, so it is destroyed after the scoped clock made from it.
    ManualDeviceClock m_clock;
    std::unique_ptr<ScopedDeviceClock> m_scopedClock;
};

} // namespace gbtest
