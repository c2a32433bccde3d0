#pragma once

// The worn equipment of a status screen: one slot a main or sub slot, under
// the tabs weapon, clothes and accessory. A slot shows the owned item's
// thumbnail or the not-available mark; a tap on an item reaches the
// panel's callback (its screen opens the item's detail).
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <string>

class AvatarEquipManager;
class UserEquipment;
class UserEquipmentManager;

class StatusEquipment final : public engine::Node {
public:
    static constexpr const char* kTabLayout = "Layouts/Equip/EquipFopperyTab.csb";
    static constexpr int kSlotTagBase = 10;
    static constexpr int kContentTag = 20;
    using ItemCallback = std::function<void(UserEquipment* item, bool ownFlg)>;

    static StatusEquipment* create(std::uint32_t avatarId, UserEquipmentManager* owned, AvatarEquipManager* worn);
    bool init(std::uint32_t avatarId, UserEquipmentManager* owned, AvatarEquipManager* worn);
    ~StatusEquipment() override;

    // Refills every slot from the current kind, stopping at the first
    // missing slot node.
    void updateSlotThum();
    // Restyles one tab (the selected one is disabled, dark and in front).
    void setTabView(int tag, bool enabled, const std::string& text);
    std::uint8_t getNowKind() const { return m_nowKind; }
    engine::Node* getSlot(std::uint8_t slot) const;
    engine::Node* getTab(int tag) const;
    void setCallbackItem(const ItemCallback& callback) { m_callbackItem = callback; }

private:
    using engine::Node::init;
    StatusEquipment() = default;
    const char* getDumpKind() const override { return "StatusEquipment"; }
    void setSlotContents(engine::Node* slotNode, std::uint8_t slot);
    void tabReleased(int tag);

    std::uint32_t m_avatarId = 0;
    std::uint8_t m_nowKind = 1;
    UserEquipmentManager* m_owned = nullptr;
    AvatarEquipManager* m_worn = nullptr;
    engine::Node* m_tabBase = nullptr;
    engine::Node* m_row = nullptr;
    ItemCallback m_callbackItem;
};
