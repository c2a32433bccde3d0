#include "profile/screens/StatusFopperyDetailScene.h"

#include "equip/data/AvatarEquip.h"
#include "equip/data/UserEquipmentManager.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

StatusFopperyDetailScene::StatusFopperyDetailScene() = default;
StatusFopperyDetailScene::~StatusFopperyDetailScene() = default;

MyScene* StatusFopperyDetailScene::scene(std::uint32_t avatarId, UserEquipmentManager* owned,
    AvatarEquipManager* worn, const AvatarAppearanceData& appearance)
{
    auto* layer = new StatusFopperyDetailScene();
    return namedSceneOver(layer, layer->init(avatarId, owned, worn, appearance), "StatusFopperyDetailScene");
}

bool StatusFopperyDetailScene::init(std::uint32_t avatarId, UserEquipmentManager* owned, AvatarEquipManager* worn,
    const AvatarAppearanceData& appearance)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_avatarId = avatarId;
    m_owned = owned;
    m_worn = worn;
    m_appearance = appearance;
    PopupBase* frame = PopupBase::createTitlePopupOpenVeryMini(
        kTitle, "閉じる", [this](engine::Ref* sender) { callbackClose(sender); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    return true;
}

void StatusFopperyDetailScene::callbackClose(engine::Ref* sender) { popOnce(sender); }
