#pragma once

// The expedition hub: the three slots, each free (its start button opens
// the expedition choice), running (the guardian, the expedition, a live
// countdown, call-back and shortcut) or ended (the result button); the
// reward-list and help buttons; the first-visit tour. A running slot turns
// into the ended view by itself when its countdown reaches 0, and every
// request flow ends by rebuilding its slot and the footer's badge.
//
// A result is taken once per tap while it runs; a cancel and a shortcut
// send once per popup. Stone mode with no stones opens the stone purchase
// and sends nothing.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class Footer;
class GuardianCareTour;
class GuardianSkillBase;
class HeaderEx;
class MyScene;
class RewardModel;
class UserGuardian;
class UserGuardianManager;
class UserGuardianTreasure;
class UserGuardianTreasureManager;

class GuardianTreasureScene final : public engine::Layer {
public:
    static constexpr const char* kVoidLayout = "Layouts/Guardian/GuardianTreasureIndexVoid.csb";
    static constexpr const char* kNowLayout = "Layouts/Guardian/GuardianTreasureIndexNow.csb";
    static constexpr const char* kEndLayout = "Layouts/Guardian/GuardianTreasureIndexEnd.csb";
    static constexpr const char* kTourPicture = "Parts/Tutorial/TutorialGuardianExpedition.png";
    static constexpr const char* kShortcutStackName = "shortcutStack";
    static constexpr std::uint8_t kSlotCount = 3;

    // download: the offer and the slots are fetched before the slots are drawn.
    static MyScene* scene(bool download);
    static GuardianTreasureScene* create(bool download);

    engine::Node* createSlotView(std::int8_t slot);
    void refleshSlotView(std::int8_t slot);
    void onPushStartButton(std::int8_t slot);
    void onPushComeBackButton(UserGuardianTreasure* record);
    void cancelReady(UserGuardianTreasure* record);
    void onPushShortcutButton(UserGuardianTreasure* record);
    void shortcutReady(UserGuardianTreasure* record);
    void onPushFinishButton(UserGuardianTreasure* record);
    void pushTreasureResultItem(UserGuardian* guardian, std::uint32_t motivationBefore,
        const std::vector<RewardModel>& rewards, GuardianSkillBase* skill);
    void pushTreasureResultSkill(GuardianSkillBase* skill);
    void initTutorial();

    // The slot's view as last built; null before the slots are built.
    engine::Node* getSlotView(std::int8_t slot) const;
    bool areSlotsBuilt() const { return m_slotsBuilt; }
    UserGuardianTreasureManager* getSlotManager() const { return m_slots; }
    GuardianCareTour* getTour() const { return m_tour; }
    Footer* getFooter() const { return m_footer; }

private:
    GuardianTreasureScene() = default;
    using engine::Layer::init;
    bool init(bool download);
    const char* getDumpKind() const override { return "GuardianTreasureScene"; }

    void buildSlots();
    // The shortcut popup's body for the record, rebuilt every second.
    void fillShortcut(engine::Node* stack, UserGuardianTreasure* record);
    void showShortcutEnded();
    void renewGuardianManager();

    HeaderEx* m_header { nullptr };
    Footer* m_footer { nullptr };
    engine::Node* m_rewardButton { nullptr };
    float m_contentTop { 0 };
    UserGuardianTreasureManager* m_slots { nullptr };
    UserGuardianManager* m_guardians { nullptr };
    std::map<std::uint8_t, engine::Node*> m_slotViews;
    std::function<void()> m_pending;
    GuardianCareTour* m_tour { nullptr };
    bool m_slotsBuilt { false };
    bool m_taking { false };
    bool m_cancelling { false };
    bool m_shortcutting { false };
    bool m_shortcutEnded { false };
};
