#pragma once

// The first-visit tour of a hub screen (a guild's or a partner's for a
// player not in one yet): once the screen has come in and the tour's texts
// have arrived, the guide talks over the dimmed screen and points at the
// entries the steps name at their messages; then the overlay goes, a
// picture popup tells what the feature offers and, once it is closed, the
// tour's end is reported. Skipping the talk reports at once. A failed
// report runs the steps' failed (the tour runs again next time).
//
// The guide is a node of the screen: its schedules wait while a popup scene
// covers the screen.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class BarPointedArrow;
class BubbleNodeLayer;
class MyScene;
class NpcMessageWindow;

// The tour's picture popup: a big titled frame with one "閉じる" that pops it,
// the picture 10 points above the frame's middle.
class HubTourPicturePopup : public PopupBaseScene {
public:
    void callbackClose(engine::Ref* button) { popOnce(button); }

protected:
    HubTourPicturePopup() = default;
    using PopupBaseScene::init;
    bool initPicture(const std::string& title, const char* picture);
};

class HubTourGuide final : public engine::Node {
public:
    enum Section : std::int32_t {
        SectionDetail = 0,
        SectionWait = 1,
        SectionPopup = 2,
        SectionEnd = 3,
    };
    static constexpr int kOverlayZ = 4083;

    struct Point {
        std::uint32_t message { 0 }; // 1-based
        std::function<engine::Node*()> node;
    };
    struct Steps {
        std::uint64_t tour { 0 };
        std::vector<Point> points;
        std::function<MyScene*()> popup;
        // After the report succeeded and the overlay went.
        std::function<void()> reported;
        std::function<void()> failed;
    };

    // Whether the stored progress has the tour's bit.
    static bool isDone(std::uint64_t tour);
    // The guide and its hidden overlay added to screen; null when the tour is
    // done or the guide cannot be made.
    static HubTourGuide* addTo(engine::Node* screen, Steps steps);

    // Downloads the tour's texts, then plays the first section; once.
    void start();
    void playSection();
    void sectionDetail();
    void sectionWait();
    void sectionPopup();
    void sectionEnd();

    std::int32_t getSection() const { return m_section; }
    BubbleNodeLayer* getOverlay() const { return m_overlay; }
    NpcMessageWindow* getTalk() const { return m_talk; }

private:
    HubTourGuide() = default;
    using engine::Node::init;
    bool init(engine::Node* screen, Steps steps);
    const char* getDumpKind() const override { return "HubTourGuide"; }
    void pointAt(engine::Node* node);
    void removeOverlay();

    engine::Node* m_screen { nullptr };
    Steps m_steps;
    BubbleNodeLayer* m_overlay { nullptr };
    BarPointedArrow* m_arrow { nullptr };
    NpcMessageWindow* m_talk { nullptr };
    std::int32_t m_section { SectionDetail };
    bool m_started { false };
    bool m_reporting { false };
};
