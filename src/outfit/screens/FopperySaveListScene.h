#pragma once

// "マイセット一覧": one row per saved-outfit slot, first those owned (the
// name, the outfit's avatar picture and its clothes, "登録済" or "未登録"),
// then those for sale ("未拡張"), the first of which offers a purchase with
// stones. An empty row saves the outfit being edited, a registered one
// opens `FopperySaveRegitEditTop` (load, overwrite, rename); a long press on
// a row's picture shows the outfit large (`AvatarViewWindow`). Each action
// passes a confirmation and ends with a notice; errors leave for the lobby.
// The outfit screen hands over the outfit being edited and its worn map,
// which carries the edits not yet sent.
//
// Threads: main thread only.

#include "outfit/data/AvatarFopperySave.h"

#include "engine/Layer.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <functional>
#include <map>

class MyScene;
class UserEquipmentManager;

// The framed large picture of an avatar in an appearance.
class AvatarViewWindow final : public engine::Node {
public:
    static AvatarViewWindow* create(const AvatarAppearanceData& appearance);
    const AvatarAppearanceData& getAppearance() const { return m_appearance; }

private:
    AvatarViewWindow() = default;
    using engine::Node::init;
    bool init(const AvatarAppearanceData& appearance);
    const char* getDumpKind() const override { return "AvatarViewWindow"; }

    AvatarAppearanceData m_appearance;
};

class FopperySaveListScene final : public engine::Layer,
                                   public engine::ui::TableViewDataSource,
                                   public engine::ui::TableViewDelegate {
public:
    static constexpr engine::Size kCellSize { 320, 100 };
    static constexpr std::uint8_t kRowEmpty = 1, kRowRegistered = 2;
    static constexpr int kPreviewTag = 3;

    static MyScene* scene(const AvatarAppearanceData& edited, const AvatarAppearanceData::PartUidMap& worn);
    static FopperySaveListScene* create(const AvatarAppearanceData& edited, const AvatarAppearanceData::PartUidMap& worn);

    std::size_t getCellNum() const { return m_saved.size() + m_prices.size(); }
    void fopperySaveListUpdate();
    std::uint8_t rowState(std::uint8_t slot) const;
    void rowTap(std::uint8_t slot);
    void buyTap();
    void registConnectStart();
    void addSlotConnectStart();
    void viewAvatarWindowOpen(std::uint8_t slot);
    void viewAvatarWindowClose();
    void callbackReturn();
    // The register list: the worn map with the hair colour, skin and hidden
    // flag of the appearance.
    static AvatarAppearanceData::PartUidMap requestList(
        const AvatarAppearanceData::PartUidMap& worn, const AvatarAppearanceData& appearance);
    // Saves the outfit into the slot over the owner, then shows the notice
    // and runs then once the notice has closed; a failure leaves for the lobby.
    static void sendRegist(engine::Node* owner, std::uint8_t slot, const AvatarAppearanceData::PartUidMap& worn,
        const AvatarAppearanceData& appearance, std::function<void()> then, const char* key);

    engine::ui::TableView* getTable() const { return m_table; }

    engine::Size cellSizeForTable(engine::ui::TableView*) override { return kCellSize; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return static_cast<ssize_t>(m_rows); }
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;

private:
    FopperySaveListScene() = default;
    using engine::Layer::init;
    bool init(const AvatarAppearanceData& edited, const AvatarAppearanceData::PartUidMap& worn);
    const char* getDumpKind() const override { return "FopperySaveListScene"; }
    void readStore();
    void slotThumDraw(engine::Node* frame, std::uint8_t slot);

    AvatarAppearanceData m_edited;
    AvatarAppearanceData m_base;
    AvatarAppearanceData::PartUidMap m_worn;
    AvatarFopperySave::Slots m_saved;
    AvatarFopperySave::Prices m_prices;
    std::map<std::uint8_t, std::uint8_t> m_states;
    std::uint8_t m_confirm { 0 };
    std::uint8_t m_slot { 0 };
    std::uint32_t m_slotPrice { 0 };
    std::size_t m_rows { 0 };
    bool m_previewOpen { false };
    UserEquipmentManager* m_owned { nullptr };
    engine::ui::TableView* m_table { nullptr };
};
