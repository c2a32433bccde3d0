#include "room/screens/ChatView.h"

#include "data/Define.h"
#include "data/UserData.h"

#include "engine/Director.h"
#include "engine/DumpLine.h"
#include "engine/Layer.h"

ChatView* ChatView::create(ChatUtil::ChatPlace place, engine::Node* layer, const engine::Vec2& offset, float logHeight)
{
    auto* view = new ChatView();
    return engine::autoreleaseIfInitialised(view, view->init(place, layer, offset, logHeight));
}

bool ChatView::init(ChatUtil::ChatPlace place, engine::Node* layer, const engine::Vec2& offset, float logHeight)
{
    if (!Node::init())
        return false;
    m_place = place;
    m_layer = layer ? layer : this;
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    setContentSize(engine::Size(width, logHeight));
    setAnchorPoint(engine::Vec2(0.5f, 0));
    auto* background = engine::LayerColor::create(engine::Color4B(0, 0, 0, 96), width, logHeight);
    background->setPosition(offset);
    addChild(background);
    setChatSocketListener(this);
    return true;
}

std::uint8_t ChatView::getChatKind() const
{
    // The other places' kinds come with their screens.
    return DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_LOBBY;
}

void ChatView::setReconnection()
{
    unschedule(kScheculeKeyChatViewConnectStart);
    m_loaded = false;
    connectSocket(m_layer, getChatKind(), false);
}

void ChatView::disconnectsocket()
{
    unschedule(kScheculeKeyChatViewConnectStart);
    disconnectSocketBase();
}

std::uint32_t ChatView::onGetChatParentId(const std::uint8_t&) { return UserData::getInstance()->getLobbyId(); }

void ChatView::onSetNewMessage(const ChatLogData&, const std::uint8_t&) { }

void ChatView::onSetAvatarData(const std::uint32_t&) { }

void ChatView::onSetViewLog(const std::uint8_t&) { }

void ChatView::onSetUnreadIcon(const std::uint8_t&) { }

void ChatView::onLoadStart(std::uint8_t) { m_loaded = false; }

void ChatView::onLoadEnd(std::uint8_t) { m_loaded = true; }

void ChatView::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (m_autoConnect)
        scheduleOnce([this](float) { setReconnection(); }, kConnectDelay, kScheculeKeyChatViewConnectStart);
}

void ChatView::onExit()
{
    if (m_autoConnect)
        disconnectsocket();
    Node::onExit();
}

void ChatView::describe(engine::DumpLine& line) const
{
    Node::describe(line);
    line.add("autoConnect", m_autoConnect);
    line.add("loaded", m_loaded);
}
