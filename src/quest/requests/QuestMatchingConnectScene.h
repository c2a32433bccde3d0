#pragma once

// The connect screens between choosing a quest and its waiting room: a
// pushed layer under the loading animation (a WaitConnect child, which
// swallows every touch) that runs its requests as numbered sections.
// nextSection(false) advances one section (never past the last) and runs it;
// nextSection(true) runs the current one again, so a retry repeats exactly
// the section that failed. The first section starts when the screen is on
// stage after its transition, only while the section is still 0, so a
// screen that comes back on stage under a closed popup does not start over.
//
// QuestMatchingRoomConnectScene adds the steps that making and joining a
// room share: the battle constants, the room's resources and the way into
// the waiting room.
//
// Threads: main thread only.

#include "data/DefineDownload.h"
#include "data/ResourceDownload.h"
#include "ui/RenderSceneBase.h"

#include <cstdint>
#include <vector>

class BattleRoom;
class WaitConnect;

class QuestMatchingConnectScene : public RenderSceneBase {
public:
    static constexpr const char* kNextSectionKey = "nextSection";

    std::uint8_t getSection() const { return m_section; }
    void nextSection(bool retry);
    void retrySection() { nextSection(true); }
    // Runs the next section at the next frame; a pending one is replaced.
    void nextSectionImmidiate();
    // Pops the connect screen: the player is back where it was pushed from.
    void returnScene();
    WaitConnect* getWaitConnect() const { return m_wait; }

    void onEnterTransitionDidFinish() override;

protected:
    QuestMatchingConnectScene() = default;
    bool init() override;
    virtual std::uint8_t getLastSection() const = 0;
    virtual void runSection(std::uint8_t section) = 0;
    // The communication-error popup: yes repeats the section, no pops.
    void showErrorPopup(std::int16_t code);
    // The matching error popup: retry repeats the section, give-up pops.
    void showMatchingErrorPopup(std::int16_t code);
    // Drops every pushed screen and puts the lobby at the root.
    static void replaceWithLobby();

private:
    std::uint8_t m_section { 0 };
    WaitConnect* m_wait { nullptr };
};

class QuestMatchingRoomConnectScene : public QuestMatchingConnectScene,
                                      public DefineDownload,
                                      public ResourceDownload {
public:
    void onErrorDefine(std::int16_t& code) override { showErrorPopup(code); }
    void onFinishedDefine() override { nextSection(false); }
    void onErrorResourceDownload(std::int16_t code) override { showErrorPopup(code); }
    void onFinishedResourceDownload() override { nextSection(false); }
    // Leaves for the waiting room.
    virtual void nextScene() = 0;

protected:
    enum class Step : std::uint8_t { None, Constants, Room, KindData, Resources, Leave };

    QuestMatchingRoomConnectScene() = default;
    // The step of each section, from section 0 on.
    bool initSteps(std::vector<Step> steps);
    // The make-room or search request.
    virtual void startRoom() = 0;
    // Nothing to download by default.
    virtual void startKindData() { nextSection(false); }
    std::uint8_t getLastSection() const final { return static_cast<std::uint8_t>(m_steps.size() - 1); }
    void runSection(std::uint8_t section) final;
    // Leaves the caches behind and puts the room's waiting room at the root,
    // every pushed screen dropped; with the transition flag through the iris
    // (its pictures decoding meanwhile), else once its pictures are in.
    static void openWaitingRoom(BattleRoom* room, bool transition);

private:
    std::vector<Step> m_steps { Step::None };
};
