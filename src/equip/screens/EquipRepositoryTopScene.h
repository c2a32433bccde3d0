#pragma once

// The warehouse "倉庫": one row per warehouse slot of the stored list (open
// slots with their name and stored count, slots locked to a rank, and the
// first slot for sale as a purchase offer). An open slot opens its popup
// (rename, deposit, take-out); the offer buys a slot with paid stones after
// the shop's confirmation. The list is read again once a popup has closed.
//
// The first visit plays the warehouse tour over a demonstration list of four
// slots; the back button and the back key do nothing until the tour is
// reported done, after which the real list shows.
//
// Threads: main thread only.

#include "equip/data/UserEquipmentRepository.h"

#include "engine/Layer.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <functional>
#include <map>

class BarPointedArrow;
class BarPointedFinger;
class BubbleNodeLayer;
class Footer;
class MyScene;
class NpcMessageWindow;

class EquipRepositoryTopScene final : public engine::Layer,
                                      public engine::ui::TableViewDataSource,
                                      public engine::ui::TableViewDelegate {
public:
    static constexpr float kCellSpacing = 20;
    static constexpr engine::Size kCellSize { 320, kCellSpacing + 70 };
    static constexpr const char* kLockKeyName = "lockKeyBoard";

    static MyScene* scene();
    static EquipRepositoryTopScene* create();

    std::size_t getCellNum() const { return m_slots.size(); }
    const std::map<std::uint8_t, UserEquipmentRepositoryData>& getSlots() const { return m_slots; }
    bool isTutorialMode() const { return m_tutorialMode; }
    void listReload();
    void repositoryDetailDraw(engine::Node* node, std::uint8_t row);
    // The purchase offer's mount of that size, before it becomes the row's
    // picture: the caption, the stone and the price.
    static engine::Node* offerDraw(const engine::Size& size);
    // The items stored in a row's slot; 0 during the tour, without a query.
    std::int32_t storedCount(std::uint8_t row) const;
    void openSlot(std::uint8_t row);
    void buyTap();
    void callbackReturn();
    void extensionEquipmentRepositoryConnectStart();
    void extensionEquipmentRepositoryConnectEnd();
    void tutorialSectionFirst();
    void tutorialSectionSecond();
    void tutorialSectionThird();
    void tutorialEndConnect();

    engine::ui::TableView* getTable() const { return m_table; }
    engine::Node* getPurchaseButton() const { return m_purchaseButton; }

    engine::Size cellSizeForTable(engine::ui::TableView*) override { return kCellSize; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return static_cast<ssize_t>(m_slots.size()); }
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override { }

    void onEnterTransitionDidFinish() override;
    ~EquipRepositoryTopScene() override;

protected:
    const char* getDumpKind() const override { return "EquipRepositoryTopScene"; }

private:
    EquipRepositoryTopScene() = default;
    bool init() override;
    void readSlots();
    void tutorialInitiraize();
    // One page of the tour in the guide's window; next runs when it ends.
    NpcMessageWindow* talk(std::uint32_t page, void (EquipRepositoryTopScene::*next)());
    void pointAt(engine::Node* node, float angle, bool below);

    std::map<std::uint8_t, UserEquipmentRepositoryData> m_slots;
    std::uint8_t m_confirm { 0 };
    std::uint8_t m_tutorialSlot { 0 };
    bool m_tutorialMode { false };
    bool m_reporting { false };
    std::function<void()> m_afterEnter;
    engine::ui::TableView* m_table { nullptr };
    Footer* m_footer { nullptr };
    engine::Node* m_tutorialButton { nullptr };
    engine::Node* m_purchaseButton { nullptr };
    BubbleNodeLayer* m_bubble { nullptr };
    BarPointedFinger* m_finger { nullptr };
    BarPointedArrow* m_arrow { nullptr };
    NpcMessageWindow* m_talk { nullptr };
};
