#pragma once

// The view layers of one side of the battle, by subject id: ticked every
// frame and told of the battle's sections, both in ascending id order. The
// avatar and enemy sides' managers derive from it. The map keeps one
// reference on each layer while it is stored; the scene tree owns them.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <vector>

class BattleSubjectLayer;
class BattleSubjectManager;
class MyEmitter;
class MyListener;

class BattleSubjectLayerManager : public engine::Ref {
public:
    using LayerMap = std::map<std::uint32_t, engine::RefPtr<BattleSubjectLayer>>;

    ~BattleSubjectLayerManager() override;

    virtual void update(float dt);
    // A layer already under the id leaves the scene first.
    virtual void addLayer(std::uint32_t id, BattleSubjectLayer* layer);
    virtual const LayerMap& getAllLayer() const { return m_layers; }
    virtual BattleSubjectLayer* getLayer(std::uint32_t id) const;
    // The lowest id's layer whose subject has the sort id; nullptr when none.
    virtual BattleSubjectLayer* getLayerFromSort(std::uint8_t sortId) const;
    // Off the scene and out of the map.
    virtual void eraseLayer(std::uint32_t id);
    virtual void clearLayer();
    // Stores the manager and listens for the battle's sections.
    virtual bool init(BattleSubjectManager* manager);

    // Each calls the layers' reaction; the rare and boss waves count as waves.
    virtual void callbackSectionQuestStart(MyEmitter* emitter, const VariantMap& payload);
    virtual void callbackSectionWaveReady(MyEmitter* emitter, const VariantMap& payload);
    virtual void callbackSectionBattleStart(MyEmitter* emitter, const VariantMap& payload);
    virtual void callbackSectionBattle(MyEmitter* emitter, const VariantMap& payload);
    virtual void callbackSectionClear(MyEmitter* emitter, const VariantMap& payload);
    virtual void callbackSectionGameOver(MyEmitter* emitter, const VariantMap& payload);
    virtual void callbackSectionRetire(MyEmitter* emitter, const VariantMap& payload);

    BattleSubjectManager* getSubjectManager() const { return m_subjectManager; }

protected:
    // Out of line: the held objects are of types this header only names.
    BattleSubjectLayerManager();

private:
    using Reaction = void (BattleSubjectLayer::*)();
    void runOnEveryLayer(Reaction reaction);

    BattleSubjectManager* m_subjectManager { nullptr }; // not owned
    LayerMap m_layers;
    std::vector<engine::RefPtr<MyListener>> m_listeners;
};
