#pragma once

// Farewell: the player picks up to ten guardians (main, favourite and away
// ones cannot be picked) and sees the soul items and recycle points they
// will leave; the button opens the check, whose success clears the choice
// and reloads the grid and the owned count.
//
// Threads: main thread only.

#include "guardian/screens/GuardianCareSceneBase.h"

#include "ui/MyScene.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class GuardianListTableIndex;
class GuardianSelectListTableLayer;
class UserGuardian;
class UserGuardianManager;

class GuardianSaleScene : public GuardianCareSceneBase {
public:
    static constexpr const char* kSortFile = "GuSorSaDa.plist";
    static constexpr const char* kHeadLayout = "Layouts/Guardian/GuardianSaleHead.csb";
    static constexpr const char* kButtonOn = "Parts/Guardian/Sale/ButtonSaleOn.png";
    static constexpr const char* kButtonOff = "Parts/Guardian/Sale/ButtonSaleOff.png";
    static constexpr std::int8_t kLimit = 10;
    static constexpr int kDecideTag = 77;
    static constexpr std::array<int, 10> kSlotTags { 55, 56, 57, 58, 59, 85, 86, 87, 88, 89 };

    static MyScene* scene();
    static GuardianSaleScene* create();

    bool init() override;

    void reloadChangeSelect();
    void reloadRecyclePtView();
    void setActiveDicideButton(bool active);
    void onSort();
    void onIndexSelectLong(GuardianListTableIndex* index);
    // The check's success: choice cleared, grid and count reloaded.
    void onUpdated();

    GuardianSelectListTableLayer* getList() const { return m_list; }
    bool isDecideActive() const { return m_active; }
    engine::Node* getRecycleRow() const { return m_recycleRow; }
    const std::map<std::int8_t, engine::Node*>& getItemSlots() const { return m_itemSlots; }

protected:
    GuardianSaleScene() = default;

private:
    void addHeaderItems();
    void decide();

    UserGuardianManager* m_manager { nullptr };
    GuardianSelectListTableLayer* m_list { nullptr };
    std::map<std::int8_t, engine::Node*> m_itemSlots;
    engine::Node* m_recycleHolder { nullptr };
    engine::Node* m_recycleRow { nullptr };
    bool m_active { false };
};
