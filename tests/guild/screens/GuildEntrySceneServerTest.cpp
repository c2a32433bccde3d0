// The member home against the stand-in server: the guild menu's badge
// counts the join requests, the function menu opens once and closes with
// the other balloons, its battle button is grey outside a guild battle, the guild's
// detail shows only while its button is held, the header carries the
// guild log, the quest button leads to the guild quest entry and back, the
// home is built once its room's pictures are in, and the back starts the
// lobby's pictures before the lobby's build.

#include "guild/GuildServerTestEnv.h"
#include "ui/ScreenStandIn.h"
#include "avatar/LobbyRigMotion.h"

#include "guild/data/GuildMainData.h"
#include "guild/data/GuildRequestData.h"
#include "guild/screens/GuildEntryDetail.h"
#include "guild/screens/GuildEntryFunction.h"
#include "guild/screens/GuildEntryScene.h"
#include "guild/screens/GuildQuestScene.h"
#include "guild/screens/GuildScene.h"
#include "room/screens/ChatBase.h"
#include "room/screens/RoomBgBase.h"
#include "room/screens/RoomCommon.h"

#include "avatar/AvatarMotionManager.h"
#include "avatar/data/AvatarData.h"
#include "core/SocketNameSpace.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/DefinePath.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class GuildEntrySceneServerTest : public guildtest::GuildServerTest {
protected:
    void SetUp() override
    {
        GuildServerTest::SetUp();
        // The own figure walks on the package's lobby rig.
        ASSERT_NO_FATAL_FAILURE(avatartest::installLobbyRigMotion(DefineUtil::getDefine().DEF_WEAPON_MOTION_USUAL));
        ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", 2001 }, { "avatar_name", "アオイ" },
            { "rank", 12 }, { "hp", 100 }, { "atk", 50 }, { "sp", 30 }, { "def", 20 } }));
        BaseGuildMainData::Data guild;
        guild.guild_id = 71;
        guild.guild_name = "Moss";
        guild.guild_lv = 3;
        guild.guild_member_now = 2;
        guild.guild_member_max = 20;
        guild.guild_master_name = "コケ";
        GuildMainData::getInstance()->setData(guild);
    }
    void TearDown() override
    {
        GuildEntryRequestData::delInstance();
        AvatarMotionManager::delInstance();
        DefinePathUtil::delInstance();
        GuildServerTest::TearDown();
    }

    GuildEntryScene* home(std::size_t requests)
    {
        GuildEntryRequestData::getInstance()->setData(std::vector<BaseGuildEntryData::Data>(requests));
        return show<GuildEntryScene>(GuildEntryScene::scene(false));
    }
    static std::string badgeText(GuildEntryScene* screen)
    {
        engine::Node* badge = screen->getManagementButton()->getChildByTag(GuildEntryScene::kBadgeTag);
        if (!badge)
            return "";
        auto* label = findBelow<engine::Label>(badge, [](engine::Label*) { return true; });
        return label ? label->getString() : "?";
    }
    static void touch(engine::Node* node, bool began)
    {
        engine::View* view = engine::Director::getInstance()->getView();
        const engine::Size size = node->getContentSize();
        const engine::Vec2 at
            = view->convertWorldToScreen(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        if (began)
            view->handleTouchBegan(7, at);
        else
            view->handleTouchEnded(7, at);
        step();
    }
};

TEST_F(GuildEntrySceneServerTest, theGuildMenusBadgeCountsTheJoinRequests)
{
    struct Case {
        std::size_t requests;
        const char* shown;
    };
    for (const Case& c : { Case { 0, "" }, Case { 3, "3" }, Case { 120, "120" } }) {
        SCOPED_TRACE(c.requests);
        GuildEntryScene* screen = home(c.requests);
        ASSERT_TRUE(screen && screen->getManagementButton());
        EXPECT_EQ(badgeText(screen), c.shown);
    }
}

TEST_F(GuildEntrySceneServerTest, theFunctionMenuOpensOnceAndItsBattleButtonIsGreyOutsideABattle)
{
    GuildEntryScene* screen = home(0);
    ASSERT_TRUE(screen);
    screen->createFunctionDetail(false);
    auto* menu = dynamic_cast<GuildEntryFunction*>(screen->getChildByTag(GuildEntryScene::kFunctionMenuTag));
    ASSERT_TRUE(menu);
    for (std::uint8_t kind = GuildEntryFunction::Quest; kind <= GuildEntryFunction::Equipment; ++kind) {
        SCOPED_TRACE(static_cast<int>(kind));
        ASSERT_TRUE(menu->getButton(kind));
        const bool battle = kind == GuildEntryFunction::Battle;
        EXPECT_EQ(menu->getButton(kind)->isEnabled(), !battle);
        EXPECT_EQ(menu->getButton(kind)->getColor() == NamedColor::GRAY, battle);
    }
    screen->createFunctionDetail(false);
    int menus = 0;
    for (engine::Node* child : screen->getChildren())
        menus += dynamic_cast<GuildEntryFunction*>(child) ? 1 : 0;
    EXPECT_EQ(menus, 1) << "an open menu is not opened twice";

    // Closing takes the balloons away after their fold.
    screen->closeDetail();
    step(30);
    EXPECT_FALSE(screen->getChildByTag(GuildEntryScene::kFunctionMenuTag));
}

TEST_F(GuildEntrySceneServerTest, theQuestButtonOpensTheGuildQuestEntryWhoseBackLeadsHome)
{
    GuildEntryScene* screen = home(0);
    ASSERT_TRUE(screen);
    screen->openFunction(GuildEntryFunction::Quest);
    step(2);
    ASSERT_EQ(runningName(), "GuildQuestScene");
    auto* quests = childOf<GuildQuestScene>(runningScene());
    ASSERT_TRUE(quests);
    EXPECT_EQ(quests->getQuestKind(), DefineUtil::getDefine().DEF_QUEST_KIND_GUILD);
    EXPECT_TRUE(treeHasText(runningScene(), "クエストをクリアするとギルドコインが獲得できます"));
    quests->callbackReturn();
    quests->callbackReturn();
    step(2);
    EXPECT_TRUE(childOf<GuildEntryScene>(runningScene()));
    EXPECT_EQ(depth(), 1u);
}

TEST_F(GuildEntrySceneServerTest, theDetailShowsOnlyWhileItsButtonIsHeld)
{
    GuildEntryScene* screen = home(0);
    ASSERT_TRUE(screen && screen->getDetail() && screen->getDetail()->getPanel());
    engine::Node* panel = screen->getDetail()->getPanel();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(findBelow<engine::Label>(panel, [](engine::Label* l) { return l->getString() == "Moss"; }));
    EXPECT_TRUE(findBelow<engine::Label>(panel, [](engine::Label* l) { return l->getString() == "2/20"; }));
    touch(screen->getDetailButton(), true);
    EXPECT_TRUE(panel->isVisible());
    touch(screen->getDetailButton(), false);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(GuildEntrySceneServerTest, theHeaderCarriesTheGuildLog)
{
    GuildEntryScene* screen = home(0);
    ASSERT_TRUE(screen && screen->getHeader() && screen->getHeader()->getHeaderTitle());
    HeaderTitle* bar = screen->getHeader()->getHeaderTitle();
    EXPECT_TRUE(findBelow<engine::Label>(bar, [](engine::Label* l) { return l->getString() == "ギルドログ"; }));
    ASSERT_TRUE(bar->getIsCallback());
    EXPECT_TRUE(bar->getIsCallback()()) << "the back key works outside the chat pane's lesson";
}

// The fade to the guild starts the placeholder's field decoding; a member's
// home waits behind the placeholder for its room's pictures (field, figure,
// chat) to decode off the main thread: they are all asked for before the
// frame that builds it, and it shows those very textures.
TEST_F(GuildEntrySceneServerTest, theMembersHomeIsBuiltOnceItsRoomsPicturesAreIn)
{
    ASSERT_NO_FATAL_FAILURE(foundGuild("Oak"));
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeAllTextures();
    GuildScene::loadImagesAhead();
    EXPECT_TRUE(cache->isPrefetched(RoomBgGuild::kDefaultPicture));
    const std::vector<std::string> files = RoomCommon::getImageFiles(SocketNameSpace::Guild);
    engine::Director::getInstance()->replaceRootScene(GuildScene::scene());
    step(2);
    ASSERT_TRUE(childOf<GuildScene>(runningScene()));
    // Each frame the placeholder still runs after: every picture already asked of the asynchronous path.
    bool askedBeforeBuild = false;
    ASSERT_TRUE(waitFor([&] {
        if (!childOf<GuildScene>(runningScene()))
            return true;
        askedBeforeBuild = std::all_of(files.begin(), files.end(),
            [cache](const std::string& file) { return cache->getTextureForKey(file) || cache->isPrefetched(file); });
        return false;
    }));
    EXPECT_TRUE(askedBeforeBuild);
    GuildEntryScene* home = childOf<GuildEntryScene>(runningScene());
    ASSERT_TRUE(home);
    for (const char* file : { RoomBgGuild::kDefaultPicture, ChatBase::kLogBgImage }) {
        engine::Texture2D* texture = cache->getTextureForKey(file);
        ASSERT_TRUE(texture) << file;
        EXPECT_TRUE(findBelow<engine::Sprite>(home, [texture](engine::Sprite* sprite) { return sprite->getTexture() == texture; }))
            << file;
    }
}

// The back starts the lobby's pictures as its fade begins, frames before
// the lobby is built behind it.
TEST_F(GuildEntrySceneServerTest, theBackToTheLobbyStartsItsAheadBeforeItsBuild)
{
    const ScreenStandIn lobby(SceneTable::Screen::Lobby);
    GuildEntryScene* screen = home(0);
    ASSERT_TRUE(screen && screen->getHeader() && screen->getHeader()->getHeaderTitle());
    screen->getHeader()->getHeaderTitle()->callbackReturn(nullptr);
    step(1);
    EXPECT_EQ(lobby.log(), std::vector<std::string> { "ahead" });
    step(50);
    EXPECT_EQ(lobby.log(), (std::vector<std::string> { "ahead", "built" }));
}

} // namespace
