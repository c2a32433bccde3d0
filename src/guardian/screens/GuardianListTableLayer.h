#pragma once

// The scrolling grid of guardian thumbnails every guardian list is built on:
// five to a row, in the order and filter of the list's sort setting, touches
// on a thumbnail handed to callbacks with its GuardianListTableIndex. Taps
// and long presses while the grid is dragged do nothing. Subclasses decide
// which guardians are touchable and how their thumbnails look.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class TouchNode;
class UserGuardian;
class UserGuardianManager;

// One drawn thumbnail of the grid. It holds its guardian: a touch callback
// may run after the manager let the record go.
class GuardianListTableIndex : public engine::Ref {
public:
    engine::RefPtr<UserGuardian> guardian;
    engine::Node* thumbNode { nullptr };
    engine::ui::TableViewCell* cell { nullptr };
    TouchNode* touchNode { nullptr };
    std::int32_t index { 0 };
};

class GuardianListTableLayer : public engine::Layer,
                               public engine::ui::TableViewDataSource,
                               public engine::ui::TableViewDelegate {
public:
    using IndexCallback = std::function<void(GuardianListTableIndex* index)>;

    static constexpr std::int8_t kColumns = 5;
    static constexpr int kContentTag = 1;
    static constexpr float kItemWidth = 60;
    static constexpr float kItemHeight = 105;
    static constexpr float kSpacingWidth = 3;
    static constexpr float kSpacingHeight = 10;

    static GuardianListTableLayer* create(UserGuardianManager* manager, const engine::Size& size, const std::string& sortFile);
    static GuardianListTableLayer* create(UserGuardianManager* manager);

    // A new setting name when not empty; the list rebuilt from the setting; the grid redrawn from the top.
    void loadSortFile(const std::string& name);
    // The list rebuilt (with a setting) and the grid redrawn, at the same
    // scroll offset when asked.
    virtual void reload(bool keepOffset);
    virtual void setScrollEnabled(bool enabled);
    void setTouchEnabled(bool enabled);
    virtual bool isScroll() const;

    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override { }
    void scrollViewDidScroll(engine::ui::ScrollView*) override { }
    void scrollViewDidZoom(engine::ui::ScrollView*) override { }

    virtual void touchItem(engine::Ref* index);
    virtual void touchItemLong(engine::Ref* index);
    virtual void touchItemDouble(engine::Ref* index);
    virtual void touchItemBegan(engine::Ref* index);
    virtual void touchItemEnded(engine::Ref* index);
    virtual void touchItemCancelled(engine::Ref* index);

    virtual UserGuardianManager* getUserGuardianManager() const { return m_manager; }
    virtual void setUserGuardianManager(UserGuardianManager* manager) { m_manager = manager; }
    virtual engine::ui::TableView* getTableView() const { return m_table; }
    // Every guardian of the list, borrowed from the grid, which holds them,
    // each record built: the grid itself builds those of the rows it draws
    // alone (itemAt), a page ahead.
    std::vector<UserGuardian*> getItems();
    // The index of a guardian drawn at least once; null otherwise.
    GuardianListTableIndex* getIndex(const UserGuardian* guardian) const;
    // Kept in the table size too; the table view keeps the size it was made with.
    void setContentSize(const engine::Size& size) override;
    void onEnter() override;

    virtual const IndexCallback& getSelectIndexCallBack() const { return m_onSelect; }
    virtual void setSelectIndexCallBack(IndexCallback callback) { m_onSelect = std::move(callback); }
    virtual const IndexCallback& getSelectLongIndexCallBack() const { return m_onLong; }
    virtual void setSelectLongIndexCallBack(IndexCallback callback) { m_onLong = std::move(callback); }
    virtual const IndexCallback& getSelectDoubleIndexCallBack() const { return m_onDouble; }
    virtual void setSelectDoubleIndexCallBack(IndexCallback callback) { m_onDouble = std::move(callback); }
    virtual const IndexCallback& getSelectBeganIndexCallBack() const { return m_onBegan; }
    virtual void setSelectBeganIndexCallBack(IndexCallback callback) { m_onBegan = std::move(callback); }
    virtual const IndexCallback& getSelectEndedIndexCallBack() const { return m_onEnded; }
    virtual void setSelectEndedIndexCallBack(IndexCallback callback) { m_onEnded = std::move(callback); }
    virtual const IndexCallback& getSelectCancelledIndexCallBack() const { return m_onCancelled; }
    virtual void setSelectCancelledIndexCallBack(IndexCallback callback) { m_onCancelled = std::move(callback); }

protected:
    GuardianListTableLayer() = default;
    using engine::Layer::init;
    virtual bool init(UserGuardianManager* manager, const engine::Size& size, const std::string& sortFile);
    bool init(UserGuardianManager* manager, const engine::Size& size) { return init(manager, size, ""); }

    // Hooks: which guardians answer every touch, their thumbnails, the slot size.
    virtual void addInitTouchNode(TouchNode*) { }
    virtual void setListVector();
    virtual bool checkItemTouch(UserGuardian*) { return true; }
    virtual engine::Node* makeThumTrue(UserGuardian* guardian);
    virtual engine::Node* makeThumFalse(UserGuardian* guardian);
    virtual engine::Size setItemSize() { return engine::Size(kItemWidth, kItemHeight); }

    // The row of the base grid: each guardian through checkItemTouch and the
    // thumbnail hooks, markThumb, then placeThumb; addInitTouchNode when asked.
    engine::ui::TableViewCell* fillRow(ssize_t row, bool allHandlers, bool initHook);
    // A mark on a thumbnail of the row being drawn (base: none).
    virtual void markThumb(engine::Node*, UserGuardian*) { }
    // A new or recycled row with an empty content node.
    engine::ui::TableViewCell* prepareCell(engine::Node*& content);
    // The thumbnail of a guardian at a column of a row, made a button
    // (every handler when touchable, else the long press alone without
    // press scaling), its index record filled.
    TouchNode* placeThumb(engine::ui::TableViewCell* cell, engine::Node* content, engine::Node* thumb,
        UserGuardian* guardian, ssize_t row, int column, bool touchable, bool allHandlers);
    // Calls the callback with the index unless the grid is being dragged.
    void forward(const IndexCallback& callback, engine::Ref* index) const;

    // The list's length and its guardian at a position, whose record is built
    // then with those of its page and the next; null where the table no
    // longer holds the guardian.
    std::size_t itemCount() const { return m_uids.size(); }
    UserGuardian* itemAt(std::size_t at);
    // The end of a row's positions: a guardian gone from the table leaves a
    // gap at the row's end, not the next row's first guardian drawn twice.
    std::size_t rowEnd(ssize_t row) const { return std::min(itemCount(), static_cast<std::size_t>(row + 1) * kColumns); }
    // The list from rows holding "u_id", in their order; no record is built.
    void setListKeys(const std::vector<VariantMap>& keys);
    const std::string& getSortFile() const { return m_sortFile; }

    UserGuardianManager* m_manager { nullptr };

private:
    // Guardians a page: a few screens of rows.
    static constexpr std::size_t kPageItems = 8 * kColumns;
    void buildPages(std::size_t first, std::size_t end);

    std::vector<std::uint32_t> m_uids;
    // As long as m_uids: a page's records once it was built, held, not
    // borrowed: the manager may let its records go while the grid still
    // draws them (a cell reused, a touch).
    std::vector<engine::RefPtr<UserGuardian>> m_items;
    std::vector<bool> m_pageBuilt;
    std::map<const UserGuardian*, engine::RefPtr<GuardianListTableIndex>> m_indexes;
    engine::ui::TableView* m_table { nullptr };
    engine::Size m_tableSize;
    engine::Size m_thumbSize;
    engine::Size m_spacing;
    engine::Size m_cellSize;
    std::string m_sortFile;
    IndexCallback m_onSelect;
    IndexCallback m_onLong;
    IndexCallback m_onDouble;
    IndexCallback m_onBegan;
    IndexCallback m_onEnded;
    IndexCallback m_onCancelled;
};
