/*
 * Gives engine tests a director and view of known size, a way to run frames by hand, and touches
 * given in world coordinates. SetUp() builds the view and TearDown() deletes the director, so no
 * scene or listener passes from one test to the next. Tests advance time through step(), and
 * ProbeNode records what that does to a node.
 */
#pragma once

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/View.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enginetest {

// A fresh director per test: a 640x1136 window showing the 320x568 design at
// content scale 2 with the fixed-height policy.
class EngineTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::View* view = engine::View::create("test");
        view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::FixedHeight);
        director()->setView(view);
        director()->setContentScaleFactor(2);
    }
    void TearDown() override { engine::Director::delInstance(); }

    // Looked up on each call and not stored, so a test may delete the director midway and go on
    // with a new one.
    static engine::Director* director() { return engine::Director::getInstance(); }
    // Time is the given dt, not the clock, so a test's frame count fixes how far timers and
    // actions get.
    static void step(int frames = 1, float dt = 1.0f / 60)
    {
        for (int i = 0; i < frames; ++i)
            director()->mainLoop(dt);
    }
    // A new scene, already running.
    static engine::Scene* runScene()
    {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        // Without this frame the scene would only be requested, not running.
        step();
        return scene;
    }
    // Touch phases at a world point.
    static engine::Vec2 screen(const engine::Vec2& world) { return director()->getView()->convertWorldToScreen(world); }
    static void touchBegan(int id, const engine::Vec2& world) { director()->getView()->handleTouchBegan(id, screen(world)); }
    static void touchMoved(int id, const engine::Vec2& world) { director()->getView()->handleTouchMoved(id, screen(world)); }
    static void touchEnded(int id, const engine::Vec2& world) { director()->getView()->handleTouchEnded(id, screen(world)); }
    // A tap at the node's centre, then two frames.
    static void tapOn(engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        // The centre in the node's own space, (16, 8) for a 32x16 node, is converted so that moved
        // or scaled parents are allowed for.
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        touchBegan(1, at);
        touchEnded(1, at);
        step(2);
    }
    static void touchCancelled(int id, const engine::Vec2& world)
    {
        director()->getView()->handleTouchCancelled(id, screen(world));
    }
};

// A node that writes its life-cycle steps into a log, prefixed by its name.
class ProbeNode : public engine::Node {
public:
    static ProbeNode* create(std::vector<std::string>* log, const std::string& name)
    {
        auto* node = new ProbeNode();
        node->m_log = log;
        node->setName(name);
        return engine::autoreleaseIfInitialised(node, node->init());
    }

    void onEnter() override
    {
        Node::onEnter();
        record("enter");
    }
    void onEnterTransitionDidFinish() override
    {
        Node::onEnterTransitionDidFinish();
        record("enterDone");
    }
    void onExitTransitionDidStart() override
    {
        // Exit steps are logged before the base call and enter steps after it.
        record("exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override
    {
        record("exit");
        Node::onExit();
    }
    void cleanup() override
    {
        record("cleanup");
        Node::cleanup();
    }
    void record(const std::string& what) { m_log->push_back(getName() + "." + what); }

private:
    // Not owned: the vector must outlive the node, and record() uses it without a null check.
    std::vector<std::string>* m_log { nullptr };
};

} // namespace enginetest
