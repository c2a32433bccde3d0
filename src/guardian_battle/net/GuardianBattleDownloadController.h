#pragma once

// The logic of the start download: the room's host asks the API for the
// battle, the guests fetch the same battle by the room's name once the host
// reports it; every member downloads the battle's resources and tells the
// room its progress on the matching connection; the host ends the download
// when all four slots are finished, and then every client opens the battle
// screen. A member who leaves goes under computer control; when the host
// leaves another member takes its part. The screen derives from it and
// shows the progress.
//
// The battle screen opens once per download: the host sends another
// "all_download_end" whenever a report or a member's leaving reaches it
// with every slot finished, and a repeated end must not open it again.
//
// Threads: main thread only.

#include "guardian_battle/net/GuardianBattleDownloadRoomMatchData.h"

#include "core/Variant.h"
#include "ui/CautionDisconnectEvent.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class GuardianBattleDownloadModel;
class GuardianBattleMainModel;
class GuardianBattleSocket;

namespace engine {
class EventCustom;
class Scene;
}

class GuardianBattleDownloadController : public CautionDisconnectEvent {
public:
    static constexpr const char* kReadyPath = "guardian/battle/download_ready.php";
    static constexpr const char* kReadyCachePath = "guardian/battle/download_ready_cache.php";
    // The battle screen of the model; installed by the screen's feature.
    using BattleSceneBuilder = std::function<engine::Scene*(GuardianBattleMainModel*)>;

    GuardianBattleDownloadController() = default;
    ~GuardianBattleDownloadController() override;

    virtual bool init(GuardianBattleSocket* socket, const GuardianBattleDownloadRoomMatchData& match);

    // The screen's call for the download (once): the host asks at once; a
    // guest's request leaves when this and "gestDownloadStart" have both
    // happened, in either order.
    void startDownload();
    void DownloadStart();
    void DownloadStartCache();
    // The start data of a battle this player has an entry of, whose
    // guardians' counts are in range, is applied; any other answer ends in
    // the notice.
    void callbackDownloadStart(const VariantMap& answer);
    static bool isPlayable(const VariantMap& answer);
    void sendDownload(std::int8_t slot, std::int32_t progress);
    void sendAllDownloadFinished();
    // The screen's end (its resources and staging done): once the room's
    // end has come too, the battle opens.
    void endScreen();
    void nextScene();
    void errDisConnect(engine::EventCustom* event);

    virtual void onErrorUpdate(std::int16_t code);
    virtual void onFinishedUpdateHost();
    virtual void onFinishedUpdateGest();
    virtual void onChangePlayerToCpu(std::int8_t /*entryId*/) { }
    // After the screen has loaded the battle's resources.
    virtual void preload();
    // The start data is in; the screen downloads the resources, then preload.
    virtual void onLoadedBattleData() { }

    static void setBattleSceneBuilder(BattleSceneBuilder builder);

    GuardianBattleSocket* getSocket() const { return m_socket.get(); }
    GuardianBattleDownloadModel* getDownloadModel() const { return m_downloadModel.get(); }
    GuardianBattleMainModel* getMainModel() const { return m_mainModel.get(); }
    const std::string& getRoomName() const { return m_roomName; }
    bool isBattleOpened() const { return m_battleOpened; }

private:
    void bindEvents();
    void roomEnded();

    engine::RefPtr<GuardianBattleSocket> m_socket;
    engine::RefPtr<GuardianBattleDownloadModel> m_downloadModel;
    engine::RefPtr<GuardianBattleMainModel> m_mainModel;
    // Both ends are needed, each counted once: a repeated room end alone
    // must not open the battle before the screen is done.
    bool m_roomEnded { false };
    bool m_screenEnded { false };
    bool m_battleOpened { false };
    std::string m_roomName;
    bool m_cacheArmed { false };
    bool m_cacheRequested { false };
    bool m_cautionShown { false };
    std::shared_ptr<int> m_alive { std::make_shared<int>(0) };
};
