#pragma once

// Presence of the members of one battle room on the battlePlayerCheck
// namespace: who joined, left or was kicked, and the members' questions
// whether they are alive and how far they have got. The screen in charge
// listens through BattlePlayerCheckListener; events that arrive while no
// screen listens wait for the next listener, and sends asked for before the
// handshake leave at the first connect.
//
// Every message names the room as the battle room's name plus "_pc".
//
// Threads: main thread only.

#include "battle/engine/BattleRoom.h"

#include "core/SocketListener.h"
#include "core/Variant.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BattlePlayerCheckListener;
class Socket;

class BattlePlayerCheckManager : public engine::Ref, public SocketListener {
public:
    static constexpr const char* kRoomSuffix = "_pc";

    static BattlePlayerCheckManager* create(BattleRoom* room);
    // False without a room.
    bool init(BattleRoom* room);
    ~BattlePlayerCheckManager() override;

    // Connects the namespace with this manager as listener and registers
    // the inbound events. disConnect closes it.
    void connect();
    void disConnect();

    void emitEvent(const std::string& eventKey, const VariantMap& payload);
    void emitEvent(const std::string& eventKey);
    void emitReplyEvent(const std::string& eventKey, const std::string& socketId, const VariantMap& payload);
    void emitReplyEvent(const std::string& eventKey, const std::string& socketId);
    // False when there is no socket to ask on (no answer will come).
    bool emitGetRoomMember();
    void emitKick(std::uint32_t avatarId);
    // These three wait on the emit stack until the handshake has ended.
    void emitJoin();
    void emitLeave();
    void emitAliveCheck();

    // With a listener: its handlers, then the events that waited for one.
    // With none: no handlers.
    void setListener(BattlePlayerCheckListener* listener);
    BattlePlayerCheckListener* getListener() const { return m_listener; }
    BattleRoom* getRoom() const { return m_room.get(); }
    std::string getRoomName() const;

    void onConnect(Socket* socket) override;
    void onClose(Socket* socket) override;
    void onReconnect(Socket* socket) override;

    void onSocketSendEvent(Socket* socket, const VariantMap& payload);
    void onSocketGetRoomMember(Socket* socket, const VariantMap& payload);
    void onSocketKick(Socket* socket);

protected:
    BattlePlayerCheckManager() = default;
    // The namespace's socket; a test stands a device's own socket in.
    virtual Socket* findSocket();

private:
    void addCommonArgs(const std::string& eventKey, VariantMap& payload) const;
    void setSocketCallback(Socket* socket);
    void callbackAliveCheck(const VariantMap& payload);
    void callbackPlaceCheck(const VariantMap& payload);
    void closeHandling();
    // Sends now once the handshake has ended, else waits on the emit stack.
    void emitOrStack(const std::function<void()>& send);
    bool isHandshakeEnded();
    void breakEmitStack();
    void breakCallbackStack();

    engine::RefPtr<BattleRoom> m_room;
    bool m_connectedOnce { false };
    // Not retained: the listener retains the manager.
    BattlePlayerCheckListener* m_listener { nullptr };
    std::map<std::string, std::function<void(const VariantMap&)>> m_handlers;
    std::vector<std::function<void()>> m_emitStack;
    std::vector<std::function<void()>> m_callbackStack;
    engine::RefPtr<Socket> m_socket;
    // Expires with the manager; the socket's handlers hold it weakly.
    std::shared_ptr<BattlePlayerCheckManager> m_self { this, [](BattlePlayerCheckManager*) { } };
};
