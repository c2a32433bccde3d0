#pragma once

// The download screen of joining a running raid battle: the battle
// constants, the join request ("confluence"), the battle data (as a guest
// of the organizer when the join is granted, else as the host of the room
// the server sent), the resources and the preload, then the battle scene
// in its joining form (or its normal form for the own new battle). It
// waits for nobody and has no ready-download socket; its presence manager
// for the room is handed to the battle scene.
//
// Sections: 0 start, 1 an advance deferred to the next frame, 2 constants,
// 3 join, 4 battle data, 5 resources, 6 preload, 7 done. Every failed
// request offers a retry of its section.
//
// Threads: main thread only.

#include "battle/flow/BattleDownloadGauge.h"

#include "battle/engine/BattlePlayerCheckListener.h"
#include "battle/requests/BattleDownloadConfluence.h"
#include "battle/requests/BattleDownloadConnect.h"

#include "data/DefineDownload.h"
#include "ui/WaitDownloadEx.h"

#include <cstdint>
#include <functional>

class BattlePreload;
class MyScene;
class WaitDownloadModel;
namespace engine {
class Scene;
}

class BattleConfluenceDownloadScene final : public WaitDownloadEx,
                                            public DefineDownload,
                                            public BattleDownloadConnect,
                                            public BattleDownloadConfluence,
                                            public BattlePlayerCheckListener {
public:
    enum Section : std::uint8_t {
        kStart = 0,
        kDeferred = 1,
        kDefine = 2,
        kConfluence = 3,
        kBattleData = 4,
        kResources = 5,
        kPreload = 6,
        kDone = 7,
    };
    static constexpr float kSectionCount = 7;

    // The rescue-request list opens it with the request's organizer, the
    // raid challenge with the player's own avatar; both replace the screens.
    static MyScene* scene(std::uint32_t organizerAvatarId);
    static BattleConfluenceDownloadScene* create(std::uint32_t organizerAvatarId);

    // What the screen ends in: the battle scene of the room (joining or
    // not), the finished preload and the presence manager. Unset, the
    // battle scene itself; tests install their own.
    using BattleSceneBuilder = std::function<engine::Scene*(
        BattleRoom* room, BattlePreload* preload, BattlePlayerCheckManager* manager, bool confluence)>;
    static void setBattleSceneBuilder(BattleSceneBuilder builder);

    void onNext() override;
    void onEnd() override;
    void update(float seconds) override;

    void nextSection(bool retry);
    void nextSectionImmediate();
    void retrySection() { nextSection(true); }
    void nextScene();
    // An empty retry repeats the section.
    void showErrorPopup(std::int16_t code, std::function<void()> retry);

    void onErrorDefine(std::int16_t& code) override;
    void onFinishedDefine() override;
    void onErrorBattleDownload(std::int16_t code) override;
    void onFinishBattleDownload() override;
    void onErrorConfluence(std::int16_t code) override;
    // A room without a name is no room to play in: the join fails (-1).
    void onFinishedConfluence() override;
    // Members coming and going change nothing here.
    void callbackPlayerJoin(const VariantMap&) override { }
    void callbackPlayerLeave(const VariantMap&) override { }

    std::uint8_t getSection() const { return m_section; }
    std::uint8_t getEffectiveSection() const { return m_section == kDeferred ? m_savedSection : m_section; }
    std::uint32_t getOrganizerAvatarId() const { return m_organizerAvatarId; }
    WaitDownloadModel* getSectionModel() const { return m_gauge.section; }
    BattlePreload* getPreload() const { return m_gauge.preload; }

private:
    BattleConfluenceDownloadScene() = default;
    using WaitDownloadEx::init;
    bool init(std::uint32_t organizerAvatarId);
    const char* getDumpKind() const override { return "BattleConfluenceDownloadScene"; }
    void runSection(std::uint8_t section);

    std::uint8_t m_section { kStart };
    std::uint8_t m_savedSection { kStart };
    std::uint8_t m_extraAdvances { 0 };
    std::uint32_t m_organizerAvatarId { 0 };
    BattleDownloadGauge m_gauge; // children
    bool m_built { false };
    bool m_nextPending { false };
};
