#pragma once

// The warehouse slot popup " 倉庫編集 " over the warehouse list: the slot's
// name in a box (1 to 10 characters; the return key checks it, asks, and
// renames after "はい"), "引き出す" to the take-out list and "預ける" to the
// deposit list of the slot, and "閉じる". With it the rename's question; its
// done notice and length error are the saved sets' notice popup.
//
// Threads: main thread only.

#include "equip/screens/EquipSavePopups.h"

#include "ui/PopupBaseScene.h"

#include "engine/ui/EditBox.h"

#include <cstdint>
#include <functional>
#include <string>

class MyScene;

namespace engine {
class Scene;
}

class EquipRepositoryEditTop final : public PopupBaseScene, public engine::ui::EditBoxDelegate {
public:
    static constexpr std::size_t kBoxMaxLength = 15;

    // The lists the two buttons open for a slot; one that builds nothing
    // keeps the popup.
    struct Openers {
        std::function<engine::Scene*(std::uint8_t slot)> deposit;
        std::function<engine::Scene*(std::uint8_t slot)> recieve;
    };
    static void setOpeners(Openers openers);

    // Nothing for a slot the warehouse does not hold.
    static MyScene* scene(std::uint8_t slot);

    void editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* box) override;
    void nameChangeConnectStart();
    void nameChangeConnectEnd();
    void callbackRecieve();
    void callbackDeposit();

    const std::string& getEditedName() const { return m_name; }
    engine::ui::EditBox* getEditBox() const { return m_box; }
    std::uint8_t getSlot() const { return m_slot; }

protected:
    const char* getDumpKind() const override { return "EquipRepositoryEditTop"; }

private:
    EquipRepositoryEditTop() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t slot);

    std::string m_name;
    std::string m_storedName;
    std::uint8_t m_confirm { 0 };
    std::uint8_t m_slot { 0 };
    engine::ui::EditBox* m_box { nullptr };
};

// "この倉庫名でよろしいですか？" with the new name: "はい" writes 1, "いいえ" 0.
class EquipRepositoryNameChangeCheckPopup final : public EquipSaveConfirmPopup {
public:
    static MyScene* scene(std::uint8_t* confirm, const std::string& name);

protected:
    const char* getDumpKind() const override { return "EquipRepositoryNameChangeCheckPopup"; }

private:
    EquipRepositoryNameChangeCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t* confirm, const std::string& name);
};
