#pragma once

// The sale's popups over the sale screen: the check (the chosen items with
// what they bring, and the sale button), the reminder before selling an
// item of rarity R or above, and the end notice, which opens a fresh sale
// screen on the tab the sale was made from.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"
#include "engine/ui/TableView.h"

#include <vector>

class MyScene;
class UserEquipment;

namespace engine {
class Label;
}

class EquipSaleCheck final : public PopupBaseScene,
                             public engine::ui::TableViewDataSource,
                             public engine::ui::TableViewDelegate {
public:
    static constexpr int kLayerTag = 1000;
    static constexpr int kListTag = 190;
    static constexpr int kPerRow = 4;
    static constexpr const char* kLayout = "Layouts/Equip/EquipCheck.csb";

    // Nothing when the popup cannot be built.
    static MyScene* scene(engine::Node* below, const std::vector<UserEquipment*>& items);
    // Rows of four: four at least, so that a short choice shows empty mounts.
    static std::size_t rowsFor(std::size_t items);

    void setIsFopperySale(bool foppery) { m_foppery = foppery; }
    bool getIsFopperySale() const { return m_foppery; }
    const std::vector<engine::RefPtr<UserEquipment>>& getItems() const { return m_items; }
    engine::Label* getGoldPlus() const { return m_goldPlus; }
    engine::Label* getRecyclePlus() const { return m_recyclePlus; }
    engine::ui::TableView* getTable() const { return m_table; }

    void saleConfirm();
    void returnScene();
    void selectCallBack(engine::Node* thumb);
    void connectEnd();

    engine::Size cellSizeForTable(engine::ui::TableView*) override { return { 250, 62 }; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override;
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override { }

protected:
    const char* getDumpKind() const override { return "EquipSaleCheck"; }

private:
    EquipSaleCheck() = default;
    using PopupBaseScene::init;
    bool init(const std::vector<UserEquipment*>& items);

    bool m_foppery { false };
    std::vector<engine::RefPtr<UserEquipment>> m_items;
    engine::Node* m_saleButton { nullptr };
    engine::Label* m_goldPlus { nullptr };
    engine::Label* m_recyclePlus { nullptr };
    engine::ui::TableView* m_table { nullptr };
    engine::Node* m_range { nullptr };
};

class EquipSaleCheckRemind final : public PopupBaseScene {
public:
    static MyScene* scene(engine::Node* below, const std::vector<UserEquipment*>& items);

    void saleUpdateScene();
    void returnScene(engine::Ref* sender);
    void connectEnd();

protected:
    const char* getDumpKind() const override { return "EquipSaleCheckRemind"; }

private:
    EquipSaleCheckRemind() = default;
    using PopupBaseScene::init;
    bool init(const std::vector<UserEquipment*>& items);

    bool m_sent { false };
    std::vector<engine::RefPtr<UserEquipment>> m_items;
};

class EquipSaleEnd final : public PopupBaseScene {
public:
    static constexpr int kLayerTag = 1000;
    static constexpr const char* kLayout = "Layouts/Equip/EquipSaleResult.csb";

    static MyScene* scene(engine::Node* below);

    void setIsFopperySale(bool foppery) { m_foppery = foppery; }
    bool getIsFopperySale() const { return m_foppery; }
    void close();

protected:
    const char* getDumpKind() const override { return "EquipSaleEnd"; }

private:
    EquipSaleEnd() = default;
    using PopupBaseScene::init;
    bool initEnd();

    bool m_foppery { false };
    bool m_closed { false };
};
