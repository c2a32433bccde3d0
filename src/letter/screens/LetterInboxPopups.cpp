/*
 * Runs what follows a tap on an inbox letter, and the questions and notices of a deletion, as
 * popups on the director's scene stack. The check popup works on its own copy of the letter and
 * starts the read or protection request from it; a success leads on to the letter or to a
 * protection notice. Notices of a change that has happened close by replacing the root with a
 * newly built list, while the others just pop. The deletion's confirmation sends nothing itself:
 * it calls back into the screen that opened it.
 */
#include "letter/screens/LetterInboxPopups.h"

#include "letter/data/UserLetterInbox.h"
#include "letter/requests/LetterInboxProtectChengeConnect.h"
#include "letter/requests/LetterInboxReadConnect.h"
#include "letter/screens/LetterInboxScenes.h"
#include "letter/screens/LetterListParts.h"
#include "letter/screens/LetterScreenParts.h"

#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <cstdio>

namespace {

// Asks the store at the moment of the call. Without a store the count is 0.
std::uint32_t protectedCount()
{
    UserLetterInbox* store = UserLetterInbox::create();
    return store ? store->getProtectCnt() : 0;
}

// Accepts null, so a popup that could not be built is simply not shown.
void push(engine::Scene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

// Turns a ready frame into a button: a centred, outlined label and a touch node that runs the
// action with the given sound. The label is placed from the frame's size, so the frame must have
// its final size before the call. Position, name and parent are left to the caller.
engine::Node* squareButton(engine::Scale9Sprite* frame, const std::string& text, const engine::Color4B& outline,
    TouchSe sound, std::function<void()> action)
{
    const engine::Size size = frame->getContentSize();
    engine::Label* label = engine::Label::createWithTTF(text, LetterScreenParts::kFont, 13);
    label->enableOutline(outline, 1);
    label->setPosition(size.width / 2, size.height / 2);
    frame->addChild(label, 2);
    if (TouchNode* touch = TouchNode::addTouchNode(
            frame, [action = std::move(action)](engine::Ref*) { action(); }, nullptr, nullptr, nullptr, nullptr,
            nullptr, sound))
        touch->setScaleFlg(true, 0, 1.2f);
    return frame;
}

} // namespace

// ---- The check of one letter ----

MyScene* LetterInboxReadCheckPopup::scene(const LetterInboxData& letter)
{
    auto* layer = new LetterInboxReadCheckPopup();
    return namedSceneOver(layer, layer->init(letter), "LetterInboxReadCheckPopup");
}

bool LetterInboxReadCheckPopup::init(const LetterInboxData& letter)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_letter = letter;
    const engine::Size size(300, 320);
    PopupBase* frame = PopupBase::createPopupSizeSpecification(size, " 確認 ", "閉じる",
        [this](engine::Ref* sender) { popOnce(sender); }, "", nullptr, "", nullptr);
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    // The frame itself stands in when there is no inner node, so the letter and both buttons are
    // added either way.
    engine::Node* target = base ? base : frame;
    const LetterListParts::Row row { m_letter.playData, m_letter.sendAvatarId, m_letter.sendAppearance, "", "" };
    engine::Node* inner = LetterListParts::makeCheckFrame(row, size.width - 40, "受信日時:");
    inner->setPosition(size.width / 2, 215);
    target->addChild(inner, 1);
    const engine::Size buttonSize(110, 40);
    engine::Node* read = squareButton(Layout::makeThickSquareBlue(buttonSize), "読む", NamedColor::DEEPBLUE_4B,
        TouchSe::Yes, [this] { callbackRead(); });
    read->setPosition(size.width / 2 + 65, 120);
    read->setName("read");
    target->addChild(read, 1);
    // The button offers the opposite of the letter's state at the time the popup was built.
    // callbackProtectButton() decides from the same flag of the same copy, so the button's text
    // and the request agree.
    engine::Node* protect = m_letter.protectFlg
        ? squareButton(Layout::makeThickSquareRed(buttonSize), "保護解除", NamedColor::DEEPRED_4B, TouchSe::Select,
            [this] { callbackProtectButton(); })
        : squareButton(Layout::makeSquareYellowBtn(buttonSize), "保護", NamedColor::DEEPYELLOW_4B, TouchSe::Select,
            [this] { callbackProtectButton(); });
    if (!m_letter.protectFlg) {
        engine::Sprite* icon = Layout::createSpriteOrEmpty("Parts/General/LockIconLarge.png");
        icon->setPosition(20, buttonSize.height / 2);
        protect->addChild(icon, 1);
    }
    protect->setPosition(size.width / 2 - 65, 120);
    protect->setName("protect");
    target->addChild(protect, 1);
    return true;
}

// Opens a letter already read at once; for an unread one the request goes first and the letter
// opens in its success callback. m_busy takes the result of start(), so a started request keeps
// either button from starting another, while a false leaves them usable.
void LetterInboxReadCheckPopup::callbackRead()
{
    if (m_letter.readFlg) {
        callbackReadLetterInbox();
        return;
    }
    if (m_busy)
        return;
    LetterInboxReadConnect* request = LetterInboxReadConnect::create();
    if (request)
        request->setUid(m_letter.playData.uId);
    m_busy = LetterScreenParts::start(this, request, [this] { callbackReadLetterInbox(); });
}

void LetterInboxReadCheckPopup::callbackReadLetterInbox()
{
    LetterListParts::play(m_letter.playData, LetterListParts::Back::Inbox);
}

void LetterInboxReadCheckPopup::callbackProtectButton()
{
    if (m_busy)
        return;
    const bool protecting = !m_letter.protectFlg;
    // Only protecting is limited; a release goes through even at the limit. With a limit of 20, 19
    // protected letters let one more through, and 20 open the notice without a request and without
    // setting m_busy.
    if (protecting && protectedCount() >= DefineUtil::getDefine().DEF_LETTER_INBOX_PROTECT_MAX) {
        push(LetterInboxProtectPopup::scene(LetterInboxProtectPopup::LimitOver));
        return;
    }
    LetterInboxProtectChengeConnect* request = LetterInboxProtectChengeConnect::create();
    if (request)
        request->setUid(m_letter.playData.uId);
    // The lambda holds the direction by value, so the notice tells what was asked for and does not
    // look at m_letter, whose flag stays as it was.
    m_busy = LetterScreenParts::start(this, request, [protecting] {
        push(LetterInboxProtectPopup::scene(protecting ? LetterInboxProtectPopup::Lock : LetterInboxProtectPopup::Unlock));
    });
}

// ---- The protection notices ----

MyScene* LetterInboxProtectPopup::scene(Kind kind)
{
    auto* layer = new LetterInboxProtectPopup();
    const bool initialised = layer->init(kind);
    return namedSceneOver(layer, initialised,
        kind == LimitOver ? "LetterInboxProtectLimitOverPopup"
            : kind == Lock ? "LetterInboxProtectLockPopup"
                           : "LetterInboxProtectUnlockPopup");
}

// The names have to match those scene() gives. m_kind is LimitOver until init() sets it, so a call
// before that names the limit notice.
const char* LetterInboxProtectPopup::getDumpKind() const
{
    return m_kind == LimitOver ? "LetterInboxProtectLimitOverPopup"
        : m_kind == Lock       ? "LetterInboxProtectLockPopup"
                               : "LetterInboxProtectUnlockPopup";
}

bool LetterInboxProtectPopup::init(Kind kind)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_kind = kind;
    // Both tables are indexed by the kind's number (LimitOver 0, Lock 1, Unlock 2), so their order
    // must follow the enum.
    static constexpr const char* kTitles[] = { " 確認 ", " 保護完了 ", " 解除完了 " };
    static constexpr const char* kTexts[]
        = { "保護数が上限を\n超えてしまうため\n手紙を保護できません", "手紙を保護しました", "手紙の保護を解除しました" };
    PopupBase* frame = PopupBase::createTitlePopupOpenMini(
        kTitles[kind], "閉じる", [this](engine::Ref* sender) { callbackClose(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    char counter[64];
    // Formed before the check of base, so getCounterText() has its text even when there is no node
    // to draw on. Three protected letters with a limit of 20 give "保護数[3/20]".
    std::snprintf(counter, sizeof counter, "保護数[%u/%d]", protectedCount(),
        DefineUtil::getDefine().DEF_LETTER_INBOX_PROTECT_MAX);
    m_counter = counter;
    if (!base)
        return true;
    const engine::Vec2 centre(base->getContentSize().width / 2, base->getContentSize().height / 2);
    engine::Label* message = makeText(kTexts[kind], kind == LimitOver ? 18 : 12);
    message->setPosition(centre + engine::Vec2(0, 20));
    base->addChild(message, 1);
    engine::Label* count = makeText(m_counter, kind == LimitOver ? 10 : 12);
    count->setTextColor(NamedColor::YELLOW_4B);
    count->setPosition(centre - engine::Vec2(0, 20));
    base->addChild(count, 1);
    return true;
}

// The limit notice changed nothing and pops back to the check popup. After a lock or a release,
// that popup's copy of the letter and the list's rows still hold the old flag, so both are dropped
// for a new reading list.
void LetterInboxProtectPopup::callbackClose(engine::Ref* sender)
{
    if (m_kind == LimitOver) {
        popOnce(sender);
        return;
    }
    LetterScreenParts::replaceRoot(LetterInboxReadSelectScene::scene());
}

// ---- The deletion's popups ----

MyScene* LetterInboxDeleteConfirmPopup::scene(engine::Node* over, LetterInboxDeleteConfirmPopup** popup)
{
    auto* created = new LetterInboxDeleteConfirmPopup();
    LetterInboxDeleteConfirmPopup* layer = engine::autoreleaseIfInitialised(created, created->init(over));
    if (!layer)
        return nullptr;
    // The popup is handed out beside its scene because the caller still has to give it the yes
    // callback. When the init fails, the result is null and the out-parameter is left untouched.
    if (popup)
        *popup = layer;
    MyScene* scene = MyScene::create();
    scene->setName("LetterInboxDeleteConfirmPopup");
    scene->addChild(layer, 0, kSceneTag);
    return scene;
}

bool LetterInboxDeleteConfirmPopup::init(engine::Node* over)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    holdBackdrop(over);
    const engine::Size size(300, 220);
    PopupBase* frame = PopupBase::createPopupSizeSpecification(size, "確認", "はい",
        [this](engine::Ref* sender) { onPushedYesButton(sender); }, "いいえ",
        [this](engine::Ref* sender) { onPushedNoButton(sender); }, "", nullptr);
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    if (!base)
        return true;
    // Both lines share this point, (150, 121) in the 300 by 220 frame: the first stands on it with
    // its bottom edge, the second hangs from it with its top edge, so they meet there whatever
    // their heights.
    const engine::Vec2 at(size.width * 0.5f, size.height * 0.55f);
    engine::Label* first = makeText("選択した手紙を削除します", 12);
    first->setAnchorPoint({ 0.5f, 0 });
    first->setPosition(at);
    base->addChild(first, 1);
    engine::Label* second = makeText("本当によろしいですか？", 12);
    second->setTextColor(NamedColor::YELLOW_4B);
    second->setAnchorPoint({ 0.5f, 1 });
    second->setPosition(at);
    base->addChild(second, 1);
    return true;
}

void LetterInboxDeleteConfirmPopup::onPushedYesButton(engine::Ref* sender)
{
    if (m_yes) {
        // The callback is moved out and the member cleared before the call, so a second tap finds
        // nothing to run. The explicit nullptr matters: a moved-from std::function is not
        // guaranteed to be empty.
        const std::function<void()> yes = std::move(m_yes);
        m_yes = nullptr;
        yes();
    }
    popOnce(sender);
}

void LetterInboxDeleteConfirmPopup::onPushedNoButton(engine::Ref* sender) { popOnce(sender); }

MyScene* LetterInboxDeleteNoticePopup::endScene()
{
    auto* layer = new LetterInboxDeleteNoticePopup();
    return namedSceneOver(layer, layer->init(true), "LetterInboxDeleteEndPopup");
}

MyScene* LetterInboxDeleteNoticePopup::noSelectScene()
{
    auto* layer = new LetterInboxDeleteNoticePopup();
    return namedSceneOver(layer, layer->init(false), "LetterInboxNoSelectDeleteCheckPopup");
}

// One class serves both notices: the flag picks the title, the text and its height here and, kept
// in m_end, what the close button does later.
bool LetterInboxDeleteNoticePopup::init(bool end)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_end = end;
    PopupBase* frame = PopupBase::createTitlePopupOpenVeryMini(
        end ? " 削除完了 " : " 確認 ", "閉じる", [this](engine::Ref* sender) { callbackClose(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    if (!base)
        return true;
    engine::Label* text = makeText(end ? "選択された手紙を\n削除しました" : "手紙が選択されていません", 12);
    text->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2 + (end ? 8.5f : 10));
    base->addChild(text, 1);
    return true;
}

void LetterInboxDeleteNoticePopup::callbackClose(engine::Ref* sender)
{
    if (!m_end) {
        popOnce(sender);
        return;
    }
    // The deletion list has no panel for an empty inbox, so when the last letter is gone the
    // reading list opens instead. Either screen is built anew, since the old one's marks are kept
    // by row and the rows may have shifted.
    const bool empty = UserLetterInbox::getData().empty();
    LetterScreenParts::replaceRoot(empty ? LetterInboxReadSelectScene::scene() : LetterInboxDeleteSelectScene::scene());
}
