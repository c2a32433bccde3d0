// The friend screens against the stand-in server: the hub from the footer
// (download, count, badge, greyed chat) and from a sub-screen; the player
// search (own id, copy, unknown id, a hit); the friend list's tabs, empty
// boxes and counts, and its accept, refuse and release flows through the
// waiting screens to the rebuilt list; the greeting screen, its message
// wheel, and a greeting to everyone rebuilt as greeted; the exchange tour's
// last talk, whose report takes the footer's caution off. The other player
// sends his request from a device of his own.

#include "profile/ProfileServerTestEnv.h"

#include "friend/FriendTestSupport.h"

#include "friend/data/FriendGreetData.h"
#include "friend/data/FriendGreetSetting.h"
#include "friend/data/UserFriend.h"
#include "friend/requests/FriendListConnect.h"
#include "friend/requests/FriendDownloadConnect.h"
#include "friend/requests/FriendGreetConnect.h"
#include "friend/requests/FriendSearchConnect.h"
#include "friend/screens/FriendGreetPopups.h"
#include "friend/screens/FriendGreetScene.h"
#include "friend/screens/FriendListConnectScene.h"
#include "friend/screens/FriendListPopups.h"
#include "friend/screens/FriendListScene.h"
#include "friend/screens/FriendScene.h"
#include "friend/screens/FriendApplyScene.h"
#include "friend/screens/FriendScreenParts.h"
#include "friend/screens/FriendSearchNotIdPopup.h"
#include "friend/screens/FriendSearchScene.h"
#include "friend/screens/FriendSortPopup.h"
#include "friend/screens/FriendTradeScene.h"
#include "friend/screens/FriendTradeTour.h"
#include "friend/data/FriendTradeData.h"

#include "avatar/NpcMessageWindow.h"
#include "avatar/data/AvatarData.h"
#include "data/Define.h"
#include "startup/FooterSources.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/Footer.h"
#include "data/DefineCode.h"
#include "ui/DrumRollMenu.h"
#include "ui/MyScene.h"
#include "ui/PopupBaseScene.h"
#include "ui/PopupError.h"
#include "ui/SelectTabLayer.h"

#include "device/DesktopJava.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Menu.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

using namespace profiletest;
using namespace battle_requests_test;

namespace {

// Puts friend screens on the real director, presses their callbacks and checks the scene that ends
// up running, the nodes it holds and the requests it sent. State comes from the server through
// FriendDownloadConnect, or is set straight into the UserFriend and UserFriendApply singletons,
// and it has to be there before a screen is built. show replaces the running scene and returns its
// layer, while runningPopup and runningLayer find whatever the flow has moved on to. After such a
// move the earlier layer may be gone, so the tests fetch the new one.
constexpr std::uint32_t kOtherOwn = 1002;
constexpr std::uint32_t kOtherAvatar = 2002;

// Searches a whole subtree for a label with exactly this text. Both label classes are tried
// because the screens mix them, and neither cast would find the other's texts. The node must not
// be null, as its children are read without a check.
bool holdsText(const engine::Node* node, const std::string& text)
{
    if (const auto* label = dynamic_cast<const engine::Label*>(node); label && label->getString() == text)
        return true;
    if (const auto* label = dynamic_cast<const engine::ui::Text*>(node); label && label->getString() == text)
        return true;
    for (const engine::Node* child : node->getChildren())
        if (holdsText(child, text))
            return true;
    return false;
}

// One entry as the friend and request lists take it, with the player's own data one level down
// under status_data. A greetFlg of 0 means not yet greeted.
VariantMap friendEntry(std::uint32_t ownId, std::uint32_t avatarId, int greetFlg = 0)
{
    return VariantMap { { "status_data", VariantMap { { "own_id", static_cast<int>(ownId) },
                                             { "avatar_id", static_cast<int>(avatarId) }, { "name", "P" } } },
        { "make_date", "2026-01-01 00:00:00" }, { "greet_flg", greetFlg } };
}

// Numbers the players so that a row can be told by its ids: entry i has own id 3000 + i and avatar
// id 4000 + i. A count of 0 gives an empty list.
VariantMap entries(int count, int greetFlg = 0)
{
    VariantMap map;
    for (int i = 0; i < count; ++i)
        map[std::to_string(i)] = friendEntry(3000 + i, 4000 + i, greetFlg);
    return map;
}

class FriendScreensServerTest : public ProfileServerTestEnv {
protected:
    void SetUp() override
    {
        ProfileServerTestEnv::SetUp();
        // Written after the base set-up so that it is the record the screens read. The limit of 50
        // returns in the "[0/50]" captions, and the id is long enough to show digit grouping.
        AvatarData::writeAvatarData(VariantMap { { "avatar_id", 1234567 }, { "friend_max", 50 } });
    }

    void TearDown() override
    {
        friendtest::dropFriendData();
        ProfileServerTestEnv::TearDown();
    }

    // The layer of a new screen made the running one.
    template <typename Layer> static Layer* show(MyScene* scene)
    {
        if (!scene)
            return nullptr;
        // Replacing instead of pushing keeps the stack at its depth, on which the later checks for
        // a depth of 1 rely. Two frames let the new scene take over and build itself.
        engine::Director::getInstance()->replaceScene(scene);
        step(2);
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<Layer*>(child))
                return layer;
        return nullptr;
    }

    // Advances the game by fixed sixtieths of a second, so 60 frames are one second of animation
    // however fast the test runs. Answers from the server take real time and are awaited with
    // waitFor instead.
    static void step(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            engine::Director::getInstance()->mainLoop(1.0f / 60);
    }

    // Gives null when the running scene holds no popup of this type. That makes it usable as a
    // wait condition, and it is why the tests usually wait for the scene's name before they
    // dereference it.
    template <typename Popup> static Popup* runningPopup()
    {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running ? dynamic_cast<Popup*>(running->getChildByTag(PopupBaseScene::kSceneTag)) : nullptr;
    }

    // The counterpart of show for scenes the flow itself has opened. It looks at the direct
    // children and returns the first of the wanted type.
    template <typename Layer> static Layer* runningLayer()
    {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running)
            return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* layer = dynamic_cast<Layer*>(child))
                return layer;
        return nullptr;
    }

    // The row's button, by its caption; null when the row has none so named.
    static engine::MenuItem* rowItem(engine::Node* row, const std::string& caption)
    {
        // Buttons are named by their caption, so the caption is the key. A direct child wins over
        // deeper ones, and a match that is no menu item gives null in the end.
        engine::Node* found = row ? row->getChildByName(caption) : nullptr;
        if (found == nullptr && row)
            for (engine::Node* child : row->getChildren())
                if ((found = rowItem(child, caption)))
                    break;
        return dynamic_cast<engine::MenuItem*>(found);
    }

    static bool runningShows(const std::string& text)
    {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running && holdsText(running, text);
    }

    // The other player asks the host to be his friend.
    static void otherAsksHost()
    {
        // Posts under the other player's ids and then returns to the host's. Without the switch
        // back, the host's next request would go out as the other player.
        as(kOtherOwn, kOtherAvatar);
        post("friend/apply.php", VariantMap { { "friend_own_id_data", std::to_string(kHostOwn) },
                                     { "friend_avatar_id_data", std::to_string(kHostAvatar) } });
        as(kHostOwn, kHostAvatar);
    }

    // What a row's button hands its callback: a node tagged with the row.
    static engine::Node* rowButton(int row)
    {
        engine::Node* button = engine::Node::create();
        // The callbacks read the row from the tag, so a bare node is enough to stand for the
        // pressed button.
        button->setTag(row);
        return button;
    }

    static void script(const std::string& path, const std::string& answer)
    {
        // The answer is pasted in unquoted, so it has to be valid JSON by itself. One call covers
        // one request: the next on the same path reaches the regular server again.
        addFault(R"({"path":")" + path + R"(","fault":"answer","answer":)" + answer + "}");
    }
};

TEST_F(FriendScreensServerTest, TheHubFromTheFooterDownloadsAndShowsCountBadgeAndGreyChat)
{
    // The request has to be on the server before the hub opens, because the hub's own download is
    // what brings in the badge.
    otherAsksHost();
    FriendScene* hub = show<FriendScene>(FriendScene::scene(true, true));
    ASSERT_NE(hub, nullptr);
    // The buttons appear once the download has been answered, so a button that is not yet there
    // means waiting and not failure.
    ASSERT_TRUE(waitFor([&] { return hub->getMenuButton("list") != nullptr; }));
    EXPECT_EQ(sent(FriendDownloadConnect::kPath).size(), 1u);
    engine::Node* list = hub->getMenuButton("list");
    EXPECT_TRUE(holdsText(list, "[0/50]"));
    EXPECT_NE(list->getChildByName("badge"), nullptr) << "one request waits";
    EXPECT_FALSE(hub->isChatEnabled()) << "no friend to chat with";
    auto* chat = dynamic_cast<engine::ui::Widget*>(hub->getMenuButton("chat"));
    ASSERT_NE(chat, nullptr);
    EXPECT_FALSE(chat->isEnabled());
    EXPECT_NE(chat->getChildByName("shade"), nullptr);
    // The greeting voice comes later than the buttons and is one of two, so the test waits for one
    // and accepts either.
    ASSERT_TRUE(waitFor([&] { return !hub->getSpokenVoice().empty(); }));
    EXPECT_TRUE(hub->getSpokenVoice() == "_4_1.ogg" || hub->getSpokenVoice() == "_4_2.ogg") << hub->getSpokenVoice();
    const std::string depth = std::to_string(engine::Director::getInstance()->getSceneStackDepth());
    // Called directly, past the disabled widget, to show that the callback itself refuses as well.
    // An unchanged stack depth means no chat scene was pushed.
    hub->callbackChat(nullptr);
    step(2);
    EXPECT_EQ(std::to_string(engine::Director::getInstance()->getSceneStackDepth()), depth) << "the chat stays shut";

    // Back from a sub-screen: built at once from what is held, silent, chat open.
    UserFriend::getInstance()->setList(entries(2));
    UserFriendApply::getInstance()->setList(VariantMap {});
    // Counted before the second hub is built. The same count afterwards shows that it drew on the
    // lists just set and asked the server for nothing.
    const std::size_t downloads = sent(FriendDownloadConnect::kPath).size();
    FriendScene* back = show<FriendScene>(FriendScene::scene(false, false));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(holdsText(back->getMenuButton("list"), "[2/50]"));
    EXPECT_EQ(back->getMenuButton("list")->getChildByName("badge"), nullptr);
    EXPECT_TRUE(back->isChatEnabled());
    EXPECT_TRUE(back->getSpokenVoice().empty());
    EXPECT_EQ(sent(FriendDownloadConnect::kPath).size(), downloads);
}

TEST_F(FriendScreensServerTest, TheSearchShowsAndCopiesTheOwnIdAndKeepsAnUnknownIdAfterItsPopup)
{
    FriendSearchScene* search = show<FriendSearchScene>(FriendSearchScene::scene(""));
    ASSERT_NE(search, nullptr);
    // The id is shown with its digits grouped, but the clipboard check below expects the bare
    // digits, the form a search takes.
    EXPECT_EQ(search->getOwnIdText(), "1,234,567");
    ASSERT_NE(search->getEditBox(), nullptr);
    EXPECT_EQ(search->getEditBox()->getInputMode(), MyEditBox::Numbers);
    search->callbackCopy(nullptr);
    EXPECT_EQ(device::DesktopJava::getInstance()->clipboard(), "1234567");
    ASSERT_TRUE(waitFor([] { return runningName() == "MyStatusIdCopyPopup"; }));
    // Takes the copy popup off by hand, so that the search screen is running again before the next
    // step.
    engine::Director::getInstance()->popScene();
    step(2);

    // The text is fed in through the edit box's change callback, the way typing would arrive,
    // because callbackSearch sends what the screen remembered from it.
    search->onMyEditBoxTextChanged(search->getEditBox(), "424242");
    search->callbackSearch(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "FriendSearchNotIdPopup"; }));
    EXPECT_EQ(ServerResponse::getString(sent(FriendSearchConnect::kPath).at(0), "search_avatar_id", ""), "424242");
    runningPopup<FriendSearchNotIdPopup>()->callbackClose(nullptr);
    step(2);
    EXPECT_EQ(runningName(), "FriendSearchScene");
    // The popup was pushed over the search screen and not put in its place, so the layer and the
    // typed id are both still there.
    EXPECT_EQ(search->getSearchText(), "424242");

    search->onMyEditBoxTextChanged(search->getEditBox(), std::to_string(kOtherAvatar));
    search->callbackSearch(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "FriendApplyScene"; }));
    FriendApplyScene* apply = runningPopup<FriendApplyScene>();
    ASSERT_NE(apply, nullptr);
    EXPECT_FALSE(apply->isBulk()) << "the one player found";
}

TEST_F(FriendScreensServerTest, TheListsTabsShowTheirRowsEmptyBoxesAndCounts)
{
    FriendListScene* list = show<FriendListScene>(FriendListScene::scene(FriendListScene::Type::Friend));
    ASSERT_NE(list, nullptr);
    // With no rows the box takes the place of both the table and the scroll bar, so their tags
    // must be absent rather than merely hidden.
    EXPECT_NE(list->getChildByTag(FriendListScene::kEmptyBoxTag), nullptr);
    EXPECT_EQ(list->getChildByTag(FriendListScene::kTableTag), nullptr);
    EXPECT_EQ(list->getChildByTag(FriendListScene::kScrollBarTag), nullptr);
    EXPECT_TRUE(holdsText(list, "フレンドが未登録です"));
    EXPECT_TRUE(holdsText(list->getChildByTag(FriendListScene::kHeaderLineTag), "フレンド数[0/50]"));
    // The accept-all and refuse-all menu belongs to the request tab, so it must be missing here
    // and appear after the switch below.
    EXPECT_EQ(list->getChildByTag(FriendListScene::kAllMenuTag), nullptr);

    // Switches tabs within the same layer. The contents are rebuilt, so nodes are looked up again
    // by tag after each switch.
    list->callbackApplyList(nullptr);
    EXPECT_TRUE(holdsText(list->getChildByTag(FriendListScene::kEmptyBoxTag), "申請はありません"));
    auto* menu = list->getChildByTag(FriendListScene::kAllMenuTag);
    ASSERT_NE(menu, nullptr);
    for (const char* name : { "allConsent", "allReject" }) {
        auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByName(name));
        ASSERT_NE(item, nullptr) << name;
        // Both signs are checked because they are separate: the flag stops the press, the shade
        // shows it to the player.
        EXPECT_FALSE(item->isEnabled()) << name;
        EXPECT_NE(item->getChildByName("shade"), nullptr) << name;
    }
    EXPECT_EQ(list->getTabBar()->getTabs().at(1).badgeMaker(), nullptr) << "no badge without requests";

    // 150 requests: the badge stops at 99, the count line does not.
    UserFriendApply::getInstance()->setList(entries(150));
    UserFriend::getInstance()->setList(entries(3));
    FriendListScene* full = show<FriendListScene>(FriendListScene::scene(FriendListScene::Type::Apply));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getRowCount(), 150u);
    EXPECT_NE(full->getChildByTag(FriendListScene::kTableTag), nullptr);
    const std::string applyMax = std::to_string(DefineUtil::getDefine().DEF_FRIEND_APPLY_MAX);
    EXPECT_TRUE(holdsText(full->getChildByTag(FriendListScene::kHeaderLineTag), "申請数[150/" + applyMax + "]"));
    // badgeMaker builds a node on demand, which is attached to nothing here, so the RefPtr holds
    // it during the check. Tab 1 is the request tab; for an empty list the maker gave null above.
    engine::RefPtr<engine::Node> badge(full->getTabBar()->getTabs().at(1).badgeMaker());
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(holdsText(badge.get(), "99"));
    EXPECT_NE(rowItem(full->makeRow(0), "確認"), nullptr);

    // Twice round the tabs: the same rows, the line following the tab.
    full->callbackFriendList(nullptr);
    EXPECT_EQ(full->getRowCount(), 3u);
    EXPECT_TRUE(holdsText(full->getChildByTag(FriendListScene::kHeaderLineTag), "登録済みのプレイヤー一覧です"));
    EXPECT_NE(rowItem(full->makeRow(2), "解除"), nullptr);
    full->callbackApplyList(nullptr);
    full->callbackFriendList(nullptr);
    // After another round the three rows stand once, in the same order. Had a switch added rows
    // without clearing the old ones, there would be more than three.
    EXPECT_EQ(friendtest::avatarIds(full->getRows()), (std::vector<std::uint32_t> { 4000, 4001, 4002 }));
}

TEST_F(FriendScreensServerTest, AcceptingOneRequestGoesThroughTheWaitingScreenToTheRebuiltPendingTab)
{
    otherAsksHost();
    // The popup and the list work on local data, so the request made on the server must be
    // downloaded before the screen is built.
    ASSERT_TRUE(run(FriendDownloadConnect::create()));
    FriendListScene* list = show<FriendListScene>(FriendListScene::scene(FriendListScene::Type::Apply));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getRowCount(), 1u);
    list->callbackCheck(rowButton(0));
    ASSERT_TRUE(waitFor([] { return runningName() == "FriendListCheckPopup"; }));
    FriendListCheckPopup* check = runningPopup<FriendListCheckPopup>();
    EXPECT_EQ(check->getAvatarId(), kOtherAvatar);
    EXPECT_EQ(check->getOwnId(), kOtherOwn);
    check->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "FriendListEndPopup"; }));
    const VariantMap consented = sent(FriendListConnect::kConsentPath).at(0);
    // Flag 0 marks a single request, which is then named by its two ids; the accept-all path sends
    // 1 instead.
    EXPECT_EQ(ServerResponse::getString(consented, "all_flg", ""), "0");
    EXPECT_EQ(ServerResponse::getString(consented, "friend_avatar_id", ""), std::to_string(kOtherAvatar));
    FriendListEndPopup* end = runningPopup<FriendListEndPopup>();
    EXPECT_EQ(end->getText(), "フレンドになりました");
    end->callbackClose(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "FriendListScene"; }));
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u) << "the flow's scenes are gone";
    // The closed flow has replaced the list screen, so the first layer must not be used any more
    // and the new one is fetched. It reopens on the tab the flow started from.
    auto* rebuilt = runningLayer<FriendListScene>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->getType(), FriendListScene::Type::Apply);
    EXPECT_EQ(rebuilt->getRowCount(), 0u);

    // Releasing the one friend ends on the friend tab's empty box.
    rebuilt->callbackFriendList(nullptr);
    ASSERT_EQ(rebuilt->getRowCount(), 1u);
    // releaseScene gives null for a row that does not exist. Pushing nothing in that case lets the
    // wait below fail with a clear message.
    if (MyScene* release = FriendListCheckPopup::releaseScene(0))
        engine::Director::getInstance()->pushScene(release);
    ASSERT_TRUE(waitFor([] { return runningName() == "FriendListCheckPopup"; }));
    runningPopup<FriendListCheckPopup>()->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "FriendListEndPopup"; }));
    EXPECT_EQ(runningPopup<FriendListEndPopup>()->getText(), "フレンドを解除しました");
    runningPopup<FriendListEndPopup>()->callbackClose(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "FriendListScene"; }));
    auto* friends = runningLayer<FriendListScene>();
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(friends->getType(), FriendListScene::Type::Friend);
    EXPECT_NE(friends->getChildByTag(FriendListScene::kEmptyBoxTag), nullptr);
}

TEST_F(FriendScreensServerTest, ALimitOnConsentShowsItsNoticeAndARefusedRejectOffersTheSameRequestAgain)
{
    // These two exist on the client alone. That is enough for the scripted consent, and it is also
    // why the unscripted reject further down finds nobody.
    UserFriendApply::getInstance()->setList(entries(2));
    show<FriendListScene>(FriendListScene::scene(FriendListScene::Type::Apply));
    const DefineCode codes = DefineCodeUtil::getDefine();
    // The same code is scripted for three actions with different outcomes: consent shows a notice
    // in its end popup, while reject and release bring up the error popup with its choice to try
    // again.
    script(FriendListConnect::kConsentPath, R"({"code":)" + std::to_string(codes.DEF_RETURN_CODE_ERROR_MY_MAX) + "}");
    engine::Director::getInstance()->pushScene(FriendListCheckPopup::allConsentScene());
    ASSERT_TRUE(waitFor([] { return runningName() == "FriendListCheckPopup"; }));
    EXPECT_EQ(runningPopup<FriendListCheckPopup>()->getText(), "2人の申請を\n承諾しますか？");
    runningPopup<FriendListCheckPopup>()->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "FriendListEndPopup"; }));
    EXPECT_EQ(runningPopup<FriendListEndPopup>()->getText(), "自分のフレンドが\n上限に達しています");
    EXPECT_EQ(ServerResponse::getString(sent(FriendListConnect::kConsentPath).at(0), "all_flg", ""), "1");
    EXPECT_EQ(UserFriendApply::getInstance()->getList().size(), 2u) << "an error writes nothing";
    runningPopup<FriendListEndPopup>()->callbackClose(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "FriendListScene"; }));

    script(FriendListConnect::kRejectPath, R"({"code":)" + std::to_string(codes.DEF_RETURN_CODE_ERROR_MY_MAX) + "}");
    // Opens the waiting screen directly, without the question before it. The arguments are the
    // action, the all flag and the ids of the first pending entry.
    engine::Director::getInstance()->pushScene(
        FriendListConnectScene::scene(FriendListConnectScene::Action::Reject, 0, 3000, 4000));
    ASSERT_TRUE(waitFor([] { return runningPopup<PopupError>() != nullptr; }));
    // Yes sends the request a second time. The scripted answer is used up by then, so this attempt
    // is answered by the server itself.
    runningPopup<PopupError>()->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([] { return sent(FriendListConnect::kRejectPath).size() == 2; }));
    const std::vector<VariantMap> rejects = sent(FriendListConnect::kRejectPath);
    // The two defaults differ on purpose. If a key were missing from both requests, "a" against
    // "b" would fail instead of passing as equal.
    for (const char* key : { "all_flg", "friend_own_id", "friend_avatar_id" })
        EXPECT_EQ(ServerResponse::getString(rejects[0], key, "a"), ServerResponse::getString(rejects[1], key, "b"))
            << key;

    // Giving up drops the whole flow, the question under the waiting screen too.
    ASSERT_TRUE(waitFor([] { return runningPopup<PopupError>() != nullptr; })) << "nobody of those ids";
    // Clears the popups the reject left behind, so the depth checked at the end belongs to the
    // release flow alone.
    engine::Director::getInstance()->popToRootScene();
    step(2);
    script(FriendListConnect::kReleasePath, R"({"code":)" + std::to_string(codes.DEF_RETURN_CODE_ERROR_MY_MAX) + "}");
    UserFriend::getInstance()->setList(entries(1));
    engine::Director::getInstance()->pushScene(FriendListCheckPopup::releaseScene(0));
    ASSERT_TRUE(waitFor([] { return runningName() == "FriendListCheckPopup"; }));
    runningPopup<FriendListCheckPopup>()->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([] { return runningPopup<PopupError>() != nullptr; }));
    // Two scenes of the flow are on the stack here, the question and the waiting screen above it.
    // No must drop both, which the lobby at a depth of 1 confirms.
    runningPopup<PopupError>()->callbackNo(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "LobbyScene"; }));
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
}

TEST_F(FriendScreensServerTest, TheConsentOutcomeTextFollowsTheAllFlagAndTheCounts)
{
    // The counts are eight bits wide, so 255 is the largest case. It has to come out as digits: a
    // byte put into text as it is would become a single character.
    const struct {
        std::uint8_t all, friends, notFriends;
        const char* text;
        const char* note;
    } cases[] = {
        { 1, 3, 2, "3人と\nフレンドになりました", "※2人とフレンドになれませんでした" },
        { 1, 3, 0, "3人と\nフレンドになりました", "" },
        { 0, 1, 0, "フレンドになりました", "" },
        { 0, 0, 1, "フレンドに\n登録されています", "" },
        { 1, 255, 255, "255人と\nフレンドになりました", "※255人とフレンドになれませんでした" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FriendListEndPopup::consentText(c.all, c.friends, c.notFriends), c.text);
        // The note about failed players belongs to the accept-all form. The case 0, 0, 1 has one
        // failure and still gives an empty note, because its main text already says why.
        EXPECT_EQ(FriendListEndPopup::consentNote(c.all, c.notFriends), c.note);
    }
    const DefineCode codes = DefineCodeUtil::getDefine();
    // Tells the codes the end popup has a notice for from those it leaves to the general error
    // handling. A foreign code and a negative one must both be declined.
    EXPECT_TRUE(FriendListEndPopup::checkErrorCode(codes.DEF_RETURN_CODE_ERROR_OPPONENT_MAX));
    EXPECT_FALSE(FriendListEndPopup::checkErrorCode(codes.DEF_RETURN_CODE_ERROR_APPLY_MAX));
    EXPECT_FALSE(FriendListEndPopup::checkErrorCode(-1));
    EXPECT_EQ(FriendListCheckPopup::consentScene(0), nullptr) << "no such row";
    EXPECT_EQ(FriendListCheckPopup::releaseScene(7), nullptr) << "no such row";
}

TEST_F(FriendScreensServerTest, TheGreetingScreenGreetsEveryoneAndIsRebuiltAsGreeted)
{
    FriendGreetScene* empty = show<FriendGreetScene>(FriendGreetScene::scene());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getAllGreetButton(), nullptr) << "hidden without friends";
    EXPECT_EQ(empty->getChildByTag(FriendGreetScene::kTableTag), nullptr);
    EXPECT_TRUE(holdsText(empty, "フレンドが未登録です"));

    // A friend on the server; the host downloads him with the messages.
    otherAsksHost();
    // Posted as the host, since otherAsksHost has switched back to him. It makes the friendship on
    // the server without touching the client, so the download after it is what brings the friend
    // in.
    post(FriendListConnect::kConsentPath, VariantMap { { "all_flg", "0" }, { "friend_own_id", std::to_string(kOtherOwn) },
                                              { "friend_avatar_id", std::to_string(kOtherAvatar) } });
    ASSERT_TRUE(run(FriendDownloadConnect::create()));
    FriendGreetScene* greet = show<FriendGreetScene>(FriendGreetScene::scene());
    ASSERT_NE(greet, nullptr);
    ASSERT_EQ(greet->getRowCount(), 1u);
    EXPECT_TRUE(greet->isAllGreetEnabled());
    // makeRow builds a row for the index, so the button can be examined without scrolling a table
    // or searching the screen.
    ASSERT_NE(rowItem(greet->makeRow(0), "あいさつ"), nullptr);
    EXPECT_TRUE(rowItem(greet->makeRow(0), "あいさつ")->isEnabled());

    // The third message picked on the wheel is remembered at once, "いいえ" or not.
    greet->callbackGreet(rowButton(0));
    ASSERT_TRUE(waitFor([] { return runningName() == "FriendGreetCheckPopup"; }));
    FriendGreetCheckPopup* check = runningPopup<FriendGreetCheckPopup>();
    EXPECT_EQ(check->getAvatarId(), kOtherAvatar);
    EXPECT_EQ(check->getMsgId(), 1) << "the default message";
    check->openWheel();
    ASSERT_NE(check->getWheel(), nullptr);
    // Cancelling the wheel must leave the earlier choice in force, so the id is still 1.
    check->getWheel()->onCancel();
    EXPECT_EQ(check->getMsgId(), 1) << "cancelled";
    // chooseAt takes a place on the wheel counted from 0, and getMsgId gives the message's own
    // number. Here place 2 is message 3.
    check->chooseAt(2);
    EXPECT_EQ(check->getMsgId(), 3);
    EXPECT_EQ(check->getMessageText(), FriendGreetSetting::getInstance()->getMsg(3));
    check->callbackNo(nullptr);
    step(2);
    // The choice is stored when it is made and not when the greeting is sent, so it survives a No
    // and is preselected in the popup opened next.
    EXPECT_EQ(FriendGreetSetting::getInstance()->readGreetMsgData(), 3);

    greet->callbackAllGreet(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "FriendGreetCheckPopup"; }));
    check = runningPopup<FriendGreetCheckPopup>();
    EXPECT_EQ(check->getMsgId(), 3) << "preselected";
    check->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "FriendGreetEndPopup"; }));
    // The first logged greeting is already the one to everyone, which also shows that the No above
    // sent nothing.
    const VariantMap greeted = sent(FriendGreetConnect::kPath).at(0);
    EXPECT_EQ(ServerResponse::getString(greeted, "all_greet_flg", ""), "1");
    FriendGreetEndPopup* end = runningPopup<FriendGreetEndPopup>();
    // One friend was greeted, and the answer's 10 points appear in the second line.
    EXPECT_EQ(end->getText(), "1人にあいさつしました");
    EXPECT_EQ(end->getPointText(), "10を獲得しました");
    end->callbackClose(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "FriendGreetScene"; }));
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    auto* rebuilt = runningLayer<FriendGreetScene>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_FALSE(rebuilt->isAllGreetEnabled());
    EXPECT_NE(rebuilt->getAllGreetButton()->getChildByName("shade"), nullptr);
    // The caption changes along with the state. A search by the old one would find nothing, so the
    // button is looked up under its new name.
    ASSERT_NE(rowItem(rebuilt->makeRow(0), "あいさつ済"), nullptr);
    EXPECT_FALSE(rowItem(rebuilt->makeRow(0), "あいさつ済")->isEnabled());

    // Messages numbered with a gap: the wheel's third place is the id 5, not 3.
    FriendGreetSetting::getInstance()->setList(
        VariantMap { { "a", "1\t1\tよろしく" }, { "b", "2\t0\tこんにちは" }, { "c", "5\t0\tまたね" } });
    MyScene* gap = FriendGreetCheckPopup::scene(true, 0);
    ASSERT_NE(gap, nullptr);
    engine::Director::getInstance()->pushScene(gap);
    // Lets the pushed popup become the running scene, since runningPopup is dereferenced straight
    // away below.
    step(2);
    runningPopup<FriendGreetCheckPopup>()->chooseAt(2);
    EXPECT_EQ(runningPopup<FriendGreetCheckPopup>()->getMsgId(), 5);
    EXPECT_EQ(runningPopup<FriendGreetCheckPopup>()->getMessageText(), "またね");
    // The message's id is stored and not its place. Had the place 2 been stored, the next popup
    // would start from another message.
    EXPECT_EQ(FriendGreetSetting::getInstance()->readGreetMsgData(), 5);
    // Three messages fill the places 0 to 2, so 3 is the first one outside. It is ignored, and the
    // earlier choice stays.
    runningPopup<FriendGreetCheckPopup>()->chooseAt(3);
    EXPECT_EQ(runningPopup<FriendGreetCheckPopup>()->getMsgId(), 5) << "a place past the end changes nothing";
}

TEST_F(FriendScreensServerTest, TheSortPopupReordersTheShownRowsOnlyOnceConfirmed)
{
    VariantMap list;
    // The ranks are neither rising nor falling, so a real sort must move rows: 3, 9, 1 in
    // descending order is the second, the first and the third player.
    const int ranks[] = { 3, 9, 1 };
    for (int i = 0; i < 3; ++i) {
        VariantMap entry = friendEntry(3000 + i, 4000 + i);
        // The status is taken out as a copy, so it has to be put back into the entry after the
        // rank is added.
        VariantMap status = ServerResponse::getMap(entry, "status_data");
        status["rank"] = ranks[i];
        entry["status_data"] = status;
        list[std::to_string(i)] = entry;
    }
    UserFriend::getInstance()->setList(list);
    FriendGreetScene* greet = show<FriendGreetScene>(FriendGreetScene::scene());
    ASSERT_NE(greet, nullptr);
    const auto rows = [&] {
        std::vector<std::uint32_t> ids;
        for (const auto& row : greet->getRows())
            ids.push_back(row->getAvatarId());
        return ids;
    };
    // Kept before the popup opens, so the cancelled attempt is compared with the order actually
    // shown and not with an assumed one.
    const std::vector<std::uint32_t> before = rows();
    const auto sortPopup = [&] {
        greet->callbackSort(nullptr);
        step(2);
        return runningPopup<FriendSortPopup>();
    };
    // The buttons sit in tagged groups: the first tag picks the group, here 2 for the sort item
    // and 6 for the direction, and the second the button within it.
    const auto button = [](FriendSortPopup* popup, int group, int tag) {
        return popup->getContent()->getChildByTag(group)->getChildByTag(tag);
    };
    FriendSortPopup* popup = sortPopup();
    ASSERT_NE(popup, nullptr);
    popup->callbackItemSort(button(popup, 2, 5));
    // The choice made in the popup must not reach the list. Both the rows and the changed flag are
    // checked, as either could give it away.
    popup->callbackNo(nullptr);
    step(3);
    EXPECT_EQ(rows(), before) << "cancelled";
    EXPECT_FALSE(greet->getSortChanged());

    popup = sortPopup();
    ASSERT_NE(popup, nullptr);
    // The cancelled choice is not relied on, so both item and direction are pressed again in the
    // new popup.
    popup->callbackItemSort(button(popup, 2, 5));
    popup->callbackOrderSort(button(popup, 6, 8));
    popup->callbackYes(nullptr);
    step(3);
    EXPECT_TRUE(greet->getSortChanged());
    EXPECT_EQ(rows(), (std::vector<std::uint32_t> { 4001, 4000, 4002 })) << "by rank, descending";
    EXPECT_TRUE(holdsText(greet, FriendBase::getNowSortTypeName())) << "the caption follows";
}

TEST_F(FriendScreensServerTest, TheExchangeToursLastTalkReportsTheTourAndTakesTheFootersCautionOff)
{
    const Define d = DefineUtil::getDefine();
    FooterSources::install();
    // The footer hooks and the singletons outlive the test. Undoing them in a destructor also
    // covers the early returns of failed assertions, which would skip code at the end of the body.
    struct Restore {
        ~Restore()
        {
            Footer::setHooks({});
            TutorialTextManager::delInstance();
            UserFriendTrade::delInstance();
            FriendTradeSetting::delInstance();
        }
    } restore;
    // The first two keys taken: back from the reward list the last talk runs.
    ASSERT_TRUE(UserTutorialData::writeData(VariantMap {
        { "tutorial_begin_flg", static_cast<std::int32_t>(d.DEF_TUTORIAL_BEGIN_END) },
        { "tutorial_each_flg",
            static_cast<std::int32_t>(d.DEF_TUTORIAL_EACH_FRIEND_TRADE1 | d.DEF_TUTORIAL_EACH_FRIEND_TRADE2) } }));
    VariantMap talks;
    // Six talks of one message each, filed under the first key. The numbered text makes it visible
    // which talk is on screen.
    for (int talk = 1; talk <= 6; ++talk)
        talks[std::to_string(talk)] = VariantMap { { "npc", 2 }, { "pos", 0 }, { "1", "talk " + std::to_string(talk) } };
    TutorialTextManager::getInstance()->setEachText(static_cast<std::uint64_t>(d.DEF_TUTORIAL_EACH_FRIEND_TRADE1), talks);
    UserFriendTrade::getInstance()->setList(VariantMap { { "investment", 300 }, { "investment_max", 500 } });
    FriendTradeSetting::getInstance()->setList(VariantMap { { "end_date", "2037-12-31 23:59:59" } });

    auto* exchange = show<FriendTradeScene>(FriendTradeScene::scene(false, true));
    ASSERT_TRUE(exchange);
    // One second of frames, enough for the exchange screen to open and the tour to reach its
    // section.
    step(60);
    ASSERT_TRUE(exchange->getTour());
    // With the first two keys set and the third missing, the tour resumes at its last talk instead
    // of starting over.
    ASSERT_EQ(exchange->getTour()->getSection(), FriendTradeTour::Section::EndMsg);
    Footer* footer = nullptr;
    // Keeps the first footer among the direct children. The same pointer is used to the end, so
    // the caution must go from this very footer without the screen being rebuilt.
    for (engine::Node* child : exchange->getChildren())
        footer = footer ? footer : dynamic_cast<Footer*>(child);
    ASSERT_TRUE(footer);
    // The caution has no name to look for, so it is recognised by the path of its texture. A child
    // that is no sprite, or a sprite without texture, counts as an empty path and does not match.
    const auto cautioned = [footer] {
        engine::Node* button = footer->getButtonNode(Footer::Friend);
        if (!button)
            return false;
        for (engine::Node* child : button->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            const std::string path = sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
            if (path.find(Footer::kCautionImage) != std::string::npos)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(cautioned()) << "the tour not yet taken";

    // The last talk read to its end: each tap of the player shows the next message.
    const auto window = [exchange] {
        std::vector<engine::Node*> stack { exchange };
        while (!stack.empty()) {
            engine::Node* at = stack.back();
            stack.pop_back();
            // A window marked for deletion can still hang in the tree for a while. Skipping it
            // keeps the taps from going to a talk that is already closing.
            if (auto* talk = dynamic_cast<NpcMessageWindow*>(at); talk && !talk->getDeleteFlg())
                return talk;
            for (engine::Node* child : at->getChildren())
                stack.push_back(child);
        }
        return static_cast<NpcMessageWindow*>(nullptr);
    };
    // The window is looked up again for each tap, because the previous one may have closed it. The
    // limit of four keeps a talk that does not end from looping forever.
    for (int tap = 0; tap < 4 && window(); ++tap) {
        window()->nextMsg();
        step(30);
    }
    // The tour may end by being cleared, by leaving the tree, or by its key being stored, and the
    // wait accepts whichever comes first. The key itself is then checked separately.
    ASSERT_TRUE(waitFor([exchange] { return exchange->getTour() == nullptr || !exchange->getTour()->getParent()
        || UserTutorialData::getEachFlgFromFile(DefineUtil::getDefine().DEF_TUTORIAL_EACH_FRIEND_TRADE3); }));
    // The stored key alone does not redraw anything, so two frames pass before the footer's
    // children are examined again.
    step(2);
    EXPECT_TRUE(UserTutorialData::getEachFlgFromFile(d.DEF_TUTORIAL_EACH_FRIEND_TRADE3)) << "reported";
    EXPECT_FALSE(cautioned()) << "the footer's friend button drops its caution with the tour";
}

} // namespace

