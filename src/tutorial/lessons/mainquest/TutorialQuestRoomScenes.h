#pragma once

// The main-quest lesson's room making and companion choice.
//
// TutorialQuestMatchingMakeRoomScene makes a real room for the lesson's
// battle quest as the ordinary room making does (constants, room,
// resources), joins the own avatar into it as entrant 1 and opens the
// lesson's waiting room instead of the ordinary one, with the waiting
// room's section type from its flags: 1 after a skip, else 2 on a retry
// after a defeat, else 0. A room the server refuses is never joined: its
// error popups are the ordinary room making's.
//
// TutorialQuestCpuSelectScene is the companion choice over the lesson's
// waiting room: its close button takes no taps; once open, the guide talks
// (page 6) and then points at the first row's choose button, and after a
// choice at the decide button. The talk's skip chooses the lesson's own
// companion (npc 29) and closes the popup.
//
// Threads: main thread only.

#include "quest/requests/QuestMatchingMakeRoomScene.h"
#include "quest/screens/QuestCpuSelectScene.h"

#include <cstdint>

class BarPointedFinger;
class BubbleNodeLayer;
class MyScene;

class TutorialQuestMatchingMakeRoomScene final : public QuestMatchingMakeRoomScene {
public:
    // The lesson's battle quest.
    static constexpr std::uint32_t kBattleQuestId = 2;

    static MyScene* scene(
        std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty, bool retry, bool skip);
    static TutorialQuestMatchingMakeRoomScene* create(
        std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty, bool retry, bool skip);

    // The waiting room's section type of the flags.
    static std::uint8_t waitingSectionType(bool retry, bool skip);

    void callbackMakeRoom(Connect* client) override;
    void nextScene() override;

private:
    TutorialQuestMatchingMakeRoomScene() = default;
    bool initLesson(std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty, bool retry, bool skip);
    const char* getDumpKind() const override { return "TutorialQuestMatchingMakeRoomScene"; }

    bool m_retry { false };
    bool m_skip { false };
};

class TutorialQuestCpuSelectScene final : public QuestCpuSelectScene {
public:
    static constexpr int kOverlayZ = 3841;
    // The companion the talk's skip chooses.
    static constexpr std::uint32_t kSkipNpcId = 29;

    static TutorialQuestCpuSelectScene* create(BattleRoom* room, std::uint8_t required, Decision decision);
    static TutorialQuestCpuSelectScene* addNowScene(
        engine::Node* layer, BattleRoom* room, std::uint8_t required, Decision decision);

    void onEndScaling() override;
    void callbackSelectCpu(std::size_t index) override;

    BubbleNodeLayer* getOverlay() const { return m_overlay; }
    BarPointedFinger* getFinger() const { return m_finger; }
    engine::Node* getCloseButton() const;
    // The first row's choose button, or null.
    engine::Node* firstChooseButton() const;

private:
    TutorialQuestCpuSelectScene() = default;
    bool initLesson(BattleRoom* room, std::uint8_t required, Decision decision);
    const char* getDumpKind() const override { return "TutorialQuestCpuSelectScene"; }
    void closeButtonInit(engine::Node* button) override;
    void pointAt(engine::Node* button);
    void skipChoice();

    BubbleNodeLayer* m_overlay { nullptr };
    BarPointedFinger* m_finger { nullptr };
    bool m_closed { false };
};
