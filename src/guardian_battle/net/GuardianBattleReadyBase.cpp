/*
 * Carries a client from connecting, through a matching room, to the start download. Once the
 * socket connects, the handlers are registered and the entry request goes out; after that the
 * server's messages drive everything. Room info and counts go straight into the model, whose host
 * countdown comes back through emitCount to the same socket. A match ends this stage: handlers and
 * countdown stop, the members are copied out of the model, and the socket passes to the next
 * scene.
 */
#include "guardian_battle/net/GuardianBattleReadyBase.h"

#include "guardian_battle/net/GuardianBattleCautionPopup.h"
#include "guardian_battle/net/GuardianBattleReadyModel.h"
#include "guardian_battle/net/GuardianBattleSockets.h"

#include "avatar/data/UserAvatar.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"

#include "core/ServerResponse.h"
#include "core/Socket.h"
#include "data/UserData.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include <algorithm>
#include <climits>

namespace {

GuardianBattleReadyBase::DownloadSceneBuilder& downloadSceneBuilder()
{
    // Built on the first call, so a builder can be installed even during static initialisation.
    static GuardianBattleReadyBase::DownloadSceneBuilder builder;
    return builder;
}

} // namespace

void GuardianBattleReadyBase::setDownloadSceneBuilder(DownloadSceneBuilder builder) { downloadSceneBuilder() = std::move(builder); }

GuardianBattleReadyBase::~GuardianBattleReadyBase()
{
    // The parent also holds the model as a child, so dropping the reference here would not end it.
    // Its timer would go on calling the count callback, which captures this object.
    if (m_model)
        m_model->removeFromParent();
}

GuardianBattleSocket* GuardianBattleReadyBase::createSocket() { return GuardianBattleSocket::create(); }

bool GuardianBattleReadyBase::init(engine::Node* parent)
{
    m_model = GuardianBattleReadyModel::create();
    m_socket = createSocket();
    // Checked before anything is attached, so a failed init leaves the parent without a child.
    if (!m_model || !m_socket || !parent)
        return false;
    parent->addChild(m_model.get());
    m_model->setCountEmit([this](std::int8_t count) { emitCount(count); });
    m_socket->setConnectCallback([this](Socket*) { connected(); });
    m_socket->connectSocket(parent);
    return true;
}

void GuardianBattleReadyBase::connected()
{
    onSocketSuccess();
    m_socket->on("onSocketError", [](Socket*, const VariantMap&) {});
    m_socket->on("roomMatch", [this](Socket* socket, const VariantMap& map) { onSocketRoomMatch(socket, map); });
    m_socket->on("roomNotFind", [this](Socket* socket, const VariantMap& map) { onSocketRoomNotFind(socket, map); });
    m_socket->on("roomInfo", [this](Socket* socket, const VariantMap& map) { onSocketRoomInfo(socket, map); });
    m_socket->on("countSet", [this](Socket* socket, const VariantMap& map) { onSocketCountSet(socket, map); });
    // Comes after the handlers are registered, so that the reply to the request finds them in
    // place.
    startMatching();
}

std::optional<GuardianBattleReadyBase::MatchingEntry> GuardianBattleReadyBase::matchingEntry() const
{
    MyUserGuardianManager* guardians = MyUserGuardianManager::create();
    UserGuardian* main = guardians ? guardians->getMainData() : nullptr;
    UserAvatar* avatar = UserAvatar::createWithNowAvatar();
    if (!main || !avatar)
        return std::nullopt;
    return MatchingEntry { static_cast<std::int8_t>(main->getGrade()), static_cast<std::int32_t>(main->getImgId()),
        static_cast<std::int8_t>(main->getTribeId()), avatar->getAvatarName() };
}

void GuardianBattleReadyBase::startMatching()
{
    const std::optional<MatchingEntry> entry = matchingEntry();
    if (!entry)
        return;
    // Kept in the model because makeMatchData reads the grade back from there when the match
    // comes.
    m_model->setGrade(entry->grade);
    m_socket->emit("entry_matching_room",
        VariantMap { { "grade", static_cast<std::int32_t>(entry->grade) }, { "img_id", entry->imgId },
            { "tribe_id", static_cast<std::int32_t>(entry->tribeId) }, { "own_name", entry->ownName } });
}

void GuardianBattleReadyBase::emitCount(std::int8_t count)
{
    m_socket->emit("count_process", VariantMap { { "count", static_cast<std::int32_t>(count) } });
}

void GuardianBattleReadyBase::onSocketRoomInfo(Socket* /*socket*/, const VariantMap& map) { m_model->setEntryData(map); }

void GuardianBattleReadyBase::onSocketCountSet(Socket* /*socket*/, const VariantMap& map)
{
    // Clamped before narrowing: a count of 300 becomes 127, where a bare cast would wrap it to 44.
    // A missing count reads as 0.
    m_model->setCount(static_cast<std::int8_t>(std::clamp<std::int32_t>(ServerResponse::getIVal(map, "count_time", 0), INT8_MIN, INT8_MAX)));
}

std::optional<GuardianBattleDownloadRoomMatchData> GuardianBattleReadyBase::makeMatchData() const
{
    GuardianBattleDownloadRoomMatchData match;
    const auto ownId = static_cast<std::int32_t>(UserData::getInstance()->getOwnId());
    bool listed = false;
    for (const auto& [slot, entry] : m_model->getEntries()) {
        match.members[slot] = GuardianBattleDownloadRoomMatchData::Member { entry.ownId, entry.avatarId, entry.ownName };
        // Empty slots carry id 0, so an own id of 0 must not match one of them. The first slot
        // with the id wins: with ids 7, 9, 0, 0 and own id 9, ownSlot is 1.
        if (entry.ownId == ownId && ownId != 0 && !listed) {
            match.ownSlot = slot;
            listed = true;
        }
    }
    if (!listed)
        return std::nullopt;
    match.grade = m_model->getGrade();
    match.hostFlg = m_model->getHostFlg();
    return match;
}

void GuardianBattleReadyBase::onSocketRoomMatch(Socket* /*socket*/, const VariantMap& /*map*/)
{
    // The handlers capture this object, while the connection lives on in the download, so they go
    // before the socket is handed over.
    m_socket->clearEvent();
    // Otherwise a host would keep sending count_process over the connection the download now uses.
    m_model->unschedule(GuardianBattleReadyModel::kCountKey);
    const std::optional<GuardianBattleDownloadRoomMatchData> match = makeMatchData();
    if (!match) {
        m_socket->disconnectSocket();
        GuardianBattleCautionPopup::push();
        return;
    }
    openDownload(*match);
}

void GuardianBattleReadyBase::openDownload(const GuardianBattleDownloadRoomMatchData& match)
{
    if (!downloadSceneBuilder())
        return;
    // The builder gets a plain pointer, so a scene that outlives this object needs its own
    // reference to the socket. A null scene leaves the current one running.
    if (engine::Scene* scene = downloadSceneBuilder()(m_socket.get(), match))
        engine::Director::getInstance()->replaceScene(scene);
}
