#pragma once

// The message list of a chat panel: a table of the data source's cells,
// filled from the top, so the newest message is at the bottom and the
// largest content offset (y = 0) shows it. A new message scrolls to the
// bottom when the player wrote it or the view was within 40 points of the
// bottom. The new-message-scroll callback hears every scroll that ends
// within those 40 points.
//
// Threads: main thread only.

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>

namespace engine::ui {
class TableView;
}

class MyTableViewLayer;

class ChatLogLayerDataSource {
public:
    virtual ~ChatLogLayerDataSource() = default;
    virtual std::uint16_t getAllCellNum() { return 0; }
    virtual engine::Node* getLogCell(MyTableViewLayer* /*table*/, std::uint16_t /*index*/) { return nullptr; }
    // 0 past the end.
    virtual std::uint32_t getLogDataAvatarId(std::uint16_t /*index*/) { return 0; }
};

class ChatLogLayer final : public engine::Node {
public:
    enum class ScrollDirection : std::uint8_t { Up = 0, Down = 1 };
    static constexpr float kNewMessageRange = -40;
    static constexpr float kScrollSeconds = 0.25f;

    static ChatLogLayer* create(std::uint8_t direction, const engine::Size& size, ChatLogLayerDataSource* dataSource);

    // Replaces the table with one of every entry.
    void reloadLog();
    void clearLog() { reloadLog(); }
    void addLog(std::uint16_t index);
    void reloadLogCell(std::uint16_t index);
    void newMsgScroll();
    static bool isNewMsgScroll(float offsetY) { return offsetY >= kNewMessageRange; }
    // The cells fill the view.
    bool isFullView() const;
    void setViewSize(const engine::Size& oldSize, const engine::Size& newSize);
    MyTableViewLayer* getTableView() const { return m_table; }
    void setOnNewMsgScroll(std::function<void()> callback) { m_onNewMsgScroll = std::move(callback); }
    const std::function<void()>& getOnNewMsgScroll() const { return m_onNewMsgScroll; }

private:
    ChatLogLayer() = default;
    using Node::init;
    bool init(std::uint8_t direction, const engine::Size& size, ChatLogLayerDataSource* dataSource);
    const char* getDumpKind() const override { return "ChatLogLayer"; }
    engine::ui::TableView* table() const;

    ScrollDirection m_direction { ScrollDirection::Down };
    ChatLogLayerDataSource* m_dataSource { nullptr };
    MyTableViewLayer* m_table { nullptr };
    std::function<void()> m_onNewMsgScroll;
};
