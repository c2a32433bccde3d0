// The guardian battle's chat panel against the stand-in server: it joins the
// battle's room of the guardian battle chat (parent 555, key "chat_" + the
// room's name), a second device in that battle hears its lines, a stamp of
// either shows as a balloon over the sender's guardian on the other (the
// second device with its own director and socket), a device in another
// battle hears nothing, and the footer's pickers toggle.

#include "room/ChatServerTestEnv.h"

#include "guardian_battle/GuardianBattleTestEnv.h"
#include "guardian_battle/view/GuardianBattleChat.h"
#include "guardian_battle/view/GuardianBattleChatBalloon.h"

#include "support/ClientDirector.h"

#include "core/MyListener.h"
#include "room/screens/ChatHeader.h"
#include "ui/BalloonDetailLayer.h"
#include "ui/CommentBalloon.h"
#include "ui/MyEditBox.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The second device's user id and avatar id. Chat lines carry both, and a balloon is matched to
// its sender by the avatar id, so the two must not be mixed up.
constexpr std::uint32_t kMateOwn = 1002;
constexpr std::uint32_t kMateAvatar = 3003;

// Hands each test a panel that has already joined the chat of "room7", together with a log of the
// stamp and message events it emits. device() adds further chat clients, which the fixture owns.
class GuardianBattleChatServerTest : public chattest::ChatServerTestEnv {
protected:
    void SetUp() override
    {
        ChatServerTestEnv::SetUp();
        DefineUtil::getInstance()->setDefineContents(chattest::chatDefines(
            { { "DEF_CHAT_BATTLE_MAX_LENGTH", 20 }, { "DEF_USER_AGE_LIMIT_CHAT", 16 }, { "DEF_ATTR_FIRE", 1 } }));
        chat = GuardianBattleChat::create("room7", screen());
        ASSERT_TRUE(chat);
        // The log is attached before the wait for the join, so a line that arrives early is
        // recorded too.
        heard = std::make_unique<gbtest::EventLog>(chat, std::vector<std::string> { GuardianBattleChat::kInputStamp, GuardianBattleChat::kInputMessage });
        screen()->addChild(chat);
        // Joining takes a round trip to the server, and the panel stays locked for this kind of
        // chat until it is done. A test could not rely on its lines arriving if it began sooner.
        ASSERT_TRUE(waitFor([&] { return !chat->isLocked(chattest::kGuardianBattle); })) << "joined the battle's chat";
    }
    // The log goes first, while the panel it listens to still exists, then the other devices and
    // the panel, and the base environment last. The null check covers a SetUp that failed before
    // the panel was made.
    void TearDown() override
    {
        heard.reset();
        m_devices.clear();
        if (chat)
            chat->removeFromParent();
        ChatServerTestEnv::TearDown();
    }

    // The key decides which battle's chat the client joins. The returned pointer is not owning and
    // stays valid until TearDown, even when more devices are added, because the vector moves only
    // the unique_ptrs and not the clients.
    chattest::ListeningChat* device(std::uint32_t ownId, std::uint32_t avatarId, const std::string& key)
    {
        m_devices.push_back(std::make_unique<chattest::ListeningChat>(ownId, avatarId, GuardianBattleChat::kChatParentId, key));
        chattest::ListeningChat* other = m_devices.back().get();
        other->connectSocket(screen(), chattest::kGuardianBattle, false);
        // Waits until the client has loaded, so that lines sent afterwards can reach it. EXPECT is
        // used because ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(waitFor([&] { return other->loaded; }));
        return other;
    }

    GuardianBattleChat* chat = nullptr;
    std::unique_ptr<gbtest::EventLog> heard;
    std::vector<std::unique_ptr<chattest::ListeningChat>> m_devices;
};

TEST_F(GuardianBattleChatServerTest, TwoDevicesInOneBattleTalkAndAnotherBattleHearsNothing)
{
    EXPECT_EQ(chat->getUniqueKey(), "chat_room7");
    chattest::ListeningChat* mate = device(kMateOwn, kMateAvatar, "chat_room7");
    chattest::ListeningChat* stranger = device(1003, 3004, "chat_room8");
    mate->emitFreeMsg(chattest::kGuardianBattle, "右から来るよ", false);
    ASSERT_TRUE(waitFor([&] { return chat->getShownLog().size() == 1; }));
    ASSERT_EQ(heard->events.size(), 1u);
    EXPECT_EQ(heard->events[0].first, GuardianBattleChat::kInputMessage);
    EXPECT_EQ(ServerResponse::getString(heard->events[0].second, "msg", ""), "右から来るよ");
    EXPECT_EQ(ServerResponse::getIVal(heard->events[0].second, "avatarId", 0), static_cast<std::int32_t>(kMateAvatar));
    EXPECT_EQ(ServerResponse::getIVal(heard->events[0].second, "ownId", 0), static_cast<std::int32_t>(kMateOwn));

    auto* box = dynamic_cast<MyEditBox*>(chat->getFooter()->getEditBox());
    ASSERT_TRUE(box);
    // The empty text goes first on purpose: had it been sent, it would reach the mate before the
    // real one.
    box->setText("");
    chat->callbackEditBox(ChatFooter::EditBoxProc::Return, box, "");
    box->setText("了解");
    chat->callbackEditBox(ChatFooter::EditBoxProc::Return, box, "");
    // The mate hears its own line back from the server as well, so two lines are its own and the
    // panel's second text. A transmitted empty text would be the second entry and fail the next
    // check.
    ASSERT_TRUE(waitFor([&] { return mate->heard.size() == 2; }));
    EXPECT_EQ(mate->heard.back().message, "了解") << "the empty text was not sent";
    // Checked only after the mate has heard both lines, since an empty list right after sending
    // would prove little.
    EXPECT_TRUE(stranger->heard.empty()) << "another battle's chat";
}

TEST_F(GuardianBattleChatServerTest, ThePanelJoinsUnderParent555WithTheRoomsKeyAndSurvivesBrokenLines)
{
    // Without this flag the test would pass when no join was received at all, because the checks
    // in the loop would not run.
    bool joined = false;
    for (const auto& [event, payload] : received("chatGuardianBattle")) {
        if (event != "joinRoom")
            continue;
        joined = true;
        EXPECT_EQ(ServerResponse::getIVal(payload, "parent_id", 0), 555);
        EXPECT_EQ(ServerResponse::getString(payload, "unique_key", ""), "chat_room7");
        EXPECT_EQ(ServerResponse::getIVal(payload, "room_kind", 0), chattest::kGuardianBattle);
    }
    EXPECT_TRUE(joined);

    // Lines a broken or hostile peer's server might relay: none may crash;
    // a real line after them still arrives.
    const char* hostile[] = {
        "{}",
        R"({"msg_data":"text"})",
        R"({"msg_data":{"u_id":1e300,"message":{"a":1},"stamp_id":"x"}})",
        R"({"msg_data":{"u_id":5,"own_id":-1,"avatar_id":"abc","stamp_id":7,"stamp_img_id":-3}})",
        R"({"msg_data":{"u_id":6,"stamp_id":4294967296,"stamp_img_id":99999999999,"message":null}})",
    };
    // The payloads go from no "msg_data", over text where an object belongs, to fields of the
    // wrong type, negative ids and numbers that do not fit: 4294967296 is one more than 32
    // unsigned bits can hold.
    for (const char* payload : hostile)
        serverSends("chatGuardianBattle", "onSocketReceiveMessage", payload);
    chattest::ListeningChat* mate = device(kMateOwn, kMateAvatar, "chat_room7");
    mate->emitFreeMsg(chattest::kGuardianBattle, "まだいる?", false);
    // Looks at the last line instead of the number of lines, which leaves open whether the broken
    // ones appear in the log.
    ASSERT_TRUE(waitFor([&] {
        return !chat->getShownLog().empty() && chat->getShownLog().back().message == "まだいる?";
    }));
    ASSERT_FALSE(heard->events.empty());
    EXPECT_EQ(ServerResponse::getString(heard->events.back().second, "msg", ""), "まだいる?");
}

TEST_F(GuardianBattleChatServerTest, AMatesStampShowsAsABalloonOverItsGuardian)
{
    // The mate's guardian on this device, its balloon fed from the panel as the battle screen does.
    VariantMap start = gbtest::startData(2);
    // Gives character 2 the mate's avatar id. The forwarding below compares this id, so without it
    // no stamp would find its balloon.
    gbtest::patchChar(start, 2, { { "avatar_id", static_cast<std::int32_t>(kMateAvatar) } });
    engine::RefPtr<GuardianBattleMainModel> model(GuardianBattleMainModel::create());
    screen()->addChild(model.get());
    model->setData(start);
    GuardianBattleChar* mateGuardian = model->getCharManager()->getData(2);
    GuardianBattleChatBalloon* balloon = GuardianBattleChatBalloon::create(mateGuardian->getPlayer(), mateGuardian);
    ASSERT_TRUE(balloon);
    screen()->addChild(balloon);
    // The panel only announces a stamp; choosing the balloon is the listener's part. It compares
    // the sender's avatar id with the guardian's and passes on the picture id. The callback refers
    // to local variables of the test, so the listener must not outlive them.
    engine::RefPtr<MyListener> forward(MyListener::create(chat));
    forward->setCallBack(GuardianBattleChat::kInputStamp, std::function<void(VariantMap)>([&](VariantMap payload) {
        if (ServerResponse::getIVal(payload, "avatarId", 0) == mateGuardian->getAvatarId())
            balloon->setComment(static_cast<std::uint32_t>(ServerResponse::getIVal(payload, "stampId", 0)));
    }));

    chattest::ListeningChat* mate = device(kMateOwn, kMateAvatar, "chat_room7");
    mate->emitStamp(chattest::kGuardianBattle, 41, false);
    ASSERT_TRUE(waitFor([&] { return heard->count(GuardianBattleChat::kInputStamp) == 1; }));
    EXPECT_EQ(ServerResponse::getIVal(heard->events.back().second, "stampId", 0), 41) << "the stamp's picture id";
    ASSERT_TRUE(balloon->getLastBalloon());
    CommentBalloon* shown = balloon->getLastBalloon();

    // A stamp the game cannot draw shows an empty picture; nothing breaks.
    mate->emitStamp(chattest::kGuardianBattle, 987654321, false);
    ASSERT_TRUE(waitFor([&] { return heard->count(GuardianBattleChat::kInputStamp) == 2; }));
    // Even an unknown picture id opens a new balloon, and the steps that follow let it run for a
    // few frames.
    EXPECT_NE(balloon->getLastBalloon(), shown);
    step(5);
    // The balloon leaves before the model that holds the guardian it was created with.
    balloon->removeFromParent();
    model->removeFromParent();
}

TEST_F(GuardianBattleChatServerTest, OurStampShowsAsABalloonOverOurGuardianOnTheMatesDevice)
{
    // The mate's device: its own director, socket and battle, with our guardian's balloon.
    support::ClientDirector mateDevice([] { UserData::getInstance()->setAvatarId(kMateAvatar); },
        [] { UserData::getInstance()->setAvatarId(chattest::kOwnAvatar); });
    // Declared outside run(), because the socket, battle and balloon have to last from one run()
    // call to the next.
    std::unique_ptr<chattest::ListeningChat> mate;
    engine::RefPtr<GuardianBattleMainModel> mateModel;
    GuardianBattleChatBalloon* ours = nullptr;
    mateDevice.run([&] {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        VariantMap start = gbtest::startData(2);
        gbtest::patchChar(start, 1, { { "avatar_id", static_cast<std::int32_t>(chattest::kOwnAvatar) } });
        mateModel = GuardianBattleMainModel::create();
        scene->addChild(mateModel.get());
        mateModel->setData(start);
        GuardianBattleChar* guardian = mateModel->getCharManager()->getData(1);
        ours = GuardianBattleChatBalloon::create(guardian->getPlayer(), guardian);
        ASSERT_TRUE(ours);
        scene->addChild(ours);
        mate = std::make_unique<chattest::ListeningChat>(kMateOwn, kMateAvatar, GuardianBattleChat::kChatParentId, "chat_room7");
        // Connects within run(), so that the socket belongs to the mate's scene and director and
        // not to ours.
        mate->connectSocket(scene, chattest::kGuardianBattle, false);
    });
    ASSERT_TRUE(waitFor([&] { return mate->loaded; }));

    chat->onSendStamp(41, false);
    ASSERT_TRUE(waitFor([&] { return !mate->heard.empty(); }));
    // A copy, so the line no longer depends on the mate's list, which may still grow.
    const ChatLogData line = mate->heard.back();
    EXPECT_EQ(line.avatar_id, chattest::kOwnAvatar);
    mateDevice.run([&] {
        // As the mate's battle screen forwards a stamp line to its writer's balloon.
        ours->setComment(line.stamp_img_id);
        ASSERT_TRUE(ours->getLastBalloon());
        EXPECT_EQ(ours->getLastBalloon()->getType(), CommentBalloon::WhiteTipLeft) << "someone else's line on that device";
    });
    // The server returns the stamp to its sender too, and the panel announces it like any other
    // line.
    ASSERT_TRUE(waitFor([&] { return heard->count(GuardianBattleChat::kInputStamp) == 1; })) << "and back on ours";
    // The client and the battle are released under the director they were created with.
    mateDevice.run([&] {
        mate.reset();
        mateModel = nullptr;
    });
}

TEST_F(GuardianBattleChatServerTest, AStampLineWithoutAPictureAndALockForAnotherKindChangeNothing)
{
    engine::RefPtr<GuardianBattleMainModel> model(GuardianBattleMainModel::create());
    screen()->addChild(model.get());
    model->setData(gbtest::startData(2));
    GuardianBattleChar* guardian = model->getCharManager()->getData(2);
    GuardianBattleChatBalloon* balloon = GuardianBattleChatBalloon::create(guardian->getPlayer(), guardian);
    ASSERT_TRUE(balloon);
    screen()->addChild(balloon);
    // Has a stamp id but leaves the picture id at its default, so the line counts as a stamp with
    // nothing to draw.
    ChatLogData malformed;
    malformed.own_id = kMateOwn;
    malformed.avatar_id = kMateAvatar;
    malformed.stamp_id = 5;
    // Calls the panel's handler directly; the server takes no part in this line.
    chat->onSetNewMessage(malformed, chattest::kGuardianBattle);
    ASSERT_EQ(heard->count(GuardianBattleChat::kInputStamp), 1u);
    // The fallback of -1 would turn into 4294967295, and unknown ids do open a balloon, so a
    // payload without "stampId" would fail the next check instead of passing unnoticed.
    balloon->setComment(static_cast<std::uint32_t>(ServerResponse::getIVal(heard->events.back().second, "stampId", -1)));
    EXPECT_FALSE(balloon->getLastBalloon());

    // A lock counts only for the panel's own kind of chat. Another kind's lock adds no cover and
    // keeps the one logged line; the matching lock puts up the cover and empties the log, and the
    // unlock takes the cover away.
    chat->onChatLock(chattest::kBattle);
    EXPECT_FALSE(chat->getChildByTag(GuardianBattleChat::kLockTag));
    EXPECT_EQ(chat->getShownLog().size(), 1u);
    chat->onChatLock(chattest::kGuardianBattle);
    EXPECT_TRUE(chat->getChildByTag(GuardianBattleChat::kLockTag));
    EXPECT_TRUE(chat->getShownLog().empty());
    chat->onChatUnlock(chattest::kGuardianBattle);
    EXPECT_FALSE(chat->getChildByTag(GuardianBattleChat::kLockTag));
    balloon->removeFromParent();
    model->removeFromParent();
}

TEST_F(GuardianBattleChatServerTest, ThePickersToggleAndAStretchRaisesTheHeader)
{
    engine::Node* stampButton = chat->getFooter()->getStampNode();
    ASSERT_TRUE(stampButton);
    chat->callbackBtn(ChatFooter::FooterBtn::Stamp, stampButton);
    ASSERT_TRUE(chat->getPicker());
    // The cancel layer comes and goes together with the picker; one left behind after closing
    // would show in the second check.
    EXPECT_TRUE(chat->getChildByTag(GuardianBattleChat::kCancelLayerTag));
    step(30);
    chat->callbackBtn(ChatFooter::FooterBtn::Stamp, stampButton);
    EXPECT_FALSE(chat->getPicker());
    EXPECT_FALSE(chat->getChildByTag(GuardianBattleChat::kCancelLayerTag));
    // The same node is passed again, so it is the button kind that makes the difference here.
    chat->callbackBtn(ChatFooter::FooterBtn::HelpRequest, stampButton);
    EXPECT_FALSE(chat->getPicker()) << "other buttons open nothing";

    // Both starting values are taken before stretching. A stretch of 0 must not move anything, and
    // one of 30 raises the header by as much as it heightens the log, so the two stay joined.
    const float header = chat->getHeader()->getPositionY();
    const float logHeight = chat->getLogBg()->getContentSize().height;
    chat->stretch(0);
    EXPECT_FLOAT_EQ(chat->getHeader()->getPositionY(), header);
    chat->stretch(30);
    EXPECT_FLOAT_EQ(chat->getHeader()->getPositionY(), header + 30);
    EXPECT_FLOAT_EQ(chat->getLogBg()->getContentSize().height, logHeight + 30);
}

} // namespace
