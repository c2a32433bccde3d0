#pragma once

// The avatar maker, the last screen of avatar making: the new avatar on a
// live preview (a tap plays a random motion; the pose button toggles the
// weapon-ready stance; the header's "表示切替" hides the menu and centres
// the preview), the category menu (hair, eyebrows, eyes, mouth, skin colour)
// with the hair's three tabs, the slide-up panel (TutorialMakeAvatarMenu)
// listing the category's parts five a row, undo of the last three changes,
// the random face, the name and voice popups, "戻る" to the speciality
// screen and "次へ", whose confirmation sends the avatar once
// (TutorialMakeAvatarUpdateConnect) and then opens the step machine's next
// screen. The edits (TutorialMakeAvatarEdit) write the shared avatar-making
// model at once, so going back keeps them; the undo history lives with the
// screen. The keys are locked.
//
// A category without records shows an empty list; a model without a front
// hair shows none.
//
// Threads: main thread only.

#include "outfit/screens/FopperyMenu.h"
#include "tutorial/data/TutorialMakeAvatarEdit.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <map>
#include <string>

class AvatarAnim;
class MyScene;
class TutorialAvatarMakeModel;
namespace engine {
class Label;
class MenuItemSprite;
class Sprite;
}

class TutorialMakeAvatarMenu final : public FopperyMenu {
public:
    static constexpr const char* kStripImage = "Telescopic/General/SmallTabLineYellow.png";
    static TutorialMakeAvatarMenu* create(engine::Node* layer, ResizeCallback onResize);
    float getDefaultY() const override { return 140; }

private:
    TutorialMakeAvatarMenu() = default;
    using FopperyMenu::init;
    bool init(engine::Node* layer, ResizeCallback onResize) override;
    const char* getDumpKind() const override { return "TutorialMakeAvatarMenu"; }
};

class TutorialMakeAvatarScene final : public engine::Layer,
                                      public engine::ui::TableViewDataSource,
                                      public engine::ui::TableViewDelegate {
public:
    static constexpr const char* kName = "TutorialMakeAvatarScene";
    static constexpr const char* kLayout = "Layouts/Tutorial/TutorialEquipFopperyMenu.csb";
    static constexpr int kRigTag = 200;
    static constexpr int kTargetTag = 10;
    static constexpr int kNameButtonTag = 129;
    static constexpr int kNameFrameTag = 130;
    static constexpr int kNameTextTag = 131;
    static constexpr int kVoiceTag = 6;
    static constexpr int kRandomTag = 7;
    static constexpr float kRowHeight = 67;
    static constexpr float kCellPitch = 62;

    static MyScene* scene(TutorialAvatarMakeModel* model);
    static TutorialMakeAvatarScene* create(TutorialAvatarMakeModel* model);
    bool init(TutorialAvatarMakeModel* model);

    // A category button (ignored while the menu is hidden).
    void itemTouchEvent(std::uint8_t category);
    void tabTouchEvent(std::uint8_t tab);
    // A listed item by its position in the list (ignored while it is dragged).
    void callbackItemChange(std::size_t index);
    void itemChangeRandom();
    void undoTap();
    void viewMenuChange();
    void poseChange();
    void autoCloseChange();
    void charaAnimation();
    void openNamePopup();
    void openVoicePopup();
    void nameChange(const std::string& name);
    void makeCheckPop();
    // Sends the avatar; only the first call acts.
    void updateMakeAvatar();
    void back();

    const TutorialMakeAvatarEdit& getEdit() const { return m_edit; }
    TutorialAvatarMakeModel* getModel() const { return m_model.get(); }
    std::uint8_t getCategory() const { return m_category; }
    std::uint8_t getTab() const { return m_tab; }
    const EquipmentBaseManager::List& getItems() const { return m_items; }
    std::size_t getCellNum() const { return (m_items.size() + 4) / 5; }
    engine::Node* getLayout() const { return m_layout; }
    engine::MenuItemSprite* getUndoButton() const { return m_undo; }
    engine::Sprite* getUndoMask() const { return m_undoMask; }
    engine::ui::TableView* getTable() const { return m_table; }
    FopperyMenu* getMenu() const { return m_menu; }

    engine::Size cellSizeForTable(engine::ui::TableView*) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return static_cast<ssize_t>(getCellNum()); }
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override { }

private:
    TutorialMakeAvatarScene() = default;
    using engine::Layer::init;
    const char* getDumpKind() const override { return kName; }

    void addMenuLayout();
    void addMenuPanel();
    void addPoseButton();
    void charaRecreate();
    void playStanding();
    void refillItems();
    void reloadList();
    void tableRecreate();
    void showTabs();
    void undoButtonShow();
    void afterChange();
    bool listDragged() const;

    engine::RefPtr<TutorialAvatarMakeModel> m_model;
    TutorialMakeAvatarEdit m_edit;
    EquipmentBaseManager::List m_items;
    std::uint8_t m_category { TutorialMakeAvatarEdit::Hair };
    std::uint8_t m_tab { 1 };
    engine::Node* m_layout { nullptr };
    engine::Node* m_selectBase { nullptr };
    engine::Node* m_tabBase { nullptr };
    TutorialMakeAvatarMenu* m_menu { nullptr };
    engine::ui::TableView* m_table { nullptr };
    engine::Node* m_touchArea { nullptr };
    engine::MenuItemSprite* m_undo { nullptr };
    engine::Sprite* m_undoMask { nullptr };
    engine::Node* m_poseMenu { nullptr };
    AvatarAnim* m_rig { nullptr };
    engine::Node* m_rigTouch { nullptr };
    bool m_menuHidden { false };
    bool m_motionPlaying { false };
    bool m_battlePose { false };
    bool m_autoClose { true };
    bool m_sent { false };
    bool m_leaving { false };
};
