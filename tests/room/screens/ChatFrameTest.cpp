// The chat frame: the tabs a place offers and their fall-back when the
// player lacks a chat, the badges, the footer's buttons, limits and masks,
// and the covers of the chat tutorial.

#include "room/screens/ChatScreenTestEnv.h"

#include "room/screens/ChatBase.h"
#include "room/screens/ChatFooter.h"
#include "room/screens/ChatHeader.h"
#include "room/screens/RoomCommon.h"
#include "ui/Layout.h"
#include "ui/MyEditBox.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

namespace {

using namespace chatscreen;
using Place = ChatUtil::ChatPlace;

// Adds nothing to the shared environment. The tests set the player's data first and create the
// header, footer or panel afterwards, because these read that data while they are built.
class ChatFrameTest : public ChatScreenTestEnv { };

// Asks the static lookups only. No header is created, so the guild, partner or friend a player has
// plays no part in these answers.
TEST_F(ChatFrameTest, EachPlaceOffersItsTabsAndStartsOnItsKind)
{
    struct Case {
        Place place;
        std::vector<std::uint8_t> tabs;
        // Not the length of tabs: five tabs go with 6 units, four with 5 and none with 0. A change
        // to a place's tab list has to be checked against both columns.
        std::uint8_t units;
        std::uint8_t kind;
    };
    // The battle places offer no tabs and yet have a kind to start on, so an empty tab list must
    // not be taken to mean that there is no chat. GuardianBattle has its own kind, while Battle
    // and RaidBattle share kBattle.
    const Case cases[] = {
        { Place::Lobby, { kLobby, kInvite, kGuild, kPartner, kFriend }, 6, kLobby },
        { Place::GuildRoom, { kLobby, kInvite, kGuild, kPartner, kFriend }, 6, kGuild },
        { Place::BattleWait, { kBattleWait, kGuild, kPartner, kFriend }, 5, kBattleWait },
        { Place::Battle, {}, 0, kBattle },
        { Place::RaidBattle, {}, 0, kBattle },
        { Place::GuardianBattle, {}, 0, kGuardianBattle },
        { Place::Friend, { kLobby, kInvite, kGuild, kPartner, kFriend }, 6, kFriend },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChatHeader::getTag(c.place), c.tabs) << int(c.place);
        EXPECT_EQ(ChatHeader::getTagCnt(c.place), c.units) << int(c.place);
        EXPECT_EQ(ChatHeader::getChatKind(c.place), c.kind) << int(c.place);
    }
}

TEST_F(ChatFrameTest, ChatsThePlayerLacksAreGreyAndInertAndTheKindFallsBack)
{
    // Guild 7 and partner 0: an id of 0 means that the player has no such chat.
    setParents({ 7, 0, {}, 0 });
    engine::RefPtr<ChatHeader> header = ChatHeader::create(Place::Partner, kPartner);
    ASSERT_TRUE(header);
    // kPartner was asked for, but the partner id is 0, so the header moves on to the lobby tab
    // instead of keeping a kind the player can't use.
    EXPECT_EQ(header->getChatKind(), kLobby) << "no partner: the first usable tab";
    for (auto [kind, usable] : { std::pair { kGuild, true }, std::pair { kPartner, false }, std::pair { kFriend, false } }) {
        engine::Node* tab = header->getTab(kind);
        ASSERT_TRUE(tab) << int(kind);
        // A tab the player can't use is still built and found by its kind. What it lacks is the
        // touch listener, so callers can't read the presence of a tab as permission to use it.
        auto* touch = findKind<TouchNode>(tab);
        ASSERT_TRUE(touch);
        EXPECT_EQ(touch->hasTouchListener(), usable) << int(kind);
    }
    // No usable tab at all: the none kind.
    engine::RefPtr<ChatHeader> waiting = ChatHeader::create(Place::BattleWait, kFriend);
    // The fall-back goes through the tabs of the place itself: here the first one is kBattleWait,
    // not the lobby.
    EXPECT_EQ(waiting->getChatKind(), kBattleWait);
    setParents({ 0, 0, {}, 0 });
    // The static check reads the parents as they are now. The guild counted as usable with id 7
    // above and is refused once the id is 0, without a new header.
    EXPECT_EQ(ChatHeader::isTabEnabled(kGuild), false);
}

TEST_F(ChatFrameTest, ASelectedTabRebuildsTwoTabsAndTappingItAgainOnlyCallsBack)
{
    // Guild, partner and friend all have ids, so no fall-back interferes with the selection.
    setParents({ 7, 8, {}, 9 });
    engine::RefPtr<ChatHeader> header = ChatHeader::create(Place::Lobby, kLobby);
    std::vector<int> calls;
    // The callback is handed the kind that was selected before the tap; the new one has to be read
    // from getChatKind. Lobby to guild therefore reports kLobby, and the second tap on guild
    // reports kGuild.
    header->setTabCallback([&](std::uint8_t previous) { calls.push_back(previous); });
    engine::Node* guildTab = header->getTab(kGuild);
    header->callbackSelect(guildTab);
    EXPECT_EQ(header->getChatKind(), kGuild);
    // The selected tab is raised to 1 and the one left behind drops back to 0, so the selected tab
    // is drawn over its neighbours.
    EXPECT_EQ(header->getTab(kGuild)->getLocalZOrder(), 1);
    EXPECT_EQ(header->getTab(kLobby)->getLocalZOrder(), 0);
    // The tab is looked up again, because selecting it rebuilt its node and the guildTab pointer
    // belongs to the node from before.
    header->callbackSelect(header->getTab(kGuild));
    EXPECT_EQ(calls, (std::vector<int> { kLobby, kGuild }));
}

TEST_F(ChatFrameTest, BadgesShowTheUnreadCountCappedAt99AndSkipTheCurrentTabOnAFlag)
{
    setParents({ 7, 0, {}, 0 });
    // Both stores are keyed by the kind and then by the parent id, each as a string. Newest id 500
    // against read id 100 for guild 7 leaves a gap of 400, well over what a badge can show.
    ChatUnreadData::writeNewIdData({ { std::to_string(kGuild), VariantMap { { "7", 500 } } } });
    ChatUnreadData::writeReadIdData({ { std::to_string(kGuild), VariantMap { { "7", 100 } } } });
    engine::RefPtr<ChatHeader> header = ChatHeader::create(Place::Lobby, kLobby);
    // Flag 0 considers every tab, the current one included; flag 1 leaves the current tab out.
    header->createUnreadIcon(0);
    engine::Node* badge = header->getTab(kGuild)->getChildByTag(ChatHeader::kBadgeTag);
    ASSERT_TRUE(badge);
    EXPECT_EQ(header->getTab(kInvite)->getChildByTag(ChatHeader::kBadgeTag), nullptr);
    engine::RefPtr<ChatUnreadData> unread = ChatUnreadData::create();
    // The cap belongs to the badge's label alone. The count from the data stays above 99, so other
    // users of it must shorten it themselves.
    EXPECT_GT(unread->getGuildNoreadDataCnt(7), 99u);
    auto* count = findKind<engine::Label>(badge);
    ASSERT_TRUE(count);
    EXPECT_EQ(count->getString(), "99");

    header->callbackSelect(header->getTab(kGuild));
    header->createUnreadIcon(1);
    EXPECT_EQ(header->getTab(kGuild)->getChildByTag(ChatHeader::kBadgeTag), nullptr)
        << "rebuilt selected and left without a badge";
    header->removeUnreadIcon(0);
    header->createUnreadIcon(0);
    // With flag 0 the current tab is no longer skipped, so the missing badge now shows that the
    // guild's messages count as read.
    EXPECT_EQ(header->getTab(kGuild)->getChildByTag(ChatHeader::kBadgeTag), nullptr) << "read";
}

TEST_F(ChatFrameTest, TheLeftButtonDependsOnThePlaceAndSetsTheModalShift)
{
    struct Case {
        Place place;
        bool official;
        bool help;
    };
    const Case cases[] = {
        { Place::Lobby, true, false }, { Place::BattleWait, false, false }, { Place::Battle, false, false },
        { Place::RaidBattle, false, true }, { Place::GuardianBattle, false, false }, { Place::FullScreen, true, false },
    };
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    for (const Case& c : cases) {
        engine::RefPtr<ChatFooter> footer = ChatFooter::create(c.place);
        ASSERT_TRUE(footer);
        EXPECT_EQ(footer->getOfficialNode() != nullptr, c.official) << int(c.place);
        EXPECT_EQ(footer->getHelpRequestNode() != nullptr, c.help) << int(c.place);
        if (c.official || c.help) {
            // With a left button the bar is 320 wide and centred, and the shift is the side margin
            // plus 59. On a 400 wide screen that is 40 + 51 + 8 = 99, on a 320 wide one 59.
            EXPECT_FLOAT_EQ(footer->getModalLayerShiftPosX(), (width - 320) / 2 + 51 + 8);
            EXPECT_FLOAT_EQ(footer->getContentSize().width, 320);
        } else {
            EXPECT_FLOAT_EQ(footer->getModalLayerShiftPosX(), 0);
            EXPECT_FLOAT_EQ(footer->getContentSize().width, width);
        }
    }
}

TEST_F(ChatFrameTest, TheInvitationKindHidesTheInputAndGreysThePickersUntilAnotherKind)
{
    engine::RefPtr<ChatFooter> footer = ChatFooter::create(Place::Lobby);
    std::vector<int> pressed;
    footer->setBtnCallback([&](ChatFooter::FooterBtn button, engine::Node*) { pressed.push_back(int(button)); });
    EXPECT_EQ(footer->getMessageMaxLength(), 30) << "the lobby's limit";
    footer->menuUpdate(kInvite);
    EXPECT_FALSE(footer->getEditBox()->isVisible());
    EXPECT_FALSE(footer->getTouchNodeData(ChatFooter::FooterBtn::Stamp)->hasTouchListener());
    EXPECT_FALSE(footer->getTouchNodeData(ChatFooter::FooterBtn::FixWord)->hasTouchListener());
    // Only the input and the two pickers follow the kind; the left button keeps working under the
    // invitation kind.
    EXPECT_TRUE(footer->getTouchNodeData(ChatFooter::FooterBtn::Official)->hasTouchListener());
    footer->updateMessageMaxLength(kBattle);
    EXPECT_EQ(footer->getMessageMaxLength(), 30) << "no limit change while the input is hidden";
    // Leaving the invitation kind both shows the input and sets the new kind's limit, which makes
    // up for any change ignored while it was hidden.
    footer->menuUpdate(kGuild);
    EXPECT_TRUE(footer->getEditBox()->isVisible());
    EXPECT_TRUE(footer->getTouchNodeData(ChatFooter::FooterBtn::Stamp)->hasTouchListener());
    EXPECT_EQ(footer->getMessageMaxLength(), 40);
    footer->callbackSelect(footer->getStampNode());
    // 3 is the numeric value of FooterBtn::Stamp, so inserting a button before it in the enum
    // changes this expectation.
    EXPECT_EQ(pressed, (std::vector<int> { 3 }));
}

TEST_F(ChatFrameTest, LimitedFreeTextKeepsTheInputHiddenUnlessForced)
{
    UserData::getInstance()->setData({ { "birthday", "2020-04-01" } });
    // Checked before the footer exists, since create decides between a real input and a plain skin
    // from this limit.
    ASSERT_TRUE(UserData::getInstance()->isChatLimit());
    engine::RefPtr<ChatFooter> footer = ChatFooter::create(Place::Lobby);
    EXPECT_EQ(dynamic_cast<MyEditBox*>(footer->getEditBox()), nullptr) << "a skin, not an input";
    // The second argument is the force. Asking to show the box is ignored for a limited player
    // without it and obeyed with it.
    footer->setChatEditVisible(true, false);
    EXPECT_FALSE(footer->getEditBox()->isVisible());
    footer->setChatEditVisible(true, true);
    EXPECT_TRUE(footer->getEditBox()->isVisible());
}

TEST_F(ChatFrameTest, TheFirstPostCoverLiesOverTheInputUntilTheCautionWasRead)
{
    UserData::getInstance()->setData({ { "birthday", "2000-04-01" } });
    engine::RefPtr<ChatFooter> footer = ChatFooter::create(Place::Lobby);
    EXPECT_TRUE(footer->getBaseLayer()->getChildByTag(ChatFooter::kFirstPostTag));
    footer->removeFirstPostPopup();
    EXPECT_FALSE(footer->getBaseLayer()->getChildByTag(ChatFooter::kFirstPostTag));
    engine::RefPtr<ChatFooter> battle = ChatFooter::create(Place::Battle);
    EXPECT_FALSE(battle->getBaseLayer()->getChildByTag(ChatFooter::kFirstPostTag));
}

TEST_F(ChatFrameTest, TheTutorialCoversCallTheTutorialWhileItIsDue)
{
    setTutorialDone(false);
    // Two conditions have to meet: the player hasn't finished the tutorial, and the place is one
    // that runs it. BattleWait fails the second.
    EXPECT_TRUE(ChatBase::isTutorial(Place::Lobby));
    EXPECT_FALSE(ChatBase::isTutorial(Place::BattleWait));
    engine::RefPtr<ChatBase> panel = ChatBase::create(Place::Lobby, scene, ChatBase::kLogBgHeight);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->getHeader()->getChildByTag(ChatHeader::kTutorialCoverTag));
    EXPECT_TRUE(panel->getFooter()->getChildByTag(ChatFooter::kTutorialCoverTag));
    // The tutorial is still due at this point, so it is the place alone that keeps the cover off
    // the full-screen footer.
    engine::RefPtr<ChatFooter> full = ChatFooter::create(Place::FullScreen);
    EXPECT_FALSE(full->getChildByTag(ChatFooter::kTutorialCoverTag));
    setTutorialDone(true);
    // A fresh panel is needed, because the covers are decided while a panel is being built.
    engine::RefPtr<ChatBase> done = ChatBase::create(Place::Lobby, scene, ChatBase::kLogBgHeight);
    EXPECT_FALSE(done->getHeader()->getChildByTag(ChatHeader::kTutorialCoverTag));
    // Footer, log background and header stacked from the bottom.
    EXPECT_FLOAT_EQ(done->getContentSize().height, done->getFooter()->getContentSize().height
            + ChatBase::kLogBgHeight + done->getHeader()->getContentSize().height);
}

// A screen that loads a place's panel pictures ahead (the lobby's fade, the
// battle's preload) leaves the panel's build nothing to decode.
TEST_F(ChatFrameTest, APanelBuiltAfterItsPlacesPicturesAreInDecodesNone)
{
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const Place place : { Place::Lobby, Place::GuildRoom, Place::BattleWait, Place::Battle, Place::RaidBattle }) {
        // Emptied for each place, otherwise a picture left by the previous place would hide a gap
        // in this place's file list.
        cache->removeAllTextures();
        Layout::setTextureCacheMulti(ChatBase::getImageFiles(place), [] { });
        cache->waitForAsyncLoads();
        step(1);
        // Read only after the loads ahead have finished, so their own decodes are not charged to
        // the panel.
        const std::size_t decodes = engine::TextureCache::getDecodeCount();
        engine::RefPtr<ChatBase> panel = ChatBase::create(place, scene, ChatBase::kLogBgHeight);
        ASSERT_TRUE(panel) << int(place);
        EXPECT_EQ(engine::TextureCache::getDecodeCount(), decodes) << int(place);
        EXPECT_EQ(panel->getLogBg()->getTexture(), cache->getTextureForKey(ChatBase::kLogBgImage)) << int(place);
    }
    // The lobby's fade asks for its panel's pictures with the field's.
    cache->removeAllTextures();
    RoomCommon::loadImagesAhead(SocketNameSpace::Lobby);
    cache->waitForAsyncLoads();
    step(1);
    // The same list drives both the panel's check above and this one, so a picture added to the
    // lobby panel has to be added to getImageFiles to be loaded ahead.
    for (const std::string& file : ChatBase::getImageFiles(Place::Lobby))
        EXPECT_NE(cache->getTextureForKey(file), nullptr) << file;
}

} // namespace
