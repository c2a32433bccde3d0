// The unpartnered lists through the stand-in server: A refuses the request
// B sent him and lands on the hub; A sends B a request from the search
// results, withdraws it from the sent list, sends it again; B, on his own
// device, consents from his received list, and both devices' partner
// entries then lead to the partnered home. A question's close sends nothing.

#include "partner/PartnerServerTestEnv.h"

#include "partner/data/PartnerMainData.h"
#include "partner/data/PartnerNotEntryData.h"
#include "partner/data/UserPartner.h"
#include "partner/requests/PartnerDownloadConnect.h"
#include "partner/requests/PartnerNotEntryConnects.h"
#include "partner/screens/PartnerHomeScenes.h"
#include "partner/screens/PartnerPlayerListScenes.h"
#include "partner/screens/PartnerRequestPopups.h"
#include "partner/screens/PartnerScene.h"

#include "support/ClientDirector.h"
#include "support/FixtureCodes.h"

#include "data/Database.h"
#include "data/UserData.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBaseScene.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using partnertest::Player;
constexpr Player kA = partnertest::kSingle;
constexpr Player kB = partnertest::kOther;

// Drives the request lists through the callbacks that taps would reach, as A on the default
// director, and checks both the screens that follow and the posts the server logged. The static
// helpers ask Director::getInstance(), so they serve the device whose turn it is; outside
// m_device->run() that is A's.
class PartnerRequestListsServerTest : public partnertest::PartnerServerTest {
protected:
    void TearDown() override
    {
        // B's device goes first, then A's screens; the pool is emptied after both, so what they
        // left in it is released before the base fixture tears down.
        m_device.reset();
        clearScreens();
        engine::AutoreleasePool::getInstance()->clear();
        PartnerServerTest::TearDown();
    }

    // The partner entry at the root of the current director, until it has
    // put the screen that fits in its place; that screen's name.
    static std::string enterPartner()
    {
        engine::Director* director = engine::Director::getInstance();
        // Both held, so that no later scene takes either's address.
        const engine::RefPtr<engine::Scene> before(director->getRunningScene());
        const engine::RefPtr<engine::Scene> entry(PartnerScene::scene());
        director->replaceRootScene(entry.get());
        std::string shown;
        waitFor([&] {
            const engine::Scene* running = director->getRunningScene();
            // Depth 1 rules out a screen pushed over the root, and the two held scenes are the old
            // root and the entry before it has given way. Until all three tests pass there is
            // nothing to name.
            if (running == before.get() || running == entry.get() || director->getSceneStackDepth() != 1)
                return false;
            // Only these two names count. If another screen comes up, the wait runs out and the
            // empty string returned fails the caller's comparison.
            for (const char* name : { "PartnerEntryScene", "PartnerNotEntryScene" })
                if (running->getChildByName(name))
                    shown = name;
            return !shown.empty();
        });
        return shown;
    }

    // Puts a screen at the root directly, without going through the hub's entries. The result is
    // null when the running scene has no child of that name or the child is of another class.
    template <class Screen> static Screen* rootScreen(MyScene* scene, const char* name)
    {
        engine::Director* director = engine::Director::getInstance();
        director->replaceRootScene(scene);
        // The replacement is given two frames to take effect before the running scene is asked for
        // its child.
        step(2);
        return dynamic_cast<Screen*>(director->getRunningScene()->getChildByName(name));
    }

    // The popup layer of the running scene once it is the named one.
    template <class Popup> static Popup* popupNamed(const std::string& name)
    {
        engine::Director* director = engine::Director::getInstance();
        Popup* popup = nullptr;
        waitFor([&] {
            engine::Scene* running = director->getRunningScene();
            // The scene's name is compared first because the tag is the same for the popups looked
            // up here. The pointer is set anew at each poll, so a wait that runs out returns null.
            popup = running && running->getName() == name
                ? dynamic_cast<Popup*>(running->getChildByTag(PopupBaseScene::kSceneTag))
                : nullptr;
            return popup != nullptr;
        });
        return popup;
    }

    // Waits for the hub as the sole scene on the stack. Callers fetch it again after a flow of
    // popups instead of keeping the earlier pointer, and depth 1 also proves that nothing is left
    // above it.
    static PartnerNotEntryScene* hubAtRoot()
    {
        engine::Director* director = engine::Director::getInstance();
        PartnerNotEntryScene* hub = nullptr;
        waitFor([&] {
            hub = director->getSceneStackDepth() == 1
                ? dynamic_cast<PartnerNotEntryScene*>(director->getRunningScene()->getChildByName("PartnerNotEntryScene"))
                : nullptr;
            return hub != nullptr;
        });
        return hub;
    }

    // Null until B takes part. The two callbacks it is made with switch the process to B for his
    // turn and back to A afterwards.
    std::unique_ptr<support::ClientDirector> m_device;
};

TEST_F(PartnerRequestListsServerTest, ARequestIsRefusedSentWithdrawnSentAgainAndConsentedToOnAnotherDevice)
{
    ASSERT_EQ(enterPartner(), "PartnerNotEntryScene");
    // The entry has downloaded A's data by now: one received request, B's, which is the single row
    // tapped below.
    ASSERT_EQ(PartnerNotEntryInviteData::getInstance()->getDataNum(), 1u);

    // A closes the question once (nothing sent), then refuses B's request.
    auto* received = rootScreen<PartnerInviteAgreeScene>(PartnerInviteAgreeScene::scene(), "PartnerInviteAgreeScene");
    ASSERT_TRUE(received);
    EXPECT_EQ(received->numberOfCellsInTableView(received->getTableView()), 1);
    received->tapRow(0);
    auto* question = popupNamed<PartnerInviteAgreeCheckPopup>("PartnerInviteAgreeCheckPopup");
    ASSERT_TRUE(question);
    EXPECT_EQ(question->getOpponentOwnId(), kB.ownId);
    EXPECT_EQ(question->getOpponentAvatarId(), kB.avatarId);
    question->callbackClose(nullptr);
    step(2);
    // The question is gone and the list is still the root, so the pointer in received stays good
    // for the second tap.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    received->tapRow(0);
    // The second tap opens a new popup, so the pointer to the closed one must be replaced before
    // use.
    question = popupNamed<PartnerInviteAgreeCheckPopup>("PartnerInviteAgreeCheckPopup");
    ASSERT_TRUE(question);
    question->callbackInviteDelete(nullptr);
    question->callbackInviteDelete(nullptr); // a second tap sends nothing more
    // PartnerRequestEndPopup serves several outcomes in this test; the scene's name tells which
    // one was reached.
    auto* refused = popupNamed<PartnerRequestEndPopup>("PartnerInviteAgreeDeleteEndPopup");
    ASSERT_TRUE(refused);
    // The log covers the whole test so far: the closed question and the doubled refusal together
    // come to no consent and one delete.
    EXPECT_TRUE(httpLog(PartnerNotEntryInviteConsentConnect::kPath).empty());
    EXPECT_EQ(httpLog(PartnerNotEntryInviteDeleteConnect::kPath).size(), 1u);
    refused->callbackYes(nullptr);
    PartnerNotEntryScene* hub = hubAtRoot();
    ASSERT_TRUE(hub) << "the last received request refused leads to the hub";
    EXPECT_TRUE(hub->getEntry(PartnerNotEntryScene::Solicitation)->getColor() == NamedColor::GRAY);

    // A asks B from the search results: the hub then offers the sent list.
    PartnerNotEntryUserSearchConnect* search = PartnerNotEntryUserSearchConnect::create();
    // 2101 is B's avatar id, here as the text a player would type.
    search->setAvatarIdString("2101");
    bool searched = false;
    search->setOnFinishedUpdate([&] { searched = true; });
    search->setEndRemoveFlg(true);
    // The request is a node; as a child of the hub it stays alive while the answer is on its way.
    hub->addChild(search);
    search->connect();
    // The result list below is made without arguments, so the search must have finished before
    // that scene is built.
    ASSERT_TRUE(waitFor([&] { return searched; }));
    engine::Director::getInstance()->pushScene(PartnerRequestSearchListScene::scene());
    step(2);
    auto* results = dynamic_cast<PartnerRequestSearchListScene*>(
        engine::Director::getInstance()->getRunningScene()->getChildByName("PartnerRequestSearchListScene"));
    ASSERT_TRUE(results);
    results->tapRow(0);
    auto* ask = popupNamed<PartnerRequestSearchListCheckPopup>("PartnerRequestSearchListCheckPopup");
    ASSERT_TRUE(ask);
    ask->callbackYes(nullptr);
    auto* asked = popupNamed<PartnerRequestEndPopup>("PartnerRequestSearchListEndPopup");
    ASSERT_TRUE(asked);
    asked->callbackYes(nullptr);
    // Reaching depth 1 shows that the notice's yes has removed the result list and the popups
    // above it as well.
    hub = hubAtRoot();
    ASSERT_TRUE(hub);
    // With a request pending the hub has the RequestDelete entry; once it is withdrawn, the check
    // further down finds Search.
    ASSERT_TRUE(hub->getEntry(PartnerNotEntryScene::RequestDelete));

    // Withdrawn ("いいえ" first, which sends nothing), then sent again.
    hub->callbackRequestDelete(nullptr);
    step(2);
    auto* sentList = dynamic_cast<PartnerRequestDeleteScene*>(
        engine::Director::getInstance()->getRunningScene()->getChildByName("PartnerRequestDeleteScene"));
    ASSERT_TRUE(sentList);
    sentList->tapRow(0);
    auto* withdraw = popupNamed<PartnerRequestDeleteCheckPopup>("PartnerRequestDeleteCheckPopup");
    ASSERT_TRUE(withdraw);
    withdraw->callbackNo(nullptr);
    step(2);
    EXPECT_TRUE(httpLog(PartnerNotEntryRequestDeleteConnect::kPath).empty());
    // The no left the sent list usable and the request in place, so row 0 can be tapped again.
    sentList->tapRow(0);
    withdraw = popupNamed<PartnerRequestDeleteCheckPopup>("PartnerRequestDeleteCheckPopup");
    ASSERT_TRUE(withdraw);
    withdraw->callbackYes(nullptr);
    auto* withdrawn = popupNamed<PartnerRequestEndPopup>("PartnerRequestDeleteEndPopup");
    ASSERT_TRUE(withdrawn);
    withdrawn->callbackYes(nullptr);
    hub = hubAtRoot();
    ASSERT_TRUE(hub);
    EXPECT_TRUE(hub->getEntry(PartnerNotEntryScene::Search));
    // Sent directly this time, since the way through the result list has been covered above. The
    // opponent is given by both ids, own and avatar.
    PartnerNotEntryRequestAndInviteSetConnect* again = PartnerNotEntryRequestAndInviteSetConnect::create();
    again->setOpponentOwnID(kB.ownId);
    again->setOpponentAvatarId(kB.avatarId);
    bool sentAgain = false;
    again->setOnFinishedUpdate([&] { sentAgain = true; });
    again->setEndRemoveFlg(true);
    hub->addChild(again);
    again->connect();
    // B's device downloads his lists on entry, so the request has to be with the server before he
    // starts.
    ASSERT_TRUE(waitFor([&] { return sentAgain; }));

    // B, on his own device, consents from his received list and is led home.
    m_device = std::make_unique<support::ClientDirector>([] { playAs(kB); }, [] { playAs(kA); });
    engine::Director* bDirector = m_device->director();
    // Asks B's director by pointer: these checks run between his turns, when getInstance() gives
    // A's director.
    const auto bShows = [bDirector](const char* name) {
        return bDirector->getSceneStackDepth() == 1 && bDirector->getRunningScene()
            && bDirector->getRunningScene()->getChildByName(name);
    };
    // The counterpart of popupNamed for B's device. It looks once and does not wait, and it
    // returns a plain node that the caller casts.
    const auto bPopup = [bDirector](const char* name) -> engine::Node* {
        engine::Scene* running = bDirector->getRunningScene();
        return running && running->getName() == name ? running->getChildByTag(PopupBaseScene::kSceneTag) : nullptr;
    };
    // B's director has no scene yet, hence runWithScene here and replaceRootScene afterwards.
    m_device->run([] { engine::Director::getInstance()->runWithScene(PartnerScene::scene()); });
    ASSERT_TRUE(waitFor([&] { return bShows("PartnerNotEntryScene"); }));
    m_device->run([&] {
        engine::Director::getInstance()->replaceRootScene(PartnerInviteAgreeScene::scene());
    });
    // The waits stay outside run(): they step the frames of both devices, while a turn holds just
    // the taps of one player.
    ASSERT_TRUE(waitFor([&] { return bShows("PartnerInviteAgreeScene"); }));
    m_device->run([&] {
        auto* list = dynamic_cast<PartnerInviteAgreeScene*>(bDirector->getRunningScene()->getChildByName("PartnerInviteAgreeScene"));
        list->tapRow(0);
    });
    ASSERT_TRUE(waitFor([&] { return bPopup("PartnerInviteAgreeCheckPopup"); }));
    m_device->run([&] {
        auto* consent = dynamic_cast<PartnerInviteAgreeCheckPopup*>(bPopup("PartnerInviteAgreeCheckPopup"));
        // Seen from B's side the opponent is A, who sent the request.
        EXPECT_EQ(consent->getOpponentAvatarId(), kA.avatarId);
        consent->callbackInviteConsent(nullptr);
    });
    ASSERT_TRUE(waitFor([&] { return bPopup("PartnerInviteAgreeConsentEndPopup"); }));
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u) << "B's popups stay on B's device";
    m_device->run([&] {
        dynamic_cast<PartnerRequestEndPopup*>(bPopup("PartnerInviteAgreeConsentEndPopup"))->callbackYes(nullptr);
    });
    EXPECT_TRUE(waitFor([&] { return bShows("PartnerEntryScene"); })) << "the entry downloads afresh and leads home";

    // A's next partner entry leads home to the same pair.
    EXPECT_EQ(enterPartner(), "PartnerEntryScene");
    // The sides follow who asked, not who is looking: A sent the request and is request_user, B
    // consented and is invite_user.
    EXPECT_EQ(PartnerMainData::getInstance()->getData().request_user.avatar_id, kA.avatarId);
    EXPECT_EQ(PartnerMainData::getInstance()->getData().invite_user.avatar_id, kB.avatarId);
}

} // namespace

namespace {

// A consent answered with an error must leave the question usable, unlike a second tap while the
// first is under way, which sends nothing.
TEST_F(PartnerRequestListsServerTest, AQuestionCanBeAnsweredAgainAfterThePartnerNotice)
{
    engine::Director* director = engine::Director::getInstance();
    // The question is pushed with B's ids directly, so this test needs no list beneath it.
    director->pushScene(PartnerInviteAgreeCheckPopup::scene(kB.ownId, kB.avatarId));
    auto* question = popupNamed<PartnerInviteAgreeCheckPopup>("PartnerInviteAgreeCheckPopup");
    ASSERT_TRUE(question);
    // The scripted reply takes the place of the server's for the first consent; the second one
    // below gets through to the end popup.
    scriptAnswer(PartnerNotEntryInviteConsentConnect::kPath, R"({"code":14})");
    question->callbackInviteConsent(nullptr);
    ASSERT_TRUE(waitFor([&] { return director->getRunningScene()->getName() == "PartnerErrorPopup"; }));
    // Popping the notice uncovers the same question object, so the pointer taken before the error
    // is used again.
    director->popScene();
    ASSERT_TRUE(waitFor([&] { return director->getRunningScene()->getName() == "PartnerInviteAgreeCheckPopup"; }));
    question->callbackInviteConsent(nullptr);
    EXPECT_TRUE(popupNamed<PartnerRequestEndPopup>("PartnerInviteAgreeConsentEndPopup"));
    // Two posts: the one answered with code 14 and the one that went through.
    EXPECT_EQ(httpLog(PartnerNotEntryInviteConsentConnect::kPath).size(), 2u);
}

} // namespace
