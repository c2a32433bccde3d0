// The pair's chat between two devices through the stand-in server: A asks
// B, B consents on his side, each one's partner download finds the same
// pair; A in the partnered home hears the line B's device sends to the pair
// and the line A types in the home's chat pane reaches B.

#include "partner/PartnerServerTestEnv.h"
#include "room/ChatServerTestEnv.h"

#include "partner/requests/PartnerDownloadConnect.h"
#include "partner/requests/PartnerNotEntryConnects.h"
#include "partner/screens/PartnerHomeScenes.h"

#include "quest/QuestStartup.h"

#include "room/data/ChatUnreadData.h"
#include "room/screens/ChatFooter.h"
#include "room/screens/ChatFullScreenScene.h"
#include "room/screens/ChatView.h"
#include "ui/MyEditBox.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using partnertest::Player;
// Plays two accounts in one process: the partner records describe one player at a time, so playAs
// chooses who is meant before each request. A's request and B's consent form the pair, and a
// partner download for each of them confirms it. A then stays the process's player and opens the
// home with its chat view, while B takes part through a ListeningChat holding his own account.
// Answers arrive in their own time, so each step waits for a condition before the next one relies
// on it.
constexpr Player kA = partnertest::kSingle;
constexpr Player kB = partnertest::kOther;

class PartnerChatPeersServerTest : public chattest::ChatServerTestEnv {
protected:
    void SetUp() override
    {
        ChatServerTestEnv::SetUp();
        loadCodes();
        support::loadFixtureGeneral();
        control("POST", "reset", R"({"state":true})");
        QuestStartup::install();
    }
    void TearDown() override
    {
        // B's chat was connected with the home scene as its argument, so it goes before the scenes
        // are taken down.
        m_other.reset();
        engine::Director::getInstance()->popToRootScene();
        step(2);
        if (engine::Scene* running = runningScene())
            running->removeAllChildren();
        // These sources are static and would outlive the fixture, so they are emptied for whatever
        // test runs next.
        ChatUnreadData::setParentsSource({});
        ChatFullScreenScene::setTitleSource({});
        partnertest::dropPartnerRecords();
        ChatServerTestEnv::TearDown();
    }

    // As player, one request about the opponent, answered.
    void ask(const Player& player, PartnerNotEntryOpponentConnect* request, const Player& opponent)
    {
        // Has to come before the request is sent, which goes out as whoever is the current player.
        partnertest::playAs(player);
        request->setOpponentOwnID(opponent.ownId);
        request->setOpponentAvatarId(opponent.avatarId);
        ASSERT_TRUE(answered(request));
    }
    // As player, the pair's id after his partner download.
    std::uint32_t pairOf(const Player& player)
    {
        partnertest::playAs(player);
        // Both records are dropped first, so the id returned comes from this download and not from
        // the player asked before.
        UserPartner::delInstance();
        PartnerMainData::delInstance();
        EXPECT_TRUE(answered(PartnerDownloadConnect::create()));
        return UserPartner::getInstance()->getData().partner_id;
    }
    bool answered(ConnectBase* request)
    {
        // The request is told to remove itself when it ends, which could release it while this
        // function is still waiting; the extra reference keeps it alive until the return.
        const engine::RefPtr<ConnectBase> keep(request);
        bool done = false;
        request->setEndRemoveFlg(true);
        // Set before connect(), so even an immediate answer is noticed. The result is false when
        // the wait ends without one.
        request->setOnFinishedUpdate([&] { done = true; });
        screen()->addChild(request);
        request->connect();
        return waitFor([&] { return done; });
    }

    std::unique_ptr<chattest::ListeningChat> m_other;
};

TEST_F(PartnerChatPeersServerTest, APairFormedByAConsentTalksBetweenTheHomeAndTheOtherDevice)
{
    ASSERT_NO_FATAL_FAILURE(ask(kA, PartnerNotEntryRequestAndInviteSetConnect::create(), kB));
    ASSERT_NO_FATAL_FAILURE(ask(kB, PartnerNotEntryInviteConsentConnect::create(), kA));
    // B is asked first and A last on purpose: pairOf leaves the process as the player it asked
    // for, and the home opened below is A's.
    const std::uint32_t pairB = pairOf(kB);
    const std::uint32_t pairA = pairOf(kA);
    // Without this check two downloads that both found no pair would agree on 0 and pass the
    // comparison.
    ASSERT_NE(pairA, 0u);
    EXPECT_EQ(pairA, pairB) << "both downloads find the one pair";
    // The roles follow who acted: A, who asked, is the request user, and B, who consented, the
    // invite user.
    EXPECT_EQ(PartnerMainData::getInstance()->getData().request_user.avatar_id, kA.avatarId);
    EXPECT_EQ(PartnerMainData::getInstance()->getData().invite_user.avatar_id, kB.avatarId);

    // A, the process's player, in the partnered home.
    engine::Director* director = engine::Director::getInstance();
    director->replaceRootScene(PartnerEntryScene::scene(false));
    step(2);
    engine::Node* home = director->getRunningScene()->getChildByName("PartnerEntryScene");
    ASSERT_TRUE(home);
    ChatView* view = nullptr;
    for (engine::Node* child : home->getChildren())
        view = view ? view : dynamic_cast<ChatView*>(child);
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([&] { return view->isLoaded(); }));
    const std::uint8_t partnerKind = DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_PARTNER;
    EXPECT_EQ(view->getChatKind(), partnerKind);

    // B's device joins the pair's chat with its own account.
    m_other = std::make_unique<chattest::ListeningChat>(kB.ownId, kB.avatarId, pairB);
    m_other->connectSocket(home, partnerKind, false);
    ASSERT_TRUE(waitFor([&] { return m_other->loaded; }));
    EXPECT_EQ(m_other->getRoomId(partnerKind), view->getRoomId(partnerKind)) << "one room for the pair";

    // The log may already hold lines, so the wait is for one more than before, not for a fixed
    // length.
    const std::size_t before = view->getShownLog().size();
    m_other->emitFreeMsg(partnerKind, "よろしく", false);
    ASSERT_TRUE(waitFor([&] { return view->getShownLog().size() == before + 1; }));
    EXPECT_EQ(view->getShownLog().back().message, "よろしく");
    EXPECT_EQ(view->getShownLog().back().avatar_id, kB.avatarId);

    auto* box = dynamic_cast<MyEditBox*>(view->getFooter()->getEditBox());
    ASSERT_TRUE(box);
    box->setText("こちらこそ");
    // Calls the edit box's return handler directly with the text in place, so the line takes the
    // way a typed one would.
    view->callbackEditBox(ChatFooter::EditBoxProc::Return, box, "");
    // The empty check comes first because back() on an empty list is undefined, and the condition
    // is tried before anything has been heard.
    ASSERT_TRUE(waitFor([&] { return !m_other->heard.empty() && m_other->heard.back().message == "こちらこそ"; }));
    EXPECT_EQ(m_other->heard.back().avatar_id, kA.avatarId);
}

} // namespace
