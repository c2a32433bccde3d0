#pragma once

// The two-storey header of a running special event's screens: a title plate
// with its decorations over a button bar holding the back button (rightmost),
// the event-top button beside it and, from the left, the event's counters,
// which keep themselves current through the follows of the event's records.
//
// The counters read the running event through a source that the event
// feature installs; without one, or with no event running, a counter shows
// its layout's own text until the first notification.
//
// Threads: main thread only.

#include "engine/Node.h"
#include "ui/GreyTintKeeper.h"
#include "ui/HeaderTitle.h"
#include "ui/TouchSe.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ListenerManager;
class ModalLayer;

// What the header reads of the running special event.
struct SpecialEventHeaderSource {
    struct RunningEvent {
        std::uint8_t questKind { 0 };
        std::int32_t eventId { 0 };
    };
    // None while no event runs.
    std::function<std::optional<RunningEvent>()> nowEvent;
    // The player's total points in the running event of a point-collection,
    // area-conquest or multi-difficulty kind; none without the player's record.
    std::function<std::optional<std::int32_t>(std::uint8_t questKind)> userTotalPoint;
    // The player's raid record: its points and its raid currency.
    std::function<std::optional<std::int32_t>()> raidPoint;
    std::function<std::optional<std::int32_t>()> raidNorap;
    // Owned chips by event id.
    std::function<std::map<std::int32_t, std::int32_t>()> chipList;
    // The changes of the total points, the raid currency and the running
    // event's chips; without one a counter keeps its text.
    HeaderTitle::Follow followPoint;
    HeaderTitle::Follow followNorap;
    HeaderTitle::Follow followChip;
};

// The title plate.
class SpecialEventHeader final : public engine::Node {
public:
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";
    static constexpr const char* kTitleAccImage = "Parts/General/TitleAcc.png";
    static constexpr const char* kFlagStarImage = "Parts/General/IconFlagStar.png";
    static constexpr int kBaseTag = 1;

    static SpecialEventHeader* create(const std::string& title);

protected:
    const char* getDumpKind() const override { return "SpecialEventHeader"; }

private:
    SpecialEventHeader() = default;
    using Node::init;
    bool init(const std::string& title);
};

// The button bar.
class SpecialEventHeaderTitle final : public engine::Node {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kBackImage = "Parts/Header/HeaderBackButtonGreen.png";
    static constexpr const char* kEventTopImage = "Parts/Header/HeaderEventTopButtonGreen.png";
    static constexpr const char* kPointLayout = "Layouts/Header/TitleHeadEventPt.csb";
    static constexpr const char* kNorapLayout = "Layouts/Header/TitleHeadEventNorap.csb";
    static constexpr const char* kChipLayout = "Layouts/Header/TitleHeadEventChip.csb";
    static constexpr int kBaseTag = 2;
    static constexpr float kGap = 5;
    static constexpr int kBlockerOnZ = 0;
    static constexpr int kBlockerOffZ = 2147483647;

    // The event feature installs it at start-up.
    static void setSource(SpecialEventHeaderSource source);

    static SpecialEventHeaderTitle* create(const Callback& eventTopCallback, const Callback& returnCallback, bool backKeyFlg);

    // The node made a button (the callback, then the sound), placed as the
    // next button from the right.
    engine::Node* addItem(engine::Node* node, const Callback& callback, TouchSe sound);
    engine::Node* addItemButton(engine::Node* node);
    // Placed as the next counter from the left.
    engine::Node* addItemPoint(engine::Node* node);
    // The counters; nullptr when the layout cannot be loaded.
    engine::Node* addEventPt();
    // Only for the raid event: it reads the raid record.
    engine::Node* addEventNorap();
    engine::Node* addEventChip();
    // The counters of an event kind's screens: the points, then the chips
    // of multi-difficulty or the raid currency of the raid.
    void addKindCounters(std::uint8_t questKind);

    void callbackReturn(engine::Ref* sender);
    void callbackEventTop(engine::Ref* sender);
    const Callback& getCallbackReturn() const { return m_returnCallback; }
    const Callback& getCallbackEventTop() const { return m_eventTopCallback; }
    engine::Node* getBase() const { return m_base; }
    // Disabled, the touch blocker rises over the bar and takes every touch,
    // and the buttons and counters are grey; enabled, they get their colours
    // back.
    void setEnable(bool enabled);
    ModalLayer* getTouchBlocker() const { return m_blocker; }

protected:
    const char* getDumpKind() const override { return "SpecialEventHeaderTitle"; }

private:
    SpecialEventHeaderTitle() = default;
    using Node::init;
    bool init(const Callback& eventTopCallback, const Callback& returnCallback, bool backKeyFlg);
    engine::Node* addCounter(const char* layout, std::optional<std::int32_t> value, const HeaderTitle::Follow& follow);

    ModalLayer* m_blocker { nullptr };
    std::vector<engine::Node*> m_points;
    std::vector<engine::Node*> m_buttons;
    ListenerManager* m_listeners { nullptr };
    engine::Node* m_base { nullptr };
    Callback m_eventTopCallback;
    Callback m_returnCallback;
    GreyTintKeeper m_greyItems;
};

// What the screens add: the bar with the plate above it, overlapping it by
// 3 points.
class SpecialEventHeaderEx final : public engine::Node {
public:
    static constexpr float kOverlap = 3;

    static SpecialEventHeaderEx* create(const std::string& title, const SpecialEventHeaderTitle::Callback& eventTopCallback,
        const SpecialEventHeaderTitle::Callback& returnCallback, bool backKeyFlg);

    SpecialEventHeader* getHeader() const { return m_header; }
    SpecialEventHeaderTitle* getHeaderTitle() const { return m_headerTitle; }
    void setHeaderEnable(bool enabled) { setEnable(enabled); }
    void setEnable(bool enabled);

protected:
    const char* getDumpKind() const override { return "SpecialEventHeaderEx"; }

private:
    SpecialEventHeaderEx() = default;
    using Node::init;
    bool init(const std::string& title, const SpecialEventHeaderTitle::Callback& eventTopCallback,
        const SpecialEventHeaderTitle::Callback& returnCallback, bool backKeyFlg);

    SpecialEventHeader* m_header { nullptr };
    SpecialEventHeaderTitle* m_headerTitle { nullptr };
};
