#pragma once

// The battle requests against the stand-in server: its result codes loaded,
// a running scene, a writable directory of the test's own, and rooms made
// through "battle/matching/" by the avatar that the test names.

#include "battle/BattleStateDrop.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleShare.h"
#include "battle/requests/BattleUtil.h"

#include "core/Connect.h"
#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "core/SocketManager.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/DefineCode.h"
#include "data/FileAsync.h"
#include "data/ResourceManager.h"
#include "data/ResourceSimple.h"
#include "data/UserData.h"
#include "reward/data/UserItem.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "net/SocketIO.h"
#include "settings/Settings.h"
#include "support/ConnectServerFixture.h"
#include "support/MainLoopPump.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace battle_requests_test {

inline constexpr std::uint32_t kHostOwn = 1001;
inline constexpr std::uint32_t kHostAvatar = 2001;
inline constexpr std::uint32_t kGuestOwn = 1002;
inline constexpr std::uint32_t kGuestAvatar = 3002;

class BattleRequestsServerEnv : public coretest::ConnectServerFixture {
protected:
    void SetUp() override
    {
        ConnectServerFixture::SetUp();
        m_previousWritable = settings::Settings::get(settings::Setting::WritableDir);
        m_dir = std::make_unique<support::TempDir>("battle-requests");
        ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, m_dir->path()));
        // The user defaults live in the test's own directory, not in the last test's.
        engine::UserDefault::delInstance();
        std::filesystem::create_directories(m_dir->path() + "sysFiles");
        engine::FileUtils::getInstance()->purgeCachedEntries();
        Variant codes;
        ASSERT_TRUE(RapidJsonEx::parseJson(
            support::readFile(support::sourceDir() + "/devserver/fixtures/define/code.json"), codes));
        DefineCodeUtil::getInstance()->setDefineContents(codes.getMap());
        as(kHostOwn, kHostAvatar);
        // The small stores of the quest data live in the avatar's database.
        Database* database = Database::createInstance(kHostAvatar);
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene.get());
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }

    void TearDown() override
    {
        m_scene = nullptr;
        engine::Director::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        DefineCodeUtil::delInstance();
        Database::delInstance();
        FileAsync::delInstance();
        // A download cut in one test must not leave its address in back-off for the next.
        ResourceSimple::delInstance();
        // The catalogue of downloaded files describes this test's directory,
        // which goes: the next test would take its files for downloaded.
        ResourceManager::delInstance();
        engine::UserDefault::delInstance();
        settings::Settings::set(settings::Setting::WritableDir, m_previousWritable);
        engine::FileUtils::getInstance()->purgeCachedEntries();
        m_dir.reset();
        ConnectServerFixture::TearDown();
    }

    // The account the next requests are sent with.
    static void as(std::uint32_t ownId, std::uint32_t avatarId)
    {
        UserData::getInstance()->setOwnId(ownId);
        UserData::getInstance()->setAvatarId(avatarId);
    }

    // One plain request and its answer.
    static VariantMap post(const std::string& path, const VariantMap& params)
    {
        std::optional<VariantMap> answer;
        EXPECT_TRUE(Connect::getInstance()->connectPost(
            path, params, [&](Connect* client) { answer = client->getJsonValueMap(); }));
        EXPECT_TRUE(waitFor([&] { return answer.has_value(); }));
        return answer.value_or(VariantMap {});
    }

    // A room made by the current account.
    static engine::RefPtr<BattleRoom> makeRoom()
    {
        const VariantMap answer = post("battle/matching/make_room.php",
            VariantMap { { "quest_kind", "1" }, { "quest_id", "101" }, { "difficulty", "0" } });
        return engine::RefPtr<BattleRoom>(BattleRoom::create(ServerResponse::getMap(answer, "room_data")));
    }

    // The parameters of every request of the path since the last reset.
    static std::vector<VariantMap> sent(const std::string& path)
    {
        std::vector<VariantMap> params;
        for (const VariantMap& entry : httpLog(path))
            params.push_back(ServerResponse::getMap(entry, "params"));
        return params;
    }

    engine::Scene* scene() const { return m_scene.get(); }

    static void dropBattleState() { battletest::dropBattleState(); }

    // Sockets go to the stand-in's real-time host until releaseRealtimeHost.
    void useRealtimeHost()
    {
        m_savedRealtimeHost = settings::Settings::get(settings::Setting::RealtimeHost);
        m_savedRealtimePort = settings::Settings::get(settings::Setting::RealtimePort);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::RealtimeHost, server().realtimeHost()));
        ASSERT_TRUE(settings::Settings::set(settings::Setting::RealtimePort, std::to_string(server().realtimePort())));
        UserData::getInstance()->setUserAgent("VelmoraBattleTest/1.0");
    }
    // Takes the scene's controllers and every socket down first.
    void releaseRealtimeHost()
    {
        scene()->removeAllChildren();
        SocketManager::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        net::SocketIO::shutdown();
        settings::Settings::set(settings::Setting::RealtimeHost, m_savedRealtimeHost);
        settings::Settings::set(settings::Setting::RealtimePort, m_savedRealtimePort);
    }

private:
    std::string m_savedRealtimeHost;
    std::string m_savedRealtimePort;
    engine::RefPtr<engine::Scene> m_scene;
    std::unique_ptr<support::TempDir> m_dir;
    std::string m_previousWritable;
};

} // namespace battle_requests_test
