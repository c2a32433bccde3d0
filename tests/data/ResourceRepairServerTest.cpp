// The resource repair popup against the stand-in server: no changes nothing;
// yes wipes the downloads and the database on its timetable, goes to the
// login (the title stands in for it), and the next login's resource step
// fetches every file again.
#include "ui/ResourceRepairScene.h"

#include "DataFlowServerFixture.h"

#include "data/Database.h"
#include "data/ResourceManager.h"
#include "data/ResourceSimple.h"
#include "data/UserData.h"
#include "startup/GameStartup.h"
#include "support/WritableDir.h"
#include "ui/LoginResource.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/UserDefault.h"
#include "engine/View.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ResourceRepairServerTest : public datatest::DataFlowServerFixture {
protected:
    static constexpr const char* kFile = "img/resource/Banner.png";

    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        ResourceManager::delInstance();
        engine::UserDefault::delInstance();
        // The repair hands over to the login; its stand-in here is the title,
        // so that these tests see the hand-over and not the whole login.
        GameStartup::install();
        SceneTable::setBuilder(SceneTable::Screen::Login, nullptr);
    }
    void TearDown() override
    {
        if (m_heard)
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_heard);
        ResourceManager::delInstance();
        ResourceSimple::delInstance();
        engine::UserDefault::delInstance();
        GameStartup::install();
        DataFlowServerFixture::TearDown();
    }
    // The login's resource step, list and download, to its end.
    void downloadAll()
    {
        engine::RefPtr<LoginResource> resources(LoginResource::create());
        runningScene()->addChild(resources.get());
        bool done = false;
        resources->setOnResourceListSuccess([&] { resources->download(); });
        resources->setOnDownloadSuccess([&] { done = true; });
        resources->listLoad();
        ASSERT_TRUE(waitFor([&] { return done; }, std::chrono::seconds(30)));
        resources->removeFromParent();
    }
    ResourceRepairScene* open()
    {
        MyScene* scene = ResourceRepairScene::scene();
        EXPECT_NE(scene, nullptr);
        engine::Director::getInstance()->pushScene(scene);
        step(20);
        return childOf<ResourceRepairScene>(scene);
    }
    static PopupBase* frameOf(ResourceRepairScene* popup) { return dynamic_cast<PopupBase*>(popup->getPopupNode()); }
    static bool exists(const std::string& relative) { return support::existsInWritable(relative); }

    engine::EventListenerCustom* m_heard { nullptr };
};

TEST_F(ResourceRepairServerTest, ThePopupExplainsTheRepairAndNoChangesNothing)
{
    downloadAll();
    ASSERT_TRUE(exists(kFile));
    engine::Scene* below = runningScene();
    ResourceRepairScene* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(static_cast<MyScene*>(runningScene())->getDefaultBgm(), MyScene::SetBgm::Title);

    PopupBase* frame = frameOf(popup);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->getHeadTitle(), nullptr);
    EXPECT_EQ(frame->getHeadTitle()->getString(), "リソース修復");
    std::vector<std::string> lines;
    std::vector<float> tops;
    for (engine::Node* child : frame->getBase()->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label != frame->getHeadTitle()) {
            lines.push_back(label->getString());
            tops.push_back(label->getPositionY());
        }
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines.front(), "特定の箇所でアプリが落ちてしまう場合");
    EXPECT_EQ(lines[5], "Wi-Fi環境での実行を強く推奨します");
    EXPECT_EQ(lines.back(), "修復してよろしいですか？");
    EXPECT_FLOAT_EQ(tops.front(), frame->getBase()->getContentSize().height - 90);
    // Lines follow each other directly, with a gap of 24 before lines 3, 5 and 7.
    const float lineHeight = tops[0] - tops[1];
    EXPECT_GT(lineHeight, 0);
    EXPECT_NEAR(tops[1] - tops[2], lineHeight + 24, 0.5f);
    EXPECT_NEAR(tops[2] - tops[3], lineHeight, 0.5f);
    EXPECT_NEAR(tops[5] - tops[6], lineHeight + 24, 0.5f);

    press(frame->getNoButton());
    step(2);
    EXPECT_EQ(runningScene(), below);
    EXPECT_TRUE(exists(kFile));
    EXPECT_TRUE(exists("sysFiles/ReCaDa.plist"));
}

TEST_F(ResourceRepairServerTest, YesWipesOnItsTimetableAndTheNextLoginFetchesEverythingAgain)
{
    downloadAll();
    ASSERT_TRUE(exists(kFile));
    ASSERT_TRUE(exists("sysFiles/ReCaDa.plist"));
    ASSERT_EQ(httpLog(kFile).size(), 1u);
    UserData::getInstance()->setAvatarId(3);
    ASSERT_NE(Database::createInstance(3), nullptr);
    ASSERT_TRUE(Database::getInstance()->execQuery("create table kept(a integer)"));
    ASSERT_TRUE(exists("sysFiles/DB_3.db"));
    engine::UserDefault::getInstance()->setIntegerForKey("ownId", 77);

    int heard = 0;
    m_heard = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        ResourceRepairScene::kMainReplaceEvent.name(), [&heard](engine::EventCustom*) { ++heard; });

    ResourceRepairScene* popup = open();
    ASSERT_NE(popup, nullptr);
    press(frameOf(popup)->getYesButton());
    ASSERT_NE(popup->getWaitLayer(), nullptr);
    EXPECT_EQ(popup->getWaitLayer()->getParent(), runningScene());

    // The back key (the popup's no) no longer leaves once the repair runs.
    engine::Director::getInstance()->getView()->handleKeyReleased(engine::KeyCode::Back);
    step(23); // 0.4 s
    EXPECT_EQ(childOf<ResourceRepairScene>(runningScene()), popup);
    EXPECT_TRUE(exists(kFile));
    step(12);
    EXPECT_FALSE(exists(kFile));
    EXPECT_FALSE(exists("sysFiles/ReCaDa.plist"));
    EXPECT_FALSE(exists("sysFiles/DB_3.db"));
    EXPECT_TRUE(exists("sysFiles"));
    EXPECT_EQ(heard, 0);

    step(60);
    EXPECT_EQ(heard, 1);
    step(120); // the iris closes, the login's stand-in replaces everything, the iris opens
    ASSERT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    ASSERT_NE(runningScene()->getChildByName("TitleScene"), nullptr);
    EXPECT_EQ(heard, 1);

    // Still the same player, and every file comes again.
    engine::UserDefault::delInstance();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("ownId", 0), 77);
    ResourceManager::delInstance();
    downloadAll();
    EXPECT_EQ(httpLog(kFile).size(), 2u);
    EXPECT_TRUE(exists(kFile));
    EXPECT_TRUE(exists("sysFiles/ReCaDa.plist"));
}
