#pragma once

// The saved-set ("マイセット") popups: before each request a confirmation
// (load, register, rename, slot purchase) whose yes writes 1 and no 0 into
// the opener's confirmation byte and closes, and after it a notice (done,
// or the name-length error). The load and register popups show the set's
// or the avatar's totals and the fifteen slots the set would hold.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include "equip/data/EquipmentSave.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>

class AvatarEquipManager;
class UserEquipmentManager;

// Yes writes 1, no 0, then the popup closes; the byte must outlive the popup.
class EquipSaveConfirmPopup : public PopupBaseScene {
public:
    void callBackPopSceneNext(engine::Ref* sender);
    void callBackPopScene(engine::Ref* sender);

protected:
    using PopupBaseScene::init;
    EquipSaveConfirmPopup() = default;
    bool initConfirm(std::uint8_t* confirm);
    // The question's frame with yes and no answering this popup, at the
    // centre: the small or the big titled frame, or one of a given size.
    // Its base to write on (nothing when the frame has none); false when the
    // frame cannot be made.
    enum class Frame : std::uint8_t { Mini, Big };
    bool setConfirmFrame(Frame kind, const std::string& title, engine::Node*& base);
    bool setConfirmFrame(const engine::Size& size, const std::string& title, engine::Node*& base);
    // Names the scene and puts it over a picture of the running screen.
    static MyScene* pushable(EquipSaveConfirmPopup* popup, bool ready, const char* name);

    std::uint8_t* m_confirm { nullptr };
};

// The load and register popups: the five totals and the set's slots.
class EquipSaveSetPopup : public EquipSaveConfirmPopup {
public:
    // A tap on a filled slot: the item's detail page, without head or lock.
    void slotDetail(std::uint8_t kind, std::uint8_t slot);

protected:
    EquipSaveSetPopup() = default;
    void drawStatus(engine::Node* base, const TotalEquipStatusData& total, float frameWidth, float y);
    void scrollLayerDraw(engine::Node* base);
    void slotDraw(std::uint8_t kind, engine::Node* container, float y);

    engine::RefPtr<UserEquipmentManager> m_owned;
    engine::RefPtr<AvatarEquipManager> m_worn;
    bool m_redrawOnDetailClose { false }; // the register popup redraws its slots
    engine::Node* m_listBase { nullptr }; // the frame's base, a descendant
    engine::Node* m_listFrame { nullptr }; // where the slot buttons take taps
};

class EquipSaveLoadPopup final : public EquipSaveSetPopup {
public:
    using PopupBaseScene::init;
    static MyScene* scene(std::uint8_t* confirm, std::uint8_t slot);
    bool init(std::uint8_t* confirm, std::uint8_t slot);

private:
    EquipmentSaveData m_set;
};

class EquipSaveRegistPopup final : public EquipSaveSetPopup {
public:
    using PopupBaseScene::init;
    static MyScene* scene(std::uint8_t* confirm);
    bool init(std::uint8_t* confirm);
};

class EquipSaveNameChangeCheckPopup final : public EquipSaveConfirmPopup {
public:
    using PopupBaseScene::init;
    static MyScene* scene(std::uint8_t* confirm, const std::string& name);
    bool init(std::uint8_t* confirm, const std::string& name);
};

class EquipSaveSlotAddCheckPopup final : public EquipSaveConfirmPopup {
public:
    using PopupBaseScene::init;
    static MyScene* scene(std::uint8_t* confirm);
    // The same question for another store's slot: its price and scene name.
    static MyScene* scene(std::uint8_t* confirm, std::uint32_t price, const char* name);
    bool init(std::uint8_t* confirm, std::uint32_t price);
    // "ルモストーン" price "個", the stones now with the arrow, and those left
    // after the purchase (none below 0).
    static std::string priceText(std::uint32_t price);
    static std::string stonesText(std::uint64_t stones);
    static std::string stonesLeftText(std::uint64_t stones, std::uint32_t price);
};

// How a notice draws: its title, and its message's size and lift above the
// frame's middle.
struct EquipSaveNoticeLook {
    std::string title { " 確認 " };
    float size { 12 };
    float up { 5 };
};

// A notice with its close button.
class EquipSaveNoticePopup : public PopupBaseScene {
public:
    static MyScene* scene(const std::string& message, const char* name, const EquipSaveNoticeLook& look = {});
    bool init(const std::string& message, const EquipSaveNoticeLook& look);

    static MyScene* addSlotEnd() { return scene("マイセット枠を拡張しました", "EquipSaveAddSlotEndPopup"); }
    static MyScene* loadEnd() { return scene("装備を変更しました", "EquipSaveLoadEndPopup"); }
    static MyScene* nameChangeEnd() { return scene("マイセット名を変更しました", "EquipSaveNameChangeEndPopup"); }
    static MyScene* registEnd() { return scene("マイセットを登録しました", "EquipSaveRegistEndPopup"); }
    static MyScene* nameChangeError();
    static std::string nameChangeErrorText();

protected:
    using PopupBaseScene::init;
    EquipSaveNoticePopup() = default;
    const char* getDumpKind() const override { return "EquipSaveNoticePopup"; }
};
