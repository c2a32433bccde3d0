#pragma once

// The letter editor: the stationery with the current page's text, both
// avatars on the letter's background (the sender with the page's
// expression), the page counter with its arrows, the message button and the
// six tools (stationery, expression, background, fixed phrase, preview,
// send). Each change is made in a popup on a copy of the letter, which
// rebuilds the editor with an entry code: 4 expression, 5 message, 6 sent
// (the notice, then the letter top), 7 to 9 refused (the notice).
// The close button offers to discard the pages once the letter tutorial is
// done and does nothing during it. The editor hosts the tutorial's tour of
// its tools: on entry 0 its first and second talks (ending with the finger
// on the expression tool), on entry 4 its third and fourth (the finger on
// the message button), on entry 5 its fifth (the finger on "送信"); the
// sent notice then leads to the letter top's closing talk.
//
// Threads: main thread only.

#include "letter/data/LetterData.h"
#include "letter/screens/LetterTutorialBase.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class MyScene;
class TouchNode;
namespace engine {
class Label;
class Scene;
class Sprite;
}

class LetterMakeEditTopScene final : public LetterTutorialBase {
public:
    static constexpr std::uint8_t kEntryExpression = 4;
    static constexpr std::uint8_t kEntryMessage = 5;
    static constexpr std::uint8_t kEntrySent = 6;
    enum Tool : std::uint8_t { Stationery = 0, Expression, Background, FixedPhrase, Preview, Send, ToolCount };
    // In the tool frame: the field under the four changes, its line, and the
    // mounts behind preview and send (tagged kToolMountTag + the tool).
    static constexpr int kToolFieldTag = 40;
    static constexpr int kToolFieldLineTag = 1;
    static constexpr int kToolMountTag = 50;
    static constexpr engine::Size kToolFieldSize { 215, 90 };
    static constexpr std::uint8_t kToolFieldOpacity = 160;
    // The screens of later work the tools open (the stationery change, the
    // background list, the fixed phrases); an empty one opens nothing.
    using ToolOpener = std::function<engine::Scene*(const SendLetterData& letter)>;
    // The story player for a preview of the letter's script.
    using PreviewOpener = std::function<engine::Scene*(const std::string& script, const SendLetterData& letter)>;
    static void setToolOpener(Tool tool, ToolOpener opener);
    static void setPreviewOpener(PreviewOpener opener);

    static MyScene* scene(const SendLetterData& letter, std::uint8_t entryCode);
    static LetterMakeEditTopScene* create(const SendLetterData& letter, std::uint8_t entryCode);

    void callbackClose();
    void callBackPageReturn();
    void callBackPageAdvance();
    void callbackTool(Tool tool);
    void callbackMessage();
    void startPreview();

    const SendLetterData& getLetter() const { return m_letter; }
    std::uint8_t getEntryCode() const { return m_entryCode; }
    engine::Label* getPageLabel() const { return m_pageLabel; }
    engine::Label* getCounterLabel() const { return m_counterLabel; }
    bool isBackEnabled() const { return m_backEnabled; }
    bool isForwardEnabled() const { return m_forwardEnabled; }
    engine::Node* getTool(Tool tool) const { return m_tools[tool]; }
    engine::Node* getMessageButton() const { return m_messageButton; }
    // The tool the tour's arrow is on.
    std::uint8_t getTutorialButtonIndex() const { return m_tutorialButton; }

private:
    LetterMakeEditTopScene() = default;
    using engine::Layer::init;
    bool init(const SendLetterData& letter, std::uint8_t entryCode);
    const char* getDumpKind() const override { return "LetterMakeEditTopScene"; }
    void onEnterTransitionDidFinish() override;
    void drawUpdate();
    void arrowCallBackCheck();
    void addTools(const engine::Vec2& frameCentre);
    void addPageControl(const engine::Vec2& centre);
    // The send and the preview: nothing written is refused, some pages
    // without text are asked about, then the step runs.
    void afterInputCheck(std::function<void()> step);
    // The tour's sections and the step after a popup's return.
    void tutorialSectionFirst();
    void tutorialSectionSecond();
    void tutorialSectionThird();
    void tutorialSectionFourth();
    void tutorialSectionFifth();
    void tutorialPopAfter();
    // The tour's arrow at the tool (lifted), its index remembered; later
    // than now by the delay, when one is given.
    void arrowAtTool(Tool tool, bool lowerOthers, float delay);
    void lowerTourNodes();

    SendLetterData m_letter;
    std::uint8_t m_entryCode { 0 };
    bool m_noticeShown { false };
    engine::Label* m_pageLabel { nullptr };
    engine::Label* m_counterLabel { nullptr };
    engine::Sprite* m_backMask { nullptr };
    engine::Sprite* m_forwardMask { nullptr };
    bool m_backEnabled { false };
    bool m_forwardEnabled { false };
    engine::Node* m_senderFigure { nullptr };
    engine::Node* m_messageButton { nullptr };
    std::array<engine::Node*, ToolCount> m_tools {};
    std::uint8_t m_tutorialButton { 0 };
};
