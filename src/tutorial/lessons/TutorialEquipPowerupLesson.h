#pragma once

// The power-up lesson on the real power-up screen, under the lesson's
// overlay with the back key held. It powers up the lesson's two items (the
// model the hub's start obtained) through the lesson's own request and ends
// with the closing pointer at the header's return button, which, like the
// header's return at any time, opens the hub's closing talk.
//
// SectionType Full is the whole lesson: the guide's talk (text 2) points at
// the base and the material, the player taps the base, then the material,
// the talk on the panel's notes (text 3) follows, and the power-up button
// opens the lesson's confirmation (TutorialEquipPowerupPaymaster), whose
// only way on is its yes. Only the node the script lifts takes a tap.
// Shortcut is the power-up at once (a skipped talk), Closing the closing
// talk (text 4) and the pointer. The power-up's answer plays the normal
// staging, then the lesson's result (TutorialEquipPowerupResult), whose
// close fades to the Closing form.
//
// When the script has nothing to lift (a lesson item not among the list's
// rows, or the power-up button off for want of gold), the lesson goes on as
// Shortcut rather than hold the player under the dimming for good.
//
// A power-up whose retry the player declines ends the lesson in the lobby;
// the lesson is then offered again. The campaign's rate is never shown in
// the lesson (rate 1).
//
// Threads: main thread only.

#include "equip/screens/EquipPowerupResult.h"
#include "equip/screens/EquipPowerupScene.h"
#include "tutorial/data/TutorialEquipChangeModel.h"

#include "tutorial/tours/NpcTourWindow.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <vector>

#include "equip/screens/EquipPowerupPaymaster.h"

class BarPointedArrow;
class BarPointedBase;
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
    void pushPowerup() override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;

    // The lesson's own tap on a list thumbnail and its request step.
    void equipSelect(engine::Ref* sender);
    void connectTransition();

    void playSection();
    void nextPlaySectionLine();
    Section getSection() const { return m_section; }
    TutorialEquipChangeModel* getModel() const { return m_model.get(); }
    const NpcTourWindow::Overlay& getOverlay() const { return m_overlay; }
    // Section 1's second arrow, while it stands.
    BarPointedArrow* getNewArrow() const { return m_newArrow; }
    // The lesson's thumbnails among the list's rows, the panel's notes and
    // the power-up button while it can be pressed; nullptr otherwise.
    engine::Node* getBaseThumb() const;
    engine::Node* getMaterialThumb() const;
    engine::Node* getMessageFrame() const;
    engine::Node* getEnabledPowerupButton() const;

    void onEnterTransitionDidFinish() override;

private:
    TutorialEquipPowerupScene() = default;
    using EquipPowerupScene::init;
    bool init(SectionType type, TutorialEquipChangeModel* model);
    const char* getDumpKind() const override { return "TutorialEquipPowerupScene"; }

    void baseSelect();
    void materialSelect();
    void supplementMsg();
    void dicideSelect();
    void connectOnly();
    void toShortcut();
    static void point(BarPointedBase* pointer, engine::Node* target, float angle, float distance, bool animate);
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
    // Nothing is lifted by the rows until a section runs.
    Section m_section { ConnectOnly };
    BarPointedArrow* m_newArrow { nullptr };
    // Written by the confirmation (1) or set by the shortcut.
    std::uint32_t m_confirmed { 0 };
    bool m_startPending { false };
    bool m_asked { false };
    bool m_sent { false };
    bool m_left { false };
};

// The lesson's confirmation: the normal one with its yes button lifted and
// pointed at; its no button and the back key do nothing, and yes goes on
// without the caveat of a rare material.
class TutorialEquipPowerupPaymaster final : public EquipPowerupPaymaster {
public:
    static MyScene* scene(engine::Node* below, std::uint32_t baseUid, const std::vector<std::uint32_t>& materials,
        std::int32_t gold, std::uint32_t* answer, std::uint8_t breaks, const std::string& notes);

    void returnScene() override { }
    void nextScene() override;
    void selectConfirm(engine::Ref* sender) override;

    engine::Node* getYesButton() const { return m_yes; }
    const NpcTourWindow::Overlay& getOverlay() const { return m_overlay; }

private:
    TutorialEquipPowerupPaymaster() = default;
    const char* getDumpKind() const override { return "TutorialEquipPowerupPaymaster"; }
    void addOverlay();

    NpcTourWindow::Overlay m_overlay;
    engine::Node* m_yes { nullptr };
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
