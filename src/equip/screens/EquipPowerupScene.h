#pragma once

// "強化": the player picks a base from the owned equipment, then up to ten
// materials; the panel above the list previews the base afterwards and
// holds the power-up button, which asks for confirmation, sends the
// request, plays the staging and shows the result. The base is kept in
// "EPSDa.plist" across visits; the materials are not.
//
// Threads: main thread only.

#include "equip/data/EquipPowerupBeforeBaseData.h"
#include "equip/data/EquipPowerupSelection.h"
#include "equip/screens/EquipPowerupAnim.h"

#include "equip/requests/EquipPowerupConnect.h"

#include "ui/TutorialBaseScene.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class HeaderEx;
class MyScene;
class UserEquipment;
class UserEquipmentManager;

namespace engine {
class Label;
}

class EquipPowerupScene : public engine::Layer, public TutorialBaseScene,
                          public engine::ui::TableViewDataSource,
                          public engine::ui::TableViewDelegate {
public:
    static constexpr int kPerRow = 5;
    static constexpr int kPanelTag = 1;
    static constexpr int kInfoFrameTag = 3;
    static constexpr const char* kTargetFile = "EPSDa.plist";
    static constexpr const char* kBaseSettingFile = "SMTEPoBDat.plist";
    static constexpr const char* kMaterialSettingFile = "SMTEPoMDat.plist";
    static constexpr const char* kSkillUpIcon = "Parts/Equipment/Strengthening/IconSkillUp.png";

    static MyScene* scene();
    static EquipPowerupScene* create();

    virtual float getEquipmentPowerupRate();
    virtual void drawBaseInfo(std::int32_t uid);
    virtual void pushPowerup();
    virtual void sortBranchAdaptation();

    void tableReDraw(bool keepOffset);
    void tableReCreate();
    void equipTargetSave() const;
    void equipTargetLoad();
    void headerMenuInit();
    void optionFrameUpdate();
    void resetBaseSelet();

    void equipSelect(engine::Ref* sender);
    void equipSelectLong(engine::Ref* sender);
    void callBackDetailInit();
    void sortCallback();
    void callBackSortInit();
    void checkPushMaterial();
    void connectTransition();
    void resultTransition();

    // The staging's pictures of the materials the store holds, in order.
    static std::vector<MaterialImgInfo> materialImages(UserEquipmentManager* owned, const std::vector<std::uint32_t>& uids);

    const char* getNowSettingFile() const;
    std::vector<UserEquipment*> getNowItemList(std::size_t count, std::size_t offset) const;
    std::int32_t getNowItemListSize() const;
    std::int32_t getNowTypeListSize() const;

    EquipPowerupSelection& getSelection() { return m_selection; }
    bool isBusy() const { return m_busy; }
    std::int32_t getItemCount() const { return m_items; }
    engine::ui::TableView* getTable() const { return m_table; }
    engine::Label* getCountLabel() const { return m_countLabel; }
    // The panel's power-up button: a menu item when it can be pressed, else a
    // sprite; named after its image.
    engine::Node* getPowerupButton() const { return m_powerupButton; }
    engine::Label* getCostLabel() const { return m_costLabel; }
    // The thumbnail of an item among the table's cells, or nullptr.
    engine::Node* thumbOf(std::uint32_t uid) const;

    engine::Size cellSizeForTable(engine::ui::TableView*) override { return engine::Size(320, 120); }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView*) override { return static_cast<ssize_t>(m_rows); }
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override { }

    void update(float delta) override;

protected:
    using ThumbTap = std::function<void(engine::Ref* thumb)>;

    EquipPowerupScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "EquipPowerupScene"; }

    // A row of the list whose thumbnails' taps go to tap (their long presses
    // to equipSelectLong).
    engine::ui::TableViewCell* makeRow(engine::ui::TableView* table, ssize_t idx, const ThumbTap& tap);
    bool isDragging() const { return m_dragging; }
    UserEquipmentManager* getOwned() const { return m_owned.get(); }
    AvatarEquipManager* getWorn() const { return m_worn.get(); }

private:
    void countItems();
    engine::Node* makeThumb(UserEquipment* item, std::size_t position, const ThumbTap& tap);
    void addSelectIconNumber(engine::Node* thumb, std::int8_t number) const;
    void makeTable();
    void addStatusBars(engine::Node* panel, float left);
    void addPreview(engine::Node* panel, float left, const UserEquipment& base);
    void addPowerupButton(engine::Node* panel, float margin);
    // Whether the item asks before it becomes a material (and so opened the question).
    bool askBeforeUse(std::uint32_t uid);

    EquipPowerupSelection m_selection;
    engine::RefPtr<UserEquipmentManager> m_owned;
    engine::RefPtr<AvatarEquipManager> m_worn;
    std::uint32_t m_pendingMaterial { 0 };
    std::uint32_t m_confirmAnswer { 0 };
    bool m_busy { false };
    bool m_dragging { false };
    std::uint8_t m_sortChanged { 0 };
    std::int32_t m_items { 0 };
    std::size_t m_rows { 0 };
    float m_headerBottom { 0 };
    EquipPowerupBeforeBaseData m_before;
    std::vector<MaterialImgInfo> m_materialImages;
    engine::RefPtr<EquipPowerupConnect> m_request;
    HeaderEx* m_header { nullptr };
    engine::Label* m_countLabel { nullptr };
    engine::Label* m_costLabel { nullptr };
    engine::Node* m_powerupButton { nullptr };
    engine::ui::TableView* m_table { nullptr };
    engine::Node* m_range { nullptr };
};
