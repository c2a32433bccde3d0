/*
 * Runs the battle: it builds players, characters, groups and cheer from the server's data, then
 * drives them frame by frame. Every client updates characters and players, but only the host
 * counts the time down, starts the feaver and decides the result. Such decisions go out through
 * shareFuncRun and take effect in the functions set up in setShareFuncInit. Methods with a share
 * argument therefore have two halves: true sends, false applies. The battle moves through steps
 * that advance once every human player has reported the awaited one. setData has to run before
 * initShare, since the children are created there.
 */
#include "guardian_battle/engine/GuardianBattleMainModel.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/engine/GuardianBattleCheer.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleGroup.h"
#include "guardian_battle/engine/GuardianBattleGroupManager.h"
#include "guardian_battle/engine/GuardianBattleLogWriter.h"
#include "guardian_battle/engine/GuardianBattlePlayer.h"
#include "guardian_battle/engine/GuardianBattlePlayerManager.h"
#include "guardian_battle/engine/GuardianBattleSetting.h"

#include "core/DeviceClock.h"
#include "core/ServerResponse.h"
#include "data/DefineGuardianBattle.h"
#include "data/UserData.h"

#include "engine/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The most time one frame may add. After a pause of 3 seconds the game clock moves on by 0.5.
constexpr double kMaxFrameSeconds = 0.5;
// The longest a tag skill holds the battle for its cut-in: a view that never
// reports the hit (a figure that never reaches it, a screen in the
// background) would hold every client for good, the host's count with it.
constexpr double kTagHoldMaxSeconds = 6.0;
// Followed by the entry id in the result's payload, as in "HpMap3" for entry 3. setResult writes
// these keys and function 5 reads them.
constexpr const char* kHpMapPrefix = "HpMap";

} // namespace

GuardianBattleMainModel* GuardianBattleMainModel::create()
{
    auto* model = new GuardianBattleMainModel();
    return engine::autoreleaseIfInitialised(model, model->init());
}

// The define contents belong to one battle: setData fills the shared instance and it goes away
// with the model.
GuardianBattleMainModel::~GuardianBattleMainModel() { DefineGuardianBattleUtil::delInstance(); }

bool GuardianBattleMainModel::init()
{
    if (!Node::init() || !MyEmitter::init())
        return false;
    srand48(static_cast<long>(DeviceClock::get().seconds()));
    m_stopType = kStopNone;
    return true;
}

void GuardianBattleMainModel::setData(const VariantMap& data)
{
    DefineGuardianBattleUtil::getInstance()->setDefineContents(ServerResponse::getMap(data, "guardian_battle_define"));

    // Written before any setting is created, as the one below and those read by the groups take
    // their values from it.
    GuardianBattleSetting::writeFile(ServerResponse::getMap(data, "guardian_battle_setting"));
    const GuardianBattleSetting::SharedRead oneRead;
    m_setting = GuardianBattleSetting::create();
    const std::uint16_t base = m_setting->getBaseSetting();
    // Two values in one number: the low byte is the starting count, the high byte the count at
    // which the feaver begins. 0x1E5A gives 90 and 30. A byte above 127 would come out negative.
    m_countTimeInit = static_cast<std::int8_t>(base & 0xFF);
    m_countTime = m_countTimeInit;
    m_feaverCount = static_cast<std::int8_t>(base >> 8);

    const VariantMap baseData = ServerResponse::getMap(data, "base_data");
    m_roomName = ServerResponse::getString(baseData, "room_name", "");
    m_grade = static_cast<std::int8_t>(ServerResponse::getIVal(baseData, "grade", 0));
    const std::uint32_t ownId = UserData::getInstance()->getOwnId();
    m_host = static_cast<std::uint32_t>(ServerResponse::getIVal(baseData, "host_own_id", 0)) == ownId;

    const VariantMap ownEntry = ServerResponse::getMap(data, "own_entry");
    m_entryId = static_cast<std::int8_t>(ServerResponse::getIVal(ownEntry, std::to_string(ownId), 0));
    m_entryCount = static_cast<std::int8_t>(std::min<std::size_t>(ownEntry.size(), INT8_MAX));
    // With fewer than two entries there is nobody to wait for, so this client plays alone and
    // takes the host's part.
    m_localFlg = m_entryCount < 2;
    if (m_localFlg)
        m_host = true;
    m_log = GuardianBattleLogWriter::createFromSetting();
    // The start note below already names local play, so setLocalFlg doesn't note it a second time.
    m_localNoted = m_localFlg;
    if (m_log)
        m_log->writeNote("guardian battle start: entry " + std::to_string(static_cast<int>(m_entryId)) + " host "
            + (m_host ? "yes" : "no") + (m_localFlg ? " local play" : ""));
    m_procTable.clear();
    // Every entry begins at the same step, so the first advance waits for the players' reports of
    // kProcReadyEnd.
    for (const auto& [key, value] : ownEntry)
        m_procTable[static_cast<std::int8_t>(ServerResponse::getIVal(value, 0))] = kProcSetUp;
    m_procNow = kProcSetUp;
    m_procReach = kProcReadyEnd;

    const VariantMap groups = ServerResponse::getMap(data, "guardian_battle_group");
    m_groupId = ServerResponse::getIVal(groups, std::to_string(m_entryId), 0);

    m_playerManager = GuardianBattlePlayerManager::create();
    addChild(m_playerManager);
    m_charManager = GuardianBattleCharManager::create();
    addChild(m_charManager);
    m_charManager->setData(ServerResponse::getMap(data, "guardian_battle_char"));
    m_playerManager->setData(ServerResponse::getMap(data, "guardian_battle_player"));
    // Both managers and the parent model have to be in place before the groups are filled, because
    // each group looks up its members' characters through this model to listen to them.
    m_charManager->setParentModel(this);
    m_playerManager->setParentModel(this);

    m_groupManager = GuardianBattleGroupManager::create();
    m_groupManager->setParentModel(this);
    addChild(m_groupManager);
    // The key is the entry id as text and the value its group: key "3" with value 2 puts entry 3
    // into group 2.
    for (const auto& [key, value] : groups)
        m_groupManager->addData(ServerResponse::getIVal(value, 0), static_cast<std::int8_t>(std::strtol(key.c_str(), nullptr, 10)));

    m_cheer = GuardianBattleCheer::create(ServerResponse::getMap(data, "guardian_battle_cheer"));
    m_cheer->setParentModel(this);
    addChild(m_cheer);

    m_enemyGroupId = m_groupId == 1 ? 2 : 1;
    placeCharacters();
    scheduleUpdate();
}

void GuardianBattleMainModel::placeCharacters()
{
    // The start positions are laid out for a width of 320. On a view 480 wide, group 2 moves right
    // by 160 while group 1 stays at the left.
    const float extra = engine::Director::getInstance()->getVisibleSize().width - 320.0f;
    std::map<std::int32_t, std::vector<engine::Vec2>> places {
        { 1, { m_startPos2, m_startPos1 } },
        { 2, { m_startPos4 + engine::Vec2(extra, 0), m_startPos3 + engine::Vec2(extra, 0) } },
    };
    const std::map<std::int32_t, std::int8_t> facing { { 1, 1 }, { 2, 0 } };
    m_charManager->loopChild([&](GuardianBattleChar* character) {
        const std::int32_t groupId = m_groupManager->getEntryGroupId(character->getEntryId());
        const auto free = places.find(groupId);
        // A character without a place keeps its position: its entry has no side, or both places of
        // its side are taken.
        if (free == places.end() || free->second.empty())
            return;
        character->setInitPos(free->second.front());
        // Each place is handed out once, in the order in which the characters come up.
        free->second.erase(free->second.begin());
        character->setInitDirection(facing.at(groupId));
        character->setPos(character->getInitPos());
        character->setDirection(character->getInitDirection());
    });
}

void GuardianBattleMainModel::initShare(ShareFuncParts* parent, const std::string& tag)
{
    // The model registers itself first, then hands itself as parent to each child that exists. The
    // tags name the children within the share tree, so they have to be the same on all clients.
    ShareFuncParts::initShare(parent, tag);
    if (m_charManager)
        m_charManager->initShare(this, "charM");
    if (m_playerManager)
        m_playerManager->initShare(this, "playerM");
    if (m_groupManager)
        m_groupManager->initShare(this, "groupM");
    if (m_cheer)
        m_cheer->initShare(this, "cheer");
}

void GuardianBattleMainModel::setShareFuncInit()
{
    // The numbers below are the ones the shareFuncRun calls in this class use, and the keys match
    // their payloads. Each function applies with share false where there is a choice; true would
    // send the call round again.
    const auto i = [](const VariantMap& value, const char* key) { return ServerResponse::getIVal(value, key, 0); };
    setShareFunc(1, [this, i](VariantMap& value) {
        // Clamped before the cast, so a value outside the range stays at its end instead of
        // wrapping.
        setCountTime(static_cast<std::int8_t>(std::clamp<std::int32_t>(i(value, "countTime"), INT8_MIN, INT8_MAX)));
    });
    setShareFunc(2, [this, i](VariantMap& value) {
        setProcId(static_cast<std::int8_t>(i(value, "entryId")), static_cast<MainProcId>(i(value, "procId")), false);
    });
    setShareFunc(3, [this, i](VariantMap& value) {
        setMainProcId(static_cast<MainProcId>(i(value, "procNow")), static_cast<MainProcId>(i(value, "procReach")));
    });
    setShareFunc(4, [this, i](VariantMap& value) { setStopFlg(static_cast<UpdateStopType>(i(value, "flg")), false); });
    setShareFunc(5, [this, i](VariantMap& value) {
        if (m_charManager) {
            m_charManager->loopChild([&](GuardianBattleChar* character) {
                const std::string key = kHpMapPrefix + std::to_string(character->getEntryId());
                // The host's HP replaces this client's own before the result is logged and
                // announced, so listeners see the final values. A character missing from the
                // payload keeps its HP.
                if (value.count(key))
                    character->setHp(i(value, key.c_str()), 0);
            });
        }
        writeLog(GuardianBattleLogWriter::describeResult(m_countTime, i(value, "flg")));
        setResult(i(value, "flg"), false);
    });
    setShareFunc(7, [this](VariantMap&) { setFeaver(false); });
}

void GuardianBattleMainModel::update(float dt)
{
    if (m_stopType == kStopTagSkill && m_groupManager) {
        // Time is taken here because the game clock below isn't reached during a hold. The first
        // reading after setStopFlg is 0 and later ones are at most 0.5, so the limit of 6 seconds
        // takes at least 13 frames.
        m_tagHoldTime += takeElapsed();
        if (m_tagHoldTime >= kTagHoldMaxSeconds)
            m_groupManager->loopChild([](GuardianBattleGroup* group) {
                // Groups whose skill isn't running are left alone; the hit itself clears the stop.
                if (group->getTagSkillRunning())
                    group->hitTagSkill();
            });
    }
    // Tested after the time limit, so a hold that ended just above lets the rest of this frame
    // run.
    if (m_stopType == kStopTagSkill || m_stopType == kStopInput)
        return;
    if (m_procNow == kProcResult) {
        m_charManager->updateEnd(dt);
        return;
    }
    // Outside the fighting step the game clock isn't read, so waiting for other players costs no
    // battle time.
    if (m_procNow != kProcStartEnd)
        return;
    m_charManager->updateMain(dt);
    m_playerManager->updateMain(dt);
    gameCountUpdate();
    // The host alone goes on. The others receive its decisions through the shared functions, which
    // keeps two clients from judging the same moment differently.
    if (!m_host)
        return;
    m_cheer->updateMain(dt);
    countTimeUpdate();
    m_groupManager->loopChild([dt](GuardianBattleGroup* group) { group->updateTagChance(dt); });
    // With a feaver count of 30 it starts when the count reaches 30. The test is "at or below", so
    // a skipped count doesn't miss it.
    if (!m_feaverFlg && m_feaverCount >= m_countTime)
        setFeaver(true);
    if (m_resultStop)
        return;
    // While time is left, only a wiped-out side ends the battle. At 0 or below, the HP shares
    // decide, and that check gives a winner or a draw, never "none".
    const GuardianBattleGroupManager::ResultFlg result = m_countTime > 0 ? m_groupManager->checkResult() : m_groupManager->checkResultRestHp();
    if (result != GuardianBattleGroupManager::kResultNone)
        setResult(result, true);
}

void GuardianBattleMainModel::setProcId(std::int8_t entryId, MainProcId step, bool share)
{
    if (share) {
        shareFuncRun(2, VariantMap { { "entryId", static_cast<std::int32_t>(entryId) }, { "procId", static_cast<std::int32_t>(step) } });
        return;
    }
    // Each client keeps the table, so one that becomes host later already knows the reports.
    m_procTable[entryId] = step;
    if (!m_host || !m_playerManager)
        return;
    // Computer-controlled players send no report and aren't waited for. A human counts only when
    // the reported step equals the awaited one.
    bool everyone = true;
    m_playerManager->loopChild([&](GuardianBattlePlayer* player) {
        if (!player->getPlayerFlg())
            return;
        const auto reported = m_procTable.find(player->getEntryId());
        everyone = everyone && reported != m_procTable.end() && reported->second == m_procReach;
    });
    // Sends the awaited step as the new current one and the step after it as the next to wait for.
    // The test against m_procNow keeps a late report from sending a step already taken.
    if (everyone && m_procReach <= kProcResult && m_procReach > m_procNow)
        shareFuncRun(3, VariantMap { { "procNow", static_cast<std::int32_t>(m_procReach) }, { "procReach", static_cast<std::int32_t>(m_procReach) + 1 } });
}

void GuardianBattleMainModel::setMainProcId(MainProcId now, MainProcId reach)
{
    // Steps only move forward, so a repeated or late message is dropped and the closing work below
    // runs once.
    if (now <= m_procNow || now > kProcResult)
        return;
    setProcNow(now);
    m_procReach = reach;
    if (now != kProcResult)
        return;
    // The battle is over on this client: the characters get their end call, and input closes for
    // players and groups alike.
    m_charManager->loopChild([](GuardianBattleChar* character) { character->endBattleInitPos(); });
    m_playerManager->loopChild([](GuardianBattlePlayer* player) { player->setEnableInput(false); });
    m_groupManager->loopChild([](GuardianBattleGroup* group) { group->setEnableInput(false); });
    m_cheer->endCheerTime(VariantMap {}, false);
}

void GuardianBattleMainModel::setProcNow(MainProcId now)
{
    m_procNow = now;
    emitListener(GuardianBattleEvent::kProcNowSet, VariantMap { { "procId", static_cast<std::int32_t>(now) } });
}

void GuardianBattleMainModel::setCountTime(std::int8_t count)
{
    // Stored before the event, so a listener that asks the model reads the new count.
    m_countTime = count;
    emitListener(GuardianBattleEvent::kCountTimeSet, VariantMap { { "countTime", static_cast<std::int32_t>(count) } });
}

void GuardianBattleMainModel::countTimeUpdate()
{
    // Held at the lowest count rather than wrapping round to a positive one.
    const double rest = static_cast<double>(m_countTimeInit) - std::floor(m_gameTimeCount);
    // With a start of 90 and 12.7 seconds played, floor gives 12 and the count is 78.
    const auto count = static_cast<std::int8_t>(std::clamp(rest, static_cast<double>(INT8_MIN), static_cast<double>(INT8_MAX)));
    // Shared only when the whole second changes, not on every frame.
    if (count != m_countTime)
        shareFuncRun(1, VariantMap { { "countTime", static_cast<std::int32_t>(count) } });
}

void GuardianBattleMainModel::gameCountUpdate() { m_gameTimeCount += takeElapsed(); }

double GuardianBattleMainModel::takeElapsed()
{
    const DeviceClock::WallTime now = DeviceClock::get().now();
    // Zero in both fields means there is no earlier reading. The present time is then taken as the
    // start, so the first call gives 0 instead of the whole time of the wall clock.
    if (m_lastSeconds == 0 && m_lastMicroseconds == 0) {
        m_lastSeconds = now.seconds;
        m_lastMicroseconds = now.microseconds;
    }
    // The microsecond part may be negative and still adds up: from 10 s 900000 to 11 s 100000 is 1
    // - 0.8, so 0.2 seconds.
    const double elapsed = static_cast<double>(now.seconds - m_lastSeconds) + static_cast<double>(now.microseconds - m_lastMicroseconds) / 1e6;
    m_lastSeconds = now.seconds;
    m_lastMicroseconds = now.microseconds;
    // A wall clock set back would give a negative time, which counts as 0.
    return std::clamp(elapsed, 0.0, kMaxFrameSeconds);
}

void GuardianBattleMainModel::setStopFlg(UpdateStopType type, bool share)
{
    if (share) {
        shareFuncRun(4, VariantMap { { "flg", static_cast<std::int32_t>(type) } });
        return;
    }
    m_stopType = type;
    // Forgets the last reading, so time spent in a stop isn't added to the game clock when the
    // battle goes on. The hold time starts again for the next tag skill.
    m_lastSeconds = 0;
    m_lastMicroseconds = 0;
    m_tagHoldTime = 0;
}

void GuardianBattleMainModel::setFeaver(bool share)
{
    // Checked before sending as well as before applying, so a second message has no effect.
    if (m_feaverFlg)
        return;
    if (share) {
        shareFuncRun(7);
        return;
    }
    m_feaverFlg = true;
    if (m_charManager)
        m_charManager->setFeaver();
    emitListener(GuardianBattleEvent::kFeaver);
}

void GuardianBattleMainModel::setResult(std::int32_t result, bool share)
{
    if (share) {
        VariantMap value { { "flg", result } };
        // The host's HP goes with the result, so that all clients close the battle with the same
        // numbers.
        m_charManager->loopChild([&](GuardianBattleChar* character) {
            value[kHpMapPrefix + std::to_string(character->getEntryId())] = static_cast<std::int32_t>(character->getHp());
        });
        shareFuncRun(5, value);
        return;
    }
    m_resultFlg = result;
    // Sent as this client's own report. The host moves everyone to the result step after the
    // reports of all human players are in.
    setProcId(m_entryId, kProcResult, true);
    emitListener(GuardianBattleEvent::kSetResult);
}

std::int32_t GuardianBattleMainModel::getResultEntryId(std::int8_t entryId) const
{
    // The return codes are 0 for a draw, 1 for a win, 2 for a loss and 3 while there is no result.
    // Flag 2 gives 1 to an entry of group 2 and 2 to an entry of group 1.
    if (m_resultFlg == GuardianBattleGroupManager::kResultNone)
        return 3;
    if (m_resultFlg == GuardianBattleGroupManager::kResultDraw)
        return 0;
    // An entry without a group gets 0, which matches no winning group and so reads as a loss.
    const std::int32_t groupId = m_groupManager ? m_groupManager->getEntryGroupId(entryId) : 0;
    return m_resultFlg == groupId ? 1 : 2;
}

void GuardianBattleMainModel::setHost(bool host)
{
    // Noted only on the change from guest to host, so repeated calls leave one line.
    if (host && !m_host && m_log)
        m_log->writeNote("host from here");
    m_host = host;
}

void GuardianBattleMainModel::writeLog(const std::string& line)
{
    // The log is null when no file is set or it couldn't be opened, and the battle runs the same
    // without it.
    if (m_log)
        m_log->writeLine(line);
}

void GuardianBattleMainModel::setLocalFlg(bool flg)
{
    // Noted before what this client decides alone from here.
    if (flg && !m_localNoted && m_log) {
        m_localNoted = true;
        m_log->writeNote("local play from here");
    }
    m_localFlg = flg;
    // A client playing alone has to make the host's decisions itself. Clearing the local flag
    // doesn't take the host's part away again.
    if (flg)
        m_host = true;
    emitListener(GuardianBattleEvent::kSetLocal, VariantMap { { "flg", flg } });
}

void GuardianBattleMainModel::changeLocal()
{
    if (m_playerManager) {
        m_playerManager->loopChild([this](GuardianBattlePlayer* player) {
            // All others become computer-controlled before local play is announced, so the steps
            // no longer wait for their reports.
            if (player->getEntryId() != m_entryId)
                player->setPlayerFlg(false);
        });
    }
    setLocalFlg(true);
}

std::int32_t GuardianBattleMainModel::nextUnique()
{
    // Ids run from 1 to 0x7FFFFFFE and then start at 1 again, which keeps the addition from
    // overflowing; 0 isn't handed out.
    m_uniqueCounter = m_uniqueCounter >= 0x7FFFFFFE || m_uniqueCounter < 0 ? 1 : m_uniqueCounter + 1;
    return m_uniqueCounter;
}

void GuardianBattleMainModel::playerToCpu(std::int8_t entryId)
{
    if (GuardianBattlePlayer* player = m_playerManager ? m_playerManager->getData(entryId) : nullptr)
        player->setPlayerFlg(false);
    // Counted after the change above. With two humans, the loss of one leaves 1 and turns the
    // battle into local play.
    std::int32_t humans = 0;
    if (m_playerManager)
        m_playerManager->loopChild([&](GuardianBattlePlayer* player) { humans += player->getPlayerFlg() ? 1 : 0; });
    if (humans <= 1)
        setLocalFlg(true);
    // This is the client's own character, not the one whose player left.
    if (GuardianBattleChar* own = m_charManager ? m_charManager->getData(m_entryId) : nullptr)
        own->initSkillRun();
    emitListener(GuardianBattleEvent::kPlayerToCpu, VariantMap { { "entryId", static_cast<std::int32_t>(entryId) } });
}
