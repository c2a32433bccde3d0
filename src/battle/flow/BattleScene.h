#pragma once

// The screen on which a quest battle is played. It takes the finished
// objects of the preload, creates the section controller over the battle
// world, places the views and the battle chat, follows the battle's events
// (sections, combos, drops, summons, the own avatar's fall, pauses, help
// requests, members leaving, single play) and opens the battle's popups over
// itself. A clear leads, on the player's tap, to the result download; a
// defeat or a retirement reports the break-off and returns to where the
// quest was started.
//
// Views that other work builds (the character layer, the command layer, the
// energy view, the staging direction, the menu, the treasure and summon
// stagings, the camera actions) are driven through hooks their owners
// install; a view without its hook, or a slot the preload left empty, is
// skipped, and a staging the battle waits for and nobody shows ends at once,
// so the battle still runs.
//
// Threads: main thread only.

#include "battle/flow/BattleChat.h"

#include "core/Variant.h"
#include "ui/CautionDisconnectEvent.h"
#include "ui/StretchHandle.h"

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
class DumpLine;
class Scene;
class FiniteTimeAction;
}
class BattleAvatar;
class BattleCharacter;
class BattleController;
class BattleEvaluation;
class BattleOBjectRaid;
class BattlePlayerCheckManager;
class BattlePreload;
class BattleQuest;
class BattleRoom;
class BattleStagingGuardianSummon;
class BattleStagingPlayerWait;
class BattleUsefulItemManager;
class ModalLayer;
class MyEmitter;
class MyScene;
class TouchNode;

class BattleScene : public engine::Layer,
                    public StretchHandleListener,
                    public CautionDisconnectEvent,
                    public BattleChatListener {
public:
    enum class DirectionMotion : std::uint8_t { Start, Wave, RareBoss, Boss, Clear, GameOver };

    // What the scene asks of views built elsewhere; every hook may be empty.
    struct ViewHooks {
        // The character layer: its line objects on the scene (tag line + 10,
        // z 1), its character area and its avatar layers placed.
        std::function<void(engine::Node* layer, BattleScene& scene, const engine::Rect& area)> placeCharaLayer;
        std::function<void(engine::Node* layer)> placeEnemyLayer;
        // withBattle: the battle update before the usual one.
        std::function<void(engine::Node* layer, float dt, bool withBattle)> updateCharaLayer;
        std::function<engine::Vec2(engine::Node* layer, std::uint32_t enemyId)> enemyAnimPos;
        std::function<engine::Node*(engine::Node* layer)> myAvatarAnim;
        // The staging direction; the wave is the current one. It reports the
        // end of its wave motions ("StagingDirectionWaveEnd") itself.
        std::function<void(engine::Node* direction, DirectionMotion motion, std::uint16_t wave)> playDirection;
        // The command layer's and the energy view's touch.
        std::function<void(engine::Node* view, bool enabled)> setTouchEnabled;
        std::function<void(engine::Node* command)> playCloseGuide;
        // The pause and speed menu.
        std::function<engine::Node*(BattleRoom* room, std::uint8_t speedFlg)> makeMenu;
        std::function<void(engine::Node* menu)> refreshMenu;
        // A treasure from the enemy's place to the wave strip's collection
        // point; end runs when it has arrived.
        std::function<void(BattleScene& scene, std::uint8_t rarity, bool rare, const engine::Vec2& from,
            const engine::Vec2& to, std::function<void()> end)>
            playTreasure;
        std::function<void(BattleScene& scene, BattleAvatar* avatar, const engine::Vec2& at)> playSummonEffectAll;
        // The 0.8 s the skill camera follows the animation (zoom in 0.15 s
        // to 1.4, follow 0.5 s, zoom out 0.15 s); without it the camera
        // stays still for that time.
        std::function<engine::FiniteTimeAction*(engine::Node* anim)> focusCamera;
    };
    static void setViewHooks(ViewHooks hooks);
    static const ViewHooks& getViewHooks();

    // The result download of a clear (raid or not), pushed over this scene.
    using ResultOpener
        = std::function<engine::Scene*(BattleScene* scene, std::uint8_t questKind, BattleEvaluation* evaluation, bool raid)>;
    static void setResultOpener(ResultOpener opener);

    // The retire confirmation and the download screen's hand-off.
    static void install();

    // Music of its own, no tap effect.
    // The pictures its build adds beside the preload's views (the chat, the
    // menu, the stretch handle, the lines' mounts): the preload's last step
    // waits for them, so the scene's first frame decodes none.
    static std::vector<std::string> getImageFiles();
    static MyScene* scene(BattleRoom* room, BattlePreload* preload, BattlePlayerCheckManager* manager);
    static MyScene* sceneConfluence(BattleRoom* room, BattlePreload* preload, BattlePlayerCheckManager* manager);
    static BattleScene* create(bool confluence, BattleRoom* room, BattlePreload* preload, BattlePlayerCheckManager* manager);

    static constexpr float kReviveCheckDelay = 2.0f;
    static constexpr float kToResultDelay = 0.5f;
    static constexpr float kSkillCameraTime = 0.8f;
    // The raid panel's time left: the challenge's limit counted from the
    // raid's update time, never below 0 nor above the limit; unknown time,
    // the whole limit.
    static std::int32_t raidTimeLeft(const std::string& updateDate, std::int32_t limit, std::int32_t now);

    void onEnter() override;
    virtual void updateTransitionEnd();
    void update(float dt) override;
    virtual void updateControl(float dt);
    virtual void updateView(float dt);

    // Section handlers.
    virtual void callbackSectionQuestStart();
    virtual void callbackSectionWaveReadyCommon();
    virtual void callbackSectionWaveReady();
    virtual void callbackSectionRareReady();
    virtual void callbackSectionBossReady();
    virtual void callbackSectionBattle();
    virtual void callbackSectionWaveEnd();
    virtual void callbackSectionGameOver();
    virtual void callbackSectionClear();
    virtual void callbackSectionRetire();
    virtual void callbackSectionRestart();
    virtual void callbackTouchClear();
    virtual void callbackTouchClearNext();
    virtual void callbackTouchGameOver();
    virtual void callbackTouchDropOut();
    void callbackCheckRevive();
    void onMoveStretch(float distance) override;

    // Staging handlers (payloads as the battle sends them).
    void callbackComboUpdate(MyEmitter* emitter, const VariantMap& payload);
    void callbackComoboEnd(MyEmitter* emitter, const VariantMap& payload);
    void callbackEventPoint(MyEmitter* emitter, const VariantMap& payload);
    void callbackEnemyDrop(MyEmitter* emitter, const VariantMap& payload);
    void callbackSkillEffectAll(MyEmitter* emitter, const VariantMap& payload);
    void callbackAvatarSummonEffectAll(MyEmitter* emitter, const VariantMap& payload);
    void callbackAvatarSummonRun(MyEmitter* emitter, const VariantMap& payload);
    void callbackAvatarSkillStart(MyEmitter* emitter, const VariantMap& payload);

    void closeAllPopup();
    void setTouch(bool enabled, const std::function<void()>& tap);
    void playBgm();
    void stopBgm();
    void unload();
    void startSkillCamera(engine::Node* anim);
    void switchMainCamera();
    void switchSkillCamera();
    void resetSkillCamera();

    // The chat's listener: to the section controller.
    void onBattleChatMessage(std::uint32_t avatarId, const std::string& message) override;
    void onBattleChatStamp(std::uint32_t avatarId, std::uint32_t stampImgId, bool bonus) override;
    void onBattleHelpRequest(std::uint8_t kind) override;

    BattleController* getController() const { return m_controller; }
    BattleCharacter* getBattleChara() const { return m_chara.get(); }
    BattleRoom* getRoom() const { return m_room.get(); }
    BattleChat* getChat() const { return m_chat; }
    ModalLayer* getModalLayer() const { return m_modal; }
    TouchNode* getTouchNode() const { return m_touchNode; }
    BattleOBjectRaid* getRaidPanel() const { return m_raid; }
    BattleStagingPlayerWait* getPlayerWait() const { return m_playerWait; }
    const engine::Rect& getCharaArea() const { return m_charaArea; }
    engine::Node* getWaveView() const { return m_wave.get(); }
    engine::Node* getEnergyView() const { return m_energy.get(); }
    engine::Node* getHelpView() const { return m_help.get(); }
    engine::Node* getComboView() const { return m_combo.get(); }
    engine::Node* getCommandView() const { return m_command.get(); }
    engine::Node* getMenuView() const { return m_menu.get(); }
    bool getRetireFlg() const { return m_retireFlg; }
    bool getResultFlg() const { return m_resultFlg; }
    std::size_t getQueuedEventCount() const { return m_events.size(); }

    // A battle event that waits for the next frame of the battle section.
    class Event {
    public:
        virtual ~Event() = default;
        virtual void run() = 0;
    };
    class PushedRevivalEvent final : public Event {
    public:
        PushedRevivalEvent(std::uint32_t avatarId, BattleUsefulItemManager* items, std::function<void()> refused);
        void run() override;

    private:
        std::uint32_t m_avatarId;
        engine::RefPtr<BattleUsefulItemManager> m_items;
        std::function<void()> m_refused;
    };

protected:
    BattleScene() = default;
    ~BattleScene() override;
    using Layer::init;
    virtual bool init(bool confluence, BattleRoom* room, BattlePreload* preload, BattlePlayerCheckManager* manager);
    const char* getDumpKind() const override { return "BattleScene"; }
    // The controller's section and the wave, for the road checks.
    void describe(engine::DumpLine& line) const override;

private:
    static MyScene* makeScene(bool confluence, BattleRoom* room, BattlePreload* preload, BattlePlayerCheckManager* manager);
    void setListeners();
    void placeViews();
    void callbackMyAvatarDown();
    void callbackAvatarRevival(const VariantMap& payload);
    void callbackEnemyDown();
    void callbackActivePause();
    void callbackToSinglePlay();
    void callbackPlayerUpdate(const VariantMap& payload);
    void callbackSyncParam(const VariantMap& payload);
    void callbackSocketEnterRoom();
    void callbackSocketSetHelpRequest(const VariantMap& payload);
    void reviveAction();
    void playDirection(DirectionMotion motion);
    void setViewTouch(engine::Node* view, bool enabled);
    void refreshMenu();
    void refreshHelpRequest();
    void addToScene(engine::Node* node, int z, int tag = -1);

    engine::RefPtr<BattleRoom> m_room;
    engine::RefPtr<BattleQuest> m_quest;
    engine::RefPtr<BattleCharacter> m_chara;
    BattleController* m_controller { nullptr }; // a child
    engine::RefPtr<BattlePreload> m_preload;
    engine::RefPtr<engine::Camera> m_skillCamera;
    BattleChat* m_chat { nullptr }; // children from here on
    engine::RefPtr<engine::Node> m_bg;
    engine::RefPtr<engine::Node> m_wave;
    engine::RefPtr<engine::Node> m_energy;
    engine::RefPtr<engine::Node> m_help;
    engine::RefPtr<engine::Node> m_command;
    engine::RefPtr<engine::Node> m_direction;
    engine::RefPtr<engine::Node> m_combo;
    engine::RefPtr<engine::Node> m_charaLayer;
    engine::RefPtr<engine::Node> m_menu;
    BattleOBjectRaid* m_raid { nullptr };
    BattleStagingPlayerWait* m_playerWait { nullptr };
    std::map<std::uint8_t, engine::RefPtr<BattleStagingGuardianSummon>> m_summonViews;
    engine::Rect m_charaArea;
    // Where the energy view stands, or would.
    engine::Vec2 m_energyPoint;
    ModalLayer* m_modal { nullptr };
    TouchNode* m_touchNode { nullptr };
    bool m_singlePlayNoticeDone { false };
    bool m_retireFlg { false };
    bool m_resultFlg { false };
    bool m_breakSent { false };
    bool m_viewReady { false };
    std::deque<std::unique_ptr<Event>> m_events;
    std::shared_ptr<int> m_alive { std::make_shared<int>(0) };
};
