#pragma once

// The popups of the equipment change: `EquipChangePopupScene` confirms one
// change of one slot (the item the slot will hold, its skill against the
// current one's, attack, defence and cost with their differences) and on
// "決定" sends it; on success it pops itself and the candidate list, and a
// failure leaves for the lobby. `EquipChangeCaveat` warns before an item
// worn in the main slot or placed on an equipment card is chosen;
// `EquipChangeSubSettingCheckPopupScene` asks before the server fills the
// sub slots and `EquipChangeSubSettingPopupScene` says it did. Each is a
// scene of its own over a still picture of the screen below; the answers
// go to the caller's variables, read once the popup has closed.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <vector>

class EquipmentChangeConnent;
class UserEquipment;
class UserEquipmentManager;
class MyScene;

class EquipChangePopupScene : public PopupBaseScene {
public:
    static constexpr int kLayerTag = 1;
    static constexpr float kHeightSub = 425, kHeightSubWeapon = 415, kHeightPlain = 380;

    // The popup layer is the child tagged kLayerTag; the caller then calls
    // init(new uid, old uid, slot) on it and pushes the scene.
    static MyScene* scene(engine::Node* layer);
    ENGINE_CREATE_FUNC(EquipChangePopupScene)

    // The popup's height and note for a change of the slot (Algorithms of the screen).
    enum class Note { None, Sub, SubWeapon };
    static Note noteFor(std::uint8_t equipKind, std::uint8_t slot, const UserEquipment* next, const UserEquipment* now);

    virtual bool init(std::uint32_t newUid, std::uint32_t oldUid, std::uint8_t slot);
    virtual EquipmentChangeConnent* createEquipChangeConnect();
    virtual void endConnectCallBack();
    void changeCallBack(engine::Ref* sender);
    void cancellCallBack(engine::Ref* sender);

    std::uint8_t getEquipKind() const { return m_equipKind; }
    std::uint8_t getSlot() const { return m_slot; }
    float getPopupHeight() const { return m_height; }
    Note getNote() const { return m_note; }

    ~EquipChangePopupScene() override;

protected:
    using PopupBaseScene::init;
    EquipChangePopupScene() = default;
    const char* getDumpKind() const override { return "EquipChangePopupScene"; }

private:
    void drawSkill(engine::Node* base, const UserEquipment* item, float y, bool main);
    void drawStats(engine::Node* base, const UserEquipment* next, const UserEquipment* now, bool main);

    engine::RefPtr<UserEquipmentManager> m_owned;
    engine::RefPtr<UserEquipment> m_new;
    std::uint8_t m_slot { 0 };
    std::uint8_t m_equipKind { 0 };
    float m_height { 0 };
    Note m_note { Note::None };
    bool m_sent { false };
};

class EquipChangeCaveat : public PopupBaseScene {
public:
    // answer: 1 on "はい", 0 on "いいえ"; the caller keeps it alive while the popup shows.
    static MyScene* scene(engine::Node* layer, std::uint32_t cardCell, std::uint32_t* answer);
    virtual bool init(std::uint32_t cardCell, std::uint32_t* answer);
    void selectConfirm(engine::Ref* sender);
    void returnScene(engine::Ref* sender);

protected:
    using PopupBaseScene::init;
    EquipChangeCaveat() = default;
    const char* getDumpKind() const override { return "EquipChangeCaveat"; }

private:
    void answer(engine::Ref* sender, std::uint32_t value);
    std::uint32_t* m_answer { nullptr };
    bool m_answered { false };
};

class EquipChangeSubSettingCheckPopupScene : public PopupBaseScene {
public:
    static MyScene* scene(bool& answer, std::uint8_t kind);
    static EquipChangeSubSettingCheckPopupScene* create(bool& answer, std::uint8_t kind);
    virtual bool init(bool& answer, std::uint8_t kind);
    // The question's lines, top first (the weapon's has four).
    static std::vector<std::string> lines(std::uint8_t kind);

protected:
    using PopupBaseScene::init;
    EquipChangeSubSettingCheckPopupScene() = default;
    const char* getDumpKind() const override { return "EquipChangeSubSettingCheckPopupScene"; }

private:
    bool* m_answer { nullptr };
};

class EquipChangeSubSettingPopupScene : public PopupBaseScene {
public:
    static MyScene* scene();
    ENGINE_CREATE_FUNC(EquipChangeSubSettingPopupScene)
    bool init() override;

protected:
    using PopupBaseScene::init;
    EquipChangeSubSettingPopupScene() = default;
    const char* getDumpKind() const override { return "EquipChangeSubSettingPopupScene"; }
};
