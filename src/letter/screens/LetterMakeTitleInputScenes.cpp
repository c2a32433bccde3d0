/*
 * Carries a letter through two popups, the second pushed over the first: the subject is typed and
 * checked, then the letter is confirmed and sent. Each popup holds its own copy of the letter, so
 * the subject travels by passing m_letter to the next scene. Text changes run through
 * subjectChanged, whose verdict decides whether the confirmation may open. A finished request and
 * the tutorial both end in callBackSectionEnd, while a failed request puts the editor back as the
 * root scene.
 */
#include "letter/screens/LetterMakeTitleInputScenes.h"

#include "letter/data/LetterAdvScript.h"
#include "letter/data/LetterPageRules.h"
#include "letter/requests/LetterSendConnect.h"
#include "letter/screens/LetterMakeEditTopScene.h"
#include "letter/screens/LetterScreenParts.h"

#include "data/Define.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

namespace {

// Seven characters, which must lie within the Define's subject limits: otherwise the filled-in
// subject would leave "決定" disabled, and the tutorial has no way back from this popup.
constexpr const char* kTutorialSubject = "はじめまして！";

} // namespace

// ---- The subject ----

MyScene* LetterMakeTitleInputScene::scene(const SendLetterData& letter)
{
    auto* layer = new LetterMakeTitleInputScene();
    return namedSceneOver(layer, layer->init(letter), "LetterMakeTitleInputScene");
}

bool LetterMakeTitleInputScene::init(const SendLetterData& letter)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_letter = letter;
    const engine::Size size(300, 250);
    PopupBase* frame = PopupBase::createPopupSizeSpecification(size, " 件名入力 ", "決定",
        [this](engine::Ref*) { callBackConnect(); }, "やめる", [this](engine::Ref* sender) { callBackPopScene(sender); },
        "", nullptr);
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    engine::Node* target = base ? base : frame;
    m_body = base;
    m_yes = frame->getYesButton();
    if (m_yes) {
        // The shade lies one level above the yes button and is kept as a member, because
        // subjectChanged switches it through its opacity. It has to exist before the first check
        // at the end of init.
        engine::Scale9Sprite* shade = Layout::makeClearBtn(m_yes->getContentSize());
        shade->setPosition(m_yes->getPosition());
        m_yes->getParent()->addChild(shade, m_yes->getLocalZOrder() + 1);
        m_shade = shade;
    }
    const Define define = DefineUtil::getDefine();
    engine::Label* caption = makeText(std::to_string(define.DEF_LETTER_TITLE_NAME_LENGTH_MIN) + "〜"
            + std::to_string(define.DEF_LETTER_TITLE_NAME_LENGTH_MAX) + "文字で入力してください",
        10);
    caption->setTextColor(NamedColor::YELLOW_4B);
    caption->setPosition(size.width / 2, size.height / 2 - 20);
    target->addChild(caption, 1);
    if (!LetterScreenParts::tutorialDone())
        m_letter.title = kTutorialSubject;
    m_box = MyEditBox::createNormalEditBox({ size.width * 0.8f, 30 });
    if (!m_box)
        return false;
    m_box->setName("title_box");
    // Five over the limit, so that too long a subject can be typed and is then refused instead of
    // being cut off: with a maximum of 20 the box takes 25, and lengths 21 to 25 leave the button
    // disabled.
    m_box->setMaxLength(static_cast<std::uint16_t>(define.DEF_LETTER_TITLE_NAME_LENGTH_MAX + 5));
    m_box->setText(m_letter.title);
    m_box->setListener(this);
    m_box->setPosition(size.width / 2, size.height / 2 + 15);
    target->addChild(m_box, 1);
    // The text was set before the listener was attached, so the first verdict and the shade's
    // first state are made here.
    subjectChanged(m_letter.title);
    return true;
}

// The title is stored even when it is invalid: m_valid describes the title held in m_letter, and
// callBackConnect relies on the two matching.
void LetterMakeTitleInputScene::subjectChanged(const std::string& text)
{
    const Define define = DefineUtil::getDefine();
    m_letter.title = text;
    m_valid = LetterPageRules::subjectValid(
        text, define.DEF_LETTER_TITLE_NAME_LENGTH_MIN, define.DEF_LETTER_TITLE_NAME_LENGTH_MAX);
    if (m_shade)
        m_shade->setOpacity(m_valid ? 0 : 255);
}

void LetterMakeTitleInputScene::onMyEditBoxTextChanged(MyEditBox*, const std::string& text) { subjectChanged(text); }

// The tour waits until the popup has finished scaling. A layer already held in m_tour means the
// tour was opened before, so a repeated call does nothing.
void LetterMakeTitleInputScene::onEndScaling()
{
    PopupBaseScene::onEndScaling();
    if (m_tour.overlay.layer || LetterScreenParts::tutorialDone())
        return;
    LetterScreenParts::openPopupTourToYes(this, 12, m_body, m_yes, m_tour);
}

void LetterMakeTitleInputScene::callBackConnect()
{
    if (!m_valid)
        return;
    if (MyScene* check = LetterMakeTitleInputCheckPopup::scene(m_letter))
        engine::Director::getInstance()->pushScene(check);
}

void LetterMakeTitleInputScene::callBackPopScene(engine::Ref* sender)
{
    if (LetterScreenParts::tutorialDone())
        popOnce(sender);
}

// ---- The send confirmation ----

MyScene* LetterMakeTitleInputCheckPopup::scene(const SendLetterData& letter)
{
    auto* layer = new LetterMakeTitleInputCheckPopup();
    return namedSceneOver(layer, layer->init(letter), "LetterMakeTitleInputCheckPopup");
}

bool LetterMakeTitleInputCheckPopup::init(const SendLetterData& letter)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_letter = letter;
    PopupBase* frame = PopupBase::createTitlePopupBranchMini(" 送信確認 ", "はい", "いいえ",
        [this](engine::Ref*) { callBackConnect(); }, [this](engine::Ref* sender) { callBackPopScene(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    // A frame without a base still counts as success, but shows neither the subject nor the
    // warnings and starts no tour.
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    const float cx = size.width / 2;
    const float cy = size.height / 2;
    engine::Scale9Sprite* plate = Layout::makeDarkBrownBase(engine::Size(size.width * 0.9f, 25));
    plate->setPosition(cx, cy + 22);
    base->addChild(plate, 1);
    struct Line {
        std::string text;
        float size;
        float dy;
        bool yellow;
    };
    // dy is measured upwards from the base's centre: on a base 200 high the heading stands at 151,
    // the subject at 120 on its plate at 122, and the last warning at 70.
    const Line lines[] = { { "件名", 16, 51, false }, { m_letter.title, 14, 20, false },
        { "この内容で手紙を送信しますか？", 12, -20, false }, { "※一度送信すると取り消せません", 12, -30, true } };
    for (const Line& line : lines) {
        engine::Label* label = makeText(line.text, line.size);
        if (line.yellow)
            label->setTextColor(NamedColor::YELLOW_4B);
        label->setPosition(cx, cy + line.dy);
        base->addChild(label, 2);
    }
    if (!LetterScreenParts::tutorialDone()) {
        m_overlay = NpcTourWindow::createOverlay();
        engine::Node* yes = base->getChildByName("yButton");
        if (!yes)
            yes = frame->getYesButton();
        if (m_overlay.layer && yes) {
            addChild(m_overlay.layer, 10);
            m_overlay.layer->setVisible(true);
            m_overlay.layer->floatNode(yes, 0);
            scheduleOnce(
                [this, yes](float) {
                    if (m_overlay.finger) {
                        m_overlay.finger->setVisible(true);
                        m_overlay.finger->setPointMove(yes, 225, 10, false, 0);
                    }
                },
                0.2f, "tutorial_finger");
        }
    }
    return true;
}

void LetterMakeTitleInputCheckPopup::callBackConnect()
{
    if (!LetterScreenParts::tutorialDone()) {
        callBackSectionEnd();
        return;
    }
    // One send at a time: the protocol cannot tell a second send from a
    // retry, so a second tap while the first is under way sends nothing.
    if (m_sent)
        return;
    // Set before the request is created and taken back only when creation fails. Both outcomes of
    // a started send lead on to the editor, so neither resets it.
    m_sent = true;
    LetterSendConnect* request = LetterSendConnect::create();
    if (!request) {
        m_sent = false;
        return;
    }
    addChild(request);
    request->setEndRemoveFlg(true);
    // Copied before the script is built from m_letter, so that the request's letter data and the
    // error path hold the letter as it stood here. The error callback captures this copy and not
    // the popup.
    const SendLetterData unescaped = m_letter;
    request->setSendLetterData(unescaped);
    request->setContent(LetterAdvScript::makeSendLetterAdvScrit(m_letter));
    request->setRecieveOwnId(m_letter.recieveOwnId);
    request->setRecieveAvatarId(m_letter.recieveAvatarId);
    request->setItemId(m_letter.itemId);
    request->setTitle(m_letter.title);
    request->setCheckContent(LetterPageRules::checkContent(m_letter));
    request->setOnFinishedUpdate([this] {
        m_request = nullptr;
        callBackSectionEnd();
    });
    // A send given up after its retry keeps the letter: back to the editor
    // with every page, the subject and each choice as they were.
    request->setOnErr([unescaped] { LetterScreenParts::replaceRoot(LetterMakeEditTopScene::scene(unescaped, 0)); });
    // Stored before connect, so that a finish callback running inside connect would still leave
    // the member null.
    m_request = request;
    request->connect();
}

// Unlike the subject popup's back, this one also works during the tutorial.
void LetterMakeTitleInputCheckPopup::callBackPopScene(engine::Ref* sender) { popOnce(sender); }

// kEntrySent tells the editor that it is entered after a send; the tutorial passes it too,
// although nothing was sent.
void LetterMakeTitleInputCheckPopup::callBackSectionEnd()
{
    if (MyScene* editor = LetterMakeEditTopScene::scene(m_letter, LetterMakeEditTopScene::kEntrySent))
        engine::Director::getInstance()->replaceScene(editor);
}
