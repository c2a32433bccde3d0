#pragma once

// The multi-play connection: battle messages over the battleMain socket.
// Messages to all members and room commands leave through the send queue,
// one a frame, in the order they were given; a message to one member leaves
// at once, and only while the socket's handshake has finished. A socket that
// fails or closes under a running battle makes it single play ("ToSinglePlay"
// to the section controller), once.
//
// Threads: main thread, except that socket handlers and sends may queue from
// another thread (the receive queue's and m_sendMutex).

#include "battle/engine/BattleConnectBase.h"

#include "core/SocketListener.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

class Socket;

class BattleConnectMulti : public BattleConnectBase, public SocketListener {
public:
    // The send indexes run from 0 to this and then start again at 0.
    static constexpr std::uint32_t kSendIndexLast = 1000000;

    static BattleConnectMulti* create(BattleRoom* room);
    bool init(BattleRoom* room) override;
    using BattleConnectBase::init;
    ~BattleConnectMulti() override;

    Kind getKind() const override { return Kind::Multi; }
    void connect(engine::Node* parent) override;
    void disConnect(engine::Node* parent) override;
    void emitAll(const std::string& emitMethod, const VariantMap& payload) override;
    void emitBroadcast(const std::string& emitMethod, const VariantMap& payload) override;
    void emitIndividual(const std::string& emitMethod, const VariantMap& payload, std::uint32_t avatarId) override;
    // Once, through the send queue: a room command sent twice would be
    // answered, and applied, twice.
    void emitEvent(const std::string& emitMethod, const VariantMap& payload) override;
    // Sends "consumeRevive" and runs reviveStep (the server gives no answer);
    // without a finished handshake nothing is spent: onRefused runs.
    void connectConsumeRevive(std::uint32_t itemId, const ReviveStep& reviveStep, const ReviveStep& onRefused) override;

    void callbackOnSocket(Socket* socket, const VariantMap& payload);
    void onConnect(Socket* socket) override;
    void onError(Socket* socket, const std::string& text) override;
    void onClose(Socket* socket) override;
    void onReconnect(Socket* socket) override;

    bool checkSocketConnect();
    void addSendQueue(const std::string& eventName, const VariantMap& payload);
    void update(float dt) override;

    std::uint32_t getSendReadIndex() const { return m_sendReadIndex; }
    std::uint32_t getSendWriteIndex() const { return m_sendWriteIndex; }

protected:
    BattleConnectMulti() = default;
    // The battleMain socket of the registry; a test stands a device's own in.
    virtual Socket* findSocket(bool create);
    // Sets both send indexes (tests of the wrap).
    void setSendIndex(std::uint32_t index);

private:
    static std::uint32_t nextIndex(std::uint32_t index) { return index >= kSendIndexLast ? 0 : index + 1; }
    void setSocketCallback(Socket* socket);
    void toSinglePlay();

    std::uint32_t m_sendReadIndex { 0 };
    std::uint32_t m_sendWriteIndex { 0 };
    std::mutex m_sendMutex;
    std::map<std::uint32_t, std::pair<std::string, VariantMap>> m_sendQueue;
    bool m_connectedOnce { false };
    bool m_toSinglePlaySent { false };
    // Expires with the connection; the socket's handlers hold it weakly.
    std::shared_ptr<BattleConnectMulti> m_self { this, [](BattleConnectMulti*) { } };
};
