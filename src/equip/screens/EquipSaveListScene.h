#pragma once

// "マイセット一覧": one row per saved-set slot, first those bought (the
// name, the main weapon's, clothes' and accessory's thumbnails and the
// total, or "未登録" when the set holds no owned item), then those still
// for sale ("未拡張"), the first of which offers a purchase with paid
// stones. An empty row registers what the avatar wears, a registered one
// opens `EquipSaveEditTop` (rename, load, register). Each action passes a
// confirmation and ends with a notice; errors leave for the lobby.
//
// Every step that follows a popup is scheduled when the popup is pushed
// and runs once this screen shows again, reading the confirmation byte.
//
// Threads: main thread only.

#include "equip/data/EquipmentSave.h"

#include "ui/PopupBaseScene.h"

#include "engine/Layer.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <map>
#include <string>

class ListenerManager;
class MyScene;
class UserEquipmentManager;

class EquipSaveListScene : public engine::Layer,
                           public engine::ui::TableViewDataSource,
                           public engine::ui::TableViewDelegate {
public:
    static constexpr engine::Size kCellSize { 320, 100 };
    static constexpr float kCellSpacing = 20;
    static constexpr std::uint8_t kRowEmpty = 1, kRowRegistered = 2;

    static MyScene* scene(bool withoutFooter);
    static EquipSaveListScene* create(bool withoutFooter);
    virtual bool init(bool withoutFooter);

    std::size_t getCellNum() const { return m_saved.size() + m_forSale.size(); }
    void equipSaveListUpdate();
    // Registered: some uid of the set names an owned item.
    bool isRegistered(const EquipmentSaveData& set) const;
    std::uint8_t rowState(std::uint8_t slot) const;
    void rowTap(std::uint8_t slot);
    void buyTap();
    void registConnectStart();
    void addSlotConnectStart();
    void callbackReturn();

    engine::ui::TableView* getTable() const { return m_table; }

    engine::Size cellSizeForTable(engine::ui::TableView*) override { return kCellSize; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return static_cast<ssize_t>(m_rows); }
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;

protected:
    using engine::Layer::init;
    EquipSaveListScene() = default;
    const char* getDumpKind() const override { return "EquipSaveListScene"; }

private:
    void readStore();
    void slotThumDraw(engine::Node* node, std::uint8_t slot);
    void slotTotalPointDraw(engine::Node* node, std::uint8_t slot);
    void afterNotice(MyScene* notice, const char* key);

    bool m_withoutFooter { false };
    std::uint32_t m_slotPrice { 0 };
    std::uint8_t m_confirm { 0 };
    std::uint8_t m_slot { 0 };
    std::size_t m_rows { 0 };
    UserEquipmentManager* m_owned { nullptr };
    std::map<std::uint8_t, EquipmentSaveData> m_saved;
    std::map<std::uint8_t, std::uint32_t> m_forSale;
    std::map<std::uint8_t, std::uint8_t> m_states;
    engine::ui::TableView* m_table { nullptr };
};

class EquipSaveEditTop : public PopupBaseScene, public engine::ui::EditBoxDelegate {
public:
    static MyScene* scene(std::uint8_t slot);
    virtual bool init(std::uint8_t slot);

    void editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* box) override;
    void loadTap();
    void registTap();
    void loadConnectStart();
    void registConnectStart();
    void nameChangeConnectStart();
    void transitisonCancel() { m_transitionCancel = true; }

    const std::string& getEditedName() const { return m_name; }
    engine::ui::EditBox* getEditBox() const { return m_box; }

protected:
    using PopupBaseScene::init;
    EquipSaveEditTop() = default;
    const char* getDumpKind() const override { return "EquipSaveEditTop"; }

private:
    std::string m_name;
    std::uint8_t m_confirm { 0 };
    std::uint8_t m_slot { 0 };
    EquipmentSaveData m_set;
    engine::ui::EditBox* m_box { nullptr };
    ListenerManager* m_listeners { nullptr };
    bool m_transitionCancel { false };
};
