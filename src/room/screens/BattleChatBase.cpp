/*
 * Shows one battle chat's log as a table whose row i is m_logs[i]. The entries are copied from
 * ChatLog or appended singly, and the layer is told after each change and asks for its cells by
 * index through getLogCell. initLogList has to succeed first, since the other methods use
 * m_logLayer without a test.
 */
#include "room/screens/BattleChatBase.h"

#include "room/data/ChatLog.h"
#include "room/screens/ChatLogCell.h"

#include "engine/Sprite.h"

bool BattleChatBase::initLogList(ChatUtil::ChatPlace cellPlace)
{
    m_cellPlace = cellPlace;
    m_logLayer = ChatLogLayer::create(1, m_logBg->getContentSize(), this);
    if (!m_logLayer)
        return false;
    m_logLayer->setPosition(m_logBg->getContentSize().width / 2, 0);
    m_logBg->addChild(m_logLayer);
    return true;
}

void BattleChatBase::emptyLog()
{
    m_logs.clear();
    m_logLayer->clearLog();
}

void BattleChatBase::appendLog(const ChatLogData& entry)
{
    m_logs.push_back(entry);
    // The entry is stored before the layer hears of it, so its index is valid when the cell is
    // asked for; the first entry has index 0.
    m_logLayer->addLog(static_cast<std::uint16_t>(m_logs.size() - 1));
}

void BattleChatBase::onSetViewLog(const std::uint8_t& kind)
{
    m_logs = ChatLog::getInstance()->getChatLog(kind, getRoomId(kind));
    m_logLayer->reloadLog();
}

void BattleChatBase::onChatLock(const std::uint8_t& kind)
{
    // A lock of another kind is ignored altogether, without reaching the base class.
    if (kind != getChatKind())
        return;
    addLockCover(kLockTag);
    emptyLog();
    ChatSocketBase::onChatLock(kind);
}

void BattleChatBase::onChatUnlock(const std::uint8_t& kind)
{
    if (kind != getChatKind())
        return;
    // The rows that onChatLock emptied are not refilled in this method.
    removeLockCover(kLockTag);
    ChatSocketBase::onChatUnlock(kind);
}

engine::Node* BattleChatBase::getLogCell(MyTableViewLayer*, std::uint16_t index)
{
    if (index >= m_logs.size())
        return nullptr;
    const ChatLogData& entry = m_logs[index];
    // An entry with avatar id 0 asks for no avatar data. For an avatar not known yet the data is
    // requested and the cell is still built at once; onSetAvatarData reloads it later.
    if (entry.avatar_id != 0 && !ChatUtil::checkChatAvatarData(entry.avatar_id))
        loadAvatarData(getChatKind(), entry.own_id, entry.avatar_id, "");
    return ChatLogCell::create(
        nullptr, m_cellPlace, m_logBg->getContentSize().width, entry, engine::Size::ZERO, engine::Size::ZERO, true);
}

std::uint32_t BattleChatBase::getLogDataAvatarId(std::uint16_t index)
{
    return index < m_logs.size() ? m_logs[index].avatar_id : 0;
}

void BattleChatBase::onSetAvatarData(const std::uint32_t& avatarId)
{
    // The loop goes through the whole log because one avatar can have written several entries.
    for (std::size_t i = 0; i < m_logs.size(); ++i)
        if (m_logs[i].avatar_id == avatarId)
            m_logLayer->reloadLogCell(static_cast<std::uint16_t>(i));
}

void BattleChatBase::onResizeLogBg(const engine::Size& oldSize, const engine::Size& newSize)
{
    m_logLayer->setViewSize(oldSize, newSize);
}
