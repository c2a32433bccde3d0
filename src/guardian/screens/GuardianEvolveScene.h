#pragma once

// Evolution: the player picks one owned guardian in the grid and sees its
// level, values, personality, gold cost and up to eight soul materials
// (owned against needed, short ones greyed with their count in red). The
// evolve button lights only when nothing is short; a tap fetches the
// evolved form's master record when the screen lacks it and then opens the
// check popup. The first visit plays the evolution tour.
//
// Threads: main thread only.

#include "guardian/data/GuardianCareOperation.h"
#include "guardian/screens/GuardianCareSceneBase.h"

#include "ui/MyScene.h"

#include <array>
#include <cstdint>

class BaseGuardianManager;
class GuardianCareTour;
class GuardianEvolveListLayer;
class GuardianListTableIndex;
class UserGuardianManager;

class GuardianEvolveScene : public GuardianCareSceneBase {
public:
    using EvolveFlg = GuardianCareOperation::EvolveState;
    static constexpr const char* kSortFile = "GuSorEvDa.plist";
    static constexpr const char* kHeadLayout = "Layouts/Guardian/GuardianEvolveHead.csb";
    static constexpr const char* kButtonOn = "Parts/Guardian/Evolution/ButtonEvolutionOn.png";
    static constexpr const char* kButtonOff = "Parts/Guardian/Evolution/ButtonEvolutionOff.png";
    static constexpr const char* kEmptySlot = kEmptySoulSlot;
    static constexpr const char* kTourPicture = "Parts/Tutorial/TutorialGuardianEvolution.png";
    static constexpr int kMaterialAreaTag = 52;
    static constexpr int kDecideTag = 51;
    static constexpr std::array<int, 8> kMaterialTags { 55, 56, 57, 58, 59, 126, 60, 61 };

    static MyScene* scene();
    static GuardianEvolveScene* create();

    bool init() override;

    void reloadHaveMoney();
    void reloadChangeSelect();
    void onIndexSelectLong(GuardianListTableIndex* index);
    void onSort();
    void dicide();
    void pushNextPage();
    void setActiveDicideButton(EvolveFlg state);
    void setActiveDicideButton(bool active) { setActiveDicideButton(active ? EvolveFlg::Ready : EvolveFlg::None); }

    EvolveFlg getEvolveFlg() const { return m_state; }
    GuardianEvolveListLayer* getList() const { return m_list; }
    BaseGuardianManager* getBaseManager() const { return m_bases; }
    GuardianCareTour* getTour() const { return m_tour; }

protected:
    GuardianEvolveScene() = default;

private:
    void initTutorial();
    void setText(std::initializer_list<int> tags, const std::string& text);
    void showMaterials(const class UserGuardian& guardian);

    UserGuardianManager* m_manager { nullptr };
    BaseGuardianManager* m_bases { nullptr };
    GuardianEvolveListLayer* m_list { nullptr };
    engine::Node* m_listArea { nullptr };
    GuardianCareTour* m_tour { nullptr };
    EvolveFlg m_state { EvolveFlg::None };
};
