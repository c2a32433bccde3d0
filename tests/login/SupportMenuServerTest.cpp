// The title's support menu against the stand-in server: the preparation's
// sections with and without an account, a failed pack that offers a retry,
// packs named with paths outside the game's files, and the menu's rows, its
// contact address and its close.

#include "LoginTestSupport.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatarBase.h"
#include "login/screens/LoginScreens.h"
#include "login/screens/MigrationScene.h"
#include "login/screens/SupportMenuAvatarChangePopup.h"
#include "login/screens/SupportMenuScene.h"
#include "login/screens/SuppotMenuDownloadScene.h"
#include "profile/data/MyStatusAll.h"
#include "profile/data/MyStatusManager.h"
#include "profile/requests/MyStatusAvatarChangeUpdate.h"
#include "ui/AvatarInfoLayer.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "device/CallRecorder.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Opens the support menu as the title would and follows it through its preparation. The
// preparation scene asks for the constants, then for the avatar data of a known player, fetches
// the packs named there and pushes the menu above itself. Tests script single answers of the
// server, wait until the menu or an error popup is on top and then compare the requests sent, the
// addresses opened and the section the preparation stopped in.
class SupportMenuServerTest : public logintest::LoginServerFixture {
protected:
    void SetUp() override
    {
        LoginServerFixture::SetUp();
        ASSERT_NE(openDatabase(1), nullptr);
        freshDevice();
        // Comes before open(), which asks the SceneTable for the support menu and reports a
        // failure when it gets no scene.
        LoginScreens::install();
        device::CallRecorder::getInstance()->clear();
    }
    void TearDown() override
    {
        device::CallRecorder::getInstance()->clear();
        LoginServerFixture::TearDown();
    }

    // The preparation is looked up before the push. It stays on the stack beneath the menu, so a
    // test can still read its section after the menu has come up. The result is null when no scene
    // was built.
    SuppotMenuDownloadScene* open()
    {
        engine::Scene* scene = SceneTable::create(SceneTable::Screen::SupportMenu);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        auto* preparation = childOf<SuppotMenuDownloadScene>(scene);
        engine::Director::getInstance()->pushScene(scene);
        return preparation;
    }
    // The popup scenes share one tag, so the cast decides which of them is running. With another
    // popup on top the result is null.
    static SupportMenuScene* menu()
    {
        engine::Scene* running = runningScene();
        return running ? dynamic_cast<SupportMenuScene*>(running->getChildByTag(PopupBaseScene::kSceneTag)) : nullptr;
    }
    // Also waits out the menu's scale-in, which takes no touch.
    static bool menuComesUp()
    {
        const bool up = waitFor([] { return menu() != nullptr; });
        step(20);
        return up;
    }
    // Requests for tips are left out, as they are no part of the order that the tests compare
    // exactly.
    static std::vector<std::string> apiPaths()
    {
        std::vector<std::string> paths = sentPaths();
        std::erase_if(paths, [](const std::string& p) { return p.rfind("tips/", 0) == 0; });
        return paths;
    }
};

} // namespace

TEST_F(SupportMenuServerTest, WithoutAnAccountTheConstantsLeadStraightToTheMenu)
{
    SuppotMenuDownloadScene* preparation = open();
    ASSERT_TRUE(menuComesUp());
    // 4 is the section after a completed preparation. A failed pack leaves it at 3.
    EXPECT_EQ(preparation->getSection(), 4);
    EXPECT_EQ(apiPaths(), (std::vector<std::string> { "define/download.php" }));
    const VariantMap kinds = ServerResponse::getMap(postedParams("define/download.php"), "kind");
    EXPECT_EQ(kinds.size(), 3u);
    // The tests address the rows by their index: 1 is the transfer, 2 the contact form and 3 the
    // avatar switch.
    EXPECT_EQ(menu()->getRows().size(), 4u);
    EXPECT_EQ(menu()->getAvatarCount(), 0);

    // The contact form carries the device's own id, 0 without an account.
    press(menu()->getRows()[2]);
    const auto calls = device::CallRecorder::getInstance()->callsTo("openURL");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(device::toString(calls[0].args), "(\"" + SupportMenuScene::getContactUrl(0) + "\")");
    EXPECT_TRUE(SupportMenuScene::getContactUrl(0).ends_with("sp/inquiry.php?pass_own_id=0"));

    // The transfer row opens the input popup; the menu's close drops every pushed scene.
    press(menu()->getRows()[1]);
    ASSERT_TRUE(waitFor([] {
        return runningScene() && dynamic_cast<MigrationScene*>(runningScene()->getChildByTag(PopupBaseScene::kSceneTag));
    }));
    // Leaves the input popup by itself, so the menu below runs again and its own close can be
    // tried.
    engine::Director::getInstance()->popScene();
    ASSERT_TRUE(menuComesUp());
    menu()->callBackPopScene();
    step(3);
    // The preparation is still under the menu, so closing has to drop both. A single pop would end
    // at the preparation instead of the screen below.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
}

TEST_F(SupportMenuServerTest, AKnownPlayerGetsItsAvatarSlotsBeforeTheMenu)
{
    knownPlayer();
    UserData::getInstance()->setAvatarId(1); // stale: the server's answer names the avatar
    open();
    ASSERT_TRUE(menuComesUp());
    // The order matters as well: the constants come first and the avatar data follows, which a
    // player without an account does not ask for.
    EXPECT_EQ(apiPaths(), (std::vector<std::string> { "define/download.php", SuppotMenuDownloadScene::kAvatarDataPath }));
    EXPECT_EQ(UserData::getInstance()->getAvatarId(), static_cast<std::uint32_t>(logintest::kKnownAvatarId));
    EXPECT_EQ(menu()->getAvatarCount(), 1);
    // The slot record is keyed by the slot number as text, here "1".
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(AvatarData::readAvatarSlot(), "1"), "avatar_id", 0),
        logintest::kKnownAvatarId);
    press(menu()->getRows()[2]);
    const auto calls = device::CallRecorder::getInstance()->callsTo("openURL");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(device::toString(calls[0].args), "(\"" + SupportMenuScene::getContactUrl(1001) + "\")");
}

TEST_F(SupportMenuServerTest, PacksOutsideTheGamesFilesAreLeftOutAndAFailedPackOffersARetry)
{
    knownPlayer();
    // A path leading upwards, an absolute path and an entry that is no map are skipped without an
    // error, so the menu still comes up. The slot data is no map either, which leaves zero
    // avatars.
    scriptAnswer(SuppotMenuDownloadScene::kAvatarDataPath,
        R"({"code": 1, "avatar_id": 2001, "avatar_slot_data": "x", "resource_data": {
            "0": {"resource_path": "../outside.zip"}, "1": {"resource_path": "/abs.zip"},
            "2": {"resource_path": ""}, "3": "broken"}})");
    open();
    ASSERT_TRUE(menuComesUp());
    EXPECT_EQ(menu()->getAvatarCount(), 0);

    // Clears the first menu and its preparation off the stack, so that menu() cannot find the old
    // one after the second run.
    engine::Director::getInstance()->popToRootScene();
    step(3);
    // This path is acceptable but names a pack the server does not have, so the download itself
    // fails. That is an error to retry, not an entry to skip.
    scriptAnswer(SuppotMenuDownloadScene::kAvatarDataPath,
        R"({"code": 1, "avatar_id": 2001, "resource_data": {"0": {"resource_path": "resources/missing-pack.zip"}}})");
    SuppotMenuDownloadScene* preparation = open();
    ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }));
    EXPECT_EQ(preparation->getSection(), 3);
    EXPECT_EQ(menu(), nullptr);
}

namespace {

// A player of the stand-in world with avatars in slots 1 and 2.
constexpr std::uint32_t kTwoAvatarOwnId = 1002;
// Slot 1 holds avatar 2002 and slot 2 avatar 2003. The tests work out from this pair which avatar
// is the other one.
constexpr std::uint32_t kSlotOneAvatarId = 2002;
constexpr std::uint32_t kSlotTwoAvatarId = 2003;

// Goes on from the menu to the list of avatars and its confirmation. Both are found through the
// running scene, so each helper answers for the popup on top and gives null while another one
// covers it.
class SupportMenuAvatarChangeServerTest : public SupportMenuServerTest {
protected:
    static SupportMenuAvatarChangePopup* avatarSwitch()
    {
        engine::Scene* running = runningScene();
        return running ? dynamic_cast<SupportMenuAvatarChangePopup*>(running->getChildByTag(PopupBaseScene::kSceneTag))
                       : nullptr;
    }
    static SupportMenuAvatarChangeCheckPopup* confirmation()
    {
        engine::Scene* running = runningScene();
        return running
            ? dynamic_cast<SupportMenuAvatarChangeCheckPopup*>(running->getChildByTag(PopupBaseScene::kSceneTag))
            : nullptr;
    }
    // Waits for a popup and then lets 20 more frames pass, since a popup that is still opening
    // takes no touch. The frames also run when the wait has failed.
    static bool settle(const std::function<bool()>& up)
    {
        const bool reached = waitFor(up);
        step(20);
        return reached;
    }
    // From the menu of the two-avatar player to the confirmation of the
    // avatar not in use (the server answers its main one); that avatar's id.
    std::uint32_t openConfirmationOfTheOtherAvatar()
    {
        // Set on each call, because an earlier switch may have changed the avatar. The server's
        // answer during the preparation may then replace the avatar id again.
        UserData::getInstance()->setOwnId(kTwoAvatarOwnId);
        UserData::getInstance()->setAvatarId(kSlotOneAvatarId);
        open();
        // Any step that fails ends in 0, which is no avatar's id here, so callers check for it
        // before they go on.
        if (!menuComesUp() || menu()->getRows().size() != 4u)
            return 0;
        press(menu()->getRows()[3]);
        if (!settle([] { return avatarSwitch() != nullptr; }) || avatarSwitch()->getPanels().size() != 2u)
            return 0;
        // Read after the menu is up, when the server has named the avatar in use. With 2002 in use
        // the second panel is pressed and 2003 returned; with 2003 it is the first panel and 2002.
        const bool slotOneInUse = UserData::getInstance()->getAvatarId() == kSlotOneAvatarId;
        press(avatarSwitch()->getPanels()[slotOneInUse ? 1 : 0].get());
        if (!settle([] { return confirmation() != nullptr; }))
            return 0;
        return slotOneInUse ? kSlotTwoAvatarId : kSlotOneAvatarId;
    }
};

} // namespace

TEST_F(SupportMenuAvatarChangeServerTest, WithOneAvatarTheSwitchRowIsGreyAndTakesNoTap)
{
    knownPlayer();
    open();
    ASSERT_TRUE(menuComesUp());
    ASSERT_EQ(menu()->getRows().size(), 4u);
    EXPECT_EQ(menu()->getAvatarCount(), 1);
    EXPECT_EQ(menu()->getRows()[3]->getColor(), NamedColor::GRAY);
    press(menu()->getRows()[3]);
    // Gives a popup time to appear, so that its absence means the tap was not taken and not that
    // the test looked too early.
    step(20);
    EXPECT_EQ(avatarSwitch(), nullptr);
    EXPECT_NE(menu(), nullptr);
}

TEST_F(SupportMenuAvatarChangeServerTest, TheAvatarInUseIsMarkedAndTheOtherSwitchesAndLogsInAgain)
{
    UserData::getInstance()->setOwnId(kTwoAvatarOwnId);
    UserData::getInstance()->setAvatarId(kSlotOneAvatarId);
    open();
    ASSERT_TRUE(menuComesUp());
    EXPECT_EQ(menu()->getAvatarCount(), 2);
    press(menu()->getRows()[3]);
    ASSERT_TRUE(settle([] { return avatarSwitch() != nullptr; }));
    SupportMenuAvatarChangePopup* list = avatarSwitch();
    ASSERT_EQ(list->getPanels().size(), 2u);
    // The slots are ordered by their number and the panels follow them, so panel 0 is slot 1 and
    // panel 1 is slot 2.
    EXPECT_EQ(list->getSlots().begin()->first, 1);

    // The avatar in use (slot 1) is greyed, marked and takes no tap.
    auto* inUse = dynamic_cast<AvatarInfoLayer*>(list->getPanels()[0].get());
    ASSERT_NE(inUse, nullptr);
    EXPECT_EQ(inUse->getBase()->getColor(), NamedColor::GRAY);
    // The mark has no name to look up, so it is recognised by the picture its sprite shows.
    bool marked = false;
    for (engine::Node* child : inUse->getBase()->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
            marked = marked || (sprite->getTexture() && sprite->getTexture()->getPath().ends_with("IconInUseRed.png"));
    EXPECT_TRUE(marked);
    press(list->getPanels()[0].get());
    step(20);
    EXPECT_EQ(confirmation(), nullptr);

    // No on the confirmation goes back to the list; yes switches.
    press(list->getPanels()[1].get());
    ASSERT_TRUE(settle([] { return confirmation() != nullptr; }));
    confirmation()->callbackNo();
    ASSERT_TRUE(settle([] { return avatarSwitch() != nullptr; }));
    // Uses the list that runs now and not the pointer from before the confirmation.
    press(avatarSwitch()->getPanels()[1].get());
    ASSERT_TRUE(settle([] { return confirmation() != nullptr; }));
    // The avatar left behind's own status goes with the switch.
    MyStatusManager::getInstance()->setStatus(MyStatusAll::create(VariantMap {}));
    confirmation()->callbackYes();

    ASSERT_TRUE(waitFor([] { return UserData::getInstance()->getAvatarId() == kSlotTwoAvatarId; }));
    // A status was put in place just before the switch. Without it this wait would end at once and
    // show nothing.
    ASSERT_TRUE(waitFor([] { return !MyStatusManager::getInstance()->isExistsStatus(); }));
    // The request names the slot, not the avatar. Which avatar becomes active is taken from the
    // answer.
    EXPECT_EQ(ServerResponse::getString(postedParams(MyStatusAvatarChangeUpdate::kPath), "slot_id", ""), "2");
    // The login that follows runs as the new avatar, which the server now answers as the main one.
    ASSERT_TRUE(waitFor([] {
        // The login starts after the switch has been answered, so its request is waited for among
        // the paths sent so far.
        const std::vector<std::string> paths = sentPaths();
        return std::find(paths.begin(), paths.end(), "login/check.php") != paths.end();
    }));
    // The menu, the list and the confirmation are gone, so the login runs on the bottom scene.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    EXPECT_EQ(UserData::getInstance()->getAvatarId(), kSlotTwoAvatarId);
}

TEST_F(SupportMenuAvatarChangeServerTest, ABadOrRefusedAnswerKeepsTheAvatarAndOffersARetry)
{
    // Some of these would pass a careless reading: "2003x" begins with a real avatar id, and
    // 4294967296 is one past the largest 32-bit value and would be cut to 0. A missing, zero,
    // negative or nested id counts as an error just like a refusal code.
    const char* const kAnswers[] = {
        R"({"code": 1})",
        R"({"code": 1, "avatar_id": 0})",
        R"({"code": 1, "avatar_id": -3})",
        R"({"code": 1, "avatar_id": "2003x"})",
        R"({"code": 1, "avatar_id": 4294967296})",
        R"({"code": 1, "avatar_id": {"id": 2003}})",
        R"({"code": 4321})",
    };
    for (const char* answer : kAnswers) {
        SCOPED_TRACE(answer);
        const std::uint32_t other = openConfirmationOfTheOtherAvatar();
        ASSERT_NE(other, 0u);
        // Read after the helper, which sets the ids itself and lets the server's answer change
        // them.
        const std::uint32_t before = UserData::getInstance()->getAvatarId();
        scriptAnswer(MyStatusAvatarChangeUpdate::kPath, answer);
        confirmation()->callbackYes();
        ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }));
        EXPECT_EQ(UserData::getInstance()->getAvatarId(), before);
        // Drops the error popup together with the menu's scenes, so the next pass opens its menu
        // from the bottom scene again.
        engine::Director::getInstance()->popToRootScene();
        step(30);
    }

    // The error popup's retry asks again, and the server's answer switches.
    const std::uint32_t other = openConfirmationOfTheOtherAvatar();
    ASSERT_NE(other, 0u);
    // A scripted answer serves one request. The retry therefore reaches the server's own answer,
    // which names the other avatar.
    scriptAnswer(MyStatusAvatarChangeUpdate::kPath, R"({"code": 4321})");
    confirmation()->callbackYes();
    ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }));
    topPopup<PopupError>()->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([other] { return UserData::getInstance()->getAvatarId() == other; }));
}

TEST_F(SupportMenuAvatarChangeServerTest, ASlotStoredTwiceShowsOnceAndAnEmptyOneNotAtAll)
{
    UserData::getInstance()->setOwnId(kTwoAvatarOwnId);
    UserData::getInstance()->setAvatarId(kSlotOneAvatarId);
    // Slot 2 appears twice, and the later entry with avatar 2004 replaces 2003. Slot 3 has avatar
    // id 0 and "e" is no map, so neither is shown and two slots remain.
    scriptAnswer(SuppotMenuDownloadScene::kAvatarDataPath,
        R"({"code": 1, "avatar_id": 2002, "resource_data": {}, "avatar_slot_data": {
            "a": {"slot_id": 1, "avatar_id": 2002, "name": "One"},
            "b": {"slot_id": 2, "avatar_id": 2003, "name": "Old"},
            "c": {"slot_id": 2, "avatar_id": 2004, "name": "New"},
            "d": {"slot_id": 3, "avatar_id": 0}, "e": "broken"}})");
    open();
    ASSERT_TRUE(menuComesUp());
    press(menu()->getRows()[3]);
    ASSERT_TRUE(settle([] { return avatarSwitch() != nullptr; }));
    const auto& slots = avatarSwitch()->getSlots();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots.at(2)->getAvatarId(), 2004u);
    // The panels are built from the cleaned slots, so the doubled slot does not get a second
    // panel.
    EXPECT_EQ(avatarSwitch()->getPanels().size(), 2u);
}
