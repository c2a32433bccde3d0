// The layer manager of one side (its map, its frame tick and its relay of
// the battle's sections) and the parameter panel base's debug label.

#include "battle/view/BattleSubjectLayerManager.h"
#include "battle/view/BattleSubjectParameter.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"

#include "ui/KitTest.h"
#include "SubjectLayerTestKit.h"

#include "core/Debug.h"

#include "engine/AutoreleasePool.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace subjectlayertest;
namespace event = BattleEventName;

class TestLayerManager final : public BattleSubjectLayerManager {
public:
    static TestLayerManager* create()
    {
        auto* manager = new TestLayerManager();
        // The manager is initialised with null, since these tests use just its layer map, its tick
        // and its relay.
        return engine::autoreleaseIfInitialised(manager, manager->init(nullptr));
    }

private:
    TestLayerManager() = default;
};

class TestParameter final : public BattleSubjectParameter {
public:
    static TestParameter* create()
    {
        auto* parameter = new TestParameter();
        return engine::autoreleaseIfInitialised(parameter, parameter->init(nullptr));
    }

private:
    TestParameter() = default;
};

class BattleSubjectLayerManagerTest : public kittest::KitTest {
protected:
    void TearDown() override
    {
        // The subjects and the manager are let go and the autorelease pool is emptied while the
        // root emitter still exists, because the manager listens on it. Deleting Debug also drops
        // the debug user flag, so it does not reach the next test.
        subjects.clear();
        manager = nullptr;
        engine::AutoreleasePool::getInstance()->clear();
        BattleRootEmitter::delInstance();
        Debug::delInstance();
        KitTest::TearDown();
    }
    // A layer on the scene for a subject of that id and sort id.
    TestLayer* layerOf(std::uint32_t id, std::uint8_t sortId)
    {
        // The fixture holds the subject for the whole test, since the layer is given a plain
        // pointer. Each call makes a new subject, even for an id used before; the layer itself
        // belongs to the scene.
        subjects.emplace_back(TestSubject::create(1, id, sortId));
        TestLayer* layer = TestLayer::create(subjects.back().get());
        scene->addChild(layer);
        return layer;
    }

    engine::RefPtr<TestLayerManager> manager { TestLayerManager::create() };
    std::vector<engine::RefPtr<TestSubject>> subjects;
};

TEST_F(BattleSubjectLayerManagerTest, OneLayerAnIdAndTheLowestIdForASortId)
{
    TestLayer* old = layerOf(5, 2);
    manager->addLayer(5, old);
    // Same id but another layer: the map must end with one entry, and the old layer must not stay
    // on the scene without a manager.
    TestLayer* replacing = layerOf(5, 2);
    manager->addLayer(5, replacing);
    EXPECT_EQ(old->getParent(), nullptr); // off the scene before the new one is stored
    EXPECT_EQ(manager->getAllLayer().size(), 1u);
    EXPECT_EQ(manager->getLayer(5), replacing);

    TestLayer* lower = layerOf(3, 2);
    manager->addLayer(3, lower);
    manager->addLayer(9, layerOf(9, 4));
    // Ids 5 and 3 share sort id 2, and 3 wins as the lower although it was added later.
    EXPECT_EQ(manager->getLayerFromSort(2), lower);
    EXPECT_EQ(manager->getLayerFromSort(4), manager->getLayer(9));
    EXPECT_EQ(manager->getLayerFromSort(7), nullptr);
    EXPECT_EQ(manager->getLayer(8), nullptr);

    manager->eraseLayer(3);
    manager->eraseLayer(3); // nothing left to erase
    EXPECT_EQ(lower->getParent(), nullptr);
    // With 3 erased, the same lookup falls back to id 5, so the sort id is searched among the
    // present layers.
    EXPECT_EQ(manager->getLayerFromSort(2), replacing);
    manager->clearLayer();
    EXPECT_TRUE(manager->getAllLayer().empty());
    EXPECT_EQ(replacing->getParent(), nullptr);
}

TEST_F(BattleSubjectLayerManagerTest, EveryLayerIsTickedAndHearsTheSectionsInIdOrder)
{
    // The higher id is created and added first, so that the order of adding and the order of ids
    // differ.
    TestLayer* second = layerOf(20, 1);
    TestLayer* first = layerOf(10, 2);
    manager->addLayer(20, second);
    manager->addLayer(10, first);
    manager->update(1.0f / 60);
    BattleRootEmitter* bus = BattleRootEmitter::getInstance();
    // Ten events give nine entries after "update": the wave, rare and boss events all arrive as
    // "wave ready", and SceneQuestStartWait reaches no layer.
    for (const char* name : { event::SceneQuestStart, event::SceneWaveReady, event::SceneRareReady,
             event::SceneBossReady, event::SceneBattleStart, event::SceneBattle, event::SceneClear,
             event::SceneGameOver, event::SceneRetire, event::SceneQuestStartWait })
        bus->emitListener(name, 16, 0);
    const std::vector<std::string> expected { "update", "quest start", "wave ready", "wave ready", "wave ready",
        "battle start", "battle", "clear", "game over", "retire" };
    EXPECT_EQ(first->sections, expected);
    EXPECT_EQ(second->sections, expected);

    // Ascending ids, whatever the order they were added in.
    std::vector<std::string> journal;
    // Each layer's own list cannot show which layer came first, so both write into one shared
    // journal, with their ids in front.
    first->journal = &journal;
    second->journal = &journal;
    manager->update(0.0f);
    bus->emitListener(event::SceneBattle, 16, 0);
    EXPECT_EQ(journal, (std::vector<std::string> { "10 update", "20 update", "10 battle", "20 battle" }));
    // The journal is a local of this test while the layers live on with the scene, so they must
    // let go of it before it is destroyed.
    first->journal = nullptr;
    second->journal = nullptr;
    first->sections.clear();

    // Once the manager is gone, its layers hear nothing more.
    manager = nullptr;
    bus->emitListener(event::SceneClear, 16, 0);
    EXPECT_TRUE(first->sections.empty());
}

TEST_F(BattleSubjectLayerManagerTest, TheTickDoesNotStepARigThatRunsOnItsOwnSchedule)
{
    TestLayer* layer = layerOf(1, 1);
    manager->addLayer(1, layer);
    // The target is a rig of its own, placed 300 to the right, and is not among the manager's
    // layers.
    engine::RefPtr<TestRig> target = TestRig::create(subjects.back().get());
    target->setPosition(300, 0);
    scene->addChild(target.get());
    layer->rig->setPosition(0, 0);
    int frames = 0;
    bool arrived = false;
    layer->rig->runAfterApproach([&arrived] { arrived = true; }, target.get());
    // The battle ticks its layers every frame; the approach still takes its
    // 0.25 s (15 frames), not half of it.
    while (!arrived && frames < 60) {
        // Each round ticks the manager and steps the scene, as a battle frame does. If the
        // manager's tick also moved the rig, it would advance twice a round and arrive after about
        // 8 rounds.
        manager->update(1.0f / 60);
        step();
        ++frames;
    }
    EXPECT_TRUE(arrived);
    // 16 is allowed because fifteen added steps of 1/60 may fall just short of 0.25 in floating
    // point.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 16);
}

TEST_F(BattleSubjectLayerManagerTest, OnlyADebugAccountsPanelHasADebugLabel)
{
    // Created while the debug flag is off, so it has no label. Writing a debug text must then do
    // nothing rather than touch a null label.
    engine::RefPtr<TestParameter> plain = TestParameter::create();
    EXPECT_EQ(plain->getDebugLabel(), nullptr);
    plain->setDebugStr("hp 10"); // nothing to write into
    EXPECT_EQ(plain->getHpGauge(), nullptr);

    Debug::getInstance()->setDebugUserFlg(true);
    // The flag is set before this panel is created, since the label is made along with the panel.
    engine::RefPtr<TestParameter> debug = TestParameter::create();
    ASSERT_NE(debug->getDebugLabel(), nullptr);
    debug->setDebugStr("hp 10");
    EXPECT_EQ(debug->getDebugLabel()->getString(), "hp 10");
    // The largest 32-bit signed integer, so no sibling can have a higher z order than the label.
    EXPECT_EQ(debug->getDebugLabel()->getLocalZOrder(), 2147483647);
}

} // namespace
