#pragma once

// The capacity extension of one storage: the list to pick it from (the open
// storages of a copy taken when it opens), and the confirmation, result and
// limit popups for the chosen slot, which the warehouse screen uses too.
// The popups look the slot up again in the current storages; a slot the
// server no longer sends shows the name "" and a capacity of 0.
//
// Threads: main thread only.

#include "shop/screens/ShopPopupParts.h"

#include "equip/data/UserEquipmentRepository.h"

#include <cstdint>
#include <vector>

namespace engine::ui {
class ScrollView;
}

class ShopEquipmentRepositoryList final : public ShopPopupBase {
public:
    static constexpr const char* kConnectKey = "extension_equipment_repository_size_connect_start";
    static constexpr float kConnectDelay = 0.1f;
    static constexpr float kButtonPitch = 40;

    static MyScene* scene();

    void callBackPopScene(engine::Ref* sender) { popOnce(sender); }
    // A storage's button: the limit, shortfall or confirmation popup.
    void callBackCheckScene(engine::Ref* sender);
    void extensionEquipmentRepositorySizeConnectStart();
    void extensionEquipmentRepositorySizeConnectEnd();

    // The slot ids that get a button, in order (the open storages).
    const std::vector<std::uint8_t>& getButtonSlots() const { return m_buttonSlots; }
    engine::Node* getContent() const { return m_content; }
    std::uint8_t getSlotId() const { return m_slotId; }

protected:
    const char* getDumpKind() const override { return "ShopEquipmentRepositoryList"; }

private:
    ShopEquipmentRepositoryList() = default;
    using PopupBaseScene::init;
    bool init() override;

    UserEquipmentRepository::Slots m_slots;
    std::vector<std::uint8_t> m_buttonSlots;
    std::uint8_t m_checkFlg { 0 };
    std::uint8_t m_slotId { 0 };
    engine::ui::ScrollView* m_scrollView { nullptr };
    engine::Node* m_content { nullptr };
};

class ShopEquipmentRepositorySizeExtensionCheck final : public ShopCheckPopupBase {
public:
    static MyScene* scene(std::uint8_t* flag, std::uint8_t slotId);

protected:
    const char* getDumpKind() const override { return "ShopEquipmentRepositorySizeExtensionCheck"; }

private:
    ShopEquipmentRepositorySizeExtensionCheck() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t* flag, std::uint8_t slotId);
};

class ShopEquipmentRepositorySizeExtensionEndPopup final : public ShopPopupBase {
public:
    // closeToRoot: the close drops every pushed scene (the shop's way back),
    // else it pops only this popup (the warehouse's).
    static MyScene* scene(std::uint8_t slotId, bool closeToRoot);
    void callBackPopScene(engine::Ref* sender);

protected:
    const char* getDumpKind() const override { return "ShopEquipmentRepositorySizeExtensionEndPopup"; }

private:
    ShopEquipmentRepositorySizeExtensionEndPopup() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t slotId, bool closeToRoot);
    bool m_closeToRoot { false };
};

class ShopEquipmentRepositorySizeExtensionLimitPopup final : public ShopPopupBase {
public:
    static MyScene* scene(std::uint8_t slotId);

protected:
    const char* getDumpKind() const override { return "ShopEquipmentRepositorySizeExtensionLimitPopup"; }

private:
    ShopEquipmentRepositorySizeExtensionLimitPopup() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t slotId);
};
