#pragma once

// "ギルドログ": the guild's news ("お知らせ") and letters of thanks ("感謝状"),
// a page at a time, highest id first. The tabs switch the log, the page bar
// asks for the first, previous, next or last page; a letter's nice button
// sends one nice and shows the new count, and takes no tap on a letter
// already answered, full or of the player's own support. Every action sends
// one request at a time and rebuilds the rows from its answer; giving up on
// a failed one leads to the lobby. The back returns to the guild home.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>

class ConnectBase;
class ListPageLayer;
class MyScene;
class MyTableViewLayer;
class SelectTabLayer;
namespace engine::ui {
class Widget;
}

class GuildLogScene final : public engine::Layer {
public:
    enum Log : std::uint32_t { News = 0, Thanks = 1 };
    static constexpr int kNiceButtonTag = 6;

    static MyScene* scene();

    void callbackType();
    void callbackPageStart();
    void callbackPageEnd();
    void callbackPageNext();
    void callbackPagePrev();
    void callbackNice(engine::ui::Widget* button);
    void callbackReturn();
    // The rows, the tabs and the page bar built again from the log's page.
    void downloadEnd();

    std::uint32_t getLog() const { return m_log; }
    std::uint32_t getPage() const { return m_page; }
    std::uint32_t getPageMax() const { return m_pageMax; }
    std::size_t getRowCount() const { return m_rowCount; }
    MyTableViewLayer* getTable() const { return m_table; }
    SelectTabLayer* getTabs() const { return m_tabs; }
    ListPageLayer* getPageBar() const { return m_pageBar; }
    bool isSending() const;

private:
    GuildLogScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildLogScene"; }
    void connect();
    void createTableView();
    void createPageMenu();
    void send(ConnectBase* request);

    std::uint32_t m_log { News };
    std::uint32_t m_page { 1 };
    std::uint8_t m_pageFlg { 0 };
    std::uint32_t m_pageMax { 0 };
    std::size_t m_rowCount { 0 };
    std::uint32_t m_niceId { 0 };
    float m_headerHeight { 0 };
    float m_footerHeight { 0 };
    MyTableViewLayer* m_table { nullptr };
    SelectTabLayer* m_tabs { nullptr };
    ListPageLayer* m_pageBar { nullptr };
    engine::RefPtr<ConnectBase> m_request;
};
