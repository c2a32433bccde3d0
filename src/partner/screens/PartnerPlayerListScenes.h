#pragma once

// The lists of other players a player without a partner answers, each row a
// PartnerMainInfoView with one action button under the partner frame:
// - PartnerInviteAgreeScene: the received requests, "承諾/拒否" (blue), which
//   asks to consent or refuse (PartnerInviteAgreeCheckPopup);
// - PartnerRequestDeleteScene: the sent requests, "申請を取り下げる" (red),
//   which asks to withdraw (PartnerRequestDeleteCheckPopup);
// - PartnerRequestSearchListScene: the last search's results, "パートナー申請する"
//   (blue), which asks to send a request (PartnerRequestSearchListCheckPopup);
//   pushed over the search, whose back pops it.
// The first two stand between the header and the footer 20 points above the
// footer, their back leading to the hub; the rows take the records at the
// time of the tap. The row count is taken when the screen is built.
//
// Threads: main thread only.

#include "partner/data/PartnerNotEntryData.h"

#include "engine/Layer.h"
#include "engine/ui/TableView.h"

#include <functional>
#include <string>

class MyScene;

class PartnerPlayerListScene : public engine::Layer,
                               public engine::ui::TableViewDataSource,
                               public engine::ui::TableViewDelegate {
public:
    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override { }
    void scrollViewDidScroll(engine::ui::ScrollView*) override { }
    void scrollViewDidZoom(engine::ui::ScrollView*) override { }

    engine::ui::TableView* getTableView() const { return m_table; }
    // The row button's action for the record at the index, as a tap runs it.
    void tapRow(std::size_t index);

protected:
    struct Rows {
        const BasePartnerNotEntryData* list { nullptr };
        bool blue { true };
        std::string text;
        float extraHeight { 0 }; // below each row
        float aboveFooter { 0 }; // between the table and the footer
        std::function<void()> back;
        // The popup the record's button pushes.
        std::function<MyScene*(const BasePartnerNotEntryData::Data&)> popup;
    };
    PartnerPlayerListScene() = default;
    using engine::Layer::init;
    bool initRows(const char* name, Rows rows);

private:
    Rows m_rows;
    std::size_t m_count { 0 };
    engine::Size m_cellSize;
    engine::ui::TableView* m_table { nullptr };
};

class PartnerInviteAgreeScene final : public PartnerPlayerListScene {
public:
    static MyScene* scene();
    static PartnerInviteAgreeScene* create();

private:
    PartnerInviteAgreeScene() = default;
    const char* getDumpKind() const override { return "PartnerInviteAgreeScene"; }
};

class PartnerRequestDeleteScene final : public PartnerPlayerListScene {
public:
    static MyScene* scene();
    static PartnerRequestDeleteScene* create();

private:
    PartnerRequestDeleteScene() = default;
    const char* getDumpKind() const override { return "PartnerRequestDeleteScene"; }
};

class PartnerRequestSearchListScene final : public PartnerPlayerListScene {
public:
    static MyScene* scene();
    static PartnerRequestSearchListScene* create();
    void callbackReturn();

private:
    PartnerRequestSearchListScene() = default;
    const char* getDumpKind() const override { return "PartnerRequestSearchListScene"; }
};
