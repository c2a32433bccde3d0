/*
 * Builds two popups, each put on screen through namedSceneOver: a notice with one close button and
 * a yes/no question about leaving the editor. In the notice, onEndScaling adds a tutorial overlay
 * that lifts the close button and points a finger at it, so init has to find that button first. In
 * the question, init keeps a copy of the letter; yes strips that copy of its pages and makes the
 * stationery selection the root, while no just pops the popup.
 */
#include "letter/screens/LetterMakeEditPopups.h"

#include "letter/screens/LetterMakeStationalySelectScene.h"
#include "letter/screens/LetterScreenParts.h"

#include "tutorial/tours/NpcTourWindow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Label.h"

// Refusals (7 to 9) are yellow; a successful send and the fallback are white.
LetterMakeChangeEndPopup::Notice LetterMakeChangeEndPopup::noticeFor(std::uint8_t entryCode)
{
    switch (entryCode) {
    case 6:
        return { "手紙を送信しました", NamedColor::WHITE_4B };
    case 7:
        return { "件名に使用できない文字が\n含まれています", NamedColor::YELLOW_4B };
    case 8:
        return { "メッセージに使用できない文字が\n含まれています", NamedColor::YELLOW_4B };
    case 9:
        return { "件名とメッセージに\n使用できない文字が含まれています", NamedColor::YELLOW_4B };
    default:
        return { "", NamedColor::WHITE_4B };
    }
}

MyScene* LetterMakeChangeEndPopup::scene(const std::string& text, const engine::Color4B& colour)
{
    // init runs before namedSceneOver is entered, which receives the layer together with init's
    // result.
    auto* layer = new LetterMakeChangeEndPopup();
    return namedSceneOver(layer, layer->init(text, colour), "LetterMakeChangeEndPopup");
}

bool LetterMakeChangeEndPopup::init(const std::string& text, const engine::Color4B& colour)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 200), " 確認 ", "閉じる",
        [this](engine::Ref* sender) { popOnce(sender); }, "", nullptr, "", nullptr);
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    // A frame with one button makes it its close button.
    m_close = frame->getYesButton() ? frame->getYesButton() : frame->getCloseButton();
    if (engine::Label* label = addCentredText(base, text, 14))
        label->setTextColor(colour);
    return true;
}

void LetterMakeChangeEndPopup::onEndScaling()
{
    PopupBaseScene::onEndScaling();
    // The stored overlay doubles as a flag: a second call finds it set and adds no second layer or
    // finger.
    if (m_overlay || LetterScreenParts::tutorialDone())
        return;
    NpcTourWindow::Overlay overlay = NpcTourWindow::createOverlay();
    addChild(overlay.layer, 10);
    overlay.layer->setVisible(true);
    m_overlay = overlay.layer;
    if (!m_close)
        return;
    overlay.layer->floatNode(m_close, 0);
    if (overlay.finger) {
        overlay.finger->setVisible(true);
        overlay.finger->setPointMove(m_close, 225, 10, false, 0);
    }
}

MyScene* LetterMakeDestructionPopup::scene(const SendLetterData& letter)
{
    auto* layer = new LetterMakeDestructionPopup();
    return namedSceneOver(layer, layer->init(letter), "LetterMakeDestructionPopup");
}

// Works on a by-value copy, so the caller's letter keeps its pages. A letter with three pages open
// at page 3 comes back with no pages and nowPage 1.
SendLetterData LetterMakeDestructionPopup::discardPages(SendLetterData letter)
{
    letter.pages.clear();
    letter.nowPage = 1;
    return letter;
}

bool LetterMakeDestructionPopup::init(const SendLetterData& letter)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_letter = letter;
    PopupBase* frame = PopupBase::createTitlePopupBranchMini(
        " 確認 ", "はい", "いいえ", [this](engine::Ref*) { callbackYes(); },
        [this](engine::Ref* sender) { callbackNo(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    // Without a base node the popup still opens, just without its three lines of text.
    if (!base)
        return true;
    const float x = base->getContentSize().width / 2;
    // Each y is a height within the base: the first line stands 40 above the second, and the last
    // two, 20 apart, read as one question.
    const std::pair<const char*, float> lines[] = { { "編集中の内容は保存されません", 150 },
        { "手紙作成を終了しても", 110 }, { "よろしいですか？", 90 } };
    for (const auto& [text, y] : lines) {
        engine::Label* label = engine::Label::createWithTTF(text, LetterScreenParts::kFont, 12);
        label->setPosition(x, y);
        base->addChild(label);
    }
    return true;
}

void LetterMakeDestructionPopup::callbackYes()
{
    m_letter = discardPages(m_letter);
    LetterScreenParts::replaceRoot(LetterMakeStationalySelectScene::scene(m_letter));
}

void LetterMakeDestructionPopup::callbackNo(engine::Ref* sender) { popOnce(sender); }
