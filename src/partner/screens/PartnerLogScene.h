#pragma once

// "パートナーログ": the pair's log, a page at a time, largest id first; each
// row the entry's month and day ("%d/%d", none for a date without them) and
// its text broken after every 21 characters. The page bar asks the server
// for the first or last page (sending page 1) or the next or previous one
// (sending the page shown); the answer decides the page. One request at a
// time; giving up on a failed one leads to the lobby. Back to the home.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>
#include <string>

class ListPageLayer;
class MyScene;
class MyTableViewLayer;

class PartnerLogScene final : public engine::Layer {
public:
    static constexpr const char* kRequestName = "partner_log";

    static MyScene* scene();
    static PartnerLogScene* create();

    void callbackReturn();
    void connectInfo();
    void downloadEnd();
    void callbackPageStart();
    void callbackPageEnd();
    void callbackPageNext();
    void callbackPagePrev();

    // The row's date text: "month/day", or "" for a date without them.
    static std::string dateText(const std::string& registDate);

    std::uint32_t getNowPage() const { return m_nowPage; }
    std::uint8_t getPageFlg() const { return m_pageFlg; }
    std::uint32_t getPageMax() const { return m_pageMax; }
    std::size_t getRowCount() const { return m_rowCount; }
    MyTableViewLayer* getTable() const { return m_table; }
    ListPageLayer* getPageBar() const { return m_pageBar; }

private:
    PartnerLogScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "PartnerLogScene"; }
    void turn(std::uint8_t pageFlg, bool fromFirst);

    std::uint32_t m_nowPage { 1 };
    std::uint8_t m_pageFlg { 0 };
    std::uint32_t m_pageMax { 0 };
    std::size_t m_rowCount { 0 };
    float m_headerHeight { 0 };
    float m_footerHeight { 0 };
    MyTableViewLayer* m_table { nullptr };
    ListPageLayer* m_pageBar { nullptr };
};
