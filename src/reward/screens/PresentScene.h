#pragma once

// "プレゼントBOX" / "パートナーBOX": the presents waiting in the own box or
// in the partner box, and the receipt log, in two tabs. A row tap accepts
// one present; "一括受取" accepts all, leaving equipment or guardians in the
// box as the two check boxes say. After each accept the receipt popup is
// pushed and the list is read again under it. Back leads where the screen
// was opened from: the lobby (with a fade), the partner home or the partner
// scout screen.
//
// The chosen present is kept as a copy: the records of the box's table live
// only until its next read, and every refresh reads it again.
//
// Threads: main thread only.

#include "reward/data/PresentData.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <optional>
#include <vector>

class Footer;
class HeaderEx;
class MyScene;
class PresentDataManagerBase;
class SelectTabLayer;

class PresentScene final : public engine::Layer,
                           public engine::ui::TableViewDataSource,
                           public engine::ui::TableViewDelegate {
public:
    enum ReturnScene : std::uint8_t { ReturnLobby = 0, ReturnPartnerEntry = 1, ReturnPartnerScout = 2 };
    static constexpr std::uint8_t kTabPresent = 0;
    static constexpr std::uint8_t kTabLogs = 1;
    static constexpr float kOptionBarHeight = 80;
    static constexpr float kNoticeHeight = 24;
    static constexpr const char* kMaskName = "define_scene_mask";

    static MyScene* scene(std::uint8_t returnScene, std::uint8_t presentKind, std::uint8_t exceptFlg, bool downloadFlg);
    static PresentScene* create(std::uint8_t returnScene, std::uint8_t presentKind, std::uint8_t exceptFlg, bool downloadFlg);

    // Where a single accept leaves the list's vertical offset when the rows
    // overflow the table: the offset to set, or none to leave it to the table.
    static std::optional<float> restoredOffset(
        float offset, float cellHeight, std::size_t previousCount, std::size_t count);

    void downloadEnd();
    void createSelectTab();
    void createTableView();
    void callbackPresent();
    void callbackLogs();
    void callbackExcept(std::uint8_t bit);
    void callbackAcceptOne(std::size_t index);
    void callbackAcceptAll();
    void acceptConnectStart();
    void acceptConnectEnd();
    void runEnd();
    void callbackReturn();

    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override {}

    std::uint8_t getSelectTab() const { return m_selectTab; }
    std::uint8_t getExceptFlg() const { return m_exceptFlg; }
    std::uint8_t getAcceptFlg() const { return m_acceptFlg; }
    std::uint32_t getPresentUid() const { return m_presentUid; }
    const PresentRecord& getChosenPresent() const { return m_chosen; }
    std::size_t getCount() const { return m_records.size(); }
    engine::ui::TableView* getTable() const { return m_table; }
    engine::Node* getAcceptAllButton() const { return m_acceptAll; }
    engine::Node* getOptionBar() const { return m_optionBar; }

protected:
    const char* getDumpKind() const override { return "PresentScene"; }

private:
    PresentScene() = default;
    using engine::Layer::init;
    bool init(std::uint8_t returnScene, std::uint8_t presentKind, std::uint8_t exceptFlg, bool downloadFlg);
    bool partnerBox() const;
    void backToLobby();
    engine::Node* makeTabBadge();
    void createOptionBar(float top);
    engine::Node* makeNotice(const std::string& text, float top);
    void fillCell(engine::ui::TableViewCell* cell, std::size_t index);

    std::uint8_t m_returnScene { ReturnLobby };
    std::uint8_t m_presentKind { 0 };
    std::uint8_t m_selectTab { kTabPresent };
    std::uint8_t m_exceptFlg { 0 };
    std::uint8_t m_acceptFlg { 0 };
    std::uint32_t m_presentUid { 0 };
    PresentRecord m_chosen;
    PresentDataManagerBase* m_manager { nullptr };
    // Held: the table drops its records at its next read or clear while the
    // list still draws and taps them.
    std::vector<engine::RefPtr<PresentDataBase>> m_records;
    std::size_t m_previousCount { 0 };
    HeaderEx* m_header { nullptr };
    Footer* m_footer { nullptr };
    SelectTabLayer* m_tabBar { nullptr };
    engine::Node* m_optionBar { nullptr };
    engine::Node* m_notice { nullptr };
    engine::Node* m_acceptAll { nullptr };
    engine::Node* m_emptyFrame { nullptr };
    engine::Node* m_scrollBar { nullptr };
    engine::ui::TableView* m_table { nullptr };
    engine::Size m_cellSize;
    float m_tableHeight { 0 };
};
