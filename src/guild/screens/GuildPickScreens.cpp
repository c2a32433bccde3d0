/*
 * Takes a tap on a player's row through a question to a request. The list hands the row to its
 * subclass's makeQuestion and pushes the scene that comes back; the popup there turns a Question
 * into a frame, and its answers go out through send. The request kept by send is what the answers
 * and the close button check before they act.
 */
#include "guild/screens/GuildPickScreens.h"

#include "guild/screens/GuildInfoTableLayer.h"
#include "guild/screens/GuildManagementScenes.h"
#include "guild/screens/GuildReturn.h"

#include "avatar/AvatarThumTouch.h"
#include "core/ConnectBase.h"
#include "core/Str.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"

MyScene* guildScreenScene(engine::Layer* layer, bool initialised, const char* name)
{
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    // A failed init still gives a scene, without name or layer; null means that the scene itself
    // could not be made.
    if (!scene || !engine::autoreleaseIfInitialised(layer, initialised))
        return scene;
    scene->setName(name);
    scene->addChild(layer);
    return scene;
}

bool GuildPickListScene::initList(const char* title, const AddList& addList)
{
    if (!engine::Layer::init())
        return false;
    const GuildScreenFrame::Parts frame = GuildScreenFrame::build(this, title, [] {
        if (MyScene* menu = GuildManagementMasterScene::scene())
            engine::Director::getInstance()->replaceScene(menu);
    });
    m_list = addList ? addList(frame) : nullptr;
    return true;
}

void GuildPickListScene::callbackRow(std::size_t row)
{
    if (AvatarThumTouch::getChangeAvatarDetailSceneFlg())
        return;
    m_touched = row;
    if (playsTouchSound())
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
    // No question, as for a row the list no longer has, leaves the list in front.
    if (MyScene* question = makeQuestion(row))
        engine::Director::getInstance()->pushScene(question);
}

bool GuildRowQuestionPopup::initQuestion(const Question& question)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_row = question.row;
    // The second answer's text picks the layout: "承諾", "拒否", "閉じる" fill three buttons, while "はい"
    // and "いいえ" alone move the close button into the second place.
    const bool two = !question.second.empty();
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, question.height), "確認",
        question.first, [this](engine::Ref*) { if (!isSending()) callbackFirst(); },
        two ? question.second : question.close,
        two ? PopupBase::Callback([this](engine::Ref*) { if (!isSending()) callbackSecond(); })
            : PopupBase::Callback([this](engine::Ref* button) { callbackClose(button); }),
        two ? question.close : "", two ? PopupBase::Callback([this](engine::Ref* button) { callbackClose(button); })
                                       : nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    if (question.view) {
        question.view->setPosition(size.width / 2, size.height - 90);
        base->addChild(question.view);
    }
    engine::Label* text = makeText(question.name + question.text, 12);
    text->setPosition(size.width / 2, size.height - question.textTop);
    base->addChild(text);
    // The name opens the label's text, so its letters are the first ones: a count of 3 colours
    // letters 0, 1 and 2.
    const std::size_t letters = Str::getStringNum(question.name);
    for (std::size_t i = 0; i < letters; ++i)
        if (engine::LabelLetter* letter = text->getLetter(static_cast<int>(i)))
            letter->setColor(NamedColor::YELLOW);
    return true;
}

MyScene* GuildRowQuestionPopup::asked(GuildRowQuestionPopup* popup, const Question* question, const char* name)
{
    return namedSceneOver(popup, question && popup->initQuestion(*question), name);
}

// A request runs as long as it has a parent. The reference held here keeps the pointer valid for
// this test after the request has left it.
bool GuildRowQuestionPopup::isSending() const { return m_request && m_request->getParent() != nullptr; }

void GuildRowQuestionPopup::callbackClose(engine::Ref* button)
{
    if (!isSending())
        popOnce(button);
}

void GuildRowQuestionPopup::send(ConnectBase* request, std::function<void()> onSent)
{
    if (!request || isSending())
        return;
    m_request = request;
    GuildReturn::send(this, request, std::move(onSent));
}
