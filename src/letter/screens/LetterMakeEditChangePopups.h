#pragma once

// The editor's stationery and background changes. Each list is a popup over
// the editor on a copy of the letter; a tap asks for confirmation, and yes
// rebuilds the editor with the change and its entry code (1 stationery, 3
// background). Nothing is spent and no request is sent: the sheet goes to
// the server with the send. No keeps the list open as it was.
//
// Threads: main thread only.

#include "letter/data/LetterData.h"
#include "reward/data/ItemData.h"
#include "ui/PopupBaseScene.h"

#include "engine/ui/TableView.h"

#include <cstdint>
#include <vector>

class MyScene;

// A list popup whose rows are the table's cells; its own rows fill them.
class LetterMakeChangeListPopupBase : public PopupBaseScene,
                                      public engine::ui::TableViewDataSource,
                                      public engine::ui::TableViewDelegate {
public:
    engine::Size cellSizeForTable(engine::ui::TableView*) override { return m_cellSize; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return m_rowCount; }
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override {}

    const SendLetterData& getLetter() const { return m_letter; }
    engine::ui::TableView* getTable() const { return m_table; }

protected:
    // The titled frame with "閉じる", the list frame (0.825 of the frame's
    // width by 230, 15 above its middle), the table and scroll bar in it and
    // the prompt; false without a frame.
    // The bar stands barInset points in from the popup's right edge.
    bool initList(const SendLetterData& letter, const char* title, const char* prompt, ssize_t rows, float rowHeight,
        float barInset);
    virtual void fillRow(engine::ui::TableViewCell* cell, std::size_t row) = 0;

    SendLetterData m_letter;
    ssize_t m_rowCount { 0 };
    engine::Size m_cellSize;
    engine::ui::TableView* m_table { nullptr };
};

class LetterMakeStationalyChangePopup final : public LetterMakeChangeListPopupBase {
public:
    static constexpr std::uint8_t kEntryCode = 1;
    static MyScene* scene(const SendLetterData& letter);

    const std::vector<UserItemData>& getRows() const { return m_rows; }
    void choose(std::size_t row);

private:
    LetterMakeStationalyChangePopup() = default;
    using PopupBaseScene::init;
    bool init(const SendLetterData& letter);
    const char* getDumpKind() const override { return "LetterMakeStationalyChangePopup"; }
    void fillRow(engine::ui::TableViewCell* cell, std::size_t row) override;

    std::vector<UserItemData> m_rows;
};

class LetterMakeStationalyChangeCheckPopup final : public PopupBaseScene {
public:
    static MyScene* scene(std::uint32_t itemId, const SendLetterData& letter);
    // The letter on the sheet: its item and picture, nothing else.
    static SendLetterData changeStationery(SendLetterData letter, const UserItemData& item);

    std::int32_t getOwned() const { return m_owned; }
    void callbackYes();
    void callbackNo(engine::Ref* sender);

private:
    LetterMakeStationalyChangeCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(std::uint32_t itemId, const SendLetterData& letter);
    const char* getDumpKind() const override { return "LetterMakeStationalyChangeCheckPopup"; }

    SendLetterData m_letter;
    UserItemData m_item;
    std::int32_t m_owned { 0 };
};

class LetterMakeBgListPopup final : public LetterMakeChangeListPopupBase {
public:
    static constexpr std::size_t kPerRow = 3;
    static MyScene* scene(const SendLetterData& letter);

    const std::vector<LetterBgData>& getBackgrounds() const { return m_backgrounds; }
    void choose(std::size_t index);

private:
    LetterMakeBgListPopup() = default;
    using PopupBaseScene::init;
    bool init(const SendLetterData& letter);
    const char* getDumpKind() const override { return "LetterMakeBgListPopup"; }
    void fillRow(engine::ui::TableViewCell* cell, std::size_t row) override;

    std::vector<LetterBgData> m_backgrounds;
};

class LetterMakeBgCheckScene final : public PopupBaseScene {
public:
    static constexpr std::uint8_t kEntryCode = 3;
    // Nothing when the index is past the stored list.
    static MyScene* scene(const SendLetterData& letter, std::size_t index);

    const LetterBgData& getBackground() const { return m_background; }
    void callbackYes();
    void callbackNo(engine::Ref* sender);

private:
    LetterMakeBgCheckScene() = default;
    using PopupBaseScene::init;
    bool init(const SendLetterData& letter, std::size_t index);
    const char* getDumpKind() const override { return "LetterMakeBgCheckScene"; }

    SendLetterData m_letter;
    LetterBgData m_background;
};
