/*
 * Keeps one side's subject layers in a map by id and relays the battle's section events to them.
 * init subscribes to the section channel, each event lands in a callbackSection handler, and that
 * handler runs the matching reaction on the layers held at that moment. Layers enter through
 * addLayer and leave through eraseLayer or clearLayer, which also detach them from their parent
 * node. Adding a layer here does not attach it to a parent.
 */
#include "battle/view/BattleSubjectLayerManager.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSubject.h"
#include "battle/view/BattleSubjectLayer.h"

#include "core/MyListener.h"

#include <utility>

namespace {

// The section controller's channel to the view's layer managers.
constexpr std::uint16_t kFilterLayerManagers = 16;

} // namespace

BattleSubjectLayerManager::BattleSubjectLayerManager() = default;

BattleSubjectLayerManager::~BattleSubjectLayerManager()
{
    // Drops references only: unlike clearLayer, nothing is detached, so a layer still held by its
    // parent node stays there.
    m_layers.clear();
    m_listeners.clear();
}

// Starts from an empty state, so a repeated call forgets earlier layers without detaching them.
// The result is true even when no listener could be created; the manager then still stores and
// updates layers but hears no section events.
bool BattleSubjectLayerManager::init(BattleSubjectManager* manager)
{
    m_subjectManager = manager;
    m_layers.clear();
    m_listeners.clear();
    MyListener* listener = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(kFilterLayerManagers, 0));
    if (listener == nullptr)
        return true;
    m_listeners.emplace_back(listener);
    using Handler = void (BattleSubjectLayerManager::*)(MyEmitter*, const VariantMap&);
    namespace event = BattleEventName;
    // Wave, rare and boss ready share one handler, so a layer gets the same runWaveReady for all
    // three and cannot tell them apart.
    const std::pair<const char*, Handler> handlers[] = {
        { event::SceneQuestStart, &BattleSubjectLayerManager::callbackSectionQuestStart },
        { event::SceneWaveReady, &BattleSubjectLayerManager::callbackSectionWaveReady },
        { event::SceneRareReady, &BattleSubjectLayerManager::callbackSectionWaveReady },
        { event::SceneBossReady, &BattleSubjectLayerManager::callbackSectionWaveReady },
        { event::SceneBattleStart, &BattleSubjectLayerManager::callbackSectionBattleStart },
        { event::SceneBattle, &BattleSubjectLayerManager::callbackSectionBattle },
        { event::SceneClear, &BattleSubjectLayerManager::callbackSectionClear },
        { event::SceneGameOver, &BattleSubjectLayerManager::callbackSectionGameOver },
        { event::SceneRetire, &BattleSubjectLayerManager::callbackSectionRetire },
    };
    // The lambda copies handler, as the table dies with this call, but holds a bare this, so it
    // must not run after the manager is gone.
    for (const auto& [name, handler] : handlers) {
        // Through the member pointer, so a side manager's override is called.
        listener->setCallBack(name, MyListener::Callback([this, handler](MyEmitter* emitter, const VariantMap& payload) {
            (this->*handler)(emitter, payload);
        }));
    }
    return true;
}

void BattleSubjectLayerManager::update(float dt)
{
    // A copy: a layer's update may add or erase layers.
    const LayerMap layers = m_layers;
    // The copy holds references too: a layer erased during the pass stays alive and is still
    // updated this frame, while one added waits for the next.
    for (const auto& [id, layer] : layers)
        layer->update(dt);
}

void BattleSubjectLayerManager::addLayer(std::uint32_t id, BattleSubjectLayer* layer)
{
    // Erasing first detaches the previous holder of the id, so a null layer simply empties the
    // slot. Adding the same layer again under its id detaches it as well, so attach it to its
    // parent after this call.
    eraseLayer(id);
    if (layer != nullptr)
        m_layers[id] = layer;
}

BattleSubjectLayer* BattleSubjectLayerManager::getLayer(std::uint32_t id) const
{
    const auto it = m_layers.find(id);
    return it != m_layers.end() ? it->second.get() : nullptr;
}

// Searches by the subject's sort id, which is separate from the map key. Layers without a subject
// are skipped, and if two share a sort id the first in map order wins.
BattleSubjectLayer* BattleSubjectLayerManager::getLayerFromSort(std::uint8_t sortId) const
{
    for (const auto& [id, layer] : m_layers) {
        BattleSubject* subject = layer->getSubject();
        if (subject != nullptr && subject->getSortId() == sortId)
            return layer.get();
    }
    return nullptr;
}

void BattleSubjectLayerManager::eraseLayer(std::uint32_t id)
{
    const auto it = m_layers.find(id);
    if (it == m_layers.end())
        return;
    // This reference keeps the layer alive once the map entry is gone, so the detach below still
    // has a valid object.
    const engine::RefPtr<BattleSubjectLayer> layer = it->second;
    m_layers.erase(it);
    // Without cleanup: a wave's layer comes back on its next placement with
    // its touch (the player's targeting) intact.
    layer->removeFromParentAndCleanup(false);
}

void BattleSubjectLayerManager::clearLayer()
{
    // The map is emptied before any layer is detached, so code run by a detach finds no layers
    // here and cannot disturb the loop.
    const LayerMap layers = std::move(m_layers);
    m_layers.clear();
    for (const auto& [id, layer] : layers)
        layer->removeFromParentAndCleanup(false);
}

// Calls through a member pointer, which still dispatches virtually: passing
// &BattleSubjectLayer::runClear runs a subclass's own runClear. The copied map lets a reaction add
// or erase layers safely during the loop.
void BattleSubjectLayerManager::runOnEveryLayer(Reaction reaction)
{
    const LayerMap layers = m_layers;
    for (const auto& [id, layer] : layers)
        (layer.get()->*reaction)();
}

void BattleSubjectLayerManager::callbackSectionQuestStart(MyEmitter*, const VariantMap&)
{
    runOnEveryLayer(&BattleSubjectLayer::runQuestStart);
}

void BattleSubjectLayerManager::callbackSectionWaveReady(MyEmitter*, const VariantMap&)
{
    runOnEveryLayer(&BattleSubjectLayer::runWaveReady);
}

void BattleSubjectLayerManager::callbackSectionBattleStart(MyEmitter*, const VariantMap&)
{
    runOnEveryLayer(&BattleSubjectLayer::runBattleStart);
}

void BattleSubjectLayerManager::callbackSectionBattle(MyEmitter*, const VariantMap&)
{
    runOnEveryLayer(&BattleSubjectLayer::runBattle);
}

void BattleSubjectLayerManager::callbackSectionClear(MyEmitter*, const VariantMap&)
{
    runOnEveryLayer(&BattleSubjectLayer::runClear);
}

void BattleSubjectLayerManager::callbackSectionGameOver(MyEmitter*, const VariantMap&)
{
    runOnEveryLayer(&BattleSubjectLayer::runGameOver);
}

void BattleSubjectLayerManager::callbackSectionRetire(MyEmitter*, const VariantMap&)
{
    runOnEveryLayer(&BattleSubjectLayer::runRetire);
}
