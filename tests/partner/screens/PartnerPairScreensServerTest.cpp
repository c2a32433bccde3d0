// The pair's screens against the stand-in server: from the home to the
// menu, the name's change through its check and notice, the push settings
// and back; the log's pages; the desired stances sent as the screen leaves,
// a refusal told over the hub. The peers: A asks for the breakup and
// B's next partner download shows the warning and the partner's notice; A
// withdraws without a check; A renames the pair and B's home shows it. Each
// member has his own director.

#include "partner/PartnerServerTestEnv.h"

#include "partner/data/PartnerLogInfoData.h"
#include "partner/requests/PartnerNotEntryConnects.h"
#include "partner/requests/PartnerPairConnects.h"
#include "partner/screens/PartnerBreakupScenes.h"
#include "partner/screens/PartnerErrorPopup.h"
#include "partner/screens/PartnerHomeScenes.h"
#include "partner/screens/PartnerLogScene.h"
#include "partner/screens/PartnerManagementScenes.h"
#include "partner/screens/PartnerPushSettingScene.h"
#include "partner/screens/PartnerScene.h"
#include "partner/screens/PartnerUserStanceScene.h"

#include "support/ClientDirector.h"

#include "core/DeviceClock.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "data/UserSetting.h"
#include "ui/MyScene.h"
#include "ui/PopupBaseScene.h"
#include "ui/PopupError.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using partnertest::Player;
constexpr Player kA = partnertest::kPaired;
constexpr Player kB = partnertest::kPartnerOfPaired;

class PartnerPairScreensServerTest : public partnertest::PartnerServerTest {
protected:
    void SetUp() override
    {
        PartnerServerTest::SetUp();
        playAs(kA);
    }
    void TearDown() override
    {
        m_device.reset();
        clearScreens();
        engine::AutoreleasePool::getInstance()->clear();
        PartnerLogInfoData::delInstance();
        PartnerServerTest::TearDown();
    }

    // The director's root once it shows the named screen, alone.
    template <class Screen> static Screen* shown(engine::Director* director, const char* name)
    {
        Screen* screen = nullptr;
        waitFor([&] {
            engine::Scene* running = director->getRunningScene();
            screen = running && director->getSceneStackDepth() == 1 ? dynamic_cast<Screen*>(running->getChildByName(name))
                                                                      : nullptr;
            return screen != nullptr;
        });
        return screen;
    }
    template <class Screen> static Screen* shown(const char* name)
    {
        return shown<Screen>(engine::Director::getInstance(), name);
    }
    // The popup layer of the running scene once it is the named one.
    template <class Popup> static Popup* popupNamed(engine::Director* director, const std::string& name)
    {
        Popup* popup = nullptr;
        waitFor([&] {
            engine::Scene* running = director->getRunningScene();
            popup = running && running->getName() == name
                ? dynamic_cast<Popup*>(running->getChildByTag(PopupBaseScene::kSceneTag))
                : nullptr;
            return popup != nullptr;
        });
        return popup;
    }
    template <class Popup> static Popup* popupNamed(const std::string& name)
    {
        return popupNamed<Popup>(engine::Director::getInstance(), name);
    }
    // The partner entry put at the root; the home it leads to.
    static PartnerEntryScene* enterHome(engine::Director* director)
    {
        director->replaceRootScene(PartnerScene::scene());
        return shown<PartnerEntryScene>(director, "PartnerEntryScene");
    }
    static std::string homeName(PartnerEntryScene* home)
    {
        const engine::Label* plate = findBelow<engine::Label>(
            home, [](engine::Label* label) { return label->getString().find("(登録経過日数") != std::string::npos; });
        return plate ? plate->getString().substr(0, plate->getString().find("(登録経過日数")) : "?";
    }
    static std::string breakupIcon(PartnerManagementScene* menu)
    {
        engine::Node* red = menu ? menu->getButton(PartnerManagementScene::kBreakupButtonTag) : nullptr;
        auto* icon = red ? dynamic_cast<engine::Sprite*>(red->getChildByTag(PartnerManagementScene::kIconTag)) : nullptr;
        const std::string texture = icon && icon->getTexture() ? icon->getTexture()->getName() : "";
        // By the name the code gives, whatever search path found it.
        for (const char* known : { PartnerManagementScene::kApplyingIcon, PartnerManagementScene::kApplyingReceiveIcon })
            if (texture.size() >= std::string(known).size()
                && texture.compare(texture.size() - std::string(known).size(), std::string::npos, known) == 0)
                return known;
        return texture;
    }

    static std::size_t requestCount(const char* path) { return httpLog(path).size(); }

    std::unique_ptr<support::ClientDirector> m_device;
};

TEST_F(PartnerPairScreensServerTest, FromTheHomeThroughTheMenuTheNameAndThePushSettingsAndBack)
{
    engine::Director* director = engine::Director::getInstance();
    PartnerEntryScene* home = enterHome(director);
    ASSERT_TRUE(home);
    home->callbackManagement();
    auto* menu = shown<PartnerManagementScene>("PartnerManagementScene");
    ASSERT_TRUE(menu);
    EXPECT_EQ(breakupIcon(menu), "") << "no breakup pending";

    menu->callbackNameChange();
    auto* name = shown<PartnerNameChangeScene>("PartnerNameChangeScene");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->getTagName(), "Moss");
    // Twelve characters are sent; the server's over-length notice closes with the check.
    name->onMyEditBoxTextChanged(name->getEditBox(), "ABCDEFGHIJKL");
    name->callbackDecision();
    auto* check = popupNamed<PartnerNameChangeCheckPopup>("PartnerNameChangeCheckPopup");
    ASSERT_TRUE(check);
    check->callbackYes(nullptr);
    check->callbackYes(nullptr);
    auto* notice = popupNamed<PartnerErrorPopup>("PartnerErrorPopup");
    ASSERT_TRUE(notice);
    EXPECT_EQ(requestCount(PartnerNameChangeConnect::kPath), 1u) << "one request while the answer is on its way";
    EXPECT_EQ(ServerResponse::getString(postedParams(PartnerNameChangeConnect::kPath), "tag_name", ""), "ABCDEFGHIJKL");
    notice->callbackYes(nullptr);
    ASSERT_EQ(shown<PartnerNameChangeScene>("PartnerNameChangeScene"), name) << "back on the name screen";
    EXPECT_EQ(name->getTagName(), "ABCDEFGHIJKL");

    name->onMyEditBoxTextChanged(name->getEditBox(), "Leaf");
    name->callbackDecision();
    check = popupNamed<PartnerNameChangeCheckPopup>("PartnerNameChangeCheckPopup");
    ASSERT_TRUE(check);
    check->callbackYes(nullptr);
    auto* end = popupNamed<PartnerNameChangeEndPopup>("PartnerNameChangeEndPopup");
    ASSERT_TRUE(end);
    EXPECT_EQ(director->getSceneStackDepth(), 3u);
    end->callbackClose(nullptr);
    menu = shown<PartnerManagementScene>("PartnerManagementScene");
    ASSERT_TRUE(menu) << "the menu alone at the root";

    // The push settings: off and on again is no change; a back keeps the edits in the device's record,
    // the next visit shows them and its confirm sends them.
    UserSetting::getInstance()->saveSettingData(
        VariantMap { { "game_push_flg", 1 }, { "partner_push_state", 1 }, { "partner_chat_recieve_cycle", 5 } });
    menu->callbackPushSettingChange();
    auto* push = shown<PartnerPushSettingScene>("PartnerPushSettingScene");
    ASSERT_TRUE(push);
    push->callBackButton(push->getButton(31, false));
    push->callBackButton(push->getButton(31, true));
    push->callbackConfirm();
    menu = shown<PartnerManagementScene>("PartnerManagementScene");
    ASSERT_TRUE(menu);
    EXPECT_EQ(requestCount(UserPartnerPushSettingConnect::kPath), 0u) << "off and on again is no change";
    menu->callbackPushSettingChange();
    push = shown<PartnerPushSettingScene>("PartnerPushSettingScene");
    ASSERT_TRUE(push);
    push->callBackButton(push->getButton(106, true));
    push->pickCycle(5);
    PartnerPushSettingScene::returnScene();
    menu = shown<PartnerManagementScene>("PartnerManagementScene");
    ASSERT_TRUE(menu);
    const UserSettingModel* setting = UserSetting::getInstance()->getSetting();
    EXPECT_EQ(setting->getPartnerPushState(), 0b1001u) << "the back keeps the edits";
    EXPECT_EQ(setting->getPartnerChatRecieveCycle(), 180u);
    EXPECT_EQ(requestCount(UserPartnerPushSettingConnect::kPath), 0u) << "the back sends nothing";
    menu->callbackPushSettingChange();
    push = shown<PartnerPushSettingScene>("PartnerPushSettingScene");
    ASSERT_TRUE(push);
    EXPECT_EQ(push->getPushState(), 0b1001u) << "the next visit shows them";
    EXPECT_EQ(push->getCycle(), 180u);
    push->callbackConfirm();
    ASSERT_TRUE(shown<PartnerManagementScene>("PartnerManagementScene"));
    ASSERT_EQ(requestCount(UserPartnerPushSettingConnect::kPath), 1u) << "and its confirm sends them";
    EXPECT_EQ(ServerResponse::getString(postedParams(UserPartnerPushSettingConnect::kPath), "partner_push_state", ""), "9");
    EXPECT_EQ(UserSetting::getInstance()->getSetting()->getPartnerPushState(), 0b1001u);
    EXPECT_EQ(UserSetting::getInstance()->getSetting()->getPartnerChatRecieveCycle(), 180u);
    EXPECT_FALSE(UserSetting::getInstance()->getSetting()->isUpdatePartnerSetting());

    // With the game's notifications off: the off layout and its notice; the items still switch.
    UserSetting::getInstance()->saveSettingData(
        VariantMap { { "game_push_flg", 0 }, { "partner_push_state", 0 }, { "partner_chat_recieve_cycle", 3600 } });
    menu = shown<PartnerManagementScene>("PartnerManagementScene");
    menu->callbackPushSettingChange();
    push = shown<PartnerPushSettingScene>("PartnerPushSettingScene");
    ASSERT_TRUE(push && push->getPanel());
    EXPECT_EQ(push->getPanel()->getParent()->getName(), "PartnerPushSettingOff");
    EXPECT_TRUE(findBelow<engine::Label>(push->getPanel(),
        [](engine::Label* label) { return label->getString().find("ゲーム状況通知がOFF") != std::string::npos; }));
    const auto* cycle = findBelow<engine::ui::Text>(
        push->getPanel(), [](engine::ui::Text* t) { return t->getTag() == PartnerPushSettingScene::kCycleTextTag; });
    ASSERT_TRUE(cycle);
    EXPECT_EQ(cycle->getString(), "1時間");
    push->callBackButton(push->getButton(32, true));
    EXPECT_EQ(push->getPushState(), 0b10u);
    PartnerPushSettingScene::returnScene();

    // Home again, with the new name.
    home = enterHome(director);
    ASSERT_TRUE(home);
    EXPECT_EQ(homeName(home), "Leaf");
}

TEST_F(PartnerPairScreensServerTest, TheLogTurnsItsPagesAndGoesHome)
{
    engine::Director* director = engine::Director::getInstance();
    PartnerEntryScene* home = enterHome(director);
    ASSERT_TRUE(home);
    home->callbackLog();
    auto* log = shown<PartnerLogScene>("PartnerLogScene");
    ASSERT_TRUE(log);
    ASSERT_TRUE(waitFor([&] { return log->getRowCount() == 10; }));
    EXPECT_EQ(log->getNowPage(), 1u);
    EXPECT_EQ(log->getPageMax(), 2u);
    log->callbackPageNext();
    log->callbackPageNext();
    ASSERT_TRUE(waitFor([&] { return log->getRowCount() == 2; }));
    EXPECT_EQ(log->getNowPage(), 2u);
    EXPECT_EQ(requestCount(PartnerLogConnect::kPath), 2u) << "a tap while a page is on its way sends nothing";
    log->callbackPageEnd();
    ASSERT_TRUE(waitFor([&] { return requestCount(PartnerLogConnect::kPath) == 3 && !log->getChildByName(PartnerLogScene::kRequestName); }));
    EXPECT_EQ(ServerResponse::getString(postedParams(PartnerLogConnect::kPath, 2), "now_page", ""), "1");
    log->callbackReturn();
    EXPECT_TRUE(shown<PartnerEntryScene>("PartnerEntryScene"));
}

TEST_F(PartnerPairScreensServerTest, AsksForTheBreakupThePartnerSeesItAWithdrawalAndARenameReachHim)
{
    // The device clock stands still: the days left the screen showed and the
    // ones counted here must come from one moment, or a second passing under
    // load between them turns 3 into 2.
    ManualDeviceClock clock;
    clock.setNow(DeviceClock::get().seconds());
    const ScopedDeviceClock frozen(clock);
    engine::Director* director = engine::Director::getInstance();
    // A asks through the menu, the breakup screen and its check.
    PartnerEntryScene* home = enterHome(director);
    ASSERT_TRUE(home);
    EXPECT_FALSE(home->getWarning());
    home->callbackManagement();
    auto* menu = shown<PartnerManagementScene>("PartnerManagementScene");
    ASSERT_TRUE(menu);
    menu->callbackBreakup();
    auto* ask = shown<PartnerBreakupScene>("PartnerBreakupRequestScene");
    ASSERT_TRUE(ask);
    ask->callbackAction();
    auto* check = popupNamed<PartnerBreakupRequestCheckPopup>("PartnerBreakupRequestCheckPopup");
    ASSERT_TRUE(check);
    check->callbackYes(nullptr);
    auto* asked = popupNamed<PartnerBreakupEndPopup>("PartnerBreakupRequestEndPopup");
    ASSERT_TRUE(asked);
    asked->callbackYes(nullptr);
    menu = shown<PartnerManagementScene>("PartnerManagementScene");
    ASSERT_TRUE(menu);
    EXPECT_EQ(breakupIcon(menu), PartnerManagementScene::kApplyingIcon);

    // B's next partner download shows the warning, the received icon and the notice.
    m_device = std::make_unique<support::ClientDirector>([] { playAs(kB); }, [] { playAs(kA); });
    engine::Director* bDirector = m_device->director();
    m_device->run([] { engine::Director::getInstance()->runWithScene(PartnerScene::scene()); });
    PartnerEntryScene* bHome = shown<PartnerEntryScene>(bDirector, "PartnerEntryScene");
    ASSERT_TRUE(bHome);
    EXPECT_TRUE(bHome->getWarning());
    m_device->run([&] { bHome->callbackWarning(); });
    auto* was = shown<PartnerBreakupScene>(bDirector, "PartnerBreakupRequestWasScene");
    ASSERT_TRUE(was);
    const auto* text = findBelow<engine::ui::Text>(was, [](engine::ui::Text* t) { return t->getTag() == PartnerBreakupScene::kTextTag; });
    ASSERT_TRUE(text);
    // The days left on B's server clock, from the moment the server gave A's request.
    std::uint32_t left = 0;
    m_device->run([&] {
        left = PartnerBreakupScene::daysLeft(PartnerMainData::getInstance()->getData().request_leave_date,
            DefineUtil::getDefine().DEF_PARTNER_RESERVE_LEAVE_DATE, ServerTime::getInstance()->getNow());
    });
    EXPECT_TRUE(left == 2 || left == 3) << left;
    EXPECT_NE(text->getString().find("あと" + std::to_string(left) + "日"), std::string::npos) << text->getString();
    m_device->run([&] { was->callbackBack(); });
    auto* bMenu = shown<PartnerManagementScene>(bDirector, "PartnerManagementScene");
    ASSERT_TRUE(bMenu);
    EXPECT_EQ(breakupIcon(bMenu), PartnerManagementScene::kApplyingReceiveIcon);
    EXPECT_EQ(director->getSceneStackDepth(), 1u) << "B's screens stay on B's device";

    // A withdraws from his own request's screen, with no check.
    menu->callbackBreakup();
    auto* cancel = shown<PartnerBreakupScene>("PartnerBreakupRequestCancelScene");
    ASSERT_TRUE(cancel);
    cancel->callbackAction();
    cancel->callbackAction();
    auto* withdrawn = popupNamed<PartnerBreakupEndPopup>("PartnerBreakupRequestCancelEndPopup");
    ASSERT_TRUE(withdrawn);
    EXPECT_EQ(requestCount(PartnerBreakupConnect::kPath), 2u) << "one withdrawal for two taps";
    withdrawn->callbackYes(nullptr);
    menu = shown<PartnerManagementScene>("PartnerManagementScene");
    ASSERT_TRUE(menu);
    EXPECT_EQ(breakupIcon(menu), "");

    // A renames the pair; B's next home shows the name and no warning.
    menu->callbackNameChange();
    auto* name = shown<PartnerNameChangeScene>("PartnerNameChangeScene");
    ASSERT_TRUE(name);
    name->onMyEditBoxTextChanged(name->getEditBox(), "Fern");
    name->callbackDecision();
    auto* nameCheck = popupNamed<PartnerNameChangeCheckPopup>("PartnerNameChangeCheckPopup");
    ASSERT_TRUE(nameCheck);
    nameCheck->callbackYes(nullptr);
    ASSERT_TRUE(popupNamed<PartnerNameChangeEndPopup>("PartnerNameChangeEndPopup"));
    m_device->run([] { engine::Director::getInstance()->replaceRootScene(PartnerScene::scene()); });
    bHome = shown<PartnerEntryScene>(bDirector, "PartnerEntryScene");
    ASSERT_TRUE(bHome);
    EXPECT_EQ(homeName(bHome), "Fern");
    EXPECT_FALSE(bHome->getWarning());
}

// Nothing is sent while the screen is open, nor for an unchanged choice;
// leaving always leaves and the answer reaches the partner state once the
// screen is gone. A refused change is not dropped unseen: the error popup
// comes over the hub.
TEST_F(PartnerPairScreensServerTest, TheStancesAreSentAsTheScreenLeavesWhateverTheAnswer)
{
    playAs(partnertest::kSingle);
    UserPartner::getInstance()->setData(UserPartner::Data { 0, 500, 1, 0, 2, 0, 0 });
    engine::Director* director = engine::Director::getInstance();
    const auto open = [&] {
        director->replaceRootScene(PartnerUserStanceScene::scene());
        return shown<PartnerUserStanceScene>("PartnerUserStanceScene");
    };
    const auto leave = [&] {
        director->replaceRootScene(PartnerNotEntryScene::scene());
        step(3);
    };
    // Unchanged, or the invitation toggled twice: nothing is sent.
    ASSERT_TRUE(open());
    leave();
    PartnerUserStanceScene* stances = open();
    ASSERT_TRUE(stances);
    stances->callbackInviteFlg();
    stances->callbackInviteFlg();
    leave();
    EXPECT_EQ(requestCount(PartnerUserStanceConnect::kPath), 0u);

    // The third chat name is id 3; a refused send still leaves and keeps the record.
    stances = open();
    ASSERT_TRUE(stances);
    stances->pick(PartnerUserStanceScene::Chat, 2);
    stances->pick(PartnerUserStanceScene::Battle, 7); // past the names: nothing
    EXPECT_EQ(stances->getChatStanceId(), 3);
    EXPECT_EQ(stances->getBattleStanceId(), 0);
    step(3);
    EXPECT_EQ(requestCount(PartnerUserStanceConnect::kPath), 0u) << "nothing while the screen is open";
    scriptAnswer(PartnerUserStanceConnect::kPath, R"({"code":4242})");
    leave();
    ASSERT_TRUE(waitFor([&] { return topPopup<PopupError>() != nullptr; })) << "the player is told";
    EXPECT_EQ(requestCount(PartnerUserStanceConnect::kPath), 1u);
    EXPECT_EQ(UserPartner::getInstance()->getData().chat_stance_id, 2) << "nothing stored from a refusal";
    topPopup<PopupError>()->callbackNo(nullptr);
    ASSERT_TRUE(shown<engine::Node>("PartnerNotEntryScene"));

    // Sent again on the next leave; the answer reaches the state without the screen.
    stances = open();
    ASSERT_TRUE(stances);
    stances->pick(PartnerUserStanceScene::Chat, 2);
    leave();
    ASSERT_TRUE(waitFor([] { return UserPartner::getInstance()->getData().chat_stance_id == 3; }));
    EXPECT_EQ(requestCount(PartnerUserStanceConnect::kPath), 2u);
    const VariantMap sent = postedParams(PartnerUserStanceConnect::kPath, 1);
    EXPECT_EQ(ServerResponse::getString(sent, "chat_stance_id", ""), "3");
    EXPECT_EQ(ServerResponse::getString(sent, "battle_stance_id", ""), "0");
    EXPECT_EQ(ServerResponse::getString(sent, "invite_flg", ""), "1");
    EXPECT_TRUE(shown<engine::Node>("PartnerNotEntryScene"));

    // The server holds the choice: another single player's stance search finds it.
    playAs(partnertest::kOther);
    PartnerNotEntryStanceSearchConnect* search = PartnerNotEntryStanceSearchConnect::create();
    ASSERT_TRUE(search);
    search->setChatStanceId(3);
    bool searched = false;
    search->setOnFinishedUpdate([&] { searched = true; });
    director->getRunningScene()->addChild(search);
    search->connect();
    ASSERT_TRUE(waitFor([&] { return searched; }));
    const std::vector<VariantMap> searches = httpLog(PartnerNotEntryStanceSearchConnect::kPath);
    ASSERT_FALSE(searches.empty());
    const VariantMap found = ServerResponse::getMap(ServerResponse::getMap(searches.back(), "answer"), "search_data");
    std::string seen;
    for (const auto& [key, entry] : found) {
        const VariantMap player = ServerResponse::getMap(entry);
        if (ServerResponse::getIVal(player, "avatar_id", 0) == static_cast<std::int32_t>(partnertest::kSingle.avatarId))
            seen = std::to_string(ServerResponse::getIVal(player, "battle_stance_id", -1)) + "/"
                + std::to_string(ServerResponse::getIVal(player, "chat_stance_id", -1));
    }
    EXPECT_EQ(seen, "0/3") << "the server's battle/chat stances of the player who left";
}

} // namespace
