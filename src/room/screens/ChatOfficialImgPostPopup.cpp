/*
 * Three popups around posting an avatar picture: the confirmation, the notice that the day's limit
 * is reached, and the result. "Yes" in the confirmation pushes the waiting scene with the comment
 * typed so far, and that scene in turn pushes the result, so the confirmation stays on the stack
 * beneath both. The result popup then pops all three at once. The number of posts made lives in
 * ChatOfficialManager: remainingPosts() reads it, and the result popup has it written after a
 * success.
 */
#include "room/screens/ChatOfficialImgPostPopup.h"

#include "avatar/AvatarAppearanceThum.h"
#include "avatar/data/AvatarAppearance.h"
#include "avatar/data/AvatarData.h"
#include "core/Str.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "room/data/ChatOfficialManager.h"
#include "room/screens/ChatOfficialImgPostConnectScene.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kAvatarBackground = "Parts/General/AvatarBackgroundHorizontal.png";

engine::Director* director() { return engine::Director::getInstance(); }

// lineHeight is a factor on the font's own line height, not a size in points: 0.7 draws the lines
// closer together, 1 leaves them as they are.
engine::Label* label(const std::string& text, float size, float lineHeight)
{
    engine::Label* made = engine::Label::createWithTTF(text, kFont, size);
    made->setHorizontalAlignment(engine::TextHAlignment::Center);
    made->setLineHeight(made->getLineHeight() * lineHeight);
    return made;
}

} // namespace

// ---- The post ----

MyScene* ChatOfficialImgPostPopup::scene()
{
    // Taken before the popup is made, so the picture behind it shows the scene the player came
    // from.
    engine::RenderTexture* snapshot = getNowSceneRender();
    ChatOfficialImgPostPopup* popup = create();
    return popup ? sceneOver(popup, snapshot, kSceneTag) : nullptr;
}

ChatOfficialImgPostPopup* ChatOfficialImgPostPopup::create()
{
    auto* popup = new ChatOfficialImgPostPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init());
}

// A missing record counts as 0: with 3 posts allowed and 1 made the result is 2, and with no
// record of posts made it is 3.
std::uint8_t ChatOfficialImgPostPopup::remainingPosts()
{
    ChatOfficialManager* manager = ChatOfficialManager::getInstance();
    const ChatOfficialBase* official = manager->getNameFromChatOfficialData();
    ChatOfficialImgPostBase* posted = manager->getChatOfficialImgPostData();
    const int allowed = official ? official->getImgPostCnt() : 0;
    const int made = posted ? posted->getImgPostCnt() : 0;
    return static_cast<std::uint8_t>((allowed - made) & 0xFF);
}

bool ChatOfficialImgPostPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Read once and used twice, so the frame height and the presence of the edit box agree: the
    // shorter frame goes with no box.
    const bool limited = UserData::getInstance()->isChatLimit();
    m_frame = PopupBase::createPopupSizeSpecification(limited ? kLimitedFrameSize : kFrameSize, "確認", "はい",
        [this](engine::Ref*) { callbackYes(); }, "いいえ", [](engine::Ref*) { director()->popScene(); }, "", nullptr);
    if (!m_frame)
        return false;
    setFrame(m_frame, visibleCentre());
    const engine::Size size = m_frame->getContentSize();

    engine::Label* question = label("現在のアバター画像を\n投稿しますか？", 18, 0.7f);
    question->setAnchorPoint({ 0.5f, 1 });
    // Question and preview are measured from the top edge, so they keep their distance from it in
    // both frame heights, while the remaining-posts line and the note are measured from the
    // bottom.
    question->setPosition(size.width / 2, size.height - 60);
    m_frame->addChild(question);

    // The same stored appearance that the waiting scene sends, so the preview shows what will be
    // posted.
    const AvatarAppearanceData appearance = AvatarAppearance::setData(AvatarData::readAppearanceFoppery());
    engine::Sprite* preview = AvatarAppearanceThum::makeThum(0, appearance, 0.45f, 0.95f, 1.5f, kAvatarBackground, 0);
    preview->setPosition(size.width / 2, size.height - 220);
    m_frame->addChild(preview);

    // Without the box nothing writes m_comment, and the post goes out with an empty comment.
    if (!limited) {
        const Define d = DefineUtil::getDefine();
        MyEditBox* box = MyEditBox::createNormalEditBox({ size.width * 0.8f, 50 });
        if (box) {
            box->setInputMode(MyEditBox::AnyText);
            box->setPosition(size.width / 2, size.height / 2 - 100);
            box->setPlaceHolder("自由文で発言(全角" + std::to_string(d.DEF_CHAT_MAX_LENGTH) + "文字)");
            box->setMaxLength(d.DEF_CHAT_MAX_LENGTH);
            // The box reports its text to this popup, which keeps its own copy in m_comment;
            // callbackYes() never asks the box.
            box->setListener(this);
            m_frame->addChild(box, 0, kEditTag);
        }
    }

    // The count is laid out first because its width places the words on either side. If it is 20
    // wide in a frame 300 wide, the text before it ends at x = 140 and the text after it starts at
    // 160, so the line stays joined for one digit or several.
    engine::Label* remain = label(std::to_string(remainingPosts()) + "回", 12, 1);
    remain->setTextColor(engine::Color4B(NamedColor::SKYBLUE, 255));
    remain->setPosition(size.width / 2, 108);
    m_frame->addChild(remain, 0, kRemainTag);
    const float halfWidth = remain->getContentSize().width / 2;
    engine::Label* before = label("今日は残り", 12, 1);
    before->setTextColor(NamedColor::YELLOW_4B);
    before->setAnchorPoint({ 1, 0.5f });
    before->setPosition(size.width / 2 - halfWidth, 108);
    m_frame->addChild(before);
    engine::Label* after = label("投稿できます", 12, 1);
    after->setTextColor(NamedColor::YELLOW_4B);
    after->setAnchorPoint({ 0, 0.5f });
    after->setPosition(size.width / 2 + halfWidth, 108);
    m_frame->addChild(after);
    engine::Label* note = label("投稿した画像は削除できません", 12, 1);
    note->setTextColor(NamedColor::YELLOW_4B);
    note->setPosition(size.width / 2, 90);
    m_frame->addChild(note);
    return true;
}

// Copied on every change, so "yes" sends the current text even if the box has not reported a
// return.
void ChatOfficialImgPostPopup::onMyEditBoxTextChanged(MyEditBox* /*box*/, const std::string& text) { m_comment = text; }

void ChatOfficialImgPostPopup::onMyEditBoxReturn(MyEditBox* box)
{
    // The reformatted text is stored and also shown in the box, so the player sees the comment in
    // the form it will be posted. Line breaks in it become "#n" when the waiting scene takes it
    // over.
    m_comment = Str::stringNumIndention(m_comment, DefineUtil::getDefine().DEF_CHAT_MAX_LINE_LENGTH, 2);
    if (box)
        box->setText(m_comment);
}

void ChatOfficialImgPostPopup::callbackYes()
{
    // Pushed, not replaced: callbackClose() of the result popup counts on this popup still being
    // on the stack. If no scene comes back, the player simply stays here.
    if (MyScene* wait = ChatOfficialImgPostConnectScene::scene(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_OFFICIAL, m_comment))
        director()->pushScene(wait);
}

// ---- The day's limit ----

MyScene* ChatOfficialImgPostCntMaxPopup::scene()
{
    engine::RenderTexture* snapshot = getNowSceneRender();
    ChatOfficialImgPostCntMaxPopup* popup = create();
    return popup ? sceneOver(popup, snapshot, kSceneTag) : nullptr;
}

ChatOfficialImgPostCntMaxPopup* ChatOfficialImgPostCntMaxPopup::create()
{
    auto* popup = new ChatOfficialImgPostCntMaxPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init());
}

bool ChatOfficialImgPostCntMaxPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame
        = PopupBase::createTitlePopupOpenMini("確認", "閉じる", [](engine::Ref*) { director()->popScene(); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    const engine::Size size = frame->getContentSize();
    engine::Label* text = label("1日に投稿できる上限数を\n超えました", 18, 0.7f);
    // Both texts are placed from the middle of the frame, the message 20 above it and the smaller
    // note 25 below, so they keep together whatever height the frame has.
    text->setPosition(size.width / 2, size.height / 2 + 20);
    frame->addChild(text);
    engine::Label* note = label("投稿回数は毎日0時にリセットされます", 12, 1);
    note->setTextColor(NamedColor::YELLOW_4B);
    note->setPosition(size.width / 2, size.height / 2 - 25);
    frame->addChild(note);
    return true;
}

// ---- The result ----

MyScene* ChatOfficialImgPostEndPopup::scene(const bool& success)
{
    engine::RenderTexture* snapshot = getNowSceneRender();
    ChatOfficialImgPostEndPopup* popup = create(success);
    return popup ? sceneOver(popup, snapshot, kSceneTag) : nullptr;
}

ChatOfficialImgPostEndPopup* ChatOfficialImgPostEndPopup::create(bool success)
{
    auto* popup = new ChatOfficialImgPostEndPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init(success));
}

bool ChatOfficialImgPostEndPopup::init(bool success)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createTitlePopupOpenMini("確認", "閉じる", [this](engine::Ref*) { callbackClose(); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Label* text = label(success ? kSuccessText : kFailureText, 12, 0.7f);
    text->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    frame->addChild(text);
    // The post is recorded while the popup is being built, not when it is closed, so
    // remainingPosts() does not depend on how the player leaves. A failed post leaves the record
    // alone.
    if (success)
        if (ChatOfficialImgPostBase* posted = ChatOfficialManager::getInstance()->getChatOfficialImgPostData())
            posted->writeImgPostData();
    return true;
}

void ChatOfficialImgPostEndPopup::callbackClose()
{
    // The 3 matches the pushes made by callbackYes() and answer(), plus the post popup itself.
    // Putting another scene between them, or replacing one instead of pushing it, means changing
    // this number, or the player lands on the wrong scene.
    for (int i = 0; i < 3; ++i)
        director()->popScene();
}
