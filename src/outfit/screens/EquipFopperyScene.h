#pragma once

// "おしゃれ": the outfit screen. The avatar at the left shows every change at
// once; the kind menu at the right picks a part kind (hair, eyebrows, eyes,
// mouth, skin colour, weapon, clothes and four accessory kinds with two
// slots each) and toggles the head accessories; the panel at the bottom
// (`FopperyMenu`) lists the kind's parts five a row under the kind's tabs,
// with the undo button and the snap-back switch. The edits
// (`FopperyEditState`) are kept in "EFUDa.plist" while they differ from the
// stored outfit and go to the server when the header's back button leaves
// for the equipment hub (the footer sends them before it changes screens).
// A visit that finds changes kept from a failed send starts from them.
//
// The first visit is a guided tour (the outfit lesson's flag not yet set):
// the guide's two talks over a dimmed screen point at the kind menu, the
// panel, the pose and the set buttons; the back key and the back button
// do nothing meanwhile, and its end reports the lesson done.
//
// Threads: main thread only.

#include "outfit/data/FopperyEditState.h"

#include "engine/Layer.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <string>
#include <vector>

class AvatarAnim;
class AvatarEquipManager;
class BarPointedArrow;
class BarPointedFinger;
class BubbleNodeLayer;
class KeyBoardBase;
class NpcMessageWindow;
class FopperyMenu;
class HeaderEx;
class MyScene;
class UserEquipment;
class UserEquipmentManager;

namespace engine {
class MenuItemSprite;
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

class EquipFopperyScene final : public engine::Layer,
                                public engine::ui::TableViewDataSource,
                                public engine::ui::TableViewDelegate {
public:
    static constexpr int kRigTag = 200;
    static constexpr int kTargetTag = 10;
    static constexpr int kHeaderTag = 1;
    static constexpr int kRowTouchTag = 300;
    static constexpr float kRowHeight = 67;
    static constexpr float kCellPitch = 62;
    static constexpr std::uint8_t kHeadAccToggle = 12;
    static constexpr const char* kKindMenuLayout = "Layouts/Equip/EquipFopperyMenu.csb";
    static constexpr const char* kTabLayout = "Layouts/Equip/EquipFopperyTab.csb";

    static MyScene* scene();
    static EquipFopperyScene* create();

    // The list of the current kind and tab.
    std::string makeWhere() const;
    std::string getSortFileName() const;
    std::vector<UserEquipment*> getNowItemList(std::size_t count, std::size_t offset);
    void resetItemSize();
    bool getRemoveButtonFlg() const { return FopperyEditState::hasTakeOff(m_kind); }
    std::size_t getCellNum() const;
    // The state mark handed to an item's thumbnail.
    std::int8_t getThumText(std::uint32_t uid) const;

    // The figure's tap (its touch area "rig_touch"): a random motion once,
    // unless one is playing, then the pose's standing motion again.
    void charaAnimation();

    // A tapped item: its uid (the skin colour's 0-based position on the
    // skin kind), or the take-off cell.
    void callbackItemChange(std::uint32_t uid, bool takeOff);
    void itemPushedEvent(std::uint8_t kind);
    void tabTouchEvent(std::uint8_t tab);
    // A long press on a listed item: the detail pager over the list.
    void equipSelectLong(engine::Node* pressed);
    void undoTap();
    void viewMenuChange();
    void callbackReturn();
    // Writes or drops the pending file as the edit differs from the stored outfit.
    void saveFileCreateCheck();
    bool updateConnectCheck() const { return m_state.differs(); }

    const FopperyEditState& getState() const { return m_state; }
    std::uint8_t getKind() const { return m_kind; }
    std::uint8_t getTab() const { return m_tab; }
    std::int32_t getItemCount() const { return m_itemCount; }
    FopperyMenu* getMenu() const { return m_menu; }
    engine::ui::TableView* getTable() const { return m_table; }
    engine::MenuItemSprite* getUndoButton() const { return m_undo; }
    engine::Sprite* getUndoMask() const { return m_undoMask; }
    bool isTutorial() const { return m_tutorial; }
    // The tour's talks (1 and 2) and its end.
    void tutorialSection(std::uint8_t section);
    void tutorialEnd();
    BubbleNodeLayer* getTutorialOverlay() const { return m_dim; }
    NpcMessageWindow* getTalk() const { return m_talk; }

    engine::Size cellSizeForTable(engine::ui::TableView*) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return static_cast<ssize_t>(getCellNum()); }
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override { }

private:
    EquipFopperyScene() = default;
    using engine::Layer::init;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    const char* getDumpKind() const override { return "EquipFopperyScene"; }
    void tutorialPrepare();
    void tutorialPoint(engine::Node* node, bool finger, engine::Vec2 shift);

    void addKindMenu();
    void addMenuPanel();
    void headerMenuInit();
    void headAccChangeReflection();
    void charaRecreate();
    void playStanding();
    void reloadList();
    void tableRecreate();
    void undoButtonShow();
    void showTabs();
    void placeItem(engine::Node* cell, UserEquipment* item, std::size_t position, float x);
    void afterChange();

    FopperyEditState m_state;
    std::uint8_t m_kind { FopperyEditState::Hair };
    std::uint8_t m_tab { 1 };
    std::int32_t m_itemCount { 0 };
    std::uint8_t m_sortChanged { 0 };
    bool m_kindMenuHidden { false };
    bool m_battlePose { false };
    bool m_resetHeight { true };
    UserEquipmentManager* m_owned { nullptr };
    AvatarEquipManager* m_worn { nullptr };
    AvatarAnim* m_rig { nullptr };
    engine::Node* m_rigTouch { nullptr };
    bool m_randomPlaying { false };
    engine::Node* m_kindMenu { nullptr };
    engine::Node* m_selectBase { nullptr };
    HeaderEx* m_header { nullptr };
    FopperyMenu* m_menu { nullptr };
    engine::Node* m_tabBase { nullptr };
    engine::MenuItemSprite* m_undo { nullptr };
    engine::Sprite* m_undoMask { nullptr };
    engine::ui::TableView* m_table { nullptr };
    engine::Node* m_touchArea { nullptr };
    engine::Node* m_poseButton { nullptr };
    engine::Node* m_setsButton { nullptr };
    bool m_tutorial { false };
    bool m_tutorialStarted { false };
    BubbleNodeLayer* m_dim { nullptr };
    BarPointedFinger* m_finger { nullptr };
    BarPointedArrow* m_arrow { nullptr };
    NpcMessageWindow* m_talk { nullptr };
    KeyBoardBase* m_keyLock { nullptr };
};
