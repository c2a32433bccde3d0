#pragma once

// "救援一覧": the raid help requests the player can see, one card each in
// the stored order, under a band with the boss's banner and the refresh
// button; an empty list shows only its notice. A card's button acts on its
// state: a won battle's result is collected (the success request, then the
// raid result download), a lost one acknowledged (the failure popup), a
// running one waited for, and another battle joined for the Norap fee once
// the join limit and the Norap allow (the join-over, no-Norap or
// confirmation popup). The table is rebuilt once the screen shows again
// after such a popup or screen.
//
// Threads: main thread only.

#include "event/data/UserSpecialEventRaidHelpRequestData.h"

#include "ui/PopupBaseScene.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Scene;
}
class MyScene;
class SpecialEventHeaderEx;

class SpecialEventHelpListScene final : public engine::Layer,
                                        public engine::ui::TableViewDataSource,
                                        public engine::ui::TableViewDelegate {
public:
    static constexpr const char* kTitle = "救援一覧";
    static constexpr const char* kEmptyText = "現在救援要請はありません";
    static constexpr const char* kRefreshText = "一覧を更新する";
    static constexpr const char* kRefreshName = "refresh";
    static constexpr const char* kEmptyName = "empty";
    static constexpr const char* kBossTitle = "Parts/Quest/TextBossGold.png";
    static constexpr const char* kRefreshMark = "Parts/General/MarkRefresh.png";
    static constexpr float kBandHeight = 80;
    static constexpr engine::Size kCellSize { 290, 115 };
    static constexpr engine::Size kCardSize { 290, 100 };

    static MyScene* scene();
    static SpecialEventHelpListScene* create();

    // Fetches the list, then rebuilds the table; a failure given up leads
    // to the lobby.
    void downloadList();
    void buildTable();
    void callbackEventTop();
    // What the card's button of that row does.
    void cardTap(std::size_t index, std::uint8_t state, std::uint8_t fee);

    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override {}

    void onEnter() override;

    engine::ui::TableView* getTable() const { return m_table; }
    engine::Node* getEmptyFrame() const { return m_empty; }
    std::size_t getRowCount() const { return m_rows; }

protected:
    const char* getDumpKind() const override { return "SpecialEventHelpListScene"; }

private:
    SpecialEventHelpListScene() = default;
    bool init() override;
    void addBand();
    void push(engine::Scene* scene, bool keepOffset);

    SpecialEventHeaderEx* m_header { nullptr };
    engine::Node* m_band { nullptr };
    engine::Node* m_refresh { nullptr };
    engine::ui::TableView* m_table { nullptr };
    engine::Node* m_scrollBar { nullptr };
    engine::Node* m_empty { nullptr };
    float m_footerHeight { 0 };
    engine::RefPtr<UserSpecialEventRaidHelpRequestData> m_list;
    std::size_t m_rows { 0 };
    bool m_rebuildOnShow { false };
    std::optional<float> m_keptOffset;
};

// The join confirmation: the request's card, the fee and the Norap before
// and after it; "はい" checks the request with the server and joins the
// organizer's battle (the quest-end answer shows its own notice), "いいえ"
// closes.
class SpecialEventHelpListCheckPopup final : public PopupBaseScene {
public:
    static MyScene* scene(UserSpecialEventRaidHelpRequestDataBase* request, std::uint8_t fee);
    static std::string getMessage(int fee);

    void callbackYes();

private:
    SpecialEventHelpListCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(UserSpecialEventRaidHelpRequestDataBase* request, std::uint8_t fee);
    const char* getDumpKind() const override { return "SpecialEventHelpListCheckPopup"; }

    engine::RefPtr<UserSpecialEventRaidHelpRequestDataBase> m_request;
    bool m_sent { false };
};

// A lost battle acknowledged: the failure request for the room first, then
// "討伐に失敗しました" with "閉じる"; a failure given up leads to the lobby.
class SpecialEventHelpListFailurePopup final : public PopupBaseScene {
public:
    static constexpr const char* kText = "討伐に失敗しました";

    static MyScene* scene(const std::string& roomName);

private:
    SpecialEventHelpListFailurePopup() = default;
    using PopupBaseScene::init;
    bool init(const std::string& roomName);
    void showFrame();
    const char* getDumpKind() const override { return "SpecialEventHelpListFailurePopup"; }
};
