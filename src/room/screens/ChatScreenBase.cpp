/*
 * Holds the parts two chat screens have in common: passing footer events on, sending text, phrases
 * and stamps, and keeping the shown log in step with its list. Footer buttons end in the
 * subclass's do-methods, and whatever is sent goes to the kind getSendKind gives at that moment.
 * The log layer reads its row count and avatar ids from m_logs, so the vector is changed before
 * the layer is told. The static helpers find their nodes by tag on the owner, which makes repeated
 * calls harmless.
 */
#include "room/screens/ChatScreenBase.h"

#include "data/Define.h"
#include "room/data/ChatUnreadData.h"
#include "ui/AnimBase.h"
#include "ui/BalloonDetailLayer.h"
#include "ui/ModalLayer.h"

#include "engine/Scale9Sprite.h"

#include <limits>

namespace {

constexpr int kTopZ = std::numeric_limits<int>::max();

} // namespace

// The node is read for the two pickers alone, whose balloons point at its position, so it must not
// be null for them. A help request has no effect here.
void ChatScreenBase::callbackBtn(ChatFooter::FooterBtn button, engine::Node* node)
{
    switch (button) {
    case ChatFooter::FooterBtn::Official:
        doOfficial();
        break;
    case ChatFooter::FooterBtn::FixWord:
        doFixWord(node->getPosition());
        break;
    case ChatFooter::FooterBtn::Stamp:
        doStamp(node->getPosition());
        break;
    case ChatFooter::FooterBtn::HelpRequest:
        break;
    }
}

void ChatScreenBase::callbackEditBox(ChatFooter::EditBoxProc proc, MyEditBox* box, const std::string&)
{
    if (proc != ChatFooter::EditBoxProc::Return || !box)
        return;
    // The text is copied before the box is cleared; taken afterwards it would be empty. An empty
    // input is cleared too but sends nothing.
    const std::string text = box->getText();
    box->setText("");
    if (!text.empty())
        emitFreeMsg(getSendKind(), text, false);
}

void ChatScreenBase::onSendFixedWord(const std::uint8_t wordId, const std::string& text)
{
    emitFixedMsg(getSendKind(), wordId, text);
    removeDetailLayer();
}

void ChatScreenBase::onSendStamp(std::uint32_t stampId, bool bonus)
{
    emitStamp(getSendKind(), stampId, bonus);
    removeDetailLayer();
}

void ChatScreenBase::onSetAvatarData(const std::uint32_t& avatarId)
{
    // One writer can have several rows, so the search goes on after the first match and redraws
    // them one by one, leaving the rest of the list and its scroll place alone.
    for (std::size_t i = 0; i < m_logs.size(); ++i)
        if (m_logs[i].avatar_id == avatarId)
            m_logLayer->reloadLogCell(static_cast<std::uint16_t>(i));
}

std::uint32_t ChatScreenBase::getLogDataAvatarId(std::uint16_t index)
{
    return index < m_logs.size() ? m_logs[index].avatar_id : 0;
}

void ChatScreenBase::emptyLog()
{
    // The vector goes first: the layer takes its row count from it and must not find old rows
    // while clearing.
    m_logs.clear();
    m_logLayer->clearLog();
}

std::uint32_t ChatScreenBase::getParentsId(std::uint8_t kind)
{
    // The kinds are values read at run time, not constants, hence comparisons instead of a switch.
    const Define d = DefineUtil::getDefine();
    const ChatUnreadData::Parents parents = ChatUnreadData::currentParents();
    if (kind == d.DEF_CHAT_ROOM_KIND_FRIEND)
        return parents.toChatFriendAvatarId;
    if (kind == d.DEF_CHAT_ROOM_KIND_GUILD)
        return parents.guildId;
    if (kind == d.DEF_CHAT_ROOM_KIND_PARTNER)
        return parents.partnerId;
    return 0;
}

engine::Vec2 ChatScreenBase::footerButtonPoint(ChatFooter* footer, const engine::Vec2& position)
{
    const engine::Node* base = footer->getBaseLayer();
    const engine::Size size = base->getContentSize();
    // Treats the base layer as placed by its centre, so half its size is taken off. With a base of
    // 320 x 50 at (160, 25), a button at (40, 25) gives (160 + 40 - 160, 25 + 25 - 25) = (40, 25)
    // in the footer, which is then turned into a world point.
    return footer->convertToWorldSpace(base->getPosition() + position - engine::Vec2(size.width / 2, size.height / 2));
}

void ChatScreenBase::showPicker(BalloonDetailLayer* balloon, engine::Node* picker, const engine::Size& size)
{
    if (picker) {
        picker->setPosition(size.width / 2, size.height / 2 + 3);
        balloon->getWindow()->addChild(picker);
    }
    balloon->show();
}

bool ChatScreenBase::hideBalloon(engine::Node* owner, int tag)
{
    auto* balloon = dynamic_cast<BalloonDetailLayer*>(owner->getChildByTag(tag));
    if (balloon && balloon->isBusy())
        return false;
    if (balloon)
        balloon->hideNoAction();
    // Also true when there was no balloon, so the caller may go on tidying up in both cases.
    return true;
}

void ChatScreenBase::showLoading(engine::Node* parent)
{
    // A mark hidden earlier is shown again under its tag instead of stacking a second one on the
    // parent.
    if (engine::Node* loading = parent->getChildByTag(kLoadingTag)) {
        loading->setVisible(true);
        return;
    }
    if (AnimBase* loading = AnimBase::create("NowLoad/NowLoad.sam", 1, 0, nullptr)) {
        loading->setPosition(parent->getContentSize().width / 2, parent->getContentSize().height / 2);
        parent->addChild(loading, 1, kLoadingTag);
        loading->playMotion("start", true, nullptr);
    }
}

void ChatScreenBase::hideLoading(engine::Node* parent)
{
    if (engine::Node* loading = parent->getChildByTag(kLoadingTag))
        loading->setVisible(false);
}

void ChatScreenBase::addFooterLock(engine::Node* owner, ChatFooter* footer)
{
    // Locking twice keeps the one modal layer, so a single removeFooterLock undoes it. The mask is
    // set even when the layer could not be made.
    if (!owner->getChildByTag(kFooterLockTag)) {
        if (ModalLayer* lock = ModalLayer::create(owner, footer->getContentSize())) {
            lock->setPosition(footer->getPosition() + engine::Vec2(footer->getModalLayerShiftPosX(), 0));
            lock->setEnable(true, true);
            owner->addChild(lock, kTopZ, kFooterLockTag);
        }
    }
    footer->lockMask(true);
}

void ChatScreenBase::removeFooterLock(engine::Node* owner, ChatFooter* footer, bool unmask)
{
    // Without unmask the touches come back but the footer keeps its masked look.
    owner->removeChildByTag(kFooterLockTag);
    if (unmask)
        footer->lockMask(false);
}
