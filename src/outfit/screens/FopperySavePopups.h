#pragma once

// The saved-outfit questions that show an outfit: saving the outfit being
// edited into a slot, and wearing a saved one. Each shows the outfit large
// and the thumbnails of its parts five a row (a tap opens an item's
// detail); yes writes 1 and no 0 into the opener's byte and closes. The
// name check, the slot purchase check and the notices are the saved sets'
// popups with the outfits' texts.
//
// Threads: main thread only.

#include "equip/screens/EquipSavePopups.h"

#include "avatar/data/AvatarAppearanceData.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class UserEquipmentManager;

class FopperySavePartsPopup : public EquipSaveConfirmPopup {
public:
    // The shown parts: (outfit slot, uid) in slot order, without the
    // hidden-flag and hair-colour slots, empty ones and, unless asked, the
    // skin slot.
    static std::vector<std::pair<std::uint8_t, std::uint32_t>> shownParts(
        const AvatarAppearanceData::PartUidMap& map, bool withSkinSlot);
    void callbackEquipDetail(std::uint32_t uid);

protected:
    FopperySavePartsPopup() = default;
    bool build(std::uint8_t* confirm, const AvatarAppearanceData& look, const AvatarAppearanceData::PartUidMap& parts,
        const std::string& question, float questionY, bool overwriteNote);

    engine::RefPtr<UserEquipmentManager> m_owned;
};

class FopperySaveRegistPopup final : public FopperySavePartsPopup {
public:
    // The preview is the edited outfit over the base, as the outfit screen
    // draws it: an outfit alone leaves the slots it does not set bare.
    static MyScene* scene(std::uint8_t* confirm, const AvatarAppearanceData& base,
        const AvatarAppearanceData& edited, const AvatarAppearanceData::PartUidMap& worn);
};

class FopperySaveLoadPopup final : public FopperySavePartsPopup {
public:
    // The worn map after the saved outfit of the slot is merged into it,
    // with the saved skin: what the load would put on.
    static AvatarAppearanceData::PartUidMap previewMap(
        const AvatarAppearanceData::PartUidMap& worn, const AvatarAppearanceData& saved);
    static MyScene* scene(std::uint8_t* confirm, const AvatarAppearanceData& base,
        const AvatarAppearanceData::PartUidMap& worn, std::uint8_t slot);
};

// The outfits' texts of the shared popups.
struct FopperySaveNotices final {
    static MyScene* registEnd()
    {
        return EquipSaveNoticePopup::scene("マイセットを登録しました", "FopperySaveRegistEndPopup", { .up = 4 });
    }
    static MyScene* nameChangeEnd()
    {
        return EquipSaveNoticePopup::scene("マイセット名を変更しました", "FopperySaveNameChangeEndPopup", { .size = 18 });
    }
    static MyScene* addSlotEnd()
    {
        return EquipSaveNoticePopup::scene("マイセット枠を拡張しました", "FopperySaveAddSlotEndPopup", { .size = 18 });
    }
    static MyScene* loadEnd() { return EquipSaveNoticePopup::scene("おしゃれを変更しました", "FopperySaveLoadEndPopup"); }
    static std::string nameChangeErrorText();
    static MyScene* nameChangeError()
    {
        return EquipSaveNoticePopup::scene(nameChangeErrorText(), "FopperySaveNameChangeErrorPopup");
    }
};
