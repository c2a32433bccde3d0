#pragma once

// "装備変更": what the avatar in use wears. Three tabs choose the kind, a bar
// of slot tiles shows its main and sub slots, the avatar stands in the
// middle and a window shows its totals. A tile opens the candidate list;
// the buttons lead to the saved sets, switch the pose and let the server
// fill the sub slots. Every return from a pushed screen rebuilds it from
// the stores. Pushed over the quest waiting room it is in overlay mode: a
// close button, no footer, and closing pops back to the room.
//
// Threads: main thread only.

#include "avatar/data/UserAvatar.h"
#include "ui/TutorialBaseScene.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <optional>

class AvatarAnim;
class AvatarEquipManager;
class HeaderEx;
class MyScene;
class UserEquipmentManager;

class EquipChangeScene : public engine::Layer, public TutorialBaseScene {
public:
    static constexpr int kLayoutTag = 100, kStatusTag = 200, kRigTag = 300, kFooterTag = 1000, kCautionTag = 10;
    static constexpr int kMoveActionTag = 100;
    static constexpr int kDigitTag = 101;

    // What other screens give: the saved-set list (pushed with the overlay
    // flag), the status-point popup and the notice of a released slot (by
    // its DEF_EMPHAIS_* kind). Unset, their buttons and marks open nothing.
    struct Openers {
        std::function<MyScene*(bool withoutFooter)> saveList;
        std::function<MyScene*()> statusPoints;
        std::function<MyScene*(std::uint8_t kind)> emphaisNotice;
        // The hub a return leads to, standing (no walk-in).
        std::function<MyScene*()> top;
    };
    static void setOpeners(Openers openers);
    static Openers getOpeners();

    static MyScene* scene(std::uint8_t kind, bool afterSubRecommend, bool overlay);
    ENGINE_CREATE_FUNC(EquipChangeScene)

    virtual bool init(std::uint8_t kind, bool afterSubRecommend, bool overlay);
    virtual void callbackEquipChange(engine::Ref* sender);
    // A long press on a filled tile: the worn item's detail page.
    void callbackEquipDetail(engine::Ref* sender);
    virtual void updateInit();

    void subRecommendedUpdate();
    void callbackReturn();
    void viewMenuChange();
    void tabChange(std::uint8_t kind);
    void tabButtonStateChange();
    void slotDraw();
    void statusWindowDraw();
    void motionChangeSetting();
    void charaAnimation();
    void charaAnimationEnd();
    void charaAnimationReflection();
    void callbackSubRecommended();
    void callbackSaveList();
    void callbackStatusPoint();
    // The released-slot notice of the weapon, clothes or accessory tab; once
    // it has closed the avatar and footer are read again and the tab's mark goes.
    void nextEmphaisWeapon();
    void nextEmphaisClothes();
    void nextEmphaisAcc();
    void emphaisAfterRead(std::uint8_t tab);

    // The digit children a total fills: 101 up to 101 + floor(log10(total)).
    static int digitCount(std::int32_t total);

    std::uint8_t getSelectedKind() const { return m_kind; }
    bool getSubRecommendAnswer() const { return m_subAnswer; }
    engine::Node* getSlotBar() const { return m_slotBar; }
    AvatarAnim* getRig() const { return m_rig; }

protected:
    using engine::Layer::init;
    EquipChangeScene() = default;
    const char* getDumpKind() const override { return "EquipChangeScene"; }

private:
    // Everything built again from the stores, the kind and mode kept.
    void rebuild(bool afterSubRecommend);
    void addRig();
    void addButtons();
    void nextEmphais(std::uint8_t tab);
    // The notice kind of a tab (1 weapon, 2 clothes, 3 accessory); none for any other.
    static std::optional<std::uint8_t> emphaisKind(std::uint8_t tab);
    // The tab's (1 to 3) new-slot mark in the avatar's flags.
    bool emphaisMarked(std::uint8_t tab) const;

    std::uint8_t m_kind { 1 };
    bool m_overlay { false };
    bool m_poseFlg { false };
    bool m_motionPlaying { false };
    bool m_statusHidden { false };
    bool m_subAnswer { false };
    engine::Node* m_layout { nullptr };
    HeaderEx* m_header { nullptr };
    engine::Node* m_slotBar { nullptr };
    engine::Node* m_poseMenu { nullptr };
    engine::Node* m_rigTouch { nullptr };
    AvatarAnim* m_rig { nullptr };
    // The shared model of the stored avatar, read again after a change.
    engine::RefPtr<UserAvatar> m_avatar;
    UserEquipmentManager* m_owned { nullptr };
    AvatarEquipManager* m_worn { nullptr };
    float m_footerHeight { 0 };
};
