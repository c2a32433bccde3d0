#pragma once

// The member home's first-visit tour and its step on the support screen.
//
// On the home (GuildEntryTour) the guide talks over the dimmed screen, then
// points at the function button, which the player taps, then at the support
// button of the function menu, which leads to the support screen. There
// GuildSupportTour talks once more and lifts the header's back button; the
// home it leads to (with its from-support flag) resumes the tour with the
// function menu open and the guide naming the other activities, then
// reports the tour. A skip reports at once. Until the report has been
// taken, the back key does nothing on either screen; a report given up on
// leads to the lobby.
//
// Both are nodes of their screen: their schedules and requests go with it.
//
// Threads: main thread only.

#include "tutorial/TourGuideBase.h"

#include <cstdint>
#include <functional>

class GuildEntryTour final : public TourGuideBase {
public:
    enum Section : std::int32_t {
        SectionDetail = 0,
        SectionFunctionDetail = 1,
        SectionFunction = 2,
        SectionSupport = 3,
        SectionDetail2 = 4,
        SectionEnd = 5,
    };
    struct Hooks {
        engine::Node* functionButton { nullptr };
        // Opens the function menu without its animation.
        std::function<void()> openFunctionMenu;
        // A button of the open function menu by its kind; null without one.
        std::function<engine::Node*(std::uint8_t kind)> functionItem;
        std::function<void()> openSupport;
        // Closes the open balloons.
        std::function<void()> closeMenus;
        // After the report was taken and the overlay went.
        std::function<void()> reported;
    };

    static std::uint64_t tourId();
    // Whether the stored progress has the tour's bit.
    static bool isDone();
    // The tour added to the screen with its hidden overlay, at the section
    // after the support step when coming back from it; null when the tour
    // is done.
    static GuildEntryTour* addTo(engine::Node* screen, bool fromSupport, Hooks hooks);

    void playSection() override;
    // The function button's tap opened the menu: on to the support button.
    void functionOpened();
    // The talk's skip: straight to the report.
    void skip();

    std::int32_t getSection() const { return m_section; }

private:
    GuildEntryTour() = default;
    using TourGuideBase::init;
    bool init(engine::Node* screen, bool fromSupport, Hooks hooks);
    const char* getDumpKind() const override { return "GuildEntryTour"; }

    void sectionTalk(std::uint32_t textId, std::int32_t next);
    void sectionFunction();
    void sectionSupport();
    void sectionEnd();

    Hooks m_hooks;
    std::int32_t m_section { SectionDetail };
};

class GuildSupportTour final : public TourGuideBase {
public:
    enum Section : std::int32_t {
        SectionDetail = 0,
        SectionReturn = 1,
        SectionSkip = 2,
    };

    struct Hooks {
        // The header's back button, looked up when it is lifted.
        std::function<engine::Node*()> backButton;
        // After a skip's report: the home without the tour.
        std::function<void()> reported;
    };

    static GuildSupportTour* addTo(engine::Node* screen, Hooks hooks);

    void playSection() override;
    // The talk's skip: the report, then the home without the tour.
    void skip();
    // Whether the header's back may act: once the guide has finished.
    bool isReturnAllowed() const { return m_returnAllowed; }

    std::int32_t getSection() const { return m_section; }

private:
    GuildSupportTour() = default;
    using TourGuideBase::init;
    bool init(engine::Node* screen, Hooks hooks);
    const char* getDumpKind() const override { return "GuildSupportTour"; }

    void sectionDetail();
    void sectionReturn();
    void sectionSkip();

    Hooks m_hooks;
    std::int32_t m_section { SectionDetail };
    bool m_returnAllowed { false };
};
