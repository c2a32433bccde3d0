// The guild badges, and what the start-up wiring reads of the guild
// records: the header's guild coin and guild point counters and the guild
// chat's title.

#include "ui/PackageScreenTest.h"
#include "support/FixtureCodes.h"

#include "guild/data/GuildMainData.h"
#include "guild/data/UserGuild.h"
#include "guild/data/UserGuildTallies.h"
#include "guild/screens/GuildUi.h"

#include "data/Define.h"
#include "room/screens/ChatFullScreenScene.h"
#include "quest/QuestStartup.h"
#include "guild/GuildStartup.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/NamedColor.h"

#include "engine/RefPtr.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"

namespace {

// Builds guild widgets and reads their texts back: the badges come straight from GuildUi, while
// the header counters and the chat title get their values through sources that the start-up code
// registers. Those sources are static and the guild records are singletons, so the tear-down
// resets both. The counters are read again after the records change, on the same header, so they
// have to follow the records and not keep the value they were created with.
class GuildUiTest : public uitest::PackageScreenTest {
protected:
    void SetUp() override
    {
        PackageScreenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral());
    }
    void TearDown() override
    {
        // An empty source replaces the one install() registered. The sources go before the records
        // they read are dropped.
        HeaderTitle::setCounterSource(HeaderTitle::Counter::GuildCoin, {});
        HeaderTitle::setCounterSource(HeaderTitle::Counter::GuildUserPoint, {});
        ChatFullScreenScene::setTitleSource({});
        UserGuild::delInstance();
        UserGuildBattle::delInstance();
        GuildMainData::delInstance();
        GuildChatData::delInstance();
        PackageScreenTest::TearDown();
        DefineUtil::delInstance();
    }
    static std::string counterText(engine::Node* counter)
    {
        auto* text = dynamic_cast<engine::ui::Text*>(engine::layout::getChildByTagPath(counter, { 1, 2 }));
        return text ? text->getString() : "<none>";
    }
};

// The value 200 stands for a type or stance the client does not know, such as a newer server might
// send; the badge must still be built, with an empty text.
TEST_F(GuildUiTest, BadgesNameTheirStateAndAnUnknownValueLeavesTheTextEmpty)
{
    const Define d = DefineUtil::getDefine();
    const engine::Size size(105, 22.5f);
    struct Case {
        const char* what;
        engine::Node* badge;
        std::string text;
    };
    // The badges are all created while this array is filled, before the first one is checked.
    const Case cases[] = {
        { "published chat", GuildUi::createChatReleaseUi(size, true), "チャット公開中" },
        { "closed chat", GuildUi::createChatReleaseUi(size, false), "チャット非公開" },
        { "automatic approval", GuildUi::createRecruitmentUi(size, d.DEF_GUILD_RECRUITMENT_TYPE_AUTO),
            "メンバー募集中(自動承認)" },
        { "no recruitment", GuildUi::createRecruitmentUi(size, d.DEF_GUILD_RECRUITMENT_TYPE_NO),
            "メンバー未募集(個別承認)" },
        { "an unknown recruitment type", GuildUi::createRecruitmentUi(size, 200), "" },
        { "a battle stance", GuildUi::createStanceUi(1, d.DEF_BATTLE_STANCE_LAID_BACK_ID), "のんびり参加" },
        { "an unknown battle stance", GuildUi::createStanceUi(1, 200), "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.badge);
        // Holds the badge for its pass through the loop and lets go of it at the end.
        const engine::RefPtr<engine::Node> keep(c.badge);
        EXPECT_TRUE(findLabel(c.badge, c.text));
    }
    // The icon stays without a label.
    const engine::RefPtr<engine::Node> stance(GuildUi::createStanceUi(1, 200));
    EXPECT_EQ(stance->getChildrenCount(), 2u);
}

// Each counter is checked once before and once after its record changes. The second round creates
// no new header.
TEST_F(GuildUiTest, TheHeaderCountsTheGuildCoinsAndPointsAndTheChatIsTitledByItsGuild)
{
    GuildStartup::install();
    QuestStartup::install();
    // No battle record is set yet, so the points counter below has to show 0 by itself.
    UserGuild::getInstance()->setData(VariantMap { { "guild_id", 71 }, { "now_gc", 350 } });
    HeaderEx* header = HeaderEx::create("ギルド", [] {});
    ASSERT_TRUE(header);
    director()->getRunningScene()->addChild(header);
    engine::Node* coins = header->getHeaderTitle()->addGuildCoin();
    engine::Node* points = header->getHeaderTitle()->addGuildUserPoint();
    EXPECT_EQ(counterText(coins), "350");
    EXPECT_EQ(counterText(points), "0");
    // 3000000000 fits an unsigned 32-bit count but not a signed one, whose top is 2147483647; a
    // plain cast would show a negative number. The value comes as a string here and as a number
    // above, and both must be read.
    UserGuild::getInstance()->setData(VariantMap { { "guild_id", 71 }, { "now_gc", "3000000000" } });
    UserGuildBattle::getInstance()->setData(VariantMap { { "total_gp", 42 } });
    EXPECT_EQ(counterText(coins), "2147483647") << "an unsigned count beyond the counter stops at its top";
    EXPECT_EQ(counterText(points), "42");

    GuildMainData::getInstance()->setAllData(VariantMap { { "guild_id", 71 }, { "guild_name", "Moss" } });
    const std::uint8_t guildKind = DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_GUILD;
    // With false and guild id 0 the chat is the player's own, so its title comes from
    // GuildMainData.
    const engine::RefPtr<ChatFullScreenScene> chat(ChatFullScreenScene::create(guildKind, false, 0));
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->getHeaderTitle(), "Moss");
    // Another guild's chat is titled by the guild its opener named.
    GuildChatData::getInstance()->setData({ 80, "Fern" });
    // With true and id 80 the title comes from GuildChatData, although the own guild "Moss" is
    // still set.
    const engine::RefPtr<ChatFullScreenScene> other(ChatFullScreenScene::create(guildKind, true, 80));
    EXPECT_EQ(other->getHeaderTitle(), "Fern");
}

} // namespace
