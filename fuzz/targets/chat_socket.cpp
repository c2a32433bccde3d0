// The chat's socket events through the full chat client: joins, room data,
// logs, messages, block settings, unread counts and avatars. The first line
// "kind N" picks the chat kind (the constants of the chat tests: 11 battle,
// 12 lobby, 13 friend, 14 guild, 15 partner, 16 guardian battle, 17
// official, 18 waiting room, 19 invite); the lobby's without it.

#include "FuzzEnvironment.h"
#include "FuzzSocketStage.h"
#include "FuzzTargetRegistry.h"

#include "core/Socket.h"
#include "core/SocketManager.h"
#include "room/data/ChatLogData.h"
#include "room/requests/ChatSocketBase.h"
#include "room/requests/ChatSocketListener.h"

#include <string>

namespace {

class FuzzChat final : public ChatSocketBase, public ChatSocketListener {
public:
    FuzzChat() { setChatSocketListener(this); }
    std::uint32_t onGetChatParentId(const std::uint8_t& kind) override { return kind; }
    void onSetNewMessage(const ChatLogData& entry, const std::uint8_t&) override { m_text = entry.message; }
    void onSetAvatarData(const std::uint32_t&) override { }
    void onSetViewLog(const std::uint8_t&) override { }
    void onSetUnreadIcon(const std::uint8_t&) override { }
    void onCharSocketJoinFinished() override { }
    void onLoadStart(std::uint8_t) override { }
    void onLoadEnd(std::uint8_t) override { }

private:
    std::string m_text;
};

} // namespace

VELMORA_FUZZ_TARGET(chat_socket)
{
    FuzzSocketStage::stage();
    std::uint8_t kind = 12;
    std::size_t skip = 0;
    const std::string text = fuzzText(data, size);
    if (text.rfind("kind ", 0) == 0) {
        kind = static_cast<std::uint8_t>(std::atoi(text.c_str() + 5));
        skip = std::min(text.size(), text.find('\n') == std::string::npos ? text.size() : text.find('\n') + 1);
    }
    const SocketNameSpace nameSpace = ChatSocketShare::chatKindToNameSpace(kind);
    if (nameSpace == SocketNameSpace::None)
        return 0;
    {
        FuzzChat chat;
        chat.connectSocket(FuzzSocketStage::parent(), kind, false);
        Socket* socket = SocketManager::getInstance()->getSocket(nameSpace);
        FuzzSocketStage::handshake(socket);
        FuzzSocketStage::feed(nameSpace, data + skip, size - skip);
        chat.disconnectSocketBase();
        FuzzSocketStage::clear();
    }
    return 0;
}
