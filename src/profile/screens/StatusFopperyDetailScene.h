#pragma once

// "おしゃれ詳細": the shown avatar in its outfit on a stage and, below it,
// the thumbnails of every outfit item in part order, rows filled left to
// right in a scrolling list with its bar. A tap (not the end of a drag)
// opens the paged item details over all shown items that have one, at the
// tapped item's page (a clothes item listed as clothes and as
// shoes opens at the matching one), in the own mode only for the player's
// current avatar; the skin colour has no page. The same for the own and
// another player's status: both hand over the avatar's records.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"
#include "profile/data/StatusFopperyParts.h"
#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <vector>

class AvatarEquipManager;
class UserEquipment;
class UserEquipmentManager;

class StatusFopperyDetailScene final : public PopupBaseScene,
                                       public engine::ui::TableViewDataSource,
                                       public engine::ui::TableViewDelegate {
public:
    static constexpr const char* kTitle = "おしゃれ詳細";
    static constexpr int kThumTagBase = 100;
    static constexpr float kListWidth = 310;
    static constexpr float kCellHeight = 68;

    // Pushable; nothing when the screen cannot be built.
    static MyScene* scene(std::uint32_t avatarId, UserEquipmentManager* owned, AvatarEquipManager* worn,
        const AvatarAppearanceData& appearance);
    bool init(std::uint32_t avatarId, UserEquipmentManager* owned, AvatarEquipManager* worn,
        const AvatarAppearanceData& appearance);
    void callbackClose(engine::Ref* sender);
    // The tap on shown item n.
    void callbackItem(std::size_t n);

    std::uint32_t getAvatarId() const { return m_avatarId; }
    UserEquipmentManager* getOwned() const { return m_owned.get(); }
    AvatarEquipManager* getWorn() const { return m_worn.get(); }
    const AvatarAppearanceData& getAppearance() const { return m_appearance; }
    const std::vector<StatusFopperyParts::Item>& getItems() const { return m_items; }
    // The thumbnail of shown item n while its row is on screen, or null.
    engine::Node* getThum(std::size_t n) const;
    engine::ui::TableView* getTable() const { return m_table; }
    engine::Node* getScrollBar() const { return m_scrollBar; }

    engine::Size cellSizeForTable(engine::ui::TableView*) override { return { kListWidth, kCellHeight }; }
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override { }

private:
    using PopupBaseScene::init;
    StatusFopperyDetailScene();
    ~StatusFopperyDetailScene() override;
    const char* getDumpKind() const override { return "StatusFopperyDetailScene"; }
    void addList(float top);

    std::uint32_t m_avatarId { 0 };
    engine::RefPtr<UserEquipmentManager> m_owned;
    engine::RefPtr<AvatarEquipManager> m_worn;
    AvatarAppearanceData m_appearance;
    std::vector<StatusFopperyParts::Item> m_items;
    engine::ui::TableView* m_table { nullptr };
    engine::Node* m_scrollBar { nullptr };
    std::size_t m_perRow { 1 };
    float m_thumWidth { kListWidth };
    float m_margin { 0 };
};
