/*
 * Builds the chat panel of a quest battle on ChatBase and ties its footer to the battle. A press
 * on the rescue button goes through the footer callback to doHelpRequest, which opens the request
 * scene over the battle layer and passes the chosen kind on to the listener. m_allowLevel is read
 * at each press, so a change of level needs no new callback.
 */
#include "room/screens/BattleChat.h"

#include "battle/engine/BattleRoom.h"
#include "battle/flow/BattleHelpRequestScene.h"

#include "room/screens/ChatFooter.h"
#include "room/screens/ChatHeader.h"

#include "data/Define.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

BattleChat* BattleChat::create(BattleChatListener* listener, BattleRoom* room, engine::Node* layer)
{
    auto* chat = new BattleChat();
    return engine::autoreleaseIfInitialised(chat, chat->init(listener, room, layer));
}

bool BattleChat::init(BattleChatListener* listener, BattleRoom* room, engine::Node* layer)
{
    if (room == nullptr)
        return false;
    const bool raid = room->getQuestFlg() == DefineUtil::getDefine().DEF_QUEST_FLG_RAID;
    // The base builds the panel's parts, so m_footer can be used only after this call succeeded.
    if (!ChatBase::init(raid ? ChatUtil::ChatPlace::RaidBattle : ChatUtil::ChatPlace::Battle, layer, kLogBgHeightMini))
        return false;
    // The room is held by a counted reference, while the listener and the layer are plain pointers
    // that must outlive their use here.
    m_room = room;
    m_listener = listener;
    m_layer = layer;
    m_footer->setBtnCallback([this](ChatFooter::FooterBtn button, engine::Node*) {
        if (m_allowLevel == ChatAllowLevel::Disabled)
            return;
        if (button == ChatFooter::FooterBtn::HelpRequest)
            doHelpRequest();
    });
    return true;
}

void BattleChat::doHelpRequest()
{
    if (m_layer == nullptr)
        return;
    BattleHelpRequestScene::addNowScene(m_layer, m_room->getRoomName(), [this](std::uint8_t kind) {
        if (m_listener)
            m_listener->onBattleHelpRequest(kind);
    });
}

void BattleChat::setHelpRequestEnable(bool enable)
{
    engine::Node* button = m_footer->getHelpRequestNode();
    TouchNode* touch = m_footer->getTouchNodeData(ChatFooter::FooterBtn::HelpRequest);
    // Either part can be missing when the footer has no such button; then nothing is switched.
    if (button == nullptr || touch == nullptr)
        return;
    touch->setEnabled(enable);
    button->setColor(enable ? NamedColor::WHITE : NamedColor::GRAY);
}

void BattleChat::setFooterBtmEnabled(bool enable)
{
    for (const ChatFooter::FooterBtn button : { ChatFooter::FooterBtn::Stamp, ChatFooter::FooterBtn::FixWord }) {
        if (TouchNode* touch = m_footer->getFooterBtmTouchNode(button)) {
            touch->setEnabled(enable);
            // The scale is reset on switching on as well as off.
            touch->resetScale();
        }
    }
}

void BattleChat::lotteryBonusStamp(std::uint8_t)
{
    if (m_drawnFlg)
        return;
    m_drawnFlg = true;
}

void BattleChat::clearBonusStamp() { m_drawnFlg = false; }

void BattleChat::stretch(float dy)
{
    if (dy == 0)
        return;
    // The old size is read before anything changes, because onResizeLogBg needs both sizes. With a
    // height of 200 and a dy of 50 the log becomes 250 high, the panel grows by 50 and the header
    // moves up by 50.
    const engine::Size old = m_logBg->getContentSize();
    const engine::Size grown(engine::Director::getInstance()->getVisibleSize().width, old.height + dy);
    m_logBg->setTextureRect({ 0, 0, grown.width, grown.height });
    m_logBg->setContentSize(grown);
    setContentSize({ getContentSize().width, getContentSize().height + dy });
    onResizeLogBg(old, grown);
    m_header->setPositionY(m_header->getPositionY() + dy);
}

void BattleChat::setDisable()
{
    m_allowLevel = ChatAllowLevel::Disabled;
    closeKeyboard();
}
