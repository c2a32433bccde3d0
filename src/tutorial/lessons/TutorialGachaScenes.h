#pragma once

// The gacha lesson's screens on the gacha feature's own.
//
// TutorialGachaScene: the lesson's gacha top. Its automatic form (1), the
// screen of the skip path's gacha step and of a skipped lobby talk, builds
// no screen: the lesson's start request, then the draw of the first gacha
// of the first kind behind the requests' waiting layers, the hits' pictures,
// and the fade to the staging. The other gachas' form (2), the screen of the
// step after the gacha, is the gacha top with the tutorial's footer under
// the dimming: the guide's talk points at the exchange tab, then the finger
// at the footer's lobby button, whose tap opens the step machine's next
// screen. The guided form (0), the lobby tour's gacha button's, is the
// gacha top with the tutorial's footer under the dimming: the guide's talk
// points at the first gacha's multi draw button, then the finger on it,
// whose tap pushes the lesson's confirmation over the undimmed screen; a
// skipped talk draws as the automatic form does, on the screen, and a
// declined retry of that draw gives the lifted button back.
//
// TutorialGachaAnimScene: the staging, always of a multi draw; its end fades
// to the lesson's result.
//
// TutorialGachaResultScene: the result under the lesson's dimming: the
// guide's closing talk (skipped when the draw was the skip path's step),
// then the result's back button lifted with a finger, whose tap fades to the
// step machine's next screen.
//
// Threads: main thread only.

#include "gacha/screens/GachaAnimScene.h"
#include "gacha/screens/GachaResultScene.h"
#include "gacha/screens/GachaScene.h"

#include "avatar/NpcMessageWindow.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class BarPointedArrow;
class BarPointedFinger;
class BubbleNodeLayer;
class TutorialGachaRunConnect;

class TutorialGachaScene final : public GachaScene {
public:
    enum class SectionType : std::uint8_t { Guided = 0, Automatic = 1, OtherGachas = 2 };

    static MyScene* scene(SectionType type);
    static TutorialGachaScene* create(SectionType type);

    enum class Section : std::uint8_t {
        Fadeout = 0,
        SingleMsg = 1,
        SingleTap = 2,
        OtherGachaComment = 3,
        EndTap = 4,
        SkipGacha = 5,
    };
    static constexpr int kOverlayZ = 65535;
    static constexpr std::int8_t kLobbyButton = 2;

    // The sections of a form, in order.
    static std::vector<Section> sectionsOf(SectionType type);
    void onLoadInit() override;
    void playSection();
    void nextPlaySectionLine();
    SectionType getSectionType() const { return m_type; }
    Section getSection() const { return m_section; }
    BubbleNodeLayer* getOverlay() const { return m_overlay; }
    BarPointedFinger* getFinger() const { return m_finger; }
    BarPointedArrow* getArrow() const { return m_arrow; }
    // The first gacha's multi draw button on the page, or nothing.
    engine::Node* getMultiDrawButton() const;

protected:
    engine::Node* createDownloadConnectBase() override;
    const char* getDumpKind() const override { return "TutorialGachaScene"; }

private:
    TutorialGachaScene() = default;
    using GachaScene::init;
    bool init(SectionType type);
    void sectionFadeout();
    // A talk of the lesson's texts; its end hides the arrow, puts the lifted
    // nodes back and goes on to the next section.
    NpcMessageWindow* talkPage(std::uint32_t page, NpcMessageWindow::Callback skip);
    void sectionSingleMsg();
    void sectionSingleTap();
    void openConfirmation();
    void sectionOtherGachaComment();
    void sectionEndTap();
    void sectionSkipGacha();
    void runDraw(const GachaConnectData& data);
    // The step machine's next screen at once, once.
    void leaveForNextStep();

    SectionType m_type { SectionType::Automatic };
    std::vector<Section> m_sections;
    std::size_t m_index { 0 };
    Section m_section { Section::SkipGacha };
    BubbleNodeLayer* m_overlay { nullptr };
    BarPointedFinger* m_finger { nullptr };
    BarPointedArrow* m_arrow { nullptr };
    bool m_drawing { false };
    bool m_confirming { false };
    bool m_left { false };
};

class TutorialGachaAnimScene final : public GachaAnimScene {
public:
    static MyScene* scene(const GachaRunResult& result);
    static TutorialGachaAnimScene* create(const GachaRunResult& result);

    void finish() override;

protected:
    using GachaAnimScene::init;
    bool init(const GachaRunResult& result) override;
    const char* getDumpKind() const override { return "TutorialGachaAnimScene"; }

private:
    TutorialGachaAnimScene() = default;
    bool m_left { false };
};

class TutorialGachaResultScene final : public GachaResultScene {
public:
    static constexpr int kOverlayZ = 65535;
    enum Section : std::uint8_t { First = 0, Comment = 1, EndTouch = 2 };

    static MyScene* scene(const GachaRunResult& result);
    static TutorialGachaResultScene* create(const GachaRunResult& result);

    void retScene(GachaKind kind) override;
    std::uint8_t getSection() const { return m_section; }
    BubbleNodeLayer* getOverlay() const { return m_overlay; }
    BarPointedFinger* getFinger() const { return m_finger; }

protected:
    using GachaResultScene::init;
    bool init(const GachaRunResult& result) override;
    const char* getDumpKind() const override { return "TutorialGachaResultScene"; }

private:
    TutorialGachaResultScene() = default;
    void playSection();
    void sectionFirst();
    void sectionComment();
    void sectionEndTouch();
    void leave(bool fade);

    BubbleNodeLayer* m_overlay { nullptr };
    BarPointedFinger* m_finger { nullptr };
    BarPointedArrow* m_arrow { nullptr };
    std::uint8_t m_section { First };
    bool m_left { false };
};
