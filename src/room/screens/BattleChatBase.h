#pragma once

// What the quest battle's and the guardian battle's chat panels share: the
// short log list over the panel's background (the received lines kept in
// order, a writer's cell redrawn once its avatar has loaded), the lock cover
// while the server locks the chat, and the list following the stretched
// background.
//
// Threads: main thread only.

#include "room/data/ChatLogData.h"
#include "room/data/ChatUtil.h"
#include "room/requests/ChatSocketBase.h"
#include "room/screens/ChatBase.h"
#include "room/screens/ChatCancelLayer.h"
#include "room/screens/ChatFixedWordLayer.h"
#include "room/screens/ChatLogLayer.h"
#include "room/screens/ChatStampLayer.h"

#include <cstdint>
#include <vector>

class BattleChatBase : public ChatBase,
                       public ChatSocketBase,
                       public ChatFixedWordLayerListener,
                       public ChatStampLayerListener,
                       public ChatCancelLayerListener,
                       public ChatLogLayerDataSource {
public:
    static constexpr int kLockTag = 1;

    const std::vector<ChatLogData>& getShownLog() const { return m_logs; }
    ChatLogLayer* getLogLayer() const { return m_logLayer; }

    void onResizeLogBg(const engine::Size& oldSize, const engine::Size& newSize) override;
    void onChatLock(const std::uint8_t& kind) override;
    void onChatUnlock(const std::uint8_t& kind) override;
    void onSetAvatarData(const std::uint32_t& avatarId) override;
    void onSetViewLog(const std::uint8_t& kind) override;
    std::uint16_t getAllCellNum() override { return static_cast<std::uint16_t>(m_logs.size()); }
    engine::Node* getLogCell(MyTableViewLayer* table, std::uint16_t index) override;
    std::uint32_t getLogDataAvatarId(std::uint16_t index) override;

protected:
    BattleChatBase() = default;
    // After ChatBase::init: the list in the log's background, its cells
    // drawn as the place's (thumbnails open nothing).
    bool initLogList(ChatUtil::ChatPlace cellPlace);
    void emptyLog();
    // A received line at the end of the log.
    void appendLog(const ChatLogData& entry);

    std::vector<ChatLogData> m_logs;
    ChatLogLayer* m_logLayer { nullptr };

private:
    ChatUtil::ChatPlace m_cellPlace { ChatUtil::ChatPlace::Battle };
};
