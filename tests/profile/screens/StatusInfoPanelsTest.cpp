// The profile text panels: the id with commas on the panel and without them
// on the clipboard, the guild or its absence, the menu and friend request
// buttons and when they answer.

#include "story/screens/StoryScreenTestEnv.h"

#include "profile/screens/StatusInfoPanels.h"

#include "avatar/data/UserAvatar.h"
#include "core/ObjCMyStd.h"
#include "data/UserData.h"
#include "device/DesktopJava.h"
#include "guild/data/GuildMainData.h"
#include "ui/NamedColor.h"

#include "engine/Label.h"
#include "engine/MissingResourceLog.h"

#include <string>

namespace {

// Seven digits give two commas in the shown form: 1,234,567 on the panel against 1234567 on the
// clipboard. One more than this serves as another player's id.
constexpr std::uint32_t kOwnAvatar = 1234567;

// The panels tell the player's own record from another's by the avatar id set here. The guild
// singleton is dropped after each test, because the own panel reads it and the first test expects
// no guild.
class StatusInfoPanelsTest : public storyscreen::StoryScreenTest {
protected:
    void SetUp() override
    {
        StoryScreenTest::SetUp();
        UserData::getInstance()->setAvatarId(kOwnAvatar);
    }
    void TearDown() override
    {
        GuildMainData::delInstance();
        StoryScreenTest::TearDown();
    }
    // The guild name is in each record, but only the other player's panel shows it; the own panel
    // takes its guild from GuildMainData and ignores Dawn. The #n in the comment is shown as a
    // line break.
    static VariantMap statusMap(std::uint32_t avatarId)
    {
        return VariantMap { { "avatar_id", std::to_string(avatarId) }, { "birthday", std::string("5月10日") },
            { "comment", std::string("よろしく#nね") }, { "guild_name", std::string("Dawn") } };
    }
    std::string textOf(engine::Node* base, const char* name)
    {
        auto* label = dynamic_cast<engine::Label*>(base->getChildByName(name));
        return label ? label->getString() : "<none>";
    }
    // Time runs before the tap and again after it, so counters and the clipboard are to be read
    // only once this returns.
    void tapAndSettle(engine::Node* node)
    {
        advance(0.1f);
        tap(node);
        advance(0.6f);
    }
};

TEST_F(StatusInfoPanelsTest, ownPanelCopiesTheIdWithoutCommasEvenWithTheMenuOff)
{
    engine::MissingResourceLog::getInstance()->clear();
    for (const bool menuEnabled : { true, false }) {
        SCOPED_TRACE(menuEnabled);
        // Emptied on each pass, or the id copied in the first one would satisfy the check in the
        // second.
        ObjCMyStd::clipboardCopy("");
        auto* status = UserAvatar::create(statusMap(kOwnAvatar));
        MyStatusInfo* panel = MyStatusInfo::create(status, menuEnabled);
        ASSERT_NE(panel, nullptr);
        int menus = 0, copies = 0;
        panel->setCallbackMenu([&] { ++menus; });
        panel->setCallbackIdCopy([&] { ++copies; });
        m_scene->addChild(panel);
        panel->setPosition(240, 200);
        EXPECT_EQ(textOf(panel->getBase(), "text_playerid"), "1,234,567");
        EXPECT_EQ(textOf(panel->getBase(), "text_guild"), MyStatusInfo::kNoGuild);
        EXPECT_EQ(textOf(panel->getBase(), "text_birthday"), "5月10日");
        ASSERT_NE(panel->getCommentLabel(), nullptr);
        EXPECT_EQ(panel->getCommentLabel()->getString(), "よろしく\nね");

        // The copy button answers in both passes; only the menu button depends on menuEnabled.
        tapAndSettle(panel->getBase()->getChildByName("btn_id_copy"));
        EXPECT_EQ(device::DesktopJava::getInstance()->clipboard(), "1234567");
        EXPECT_EQ(copies, 1);
        tapAndSettle(panel->getMenu());
        EXPECT_EQ(menus, menuEnabled ? 1 : 0);
        EXPECT_EQ(panel->getMenu()->getColor(), menuEnabled ? NamedColor::WHITE : NamedColor::GRAY);

        // Both setters act on a panel already on screen, and the labels are fetched again
        // afterwards to see the new text.
        panel->setComment("new");
        panel->setUsualLoginTimeName("夜");
        EXPECT_EQ(panel->getCommentLabel()->getString(), "new");
        EXPECT_EQ(panel->getLoginTimeLabel()->getString(), "夜");
        EXPECT_NE(panel->getLoginTimeImg(), nullptr);
        panel->removeFromParent();
    }
    EXPECT_EQ(engine::MissingResourceLog::getInstance()->getNames(), std::vector<std::string>());
}

TEST_F(StatusInfoPanelsTest, ownPanelNamesTheGuildWhenThePlayerHasOne)
{
    GuildMainData::Data guild;
    guild.guild_id = 9;
    guild.guild_name = "Lanterns";
    // The guild has to be set before the panel is created, since the text is checked right after
    // creation with no refresh between.
    GuildMainData::getInstance()->setData(guild);
    MyStatusInfo* panel = MyStatusInfo::create(UserAvatar::create(statusMap(kOwnAvatar)), true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(textOf(panel->getBase(), "text_guild"), "Lanterns");
    EXPECT_EQ(MyStatusInfo::create(nullptr, true), nullptr);
}

TEST_F(StatusInfoPanelsTest, friendRequestIsOfferedForOthersOnly)
{
    // The first pass uses 1234568, another player, and the second the player's own id, for which
    // the button is grey and its tap counts nothing.
    for (const std::uint32_t avatarId : { kOwnAvatar + 1, kOwnAvatar }) {
        SCOPED_TRACE(avatarId);
        OtherStatusInfo* panel = OtherStatusInfo::create(UserAvatarStatusOther::create(statusMap(avatarId)));
        ASSERT_NE(panel, nullptr);
        int applies = 0;
        panel->setCallbackFriendApply([&] { ++applies; });
        m_scene->addChild(panel);
        panel->setPosition(240, 200);
        EXPECT_EQ(textOf(panel->getBase(), "text_guild"), "Dawn");
        // The record carries no last play time, so only the presence of the label is checked, not
        // its text.
        EXPECT_NE(textOf(panel->getBase(), "text_lastplay"), "<none>");
        tapAndSettle(panel->getMenu());
        const bool own = avatarId == kOwnAvatar;
        EXPECT_EQ(applies, own ? 0 : 1);
        EXPECT_EQ(panel->getMenu()->getColor(), own ? NamedColor::GRAY : NamedColor::WHITE);
        panel->removeFromParent();
    }
    EXPECT_EQ(OtherStatusInfo::create(nullptr), nullptr);
}

} // namespace
