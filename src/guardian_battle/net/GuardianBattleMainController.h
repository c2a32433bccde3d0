#pragma once

// One running guardian battle's connection to the other clients of its room:
// the leader of the battle's shared-function tree (every call of the model
// and its parts comes here, runs here when this client may run it, and
// leaves in a batch at most every fourth frame on guardianBattleMain), the
// dispatcher of what arrives, the player's inputs as messages, the room
// entry with its check-in timeout, players who leave and host changes.
//
// What a peer sends is checked before it runs, from what the items carry:
// the relayed batch does not say who sent it. The host decides alone and
// never gets its own items back, so on the host a peer's item runs only when
// a guest may share it (a procedure step, the stop, a guardian's SP payment
// and skill request, a cheer answer, an input) and it acts for another human
// entry than the host's. A guest runs no item meant for the host and nothing
// a peer says in this client's own name (its step, its cheer answer, its
// guardian's request or SP payment); the host's decisions it runs as they
// come, since it cannot tell them from another guest's.
//
// A check-in ends the check-in timeout: past it, a healthy client would make
// itself host beside the room's host and the room would play two battles.
//
// Threads: main thread only.

#include "guardian_battle/engine/ShareFuncParts.h"
#include "guardian_battle/engine/ShareFuncSendQueue.h"

#include "core/Variant.h"
#include "ui/CautionDisconnectEvent.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class GuardianBattleMainModel;
class GuardianBattleMainSocket;
class MyEmitter;
class MyListener;
class Socket;

namespace engine {
class EventCustom;
}

class GuardianBattleMainController : public engine::Node, public CautionDisconnectEvent, public ShareFuncParts {
public:
    using NextScene = std::function<void()>;
    static constexpr const char* kCheckinTimeoutKey = "checkin timeout";
    static constexpr float kCheckinTimeout = 8.0f;

    // The view's events come from viewEvents; the socket's watchdogs run on
    // viewNode.
    static GuardianBattleMainController* create(GuardianBattleMainModel* model, MyEmitter* viewEvents, engine::Node* viewNode);
    ~GuardianBattleMainController() override;

    // Enters the battle room (local play: reports the ready step at once).
    void connect();
    void endReady();
    void endStartView();
    // Leaves the room, then the view's next scene on a later frame.
    void endBattle();
    void atkSupportInput();
    void defSupportInput();
    void tagSkillInput();

    void sendData(const std::string& handlerName, VariantMap item, bool hostOnly);
    using ShareFuncParts::funcRun;
    bool funcRun(const TagList& wayTags, std::int32_t id, VariantMap& value) override;
    void updateSend(float dt);
    void ReceptSum(Socket* socket, const VariantMap& batch);
    // The notice, then the match select screen; once per controller.
    void errDisConnect(engine::EventCustom* event);

    // The view's way on to the result download.
    void setNextScene(NextScene nextScene) { m_nextScene = std::move(nextScene); }
    GuardianBattleMainModel* getModel() const { return m_model.get(); }
    GuardianBattleMainSocket* getSocket() const { return m_socket.get(); }

protected:
    GuardianBattleMainController() = default;
    using Node::init;
    bool init(GuardianBattleMainModel* model, MyEmitter* viewEvents, engine::Node* viewNode);
    // The battle room's connection; a test's device gives its own.
    virtual GuardianBattleMainSocket* createSocket();
    const char* getDumpKind() const override { return "GuardianBattleMainController"; }

private:
    void setHandlers();
    void listenToView(MyEmitter* viewEvents);
    void connected(Socket* socket);
    void checkIn(const VariantMap& message);
    void checkinTimeout();
    void receiveFromPeer(const VariantMap& item, bool batch);
    bool mayRun(const std::string& handlerName, const VariantMap& item) const;
    // On the host: a guest's kind of item, for a human entry not the host's.
    bool mayRunGuestShare(const VariantMap& item) const;
    // On a guest: a peer's item in this client's own name.
    bool speaksForOwnEntry(const VariantMap& item) const;
    // A peer may act for a human entry other than this client's.
    bool mayActFor(std::int8_t entryId) const;

    std::int8_t m_sendFrameCounter { 0 };
    engine::RefPtr<GuardianBattleMainSocket> m_socket;
    engine::RefPtr<GuardianBattleMainModel> m_model;
    engine::Node* m_viewNode { nullptr };
    ShareFuncSendQueue m_queue;
    // What is being run came from a peer.
    bool m_fromPeer { false };
    bool m_cautionShown { false };
    bool m_localAtStart { false };
    NextScene m_nextScene;
    std::shared_ptr<int> m_alive { std::make_shared<int>(0) };
};
