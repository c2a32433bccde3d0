#pragma once

// The outfit detail of a status screen, standing in until its lists are
// built: the frame "コーディネート" with a close button over the shown
// avatar's id, worn equipment and outfit appearance, which it keeps (the
// equipment managers retained while it lives); closing pops it.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"
#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <cstdint>

class AvatarEquipManager;
class UserEquipmentManager;

class StatusFopperyDetailScene final : public PopupBaseScene {
public:
    static constexpr const char* kTitle = "コーディネート";

    // Pushable; nothing when the popup cannot be built.
    static MyScene* scene(std::uint32_t avatarId, UserEquipmentManager* owned, AvatarEquipManager* worn,
        const AvatarAppearanceData& appearance);
    bool init(std::uint32_t avatarId, UserEquipmentManager* owned, AvatarEquipManager* worn,
        const AvatarAppearanceData& appearance);
    void callbackClose(engine::Ref* sender);

    std::uint32_t getAvatarId() const { return m_avatarId; }
    UserEquipmentManager* getOwned() const { return m_owned.get(); }
    AvatarEquipManager* getWorn() const { return m_worn.get(); }
    const AvatarAppearanceData& getAppearance() const { return m_appearance; }

private:
    using PopupBaseScene::init;
    StatusFopperyDetailScene();
    ~StatusFopperyDetailScene() override;
    const char* getDumpKind() const override { return "StatusFopperyDetailScene"; }

    std::uint32_t m_avatarId { 0 };
    engine::RefPtr<UserEquipmentManager> m_owned;
    engine::RefPtr<AvatarEquipManager> m_worn;
    AvatarAppearanceData m_appearance;
};
