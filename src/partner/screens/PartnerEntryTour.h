#pragma once

// The partnered home's first-visit tour and its step on the scout screen.
//
// On the home (PartnerEntryTour) the guide talks and points at the scout
// button, then lifts it for the player's tap. On the scout screen
// (PartnerScoutTour) four talks point at the guardians' band (lit in the
// dimming), the placement button, the adviser's band (lit) and the bottom
// panel (both lifted), then the header's back is lifted;
// it leads to the home with its resume flag, where the guide names the
// quests, the battle, the exchange and the partner box in turn and reports
// the tour. A skip on either screen reports at once (the scout's then leads
// to the plain home). A report given up on leads to the lobby.
//
// Threads: main thread only.

#include "tutorial/TourGuideBase.h"

#include <cstdint>
#include <functional>

class PartnerEntryTour final : public TourGuideBase {
public:
    enum Section : std::int32_t {
        SectionDetail = 0,
        SectionScout = 1,
        SectionDetail2 = 2,
        SectionEnd = 3,
    };

    struct Hooks {
        // An activity button by its tag; null without one.
        std::function<engine::Node*(int tag)> activity;
        // After the report was taken and the overlay went.
        std::function<void()> reported;
    };

    static std::uint64_t tourId();
    // Whether the stored progress has the tour's bit.
    static bool isDone();
    // The tour added to the screen with its hidden overlay, at the section
    // after the scout's when resuming; null when the tour is done.
    static PartnerEntryTour* addTo(engine::Node* screen, bool resume, Hooks hooks);

    void playSection() override;
    // The talk's skip: straight to the report.
    void skip();

    std::int32_t getSection() const { return m_section; }

private:
    PartnerEntryTour() = default;
    using TourGuideBase::init;
    bool init(engine::Node* screen, bool resume, Hooks hooks);
    const char* getDumpKind() const override { return "PartnerEntryTour"; }

    void sectionTalk(std::uint32_t textId, std::int32_t next);
    void sectionScout();
    void sectionEnd();
    engine::Node* activity(int tag) const { return m_hooks.activity ? m_hooks.activity(tag) : nullptr; }

    Hooks m_hooks;
    std::int32_t m_section { SectionDetail };
};

class PartnerScoutTour final : public TourGuideBase {
public:
    enum Section : std::int32_t {
        SectionDetail = 0,
        SectionDetail2 = 1,
        SectionDetail3 = 2,
        SectionDetail4 = 3,
        SectionReturn = 4,
        SectionSkip = 5,
    };

    struct Hooks {
        // Looked up at their message: the band of the guardians, the
        // placement button, the adviser's band and the bottom panel.
        std::function<engine::Node*()> guardians;
        std::function<engine::Node*()> placement;
        std::function<engine::Node*()> adviser;
        std::function<engine::Node*()> panel;
        std::function<engine::Node*()> backButton;
        // After a skip's report: the home without the tour.
        std::function<void()> reported;
    };

    static PartnerScoutTour* addTo(engine::Node* screen, Hooks hooks);

    void playSection() override;
    // The talk's skip: the report, then the home without the tour.
    void skip();
    // Whether the header's back may act: once the guide has lifted it.
    bool isReturnAllowed() const { return m_returnAllowed; }

    std::int32_t getSection() const { return m_section; }

private:
    PartnerScoutTour() = default;
    using TourGuideBase::init;
    bool init(engine::Node* screen, Hooks hooks);
    const char* getDumpKind() const override { return "PartnerScoutTour"; }

    void sectionTalk();
    void sectionReturn();

    Hooks m_hooks;
    std::int32_t m_section { SectionDetail };
    bool m_returnAllowed { false };
};
