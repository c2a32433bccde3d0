// The login bonus screen: its sheets in ascending kind order, a tap during
// the card's opening jumping to its waiting section (balloon, no stamp), a
// tap there closing the sheet, and after the last one the stock freed, the
// record gone and a new lobby in its place.

#include "ui/UiTest.h"
#include "support/TempDir.h"
#include "support/WritableDir.h"

#include "reward/data/LoginBonus.h"
#include "reward/data/LoginBonusAnimStock.h"
#include "reward/screens/LoginBonusAnim.h"
#include "reward/screens/LoginBonusScene.h"

#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "settings/Settings.h"
#include "ui/AnimBase.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

#include <string>

namespace {

// Takes the login bonus screen from a stored record to the lobby. Set-up points the resource root
// at the source package, empties the writable directory and registers a bare scene named Lobby.
// Each test then writes a bonus record, replaces the root scene and moves on by frame steps and
// taps at one fixed point. The sheets are reached through the screen found in the running scene at
// the time of asking, so nothing is cached across a scene change. Tear-down undoes the builders,
// singletons and root, which would otherwise outlive the test.
class LoginBonusSceneTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, support::sourceDir() + "/package/"));
        engine::FileUtils::getInstance()->setSearchPaths({ "Animations", "Images" });
        // Purged once the root has changed, here and in TearDown, so that no path found under the
        // other root is used again.
        engine::FileUtils::getInstance()->purgeCachedEntries();
        support::wipeWritable();
        UserData::getInstance()->setAvatarId(2001);
        // The kind numbers decide the order the first test expects: normal is 1 and total is 3, so
        // normal plays first. Reward kind 3 is the reward_id of the gold used below.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_LOGIN_BONUS_MAX", 7 },
            { "DEF_LOGIN_BONUS_KIND_NORMAL", 1 }, { "DEF_LOGIN_BONUS_KIND_BEGINNER", 2 },
            { "DEF_LOGIN_BONUS_KIND_TOTAL", 3 }, { "DEF_LOGIN_BONUS_KIND_PERIOD", 4 },
            { "DEF_REWARD_KIND_GAME_MONEY", 3 } });
        LoginBonusScene::install();
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [] {
            engine::Scene* lobby = engine::Scene::create();
            lobby->setName("Lobby");
            return lobby;
        });
        runScene();
    }
    void TearDown() override
    {
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        SceneTable::setBuilder(SceneTable::Screen::LoginBonus, nullptr);
        LoginBonusAnimStock::delInstance();
        LoginBonusAnimStock::setSheetFactory(nullptr);
        UiTest::TearDown();
        DefineUtil::delInstance();
        FileAsync::delInstance();
        support::wipeWritable();
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

    // Null when no scene runs, when the running scene has no child of that name, or when that
    // child is of another type. Callers check the result before using it.
    static LoginBonusScene* screen()
    {
        engine::Scene* running = director()->getRunningScene();
        return running ? dynamic_cast<LoginBonusScene*>(running->getChildByName(LoginBonusScene::kLayerName)) : nullptr;
    }
    // Press and release fall on the same point with no frame between them, so the gesture never
    // counts as a drag.
    static void tap()
    {
        touchBegan(0, { 160, 284 });
        touchEnded(0, { 160, 284 });
    }

private:
    std::string m_oldRoot;
};

TEST_F(LoginBonusSceneTest, TheSheetsPlayInKindOrderAndTheLobbyFollowsTheLast)
{
    const VariantMap gold { { "reward_id", 3 }, { "reward_num", 1000 }, { "reward_name", "ゴールド" } };
    // Total is written first, yet the normal sheet is expected before it. The total count of 10
    // has its own key in reward_list, which is why that sheet gets a stamp.
    ASSERT_TRUE(LoginBonus::writeLoginBonusData(VariantMap {
        { "login_bonus_total",
            VariantMap { { "login_cnt", 10 }, { "reward_list", VariantMap { { "10", gold } } }, { "bonus_content", gold } } },
        { "login_bonus_normal",
            VariantMap { { "login_cnt", 1 }, { "view_npc", 2 }, { "bonus_content", VariantMap { { "0", gold } } } } },
    }));
    // The stock is filled ahead of the scene here; the next test leaves this call out and still
    // gets its sheet.
    LoginBonusAnimStock::getInstance()->setLoginBonusAnimStockData();
    director()->replaceRootScene(LoginBonusScene::scene());
    step(3);
    // Shown once: the record goes as the screen starts.
    EXPECT_TRUE(LoginBonus::readLoginBonusData().empty());
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->getSheetCount(), 2u);
    LoginBonusAnim* normal = screen()->getCurrentSheet();
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->getKind(), 1);
    EXPECT_TRUE(normal->contentsDone());
    EXPECT_EQ(normal->getDay(), 1u);
    // The tap below only tests the skip if the opening is still running, hence an assertion that
    // stops the test.
    ASSERT_EQ(normal->getSheet()->getCurrentSection(), "start");

    // A tap during the opening: straight to the waiting section, no stamp.
    tap();
    EXPECT_EQ(normal->getSheet()->getCurrentSection(), "repeat");
    EXPECT_TRUE(normal->isReady());
    EXPECT_NE(normal->getBalloon(), nullptr);
    // As many frames as the untouched total sheet gets further down, where a stamp does appear, so
    // its absence here is not a matter of time.
    step(120);
    EXPECT_EQ(normal->getStamp(), nullptr);

    // A tap there closes it; the total sheet follows.
    tap();
    EXPECT_EQ(normal->getBalloon(), nullptr);
    step(40);
    LoginBonusAnim* total = screen()->getCurrentSheet();
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->getKind(), 3);
    // The closed sheet must be detached, not merely covered by the next one. It is still
    // dereferenced here, so it has to outlive its removal from the tree.
    EXPECT_EQ(normal->getParent(), nullptr);

    // Left alone it stamps today's cell and waits.
    step(120);
    EXPECT_NE(total->getStamp(), nullptr);
    EXPECT_TRUE(total->isReady());
    EXPECT_EQ(total->getSheet()->getCurrentSection(), "repeat");
    tap();
    step(40);
    EXPECT_EQ(director()->getRunningScene()->getName(), "Lobby");
    EXPECT_TRUE(LoginBonusAnimStock::getInstance()->getLoginValData().empty());
    EXPECT_TRUE(LoginBonus::readLoginBonusData().empty());
}

TEST_F(LoginBonusSceneTest, ATotalCountBetweenMilestonesShowsTheSheetWithoutAStamp)
{
    const VariantMap gold { { "reward_id", 3 }, { "reward_num", 5 } };
    // 15 lies between the keys 10 and 20 and equals neither, so no cell belongs to today: the day
    // is 0 and no stamp comes.
    ASSERT_TRUE(LoginBonus::writeLoginBonusData(VariantMap { { "login_bonus_total",
        VariantMap { { "login_cnt", 15 }, { "reward_list", VariantMap { { "10", gold }, { "20", gold } } } } } }));
    director()->replaceRootScene(LoginBonusScene::scene());
    step(150);
    LoginBonusAnim* total = screen() ? screen()->getCurrentSheet() : nullptr;
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->getDay(), 0u);
    EXPECT_EQ(total->getStamp(), nullptr);
    EXPECT_TRUE(total->isReady());
    tap();
    step(40);
    EXPECT_EQ(director()->getRunningScene()->getName(), "Lobby");
}

} // namespace
