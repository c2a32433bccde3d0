#pragma once

// " マイセット編集 ": the popup of a registered saved outfit. The name box
// renames the slot on its return key (a name of the wrong length shows the
// length notice and puts back the name the popup opened with);
// "マイセット読込" dresses the avatar in the saved outfit, merged into the
// popup's own copy of the worn map, and then rebuilds the outfit screen;
// "マイセット登録" overwrites the slot with the outfit being edited and closes
// after its notice. Each action asks first.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"

#include "ui/PopupBaseScene.h"

#include "engine/ui/EditBox.h"

#include <cstdint>
#include <string>

class FopperySaveRegitEditTop final : public PopupBaseScene, public engine::ui::EditBoxDelegate {
public:
    // Null when the slot is not one of the saved ones.
    static MyScene* scene(std::uint8_t slot, const AvatarAppearanceData& base, const AvatarAppearanceData& current,
        const AvatarAppearanceData::PartUidMap& worn);
    // Whether a name's length in characters lies within the saved outfits' limits.
    static bool nameFits(const std::string& name);

    void editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* box) override;
    void loadTap();
    void registTap();
    void nameChangeConnectStart();
    void registConnectStart();
    void loadConnectStart();

    const std::string& getEditedName() const { return m_name; }
    engine::ui::EditBox* getEditBox() const { return m_box; }
    const AvatarAppearanceData::PartUidMap& getWorn() const { return m_worn; }

private:
    FopperySaveRegitEditTop() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t slot, const AvatarAppearanceData& base, const AvatarAppearanceData& current,
        const AvatarAppearanceData::PartUidMap& worn);
    const char* getDumpKind() const override { return "FopperySaveRegitEditTop"; }

    std::uint8_t m_confirm { 0 };
    std::uint8_t m_slot { 0 };
    std::string m_savedName;
    std::string m_name;
    AvatarAppearanceData m_saved;
    AvatarAppearanceData m_base;
    AvatarAppearanceData m_current;
    AvatarAppearanceData::PartUidMap m_worn;
    engine::ui::EditBox* m_box { nullptr };
};
