#pragma once

// The scrolling list of every screen: one vertical engine table filled from
// the top with rows that are built on demand from their records. On top of
// the engine's table: a scroll bar, a background that scrolls with the rows,
// appending rows without moving what the player sees, scrolling a row to
// the top, and move and end notices sampled ten times a second.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "engine/ui/TableView.h"

#include <functional>
#include <vector>

class MyTableViewLayer : public engine::Layer,
                         public engine::ui::TableViewDataSource,
                         public engine::ui::TableViewDelegate {
public:
    static constexpr float kSampleInterval = 0.1f;
    static constexpr int kRowTag = 1;

    struct MyTableViewCell {
        engine::Size size;
        // The row's node for the row index; its height becomes the row's.
        std::function<engine::Node*(int)> builder;
    };
    using OnScrollMove = std::function<void(engine::ui::TableView*, float)>;
    using OnScrollEnd = std::function<void(engine::ui::TableView*)>;

    static MyTableViewLayer* create(const engine::Size& size, const std::vector<MyTableViewCell>& cells);

    virtual void reload(bool keepOffset);
    void setOffset(const engine::Vec2& offset, float duration);
    // Puts the row's top at the top of the view at once; the second argument
    // is not used.
    void setContentOffsetFromIdx(int index, signed char unused);
    bool isScroll() const;
    float getAllCellHight() const;
    // Replaces the records without reloading.
    void setCellData(const std::vector<MyTableViewCell>& cells);
    void updateCellData(int index, const MyTableViewCell& cell);
    // Appends rows; the rows on screen stay where they are.
    void pushbackCellData(const std::vector<MyTableViewCell>& cells);
    void pushbackCellData(const MyTableViewCell& cell);
    // Sized to the content and behind the rows, it scrolls with them.
    void setBgNode(engine::Node* node);
    void enableScrollBar(bool enable, float x);
    engine::Node* getScrollBarNode() const { return m_scrollBar; }

    engine::Size tableCellSizeForIndex(engine::ui::TableView* table, ssize_t idx) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override { }
    void scrollViewDidScroll(engine::ui::ScrollView*) override { }
    void scrollViewDidZoom(engine::ui::ScrollView*) override { }

    virtual bool getScrollFlg() const { return m_scrollFlg; }
    virtual const OnScrollMove& getOnScrollMove() const { return m_onScrollMove; }
    virtual void setOnScrollMove(OnScrollMove callback) { m_onScrollMove = std::move(callback); }
    virtual const OnScrollEnd& getOnScrollEnd() const { return m_onScrollEnd; }
    virtual void setOnScrollEnd(OnScrollEnd callback) { m_onScrollEnd = std::move(callback); }
    virtual engine::ui::TableView* getTableView() const { return m_tableView; }
    virtual void setTableView(engine::ui::TableView* tableView) { m_tableView = tableView; }
    virtual bool getDebugFlg() const { return m_debugFlg; }
    virtual void setDebugFlg(bool debugFlg) { m_debugFlg = debugFlg; }

    void setContentSize(const engine::Size& size) override;
    void update(float dt) override;

protected:
    MyTableViewLayer() = default;
    using Layer::init;
    bool init(const engine::Size& size, const std::vector<MyTableViewCell>& cells);
    const char* getDumpKind() const override { return "MyTableViewLayer"; }

private:
    bool isValidIndex(ssize_t idx) const { return idx >= 0 && idx < static_cast<ssize_t>(m_cells.size()); }
    void addDebugMarks(engine::Node* container, ssize_t idx);

    engine::Node* m_scrollBar { nullptr };
    engine::Vec2 m_lastOffset;
    std::vector<MyTableViewCell> m_cells;
    OnScrollMove m_onScrollMove;
    OnScrollEnd m_onScrollEnd;
    bool m_scrollFlg { false };
    bool m_debugFlg { false };
    engine::ui::TableView* m_tableView { nullptr };
    engine::Size m_size;
    float m_elapsed { 0 };
};
