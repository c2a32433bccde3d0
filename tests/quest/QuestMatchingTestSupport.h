#pragma once

// What the quest road's screen tests share: the data-flow fixture with the
// result codes and the quest kinds loaded, the lobby and the period-end
// destinations in the screens table as named empty scenes, and the avatar
// that sends the next requests (two clients are two accounts here).

#include "data/DataFlowServerFixture.h"

#include "battle/requests/BattleUtil.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "data/UserData.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/MissingResourceLog.h"
#include "engine/Scene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace questtest {

// The stand-in's quests are of kinds 1 (main), 2 (guild) and 3 (guild battle).
constexpr std::uint8_t kMain = 1;
constexpr std::uint8_t kGuild = 2;
constexpr std::uint8_t kGuildBattle = 3;
constexpr std::uint8_t kPartner = 4;
constexpr std::uint8_t kPartnerBattle = 5;
constexpr std::uint8_t kRegularEvent = 6;
constexpr std::uint8_t kSpecialExtra = 7;
constexpr std::uint8_t kSpecialArea = 8;
constexpr std::uint8_t kSpecialRaid = 9;
constexpr std::uint8_t kSpecialMulti = 10;
constexpr std::uint8_t kBattleWaitChat = 18;

constexpr std::uint32_t kHost = 2002;
constexpr std::uint32_t kGuest = 3003;

inline engine::Scene* namedScene(const char* name)
{
    engine::Scene* scene = engine::Scene::create();
    scene->setName(name);
    return scene;
}

class QuestRoadFixture : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_MAIN", kMain },
            { "DEF_QUEST_KIND_GUILD", kGuild }, { "DEF_QUEST_KIND_GUILD_BATTLE", kGuildBattle },
            { "DEF_QUEST_KIND_PARTNER", kPartner }, { "DEF_QUEST_KIND_PARTNER_BATTLE", kPartnerBattle },
            { "DEF_QUEST_KIND_REGULAR_EVENT", kRegularEvent }, { "DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA", kSpecialExtra },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION", kSpecialArea },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", kSpecialRaid },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI", kSpecialMulti },
            { "DEF_QUEST_CHECK_DEPARTURE_STATE_START", 1 },
            { "DEF_QUEST_CHECK_DEPARTURE_STATE_GUARDIAN_ATTACK_CHECK_START", 2 },
            { "DEF_QUEST_CHECK_DEPARTURE_STATE_CPU_ATTACK_CHECK_START", 3 },
            { "DEF_QUEST_CHECK_DEPARTURE_STATE_GUARDIAN_CPU_ATTACK_CHECK_START", 4 },
            { "DEF_QUEST_CHECK_DEPARTURE_STATE_NOT_START", 5 }, { "DEF_CHAT_ROOM_KIND_NONE", 0 },
            { "DEF_CHAT_ROOM_KIND_BATTLE_WAIT", kBattleWaitChat } });
        for (const auto& [screen, name] : screens())
            SceneTable::setBuilder(screen, [name = name] { return namedScene(name); });
        asAvatar(kHost);
        engine::MissingResourceLog::getInstance()->clear();
    }
    void TearDown() override
    {
        // Every layout, picture and sound the screens asked for is in the package.
        EXPECT_EQ(engine::MissingResourceLog::getInstance()->getNames(), std::vector<std::string> {});
        for (const auto& [screen, name] : screens())
            SceneTable::setBuilder(screen, nullptr);
        // The battle a road downloads.
        BattleUtil::delInstance();
        DataFlowServerFixture::TearDown();
    }

    static std::vector<std::pair<SceneTable::Screen, const char*>> screens()
    {
        return { { SceneTable::Screen::Lobby, "LobbyScene" }, { SceneTable::Screen::GuildBattle, "GuildBattleScene" },
            { SceneTable::Screen::PartnerBattle, "PartnerBattleScene" },
            { SceneTable::Screen::EventList, "EventListScene" } };
    }

    static void asAvatar(std::uint32_t avatarId)
    {
        UserData::getInstance()->setOwnId(avatarId - 1000);
        UserData::getInstance()->setAvatarId(avatarId);
    }

    static void push(engine::Scene* scene)
    {
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance()->pushScene(scene);
        step();
    }

    static std::size_t depth() { return engine::Director::getInstance()->getSceneStackDepth(); }

    // The running scene's name once it is the only one.
    static bool rootIs(const std::string& name)
    {
        return waitFor([&] { return depth() == 1 && runningScene() && runningScene()->getName() == name; });
    }
};

} // namespace questtest
