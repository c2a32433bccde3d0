#pragma once

// The guardian battle widgets' tests: the UI kit's screen fixture (the
// package as the resource root, a running scene, touches at world points)
// with one client's battle of four entries in it (1 and 2 against 3 and 4,
// the local player on entry 1 and the host, its shared calls run at
// once), the value-map store the settings live in, a
// wall clock the test moves, and a tribe's figure in the writable directory.

#include "guardian_battle/GuardianBattleTestEnv.h"
#include "ui/KitTest.h"

#include "guardian_battle/engine/GuardianBattleCheer.h"
#include "guardian_battle/engine/GuardianBattleGroup.h"
#include "guardian_battle/engine/GuardianBattleGroupManager.h"

#include "support/TestImages.h"
#include "support/WritableDir.h"

#include "core/SoundManager.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "support/AudioHold.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace gbviewtest {

constexpr std::int32_t kTribe = 1;

inline engine::Vec2 initPos(int entry)
{
    // Group 1 on the left, group 2 on the right; 1 and 3 overlap in the middle.
    static const std::map<int, engine::Vec2> positions { { 1, { 100, 200 } }, { 2, { 100, 360 } }, { 3, { 220, 200 } },
        { 4, { 220, 360 } } };
    return positions.at(entry);
}

// A skill of the figure's attack motion type.
inline VariantMap withMotion(VariantMap skill, std::int32_t motionType)
{
    skill["motion_type"] = motionType;
    return skill;
}

class GuardianBattleViewTest : public kittest::KitTest {
protected:
    support::AudioHold m_audioHold;
    void SetUp() override
    {
        KitTest::SetUp();
        m_clock.setNow(gbtest::Battle::kStartSeconds);
        m_scopedClock = std::make_unique<ScopedDeviceClock>(m_clock);
        std::filesystem::create_directories(support::writablePath() + "sysFiles");
        Database* database = Database::createInstance(3001);
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        UserData::getInstance()->setOwnId(gbtest::kOwnBase + 1);
        UserData::getInstance()->setAvatarId(2001);
        DefineUtil::getInstance()->setDefineContents(gbtest::attributeDefines());
        const std::string dir = support::writablePath() + "motion/guardian/Guardian1/";
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "Guardian1.sam") << R"({ "size": [120, 100], "fps": 30, "sections": [
            { "label": "wait", "frames": 30 }, { "label": "atk", "frames": 6 }, { "label": "atk_hit_eff", "frames": 6 },
            { "label": "atk_hit_dmg", "frames": 6 }, { "label": "down", "frames": 6 }, { "label": "down_repeat", "frames": 6 } ],
            "parts": [ { "name": "Guardian1_700x500.png" }, { "name": "Guardian1_700x500_2.png" }, { "name": "Guardian1_700x500_3.png" },
                { "name": "Guardian1_700x500_4.png" }, { "name": "Guardian1_700x500_5.png" } ] })";
        // The attack effect's parts, which a skill recolours by its attribute.
        const std::vector<std::uint8_t> png = support::makePng(4, 4, 255, 255, 255, 255);
        for (const char* part : { "", "_2", "_3", "_4", "_5" })
            std::ofstream(dir + "Guardian1_700x500" + part + ".png", std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        files()->purgeCachedEntries();
    }
    void TearDown() override
    {
        m_model = nullptr;
        KitTest::TearDown();
        Database::delInstance();
        DefineUtil::delInstance();
        UserData::delInstance();
        SoundManager::delInstance();
        m_scopedClock.reset();
        support::wipeWritable();
    }

    // The battle; `change` edits the start data first.
    void startBattle(const std::function<void(VariantMap&)>& change = {})
    {
        VariantMap start = gbtest::startData(4);
        for (int entry = 1; entry <= 4; ++entry) {
            gbtest::patchChar(start, entry, { { "avatar_id", 2000 + entry }, { "img_id", 1 }, { "tribe_id", kTribe },
                { "skill_data", VariantMap { { "1", withMotion(gbtest::skillMap(1, gbtest::kSkillAttack, 10, 5), 1) },
                                    { "2", gbtest::skillMap(2, gbtest::kSkillHeal, 10, 30) },
                                    { "5", gbtest::skillMap(5, gbtest::kSkillAttack, 10, 5, 1, 3) } } } });
        }
        if (change)
            change(start);
        m_queue.setHandler(ShareFuncSendQueue::kShareSend, [this](VariantMap& item) {
            shared.push_back(item);
            ShareFuncSendQueue::runShareItem(m_root, item);
        });
        m_model = GuardianBattleMainModel::create();
        scene->addChild(m_model.get());
        m_model->setData(start);
        m_root.setModel(m_model.get());
        m_root.initShare();
        m_model->initShare(&m_root, "main");
        m_model->getCharManager()->loopChild([](GuardianBattleChar* c) { c->setInitPos(initPos(c->getEntryId())); });
    }

    GuardianBattleMainModel* model() const { return m_model.get(); }
    GuardianBattleChar* character(int entry) const { return m_model->getCharManager()->getData(static_cast<std::int8_t>(entry)); }
    GuardianBattlePlayer* player(int entry) const { return character(entry)->getPlayer(); }
    GuardianBattleGroup* group(int groupId) const { return m_model->getGroupManager()->getData(groupId); }
    GuardianBattleCheer* cheer() const { return m_model->getCheer(); }
    ShareFuncSendQueue& queue() { return m_queue; }

    // The targets of every skill run asked for so far (a character's shared
    // call 2, the request to the host), oldest first.
    std::vector<std::vector<std::int8_t>> requestedTargets() const
    {
        std::vector<std::vector<std::int8_t>> found;
        for (const VariantMap& item : shared) {
            const VariantMap value = ServerResponse::getMap(item, "value");
            if (ServerResponse::getIVal(item, "shareFunc", 0) != 2 || !value.count("targetEntryId"))
                continue;
            const VariantMap targets = ServerResponse::getMap(value, "targetEntryId");
            std::vector<std::int8_t> entries;
            for (std::size_t i = 0; i < targets.size(); ++i)
                entries.push_back(static_cast<std::int8_t>(ServerResponse::getIVal(targets, std::to_string(i), 0)));
            found.push_back(entries);
        }
        return found;
    }

    // Every shared call the client ran, as its queue handed it over.
    std::vector<VariantMap> shared;

    // Seconds of the wall clock and the scene's frames together.
    void advance(float seconds)
    {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            m_micro += gbtest::Battle::kFrameMicroseconds;
            m_clock.setNow(gbtest::Battle::kStartSeconds + m_micro / 1000000, static_cast<std::int32_t>(m_micro % 1000000));
            step();
        }
    }

    // One move of a finger from `from` in the flick angle `angle` (degrees
    // clockwise from up), long enough to count as a flick; half a degree
    // short of it, since the reported direction is cut to whole degrees.
    static engine::Vec2 flickStep(int id, const engine::Vec2& from, double angle)
    {
        const double radians = (angle - 0.5) * 3.14159265358979323846 / 180;
        const engine::Vec2 to(from.x + static_cast<float>(20 * std::sin(radians)), from.y + static_cast<float>(20 * std::cos(radians)));
        touchMoved(id, to);
        return to;
    }

private:
    ManualDeviceClock m_clock;
    std::unique_ptr<ScopedDeviceClock> m_scopedClock;
    std::int64_t m_micro { 0 };
    ShareFuncSendQueue m_queue;
    gbtest::RelayLeader m_root { m_queue };
    engine::RefPtr<GuardianBattleMainModel> m_model;
};

} // namespace gbviewtest
