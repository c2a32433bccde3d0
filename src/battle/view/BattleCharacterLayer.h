#pragma once

// The hub of the quest battle's field: it builds every avatar and enemy
// layer through the two layer managers, places them in the character area
// (avatars on their line markers in the left half, enemies stacked in the
// right half), draws lower subjects over higher ones each frame, swaps the
// two avatars of a line when a change is agreed or forced, rebuilds the
// avatar side when players join or leave, and turns the engine's action,
// skill, summon, burst and pulse events into calls on the layers. The
// battle preload builds it; the battle scene adds it, gives it its main
// layer and area and calls its per-frame steps.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class BattleAvatarLayer;
class BattleAvatarLayerManager;
class BattleCharacter;
class BattleEnemyLayer;
class BattleEnemyLayerManager;
class BattleQuest;
class BattleRoom;
class BattleSubjectLayer;
class EventSyncManager;

class BattleCharacterLayer : public engine::Node {
public:
    using Done = std::function<void()>;
    // Line to its layers, lines ascending; line to its marker point.
    using LineLayers = std::map<std::uint8_t, std::vector<BattleAvatarLayer*>>;
    using LinePoints = std::map<std::uint8_t, engine::Vec2>;
    // Markers are the main layer's children tagged line + this.
    static constexpr int kLineTagBase = 10;
    static constexpr int kLineZ = 1;
    static constexpr int kSubjectZ = 10;

    static BattleCharacterLayer* create(BattleRoom* room, BattleQuest* quest, BattleCharacter* world,
        BattleAvatarLayerManager* avatarLayers, BattleEnemyLayerManager* enemyLayers);
    // Start-up: the battle preload builds this layer over its world and then
    // the avatar and enemy layers through it.
    static void install();

    virtual engine::Node* getMainLayer() const { return m_mainLayer; }
    virtual void setMainLayer(engine::Node* layer) { m_mainLayer = layer; }

    // Stores the area and hands it to every layer that may be shown.
    void setCharaAreaRect(const engine::Rect& area);
    const engine::Rect& getCharaArea() const { return m_charaArea; }
    engine::Vec2 getPlaceableOriginPlayer() const;
    engine::Vec2 getPlaceableOriginEnemy() const;
    engine::Size getPlaceableSize() const;
    BattleSubjectLayer* getMyAvatarLayer() const;
    // The rig's point of the subject's layer; (0, 0) without one.
    engine::Vec2 getAvatarAnimPos(std::uint32_t avatarId) const;
    engine::Vec2 getEnemyAnimPos(std::uint32_t enemyId) const;

    // One step a frame per avatar (every enemy of every wave), then done.
    void createAvatarLayer(Done done);
    void createEnemyLayer(Done done);
    void placementAvatarLayer();
    // The current wave's enemies into the manager and onto the field.
    void placementEnemyLayer();
    // The marker points of the lines, from the lowest line up.
    LinePoints deployPlayerBase(const LineLayers& lines) const;

    // Sections 2, 5, 13 and 23 run both, 15 and 16 only updateUsual.
    void updateBattle(float dt);
    void updateUsual(float dt);

    // Swaps the two avatars of the map on the line; any avatar missing or
    // unable, or other than two, changes nothing.
    void runAvatarGuardChange(std::uint32_t senderId, std::uint8_t line, const std::map<std::uint32_t, bool>& wanted,
        bool forcing);
    // After players joined or left: newcomers run in, leavers run out, and
    // the others move to their lines' new points.
    void recreateAvatarLayer();

    BattleAvatarLayerManager* getAvatarLayers() const { return m_avatarLayers.get(); }
    BattleEnemyLayerManager* getEnemyLayers() const { return m_enemyLayers.get(); }
    EventSyncManager* getEventSync() const { return m_eventSync.get(); }

protected:
    // The tutorial battles' field is a subclass of its own.
    BattleCharacterLayer();
    ~BattleCharacterLayer() override;
    using engine::Node::init;
    bool init(BattleRoom* room, BattleQuest* quest, BattleCharacter* world, BattleAvatarLayerManager* avatarLayers,
        BattleEnemyLayerManager* enemyLayers);

private:
    void initListener();
    // Under the main layer at the subjects' z-order.
    void reparent(engine::Node* layer);
    // The line's marker, made when create is set and none exists.
    engine::Node* lineMarker(std::uint8_t line, bool create);
    void deployPlayer(const LineLayers& lines);
    void deployEnemy(const std::vector<BattleEnemyLayer*>& layers);
    BattleSubjectLayer* avatarLayer(std::uint32_t id) const;
    BattleSubjectLayer* enemyLayer(std::uint32_t id) const;

    void callbackUpdateTarget(bool ally);
    // kind: 1 the usual action, 6 and 7 the skills.
    void callbackAvatarAction(const VariantMap& payload, std::uint8_t kind);
    void callbackEnemyActionStart(const VariantMap& payload);
    void callbackEnemySkillStart(const VariantMap& payload);
    void callbackAvatarSummonEffect(const VariantMap& payload);
    void callbackEnemyBurstEffect(const VariantMap& payload);
    void callbackEnemyPulseDamage(const VariantMap& payload);
    void callbackSocketChangeRun(const VariantMap& payload);
    void callbackAvatarGuardCheck(const VariantMap& payload);
    void callbackAvatarConfluence();

    engine::Rect m_charaArea;
    engine::RefPtr<BattleRoom> m_room;
    engine::RefPtr<BattleQuest> m_quest;
    engine::RefPtr<BattleCharacter> m_world;
    engine::RefPtr<BattleAvatarLayerManager> m_avatarLayers;
    engine::RefPtr<BattleEnemyLayerManager> m_enemyLayers;
    engine::RefPtr<EventSyncManager> m_eventSync;
    engine::Node* m_mainLayer { nullptr }; // not owned
};
