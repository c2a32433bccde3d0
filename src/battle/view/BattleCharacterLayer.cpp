/*
 * Shows a battle's avatars and enemies as layers on one field and turns the battle's events into
 * their placing, animations and effects. install() hands the building steps to the preload, which
 * makes this node first and then fills its two layer managers, one waterfall step per subject.
 * Listeners added as children of this node receive events from the root emitter; their callbacks
 * look up the subject in the world and its layer by id, and do nothing further when either is
 * missing. Avatars are spread over horizontal lines, each with a marker node that gives the guard
 * and non-guard slots, and guard swaps and joining players reuse those markers. Placing needs the
 * main layer to be set and the layers to be built beforehand.
 */
#include "battle/view/BattleCharacterLayer.h"

#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleEnemyManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleQuest.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleShare.h"
#include "battle/engine/EventSyncManager.h"
#include "battle/flow/BattlePreload.h"
#include "battle/view/BattleAvatarLayer.h"
#include "battle/view/BattleAvatarLayerManager.h"
#include "battle/view/BattleEnemyLayer.h"
#include "battle/view/BattleEnemyLayerManager.h"
#include "battle/view/BattleObjectAvatarLineBase.h"
#include "battle/view/BattleStagingBurst.h"
#include "battle/view/BattleStagingSummonEffect.h"
#include "battle/view/BattleSubjectAnim.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "core/SoundManager.h"
#include "core/WaterfallFunction.h"
#include "data/Define.h"
#include "ui/Layout.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <limits>
#include <memory>
#include <set>
#include <string>

namespace {

// The emitter filter under which the scene's request to draw the enemies arrives; it is listened
// to with id 0.
constexpr std::uint16_t kFilterView = 16;
// The highest local z order an int can hold, so no sibling inside the rig can have a higher one
// than a burst effect.
constexpr int kZBurst = std::numeric_limits<int>::max();

// The id comes from the payload's "subject_id"; a payload without it gives 0, and the callbacks
// then depend on the lookup of id 0 finding nothing.
std::uint32_t subjectIdOf(const VariantMap& payload)
{
    return static_cast<std::uint32_t>(ServerResponse::getIVal(payload, "subject_id", 0));
}

// Half the visible width, used as the distance by which avatars are set to the left of their slot
// before they enter.
float halfScreen() { return engine::Director::getInstance()->getVisibleSize().width * 0.5f; }

// The first affect of the group being played, which names the action's
// target; nullptr without one.
BattleAffect* firstAffect(BattleAffectManager* affects)
{
    if (!affects || affects->getAffectNum() == 0)
        return nullptr;
    // The group is a local copy and the result a raw pointer, so callers must use the affect at
    // once and not keep it beyond the manager's current group.
    const BattleAffectManager::Group group = affects->getNowAffect();
    // Index 0 is looked up rather than taking the first entry: a group that holds only other
    // indexes counts as having no affect.
    const auto first = group.find(0);
    return first == group.end() ? nullptr : first->second.get();
}

} // namespace

BattleCharacterLayer::BattleCharacterLayer() = default;

BattleCharacterLayer::~BattleCharacterLayer() = default;

BattleCharacterLayer* BattleCharacterLayer::create(BattleRoom* room, BattleQuest* quest, BattleCharacter* world,
    BattleAvatarLayerManager* avatarLayers, BattleEnemyLayerManager* enemyLayers)
{
    auto* layer = new BattleCharacterLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(room, quest, world, avatarLayers, enemyLayers));
}

// Registers the three view steps with the preload. The present makers are read, three entries
// replaced and the whole set written back, so makers other code has registered survive. It has to
// run before a preload uses them.
void BattleCharacterLayer::install()
{
    BattlePreload::ViewMakers makers = BattlePreload::getViewMakers();
    makers.charaLayer = [](BattlePreload& preload) -> engine::Node* {
        BattleCharacter* world = preload.getBattleChara();
        if (!world)
            return nullptr;
        // The two layer managers are created around the world's own avatar and enemy managers; if
        // either comes back null, init refuses and there is no field layer.
        return create(preload.getRoom(), preload.getQuest(), world,
            BattleAvatarLayerManager::create(world->getAvatarManager()),
            BattleEnemyLayerManager::create(world->getEnemyManager()));
    };
    // Without the field layer its steps have nothing to build.
    makers.avatarLayers = [](BattlePreload& preload, BattlePreload::Done done) {
        // Either path ends in done: createAvatarLayer takes it over and calls it after the last
        // avatar, the other branch calls it directly. A path without it would leave the preload
        // waiting at this step.
        if (auto* layer = dynamic_cast<BattleCharacterLayer*>(preload.getBattleCharaLayer()))
            layer->createAvatarLayer(std::move(done));
        else
            done();
    };
    makers.enemyLayers = [](BattlePreload& preload, BattlePreload::Done done) {
        // Same contract as the avatar step: done is passed on or called here, never dropped.
        if (auto* layer = dynamic_cast<BattleCharacterLayer*>(preload.getBattleCharaLayer()))
            layer->createEnemyLayer(std::move(done));
        else
            done();
    };
    BattlePreload::setViewMakers(std::move(makers));
}

// The world and both layer managers are required, since later methods use them without a null
// check. Room and quest are stored unchecked.
bool BattleCharacterLayer::init(BattleRoom* room, BattleQuest* quest, BattleCharacter* world,
    BattleAvatarLayerManager* avatarLayers, BattleEnemyLayerManager* enemyLayers)
{
    if (!engine::Node::init() || !world || !avatarLayers || !enemyLayers)
        return false;
    m_room = room;
    m_quest = quest;
    m_world = world;
    m_avatarLayers = avatarLayers;
    m_enemyLayers = enemyLayers;
    // Created before the listeners, because a joining player reaches recreateAvatarLayer through
    // them and that uses the event sync without a check.
    m_eventSync = EventSyncManager::create();
    initListener();
    return true;
}

void BattleCharacterLayer::initListener()
{
    using namespace BattleEventName;
    BattleRootEmitter* bus = BattleRootEmitter::getInstance();
    // Adds a listener as a child, which ties it to this node's life; that is why the callbacks may
    // capture a plain this. A null listener is passed through, and the callers skip its
    // registrations.
    auto listen = [this](MyListener* listener) {
        if (listener)
            addChild(listener);
        return listener;
    };
    if (MyListener* view = listen(MyListener::create(bus->getEmitter(kFilterView, 0))))
        view->setCallBack(SceneDrawEnemy, [this]() { placementEnemyLayer(); });
    // Target marks follow the own avatar alone, so this emitter is addressed by its subject id,
    // while the side-wide listeners below use id 0. Without an own avatar no target listener is
    // made.
    if (BattleAvatar* own = m_world->getMyAvatar())
        if (MyListener* mine
            = listen(MyListener::create(bus->getEmitter(BattleRootEmitter::kFilterAvatar, own->getSubjectId())))) {
            mine->setCallBack(SubjectUpdateTargetAlly, [this]() { callbackUpdateTarget(true); });
            mine->setCallBack(SubjectUpdateTargetEnemy, [this]() { callbackUpdateTarget(false); });
        }
    // Before everyone else on the side, so the layers have swapped when the
    // avatars hear of it.
    if (MyListener* first
        = listen(MyListener::createToPriority(bus->getEmitter(BattleRootEmitter::kFilterAvatar, 0), 255)))
        first->setCallBack(ConnectChangeRun, [this](VariantMap payload) { callbackSocketChangeRun(payload); });
    if (MyListener* avatars = listen(MyListener::create(bus->getEmitter(BattleRootEmitter::kFilterAvatar, 0)))) {
        // The second argument selects the animation in callbackAvatarAction: 1 for the current
        // action, 6 and 7 for the two skills. 6 and 7 are also cast to SubjectAction there, so
        // they must stay equal to that enum's values.
        avatars->setCallBack(SubjectActionStart, [this](VariantMap payload) { callbackAvatarAction(payload, 1); });
        avatars->setCallBack(SubjectFirstSkillStart, [this](VariantMap payload) { callbackAvatarAction(payload, 6); });
        avatars->setCallBack(
            SubjectSecondSkillStart, [this](VariantMap payload) { callbackAvatarAction(payload, 7); });
        avatars->setCallBack(AvatarSummonEffect, [this](VariantMap payload) { callbackAvatarSummonEffect(payload); });
        avatars->setCallBack(AvatarConfluence, [this]() { callbackAvatarConfluence(); });
        avatars->setCallBack(AvatarGuardCheck, [this](VariantMap payload) { callbackAvatarGuardCheck(payload); });
    }
    if (MyListener* enemies = listen(MyListener::create(bus->getEmitter(BattleRootEmitter::kFilterEnemy, 0)))) {
        enemies->setCallBack(SubjectActionStart, [this](VariantMap payload) { callbackEnemyActionStart(payload); });
        // Both skill events lead to one callback, which handles them alike as the first skill.
        for (const char* name : { SubjectFirstSkillStart, SubjectSecondSkillStart })
            enemies->setCallBack(name, [this](VariantMap payload) { callbackEnemySkillStart(payload); });
        enemies->setCallBack(EnemyBurstEffect, [this](VariantMap payload) { callbackEnemyBurstEffect(payload); });
        enemies->setCallBack(EnemyPulseDamage, [this](VariantMap payload) { callbackEnemyPulseDamage(payload); });
    }
}

// ---- Areas and lookups ----

void BattleCharacterLayer::setCharaAreaRect(const engine::Rect& area)
{
    // Stored as well as passed on: layers built later take their area from this member, so it does
    // not matter whether the area is set before or after building.
    m_charaArea = area;
    for (const auto& [id, avatar] : m_world->getAvatarManager()->getAll())
        if (BattleSubjectLayer* layer = avatarLayer(avatar->getAvatarId()))
            layer->setCharaArea(area);
    // Goes through the enemies of every wave, not just those on the field, so a layer waiting for
    // a later wave already has the right area when it is placed.
    for (const auto& enemy : m_world->getEnemyManager()->getAllEnemy())
        if (BattleEnemyLayer* layer = m_enemyLayers->getWaveLayer(enemy->getWave(), enemy->getSubjectId()))
            layer->setCharaArea(area);
}

// The area is split down the middle and the players get the left half. With an area at x 100 and
// 800 wide, theirs begins at 100 and the enemies' at 500, each 400 wide.
engine::Vec2 BattleCharacterLayer::getPlaceableOriginPlayer() const { return m_charaArea.origin; }

engine::Vec2 BattleCharacterLayer::getPlaceableOriginEnemy() const
{
    return engine::Vec2(m_charaArea.origin.x + m_charaArea.size.width * 0.5f, m_charaArea.origin.y);
}

engine::Size BattleCharacterLayer::getPlaceableSize() const
{
    return engine::Size(m_charaArea.size.width * 0.5f, m_charaArea.size.height);
}

BattleSubjectLayer* BattleCharacterLayer::getMyAvatarLayer() const { return m_avatarLayers->getMyLayer(); }

BattleSubjectLayer* BattleCharacterLayer::avatarLayer(std::uint32_t id) const { return m_avatarLayers->getLayer(id); }

// Searches the layers registered by placementEnemyLayer, not the per-wave store, so an enemy built
// for another wave is not found here.
BattleSubjectLayer* BattleCharacterLayer::enemyLayer(std::uint32_t id) const { return m_enemyLayers->getLayer(id); }

// Without a layer the result is the zero vector, which a caller cannot tell from a real position
// at the origin.
engine::Vec2 BattleCharacterLayer::getAvatarAnimPos(std::uint32_t avatarId) const
{
    BattleSubjectLayer* layer = avatarLayer(avatarId);
    return layer ? layer->getAnimPos() : engine::Vec2();
}

engine::Vec2 BattleCharacterLayer::getEnemyAnimPos(std::uint32_t enemyId) const
{
    BattleSubjectLayer* layer = enemyLayer(enemyId);
    return layer ? layer->getAnimPos() : engine::Vec2();
}

// ---- Building ----

void BattleCharacterLayer::createAvatarLayer(Done done)
{
    // Queues one step per avatar, so the images are decoded and the layers built one avatar after
    // another instead of in a single frame.
    WaterfallFunction* runner = WaterfallFunction::create();
    runner->setDebugKey("BattleAvatarLayer_All");
    // Held by the steps and the final callback, so this node outlives the asynchronous decoding
    // even if it leaves the scene meanwhile.
    engine::RefPtr<BattleCharacterLayer> self(this);
    engine::RefPtr<BattleAvatarManager> avatars(m_world->getAvatarManager());
    for (const auto& [id, avatar] : avatars->getAll()) {
        engine::RefPtr<BattleAvatar> subject(avatar.get());
        runner->pushFunction(
            [self, subject, avatars](WaterfallFunction::Done next) {
                // Its images decode off the main thread first, over frames;
                // the layer then builds with the cached textures.
                Layout::setTextureCacheMulti(BattleAvatarLayer::getImageFiles(subject.get(), avatars.get()),
                    [self, subject, avatars, next = std::move(next)] {
                        // An avatar without a rig gets no layer; the others go on.
                        if (BattleAvatarLayer* layer
                            = BattleAvatarLayer::create(subject.get(), avatars.get(), self->m_room.get())) {
                            layer->setCharaArea(self->m_charaArea);
                            self->m_avatarLayers->addLayer(subject->getAvatarId(), layer);
                        }
                        // Stands outside the if: an avatar whose layer could not be made still has
                        // to hand on to the next step, or the chain would stop and done would not
                        // come.
                        next();
                    });
            },
            "BattleAvatarLayer_All");
    }
    runner->start([self, done]() {
        if (done)
            done();
    });
}

// Builds the layers of all waves in advance and files them by wave and subject id. None is shown
// yet; placementEnemyLayer picks out the current wave's when it is drawn.
void BattleCharacterLayer::createEnemyLayer(Done done)
{
    WaterfallFunction* runner = WaterfallFunction::create();
    runner->setDebugKey("BattleEnemyLayer_All");
    engine::RefPtr<BattleCharacterLayer> self(this);
    BattleEnemyManager* enemies = m_world->getEnemyManager();
    for (const auto& enemy : enemies->getAllEnemy()) {
        engine::RefPtr<BattleEnemy> subject(enemy.get());
        runner->pushFunction(
            [self, subject, enemies](WaterfallFunction::Done next) {
                // As the avatars': its images decode off the main thread first.
                Layout::setTextureCacheMulti(BattleEnemyLayer::getImageFiles(subject.get()),
                    [self, subject, enemies, next = std::move(next)] {
                        if (BattleEnemyLayer* layer
                            = BattleEnemyLayer::create(subject.get(), enemies, self->m_room.get())) {
                            layer->setCharaArea(self->m_charaArea);
                            self->m_enemyLayers->setWaveLayer(subject->getWave(), subject->getSubjectId(), layer);
                        }
                        // Called with or without a layer, so that one enemy that cannot be built
                        // does not hold up the rest.
                        next();
                    });
            },
            "BattleEnemyLayer_All");
    }
    runner->start([self, done]() {
        if (done)
            done();
    });
}

// ---- Placing ----

void BattleCharacterLayer::reparent(engine::Node* layer)
{
    // Before the main layer is set there is nowhere to put the layer, and it keeps the parent it
    // has.
    if (!m_mainLayer)
        return;
    // Without cleanup: the layer keeps its touch (the player's targeting),
    // its actions and its schedules under the new parent.
    if (layer->getParent() != m_mainLayer)
        layer->removeFromParentAndCleanup(false);
    // Adds only a layer without a parent. One already under the main layer is left alone, since a
    // node may not be added twice.
    if (!layer->getParent())
        m_mainLayer->addChild(layer, kSubjectZ);
}

// Collects the built layers by their avatar's line and hands them to deployPlayer. Avatars without
// a layer are left out, and a line of such avatars does not count when the heights are chosen.
void BattleCharacterLayer::placementAvatarLayer()
{
    LineLayers lines;
    BattleAvatarManager* avatars = m_world->getAvatarManager();
    for (const auto& [id, avatar] : avatars->getAll()) {
        auto* layer = dynamic_cast<BattleAvatarLayer*>(avatarLayer(avatar->getAvatarId()));
        if (!layer)
            continue;
        // Changing parents drops the old parent's reference; this one keeps the layer alive until
        // the new parent holds it.
        engine::RefPtr<BattleAvatarLayer> keep(layer);
        reparent(layer);
        layer->setAnimScale(avatars);
        lines[avatar->getLine()].push_back(layer);
    }
    deployPlayer(lines);
}

// Works out the marker point of each occupied line without moving anything, so recreateAvatarLayer
// can use it to learn where lines will stand after a change in players.
BattleCharacterLayer::LinePoints BattleCharacterLayer::deployPlayerBase(const LineLayers& lines) const
{
    LinePoints points;
    const engine::Vec2 origin = getPlaceableOriginPlayer();
    const engine::Size size = getPlaceableSize();
    const float x = origin.x + size.width * 0.5f - 2.5f;
    const auto count = static_cast<std::uint8_t>(lines.size());
    // Shares of the area's height, by number of occupied lines, from the top downwards. In an area
    // 600 high that starts at 0, two lines stand at 420 and 60, and a single one at 300.
    static const float kOne[] = { 0.5f };
    static const float kTwo[] = { 0.7f, 0.1f };
    static const float kThree[] = { 0.91f, 0.48f, 0.05f };
    const float* heights = count == 1 ? kOne : count == 2 ? kTwo : kThree;
    // Limits how many heights are read. With no line the pointer above rests on the three-line
    // table, but nothing is taken from it.
    const std::size_t used = count == 0 ? 0 : count == 1 ? 1 : count == 2 ? 2 : 3;
    std::size_t index = 0;
    for (const auto& [line, layers] : lines) {
        if (index >= used)
            break;
        points[line] = engine::Vec2(x, origin.y + size.height * heights[index++]);
    }
    return points;
}

// Finds the marker of a line by its tag under the main layer, so there is no separate list to keep
// in step. With create false a line that was never deployed gives nullptr, which callers take to
// mean that nothing stands there.
engine::Node* BattleCharacterLayer::lineMarker(std::uint8_t line, bool create)
{
    if (!m_mainLayer)
        return nullptr;
    engine::Node* marker = m_mainLayer->getChildByTag(line + kLineTagBase);
    if (!marker && create) {
        marker = BattleObjectAvatarLineBase::create(line);
        if (marker)
            m_mainLayer->addChild(marker, kLineZ, line + kLineTagBase);
    }
    return marker;
}

void BattleCharacterLayer::deployPlayer(const LineLayers& lines)
{
    const LinePoints points = deployPlayerBase(lines);
    for (const auto& [line, point] : points) {
        auto* marker = dynamic_cast<BattleObjectAvatarLineBase*>(lineMarker(line, true));
        if (!marker)
            continue;
        // The marker is moved first, because the slots of the line's layers are then asked from
        // it.
        marker->setPosition(point);
        for (BattleAvatarLayer* layer : lines.at(line)) {
            layer->setLineObject(marker);
            // The guard flag chooses the slot. On a screen 1000 wide, a slot at x 300 puts the
            // layer at -200 for now.
            const engine::Vec2 at = marker->getLayerPos(layer->getAvatar()->getGuard());
            // Half a screen to the left: the quest start brings it in.
            layer->setPosition(at.x - halfScreen(), at.y);
        }
    }
}

// Makes the current wave's layers the active ones. Its result decides which enemies the event
// callbacks can find by id.
void BattleCharacterLayer::placementEnemyLayer()
{
    BattleEnemyManager* enemies = m_world->getEnemyManager();
    const auto wave = static_cast<std::uint8_t>(enemies->getNowWaveId());
    // Cleared before the new wave is added, so a subject id from the wave before no longer
    // resolves to its old layer.
    m_enemyLayers->clearLayer();
    std::vector<BattleEnemyLayer*> placed;
    for (const auto& [id, enemy] : enemies->getBattleEnemy()) {
        BattleEnemyLayer* layer = m_enemyLayers->getWaveLayer(wave, enemy->getSubjectId());
        if (!layer)
            continue;
        m_enemyLayers->addLayer(enemy->getSubjectId(), layer);
        reparent(layer);
        placed.push_back(layer);
    }
    deployEnemy(placed);
}

// Places the wave in the right half of the area: a single enemy around the middle, several as a
// column from the last in the list at the bottom to the first at the top.
void BattleCharacterLayer::deployEnemy(const std::vector<BattleEnemyLayer*>& layers)
{
    const engine::Vec2 origin = getPlaceableOriginEnemy();
    const engine::Size size = getPlaceableSize();
    const std::size_t n = layers.size();
    if (n == 0)
        return;
    if (n == 1) {
        BattleEnemyLayer* layer = layers.front();
        // In an area 600 high from 0, an enemy 400 high gets y 140 when large (300 - 160) and y
        // 100 otherwise (300 - 200).
        const float height = layer->getContentSize().height;
        // A large enemy stands a little right and sits lower.
        if (layer->getEnemy()->getEnemySizeId() == DefineUtil::getDefine().DEF_ENEMY_SIZE_LARGE)
            layer->setPosition(origin.x + size.width * 0.5f + 25.0f, origin.y + size.height * 0.5f - 0.4f * height);
        else
            layer->setPosition(origin.x + size.width * 0.5f, origin.y + size.height * 0.5f - 0.5f * height);
        return;
    }
    // The smallest height is left out of the total, so the gaps come out wider than a plain
    // division would give. Heights 200, 150 and 100 in an area of 600 make a stack of 350 and gaps
    // of (600 - 350) / 4 = 62.5. A stack as high as the area or higher gets no gaps.
    float sum = 0.0f;
    float low = std::numeric_limits<float>::max();
    for (BattleEnemyLayer* layer : layers) {
        sum += layer->getContentSize().height;
        low = std::min(low, layer->getContentSize().height);
    }
    const float stack = sum - low;
    const float gap = size.height > stack ? (size.height - stack) / static_cast<float>(n + 1) : 0.0f;
    engine::Vec2 point(origin.x + size.width * 0.5f, origin.y);
    // Runs backwards, each enemy starting where the one below ends plus the gap. In the example
    // the last stands at 0, the middle one at 162.5 and the first at 375.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        (*it)->setPosition(point);
        point.y = (*it)->getPositionY() + (*it)->getContentSize().height + gap;
    }
    // Measured to the middle of the topmost enemy, not its head. In the example that is 475, which
    // leaves 125 free; half of it, 62.5, lifts the whole column. A column that already reaches the
    // top of the area is not moved.
    const float top = layers.front()->getPositionY() + layers.front()->getContentSize().height * 0.5f;
    if (top < origin.y + size.height) {
        const float raise = ((origin.y + size.height) - top) * 0.5f;
        for (BattleEnemyLayer* layer : layers)
            layer->setPositionY(layer->getPositionY() + raise);
    }
    // With three or more, every other enemy from the first on is shifted right, so the column
    // zigzags instead of standing in one straight line.
    if (n > 2)
        for (std::size_t i = 0; i < n; i += 2)
            layers[i]->setPositionX(layers[i]->getPositionX() + 15.0f);
}

// ---- Frames ----

void BattleCharacterLayer::updateUsual(float dt) { m_avatarLayers->update(dt); }

void BattleCharacterLayer::updateBattle(float dt)
{
    // Avatars and enemies go into one map sorted by height, so the drawing order holds across both
    // sides. Hidden layers take no part and keep their z order.
    std::map<float, BattleSubjectLayer*> byHeight;
    for (const auto& [id, layer] : m_avatarLayers->getAllLayer())
        if (layer->isVisible())
            byHeight[layer->getAnimPos().y] = layer.get();
    for (const auto& [id, layer] : m_enemyLayers->getAllLayer())
        if (layer->isVisible())
            byHeight[layer->getAnimPos().y] = layer.get();
    // A single layer has nothing to be ordered against. Otherwise the highest gets kSubjectZ and
    // each lower one a step more: layers at y 300, 200 and 50 get kSubjectZ, then one and two
    // above it.
    if (byHeight.size() > 1) {
        // Lower on the screen is drawn over higher.
        int z = kSubjectZ;
        for (auto it = byHeight.rbegin(); it != byHeight.rend(); ++it)
            it->second->setLocalZOrder(z++);
    }
    m_enemyLayers->update(dt);
}

// ---- Targets, actions and effects ----

void BattleCharacterLayer::callbackUpdateTarget(bool ally)
{
    // A current target of 0 means the choice was dropped, and only then does the previous id
    // matter: now 0 and before 5 removes the mark from layer 5, while now 7 adds one to layer 7.
    BattleAvatar* own = m_world->getMyAvatar();
    if (!own)
        return;
    const std::uint32_t now = ally ? own->getTargetAlly() : own->getTargetEnemy();
    const std::uint32_t before = ally ? own->getPrevTargetAlly() : own->getPrevTargetEnemy();
    BattleSubjectLayer* layer = ally ? avatarLayer(now != 0 ? now : before) : enemyLayer(now != 0 ? now : before);
    if (!layer)
        return;
    if (now != 0)
        layer->addTarget();
    else
        layer->removeTarget();
}

void BattleCharacterLayer::callbackAvatarAction(const VariantMap& payload, std::uint8_t kind)
{
    const std::uint32_t id = subjectIdOf(payload);
    BattleAvatar* avatar = m_world->getCheckAliveAvatar(id);
    BattleSubjectLayer* layer = avatar ? avatarLayer(id) : nullptr;
    if (!layer)
        return;
    // The plain action start does not say which action it is, so the avatar is asked; for the
    // skills the kind itself is the action. The action decides which group of affects names the
    // target.
    const SubjectAction action = kind == 1 ? avatar->getCurrentAction() : static_cast<SubjectAction>(kind);
    BattleAffect* affect = firstAffect(avatar->getReadyActionAffect(action));
    if (!affect)
        return;
    // Any target kind other than Enemy is looked up among the avatars, so an action on the own
    // side finds its layer too.
    BattleSubjectLayer* target = affect->getTargetKind() == SubjectTarget::Enemy ? enemyLayer(affect->getTargetId())
                                                                                  : avatarLayer(affect->getTargetId());
    if (!target)
        return;
    // The layer gets the target's rig, not its id, so the target must have been found before the
    // animation starts.
    if (kind == 1)
        layer->playFirstAction(target->getAnim());
    else if (kind == 6)
        layer->playFirstSkill(target->getAnim());
    else
        layer->playSecondSkill(target->getAnim());
}

void BattleCharacterLayer::callbackEnemyActionStart(const VariantMap& payload)
{
    const std::uint32_t id = subjectIdOf(payload);
    BattleEnemy* enemy = m_world->getCheckAliveEnemy(id);
    BattleSubjectLayer* layer = enemy ? enemyLayer(id) : nullptr;
    if (!layer)
        return;
    BattleAffect* affect = firstAffect(enemy->getReadyActionAffect(enemy->getCurrentAction()));
    if (!affect)
        return;
    const std::uint32_t targetId = affect->getTargetId();
    // Sides are relative to the acting subject's opponents here: Ally means an avatar, which must
    // also be alive, and anything else is looked up among the enemies.
    if (affect->getTargetKind() == SubjectTarget::Ally) {
        // The enemy's ally side is the avatars.
        BattleAvatar* avatar = m_world->getCheckAliveAvatar(targetId);
        BattleSubjectLayer* target = avatar ? avatarLayer(targetId) : nullptr;
        if (!target)
            return;
        // The target's stance picks the animation: a guarding avatar is met with the second
        // action, the others with the first.
        if (avatar->getGuard())
            layer->playSecondAction(target->getAnim());
        else
            layer->playFirstAction(target->getAnim());
        return;
    }
    if (BattleSubjectLayer* target = enemyLayer(targetId))
        layer->playFirstAction(target->getAnim());
}

void BattleCharacterLayer::callbackEnemySkillStart(const VariantMap& payload)
{
    const std::uint32_t id = subjectIdOf(payload);
    BattleEnemy* enemy = m_world->getCheckAliveEnemy(id);
    BattleSubjectLayer* layer = enemy ? enemyLayer(id) : nullptr;
    if (!layer)
        return;
    // Reads the first skill's affects for the second skill's event as well, matching the one
    // animation that is played for both.
    BattleAffect* affect = firstAffect(enemy->getReadyActionAffect(SubjectAction::FirstSkill));
    if (!affect)
        return;
    BattleSubjectLayer* target = affect->getTargetKind() == SubjectTarget::Ally ? avatarLayer(affect->getTargetId())
                                                                                : enemyLayer(affect->getTargetId());
    if (target)
        layer->playFirstSkill(target->getAnim());
}

void BattleCharacterLayer::callbackAvatarSummonEffect(const VariantMap& payload)
{
    // Looked up without the alive check the other action callbacks make, so a summoner that has
    // fallen in the meantime still gets its effect or the report below.
    BattleAvatar* avatar = m_world->getAvatarManager()->getAvatar(subjectIdOf(payload));
    BattleAffectManager* affects = avatar ? avatar->getReadyOtherAffect(BattleSubject::OtherAffect::Summon) : nullptr;
    if (!affects)
        return;
    auto* pool = BattleShare::getInstance()->getPool<BattleStagingSummonEffectSingle>(ShareEffect::SummonSingle);
    bool shown = false;
    // One effect for each affect with a target on the field. Shown stays false when the group is
    // empty, no target has a layer or the pool gives nothing.
    for (const auto& [index, affect] : affects->getNowAffect()) {
        BattleSubjectLayer* target = affect ? enemyLayer(affect->getTargetId()) : nullptr;
        BattleStagingSummonEffectSingle* effect = target && pool ? pool->getObject() : nullptr;
        if (!effect)
            continue;
        // A pooled effect may still hang under the rig of its last use, and a node with a parent
        // cannot be added to another.
        effect->removeFromParent();
        BattleSubjectAnim* rig = target->getAnim();
        effect->setPosition(rig->getContentSize().width * 0.5f, effect->getContentSize().height * 0.5f);
        rig->addChild(effect, BattleSubjectLayer::kZEffect);
        effect->playStart(avatar);
        shown = true;
    }
    // The summoner acts again only on an effect's end.
    if (!shown)
        BattleStagingSummonEffectBase::reportWithoutEffect(*this, avatar, BattleStagingSummonEffectSingle::kBursts);
}

void BattleCharacterLayer::callbackEnemyBurstEffect(const VariantMap& payload)
{
    // Fetching the enemy as alive is followed by a check of its hit points, so one at 0 bursts no
    // more.
    BattleEnemy* enemy = m_world->getCheckAliveEnemy(subjectIdOf(payload));
    if (!enemy || enemy->getNowHp() == 0)
        return;
    BattleAffectManager* affects = enemy->getReadyOtherAffect(BattleSubject::OtherAffect::Burst);
    if (!affects)
        return;
    auto* pool = BattleShare::getInstance()->getPool<BattleStagingBurstEffect>(ShareEffect::BurstEffect);
    for (const auto& [index, affect] : affects->getNowAffect()) {
        BattleSubjectLayer* target = affect ? avatarLayer(affect->getTargetId()) : nullptr;
        BattleStagingBurstEffect* effect = target && pool ? pool->getObject() : nullptr;
        if (!effect)
            continue;
        effect->removeFromParent();
        BattleSubjectAnim* rig = target->getAnim();
        // Centred across the rig and lowered by a fifth of the effect's height: an effect 500 high
        // is set at y -100.
        effect->setPosition(rig->getContentSize().width * 0.5f, effect->getContentSize().height * -0.2f);
        rig->addChild(effect, kZBurst);
        effect->playStart();
    }
}

// ---- Line swaps ----

void BattleCharacterLayer::runAvatarGuardChange(
    std::uint32_t senderId, std::uint8_t line, const std::map<std::uint32_t, bool>& wanted, bool forcing)
{
    // Works in two passes: both avatars are checked and collected first, then both are moved. Any
    // failed check returns before the first move, so a line is not left with one avatar changed
    // and its partner not.
    auto* marker = dynamic_cast<BattleObjectAvatarLineBase*>(lineMarker(line, false));
    if (!marker)
        return;
    struct Swap {
        BattleAvatar* avatar;
        BattleAvatarLayer* layer;
        bool guard;
    };
    std::vector<Swap> swaps;
    BattleAvatarManager* avatars = m_world->getAvatarManager();
    for (const auto& [id, guard] : wanted) {
        BattleAvatar* avatar = avatars->getAvatar(id);
        auto* layer = avatar ? dynamic_cast<BattleAvatarLayer*>(avatarLayer(id)) : nullptr;
        if (!layer)
            return;
        BattleAvatar* pair = avatar->getPairAvatar();
        // Judged for the pair and not for the avatar alone: one that has fallen may still change
        // places as long as its partner has hit points, and likewise for the dead stop.
        const bool alive = avatar->getNowHp() != 0 || (pair && pair->getNowHp() != 0);
        const bool going = !avatar->getDeadStop() || (pair && !pair->getDeadStop());
        if (!alive || !going)
            return;
        bool flag = guard;
        // A forced change has to move the avatar whatever was asked, so a wish equal to the
        // present stance is turned round. If it is already changing, it is sent opposite to where
        // it is heading: on its way to guard, the flag becomes false.
        if (forcing) {
            if (flag == avatar->getGuard())
                flag = !avatar->getGuard();
            if (avatar->getNowState() == SubjectState::Change)
                flag = !avatar->getAfterGuard();
        }
        swaps.push_back({ avatar, layer, flag });
    }
    // A swap needs two avatars. A request that names one id twice shrinks to a single map entry
    // and ends here.
    if (swaps.size() != 2)
        return;
    for (const Swap& swap : swaps) {
        const engine::Vec2 point = marker->getLayerPos(swap.guard);
        // The passage callbacks below may run after this method has returned, so they hold
        // references of their own instead of the plain pointers in the list.
        engine::RefPtr<BattleAvatar> avatar(swap.avatar);
        engine::RefPtr<BattleAvatarLayer> layer(swap.layer);
        const bool flag = swap.guard;
        if (forcing) {
            avatar->passageForcingChange(
                [avatar, layer, flag, point]() {
                    // Set before the event goes out, so that listeners asking the avatar for its
                    // coming stance get the new one.
                    avatar->setAfterGuard(flag);
                    avatar->emitListenerMyself(BattleEventName::AvatarGuardChangePulse);
                    layer->playForcingChange(point);
                    return true;
                },
                {});
        } else {
            avatar->passageChange(
                [avatar, layer, flag, point, senderId]() {
                    // As in the forced branch, the coming stance is stored first; the sender's id
                    // goes along to the layer, which the forced animation does without.
                    avatar->setAfterGuard(flag);
                    avatar->emitListenerMyself(BattleEventName::AvatarGuardChange);
                    layer->playChange(point, senderId);
                    return true;
                },
                {});
        }
    }
    // Once per swap and not once per avatar.
    SoundManager::getInstance()->playSe("Se/Avatar/Battle/AvatarMove.ogg");
}

void BattleCharacterLayer::callbackSocketChangeRun(const VariantMap& payload)
{
    // A missing key reads as 0, so a payload without ids leaves one entry for id 0 and the line
    // stays as it is.
    std::map<std::uint32_t, bool> wanted;
    for (const char* n : { "1", "2" }) {
        const auto id = static_cast<std::uint32_t>(ServerResponse::getIVal(payload, std::string("change_avatar_id_") + n, 0));
        wanted[id] = ServerResponse::getIVal(payload, std::string("change_avatar_guard_") + n, 0) > 0;
    }
    runAvatarGuardChange(static_cast<std::uint32_t>(ServerResponse::getIVal(payload, "send_avatar_id", 0)),
        static_cast<std::uint8_t>(ServerResponse::getIVal(payload, "line", 0)), wanted, false);
}

void BattleCharacterLayer::callbackAvatarGuardCheck(const VariantMap& payload)
{
    const std::uint32_t id = subjectIdOf(payload);
    BattleAvatar* avatar = m_world->getAvatarManager()->getAvatar(id);
    auto* layer = avatar ? dynamic_cast<BattleAvatarLayer*>(avatarLayer(id)) : nullptr;
    if (!layer)
        return;
    const bool guard = ServerResponse::getIVal(payload, "guard", 0) > 0;
    // Passed to the layer even when the stance already matches and no swap follows.
    layer->setGuardFlag(guard ? 1 : 0);
    if (guard == avatar->getGuard())
        return;
    // The partner is given the opposite stance, which keeps one guard and one non-guard on the
    // line. Without a partner the map has a single entry and the swap is refused.
    std::map<std::uint32_t, bool> wanted { { avatar->getAvatarId(), guard } };
    if (BattleAvatar* pair = avatar->getPairAvatar())
        wanted[pair->getAvatarId()] = !guard;
    runAvatarGuardChange(avatar->getAvatarId(), avatar->getLine(), wanted, false);
}

void BattleCharacterLayer::callbackEnemyPulseDamage(const VariantMap& payload)
{
    BattleEnemy* enemy = m_world->getCheckAliveEnemy(subjectIdOf(payload));
    if (!enemy || enemy->getNowHp() == 0)
        return;
    BattleAffectManager* affects = enemy->getReadyOtherAffect(BattleSubject::OtherAffect::Pulse);
    if (!affects)
        return;
    // Sorted by line because a pulse may hit several lines, and each swaps on its own. With avatar
    // 11 guarding and 12 not, their line's entry becomes 11 false and 12 true.
    std::map<std::uint8_t, std::map<std::uint32_t, bool>> byLine;
    for (const auto& [index, affect] : affects->getNowAffect()) {
        if (!affect)
            continue;
        if (BattleAvatar* avatar = m_world->getCheckChangeAvatar(affect->getTargetId(), true))
            byLine[avatar->getLine()][avatar->getAvatarId()] = !avatar->getGuard();
    }
    // A line with one targeted avatar does not change.
    for (const auto& [line, wanted] : byLine)
        if (wanted.size() == 2)
            runAvatarGuardChange(0, line, wanted, true);
}

// ---- Players joining or leaving ----

void BattleCharacterLayer::callbackAvatarConfluence()
{
    // Layers are only exchanged while every subject is idle, so first those in the middle of
    // something are gathered, from both sides.
    std::vector<BattleSubject*> busy;
    for (const auto& [id, avatar] : m_world->getAvatarManager()->getAll())
        if (avatar->getNowState() != SubjectState::None)
            busy.push_back(avatar.get());
    for (const auto& [id, enemy] : m_world->getEnemyManager()->getBattleEnemy())
        if (enemy->getNowState() != SubjectState::None)
            busy.push_back(enemy.get());
    if (busy.empty()) {
        recreateAvatarLayer();
        return;
    }
    // A countdown shared by the callbacks; the last subject to become idle starts the rebuild. It
    // holds the full number before the first registration, so a callback that runs at once cannot
    // reach zero too early.
    auto left = std::make_shared<int>(static_cast<int>(busy.size()));
    engine::RefPtr<BattleCharacterLayer> self(this);
    for (BattleSubject* subject : busy)
        subject->setOccupancyWaitStateNone([self, left]() {
            if (--*left < 1)
                self->recreateAvatarLayer();
        });
}

void BattleCharacterLayer::recreateAvatarLayer()
{
    BattleAvatarManager* avatars = m_world->getAvatarManager();
    // Retained: the leavers are erased from the manager below.
    std::map<std::uint32_t, engine::RefPtr<BattleSubjectLayer>> copied;
    for (const auto& [id, layer] : m_avatarLayers->getAllLayer())
        copied[id] = layer;
    using BySort = std::map<std::uint8_t, std::map<std::uint8_t, BattleAvatarLayer*>>;
    // Three groups steer the rest: standing has the layers that decide the line positions,
    // newcomers included; leaving and newcomers are keyed by line and then by sort id.
    LineLayers standing;
    BySort leaving;
    BySort newcomers;
    std::vector<std::string> newcomerIds;
    for (const auto& [id, held] : copied) {
        auto* layer = dynamic_cast<BattleAvatarLayer*>(held.get());
        // A layer that has not finished appearing is passed over here; if its avatar is still in
        // the manager, the next loop takes it up as a newcomer.
        if (!layer || !layer->getSubject()->getAppearEnd())
            continue;
        BattleAvatar* avatar = layer->getAvatar();
        // The manager already reflects the new set of players, so a layer whose avatar it no
        // longer knows belongs to someone who left.
        if (avatars->getAvatar(avatar->getAvatarId()))
            standing[avatar->getLine()].push_back(layer);
        else
            leaving[avatar->getLine()][avatar->getSortId()] = layer;
    }
    for (const auto& [id, avatar] : avatars->getAll()) {
        auto* layer = dynamic_cast<BattleAvatarLayer*>(avatarLayer(avatar->getAvatarId()));
        if (layer && layer->getSubject()->getAppearEnd())
            continue;
        // A layer that was built but has not yet appeared is reused and only scaled again, since
        // the scale depends on the avatars present.
        if (layer) {
            layer->setAnimScale(avatars);
        } else {
            // Whoever held this sort place before must leave. The lookup comes before the new
            // layer is added, as afterwards the place could already resolve to the newcomer.
            if (auto* former = dynamic_cast<BattleAvatarLayer*>(m_avatarLayers->getLayerFromSort(avatar->getSortId())))
                leaving[former->getAvatar()->getLine()][former->getAvatar()->getSortId()] = former;
            layer = BattleAvatarLayer::create(avatar.get(), avatars, m_room.get());
            if (!layer)
                continue;
            layer->setCharaArea(m_charaArea);
            if (m_mainLayer)
                m_mainLayer->addChild(layer, kSubjectZ);
            m_avatarLayers->addLayer(avatar->getAvatarId(), layer);
        }
        newcomers[avatar->getLine()][avatar->getSortId()] = layer;
        newcomerIds.push_back(std::to_string(avatar->getAvatarId()));
        standing[avatar->getLine()].push_back(layer);
    }
    // Counted with the newcomers, so a player on a new line shifts the others: a line standing
    // alone at half height goes to 0.7 or 0.1 once there are two.
    const LinePoints points = deployPlayerBase(standing);

    // The wait of an earlier round is dropped and the new one set up before any entry starts,
    // because each entry reports its avatar id to it. When the newcomers have reported, the
    // connection side is told that the joining is complete.
    m_eventSync->removeEvent("AvatarConfluenceEnd");
    m_eventSync->setEventVolatility("AvatarConfluenceEnd", EventSync::Timing::All, newcomerIds, [](const std::string&) {
        BattleRootEmitter::getInstance()->emitListener(
            BattleEventName::ConnectConfluenceComplete, BattleRootEmitter::kFilterConnect, 0);
    });

    // Set when a newcomer's line gets a new marker or has a hidden one; only then are the avatars
    // already standing moved as well.
    bool moveStanding = false;
    for (const auto& [line, layers] : newcomers) {
        const auto point = points.find(line);
        if (point == points.end())
            continue;
        auto* marker = dynamic_cast<BattleObjectAvatarLineBase*>(lineMarker(line, false));
        if (!marker) {
            marker = dynamic_cast<BattleObjectAvatarLineBase*>(lineMarker(line, true));
            moveStanding = true;
        } else if (marker->getPosition() != point->second) {
            // The marker is about to jump to another height, so a running animation of it is ended
            // first.
            marker->playEndImmediate();
        }
        if (!marker)
            continue;
        marker->setPosition(point->second);
        if (!marker->isVisible())
            moveStanding = true;
        for (const auto& [sort, layer] : layers) {
            layer->setLineObject(marker);
            // The slot is worked out from the new point given here, then set half a screen to the
            // left; runEntry brings the layer in from there.
            const engine::Vec2 at = marker->getLayerPos(layer->getAvatar()->getGuard(), point->second);
            layer->setPosition(at.x - halfScreen(), at.y);
            const std::string id = std::to_string(layer->getAvatar()->getAvatarId());
            // The end callback holds the event sync and not this node, so the report can still be
            // made if the field layer is released during the entry.
            engine::RefPtr<EventSyncManager> sync(m_eventSync);
            layer->runEntry([sync, id]() { sync->eventFire("AvatarConfluenceEnd", id); });
        }
    }
    for (const auto& [line, bySort] : leaving)
        for (const auto& [sort, layer] : bySort)
            layer->runExit({});

    if (!moveStanding)
        return;
    // Uses the copy made at the start, so layers created above are not in it, and the check below
    // skips reused ones that have yet to appear: newcomers are not moved twice.
    for (const auto& [id, held] : copied) {
        auto* layer = dynamic_cast<BattleAvatarLayer*>(held.get());
        if (!layer || !layer->getSubject()->getAppearEnd())
            continue;
        BattleAvatar* avatar = layer->getAvatar();
        // Those on their way out keep their exit animation and are not sent to a new place.
        const auto line = leaving.find(avatar->getLine());
        if (line != leaving.end() && line->second.count(avatar->getSortId()))
            continue;
        const auto point = points.find(avatar->getLine());
        if (point == points.end())
            continue;
        BattleObjectAvatarLineBase* marker = layer->getLineObject();
        // A marker in the middle of its animation is not touched. The layer's goal is still
        // computed from the new point, so it does not depend on whether the marker has moved.
        if (marker && !marker->getPlaying()) {
            marker->playEndImmediate();
            marker->setPosition(point->second);
        }
        const engine::Vec2 at = marker ? marker->getLayerPos(avatar->getGuard(), point->second) : point->second;
        // Position and scale change in one move, with the scale taken from the avatars now
        // present.
        layer->runMove(at, BattleAvatarLayer::getAnimScale(avatars), {});
    }
}
