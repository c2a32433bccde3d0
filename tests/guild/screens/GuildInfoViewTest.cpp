// The rows of members, players and guilds drawn from the package: what each
// shows, the master mark, the cut comment, the check, the badges in their
// places and the tap of a guild's row; no picture or layout is missing.

#include "ui/PackageScreenTest.h"
#include "support/FixtureCodes.h"

#include "guild/data/GuildEquipmentImageData.h"
#include "guild/screens/GuildInfoView.h"

#include "core/RapidJsonEx.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "ui/TouchNode.h"

#include "engine/MissingResourceLog.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <vector>

namespace {

class GuildInfoViewTest : public uitest::PackageScreenTest {
protected:
    void SetUp() override
    {
        PackageScreenTest::SetUp();
        // A fatal failure inside the loader would otherwise end that function alone; the macro
        // makes it end SetUp too, and GoogleTest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral());
        ServerTime::getInstance()->setServerTime(kNow);
        // Cleared after the fixture is loaded, so names logged during the loading do not count
        // against the case.
        engine::MissingResourceLog::getInstance()->clear();
        // Sounds are kept as paths in playing order, so a case can compare the whole list and
        // notice a second one.
        TouchSePlayer::setOnPlaySe([this](const std::string& path) { sounds.push_back(path); });
    }
    void TearDown() override
    {
        // The streamed front() is evaluated when the check fails, that is, when the list has an
        // entry; on an empty list it is not reached.
        EXPECT_TRUE(engine::MissingResourceLog::getInstance()->getNames().empty())
            << engine::MissingResourceLog::getInstance()->getNames().front();
        ServerTime::delInstance();
        GuildEquipmentImageData::delInstance();
        PackageScreenTest::TearDown();
        DefineUtil::delInstance();
    }
    static std::string text(engine::Node* parent, int tag)
    {
        auto* label = parent ? dynamic_cast<engine::ui::Text*>(parent->getChildByTag(tag)) : nullptr;
        return label ? label->getString() : "<none>";
    }
    // A parse error is recorded as a non-fatal failure, and the caller still goes on with whatever
    // map the Variant yields.
    static VariantMap json(const std::string& text)
    {
        Variant parsed;
        EXPECT_TRUE(RapidJsonEx::parseJson(text, parsed));
        return parsed.getMap();
    }

    // Half the content size is a point in the node's own space, (100, 20) for a 200 by 40 button.
    // The conversion applies the position of the node and its parents, so the node must be placed
    // before the call. Began and ended share one touch id and one point, which makes them a tap
    // and not a drag.
    static void tapCentre(engine::Node* node)
    {
        const engine::Vec2 centre = node->convertToWorldSpace(
            engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
        touchBegan(1, centre);
        touchEnded(1, centre);
        step();
    }
    static std::string texturePath(engine::Node* node)
    {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "<none>";
    }

    // Times in the cases are offsets from this value, which keeps the "time ago" texts independent
    // of the real clock.
    static constexpr std::int32_t kNow = 1800000000;
    std::vector<std::string> sounds;
};

TEST_F(GuildInfoViewTest, AMemberRowShowsItsFiguresAndTheMarkOnlyForTheMaster)
{
    for (const bool master : { true, false }) {
        BaseGuildMemberData::MemberData member;
        member.avatar_id = 11;
        member.user_rank = 30;
        member.user_name = "コケ";
        member.total_gc = 3000;
        // 7200 seconds are two hours of 3600, the text expected below.
        member.user_last_login_date = kNow - 7200;
        member.guild_master_flg = master;
        // The row has no parent here, so the RefPtr is what keeps it alive while its children are
        // read.
        const engine::RefPtr<engine::Node> row(GuildInfoView::createMemberView(member));
        ASSERT_TRUE(row);
        engine::Node* panel = row->getChildByTag(1);
        EXPECT_EQ(text(panel, 2), "Rank30");
        EXPECT_EQ(text(panel, 3), "コケ");
        EXPECT_EQ(text(panel, 4), "総獲得GC:3000");
        EXPECT_EQ(text(panel, 5), "最終プレイ:2時間前");
        // The mark's node is there for both values; a plain member's is hidden, not left out.
        EXPECT_EQ(panel->getChildByTag(6)->isVisible(), master);
        EXPECT_EQ(panel->getChildByTag(7)->getChildrenCount(), 1u) << "the thumbnail";
    }
    EXPECT_EQ(GuildInfoView::getMemberViewSize(), engine::Size(300, 60));
}

TEST_F(GuildInfoViewTest, PlayerRowsCutLongCommentsAndShowTheStancesAndTheCheck)
{
    const Define d = DefineUtil::getDefine();
    BaseGuildEntryData::Data player;
    player.avatar_id = 12;
    player.user_name = "シダ";
    // One second more than the 86400 of a day, so the row must show one whole day.
    player.user_last_login_date = kNow - 86401;
    player.guild_chat_stance_id = d.DEF_CHAT_STANCE_CHATTY_ID;
    const engine::RefPtr<engine::Node> shortRow(GuildInfoView::createPlayerShortView(player));
    ASSERT_TRUE(shortRow);
    engine::Node* panel = shortRow->getChildByTag(1);
    EXPECT_EQ(text(panel, 4), "最終プレイ:1日前");
    // The touch node is found by its type among the children, so this check does not depend on its
    // tag.
    bool touchable = false;
    for (engine::Node* child : panel->getChildren())
        touchable = touchable || dynamic_cast<TouchNode*>(child) != nullptr;
    EXPECT_TRUE(touchable);

    // Twenty hiragana are 60 bytes in UTF-8 and stay uncut, so the limit counts characters. With a
    // 21st, that character is dropped and the dots follow the first twenty.
    const std::string twenty = "あいうえおかきくけこさしすせそたちつてと";
    struct Case {
        std::string comment;
        bool marked;
        std::string shown;
        const char* check;
    };
    for (const Case& c : { Case { twenty, true, twenty, GuildInfoView::kCheckOn },
             Case { twenty + "な", false, twenty + "……", GuildInfoView::kCheckOff } }) {
        player.user_comment = c.comment;
        const engine::RefPtr<engine::Node> row(GuildInfoView::createPlayerLongView(player, c.marked));
        ASSERT_TRUE(row);
        engine::Node* body = row->getChildByTag(1);
        EXPECT_EQ(text(body, 4), c.shown);
        auto* check = dynamic_cast<engine::Sprite*>(body->getChildByTag(6));
        ASSERT_TRUE(check && check->getTexture());
        EXPECT_NE(check->getTexture()->getPath().find(c.check), std::string::npos);
        // The chat stance was set above and shows its name; the other one read here keeps the
        // struct's default and shows the text for no choice.
        EXPECT_EQ(text(body->getChildByTag(10), 12), "おしゃべり");
        EXPECT_EQ(text(body->getChildByTag(7), 9), "設定しない");
    }
}

TEST_F(GuildInfoViewTest, AGuildRowPutsItsBadgesInTheirPlacesAndTapsOnce)
{
    const Define d = DefineUtil::getDefine();
    // The recruitment type and the league are taken from the loaded definitions, so the entry
    // follows the fixture's codes and not numbers written here.
    GuildNotEntryRequestSearchData::getInstance()->setAllData(json(R"({"0": {"guild_id": 71, "guild_name": "Moss",
        "guild_lv": 3, "guild_member_now": 2, "guild_member_max": 20, "guild_master_name": "コケ", "guild_chat_flg": 0,
        "guild_recruitment_type": )" + std::to_string(d.DEF_GUILD_RECRUITMENT_TYPE_MANUAL)
        + R"(, "guild_league": )" + std::to_string(d.DEF_GUILD_LEAGUE_B_ID) + R"(, "guild_comment": "a#nb"}})"));
    // Copied by value, so the guild outlives the store deleted on the next line.
    const BaseGuildNotEntryData::Data guild = GuildNotEntryRequestSearchData::getInstance()->getData()[0];
    GuildNotEntryRequestSearchData::delInstance();
    int taps = 0;
    const engine::RefPtr<engine::Node> row(GuildInfoView::createGuildInfoView(guild, [&](engine::Ref*) { ++taps; }));
    ASSERT_TRUE(row);
    engine::Node* panel = row->getChildByTag(1);
    EXPECT_EQ(text(panel->getChildByTag(2), 3), "Moss");
    EXPECT_EQ(text(panel->getChildByTag(4), 5), "Lv.3");
    EXPECT_EQ(text(panel, 6), "2/20");
    EXPECT_TRUE(findLabel(panel->getChildByTag(23), "メンバー募集中(個別承認)"));
    EXPECT_TRUE(findLabel(panel->getChildByTag(25), "チャット非公開"));
    // The entry holds "a#nb": the two characters #n have become a line break by the time the row
    // shows them.
    EXPECT_TRUE(findLabel(panel->getChildByTag(20), "a\nb"));
    bool plate = false;
    for (engine::Node* child : panel->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        // A sprite may have no texture, so that is tested before its path is read.
        plate = plate
            || (sprite && sprite->getTexture()
                && sprite->getTexture()->getPath().find("GuildLeagueB.png") != std::string::npos);
    }
    EXPECT_TRUE(plate);

    auto* button = dynamic_cast<engine::ui::Button*>(panel->getChildByTag(21));
    ASSERT_TRUE(button);
    // The row joins the running scene and gets its position before the step, so that the touch
    // meets the button where it is drawn.
    director()->getRunningScene()->addChild(row.get());
    row->setPosition(160, 284);
    step();
    tapCentre(button);
    EXPECT_EQ(taps, 1);
    // Comparing the whole vector proves one select sound and no other.
    EXPECT_EQ(sounds, (std::vector<std::string> { TouchSePlayer::getTouchSePath(TouchSe::Select) }));
}

TEST_F(GuildInfoViewTest, AGuildsDetailShowsItsFacilitiesAtTheirPlacesAndItsButtonsOnlyWithAText)
{
    const Define d = DefineUtil::getDefine();
    // The levels under "1" are unsorted, and "x" is a key that is no number; both have to be coped
    // with. For the gym at level 6, the steps 1 and 5 are reached and 9 is not, which gives icon
    // 2.
    GuildEquipmentImageData::getInstance()->setAllData(json(R"({"1": {"0": 5, "1": 1, "2": 9}, "x": {"0": 1}})"));
    BaseGuildNotEntryData::Data guild;
    guild.guild_name = "Moss";
    guild.guild_total_gc = 5400;
    guild.guild_chat_flg = 3;
    guild.guild_gym_lv = 6;
    guild.guild_cafe_lv = 2;
    guild.guild_training_lv = 3;
    guild.guild_spiritual_lv = 4;
    guild.guild_league = d.DEF_GUILD_LEAGUE_SS_ID;
    std::vector<std::string> ran;
    // Each callback appends its word to ran by reference. As ran is declared before the views, it
    // is destroyed after them.
    const auto log = [&ran](const char* what) { return [&ran, what](engine::Ref*) { ran.emplace_back(what); }; };

    const engine::RefPtr<engine::Node> plain(
        GuildInfoView::createGuildInfoDetailView(guild, "", log("action"), log("chat"), log("member")));
    ASSERT_TRUE(plain);
    engine::Node* panel = plain->getChildByTag(1);
    EXPECT_FALSE(panel->getChildByTag(40)) << "no action button without a text";
    EXPECT_EQ(text(panel, 9), "5400");
    EXPECT_TRUE(findLabel(panel->getChildByTag(13), "チャット公開中"));
    EXPECT_NE(texturePath(panel->getChildByTag(2)->getChildByTag(3)).find("GuildLeagueSS.png"), std::string::npos);
    engine::Node* facilities = panel->getChildByTag(27);
    // The gym's icon changes at levels 1 and 5 (9 is above its level 6).
    EXPECT_NE(texturePath(facilities->getChildByTag(28)).find("GuildEquipmentIconGym2.png"), std::string::npos);
    // No steps are given for the cafe, so its icon stays at number 0 although its level is 2.
    EXPECT_NE(texturePath(facilities->getChildByTag(30)).find("GuildEquipmentIconCafe0.png"), std::string::npos);
    const std::vector<std::string> shown { text(facilities->getChildByTag(28), 29), text(facilities->getChildByTag(30), 31),
        text(facilities->getChildByTag(32), 33), text(facilities->getChildByTag(34), 35) };
    // The four levels differ, so two facilities in each other's place would show as a changed
    // order.
    EXPECT_EQ(shown, (std::vector<std::string> { "Lv.6", "Lv.2", "Lv.3", "Lv.4" }));

    const engine::RefPtr<engine::Node> withAction(GuildInfoView::createGuildInfoDetailView(
        guild, "このギルドに加入申請する", log("action"), log("chat"), log("member")));
    ASSERT_TRUE(withAction);
    director()->getRunningScene()->addChild(withAction.get());
    withAction->setPosition(160, 284);
    step();
    engine::Node* body = withAction->getChildByTag(1);
    ASSERT_TRUE(body->getChildByTag(40));
    EXPECT_EQ(text(body->getChildByTag(40), 41), "このギルドに加入申請する");
    tapCentre(body->getChildByTag(37)->getChildByTag(38));
    tapCentre(body->getChildByTag(37)->getChildByTag(39));
    tapCentre(body->getChildByTag(40));
    // Each button was tapped once, in this order; the equal vector proves that each ran its own
    // callback and none ran twice.
    EXPECT_EQ(ran, (std::vector<std::string> { "chat", "member", "action" }));
}

} // namespace
