// The battle's chat panel against the stand-in server: it joins the battle
// chat of its room (the host and the room's name) once on the stage, a line
// of a second device in that battle reaches its log and the battle, its own
// line reaches the second device, and a device in another battle of the same
// host hears neither.

#include "room/ChatServerTestEnv.h"

#include "battle/engine/BattleRoom.h"
#include "battle/flow/BattleChat.h"
#include "ui/MyEditBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kHost = 4004;

struct Battle final : BattleChatListener {
    std::vector<std::string> heard;
    void onBattleChatMessage(std::uint32_t avatarId, const std::string& message) override
    {
        heard.push_back(std::to_string(avatarId) + " " + message);
    }
};

class BattleChatServerTest : public chattest::ChatServerTestEnv {
protected:
    void SetUp() override
    {
        ChatServerTestEnv::SetUp();
        DefineUtil::getInstance()->setDefineContents(
            chattest::chatDefines({ { "DEF_CHAT_BATTLE_MAX_LENGTH", 20 }, { "DEF_USER_AGE_LIMIT_CHAT", 16 } }));
    }

    void TearDown() override
    {
        m_devices.clear();
        ChatServerTestEnv::TearDown();
    }

    chattest::ListeningChat* device(std::uint32_t ownId, std::uint32_t avatarId, const std::string& roomName)
    {
        m_devices.push_back(std::make_unique<chattest::ListeningChat>(ownId, avatarId, kHost, roomName));
        chattest::ListeningChat* other = m_devices.back().get();
        other->connectSocket(screen(), chattest::kBattle, false);
        EXPECT_TRUE(waitFor([&] { return other->loaded; }));
        return other;
    }

    std::vector<std::unique_ptr<chattest::ListeningChat>> m_devices;
};

TEST_F(BattleChatServerTest, TwoDevicesInOneBattleTalkAndAnotherBattleHearsNothing)
{
    engine::RefPtr<BattleRoom> room(
        BattleRoom::create({ { "room_name", "room7" }, { "host_id", static_cast<int>(kHost) }, { "quest_id", 102 } }));
    Battle battle;
    BattleChat* chat = BattleChat::create(&battle, room.get(), screen());
    ASSERT_TRUE(chat);
    screen()->addChild(chat);
    ASSERT_TRUE(waitFor([&] { return !chat->isLocked(chattest::kBattle); })) << "joined the battle chat";

    chattest::ListeningChat* mate = device(1002, 3003, "room7");
    chattest::ListeningChat* stranger = device(1003, 3004, "room8");
    mate->emitFreeMsg(chattest::kBattle, "右から来るよ", false);
    ASSERT_TRUE(waitFor([&] { return chat->getShownLog().size() == 1; }));
    EXPECT_EQ(chat->getShownLog().back().message, "右から来るよ");
    EXPECT_EQ(battle.heard, (std::vector<std::string> { "3003 右から来るよ" }));

    auto* box = dynamic_cast<MyEditBox*>(chat->getFooter()->getEditBox());
    ASSERT_TRUE(box);
    box->setText("了解");
    chat->callbackEditBox(ChatFooter::EditBoxProc::Return, box, "");
    ASSERT_TRUE(waitFor([&] { return mate->heard.size() == 2; }));
    EXPECT_EQ(mate->heard.back().message, "了解");
    ASSERT_TRUE(waitFor([&] { return chat->getShownLog().size() == 2; })) << "the own line comes back as the server's";
    EXPECT_TRUE(stranger->heard.empty()) << "another battle's chat of the same host";

    chat->setDisable();
    EXPECT_FALSE(SocketManager::getInstance()->isExistsSocket(SocketNameSpace::ChatBattle));
    chat->removeFromParent();
}

} // namespace
