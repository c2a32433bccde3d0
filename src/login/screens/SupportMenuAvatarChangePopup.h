#pragma once

// The support menu's avatar switch and its confirmation, each over a picture
// of the screen below.
// - SupportMenuAvatarChangePopup lists the account's avatars by slot (a slot
//   met twice shows once, the later one). The avatar in use is greyed,
//   marked and takes no touch; a tap on another opens the confirmation,
//   unless the list is scrolling.
// - SupportMenuAvatarChangeCheckPopup asks again; "はい" pushes the
//   main-avatar change, which logs in again with the chosen avatar.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace engine {
class Scene;
}
class MyScene;
class MyTableViewLayer;
class UserAvatarSlot;

class SupportMenuAvatarChangePopup final : public PopupBaseScene {
public:
    static constexpr const char* kInUseMark = "Parts/Status/IconInUseRed.png";
    static constexpr const char* kPointIcon = "Parts/General/StoneIconSmall.png";

    static MyScene* scene();

    // The panels on show, in ascending slot id.
    const std::vector<engine::RefPtr<engine::Node>>& getPanels() const { return m_panels; }
    const std::map<std::uint8_t, engine::RefPtr<UserAvatarSlot>>& getSlots() const { return m_slots; }
    MyTableViewLayer* getTable() const { return m_table; }
    void callbackSelect(std::uint8_t slotId);

private:
    SupportMenuAvatarChangePopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "SupportMenuAvatarChangePopup"; }
    engine::Node* makePanel(const UserAvatarSlot& slot);

    std::map<std::uint8_t, engine::RefPtr<UserAvatarSlot>> m_slots;
    std::vector<engine::RefPtr<engine::Node>> m_panels;
    MyTableViewLayer* m_table { nullptr };
};

class SupportMenuAvatarChangeCheckPopup final : public PopupBaseScene {
public:
    // Nothing when no stored slot of that id holds an avatar.
    static MyScene* scene(std::uint8_t slotId);
    // The profile's change of the main avatar to a slot, which the yes
    // pushes: installed at start-up, as the profile stands above the login.
    using ChangeOpener = std::function<engine::Scene*(std::uint8_t slotId)>;
    static void setChangeOpener(ChangeOpener opener);

    void callbackYes();
    void callbackNo();

private:
    SupportMenuAvatarChangeCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t slotId);
    const char* getDumpKind() const override { return "SupportMenuAvatarChangeCheckPopup"; }

    engine::RefPtr<UserAvatarSlot> m_slot;
};
