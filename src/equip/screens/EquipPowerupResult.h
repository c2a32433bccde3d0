#pragma once

// "強化結果": the powered-up item as the store holds it after the answer,
// compared with its snapshot from before the request: level, attack and
// defence, the experience bar, and notes on limit breaks, awakening and
// skill level with a panel for each of the last two. "閉じる" opens the
// power-up screen afresh.
//
// Threads: main thread only.

#include "equip/data/EquipPowerupBeforeBaseData.h"

#include "ui/PopupBaseScene.h"

#include <string>
#include <vector>

class MyScene;
class UserEquipment;

class EquipPowerupResult : public PopupBaseScene {
public:
    static MyScene* scene(engine::Node* below, const EquipPowerupBeforeBaseData& before);

    virtual void selectConfirm(engine::Ref* sender);

    // The notes shown, in order.
    const std::vector<std::string>& getNotes() const { return m_notes; }
    // The stacked parts' names from the top.
    std::vector<std::string> partNames() const;

    // The level line's texts: one when level and maximum are unchanged,
    // else the before pair with "→" and the after pair (with the rise).
    static std::vector<std::string> levelLine(const EquipPowerupBeforeBaseData& before, const UserEquipment& after);
    static std::vector<std::string> notesFor(const EquipPowerupBeforeBaseData& before, const UserEquipment& after);

protected:
    EquipPowerupResult() = default;
    using PopupBaseScene::init;
    bool init(const EquipPowerupBeforeBaseData& before);

private:
    engine::Node* itemBlock(const EquipPowerupBeforeBaseData& before, UserEquipment& after);
    engine::Node* awakeningPanel(const EquipPowerupBeforeBaseData& before, const UserEquipment& after);
    engine::Node* skillPanel(const EquipPowerupBeforeBaseData& before, const UserEquipment& after);
    engine::Node* notesBox() const;

    std::vector<std::string> m_notes;
    engine::Node* m_stack { nullptr };
    bool m_closed { false };
};
