#pragma once

// The waiting screen before a scripted tutorial battle. Six sections, each
// started by the end of the one before: 1 the battle constants, 2 the
// battle settings, 3 the tutorial battle's data ("tutorial/battle/
// download.php"), 4 its resources, 5 the room (made on the device for the
// first battle, from the stored tutorial map otherwise) and the preload,
// 6 the end; then the battle screen. An error stops at its section until
// the player's retry runs it again (the resource download goes on from its
// current file). The first battle (kind 0) opens the scripted first battle;
// the screens of the other kinds are installed by their feature.
//
// Threads: main thread only.

#include "battle/requests/BattleDownloadSetting.h"

#include "core/AnswerFieldRegistry.h"
#include "data/DataAnswerFields.h"
#include "data/DefineDownload.h"
#include "ui/WaitDownloadEx.h"

#include "core/Variant.h"
#include "engine/RefPtr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Scene;
}
class BattleRoom;
class BattleTutorialPreload;
class MyScene;
class ResourceDownloadWait;
class WaitDownloadModel;

class TutorialBattleDownloadScene final : public WaitDownloadEx, public DefineDownload, public BattleDownloadSetting {
public:
    static constexpr const char* kSceneName = "TutorialBattleDownloadScene";
    static constexpr const char* kPath = "tutorial/battle/download.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { DataAnswerFields::kResources };
    static constexpr std::uint8_t kFirstBattle = 0;
    static constexpr std::uint8_t kCoopBattle = 1;
    static constexpr std::uint8_t kLastSection = 6;
    static constexpr std::uint8_t kDeferred = 7;

    // The battle screen of a tutorial kind, given the room and the finished
    // preload; the first battle's is installed with the scripted battle.
    using BattleSceneBuilder = std::function<engine::Scene*(BattleRoom* room, BattleTutorialPreload* preload)>;
    static void setBattleSceneBuilder(std::uint8_t tutorialKind, BattleSceneBuilder builder);

    // Keeps the music, keys off.
    static MyScene* scene(std::uint8_t tutorialKind);

    // The first battle's room, made on the device: its host and only entrant
    // the own avatar.
    static VariantMap firstBattleRoomData(std::uint32_t ownAvatarId);

    void onNext() override;
    void onEnd() override;
    void update(float seconds) override;

    void nextSection(bool retry);
    void retrySection() { nextSection(true); }
    // The advance on the next frame, outside the finished work's callback.
    void nextSectionImmediate();
    void connectTutorialBattleDownload();
    void callbackTutorialBattleDownload(const VariantMap& answer);
    // An empty retry runs the current section again.
    void showErrorPopup(std::int16_t code, std::function<void()> retry);
    void nextScene();

    void onErrorDefine(std::int16_t& code) override;
    void onFinishedDefine() override;
    void onErrorBattleDownloadSetting(std::int16_t code) override;
    void onFinishedBattleDownloadSetting() override;

    std::uint8_t getSection() const { return m_section; }
    std::uint8_t getTutorialKind() const { return m_tutorialKind; }
    BattleRoom* getRoom() const { return m_room.get(); }
    BattleTutorialPreload* getPreload() const { return m_preload; }
    WaitDownloadModel* getSectionModel() const { return m_sectionModel; }

private:
    TutorialBattleDownloadScene() = default;
    ~TutorialBattleDownloadScene() override;
    using WaitDownloadEx::init;
    bool init(std::uint8_t tutorialKind);
    const char* getDumpKind() const override { return kSceneName; }
    void runSection(std::uint8_t section);
    // False, with the error shown, when no room can be made.
    bool makeRoom();

    std::uint8_t m_section { 0 };
    std::uint8_t m_savedSection { 0 };
    std::uint8_t m_tutorialKind { kFirstBattle };
    engine::RefPtr<BattleRoom> m_room;
    WaitDownloadModel* m_sectionModel { nullptr }; // children
    ResourceDownloadWait* m_resourceModel { nullptr };
    BattleTutorialPreload* m_preload { nullptr };
    bool m_built { false };
    bool m_nextPending { false };
    bool m_leaving { false };
    std::shared_ptr<int> m_alive { std::make_shared<int>(0) };
};
