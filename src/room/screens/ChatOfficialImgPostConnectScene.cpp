/*
 * Runs one avatar picture post over its own socket connection and turns the outcome into a single
 * result popup. onEnter() connects, onCharSocketJoinFinished() sends the post, and either the echo
 * in onSetNewMessage() or onFailureSendMessage() ends in answer(). m_answered ties these together:
 * once set, later callbacks and a second onEnter() do nothing.
 */
#include "room/screens/ChatOfficialImgPostConnectScene.h"

#include "avatar/data/AvatarData.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "room/data/ChatOfficialManager.h"
#include "room/screens/ChatOfficialImgPostPopup.h"
#include "ui/MyScene.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/RenderTexture.h"

MyScene* ChatOfficialImgPostConnectScene::scene(std::uint8_t kind, const std::string& comment)
{
    ChatOfficialImgPostConnectScene* layer = create(kind, comment);
    if (!layer)
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    // The snapshot of the scene being left goes behind the layer at -1, under the waiting display
    // at 1.
    if (engine::RenderTexture* picture = getNowSceneRender())
        layer->addChild(picture, -1);
    scene->addChild(layer);
    return scene;
}

ChatOfficialImgPostConnectScene* ChatOfficialImgPostConnectScene::create(std::uint8_t kind, const std::string& comment)
{
    auto* layer = new ChatOfficialImgPostConnectScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(kind, comment));
}

// "a", a line break and "b" become "a#nb"; the other characters pass through unchanged.
std::string ChatOfficialImgPostConnectScene::wireComment(const std::string& comment)
{
    std::string wire;
    for (char c : comment) {
        if (c == '\n')
            wire += "#n";
        else
            wire += c;
    }
    return wire;
}

bool ChatOfficialImgPostConnectScene::init(std::uint8_t kind, const std::string& comment)
{
    if (!RenderSceneBase::init())
        return false;
    if (WaitConnect* wait = WaitConnect::create())
        addChild(wait, 1);
    m_kind = kind;
    m_comment = wireComment(comment);
    setChatSocketListener(this);
    return true;
}

ChatOfficialImgPostConnectScene::~ChatOfficialImgPostConnectScene() { disconnectSocketBase(); }

void ChatOfficialImgPostConnectScene::onEnter()
{
    RenderSceneBase::onEnter();
    // The scene can be entered again when the result popup above it is popped; without this check
    // it would connect and post a second time.
    if (m_answered)
        return;
    // Reported 0.1 seconds later, since answer() pushes a scene and this one is still being
    // entered.
    if (m_comment.find('"') != std::string::npos) {
        scheduleOnce([this](float) { onFailureSendMessage(); }, 0.1f, kFailureKey);
        return;
    }
    disconnectSocketBase();
    connectSocket(this, m_kind, false);
}

void ChatOfficialImgPostConnectScene::onExit()
{
    disconnectSocketBase();
    RenderSceneBase::onExit();
}

std::uint32_t ChatOfficialImgPostConnectScene::onGetChatParentId(const std::uint8_t& kind)
{
    return kind == DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_OFFICIAL
        ? ChatOfficialManager::getInstance()->getChatOfficialId()
        : 0;
}

void ChatOfficialImgPostConnectScene::onCharSocketJoinFinished()
{
    // Read at the moment of joining, so the post carries the look stored then. The u_id_list entry
    // is left out of what is sent.
    VariantMap appearance = AvatarData::readAppearanceFoppery();
    appearance.erase("u_id_list");
    emitImgPost(m_kind, m_comment, appearance);
}

void ChatOfficialImgPostConnectScene::onSetNewMessage(const ChatLogData& entry, const std::uint8_t& kind)
{
    // Others post in the room as well: only the own picture coming back
    // answers this post.
    const bool own = entry.my_message_flg || entry.avatar_id == UserData::getInstance()->getAvatarId();
    if (kind != m_kind || !own || entry.img_post_data.empty() || entry.system_flg)
        return;
    answer(true);
}

void ChatOfficialImgPostConnectScene::onFailureSendMessage() { answer(false); }

void ChatOfficialImgPostConnectScene::answer(bool success)
{
    if (m_answered)
        return;
    // Set before the push, so a failure reported after the echo cannot put a second popup on the
    // stack.
    m_answered = true;
    if (MyScene* popup = ChatOfficialImgPostEndPopup::scene(success))
        engine::Director::getInstance()->pushScene(popup);
}
