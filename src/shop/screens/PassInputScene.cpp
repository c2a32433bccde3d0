/*
 * Runs the change of the transfer password through a chain of popups. The input popup keeps the
 * typed text in m_pass and lends the confirmation a pointer to m_checkAnswer. Pushing the
 * confirmation also schedules connectStart, which reads that byte after the pop and sends the
 * request when it is not 0. The end of the request pushes the success popup. The rule popup stands
 * apart: it turns a return code into text lines and runs a function given by its caller.
 */
#include "shop/screens/PassInputScene.h"

#include "core/Str.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "data/UserData.h"
#include "login/requests/PassConnect.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
// The lengths are written out in this text and in kLengthRule, while the limits in force come from
// DefineUtil, so a change to those limits needs both texts changed too.
constexpr const char* kRuleText
    = "パスワードは予測しづらい８〜１２文字の\n数字と英大文字と英小文字を含む設定にし\nてください(a...z、A...Z、0...9)";
constexpr const char* kLengthRule = "・半角英数字８〜１２文字";
constexpr const char* kCharacterRule = "・数字と英大文字と英小文字を含む設定";

engine::Label* plainLabel(const std::string& text, float size)
{
    return engine::Label::createWithTTF(text, kFont, size);
}

void popScene()
{
    // Takes off the top scene, whichever it is, so a button handler may call this once per press
    // and only while its own popup is showing.
    engine::Director::getInstance()->popScene();
}

} // namespace

// --- The input popup ---

MyScene* PassInputScene::scene()
{
    auto* layer = new PassInputScene();
    // init runs while the arguments are evaluated, so namedSceneOver gets the layer together with
    // the result of its set-up.
    return namedSceneOver(layer, layer->init(), "PassInputScene");
}

bool PassInputScene::isLongEnough(const std::string& pass)
{
    // Tests the lower bound alone. The upper bound is the edit box's maximum length, and the mix
    // of digits and letters is not looked at here.
    return Str::getStringNum(pass) >= DefineUtil::getDefine().DEF_INPUT_PASS_MIN;
}

bool PassInputScene::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Emptied before exeCheck runs below, so the button starts disabled for any minimum above 0.
    m_pass.clear();
    m_checkAnswer = 0;
    m_frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 350), "データ引継ぎ", "決定",
        [this](engine::Ref*) { callBackCheckScene(); }, "やめる", [](engine::Ref*) { popScene(); }, "", nullptr);
    if (!m_frame)
        return false;
    setFrame(m_frame, visibleCentre());
    // Must follow the creation of m_frame, since exeCheck does nothing without it.
    exeCheck();
    engine::Node* base = m_frame->getBase();
    // Without a base there is nowhere to put the contents; the popup still counts as made, and
    // getEditBox returns null.
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();

    engine::Label* idTitle = plainLabel("引継ぎID", 15);
    idTitle->setAnchorPoint({ 0.5f, 1 });
    // The column is laid out downwards from here with top-edge anchors, so an element's y minus
    // its height is where the next may begin. On a base 350 high this title's top is at 350 - 44 -
    // 20 = 286.
    idTitle->setPosition(size.width / 2, size.height - 44 - 20);
    base->addChild(idTitle);
    engine::Scale9Sprite* idPlate = Layout::makeDarkBrownBase(engine::Size(size.width * 0.8f, 30));
    idPlate->setAnchorPoint({ 0.5f, 1 });
    idPlate->setPosition(size.width / 2, idTitle->getPositionY() - idTitle->getContentSize().height);
    base->addChild(idPlate);
    engine::Label* id = plainLabel(Str::intToCommaSeparateString(UserData::getInstance()->getOwnId()), 15);
    id->setPosition(idPlate->getContentSize().width / 2, idPlate->getContentSize().height / 2);
    idPlate->addChild(id);

    engine::Label* passTitle = plainLabel("パスワード", 15);
    passTitle->setAnchorPoint({ 0.5f, 1 });
    passTitle->setPosition(size.width / 2, idPlate->getPositionY() - idPlate->getContentSize().height - 10);
    base->addChild(passTitle);
    // Set before createEditBox, which places the box by this label and returns at once without it.
    m_passLabel = passTitle;
    createEditBox(kPlaceholder);

    engine::Scale9Sprite* rulePlate = Layout::makeDarkBrownBase(engine::Size(size.width * 0.8f, 60));
    rulePlate->setAnchorPoint({ 0.5f, 1 });
    // The 36 leaves room for the edit box: it starts 3 below the title and is 30 high, so it ends
    // at 33 and a gap of 3 remains.
    rulePlate->setPosition(size.width / 2, passTitle->getPositionY() - passTitle->getContentSize().height - 36);
    base->addChild(rulePlate);
    engine::Label* rule = makeText(kRuleText, 12);
    rule->setPosition(rulePlate->getContentSize().width / 2, rulePlate->getContentSize().height / 2);
    rulePlate->addChild(rule);
    return true;
}

MyEditBox* PassInputScene::getEditBox() const
{
    engine::Node* base = m_frame ? m_frame->getBase() : nullptr;
    // Looked up by tag instead of kept in a field, so no pointer goes stale when createEditBox
    // replaces the box.
    return base ? dynamic_cast<MyEditBox*>(base->getChildByTag(kEditBoxTag)) : nullptr;
}

void PassInputScene::createEditBox(const std::string& placeholder)
{
    engine::Node* base = m_frame ? m_frame->getBase() : nullptr;
    if (!base || !m_passLabel)
        return;
    // Makes a repeated call replace the box, leaving one child under the tag that getEditBox
    // searches for.
    base->removeChildByTag(kEditBoxTag);
    const engine::Size size = base->getContentSize();
    MyEditBox* box = MyEditBox::createNormalEditBox(engine::Size(size.width * 0.8f, 30));
    if (!box)
        return;
    box->setInputMode(MyEditBox::SingleLine);
    box->setMaxLength(DefineUtil::getDefine().DEF_INPUT_PASS_MAX);
    box->setPlaceHolder(placeholder, 10, NamedColor::WHITE);
    // Puts the typed text back into a rebuilt box; on the first call m_pass is empty.
    box->setText(m_pass, 10, NamedColor::WHITE);
    if (engine::ui::EditBox* engineBox = box->getEditBox())
        engineBox->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    box->setListener(this);
    box->setAnchorPoint({ 0.5f, 1 });
    box->setPosition(size.width / 2, m_passLabel->getPositionY() - m_passLabel->getContentSize().height - 3);
    base->addChild(box, 0, kEditBoxTag);
}

void PassInputScene::exeCheck()
{
    // The button follows m_pass, not the box, so this has to run after every change of m_pass.
    if (m_frame)
        m_frame->setYesButtonEnable(isLongEnough(m_pass));
}

void PassInputScene::onMyEditBoxTextChanged(MyEditBox*, const std::string& text)
{
    // The length check, the confirmation and the request all read this copy and never ask the box.
    m_pass = text;
    exeCheck();
}

void PassInputScene::callBackCheckScene()
{
    // Tested again so that the step does not depend on the button's state alone.
    if (!isLongEnough(m_pass))
        return;
    // Clears an earlier answer. If the confirmation goes away without either button, the byte
    // stays 0 and counts as a no.
    m_checkAnswer = 0;
    MyScene* check = PassInputCheckScene::scene(m_pass, &m_checkAnswer);
    if (!check)
        return;
    // The pushed scene leaves this one on the director's stack, so the address of m_checkAnswer
    // stays valid while the confirmation shows.
    engine::Director::getInstance()->pushScene(check);
    // The scheduler stands still under the confirmation: this runs once it has gone.
    scheduleOnce([this](float) { connectStart(); }, 0, kConnectStartKey);
}

void PassInputScene::connectStart()
{
    if (m_checkAnswer == 0)
        return;
    // Used up here, so one "はい" leads to at most one request.
    m_checkAnswer = 0;
    PassConnect* request = PassConnect::create();
    if (!request)
        return;
    request->setPass(m_pass);
    request->setEndRemoveFlg(true);
    // Captures nothing, so the callback does not depend on this popup's fields.
    request->setOnFinishedUpdate([] {
        if (MyScene* end = PassInputEndPopup::scene())
            engine::Director::getInstance()->pushScene(end);
    });
    // Made a child before connecting, so the node tree holds the request while it runs.
    addChild(request);
    request->connect();
}

// --- The confirmation ---

MyScene* PassInputCheckScene::scene(const std::string& pass, std::uint8_t* answer)
{
    auto* layer = new PassInputCheckScene();
    return namedSceneOver(layer, layer->init(pass, answer), "PassInputCheckScene");
}

bool PassInputCheckScene::init(const std::string& pass, std::uint8_t* answer)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_answer = answer;
    // Both button handlers take a copy of this lambda, because the local one ends with init. The
    // byte is written before the pop, and a null answer pointer just means that nothing is
    // recorded.
    const auto reply = [this](std::uint8_t value) {
        if (m_answer)
            *m_answer = value;
        popScene();
    };
    PopupBase* frame = PopupBase::createTitlePopupBranchMini(
        " 確認 ", "はい", "いいえ", [reply](engine::Ref*) { reply(1); }, [reply](engine::Ref*) { reply(0); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    const float middle = size.height / 2;
    engine::Label* head = plainLabel("パスワードを変更します", 16);
    head->setPosition(size.width / 2, middle + 30);
    base->addChild(head);
    engine::Scale9Sprite* plate = Layout::makeDarkBrownBase(engine::Size(size.width * 0.7f, 20));
    plate->setPosition(size.width / 2, middle + 10);
    base->addChild(plate);
    // The password the player has just typed, shown on purpose to be checked.
    engine::Label* typed = plainLabel(pass, 14);
    typed->setTextColor(NamedColor::YELLOW_4B);
    typed->setPosition(size.width / 2, middle + 4);
    // Added after the plate, so the text is drawn over it.
    base->addChild(typed);
    engine::Label* question = plainLabel("本当によろしいですか？", 12);
    question->setPosition(size.width / 2, middle - 30);
    base->addChild(question);
    return true;
}

// --- The rule popup ---

std::vector<std::string> PassInputErrorScene::ruleLines(std::int16_t code)
{
    // The result has at most two lines, the length rule ahead of the character rule, and init's
    // placing relies on that.
    const auto codes = DefineCodeUtil::getDefine();
    if (code == codes.DEF_RETURN_CODE_ERROR_PASS_INPUT_NOT_ENOUGH)
        return { kLengthRule };
    if (code == codes.DEF_RETURN_CODE_ERROR_PASS_INPUT_OTHER)
        return { kCharacterRule };
    if (code == codes.DEF_RETURN_CODE_ERROR_PASS_INPUT_ALL)
        return { kLengthRule, kCharacterRule };
    return {};
}

MyScene* PassInputErrorScene::scene(std::int16_t code, std::function<void()> close)
{
    auto* layer = new PassInputErrorScene();
    layer->m_close = std::move(close);
    return namedSceneOver(layer, layer->init(code), "PassInputErrorScene");
}

bool PassInputErrorScene::init(std::int16_t code)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createTitlePopupOpenMini(" 確認 ", "閉じる", [this](engine::Ref*) {
        // A copy: the close may end the request that made this popup.
        std::function<void()> close = m_close;
        // An empty function is allowed and the popup then simply closes. A given one must not pop
        // this popup itself, as the pop below would then take the scene underneath as well.
        if (close)
            close();
        popScene();
    });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    const float middle = size.height / 2;
    const std::vector<std::string> lines = ruleLines(code);
    // Half the room between the two parts of the sentence. With two rules the parts sit at +30 and
    // -35 around the middle and the rules at +10 and -10; with one rule, or none, the parts sit at
    // +20 and -25 and a single rule at 0.
    const float spacing = lines.size() > 1 ? 30 : 20;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        engine::Label* line = plainLabel(lines[i], 12);
        line->setTextColor(NamedColor::YELLOW_4B);
        // Handles two lines at most: a third would also get -10 and cover the second.
        const float offset = lines.size() > 1 ? (i == 0 ? 10.0f : -10.0f) : 0.0f;
        line->setPosition(size.width / 2, middle + offset);
        base->addChild(line);
    }
    // This label, the rule lines and the label below read from top to bottom as one sentence.
    engine::Label* before = plainLabel("パスワードは", 16);
    before->setPosition(size.width / 2, middle + spacing);
    base->addChild(before);
    engine::Label* after = plainLabel("で入力してください", 16);
    after->setPosition(size.width / 2, middle - spacing - 5);
    base->addChild(after);
    return true;
}

// --- The success popup ---

MyScene* PassInputEndPopup::scene()
{
    auto* layer = new PassInputEndPopup();
    return namedSceneOver(layer, layer->init(), "PassInputEndPopup");
}

bool PassInputEndPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Only the first button gets a label and a handler; the other two are passed as empty text and
    // null.
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 180), "確認", "閉じる",
        [](engine::Ref*) { popScene(); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    // The text is optional: without a base the popup still opens with its frame and button.
    if (engine::Node* base = frame->getBase()) {
        engine::Label* text = makeText("パスワードを変更しました", 12);
        text->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2 + 4);
        base->addChild(text);
    }
    return true;
}
