#pragma once

// The weekly ranking's two list screens, pushed over its top screen and
// popped back to it; both read the top screen's ranking request (kept alive
// here) and hold a copy of the selected tab's list, so a tab change costs no
// request.
// - WeekRankingCheckScene, the ranking lists: the players around the own
//   place ("自分", with a notice when the player has no place), the top
//   players ("トップ") and the friends ("フレンド"), under the period frame.
// - WeekRankingPantheonScene, the hall of fame: this period's candidates
//   ("殿堂入り候補", under the counting period) and the last hall of fame
//   ("前回の殿堂入り").
// Only the rows of the player's current avatar carry the "you" ribbon.
//
// Threads: main thread only.

#include "event/data/UserWeekRankingData.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Footer;
class HeaderEx;
class MyScene;
class SelectTabLayer;
class WeekRankingTopListController;

class WeekRankingListScene : public engine::Layer,
                             public engine::ui::TableViewDataSource,
                             public engine::ui::TableViewDelegate {
public:
    static constexpr int kScrollBarTag = 2;
    static constexpr int kNoDataTag = 5;
    static constexpr int kNoteBarTag = 1000;
    static constexpr const char* kPeriodFrameName = "periodFrame";
    static constexpr const char* kNoteBarName = "noteBar";

    struct Tab {
        const char* title;
        const char* note;
        std::vector<UserWeekRankingData> (WeekRankingTopListController::*list)() const;
    };

    void viewInit();
    void createSelectTab();
    void tabUpdate();
    void tableCreate();
    void settingScrollBar();
    virtual void frameDraw() = 0;
    // The header's back action.
    void popScene();
    // Selects the tab (1-based): its list, the table, the bar and the frame.
    void selectTab(std::uint8_t tab);

    engine::Size cellSizeForTable(engine::ui::TableView*) override { return m_cellSize; }
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return static_cast<ssize_t>(m_count); }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override {}

    std::uint8_t getSelectTab() const { return m_selectTab; }
    const std::vector<UserWeekRankingData>& getList() const { return m_list; }
    engine::ui::TableView* getTable() const { return m_table; }
    SelectTabLayer* getTabs() const { return m_tabs; }

protected:
    WeekRankingListScene(engine::Size cellSize, std::vector<Tab> tabs);
    using engine::Layer::init;
    bool init(WeekRankingTopListController* controller);
    virtual float reservedHeight() const = 0;
    // One row's content on the cell.
    virtual void createRow(engine::Node* cell, const UserWeekRankingData& row) = 0;
    // The frame, thumbnail, name plate (with the own ribbon) that both rows share;
    // answers the frame, the plate's left end x is in plateLeft.
    engine::Node* makeRowBase(engine::Node* cell, const UserWeekRankingData& row, const engine::Size& frameSize,
        const engine::Size& plateSize, float& plateLeft);
    // The bottom edge of the tab bar.
    float tabBottom() const;
    bool isOwn(const UserWeekRankingData& row) const;

    engine::RefPtr<WeekRankingTopListController> m_controller;
    std::uint32_t m_avatarId { 0 };
    std::uint8_t m_selectTab { 1 };
    std::vector<UserWeekRankingData> m_list;
    std::size_t m_count { 0 };
    engine::Size m_cellSize;
    std::vector<Tab> m_tabsData;
    HeaderEx* m_header { nullptr };
    Footer* m_footer { nullptr };
    SelectTabLayer* m_tabs { nullptr };
    engine::ui::TableView* m_table { nullptr };
    engine::Node* m_frame { nullptr };
    engine::Node* m_noteBar { nullptr };
};

class WeekRankingCheckScene final : public WeekRankingListScene {
public:
    static constexpr const char* kNoDataText = "ランク外なので\nデータがありません";

    static MyScene* scene(WeekRankingTopListController* controller);
    static WeekRankingCheckScene* create(WeekRankingTopListController* controller);

    void frameDraw() override;
    void callbackMyRank() { selectTab(1); }
    void callbackTop() { selectTab(2); }
    void callbackFriend() { selectTab(3); }
    // "N位", or "ランク外" for place 0.
    static std::string placeText(std::uint32_t place);

protected:
    const char* getDumpKind() const override { return "WeekRankingCheckScene"; }

private:
    WeekRankingCheckScene();
    float reservedHeight() const override { return 132; }
    void createRow(engine::Node* cell, const UserWeekRankingData& row) override;
};

class WeekRankingPantheonScene final : public WeekRankingListScene {
public:
    static MyScene* scene(WeekRankingTopListController* controller);
    static WeekRankingPantheonScene* create(WeekRankingTopListController* controller);

    void frameDraw() override;
    void callbackPantheon() { selectTab(1); }
    void callbackPantheonRanking() { selectTab(2); }

protected:
    const char* getDumpKind() const override { return "WeekRankingPantheonScene"; }

private:
    WeekRankingPantheonScene();
    float reservedHeight() const override;
    void createRow(engine::Node* cell, const UserWeekRankingData& row) override;
};
