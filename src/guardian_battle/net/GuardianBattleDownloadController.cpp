/*
 * Runs the start download as a chain of socket events and API answers. init binds the events;
 * startDownload or gestDownloadStart leads to a request, whose answer passes isPlayable, fills the
 * main model and reaches the screen through onLoadedBattleData. After loading, the screen calls
 * preload, which reports progress to the room; the download model collects the reports and, on the
 * host, calls back when every slot is finished. The battle opens when both roomEnded and endScreen
 * have come, in either order. Failed requests, refused answers and lost connections meet in
 * errDisConnect.
 */
#include "guardian_battle/net/GuardianBattleDownloadController.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/engine/GuardianBattleSetting.h"
#include "guardian_battle/net/GuardianBattleCautionPopup.h"
#include "guardian_battle/net/GuardianBattleDownloadModel.h"
#include "guardian_battle/net/GuardianBattleSockets.h"
#include "guardian_battle/requests/GuardianBattleRequest.h"

#include "core/ServerResponse.h"
#include "core/Socket.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include <algorithm>
#include <climits>

namespace {

// Sent as get_func by sendDownload and bound as an event name in bindEvents, so both uses must
// keep the same text.
constexpr const char* kProgressFunc = "getOtherDownloadNum";
constexpr const char* kGuestEndFunc = "gest_download_end_callback";

GuardianBattleDownloadController::BattleSceneBuilder& battleSceneBuilder()
{
    static GuardianBattleDownloadController::BattleSceneBuilder builder;
    return builder;
}

std::int8_t slotOf(const VariantMap& map)
{
    // In progress messages entry_id carries the slot, 0 to 3, not the entry id. Clamping before
    // the narrowing matters: 256 would wrap to slot 0, but becomes 127, which the model ignores
    // like the -1 of a missing key.
    return static_cast<std::int8_t>(std::clamp<std::int32_t>(ServerResponse::getIVal(map, "entry_id", -1), INT8_MIN, INT8_MAX));
}

} // namespace

void GuardianBattleDownloadController::setBattleSceneBuilder(BattleSceneBuilder builder) { battleSceneBuilder() = std::move(builder); }

GuardianBattleDownloadController::~GuardianBattleDownloadController()
{
    // The socket is shared and can outlive the controller, so the handlers that point back here
    // are dropped.
    if (m_socket)
        m_socket->clearEvent();
}

bool GuardianBattleDownloadController::init(GuardianBattleSocket* socket, const GuardianBattleDownloadRoomMatchData& match)
{
    if (!socket)
        return false;
    m_downloadModel = GuardianBattleDownloadModel::create();
    m_mainModel = GuardianBattleMainModel::create();
    if (!m_downloadModel || !m_mainModel)
        return false;
    m_downloadModel->setRoomMatchData(match);
    // The socket is taken once both models exist: after an earlier failure its handlers stay
    // untouched, and the destructor finds no socket to clear. From here on, clearEvent removes the
    // handlers bound before, so that the room's messages reach this controller.
    m_socket = socket;
    m_socket->clearEvent();
    bindEvents();
    m_downloadModel->setAllFinished([this] { sendAllDownloadFinished(); });
    setDisconnectEvent([this](engine::EventCustom* event) { errDisConnect(event); });
    return true;
}

void GuardianBattleDownloadController::bindEvents()
{
    // The token expires with the controller, and each bound handler checks it before touching any
    // member.
    const std::weak_ptr<int> alive = m_alive;
    const auto bind = [&](const char* event, std::function<void(const VariantMap&)> handler) {
        m_socket->on(event, [alive, handler](Socket*, const VariantMap& message) {
            if (!alive.expired())
                handler(message);
        });
    };
    // The host asks for the battle itself and ignores this message, so its m_roomName stays empty.
    bind("gestDownloadStart", [this](const VariantMap& message) {
        if (m_downloadModel->getHostFlg())
            return;
        m_roomName = ServerResponse::getString(message, "room_name", "");
        DownloadStartCache();
    });
    bind(kProgressFunc, [this](const VariantMap& message) {
        m_downloadModel->setDownloadNum(slotOf(message), ServerResponse::getIVal(message, "num", 0));
    });
    bind("all_download_end", [this](const VariantMap&) { roomEnded(); });
    bind("disconnect_any_player", [this](const VariantMap& message) {
        // A missing own_id reads as 0, for which the model answers -1, so the message is dropped.
        // A second message about the same member ends here too, since the first cleared that own
        // id.
        const std::int32_t entry = m_downloadModel->getEntryIdWithOwnId(ServerResponse::getIVal(message, "own_id", 0));
        if (entry < 0)
            return;
        // On the host this can finish the last slot and end the download before the screen's hook
        // below runs.
        m_downloadModel->changePlayerToCpu(static_cast<std::int8_t>(entry));
        onChangePlayerToCpu(static_cast<std::int8_t>(entry));
    });
    bind("change_host", [this](const VariantMap&) {
        m_downloadModel->setHostFlg(true);
        // A known room name means the former host's battle has already been reported, so this
        // client just takes over the host's part in it. Without one there is no battle to fetch,
        // and the new host asks for one.
        if (!m_roomName.empty())
            m_mainModel->setHost(true);
        else
            DownloadStart();
    });
}

void GuardianBattleDownloadController::startDownload()
{
    if (m_downloadModel->getHostFlg()) {
        DownloadStart();
        return;
    }
    // Whichever of this call and gestDownloadStart comes first sets m_cacheArmed, and the second
    // sends the request. If the message came first, the flag is already set and the request leaves
    // here; otherwise it leaves when the message brings the room name.
    if (m_cacheArmed)
        DownloadStartCache();
    m_cacheArmed = true;
}

void GuardianBattleDownloadController::DownloadStart()
{
    VariantMap entryUser;
    // The keys are slots "0" to "3"; an empty slot is sent too, with both ids 0.
    for (const auto& [slot, member] : m_downloadModel->getMembers()) {
        entryUser[std::to_string(slot)] = VariantMap { { "own_id", member.ownId }, { "avatar_id", member.avatarId } };
    }
    const VariantMap params { { "grade", static_cast<std::int32_t>(m_downloadModel->getGrade()) }, { "entry_user", entryUser } };
    const std::weak_ptr<int> alive = m_alive;
    GuardianBattleRequest::post(
        kReadyPath, params, alive, [this](const VariantMap& answer) { callbackDownloadStart(answer); },
        [this](std::int16_t code) { onErrorUpdate(code); });
}

void GuardianBattleDownloadController::DownloadStartCache()
{
    if (!m_roomName.empty() && m_cacheArmed && !m_cacheRequested) {
        m_cacheRequested = true;
        const std::weak_ptr<int> alive = m_alive;
        GuardianBattleRequest::post(
            kReadyCachePath, VariantMap { { "room_name", m_roomName } }, alive,
            [this](const VariantMap& answer) { callbackDownloadStart(answer); }, [this](std::int16_t code) { onErrorUpdate(code); });
    }
    m_cacheArmed = true;
}

bool GuardianBattleDownloadController::isPlayable(const VariantMap& answer)
{
    // A battle without a room, or in which this player has no entry, cannot be played.
    const VariantMap* base = ServerResponse::findMap(answer, "base_data");
    const VariantMap* ownEntry = ServerResponse::findMap(answer, "own_entry");
    if (!base || ServerResponse::getString(*base, "room_name", "").empty() || !ownEntry)
        return false;
    for (const char* key : { "guardian_battle_char", "guardian_battle_player", "guardian_battle_group" }) {
        if (!ServerResponse::findMap(answer, key))
            return false;
    }
    // The loop above has established that this map exists, so it can be dereferenced here. Values
    // that are not maps are passed over without a range check.
    for (const auto& [slot, guardian] : *ServerResponse::findMap(answer, "guardian_battle_char")) {
        if (const VariantMap* data = guardian.getMapIf(); data && !GuardianBattleChar::isDataInRange(*data))
            return false;
    }
    if (!GuardianBattleSetting::isDataInRange(ServerResponse::getMap(answer, "guardian_battle_setting")))
        return false;
    // own_entry maps own ids to entry ids: for own id 57 the key is "57". A missing key reads as 0
    // and fails the range 1 to 4.
    const std::int32_t entry = ServerResponse::getIVal(*ownEntry, std::to_string(UserData::getInstance()->getOwnId()), 0);
    return entry >= 1 && entry <= GuardianBattleDownloadModel::kSlots;
}

void GuardianBattleDownloadController::callbackDownloadStart(const VariantMap& answer)
{
    // The check comes before setData, so a refused answer leaves the main model unchanged.
    if (!isPlayable(answer)) {
        onErrorUpdate(0);
        return;
    }
    m_mainModel->setData(answer);
    ResourceManager::getInstance()->setDownloadDataBackground(ServerResponse::getMap(answer, "effect_resources"));
    onLoadedBattleData();
}

void GuardianBattleDownloadController::preload()
{
    // The host flag is read now, not at the start, so a guest who became host during the download
    // finishes as the host.
    if (m_downloadModel->getHostFlg())
        onFinishedUpdateHost();
    else
        onFinishedUpdateGest();
}

void GuardianBattleDownloadController::onFinishedUpdateHost()
{
    m_socket->emit("host_download_end", VariantMap { { "room_name", m_mainModel->getRoomName() },
                                            { "entry_id", static_cast<std::int32_t>(m_mainModel->getEntryId()) } });
    sendDownload(m_downloadModel->getOwnSlot(), GuardianBattleDownloadModel::kFinished);
}

void GuardianBattleDownloadController::onFinishedUpdateGest()
{
    const std::int8_t own = m_downloadModel->getOwnSlot();
    // At 50 the slot is still unfinished; the 100 follows when the server answers
    // gest_download_end under the name given as get_func. The handler is bound before the emit, so
    // the answer finds it in place.
    sendDownload(own, 50);
    const std::weak_ptr<int> alive = m_alive;
    m_socket->on(kGuestEndFunc, [this, alive, own](Socket*, const VariantMap&) {
        if (!alive.expired())
            sendDownload(own, GuardianBattleDownloadModel::kFinished);
    });
    m_socket->emit("gest_download_end", VariantMap { { "room_name", m_mainModel->getRoomName() },
                                            { "entry_id", static_cast<std::int32_t>(m_mainModel->getEntryId()) },
                                            { "get_func", kGuestEndFunc } });
}

void GuardianBattleDownloadController::sendDownload(std::int8_t slot, std::int32_t progress)
{
    // The report goes to the room without touching the local model, which changes when a
    // getOtherDownloadNum message arrives.
    m_socket->emit("send_data",
        VariantMap { { "entry_id", static_cast<std::int32_t>(slot) }, { "num", progress }, { "get_func", kProgressFunc } });
}

void GuardianBattleDownloadController::sendAllDownloadFinished()
{
    // The members who left are known to the download model alone until now; the main model learns
    // of them before the battle can open.
    for (const std::int8_t entry : m_downloadModel->getCpuEntries())
        m_mainModel->playerToCpu(entry);
    if (!m_downloadModel->getHostFlg())
        return;
    m_socket->emit("all_download_end", VariantMap {});
    // The room's end reaches the other members; the host has it here.
    roomEnded();
}

void GuardianBattleDownloadController::roomEnded()
{
    m_roomEnded = true;
    if (m_screenEnded)
        nextScene();
}

void GuardianBattleDownloadController::endScreen()
{
    m_screenEnded = true;
    if (m_roomEnded)
        nextScene();
}

void GuardianBattleDownloadController::nextScene()
{
    if (m_battleOpened)
        return;
    m_battleOpened = true;
    // The scene is built before the pop, while this controller still holds the main model that the
    // builder receives.
    engine::Scene* scene = battleSceneBuilder() ? battleSceneBuilder()(m_mainModel.get()) : nullptr;
    if (!scene)
        return;
    engine::Director* director = engine::Director::getInstance();
    director->popToRootScene();
    director->replaceScene(scene);
}

void GuardianBattleDownloadController::onErrorUpdate(std::int16_t /*code*/) { errDisConnect(nullptr); }

void GuardianBattleDownloadController::errDisConnect(engine::EventCustom* /*event*/)
{
    if (m_cautionShown)
        return;
    // A lost connection and a failed request can both arrive here; the flag keeps a second notice
    // from being pushed over the first.
    m_cautionShown = true;
    GuardianBattleCautionPopup::push();
}
