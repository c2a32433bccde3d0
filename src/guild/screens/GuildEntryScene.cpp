#include "guild/screens/GuildEntryScene.h"

#include "room/data/ChatUtil.h"
#include "room/screens/ChatFullScreenScene.h"
#include "room/screens/ChatView.h"
#include "room/screens/RoomAvatar.h"
#include "room/screens/RoomMotion.h"

#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

#include <string>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kMotionPickerRaise = 78;

engine::Label* plateText(const std::string& content)
{
    engine::Label* label = engine::Label::createWithTTF(content, kFont, 12);
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    label->setLineHeight(label->getLineHeight() * 0.5f);
    return label;
}

} // namespace

MyScene* GuildEntryScene::scene(bool fromSupport)
{
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    if (GuildEntryScene* layer = create(fromSupport))
        scene->addChild(layer);
    return scene;
}

GuildEntryScene* GuildEntryScene::create(bool fromSupport)
{
    auto* layer = new GuildEntryScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(fromSupport));
}

bool GuildEntryScene::init(bool fromSupport)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    if (!RoomCommon::init(SocketNameSpace::Guild, engine::Rect(0, 0, visible.width, visible.height - 220), 0))
        return false;
    m_fromSupport = fromSupport;
    m_guild = GuildMainData::getInstance()->getData();

    float headerBottom = origin.y + visible.height;
    if (HeaderEx* header = HeaderEx::create("ギルド", [] {
            MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Lobby); });
        })) {
        header->setPosition(origin.x + visible.width / 2, headerBottom - header->getContentSize().height / 2);
        addChild(header, kHeaderZ);
        headerBottom -= header->getContentSize().height;
    }
    Footer* footer = Footer::create();
    float footerTop = origin.y;
    if (footer) {
        footer->setPosition(origin.x + visible.width / 2, origin.y + footer->getContentSize().height / 2);
        addChild(footer, kFooterZ);
        footerTop += footer->getContentSize().height;
    }

    if (engine::Sprite* plate = engine::Sprite::create("Parts/Guild/GuildNameBase.png")) {
        const engine::Size size = plate->getContentSize();
        plate->setPosition(origin.x + visible.width / 2, headerBottom - 6 - size.height / 2);
        addChild(plate);
        engine::Label* level = plateText("Lv." + std::to_string(m_guild.guild_lv));
        level->setAnchorPoint({ 0, 0.5f });
        level->setPosition(27, size.height / 2 + 2);
        plate->addChild(level);
        engine::Label* name = plateText(m_guild.guild_name);
        name->setPosition(size.width / 2 + 23, size.height / 2 + 2);
        plate->addChild(name);
    }

    engine::Sprite* chat = Layout::createSpriteOrEmpty("Parts/Guild/ButtonGuildChat.png");
    chat->setPosition(origin.x + 5 + chat->getContentSize().width / 2, headerBottom - chat->getContentSize().height / 2);
    addChild(chat);
    TouchNode::addTouchNode(chat, [this](engine::Ref*) { openChat(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Select);
    engine::Sprite* motion = Layout::createSpriteOrEmpty("Parts/Lobby/ButtonMotion.png");
    motion->setPosition(chat->getPositionX(),
        chat->getPositionY() - chat->getContentSize().height / 2 - motion->getContentSize().height / 2);
    addChild(motion);
    TouchNode::addTouchNode(motion, [this, motion](engine::Ref*) { openMotion(motion); }, nullptr, nullptr, nullptr,
        nullptr, nullptr, TouchSe::Select);

    GuildChatData::getInstance()->setData({ m_guild.guild_id, m_guild.guild_name });
    m_chatView = ChatView::create(ChatUtil::ChatPlace::GuildRoom, this, engine::Vec2::ZERO, ChatBase::kLogBgHeightMini);
    if (m_chatView) {
        m_chatView->setPosition(origin.x + visible.width / 2, footerTop - 1);
        m_chatView->setChatBalloonListener(this);
        addChild(m_chatView, kChatZ);
    }

    viewStart();
    if (RoomAvatar* own = getMyAvatar())
        addAvatarParamView(own, own->getAvatarId(), own->getAvatarName());
    connectStart();
    return true;
}

void GuildEntryScene::openChat()
{
    closeDetail();
    GuildChatData::getInstance()->setData({ m_guild.guild_id, m_guild.guild_name });
    if (MyScene* chat = ChatFullScreenScene::scene(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_GUILD, false, 0))
        engine::Director::getInstance()->pushScene(chat);
}

void GuildEntryScene::openMotion(engine::Node* button)
{
    const bool open = getChildByTag(kMotionPickerTag) != nullptr;
    closeDetail();
    // A field tap still pending from the same touch does not walk.
    setTouchCancelFlg(true);
    if (open)
        return;
    RoomMotion* picker = RoomMotion::create(2, engine::Size(125, 210),
        engine::Vec2(button->getPositionX(), button->getPositionY() - kMotionPickerRaise),
        engine::Vec2(0, kMotionPickerRaise), [this](std::uint8_t kind) { selectMyMotion(kind); });
    if (picker)
        addChild(picker, kMotionPickerZ, kMotionPickerTag);
}

void GuildEntryScene::closeDetail()
{
    if (engine::Node* picker = getChildByTag(kMotionPickerTag))
        picker->removeFromParent();
}

bool GuildEntryScene::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    closeDetail();
    return RoomCommon::onTouchBegan(touch, event);
}

void GuildEntryScene::onNice(const std::string& avatarName)
{
    if (m_chatView)
        m_chatView->emitFreeMsg(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_GUILD, ChatUtil::getMsgNice(avatarName), false);
}

void GuildEntryScene::connectEnd()
{
    enableTouch(this, this, true);
}
