#pragma once

// What the avatar maker edits, without the screen: the preview's look (part
// pictures, hair colour, skin colour) kept in step with the avatar-making
// model's appearance map (part kind to equipment id), the items each
// category and hair tab lists, the worn marks, a pick, the random face and
// the last three states for undo.
//
// Categories: 1 hair (tab 1 every hair, sets front, back and the colour;
// tabs 2 and 3 the hairs of the current colour, front or back alone),
// 2 eyebrows, 3 eyes, 4 mouth, 5 skin colour. The skin kind and the
// preview's skin both hold a picked skin colour's place in the list counted
// from 1 (the outfit editor's number), and the random face's skin record's
// image id (TutorialAvatarMakeModel::skinValue).
//
// The model is not retained: its owner (the screen) keeps it alive.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"
#include "equip/data/EquipmentBaseManager.h"
#include "tutorial/data/TutorialAvatarMakeModel.h"

#include <cstddef>
#include <cstdint>
#include <deque>

class TutorialMakeAvatarEdit final {
public:
    enum Category : std::uint8_t { Hair = 1, Eyebrow, Eye, Mouth, Skin };
    static constexpr std::size_t kUndoMax = 3;

    // The preview from the model's appearance map and drawn weapon; the undo
    // history empty.
    void begin(TutorialAvatarMakeModel* model);

    // The records a category and tab list (none without the sex's list).
    EquipmentBaseManager::List items(std::uint8_t category, std::uint8_t tab) const;
    // Whether the record is what the category and tab show worn; skin
    // colours never are.
    bool isWorn(std::uint8_t category, std::uint8_t tab, std::uint32_t equipId) const;
    // A listed record chosen; false (and nothing kept for undo) when it
    // changes nothing the preview shows.
    bool pick(std::uint8_t category, std::uint8_t tab, const EquipmentBase& item);
    // A random face of one hair colour; always kept for undo first.
    void randomFace();
    // The newest kept state back into the preview and the model.
    bool undo();

    std::size_t undoDepth() const { return m_history.size(); }
    const AvatarAppearanceData& getPreview() const { return m_preview; }

private:
    struct Entry {
        AvatarAppearanceData preview;
        TutorialAvatarMakeModel::Appearance parts;
    };
    EquipmentBaseManager* manager() const;
    void keep();

    TutorialAvatarMakeModel* m_model { nullptr };
    AvatarAppearanceData m_preview;
    std::deque<Entry> m_history;
};
