#pragma once

// The guardian battle lesson's waiting screen, which looks like the matching
// room without one: no socket opens. The player's guardian takes seat 0 as
// soon as the server's computer opponents have come; after the guide's talk
// a countdown shows 5 s down to 1 s, seating an opponent at 3, 2 and 1
// (fewer opponents leave their seats empty), and 1 s after "1秒" the screen
// fades to the lesson battle's download, as the talk's skip does at once.
// Each seat shows the guardian, a name label (empty in the lesson) and, on
// the player's own seat, the "you" mark. The back key is held.
//
// Threads: main thread only.

#include "guardian_battle/net/GuardianBattleReadyModel.h"
#include "tutorial/lessons/TutorialGuardianLessonParts.h"

#include "tutorial/tours/NpcTourWindow.h"

#include "engine/Geometry.h"
#include "engine/Layer.h"

#include <cstdint>
#include <deque>
#include <map>

class MyScene;
namespace engine {
namespace ui {
class Text;
}
class Label;
}

class TutorialGuardianBattleReady final : public engine::Layer {
public:
    enum Section : int { FadeOut = 0, FadeIn = 1, RedayComment = 2, CountStart = 3 };
    using EntryData = GuardianBattleReadyModel::EntryData;
    static constexpr const char* kLayout = "Layouts/Guardian/GuardianBattleReady.csb";
    static constexpr const char* kYouMark = "Parts/Guardian/Battle/YouText.png";
    static constexpr const char* kLockName = "lockKeyBoard";
    static constexpr const char* kCountKey = "countDown";
    static constexpr int kCountStart = 5;

    struct SeatView {
        std::int32_t ownId { 0 };
        engine::Label* name { nullptr };
        engine::Node* figure { nullptr };
        engine::Node* holder { nullptr };
    };

    static MyScene* scene();
    static TutorialGuardianBattleReady* create();

    void roomEntryUpdate();
    void countDown(float dt);

    int getCount() const { return m_count; }
    int getSection() const { return m_sections.current(); }
    const std::map<std::int8_t, SeatView>& getSeats() const { return m_seats; }
    const std::map<std::int8_t, EntryData>& getEntries() const { return m_entries; }
    const NpcTourWindow::Overlay& getOverlay() const { return m_overlay; }

private:
    TutorialGuardianBattleReady() = default;
    bool init() override;
    const char* getDumpKind() const override { return "TutorialGuardianBattleReady"; }

    void onOpponents(std::vector<EntryData> opponents);
    void playSection(int section);
    void sectionRedayComment();
    void drawCount();
    void removeSeat(std::int8_t seat);
    void leave();

    engine::Node* m_layout { nullptr };
    engine::ui::Text* m_countLabel { nullptr };
    std::map<std::int8_t, engine::Vec2> m_seatPositions;
    std::map<std::int8_t, EntryData> m_entries;
    std::map<std::int8_t, SeatView> m_seats;
    std::deque<EntryData> m_waiting;
    int m_count { kCountStart };
    TutorialGuardianSectionRunner m_sections { [this](int section) { playSection(section); } };
    NpcTourWindow::Overlay m_overlay;
    bool m_left { false };
};
