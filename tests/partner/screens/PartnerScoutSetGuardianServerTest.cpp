// Leaving the scout's guardian choice against the stand-in server: an
// unchanged arrangement sends nothing and leads on at once (back to the
// scout, a footer button to its screen); a changed one is sent once, a
// second tap while it is on its way sends nothing, and the answer's
// arrangement is the one the scout shows; a send given up on in the error
// popup keeps the screen, and the next leave sends again.

#include "partner/PartnerServerTestEnv.h"

#include "partner/data/PartnerScoutData.h"
#include "partner/requests/PartnerScoutConnects.h"
#include "partner/screens/PartnerScoutScene.h"
#include "partner/screens/PartnerScoutSetGuardianScene.h"

#include "core/ServerResponse.h"
#include "ui/Footer.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Touch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Name given to the plain scene that stands in for the lobby; showingRoot looks for it to tell
// that the footer's move has arrived.
constexpr const char* kLobbyStand = "LobbyStand";

// Plays a paired member whose first guardian slot is filled, with the lobby replaced by a named
// stand. The helpers read what the client holds and what the server logged, so each test can
// compare the two.
class PartnerScoutSetGuardianServerTest : public partnertest::PartnerServerTest {
protected:
    void SetUp() override
    {
        PartnerServerTest::SetUp();
        // The player is chosen before the download, since the arrangement that the download brings
        // belongs to whoever is playing.
        playAs(partnertest::kPaired);
        ASSERT_EQ(run(PartnerScoutDownloadConnect::create()), "s");
        // Remembered here so that the tests can name the guardian by its id wherever it has been
        // moved. A zero would make "moved" and "empty" look alike, hence the check that follows.
        m_first = slotsNow().at(0);
        ASSERT_NE(m_first, 0u) << "the stand-in places the first guardian";
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [] {
            MyScene* stand = MyScene::create();
            stand->setName(kLobbyStand);
            return stand;
        });
    }
    void TearDown() override
    {
        // The builder table is shared by the whole process, so the stand is taken out again before
        // later tests ask for a lobby. The screens go before the base class tears down what they
        // may still use.
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        clearScreens();
        PartnerServerTest::TearDown();
    }

    // The arrangement as the client's own record has it, one id per slot and 0 for an empty one.
    // It changes only when the record does, not when a guardian is merely dragged on the screen.
    static std::vector<std::uint32_t> slotsNow()
    {
        std::vector<std::uint32_t> slots;
        for (const auto& guardian :
            PartnerScoutGuardianData::getInstance()->getGuardianKindData(PartnerScoutGuardianData::Own))
            slots.push_back(guardian ? guardian->getUId() : 0);
        return slots;
    }
    // Makes the screen the root and runs two frames so that the replacement has taken place. Null
    // when the running scene has no such child, which callers check first.
    static PartnerScoutSetGuardianScene* open()
    {
        engine::Director::getInstance()->replaceRootScene(PartnerScoutSetGuardianScene::scene());
        step(2);
        return childOf<PartnerScoutSetGuardianScene>(runningScene());
    }
    // The first slot's guardian dragged onto the second.
    static void moveFirstToSecond(PartnerScoutSetGuardianScene* screen)
    {
        // The centre is asked of the screen for each slot, so the drag follows the layout instead
        // of fixed coordinates.
        const auto centre = [screen](std::size_t slot) {
            const engine::Rect rect = screen->getSlotRect(slot);
            return engine::Vec2(rect.getMidX(), rect.getMidY());
        };
        engine::RefPtr<engine::Touch> finger(engine::Touch::create(0, centre(0)));
        // A fatal assertion leaves only this helper, not the test that called it; callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_TRUE(screen->onTouchBegan(finger.get(), nullptr));
        finger->moveTo(centre(1));
        screen->onTouchMoved(finger.get(), nullptr);
        screen->onTouchEnded(finger.get(), nullptr);
    }
    // Looks at direct children only and returns the first footer, or null.
    static Footer* footerOf(PartnerScoutSetGuardianScene* screen)
    {
        for (engine::Node* child : screen->getChildren())
            if (auto* footer = dynamic_cast<Footer*>(child))
                return footer;
        return nullptr;
    }
    // True only when nothing is stacked above the root, so a popup or a half-finished move doesn't
    // count. The name may be the scene's own or that of a direct child.
    static bool showingRoot(const char* name)
    {
        engine::Scene* running = runningScene();
        return running && engine::Director::getInstance()->getSceneStackDepth() == 1
            && (running->getName() == name || running->getChildByName(name));
    }
    // Counts the requests that reached the server on the set path, those answered with an error
    // included.
    static std::size_t sent() { return httpLog(PartnerScoutSetGuardianScene::kSetPath).size(); }

    std::uint32_t m_first { 0 };
};

TEST_F(PartnerScoutSetGuardianServerTest, AnUnchangedArrangementSendsNothingAndLeadsOnAtOnce)
{
    PartnerScoutSetGuardianScene* screen = open();
    ASSERT_TRUE(screen);
    screen->callbackReturn();
    ASSERT_TRUE(waitFor([] { return showingRoot("PartnerScoutScene"); }));

    // The first leave has replaced the screen, so a new one is opened for the footer's way out.
    screen = open();
    ASSERT_TRUE(screen && footerOf(screen));
    footerOf(screen)->nextScene(footerOf(screen)->getButtonNode(Footer::Lobby));
    ASSERT_TRUE(waitFor([] { return showingRoot(kLobbyStand); })) << "the footer's own move";
    // Covers both leaves above: neither the return nor the footer may have posted anything.
    EXPECT_EQ(sent(), 0u);
}

TEST_F(PartnerScoutSetGuardianServerTest, AChangedArrangementIsSentOnceBeforeTheFooterLeads)
{
    PartnerScoutSetGuardianScene* screen = open();
    ASSERT_TRUE(screen && footerOf(screen));
    ASSERT_NO_FATAL_FAILURE(moveFirstToSecond(screen));
    Footer* footer = footerOf(screen);
    footer->nextScene(footer->getButtonNode(Footer::Lobby));
    // The return would lead to the scout, so arriving at the lobby also shows that the first
    // choice of destination holds.
    screen->callbackReturn(); // a second tap while the first is on its way
    ASSERT_TRUE(waitFor([] { return showingRoot(kLobbyStand); }));
    ASSERT_EQ(sent(), 1u);
    // Slots are posted in order, joined by commas, with 0 for an empty one: an id of 7 moved from
    // the first slot to the second gives "0,7,0".
    EXPECT_EQ(ServerResponse::getString(postedParams(PartnerScoutSetGuardianScene::kSetPath), "guardian_u_id_data", ""),
        "0," + std::to_string(m_first) + ",0");
    EXPECT_EQ(slotsNow(), (std::vector<std::uint32_t> { 0, m_first, 0 })) << "the answer's arrangement";
}

TEST_F(PartnerScoutSetGuardianServerTest, ASendGivenUpKeepsTheScreenAndTheNextLeaveSendsAgain)
{
    // The fault is spent on the first send; the second one in this test gets the server's ordinary
    // answer.
    addFault(R"({"path":"partner/entry/scout_set_guardian.php","fault":"answer","answer":{"code":900}})");
    PartnerScoutSetGuardianScene* screen = open();
    ASSERT_TRUE(screen);
    ASSERT_NO_FATAL_FAILURE(moveFirstToSecond(screen));
    screen->callbackReturn();
    ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }));
    topPopup<PopupError>()->callbackNo(nullptr);
    step(2);
    // Compares the pointer, so a freshly built screen of the same type would not pass.
    EXPECT_EQ(childOf<PartnerScoutSetGuardianScene>(runningScene()), screen) << "the screen stays";
    // The record still has the old order although the screen shows the dragged one. That
    // difference is what makes the next leave send again.
    EXPECT_EQ(slotsNow(), (std::vector<std::uint32_t> { m_first, 0, 0 })) << "nothing taken";

    screen->callbackReturn();
    ASSERT_TRUE(waitFor([] { return showingRoot("PartnerScoutScene"); }));
    // The refused send and the accepted one.
    EXPECT_EQ(sent(), 2u);
    EXPECT_EQ(slotsNow(), (std::vector<std::uint32_t> { 0, m_first, 0 }));
}

} // namespace
