#include "guild/screens/GuildMemberScenes.h"

#include "guild/requests/GuildManageConnects.h"
#include "guild/screens/GuildInfoTableLayer.h"
#include "guild/screens/GuildInfoView.h"
#include "guild/screens/GuildManagementScenes.h"
#include "guild/screens/GuildReturn.h"
#include "guild/screens/GuildScreenFrame.h"

#include "avatar/AvatarThumTouch.h"
#include "core/Str.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

#include <cstdio>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kBarHeight = 24;

template <class Screen> MyScene* sceneOf(Screen* layer, bool initialised, const char* name)
{
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    if (!scene || !engine::autoreleaseIfInitialised(layer, initialised))
        return scene;
    scene->setName(name);
    scene->addChild(layer);
    return scene;
}

void toMasterMenu()
{
    if (MyScene* menu = GuildManagementMasterScene::scene())
        engine::Director::getInstance()->replaceScene(menu);
}

engine::Label* barText(const std::string& text)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, 10);
    label->setColor(NamedColor::PINK);
    label->setLineHeight(label->getLineHeight() * 0.5f);
    return label;
}

} // namespace

// --- Every member ---

MyScene* GuildMemberScene::scene(const std::vector<BaseGuildMemberData::MemberData>& members, std::uint32_t memberMax)
{
    auto* layer = new GuildMemberScene();
    return sceneOf(layer, layer->init(members, memberMax), "GuildMemberScene");
}

bool GuildMemberScene::init(const std::vector<BaseGuildMemberData::MemberData>& members, std::uint32_t memberMax)
{
    if (!engine::Layer::init())
        return false;
    const GuildScreenFrame::Parts frame = GuildScreenFrame::build(this, "ギルドメンバー", [] {
        engine::Director::getInstance()->popScene();
    });
    m_list = GuildInfoTableLayer::addMembers(this, frame, members, kBarHeight, nullptr);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    engine::Scale9Sprite* bar = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, kBarHeight));
    const float headerBottom = frame.header ? frame.header->getPositionY() - frame.header->getContentSize().height / 2
                                            : origin.y + visible.height;
    bar->setPosition(origin.x + visible.width / 2, headerBottom - kBarHeight / 2);
    addChild(bar, 1);
    engine::Label* caption = barText("ギルドメンバーの一覧です");
    caption->setAnchorPoint({ 0, 0.5f });
    caption->setPosition(5, kBarHeight / 2);
    bar->addChild(caption);
    char count[48];
    std::snprintf(count, sizeof count, "[%zu/%u]", members.size(), static_cast<unsigned>(memberMax));
    engine::Label* counter = barText(count);
    counter->setAnchorPoint({ 1, 0.5f });
    counter->setPosition(visible.width - 5, kBarHeight / 2);
    bar->addChild(counter);
    return true;
}

// --- The members other than the master ---

bool GuildMemberPickScene::initList(const char* title)
{
    if (!engine::Layer::init())
        return false;
    const GuildScreenFrame::Parts frame = GuildScreenFrame::build(this, title, toMasterMenu);
    m_list = GuildInfoTableLayer::addMembers(this, frame, GuildMainData::getInstance()->getExceptionMasterData(), 0,
        [this](std::size_t row) { callbackRow(row); });
    return true;
}

void GuildMemberPickScene::callbackRow(std::size_t row)
{
    if (AvatarThumTouch::getChangeAvatarDetailSceneFlg())
        return;
    m_touched = row;
    if (playsTouchSound())
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
    if (MyScene* question = makeQuestion(row))
        engine::Director::getInstance()->pushScene(question);
}

MyScene* GuildExpulsionScene::scene()
{
    auto* layer = new GuildExpulsionScene();
    return sceneOf(layer, layer->init(), "GuildExpulsionScene");
}

bool GuildExpulsionScene::init() { return initList("メンバー除名"); }

MyScene* GuildExpulsionScene::makeQuestion(std::size_t row)
{
    return GuildExpulsionCheckPopup::scene(this, static_cast<std::uint32_t>(row));
}

MyScene* GuildMasterChangeScene::scene()
{
    auto* layer = new GuildMasterChangeScene();
    return sceneOf(layer, layer->init(), "GuildMasterChangeScene");
}

bool GuildMasterChangeScene::init() { return initList("ギルドマスター変更"); }

MyScene* GuildMasterChangeScene::makeQuestion(std::size_t row)
{
    return GuildMasterChangeCheckPopup::scene(static_cast<std::uint32_t>(row));
}

// --- The questions ---

bool GuildMemberPickCheckPopup::initQuestion(std::uint32_t row, const char* question)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_row = row;
    const std::vector<BaseGuildMemberData::MemberData> members = GuildMainData::getInstance()->getExceptionMasterData();
    if (row >= members.size())
        return false;
    const BaseGuildMemberData::MemberData& member = members[row];
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 300), "確認", "はい",
        [this](engine::Ref* button) { callbackYes(button); }, "いいえ",
        [this](engine::Ref* button) { callbackNo(button); }, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    if (engine::Node* view = GuildInfoView::createMemberView(member)) {
        view->setPosition(size.width / 2, size.height - 90);
        base->addChild(view);
        if (engine::Node* container = view->getChildByTag(1)) {
            const float narrowed = container->getContentSize().width * 0.8f;
            container->setContentSize(engine::Size(narrowed, container->getContentSize().height));
            if (engine::Node* lastPlay = container->getChildByTag(5))
                lastPlay->setPositionX(lastPlay->getPositionX() - narrowed / 4);
        }
    }
    engine::Label* text = makeText(member.user_name + question, 12);
    text->setPosition(size.width / 2, size.height - 170);
    base->addChild(text);
    const std::size_t nameLength = Str::getStringNum(member.user_name);
    for (std::size_t i = 0; i < nameLength; ++i)
        if (engine::LabelLetter* letter = text->getLetter(static_cast<int>(i)))
            letter->setColor(NamedColor::YELLOW);
    return true;
}

void GuildMemberPickCheckPopup::callbackYes(engine::Ref* /*button*/)
{
    if (m_request && m_request->getParent())
        return;
    // The member is taken again: the list is the record's now.
    const std::vector<BaseGuildMemberData::MemberData> members = GuildMainData::getInstance()->getExceptionMasterData();
    if (m_row >= members.size())
        return;
    ConnectBase* request = makeRequest(members[m_row]);
    if (!request)
        return;
    m_request = request;
    GuildReturn::send(this, request, [this] { onSent(); });
}

void GuildMemberPickCheckPopup::callbackNo(engine::Ref* button)
{
    if (!(m_request && m_request->getParent()))
        popOnce(button);
}

MyScene* GuildExpulsionCheckPopup::scene(engine::Node* /*layer*/, std::uint32_t row)
{
    auto* popup = new GuildExpulsionCheckPopup();
    return namedSceneOver(
        popup, popup->initQuestion(row, "さんを\nギルドから除名します\n\n本当によろしいですか？"), "GuildExpulsionCheckPopup");
}

ConnectBase* GuildExpulsionCheckPopup::makeRequest(const BaseGuildMemberData::MemberData& member)
{
    GuildExpulsionConnect* request = GuildExpulsionConnect::create();
    if (request) {
        request->setExpulsionOwnId(member.own_id);
        request->setExpulsionAvatarId(member.avatar_id);
    }
    return request;
}

void GuildExpulsionCheckPopup::onSent()
{
    // In place of the list, the question dropped: no old list is left under the new one.
    MyScene* next = GuildMainData::getInstance()->isExceptionMasterData() ? GuildExpulsionScene::scene()
                                                                           : GuildManagementMasterScene::scene();
    if (next)
        engine::Director::getInstance()->replaceRootScene(next);
}

MyScene* GuildMasterChangeCheckPopup::scene(std::uint32_t row)
{
    auto* popup = new GuildMasterChangeCheckPopup();
    return namedSceneOver(popup,
        popup->initQuestion(row, "さんに\nギルドマスターを変更します\n\n本当によろしいですか？"),
        "GuildMasterChangeCheckPopup");
}

ConnectBase* GuildMasterChangeCheckPopup::makeRequest(const BaseGuildMemberData::MemberData& member)
{
    GuildMasterChangeConnect* request = GuildMasterChangeConnect::create();
    if (request) {
        request->setNewMasterOwnId(member.own_id);
        request->setNewMasterAvatarId(member.avatar_id);
    }
    return request;
}

void GuildMasterChangeCheckPopup::onSent() { GuildReturn::toGuildEntry(); }
