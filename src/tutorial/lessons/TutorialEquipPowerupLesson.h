#pragma once

// The power-up lesson on the real power-up screen, under the lesson's
// overlay with the back key held. It powers up the lesson's two items (the
// model the hub's start obtained) through the lesson's own request and ends
// with the closing pointer at the header's return button, which, like the
// header's return at any time, opens the hub's closing talk.
//
// SectionType Full is the whole lesson, Shortcut the power-up at once (the
// skipped talks), Closing the closing talk (text 4) and the pointer. The
// power-up's answer plays the normal staging, then the lesson's result
// (TutorialEquipPowerupResult), whose close fades to the Closing form. The
// guided choice of the base, the material and the confirmation is not
// built: Full plays as Shortcut.
//
// A power-up whose retry the player declines ends the lesson in the lobby;
// the lesson is then offered again. The campaign's rate is never shown in
// the lesson (rate 1).
//
// Threads: main thread only.

#include "equip/screens/EquipPowerupResult.h"
#include "equip/screens/EquipPowerupScene.h"
#include "tutorial/data/TutorialEquipChangeModel.h"

#include "avatar/NpcTourWindow.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <vector>

class MyScene;
class TutorialEquipPowerupConnect;

class TutorialEquipPowerupScene final : public EquipPowerupScene {
public:
    enum SectionType : std::uint8_t { Full = 0, Shortcut = 1, Closing = 2 };
    enum Section : std::uint8_t { BaseSelect = 1, MaterialSelect = 2, SupplementMsg = 3, DicideSelect = 4, ConnectOnly = 5, AnimeEnd = 6 };
    static constexpr int kHeaderTag = 2;

    // The model may be null for the Closing form, which uses no item.
    static MyScene* scene(SectionType type, TutorialEquipChangeModel* model);
    static TutorialEquipPowerupScene* create(SectionType type, TutorialEquipChangeModel* model);

    float getEquipmentPowerupRate() override { return 1.0f; }

    void playSection();
    void nextPlaySectionLine();
    Section getSection() const { return m_section; }
    const NpcTourWindow::Overlay& getOverlay() const { return m_overlay; }

    void onEnterTransitionDidFinish() override;

private:
    TutorialEquipPowerupScene() = default;
    using EquipPowerupScene::init;
    bool init(SectionType type, TutorialEquipChangeModel* model);
    const char* getDumpKind() const override { return "TutorialEquipPowerupScene"; }

    void connectOnly();
    void playStaging(const EquipPowerupResultInfo& result);
    void animeEnd();
    void toClosingTalk();
    engine::Node* headerReturn() const;

    engine::RefPtr<TutorialEquipChangeModel> m_model;
    EquipPowerupBeforeBaseData m_beforeBase;
    std::vector<MaterialImgInfo> m_materialImages;
    NpcTourWindow::Overlay m_overlay;
    std::vector<Section> m_sections;
    std::size_t m_index { 0 };
    Section m_section { ConnectOnly };
    bool m_startPending { false };
    bool m_sent { false };
    bool m_left { false };
};

// The lesson's power-up result: the normal one, the back key held, whose
// close fades to the lesson's closing form.
class TutorialEquipPowerupResult final : public EquipPowerupResult {
public:
    static MyScene* scene(engine::Node* below, const EquipPowerupBeforeBaseData& before);

    void selectConfirm(engine::Ref* sender) override;

private:
    TutorialEquipPowerupResult() = default;
    const char* getDumpKind() const override { return "TutorialEquipPowerupResult"; }

    bool m_closed { false };
};
