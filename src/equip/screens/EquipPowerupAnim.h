#pragma once

// The staging of a successful power-up: the guides, the base item's card and
// the materials' cards run through the combined motion of a normal or a
// great success with its sounds; after the light circle the added effects
// come up as banners and the experience gauge fills (with the level-up
// animation at the first level gained); when the success section ends, the
// touch indicator waits for the tap that reports the end. A tap before that
// skips to the looping end at once.
//
// Threads: main thread only.

#include "equip/data/EquipPowerupBeforeBaseData.h"
#include "equip/data/UserEquipment.h"
#include "ui/ExpGauge.h"
#include "ui/TouchSimple.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class AnimBase;
class TouchAnim;
class UserEquipmentManager;

// The pictures of one material's card.
struct MaterialImgInfo {
    std::string thum;
    std::string attr;
    std::string kind;
    std::string rareIcon;
    std::string rareFrame;
    std::string rareBase;
};

class EquipPowerupAnim final : public engine::Node, public TouchSimple {
public:
    static constexpr const char* kStagingFile = "Equipment/WeaponPowerUp/WeaponPowerUp.sam";
    static constexpr const char* kBannerFile = "Equipment/LimitBreak/LimitBreak.sam";
    static constexpr const char* kLevelUpFile = "LvUp/LvUp.sam";
    static constexpr const char* kCombo = "combo_label";
    static constexpr const char* kShineSound = "Se/General/Evolution.ogg";
    static constexpr const char* kEnergySound = "Se/General/Battle/EnergyMax.ogg";
    static constexpr const char* kLevelUpJingle = "Jingle/General/LevelUp.ogg";
    static constexpr const char* kFireworksSound = "Se/General/Fireworks.ogg";
    static constexpr const char* kTapSound = "Se/General/ButtonSelect.ogg";
    // The guide's voice at the start, by name without its extension.
    static constexpr const char* kVoice = "_9_1";
    static constexpr const char* kLevelUpEndKey = "exp_animation_end";

    using Callback = std::function<void(engine::Node* sender)>;

    static EquipPowerupAnim* create(std::uint8_t successKind, std::uint32_t uid,
        const std::vector<MaterialImgInfo>& materials, const std::vector<std::uint8_t>& addEffects,
        const Callback& finished, const EquipPowerupBeforeBaseData& before);

    void playAnim();
    // The base item's and the materials' pictures into the staging's sprites;
    // a place without a material shows nothing.
    void replaceSprite(std::uint32_t uid);
    // The banners (once, when there are added effects) and the gauge (once).
    void addEffectAnimation();
    // At every level the gauge passes.
    void expAnimation();
    void createTouchAnimation();
    void callbackNextTransition();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    void setFinishedCallback(const Callback& callback) { m_finished = callback; }
    const EquipPowerupBeforeBaseData& getBefore() const { return m_before; }
    AnimBase* getStaging() const { return m_staging; }
    AnimBase* getBanner() const { return m_banner; }
    AnimBase* getLevelUp() const { return m_levelUp; }
    ExpGauge* getGauge() const { return m_gauge; }
    TouchAnim* getIndicator() const { return m_indicator; }
    bool isSkipped() const { return m_skip; }
    bool isLevelUpPlayed() const { return m_levelUpPlayed; }
    bool isFireworksPlayed() const { return m_fireworksPlayed; }

private:
    EquipPowerupAnim() = default;
    using Node::init;
    bool init(std::uint8_t successKind, std::uint32_t uid, const std::vector<MaterialImgInfo>& materials,
        const std::vector<std::uint8_t>& addEffects, const Callback& finished, const EquipPowerupBeforeBaseData& before);
    const char* getDumpKind() const override { return "EquipPowerupAnim"; }

    bool isGreat() const;
    void onGaugeEnd();

    std::uint8_t m_successKind { 0 };
    std::uint32_t m_uid { 0 };
    AnimBase* m_staging { nullptr }; // a child
    AnimBase* m_banner { nullptr }; // a child once made
    AnimBase* m_levelUp { nullptr }; // a child until the gauge's end removes it
    ExpGauge* m_gauge { nullptr }; // a child once made
    TouchAnim* m_indicator { nullptr }; // a child once made
    bool m_levelUpPlayed { false };
    bool m_skip { false };
    bool m_fireworksPlayed { false };
    bool m_gaugeMade { false };
    bool m_transitioning { false };
    std::vector<std::uint8_t> m_addEffects;
    std::vector<MaterialImgInfo> m_materials;
    ExpGauge::Table m_expTable;
    Callback m_finished;
    EquipPowerupBeforeBaseData m_before;
    UserEquipmentManager* m_manager { nullptr }; // a child
    // The manager drops its records when it enters the scene.
    engine::RefPtr<UserEquipment> m_record;
};
