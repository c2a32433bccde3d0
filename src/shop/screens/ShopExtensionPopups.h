#pragma once

// The popups of the three slot extensions (equipment slots, guardian slots,
// storage count): for each kind a confirmation, a result and a limit popup,
// built alike from the kind's texts, its current value, price and step; and
// the two refusals (the guardians still locked, no storage open). Every
// button closes only its own popup. The price and step are read from the
// constants each time a popup is built. Each scene carries the class name
// of its kind ("ShopEquipmentExtensionCheck", ...).
//
// Threads: main thread only.

#include "shop/screens/ShopPopupParts.h"

#include <cstdint>

enum class ShopExtensionKind : std::uint8_t { Equipment, Guardian, Repository };

struct ShopExtensionValues {
    std::int32_t current { 0 };
    std::int32_t price { 0 };
    std::int32_t step { 0 };
};

class ShopExtensionPopups final {
public:
    // The kind's current value (the avatar's maximum, or the open storages),
    // price and step, as the popups show them.
    static ShopExtensionValues values(ShopExtensionKind kind);
    // The scene names of the kind's popups.
    static const char* endName(ShopExtensionKind kind);

private:
    ShopExtensionPopups() = delete;
};

class ShopExtensionCheck final : public ShopCheckPopupBase {
public:
    static MyScene* scene(ShopExtensionKind kind, std::uint8_t* flag);

protected:
    const char* getDumpKind() const override { return "ShopExtensionCheck"; }

private:
    ShopExtensionCheck() = default;
    using PopupBaseScene::init;
    bool init(ShopExtensionKind kind, std::uint8_t* flag);
};

// Built after the answer has updated the value: old = current - step. Each
// button of these popups pops only its own popup.
class ShopExtensionEndPopup final : public ShopPopupBase {
public:
    static MyScene* scene(ShopExtensionKind kind);

protected:
    const char* getDumpKind() const override { return "ShopExtensionEndPopup"; }

private:
    ShopExtensionEndPopup() = default;
    using PopupBaseScene::init;
    bool init(ShopExtensionKind kind);
};

class ShopExtensionLimitPopup final : public ShopPopupBase {
public:
    static MyScene* scene(ShopExtensionKind kind);

protected:
    const char* getDumpKind() const override { return "ShopExtensionLimitPopup"; }

private:
    ShopExtensionLimitPopup() = default;
    using PopupBaseScene::init;
    bool init(ShopExtensionKind kind);
};

class ShopGuardianExtensionWarningPopup final : public ShopPopupBase {
public:
    static MyScene* scene();

protected:
    const char* getDumpKind() const override { return "ShopGuardianExtensionWarningPopup"; }

private:
    ShopGuardianExtensionWarningPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
};

class ShopEquipmentRepositoryWarningPopup final : public ShopPopupBase {
public:
    static MyScene* scene();

protected:
    const char* getDumpKind() const override { return "ShopEquipmentRepositoryWarningPopup"; }

private:
    ShopEquipmentRepositoryWarningPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
};
