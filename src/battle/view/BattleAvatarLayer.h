#pragma once

// The view of one avatar in a quest battle (a player's, a partner's or a
// computer companion's): its rig, status panel, own-player or computer
// marker, bonus banner, the enemy-burst prompts of the own avatar and its
// pair, the line-change stamp and the pulse effect. It turns the avatar's
// bus events into motions, voices, balloons, stamps and prompts, and moves
// the avatar on and off the field and between lines when the character
// layer asks. Every move runs under action tag 100, so a new one replaces
// the one running.
//
// Threads: main thread only.

#include "battle/view/BattleSubjectLayer.h"

#include "engine/RefPtr.h"

#include <cstdint>

class BattleAvatar;
class BattleAvatarManager;
class BattleAvatarOwnIcon;
class BattleAvatarParameter;
class BattleObjectAvatarLineBase;
class BattleRoom;
class BattleStagingBurstDefence;
class BattleStagingBurstTarget;
class BattleStagingBurstWarning;
class BattleStagingEffectBonus;
class BattleStagingEnemyPulse;
class BattleStagingStamp;
class BattleStagingSummonChance;
class BattleStagingSummonCount;

namespace engine {
class FiniteTimeAction;
}

class BattleAvatarLayer final : public BattleSubjectLayer {
public:
    static constexpr int kMoveTag = 100;

    // nullptr when the avatar has no rig or its panel cannot be built.
    static BattleAvatarLayer* create(BattleAvatar* avatar, BattleAvatarManager* manager, BattleRoom* room);
    // The image files the layer of the avatar builds with (its figures and
    // prompts), for loading them ahead of create.
    static std::vector<std::string> getImageFiles(BattleAvatar* avatar, BattleAvatarManager* manager);

    // The base's, then the summon prompts'.
    void update(float dt) override;
    // A change to the line point; the other avatar's id decides the voice.
    void playChange(const engine::Vec2& point, const std::uint32_t& avatarId) override;
    // Pushed there by a pulse: there, back, and there again.
    void playForcingChange(const engine::Vec2& point) override;
    void runQuestStart() override;
    void runWaveReady() override;
    void runBattleStart() override;
    void runBattle() override;
    void runClear() override;
    void runGameOver() override;
    void runRetire() override;
    // Slides in from half a screen to the left of where it was placed.
    void runEntry(const Callback& done) override;
    // Runs half a screen to the left and leaves its parent; refused while a
    // move runs.
    void runExit(const Callback& done) override;
    // Refused while a move or an exit runs (done is then not run).
    void runMove(const engine::Vec2& point, const float& scale, const Callback& done) override;
    void setCharaArea(const engine::Rect& area) override;
    void revivalAfterCallBack() override;
    BattleStagingSummonChance* getSummonChance() override { return m_summonChance; }
    BattleStagingSummonCount* getSummonCount() override { return m_summonCount; }
    void callbackDown(MyEmitter* emitter, const VariantMap& payload) override;
    void callbackReceiveActionEffect(MyEmitter* emitter, const VariantMap& payload) override;

    // Whether the received effect of the payload was the pair partner's
    // helping skill, which the avatar thanks for.
    static bool isThankedFor(BattleAvatar* avatar, const VariantMap& payload);
    // 1.0 for at most two lines in use, 0.8 for more.
    static float getAnimScale(BattleAvatarManager* manager);
    void setAnimScale(BattleAvatarManager* manager);
    float getAnimScale() const { return m_animScale; }

    BattleAvatar* getAvatar() const { return m_avatar; }
    BattleAvatarParameter* getAvatarParameter() const;
    BattleStagingStamp* getStampEffect() const { return m_stampEffect.get(); }
    BattleStagingBurstWarning* getBurstWarning() const { return m_burstWarning; }
    BattleStagingBurstTarget* getBurstTarget() const { return m_burstTarget; }
    BattleStagingBurstDefence* getBurstDefence() const { return m_burstDefence; }
    BattleStagingEnemyPulse* getPulseEffect() const { return m_pulseEffect.get(); }
    BattleStagingEffectBonus* getBonusEffect() const { return m_bonusEffect; }
    BattleAvatarOwnIcon* getOwnIcon() const { return m_ownIcon; }
    BattleObjectAvatarLineBase* getLineObject() const { return m_lineObject; }
    void setLineObject(BattleObjectAvatarLineBase* line) { m_lineObject = line; }
    bool isMoving() const { return m_moving; }
    bool getPlayBonusSe() const { return m_playBonusSe; }
    // The layer's copy of the avatar's guard flag, which the base reads once;
    // the line changes and the guard check keep it.
    void setGuardFlag(std::uint8_t guard) { m_guardFlag = guard; }

private:
    BattleAvatarLayer();
    ~BattleAvatarLayer() override;
    using BattleSubjectLayer::init;
    bool init(BattleAvatar* avatar, BattleAvatarManager* manager, BattleRoom* room);
    void initListener();
    // Stops the running move and runs the sequence as the new one.
    void runMoveAction(engine::FiniteTimeAction* sequence);
    // Faces where a line change takes it, when alive.
    void faceChangeWay();
    void endOfMove(const Callback& done);
    void addOwnIcon();
    void addNpcIcon();
    void startPulseEffect();
    void stopPulseEffect();
    void callbackChangeMoveEnd(bool forcing);
    BattleStagingStamp* addStampEffect();
    void stopChangeStamp();
    bool stampOnRig() const;
    // Whether a sealing event concerns this avatar.
    bool concernsSeal(const VariantMap& payload) const;

    // The handlers of the avatar's events.
    void callbackAppear();
    void callbackAppearEndAll();
    void callbackReceiveChangeRequest();
    void callbackReceiveChangeRequestCancel();
    void callbackChangeSealed(const VariantMap& payload);
    void callbackChangeSealedEnd(const VariantMap& payload);
    void callbackToNpc();
    void callbackVanguardCharge();
    void callbackScroll(bool start);
    void callbackBurstTarget(const VariantMap& payload);
    void callbackBurstWarning(const VariantMap& payload);
    void callbackBurstDefence(const VariantMap& payload);
    void callbackRunBurstDefence();
    void callbackBurstDefenceSuccess();
    void callbackBurstStart();
    void callbackEnemyDown(const VariantMap& payload);
    void stopSummonPrompts();
    // Ends every burst prompt that shows.
    void endBurstPrompts();

    BattleAvatar* m_avatar { nullptr }; // not owned
    BattleAvatarOwnIcon* m_ownIcon { nullptr }; // children of the layer or the rig
    BattleStagingEffectBonus* m_bonusEffect { nullptr };
    BattleStagingSummonCount* m_summonCount { nullptr };
    BattleStagingSummonChance* m_summonChance { nullptr };
    BattleStagingBurstTarget* m_burstTarget { nullptr };
    BattleStagingBurstDefence* m_burstDefence { nullptr };
    BattleStagingBurstWarning* m_burstWarning { nullptr };
    // Borrowed from the shared pools; used again while still on the rig.
    engine::RefPtr<BattleStagingEnemyPulse> m_pulseEffect;
    engine::RefPtr<BattleStagingStamp> m_stampEffect;
    float m_animScale { 1.0f };
    bool m_moving { false };
    bool m_appeared { false };
    bool m_skipNextChangeStamp { false };
    bool m_playBonusSe { false };
    std::uint8_t m_guardFlag { 0 };
    BattleObjectAvatarLineBase* m_lineObject { nullptr }; // the main layer's child
};
