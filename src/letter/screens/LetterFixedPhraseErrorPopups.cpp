/*
 * Builds three notice popups, each a centred frame with one text and a single close button, and
 * each opened through its static scene(). There the layer is made, init() builds its content, and
 * both the layer and init()'s result go to namedSceneOver. The popups differ mainly in where the
 * button leads: the two about a length pop themselves off the scene stack, the one about refused
 * words goes down to the root scene. The limits in the two length texts come from Define.
 */
#include "letter/screens/LetterFixedPhraseErrorPopups.h"

#include "data/Define.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

namespace {

// The server's refusals ask the sized frame for 300 by 200; it makes them
// 216 high, its least.
PopupBase* refusalFrame(const PopupBase::Callback& close)
{
    return PopupBase::createPopupSizeSpecification({ 300, 200 }, " 確認 ", "閉じる", close, "", nullptr, "", nullptr);
}

} // namespace

std::string LetterFixedPhraseNameChangeErrorPopup::getText()
{
    // The limits are read at each call and not kept, so the text follows Define. With a minimum of
    // 1 and a maximum of 10 the first line reads "手紙定型文名は1〜10文字で".
    const Define define = DefineUtil::getDefine();
    return "手紙定型文名は" + std::to_string(define.DEF_LETTER_FIXED_PHRASE_NAME_LENGTH_MIN) + "〜"
        + std::to_string(define.DEF_LETTER_FIXED_PHRASE_NAME_LENGTH_MAX) + "文字で\n入力してください";
}

MyScene* LetterFixedPhraseNameChangeErrorPopup::scene()
{
    auto* layer = new LetterFixedPhraseNameChangeErrorPopup();
    return namedSceneOver(layer, layer->init(), "LetterFixedPhraseNameChangeErrorPopup");
}

bool LetterFixedPhraseNameChangeErrorPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createTitlePopupOpenVeryMini(
        " 確認 ", "閉じる", [this](engine::Ref* sender) { popOnce(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    // base can be null although the frame was accepted; the popup then opens without its text. The
    // label ends 5 above the place addCentredText gave it.
    if (engine::Label* text = base ? addCentredText(base, getText(), 12) : nullptr)
        text->setPositionY(text->getPositionY() + 5);
    return true;
}

std::string LetterMakeFixedPhraseErrorPopup::getText() { return "使用できない文字が\n含まれています"; }

MyScene* LetterMakeFixedPhraseErrorPopup::scene()
{
    auto* layer = new LetterMakeFixedPhraseErrorPopup();
    return namedSceneOver(layer, layer->init(), "LetterMakeFixedPhraseErrorPopup");
}

bool LetterMakeFixedPhraseErrorPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    engine::Node* base = nullptr;
    // The sender is dropped because the way to the root does not depend on what was touched.
    if (!setCentredFrame(refusalFrame([this](engine::Ref*) { callbackClose(); }), base))
        return false;
    if (engine::Label* text = addCentredText(base, getText(), 12))
        text->setTextColor(NamedColor::YELLOW_4B);
    return true;
}

// The list is the bottom scene while the player works with phrases.
void LetterMakeFixedPhraseErrorPopup::callbackClose() { engine::Director::getInstance()->popToRootScene(); }

std::string LetterMakeFixedPhraseWordCountErrorPopup::getText()
{
    const Define define = DefineUtil::getDefine();
    // Unlike the name's text, the unit stands after both numbers: 1 and 100 give "定型文は1文字〜100文字で".
    return "定型文は" + std::to_string(define.DEF_LETTER_FIXED_PHRASE_TEXT_LENGTH_MIN) + "文字〜"
        + std::to_string(define.DEF_LETTER_FIXED_PHRASE_TEXT_LENGTH_MAX) + "文字で\n入力してください";
}

MyScene* LetterMakeFixedPhraseWordCountErrorPopup::scene()
{
    auto* layer = new LetterMakeFixedPhraseWordCountErrorPopup();
    return namedSceneOver(layer, layer->init(), "LetterMakeFixedPhraseWordCountErrorPopup");
}

bool LetterMakeFixedPhraseWordCountErrorPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    engine::Node* base = nullptr;
    if (!setCentredFrame(refusalFrame([this](engine::Ref* sender) { callbackClose(sender); }), base))
        return false;
    if (engine::Label* text = addCentredText(base, getText(), 12))
        text->setTextColor(NamedColor::YELLOW_4B);
    return true;
}
