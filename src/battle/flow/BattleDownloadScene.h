#pragma once

// The download screen between the waiting room and the battle: it joins the
// ready-download namespace, fetches the entrants, the settings and the
// battle constants, waits for the other members, downloads the battle data
// (the host first, then the guests), loads the resources, preloads the
// battle and hands over to the battle scene. It follows the other members
// throughout: a lost member goes to computer control, a lost host or a lost
// own connection turns the battle into single play.
//
// Sections (in order; the host skips 7): 0 start, 1 an advance deferred to
// the next tick, 2 join, 3 entrants, 4 settings, 5 constants, 6 wait for
// every entrant, 7 wait for the host's download (guests), 8 battle data,
// 9 resources, 10 wait for every entrant, 11 preload, 12 ending, 13 done.
// Every result moves the machine on one tick later, never inside its
// callback.
//
// Threads: main thread only.

#include "battle/engine/BattlePlayerCheckListener.h"
#include "battle/requests/BattleDownloadConnect.h"
#include "battle/requests/BattleDownloadEntrant.h"
#include "battle/requests/BattleDownloadSetting.h"

#include "data/DefineDownload.h"
#include "ui/CautionDisconnectEvent.h"
#include "ui/WaitDownloadEx.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class BattlePreload;
namespace engine {
class Scene;
}
class BattleReadyDownload;
class BattleRoom;
class MyScene;
class ResourceDownloadWait;
class WaitDownloadModel;

class BattleDownloadScene : public WaitDownloadEx,
                            public DefineDownload,
                            public BattleDownloadEntrant,
                            public BattleDownloadSetting,
                            public BattleDownloadConnect,
                            public BattlePlayerCheckListener,
                            public CautionDisconnectEvent {
public:
    enum Section : std::uint8_t {
        kStart = 0,
        kDeferred = 1,
        kJoin = 2,
        kEntrant = 3,
        kSetting = 4,
        kDefine = 5,
        kWaitEntrants = 6,
        kWaitHost = 7,
        kBattleData = 8,
        kResources = 9,
        kWaitLoaded = 10,
        kPreload = 11,
        kEnding = 12,
        kDone = 13,
    };
    static constexpr float kPollInterval = 1.5f;
    static constexpr float kSectionCount = 12;

    // The battle scene of the room, the finished preload and the presence
    // manager (none when it was let go); the battle scene installs it.
    using BattleSceneBuilder
        = std::function<engine::Scene*(BattleRoom* room, BattlePreload* preload, BattlePlayerCheckManager* manager)>;
    static void setBattleSceneBuilder(BattleSceneBuilder builder);
    // The quest's notice that its period has ended (the room's quest kind,
    // id and host flag, the refusal's code), pushed over the screen; the
    // quest installs it, and with none the refusal pushes nothing.
    using PeriodEndPopup = std::function<MyScene*(
        std::uint8_t questKind, std::uint32_t questId, std::uint8_t hostFlg, std::int16_t code)>;
    static void setPeriodEndPopup(PeriodEndPopup builder);

    // The waiting room's music goes on; the caller replaces the running scene.
    static MyScene* scene(BattleRoom* room, const Companions& companions, BattlePlayerCheckManager* manager);
    static BattleDownloadScene* create(BattleRoom* room, const Companions& companions, BattlePlayerCheckManager* manager);

    void onNext() override;
    void onEnd() override;
    void update(float seconds) override;

    virtual void nextSection(bool retry);
    virtual void nextSectionImmediate();
    virtual void nextScene();
    virtual void retrySection();
    virtual void emitGetProgress();

    void toSinglePlay();
    void leavePlayer(std::uint32_t avatarId, const std::string& name);
    void toNpc(std::uint32_t avatarId);
    // Not in section 0; an empty retry repeats the section.
    void showErrorPopup(std::int16_t code, std::function<void()> retry);
    void showToNpcPopup(const std::string& name);
    void showSinglePlayPopup();

    void onErrorDefine(std::int16_t& code) override;
    void onFinishedDefine() override;
    void onErrorBattleDownloadEntrant(std::int16_t code) override;
    void onFinishedBattleDownloadEntrant(const std::vector<std::uint32_t>& avatarIds) override;
    void onErrorBattleDownloadSetting(std::int16_t code) override;
    void onFinishedBattleDownloadSetting() override;
    void onErrorBattleDownload(std::int16_t code) override;
    void onFinishBattleDownload() override;
    void callbackPlayerJoin(const VariantMap& payload) override;
    void callbackPlayerLeave(const VariantMap& payload) override;
    void callbackPlayerAlive(const VariantMap& payload) override;
    void callbackPlayerClose() override;
    void callbackGetRoomMember(const std::vector<std::uint32_t>& avatarIds) override;

    // The progress of each member's download (section numbers).
    void onProgress(std::uint32_t avatarId, std::uint8_t progress);

    std::uint8_t getSection() const { return m_section; }
    // The section the machine stands in: the saved one while an advance waits.
    std::uint8_t getEffectiveSection() const { return m_section == kDeferred ? m_savedSection : m_section; }
    const std::map<std::uint32_t, std::uint8_t>& getProgressMap() const { return m_progress; }
    BattleRoom* getRoom() const { return m_room.get(); }
    BattleReadyDownload* getController() const { return m_controller; }
    BattlePreload* getPreload() const { return m_preload; }

protected:
    BattleDownloadScene() = default;
    ~BattleDownloadScene() override;
    using WaitDownloadEx::init;
    bool init(BattleRoom* room, const Companions& companions, BattlePlayerCheckManager* manager);
    const char* getDumpKind() const override { return "BattleDownloadScene"; }

    // The work of entering a section.
    virtual void runSection(std::uint8_t section);
    // Puts the machine on the section without running it: a screen that
    // skips sections jumps there and runs it with nextSection(true).
    void setSection(std::uint8_t section) { m_section = section; }
    static std::uint8_t followingSection(std::uint8_t section, bool host);

private:
    bool isSingle() const;
    bool everyEntrantAt(std::uint8_t section) const;
    void showNotice(class PopupInstantlyBase* notice);
    void onDisconnect();

    std::uint8_t m_section { kStart };
    std::uint8_t m_savedSection { kStart };
    std::uint8_t m_extraAdvances { 0 };
    float m_waitTimer { 0 };
    engine::RefPtr<BattleRoom> m_room;
    Companions m_companions;
    std::map<std::uint32_t, std::uint8_t> m_progress;
    BattleReadyDownload* m_controller { nullptr }; // a child
    WaitDownloadModel* m_sectionModel { nullptr }; // children
    ResourceDownloadWait* m_resourceModel { nullptr };
    BattlePreload* m_preload { nullptr };
    std::vector<std::uint32_t> m_entrants;
    std::vector<std::uint32_t> m_handledLeavers;
    bool m_built { false };
    bool m_nextPending { false };
};
