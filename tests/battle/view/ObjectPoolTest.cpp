#include "battle/view/ObjectPool.h"
#include "battle/view/PoolObjectBase.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A pooled effect that counts its initialisations; creation fails while
// s_failCreation is set.
class PooledEffect final : public engine::Node, public PoolObjectBase<PooledEffect> {
public:
    bool init() override
    {
        ++m_inits;
        if (getCreatedFlg())
            return true;
        return !s_failCreation && engine::Node::init();
    }
    void onEnter() override
    {
        engine::Node::onEnter();
        onPoolEnter();
    }
    void onExit() override
    {
        onPoolExit();
        engine::Node::onExit();
    }
    int inits() const { return m_inits; }

    static inline bool s_failCreation = false;

private:
    friend class PoolObjectBase<PooledEffect>;
    PooledEffect() = default;

    int m_inits { 0 };
};

using Pool = ObjectPool<PooledEffect>;

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene.get());
        engine::Director::getInstance()->mainLoop(0.0f);
        ASSERT_TRUE(m_scene->isRunning());
    }
    void TearDown() override
    {
        PooledEffect::s_failCreation = false;
        m_scene = nullptr;
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
    }

    engine::RefPtr<engine::Scene> m_scene;
};

TEST_F(ObjectPoolTest, CapacityPlusFiveCountedInEightBits)
{
    const std::pair<unsigned char, std::size_t> cases[] = { { 0, 5 }, { 3, 8 }, { 250, 255 }, { 251, 0 }, { 255, 4 } };
    for (const auto& [capacity, count] : cases) {
        engine::RefPtr<Pool> pool = Pool::create(capacity);
        EXPECT_EQ(pool->getObjectCount(), count) << int(capacity);
        pool->final();
        EXPECT_EQ(pool->getObjectCount(), 0u);
    }
    // Failed creations are skipped; an empty pool answers null.
    PooledEffect::s_failCreation = true;
    engine::RefPtr<Pool> pool = Pool::create(2);
    EXPECT_EQ(pool->getObjectCount(), 0u);
    EXPECT_EQ(pool->getObject(), nullptr);
}

TEST_F(ObjectPoolTest, BusyWhileInTheRunningSceneAndHandedOutInTurn)
{
    engine::RefPtr<Pool> pool = Pool::create(0);
    std::vector<PooledEffect*> shown;
    for (int i = 0; i < 5; ++i) {
        PooledEffect* effect = pool->getObject();
        ASSERT_EQ(effect, pool->getObjectAt(i)); // in turn from the front
        m_scene->addChild(effect);
        EXPECT_EQ(effect->getUseCount(), 1);
        shown.push_back(effect);
    }
    // Every object busy: the pool grows by one.
    PooledEffect* sixth = pool->getObject();
    EXPECT_EQ(pool->getObjectCount(), 6u);
    EXPECT_EQ(sixth, pool->getObjectAt(5));
    EXPECT_EQ(sixth->inits(), 2); // built, then re-initialised on hand-out
    m_scene->addChild(sixth);

    // Objects 3, 2, 1 leave the scene; the scan goes on from the sixth and
    // wraps, so they come back as 1, 2, 3.
    for (int i : { 3, 2, 1 })
        shown[i]->removeFromParent();
    EXPECT_EQ(shown[1]->getUseCount(), 0);
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(pool->getObject(), shown[1]); // the pool's reference kept it
    m_scene->addChild(shown[1]);
    EXPECT_EQ(pool->getObject(), shown[2]);
    m_scene->addChild(shown[2]);
    EXPECT_EQ(pool->getObject(), shown[3]);
    m_scene->addChild(shown[3]);
    PooledEffect* seventh = pool->getObject();
    EXPECT_EQ(pool->getObjectCount(), 7u);
    EXPECT_EQ(seventh, pool->getObjectAt(6));

    // A layer that is not running keeps the object free.
    engine::RefPtr<engine::Node> offstage = engine::Node::create();
    offstage->addChild(seventh);
    EXPECT_EQ(seventh->getUseCount(), 0);
    EXPECT_EQ(pool->getObject(), seventh);
}

} // namespace
