/*
 * Builds the steps of a text change and hands the text from one to the next by copy. Confirming
 * pushes the next scene while the earlier ones stay on the stack, so "no" on the check popup just
 * uncovers the edit popup with its text. The waiting scene sends the text and then settles how
 * many scenes go once it is in front again. Those counts rely on the stack order edit, check,
 * waiting, so adding or dropping a step means changing the popWhenBack() arguments too.
 */
#include "profile/screens/MyStatusTextChange.h"

#include "ui/MyStatusInputErrorPopup.h"

#include "core/Str.h"
#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"

#include <cstdio>

namespace {

bool isName(MyStatusTextFlow flow) { return flow == MyStatusTextFlow::Name; }

engine::Label* plainText(const std::string& text, float size, float width)
{
    // A height of 0 lets the label grow with its lines. Breaking without spaces is needed because
    // Japanese text has none to wrap at.
    engine::Label* label = engine::Label::createWithTTF(
        text, "FOT-RodinPro-B.otf", size, engine::Size(width, 0), engine::TextHAlignment::Left);
    label->setLineBreakWithoutSpace(true);
    label->setLineHeight(label->getLineHeight() * 0.6f);
    return label;
}

} // namespace

MyStatusTextFlowInfo MyStatusTextFlowInfo::of(MyStatusTextFlow flow)
{
    const Define define = DefineUtil::getDefine();
    if (isName(flow))
        return { "アバター名", define.DEF_USER_NAME_LENGTH_MIN, define.DEF_USER_NAME_LENGTH_MAX };
    return { "コメント", define.DEF_STATUS_COMMENT_LENGTH_MIN, define.DEF_STATUS_COMMENT_LENGTH_MAX };
}

std::string MyStatusTextFlowInfo::sceneName(MyStatusTextFlow flow, const char* step)
{
    return std::string(isName(flow) ? "MyStatusAvatarName" : "MyStatusComment") + step;
}

// --- The edit popup ---

MyScene* MyStatusTextChangePopup::scene(MyStatusTextFlow flow, const std::string& text)
{
    auto* layer = new MyStatusTextChangePopup();
    const std::string name = MyStatusTextFlowInfo::sceneName(flow, "ChangePopup");
    return namedSceneOver(layer, layer->init(flow, text), name.c_str());
}

bool MyStatusTextChangePopup::init(MyStatusTextFlow flow, const std::string& text)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_flow = flow;
    m_text = text;
    const bool name = isName(flow);
    const engine::Size size(300, name ? 250 : 280);
    PopupBase* frame = PopupBase::create(size, name ? "アバター名変更" : "コメント", "決定",
        [this](engine::Ref*) { callbackUpdate(); }, "やめる", [this](engine::Ref* sender) { callbackCancel(sender); },
        "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Label* caption = makeText(name ? "アバター名を変更します" : "コメントを変更します", 14);
    caption->setPosition(size.width / 2, size.height * 0.7f);
    frame->addChild(caption, 1);
    const MyStatusTextFlowInfo info = MyStatusTextFlowInfo::of(flow);
    char hint[96];
    // The buffer has room to spare: two 16-bit numbers take at most 10 digits, and in UTF-8 the
    // fixed text takes 36 bytes, so 47 with the terminator.
    std::snprintf(hint, sizeof hint, "%d〜%d文字で入力してください", info.min, info.max);
    engine::Label* hintLabel = makeText(hint, 10);
    hintLabel->setPosition(size.width / 2, size.height * (name ? 0.6f : 0.63f));
    frame->addChild(hintLabel, 1);
    m_box = MyEditBox::createNormalEditBox({ size.width * 0.8f, name ? 30.0f : 70.0f });
    if (!m_box)
        return false;
    m_box->setName("text_box");
    if (!name)
        m_box->setInputMode(MyEditBox::AnyText);
    // The box takes a few characters more than the hint allows: with a maximum of 10 it accepts
    // 15. Text that is too long can therefore be typed and sent, and comes back as an input error
    // instead of being cut off unseen.
    m_box->setMaxLength(static_cast<std::uint16_t>(info.max + kExtraLength));
    m_box->setText(m_text);
    // Set after the first setText(), so filling the box cannot reach the listener.
    m_box->setListener(this);
    m_box->setPosition(size.width / 2, size.height * 0.45f);
    frame->addChild(m_box, 1);
    return true;
}

std::string MyStatusTextChangePopup::returnedComment(const std::string& text)
{
    // Only exactly one space counts as empty. Two spaces, or a space with other text, go on to the
    // wrapping below.
    if (text == " " || text == "　")
        return "";
    const Define define = DefineUtil::getDefine();
    return Str::stringNumIndention(text, define.DEF_STATUS_COMMENT_LINE_LENGTH, define.DEF_STATUS_COMMENT_LINE_MAX);
}

void MyStatusTextChangePopup::callbackUpdate()
{
    // Neither length nor content is tested here; min and max serve only the hint, the box limit
    // and the error popup. If the check popup cannot be built, the edit popup stays as it is.
    if (MyScene* check = MyStatusTextCheckPopup::scene(m_flow, m_text, false))
        engine::Director::getInstance()->pushScene(check);
}

void MyStatusTextChangePopup::callbackCancel(engine::Ref* sender) { popOnce(sender); }

// m_text follows each reported change, so callbackUpdate() never has to ask the box.
void MyStatusTextChangePopup::onMyEditBoxTextChanged(MyEditBox*, const std::string& text) { m_text = text; }

void MyStatusTextChangePopup::onMyEditBoxReturn(MyEditBox* box)
{
    // A name stays as typed; only a comment is rewritten on return.
    if (isName(m_flow) || !box)
        return;
    // The wrapped text goes to both m_text and the box, so the player sees the line breaks that
    // will be sent.
    m_text = returnedComment(box->getText());
    box->setText(m_text);
}

void MyStatusTextChangePopup::onEndScaling()
{
    PopupBaseScene::onEndScaling();
    if (m_box)
        m_box->setText(m_text);
}

// --- The check and finished popups ---

MyScene* MyStatusTextCheckPopup::scene(MyStatusTextFlow flow, const std::string& text, bool finished)
{
    auto* layer = new MyStatusTextCheckPopup();
    const std::string name = MyStatusTextFlowInfo::sceneName(flow, finished ? "UpdateFinishedPopup" : "CheckPopup");
    return namedSceneOver(layer, layer->init(flow, text, finished), name.c_str());
}

bool MyStatusTextCheckPopup::init(MyStatusTextFlow flow, const std::string& text, bool finished)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_flow = flow;
    m_text = text;
    const auto yes = [this](engine::Ref*) { callbackYes(); };
    const auto close = [this](engine::Ref* sender) { popOnce(sender); };
    const bool name = isName(flow);
    PopupBase* frame = nullptr;
    // Finished popups get one closing button, questions get yes and no. Closing pops this popup
    // alone; after a finished one, the waiting scene underneath removes the rest.
    if (name && finished)
        frame = PopupBase::create(engine::Size(300, 250), "確認", "閉じる", close, "", nullptr, "", nullptr);
    else if (name)
        frame = PopupBase::create(engine::Size(300, 250), "確認", "はい", yes, "いいえ", close, "", nullptr);
    else if (finished)
        frame = PopupBase::createTitlePopupOpenMini("確認", "閉じる", close);
    else
        frame = PopupBase::createTitlePopupBranchMini("確認", "はい", "いいえ", yes, close);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    // Children are placed on the frame's base where it has one, so the size must come from that
    // same node.
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size size = base->getContentSize();
    const char* question = name ? (finished ? "アバター名を変更しました" : "このアバター名でよろしいですか？")
                                : (finished ? "コメントを変更しました" : "このコメントでよろしいですか？");
    engine::Label* questionLabel = makeText(question, 12);
    if (name) {
        const engine::Size bandSize(size.width * 0.9f, 25);
        engine::Scale9Sprite* band = Layout::makeDarkBrownBase(bandSize);
        // Laid out from the top edge down: on a base 250 high the band's top is at 171, its centre
        // at 158.5 and the question at 118, 28 below the band's lower edge.
        const float bandTop = size.height - 79;
        band->setPosition(size.width / 2, bandTop - bandSize.height / 2);
        base->addChild(band, 1);
        m_label = makeText(m_text, 12);
        m_label->setPosition(bandSize.width / 2, bandSize.height / 2);
        band->addChild(m_label);
        questionLabel->setPosition(size.width / 2, bandTop - bandSize.height - 28);
    } else {
        const engine::Size panel(size.width * 0.8f, 75);
        engine::Scale9Sprite* back = Layout::makeDarkBrownBase(panel);
        back->setPosition(size.width / 2, size.height * 0.6f);
        base->addChild(back, 1);
        m_label = plainText(m_text, 12, panel.width - 10);
        // Anchored at its top left corner, the comment starts 5 inside the panel and grows
        // downwards however many lines it has.
        m_label->setAnchorPoint({ 0, 1 });
        m_label->setPosition(5, panel.height - 5);
        back->addChild(m_label);
        questionLabel->setPosition(size.width / 2, size.height * 0.35f);
    }
    base->addChild(questionLabel, 1);
    return true;
}

void MyStatusTextCheckPopup::callbackYes()
{
    if (MyScene* wait = MyStatusTextUpdateScene::scene(m_flow, m_text))
        engine::Director::getInstance()->pushScene(wait);
}

// --- The waiting screen ---

MyScene* MyStatusTextUpdateScene::scene(MyStatusTextFlow flow, const std::string& text)
{
    auto* layer = new MyStatusTextUpdateScene();
    return sceneOf(layer, layer->init(flow, text), MyStatusTextFlowInfo::sceneName(flow, "UpdateScene"));
}

bool MyStatusTextUpdateScene::init(MyStatusTextFlow flow, const std::string& text)
{
    if (!StatusWaitScene::init())
        return false;
    m_flow = flow;
    m_text = text;
    return true;
}

void MyStatusTextUpdateScene::startConnect()
{
    // The line breaks are replaced only in the text being sent: "a\nb" goes out as "a#nb". m_text
    // keeps the real breaks, so the finished popup shows them and a retry starts from the same
    // text.
    if (isName(m_flow))
        startAvatarNameUpdate(m_text);
    else
        startCommentUpdate(Str::strReplace(m_text, "\n", "#n"));
}

void MyStatusTextUpdateScene::popWhenBack(int below)
{
    // The handler runs after this method has returned, hence the copy of the count. The loop
    // includes this scene itself: 1 pops the waiting and check scenes, 2 the edit popup as well.
    setPopImmediate([below] {
        engine::Director* director = engine::Director::getInstance();
        for (int i = 0; i <= below; ++i)
            director->popScene();
    });
}

void MyStatusTextUpdateScene::onError(std::int16_t code)
{
    engine::Director* director = engine::Director::getInstance();
    // Input errors offer no retry, since the same text would be sent again. Other codes, or an
    // input error whose popup cannot be built, fall through to the general error popup below.
    if (MyStatusInputErrorPopup::checkInputErrorCode(code)) {
        const MyStatusTextFlowInfo info = MyStatusTextFlowInfo::of(m_flow);
        if (MyScene* popup = MyStatusInputErrorPopup::scene(code, info.label, info.min, info.max)) {
            director->pushScene(popup);
            // Back to the edit popup, whose box still holds the text.
            popWhenBack(1);
            return;
        }
    }
    // The retry handler holds a reference, so this scene still exists when the error popup calls
    // it.
    const engine::RefPtr<MyStatusTextUpdateScene> self(this);
    director->pushScene(PopupError::scene(code, [self] { self->startConnect(); }));
}

void MyStatusTextUpdateScene::onFinished()
{
    if (MyScene* done = MyStatusTextCheckPopup::scene(m_flow, m_text, true))
        engine::Director::getInstance()->pushScene(done);
    // The check and edit popups go too: the status menu is in front again.
    popWhenBack(2);
}
