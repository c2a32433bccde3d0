#pragma once

// The guild screens against the stand-in server: the data-flow fixture with
// the codes and constants, the member home's tour taken, player A (1001, avatar 2001) with its database,
// and the guild entry registered as a plain marker scene, so a flow's end
// can be seen to restart it.

#include "data/DataFlowServerFixture.h"

#include "guild/data/GuildNotEntryData.h"
#include "guild/data/UserGuild.h"
#include "guild/data/UserGuildTallies.h"
#include "guild/data/GuildMainData.h"
#include "guild/requests/GuildDownloadConnect.h"
#include "guild/requests/GuildFormConnect.h"

#include "core/RapidJsonEx.h"
#include "data/Database.h"
#include "data/Define.h"
#include "tutorial/data/UserTutorialData.h"
#include "data/UserData.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <string>

#include <gtest/gtest.h>

namespace guildtest {

class GuildServerTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral());
        UserData::getInstance()->setOwnId(1001);
        UserData::getInstance()->setAvatarId(2001);
        ASSERT_TRUE(Database::createInstance(2001));
        // The member home's tour taken: its own test opens it.
        ASSERT_TRUE(UserTutorialData::writeData(
            VariantMap { { "tutorial_each_flg", DefineUtil::getDefine().DEF_TUTORIAL_EACH_GUILD_ENTRY5 } }));
        SceneTable::setBuilder(SceneTable::Screen::Guild, [this] {
            m_entry = MyScene::create();
            return static_cast<engine::Scene*>(m_entry);
        });
    }
    void TearDown() override
    {
        SceneTable::setBuilder(SceneTable::Screen::Guild, nullptr);
        UserGuild::delInstance();
        // Any guild download fills both (becomeMasterOf's too): a later test
        // of the process must not start inside this one's guild.
        GuildMainData::delInstance();
        GuildChatData::delInstance();
        GuildNotEntryInviteData::delInstance();
        GuildNotEntryRequestData::delInstance();
        // The guild battle's download fills the player's battle tallies: a
        // later test's header would count this one's points.
        UserGuildBattle::delInstance();
        DataFlowServerFixture::TearDown();
    }

    // Player A founds a guild of that name on the server.
    void foundGuild(const char* name)
    {
        bool founded = false;
        GuildFormConnect* form = GuildFormConnect::create();
        form->setGuildName(name);
        form->setOnFinishedUpdate([&] { founded = true; });
        // On the running scene: a flow's end may have replaced the fixture's.
        runningScene()->addChild(form);
        form->connect();
        ASSERT_TRUE(waitFor([&] { return founded; }));
    }

    // Player A founds it and downloads the guild state as its master.
    void becomeMasterOf(const char* name)
    {
        ASSERT_NO_FATAL_FAILURE(foundGuild(name));
        bool downloaded = false;
        GuildDownloadConnect* download = GuildDownloadConnect::create();
        download->setOnFinishedUpdate([&] { downloaded = true; });
        runningScene()->addChild(download);
        download->connect();
        ASSERT_TRUE(waitFor([&] { return downloaded; }));
        ASSERT_TRUE(GuildMainData::getInstance()->isGuildMaster());
    }

    // The guild entry runs alone: every pushed scene dropped.
    void expectGuildEntry()
    {
        step(3);
        ASSERT_TRUE(m_entry);
        EXPECT_EQ(runningScene(), m_entry);
        EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    }

    // The scene made the only one; its screen layer of that class.
    template <class Screen> Screen* show(MyScene* scene)
    {
        EXPECT_TRUE(scene);
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->replaceRootScene(scene);
        step(2);
        return childOf<Screen>(runningScene());
    }

    // The map of a JSON object text (empty, and a failure, when it is none).
    static VariantMap json(const std::string& text)
    {
        Variant parsed;
        EXPECT_TRUE(RapidJsonEx::parseJson(text, parsed)) << text;
        return parsed.getMap();
    }

    static std::string runningName() { return runningScene() ? runningScene()->getName() : ""; }
    static std::size_t depth() { return engine::Director::getInstance()->getSceneStackDepth(); }
    static bool treeHasText(engine::Node* node, const std::string& text)
    {
        return findBelow<engine::Label>(node, [&](engine::Label* label) { return label->getString() == text; });
    }

    MyScene* m_entry { nullptr };
};

} // namespace guildtest
