/*
 * Joins the battle model to the screen's input and to the real-time socket. The controller is the
 * root of the shared-function tree with the model below it as "main", so calls shared by the
 * battle's parts arrive in funcRun and pass, like the support inputs, through the send queue,
 * which updateSend empties in batches. What comes back from the socket goes through
 * receiveFromPeer, where mayRun decides by role, path and id whether an item runs. The connection
 * opens after the view reports that it is set; check-in, timeout or a local battle then leads to
 * endReady.
 */
#include "guardian_battle/net/GuardianBattleMainController.h"

#include "guardian_battle/engine/GuardianBattleCheer.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleGroup.h"
#include "guardian_battle/engine/GuardianBattleGroupManager.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/engine/GuardianBattlePlayer.h"
#include "guardian_battle/engine/GuardianBattlePlayerManager.h"
#include "guardian_battle/net/GuardianBattleCautionPopup.h"
#include "guardian_battle/net/GuardianBattleSockets.h"

#include "core/MyEmitter.h"
#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "core/Socket.h"

#include <algorithm>
#include <climits>

namespace {

constexpr std::int32_t kListenerPriority = 777;
constexpr const char* kAtkSupport = "atkSupport";
constexpr const char* kDefSupport = "defSupport";
constexpr const char* kTagSkill = "tagSkill";
// These ids are compared with an item's shareFunc: the kModel ones on path "main", the kChar ones
// on a guardian's path, kCheerAnswer on "main+cheer". The number 2 appears on all three, so an id
// means nothing without its path.
constexpr std::int32_t kModelProcId = 2;
constexpr std::int32_t kModelStop = 4;
constexpr std::int32_t kCharSkillRequest = 2;
constexpr std::int32_t kCharSpPaid = 5;
constexpr std::int32_t kCheerAnswer = 2;

std::int8_t entryOf(const VariantMap& map, const char* key)
{
    // Clamping precedes the narrowing so that a large number cannot wrap to a real entry: 259
    // would become 3, but gives 127. A missing key gives 0, which mayActFor refuses.
    return static_cast<std::int8_t>(std::clamp<std::int32_t>(ServerResponse::getIVal(map, key, 0), INT8_MIN, INT8_MAX));
}

// The entry of a guardian's path "main+charM+c_<entry>"; 0 for any other path.
std::int8_t charEntryOf(const std::string& path)
{
    static const std::string prefix = "main+charM+c_";
    // At most three digits may follow the prefix, which keeps the sum below far from overflow.
    // "main+charM+c_12" gives 12, while "main+charM+c_200" passes this test and gives 0 at the
    // end, being above 127.
    if (path.size() <= prefix.size() || path.size() > prefix.size() + 3 || path.compare(0, prefix.size(), prefix) != 0)
        return 0;
    std::int32_t entry = 0;
    for (std::size_t i = prefix.size(); i < path.size(); ++i) {
        if (path[i] < '0' || path[i] > '9')
            return 0;
        entry = entry * 10 + (path[i] - '0');
    }
    return entry <= INT8_MAX ? static_cast<std::int8_t>(entry) : 0;
}

} // namespace

// The result is autoreleased, so the caller must retain it or add it to a parent; it is null when
// there is no model. The view events and the view node may be null.
GuardianBattleMainController* GuardianBattleMainController::create(
    GuardianBattleMainModel* model, MyEmitter* viewEvents, engine::Node* viewNode)
{
    auto* controller = new GuardianBattleMainController();
    return engine::autoreleaseIfInitialised(controller, controller->init(model, viewEvents, viewNode));
}

bool GuardianBattleMainController::init(GuardianBattleMainModel* model, MyEmitter* viewEvents, engine::Node* viewNode)
{
    if (!Node::init() || !model)
        return false;
    m_model = model;
    // The controller must be a root before the model is attached below it, since the model's path
    // starts from here.
    initShare();
    model->initShare(this, "main");
    // Remembered because the battle can turn local later: one that began online still shows the
    // notice on a disconnect event, one that began locally ignores it.
    m_localAtStart = model->getLocalFlg();
    // The mix-in's own reaction is not this screen's: the notice below is.
    setDisconnectEvent([this](engine::EventCustom* event) {
        if (!m_localAtStart)
            errDisConnect(event);
    });
    setHandlers();
    m_viewNode = viewNode;
    listenToView(viewEvents);
    schedule([this](float dt) { updateSend(dt); }, "updateSend");
    return true;
}

GuardianBattleMainController::~GuardianBattleMainController()
{
    unschedule("updateSend");
    if (m_socket)
        m_socket->disconnectSocket();
    m_socket = nullptr;
    m_model = nullptr;
}

GuardianBattleMainSocket* GuardianBattleMainController::createSocket() { return GuardianBattleMainSocket::create(); }

void GuardianBattleMainController::setHandlers()
{
    // The handlers serve both this client's own items and those of peers; the latter have passed
    // mayRun first. An entry without a player is ignored.
    m_queue.setHandler(kAtkSupport, [this](VariantMap& item) {
        if (GuardianBattlePlayer* player = m_model->getPlayerManager()->getData(entryOf(item, "entryId")))
            player->inputAtkSupport();
    });
    m_queue.setHandler(kDefSupport, [this](VariantMap& item) {
        if (GuardianBattlePlayer* player = m_model->getPlayerManager()->getData(entryOf(item, "entryId")))
            player->inputDefSupport();
    });
    m_queue.setHandler(kTagSkill, [this](VariantMap& item) {
        // The host alone decides tag skills, so a guest does nothing even if the item reaches it.
        if (!m_model->getHost())
            return;
        if (GuardianBattleGroup* group = m_model->getGroupManager()->getData(ServerResponse::getIVal(item, "groupId", 0)))
            group->instrTagSkill(entryOf(item, "entryId"));
    });
    // The controller is the root for the walk, which is why the paths begin with "main".
    m_queue.setHandler(ShareFuncSendQueue::kShareSend, [this](VariantMap& item) { ShareFuncSendQueue::runShareItem(*this, item); });
}

void GuardianBattleMainController::listenToView(MyEmitter* viewEvents)
{
    if (!viewEvents)
        return;
    MyListener* listener = MyListener::createToPriority(viewEvents, kListenerPriority);
    // As a child, the listener is held by the controller that its callbacks point to.
    addChild(listener);
    using namespace GuardianBattleEvent;
    listener->setCallBack(kTagSkillViewHit, std::function<void(VariantMap)>([this](VariantMap payload) {
        if (GuardianBattleGroup* group = m_model->getGroupManager()->getData(ServerResponse::getIVal(payload, "groupId", 0)))
            group->hitTagSkill();
    }));
    listener->setCallBack(kEndViewSet, std::function<void()>([this] { connect(); }));
    listener->setCallBack(kInputAtkSupport, std::function<void()>([this] { atkSupportInput(); }));
    listener->setCallBack(kInputDefSupport, std::function<void()>([this] { defSupportInput(); }));
    listener->setCallBack(kInputTagSkill, std::function<void()>([this] { tagSkillInput(); }));
    listener->setCallBack(kInputEndBattle, std::function<void()>([this] { endBattle(); }));
    listener->setCallBack(kInputStop, std::function<void()>([this] {
        // The input toggles: any state other than kStopNone counts as stopped and returns to
        // kStopNone.
        const bool running = m_model->getStopFlg() == GuardianBattleMainModel::kStopNone;
        m_model->setStopFlg(running ? GuardianBattleMainModel::kStopInput : GuardianBattleMainModel::kStopNone, true);
    }));
    listener->setCallBack(kInputStamp, std::function<void(VariantMap)>([this](VariantMap payload) {
        m_model->getCheer()->inputStamp(m_model->getEntryId(), ServerResponse::getIVal(payload, "stampId", 0));
    }));
}

void GuardianBattleMainController::connect()
{
    // A repeated call first drops the earlier connection, so two sockets cannot feed the same
    // battle.
    if (m_socket) {
        m_socket->disconnectSocket();
        m_socket = nullptr;
    }
    // A local battle has nobody to wait for and is ready at once, without a socket or a check-in
    // timer.
    if (m_model->getLocalFlg()) {
        endReady();
        return;
    }
    m_socket = createSocket();
    if (!m_socket) {
        errDisConnect(nullptr);
        return;
    }
    m_socket->setConnectCallback([this](Socket* socket) { connected(socket); });
    m_socket->setCloseCallback([this](Socket*) { errDisConnect(nullptr); });
    m_socket->setErrorCallback([this](Socket*, const std::string&) { errDisConnect(nullptr); });
    m_socket->connectSocket(m_viewNode ? m_viewNode : this);
    // Restarting the timer gives a new connection its full waiting time. checkIn and errDisConnect
    // stop it; otherwise checkinTimeout runs.
    unschedule(kCheckinTimeoutKey);
    scheduleOnce([this](float) { checkinTimeout(); }, kCheckinTimeout, kCheckinTimeoutKey);
}

void GuardianBattleMainController::connected(Socket* /*socket*/)
{
    // The socket's handlers must not keep the controller alive: it holds the socket.
    const std::weak_ptr<int> alive = m_alive;
    const auto bind = [&](const char* event, std::function<void(const VariantMap&)> handler) {
        m_socket->on(event, [alive, handler](Socket*, const VariantMap& message) {
            if (!alive.expired())
                handler(message);
        });
    };
    bind("onSocketError", [this](const VariantMap&) { m_model->changeLocal(); });
    bind("roomEntried", [this](const VariantMap& message) { checkIn(message); });
    bind("sendDataSum", [this](const VariantMap& message) { ReceptSum(nullptr, message); });
    // In the result step a member's leaving or a change of host no longer alters the battle, so
    // both messages are ignored there.
    bind("leaveUser", [this](const VariantMap& message) {
        if (m_model->getProcNow() != GuardianBattleMainModel::kProcResult)
            m_model->playerToCpu(entryOf(message, "entryId"));
    });
    bind("setHost", [this](const VariantMap&) {
        if (m_model->getProcNow() != GuardianBattleMainModel::kProcResult)
            m_model->setHost(true);
    });
    // The real-time host may deliver an item alone under its handler's name.
    for (const char* name : { kAtkSupport, kDefSupport, kTagSkill, ShareFuncSendQueue::kShareSend }) {
        const std::string handler = name;
        bind(name, [this, handler](const VariantMap& message) {
            VariantMap item = message;
            // The queue finds handlers by getFunc, which a single item may lack; the event's name
            // is written over whatever the message carries, so mayRun and the queue judge the same
            // name.
            item["getFunc"] = handler;
            receiveFromPeer(item, false);
        });
    }
    // Entering the room comes last, so the roomEntried answer finds its handler bound.
    m_socket->emit("entry", VariantMap { { "room_name", m_model->getRoomName() } });
}

void GuardianBattleMainController::checkIn(const VariantMap& message)
{
    unschedule(kCheckinTimeoutKey);
    if (!m_model->getLocalFlg()) {
        for (const auto& [key, flag] : ServerResponse::getMap(message, "checkIn")) {
            // For a message with "1": 1, "2": 0 and "3": 1, the client of entry 1 marks entry 3
            // alone: its own entry is left to endReady, and entry 2 has not checked in. A key that
            // is no number reads as 0 and is skipped.
            const std::int32_t entry = static_cast<std::int32_t>(std::strtol(key.c_str(), nullptr, 10));
            if (entry < 1 || entry > INT8_MAX || entry == m_model->getEntryId() || ServerResponse::getIVal(flag, 0) == 0)
                continue;
            // Entries the battle does not have are left out, so the table gains no steps for them.
            if (m_model->getProcTable().count(static_cast<std::int8_t>(entry)))
                m_model->setProcId(static_cast<std::int8_t>(entry), GuardianBattleMainModel::kProcReadyEnd, false);
        }
    }
    endReady();
}

void GuardianBattleMainController::checkinTimeout()
{
    // Once this client is past the ready step the battle has begun, and a late timer must not turn
    // its members over to the computer.
    if (m_model->getProcNow() > GuardianBattleMainModel::kProcReadyEnd)
        return;
    if (m_socket) {
        m_socket->disconnectSocket();
        m_socket = nullptr;
    }
    // The loop works on a copy, because setProcId changes the table it walks over.
    const auto table = m_model->getProcTable();
    for (const auto& [entry, step] : table) {
        if (entry == m_model->getEntryId())
            continue;
        m_model->playerToCpu(entry);
        m_model->setProcId(entry, GuardianBattleMainModel::kProcReadyEnd, false);
    }
    // The battle goes on alone, so this client must also be the host: in a local battle nothing is
    // queued, and a host-only input such as a support would otherwise run nowhere.
    m_model->setHost(true);
    m_model->setLocalFlg(true);
    endReady();
}

void GuardianBattleMainController::endReady()
{
    m_model->setProcId(m_model->getEntryId(), GuardianBattleMainModel::kProcReadyEnd, true);
}

void GuardianBattleMainController::endStartView()
{
    m_model->setProcId(m_model->getEntryId(), GuardianBattleMainModel::kProcStartEnd, true);
}

void GuardianBattleMainController::endBattle()
{
    if (!m_model->getLocalFlg() && m_socket) {
        m_socket->disconnectSocket();
        m_socket = nullptr;
    }
    // The change of scene waits for the scheduler, so it does not happen inside the input event
    // that asked for it, while the listener is still at work.
    scheduleOnce(
        [this](float) {
            if (m_nextScene)
                m_nextScene();
        },
        0, "nextScene");
}

void GuardianBattleMainController::atkSupportInput()
{
    // Supports and tag skills are host-only items: the host runs its own at once, and a guest's
    // wait in the queue until the next batch.
    sendData(kAtkSupport, VariantMap { { "entryId", static_cast<std::int32_t>(m_model->getEntryId()) } }, true);
}

void GuardianBattleMainController::defSupportInput()
{
    sendData(kDefSupport, VariantMap { { "entryId", static_cast<std::int32_t>(m_model->getEntryId()) } }, true);
}

void GuardianBattleMainController::tagSkillInput()
{
    const std::int8_t entry = m_model->getEntryId();
    sendData(kTagSkill,
        VariantMap { { "entryId", static_cast<std::int32_t>(entry) }, { "groupId", m_model->getGroupManager()->getEntryGroupId(entry) } },
        true);
}

void GuardianBattleMainController::sendData(const std::string& handlerName, VariantMap item, bool hostOnly)
{
    // The model can change host and local state during the battle, so the queue gets both anew
    // before each use, here as in funcRun and receiveFromPeer.
    m_queue.setHost(m_model->getHost());
    m_queue.setLocal(m_model->getLocalFlg());
    m_queue.sendData(handlerName, std::move(item), hostOnly);
}

// Takes the calls that parts below make through their leader. A guardian's call travels as a
// shareSend item with the path "main+charM+c_3", and the queue also runs it here unless a guest
// marked it host only. Returning true tells the part that the call is taken; with false it would
// run the function a second time.
bool GuardianBattleMainController::funcRun(const TagList& wayTags, std::int32_t id, VariantMap& value)
{
    m_queue.setHost(m_model->getHost());
    m_queue.setLocal(m_model->getLocalFlg());
    m_queue.sendShareFunc(wayTags, id, value);
    return true;
}

void GuardianBattleMainController::updateSend(float /*dt*/)
{
    // Counter values 0, 1 and 2 let a frame pass and 3 sends, so a batch leaves on every fourth
    // call and the items of the frames between share it.
    if (m_sendFrameCounter <= 2) {
        ++m_sendFrameCounter;
        return;
    }
    m_sendFrameCounter = 0;
    if (!m_queue.hasQueued())
        return;
    // The batch is taken even without a socket, so items do not pile up and go out late on a later
    // connection.
    const VariantMap batch = m_queue.takeBatch();
    if (m_socket)
        m_socket->emit("send", batch);
}

void GuardianBattleMainController::ReceptSum(Socket* /*socket*/, const VariantMap& batch) { receiveFromPeer(batch, true); }

void GuardianBattleMainController::receiveFromPeer(const VariantMap& item, bool batch)
{
    m_queue.setHost(m_model->getHost());
    m_queue.setLocal(m_model->getLocalFlg());
    // The flag makes mayRun apply its rules. The earlier value is put back rather than false, so a
    // nested call does not lift the rules for the outer one.
    const bool before = m_fromPeer;
    m_fromPeer = true;
    if (batch)
        m_queue.receiveBatch(item, [this](const VariantMap& one) { return mayRun(ServerResponse::getString(one, "getFunc", ""), one); });
    else if (mayRun(ServerResponse::getString(item, "getFunc", ""), item))
        m_queue.receiveItem(item);
    m_fromPeer = before;
}

bool GuardianBattleMainController::mayActFor(std::int8_t entryId) const
{
    // Entry 0 means none was given, and this client's own player is not moved by peers. For a host
    // of entry 1, an item for entry 2 passes while that player's flag is set.
    if (entryId == 0 || entryId == m_model->getEntryId())
        return false;
    const GuardianBattlePlayer* player = m_model->getPlayerManager() ? m_model->getPlayerManager()->getData(entryId) : nullptr;
    return player && player->getPlayerFlg();
}

bool GuardianBattleMainController::mayRun(const std::string& handlerName, const VariantMap& item) const
{
    // Items that do not come from a peer are not restricted.
    if (!m_fromPeer)
        return true;
    const bool host = m_model->getHost();
    // A host-only item that reaches a guest was never meant for it.
    if (ServerResponse::getBool(item, "sendHost", false) && !host)
        return false;
    // Supports and tag skills are decided on the host, so a guest refuses them whatever entry they
    // name.
    if (handlerName == kAtkSupport || handlerName == kDefSupport || handlerName == kTagSkill)
        return host && mayActFor(entryOf(item, "entryId"));
    if (handlerName != ShareFuncSendQueue::kShareSend)
        return false;
    // The two roles use opposite rules: the host accepts just the calls listed in
    // mayRunGuestShare, whereas a guest follows the host and refuses only what speaks for its own
    // entry.
    if (host)
        return mayRunGuestShare(item);
    return !speaksForOwnEntry(item);
}

bool GuardianBattleMainController::mayRunGuestShare(const VariantMap& item) const
{
    const std::string path = ServerResponse::getString(item, "shareObj", "");
    const std::int32_t id = ServerResponse::getIVal(item, "shareFunc", 0);
    const VariantMap value = ServerResponse::getMap(item, "value");
    // On "main", id 2 must name an entry that mayActFor accepts, while id 4 passes on the id
    // alone.
    if (path == "main")
        return (id == kModelProcId && mayActFor(entryOf(value, "entryId"))) || id == kModelStop;
    if (path == "main+cheer")
        return id == kCheerAnswer && mayActFor(entryOf(value, "entryId"));
    // A path that is no guardian's gives entry 0, which mayActFor refuses, so unlisted parts are
    // closed without a test of their own.
    const std::int8_t entryId = charEntryOf(path);
    return (id == kCharSpPaid || id == kCharSkillRequest) && mayActFor(entryId);
}

// Picks out the calls a guest makes for itself. With own entry 2, id 2 on "main+charM+c_2" is
// refused from a peer, while the same id on "main+charM+c_3" and other ids on "main+charM+c_2",
// apart from 5, run.
bool GuardianBattleMainController::speaksForOwnEntry(const VariantMap& item) const
{
    const std::string path = ServerResponse::getString(item, "shareObj", "");
    const std::int32_t id = ServerResponse::getIVal(item, "shareFunc", 0);
    const VariantMap value = ServerResponse::getMap(item, "value");
    const std::int8_t own = m_model->getEntryId();
    if (path == "main")
        return id == kModelProcId && entryOf(value, "entryId") == own;
    if (path == "main+cheer")
        return id == kCheerAnswer && entryOf(value, "entryId") == own;
    // Any other path yields entry 0 here, which differs from a real own entry, so the call is let
    // through.
    if (charEntryOf(path) != own)
        return false;
    // The host pays the SP of a guardian under the computer: only a guardian
    // this client plays is paid for here alone.
    const GuardianBattlePlayer* player = m_model->getPlayerManager() ? m_model->getPlayerManager()->getData(own) : nullptr;
    return id == kCharSkillRequest || (id == kCharSpPaid && player && player->getPlayerFlg());
}

void GuardianBattleMainController::errDisConnect(engine::EventCustom* /*event*/)
{
    if (m_cautionShown)
        return;
    m_cautionShown = true;
    // Without this the check-in timer could still fire behind the notice and turn the battle into
    // a local one.
    unschedule(kCheckinTimeoutKey);
    GuardianBattleCautionPopup::push();
}
