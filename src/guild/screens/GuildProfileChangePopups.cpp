/*
 * Lets the master change the guild's name or comment in three steps: an input popup, a
 * confirmation and an end notice. Each step is pushed over the one before, so "いいえ" in a
 * confirmation returns to the typed text. The text is passed along as a string: the input popup
 * keeps it in m_text, the confirmation stores its own copy, shows it and puts it in the request.
 * Only when the request is done is the end notice pushed, and closing that notice drops the whole
 * stack for a new master menu.
 */
#include "guild/screens/GuildProfileChangePopups.h"

#include "guild/data/GuildMainData.h"
#include "guild/requests/GuildManageConnects.h"
#include "guild/screens/GuildManagementScenes.h"
#include "guild/screens/GuildReturn.h"

#include "core/Str.h"
#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

#include <cstdio>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kWidth = 300;

// Accepts null, so the result of a scene() call can be passed straight in; nothing is pushed then.
void push(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

// The flow's scenes dropped under a new master menu.
void toNewMasterMenu()
{
    // The new menu is made first: if that fails, the present scenes are kept.
    if (MyScene* menu = GuildManagementMasterScene::scene())
        engine::Director::getInstance()->replaceRootScene(menu);
}

engine::Label* text(const std::string& content, float size)
{
    return engine::Label::createWithTTF(content, kFont, size);
}

// A dark brown panel of the share of the base's width, its top `top` below
// the base's top, the text centred in it.
engine::Scale9Sprite* addTextPanel(engine::Node* base, const std::string& shown, float share, float top)
{
    const engine::Size size = base->getContentSize();
    engine::Scale9Sprite* panel = Layout::makeDarkBrownBase(engine::Size(size.width * share, 25));
    // The position is the panel's middle, so half its height is added to top: with 79 and a height
    // of 25 the middle lies 91.5 below the base's top.
    panel->setPosition(size.width / 2, size.height - top - panel->getContentSize().height / 2);
    base->addChild(panel);
    engine::Label* label = text(shown, 12);
    label->setPosition(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
    panel->addChild(label);
    return panel;
}

// The node above must be a child of the same base and placed by its middle, since half its height
// is taken off to find its lower edge. A 25 high panel whose top is at 79 ends at 104, so a gap of
// 28 starts the text 132 below the base's top.
void addUnder(engine::Node* base, const engine::Node* above, const std::string& content, float gap)
{
    engine::Label* label = text(content, 12);
    label->setAnchorPoint({ 0.5f, 1 });
    label->setPosition(base->getContentSize().width / 2,
        above->getPositionY() - above->getContentSize().height / 2 - gap);
    base->addChild(label);
}

} // namespace

// --- The name ---

MyScene* GuildNameChangePopup::scene()
{
    auto* popup = new GuildNameChangePopup();
    return namedSceneOver(popup, popup->init(), "GuildNameChangePopup");
}

bool GuildNameChangePopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Starts from the present name, so "はい" without any typing carries that name on to the
    // confirmation.
    m_text = GuildMainData::getInstance()->getData().guild_name;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(kWidth, 250), "ギルド名変更", "はい",
        [this](engine::Ref* button) { callbackYes(button); }, "いいえ",
        [this](engine::Ref* button) { callbackNo(button); }, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    if (!base)
        return true;
    const Define define = DefineUtil::getDefine();
    char message[200];
    // The limits shown come from the same Define as the box's limit below, so the two change
    // together. The text is cut at the buffer's size, its closing zero included.
    std::snprintf(message, sizeof message, "ギルド名を変更します\n%d文字〜%d文字以内で入力してください",
        static_cast<int>(define.DEF_GUILD_NAME_LENGTH_MIN), static_cast<int>(define.DEF_GUILD_NAME_LENGTH_MAX));
    engine::Label* label = makeText(message, 12);
    // Anchored at its top edge, the label grows downwards, and the box below is placed from its
    // height; a longer message pushes the box down instead of running into it.
    label->setAnchorPoint({ 0.5f, 1 });
    label->setPosition(base->getContentSize().width / 2, base->getContentSize().height - 78);
    base->addChild(label);
    if (MyEditBox* box = MyEditBox::createNormalEditBox(engine::Size(200, 30))) {
        // The box's own limit is 2 above the maximum in the message: a maximum of 10 sets 12.
        box->setMaxLength(static_cast<std::uint16_t>(define.DEF_GUILD_NAME_LENGTH_MAX + 2));
        box->setText(m_text);
        box->setPlaceHolder("ギルド名を入力してください", 10, NamedColor::WHITE);
        box->setListener(this);
        box->setAnchorPoint({ 0.5f, 1 });
        box->setPosition(base->getContentSize().width / 2, label->getPositionY() - label->getContentSize().height - 10);
        base->addChild(box);
    }
    return true;
}

// callbackYes reads m_text and not the box, so each change has to be stored here.
void GuildNameChangePopup::onMyEditBoxTextChanged(MyEditBox* /*box*/, const std::string& typed) { m_text = typed; }

void GuildNameChangePopup::callbackYes(engine::Ref* /*button*/) { push(GuildNameChangeCheckPopup::scene(this, m_text)); }

void GuildNameChangePopup::callbackNo(engine::Ref* button) { popOnce(button); }

// --- The comment ---

std::string GuildCommentChangePopup::commectEncode(const std::string& comment)
{
    // Breaks the comment into lines by the two limits from Define. What lies beyond the last line
    // is lost, so rewrap asks showFit first and comes here only with a text that fits.
    const Define define = DefineUtil::getDefine();
    return Str::stringNumIndention(comment, static_cast<int>(define.DEF_GUILD_COMMENT_LINE_LENGTH),
        static_cast<int>(define.DEF_GUILD_COMMENT_LINE_MAX));
}

MyScene* GuildCommentChangePopup::scene()
{
    auto* popup = new GuildCommentChangePopup();
    return namedSceneOver(popup, popup->init(), "GuildCommentChangePopup");
}

bool GuildCommentChangePopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    const engine::Size size(kWidth, 280);
    // The frame is made without buttons because this popup places its own two below. On a base 300
    // wide their x positions are 213 and 87, equally far from the middle.
    PopupBase* frame
        = PopupBase::createPopupSizeSpecification(size, "ギルドコメント変更", "", nullptr, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    if (!base)
        return true;
    const engine::Size baseSize = base->getContentSize();
    frame->addYesButton(engine::Vec2(0.71f * baseSize.width, 56), "決定",
        [this](engine::Ref* button) { callbackUpdate(button); }, false);
    // The button added last takes the back key.
    frame->addNoButton(engine::Vec2(0.29f * baseSize.width, 56), "やめる",
        [this](engine::Ref* button) { callbackCancel(button); }, false);
    engine::Label* title = text("ギルドコメントを変更します", 14);
    title->setPosition(baseSize.width / 2, 0.7f * baseSize.height);
    base->addChild(title);
    const Define define = DefineUtil::getDefine();
    char hint[120];
    std::snprintf(hint, sizeof hint, "%d〜%d文字で入力してください",
        static_cast<int>(define.DEF_GUILD_COMMENT_LENGTH_MIN), static_cast<int>(define.DEF_GUILD_COMMENT_LENGTH_MAX));
    engine::Label* limits = text(hint, 10);
    limits->setPosition(baseSize.width / 2, 0.63f * baseSize.height);
    base->addChild(limits);
    // The box is kept as a member because its text is written again after init; each use allows
    // for a box that could not be made.
    m_box = MyEditBox::createNormalEditBox(engine::Size(0.8f * baseSize.width, 80));
    if (m_box) {
        m_box->setInputMode(MyEditBox::AnyText);
        m_box->setMaxLength(static_cast<std::uint16_t>(define.DEF_GUILD_COMMENT_LENGTH_MAX + 5));
        m_box->setFontSize(8);
        m_box->setListener(this);
        m_box->setPosition(baseSize.width / 2, 0.45f * baseSize.height);
        base->addChild(m_box);
    }
    char limit[120];
    std::snprintf(limit, sizeof limit, "1行%d文字・%d行までにしてください",
        static_cast<int>(define.DEF_GUILD_COMMENT_LINE_LENGTH), static_cast<int>(define.DEF_GUILD_COMMENT_LINE_MAX));
    m_overflow = text(limit, 9);
    m_overflow->setTextColor(NamedColor::RED_4B);
    // The 40 is half the box's height of 80 and the 8 is the distance below its lower edge, so a
    // change to the box's height has to be made here too.
    m_overflow->setPosition(baseSize.width / 2, 0.45f * baseSize.height - 40 - 8);
    m_overflow->setVisible(false);
    base->addChild(m_overflow);
    // Must come after m_overflow has been created: rewrap goes through showFit, which shows or
    // hides that label. The box then gets m_text, the result of the wrapping, rather than the
    // stored comment.
    rewrap(GuildMainData::getInstance()->getData().guild_comment);
    if (m_box)
        m_box->setText(m_text);
    return true;
}

// Answers whether wrapping keeps the whole text and sets the red limit line to match, so the line
// and the decision cannot differ. Before the label exists only the answer is given.
bool GuildCommentChangePopup::showFit(const std::string& typed)
{
    const Define define = DefineUtil::getDefine();
    const bool fits = Str::stringNumIndentionKeepsAll(typed, static_cast<int>(define.DEF_GUILD_COMMENT_LINE_LENGTH),
        static_cast<int>(define.DEF_GUILD_COMMENT_LINE_MAX));
    if (m_overflow)
        m_overflow->setVisible(!fits);
    return fits;
}

// Changes m_text and the limit line but not the box, so init and onMyEditBoxReturn write m_text
// back to the box afterwards.
void GuildCommentChangePopup::rewrap(const std::string& typed)
{
    // A text beyond the lines is kept as typed and the limit shown: the
    // re-wrap would drop its end without a word.
    m_text = showFit(typed) ? commectEncode(typed) : typed;
}

bool GuildCommentChangePopup::isOverflowShown() const { return m_overflow && m_overflow->isVisible(); }

// During typing the text is stored as it stands; wrapping and the limit line wait for
// onMyEditBoxReturn.
void GuildCommentChangePopup::onMyEditBoxTextChanged(MyEditBox* /*box*/, const std::string& typed) { m_text = typed; }

void GuildCommentChangePopup::onMyEditBoxReturn(MyEditBox* box)
{
    if (!box)
        return;
    // Writing the result back shows the player the line breaks that were put in. A text that does
    // not fit comes back as typed, with the limit line visible.
    rewrap(box->getText());
    box->setText(m_text);
}

void GuildCommentChangePopup::onEndScaling()
{
    // The base class handles the end of the scaling first; then the box is given the current text
    // once more.
    PopupBaseScene::onEndScaling();
    if (m_box)
        m_box->setText(m_text);
}

// A press with too long a text leaves this popup in front with the limit line shown, because
// showFit sets that line on each call.
void GuildCommentChangePopup::callbackUpdate(engine::Ref* /*button*/)
{
    // Only a text that fits its lines goes on to be sent.
    if (!showFit(m_text))
        return;
    push(GuildCommentChangeCheckPopup::scene(m_text));
}

void GuildCommentChangePopup::callbackCancel(engine::Ref* button) { popOnce(button); }

// --- The confirmations ---

engine::Node* GuildTextChangeCheckPopup::initCheck(
    const std::string& title, const std::string& shown, float panelShare, float panelHeight, float panelTop)
{
    // Null has two meanings for the callers: no frame could be built, or the frame is set but has
    // no base to put the panel on. They tell the two apart by getPopupNode.
    if (!PopupBaseScene::init(nullptr))
        return nullptr;
    // The subclasses build their request from this copy, so what is sent is the text that was
    // passed in to be shown.
    m_text = shown;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(kWidth, 250), title, "はい",
        [this](engine::Ref* button) { callbackYes(button); }, "いいえ",
        [this](engine::Ref* button) { callbackNo(button); }, "", nullptr);
    if (!frame)
        return nullptr;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    if (!base)
        return nullptr;
    const engine::Size size = base->getContentSize();
    engine::Scale9Sprite* panel = Layout::makeDarkBrownBase(engine::Size(size.width * panelShare, panelHeight));
    panel->setPosition(size.width / 2, size.height - panelTop - panelHeight / 2);
    base->addChild(panel);
    return panel;
}

bool GuildTextChangeCheckPopup::isSending() const
{
    // A request leaves its parent when it ends, the guild notice included.
    return m_request && m_request->getParent() != nullptr;
}

void GuildTextChangeCheckPopup::callbackYes(engine::Ref* /*button*/)
{
    if (isSending())
        return;
    // The subclass makes and fills the request; null sends nothing and leaves the popup ready for
    // another press.
    ConnectBase* request = makeRequest();
    if (!request)
        return;
    m_request = request;
    // The callback uses this popup when the answer arrives, so the popup must still exist then.
    // callbackNo helps to keep it by doing nothing while the request runs.
    GuildReturn::send(this, request, [this] { push(makeEnd()); });
}

void GuildTextChangeCheckPopup::callbackNo(engine::Ref* button)
{
    if (!isSending())
        popOnce(button);
}

MyScene* GuildNameChangeCheckPopup::scene(engine::Node* /*layer*/, const std::string& name)
{
    // The running screen is the input popup the name was typed in.
    auto* popup = new GuildNameChangeCheckPopup();
    return namedSceneOver(popup, popup->init(name), "GuildNameChangeCheckPopup");
}

bool GuildNameChangeCheckPopup::init(const std::string& name)
{
    engine::Node* panel = initCheck("確認", name, 0.9f, 25, 79);
    // With a frame but no base the popup still opens, without the name and the question; with no
    // frame init fails.
    if (!panel)
        return getPopupNode() != nullptr;
    engine::Label* label = text(name, 12);
    label->setPosition(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
    panel->addChild(label);
    // initCheck put the panel on the frame's base, so the panel's parent is that base and the
    // question is placed in its coordinates.
    addUnder(panel->getParent(), panel, "このギルド名でよろしいですか？", 28);
    return true;
}

ConnectBase* GuildNameChangeCheckPopup::makeRequest()
{
    GuildNameChangeConnect* request = GuildNameChangeConnect::create();
    if (request)
        request->setGuildName(m_text);
    return request;
}

// The end notice shows the same name that went into the request.
MyScene* GuildNameChangeCheckPopup::makeEnd() { return GuildNameChangeEndPopup::scene(m_text); }

MyScene* GuildCommentChangeCheckPopup::scene(const std::string& comment)
{
    auto* popup = new GuildCommentChangeCheckPopup();
    return namedSceneOver(popup, popup->init(comment), "GuildCommentChangeCheckPopup");
}

bool GuildCommentChangeCheckPopup::init(const std::string& comment)
{
    // The top of 0 is only a placeholder here: the panel is moved below so that its middle lies at
    // 60% of the base's height.
    engine::Node* panel = initCheck("ギルドコメント", comment, 0.8f, 75, 0);
    if (!panel)
        return getPopupNode() != nullptr;
    engine::Node* base = panel->getParent();
    const engine::Size size = base->getContentSize();
    panel->setPosition(size.width / 2, 0.6f * size.height);
    const engine::Size panelSize = panel->getContentSize();
    engine::Label* label = text(comment, 8.5f);
    label->setAlignment(engine::TextHAlignment::Left);
    label->setLineHeight(label->getLineHeight() * 0.6f);
    // Japanese text has few spaces to break at, so a line may break between any letters. The width
    // leaves 5 free on each side: a base 300 wide gives a panel of 240 and lines of at most 230.
    label->setLineBreakWithoutSpace(true);
    label->setMaxLineWidth(panelSize.width - 10);
    // Anchored at its top left corner, the comment starts 5 inside the panel's corner and grows
    // downwards with each line.
    label->setAnchorPoint({ 0, 1 });
    label->setPosition(5, panelSize.height - 5);
    panel->addChild(label);
    engine::Label* question = text("このコメントでよろしいですか？", 12);
    question->setPosition(size.width / 2, 0.35f * size.height);
    base->addChild(question);
    return true;
}

ConnectBase* GuildCommentChangeCheckPopup::makeRequest()
{
    GuildCommentChangeConnect* request = GuildCommentChangeConnect::create();
    if (request)
        request->setGuildComment(m_text);
    return request;
}

MyScene* GuildCommentChangeCheckPopup::makeEnd() { return GuildCommentChangeEndPopup::scene(); }

// --- The ends ---

MyScene* GuildNameChangeEndPopup::scene(const std::string& name)
{
    auto* popup = new GuildNameChangeEndPopup();
    return namedSceneOver(popup, popup->init(name), "GuildNameChangeEndPopup");
}

bool GuildNameChangeEndPopup::init(const std::string& name)
{
    if (!initNotice("", 0, 250))
        return false;
    // The base is reached through PopupBase, hence the cast. Without it, or without a base, the
    // notice still opens, lacking the name and the message.
    auto* frame = dynamic_cast<PopupBase*>(getPopupNode());
    if (engine::Node* base = frame ? frame->getBase() : nullptr) {
        // The share, top and gap are those of the name's confirmation.
        engine::Scale9Sprite* panel = addTextPanel(base, name, 0.9f, 79);
        addUnder(base, panel, "ギルド名を変更しました", 28);
    }
    return true;
}

void GuildNameChangeEndPopup::callbackYes(engine::Ref* /*button*/)
{
    if (m_closed)
        return;
    // Set before the scenes change, so a second press cannot replace them again.
    m_closed = true;
    // Popping would only uncover the confirmation and the input popup beneath; replacing the root
    // drops them together.
    toNewMasterMenu();
}

MyScene* GuildCommentChangeEndPopup::scene()
{
    auto* popup = new GuildCommentChangeEndPopup();
    return namedSceneOver(popup, popup->initNotice("ギルドコメントを変更しました", 4), "GuildCommentChangeEndPopup");
}

void GuildCommentChangeEndPopup::callbackYes(engine::Ref* /*button*/)
{
    if (m_closed)
        return;
    // As with the name, the first press alone leads to the new menu.
    m_closed = true;
    toNewMasterMenu();
}
