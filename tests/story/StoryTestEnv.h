#pragma once

// A fresh director with a running scene per test, frames the test steps, and
// a listener that writes what the runner asks of it into a log.

#include "story/data/AdvControlNode.h"
#include "story/data/AdvMessageLabel.h"
#include "story/data/AdvMessageNode.h"
#include "story/data/AdvObjectNode.h"
#include "story/data/AdvRoot.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/View.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace storytest {

class StoryTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::View* view = engine::View::create("test");
        view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::FixedHeight);
        director()->setView(view);
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        step();
    }
    void TearDown() override { engine::Director::delInstance(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void step(int frames = 1, float dt = 1.0f / 60)
    {
        for (int i = 0; i < frames; ++i) {
            director()->mainLoop(dt);
        }
    }
    // Steps in frames of dt until `seconds` have passed.
    static void advance(float seconds, float dt = 0.01f)
    {
        for (float passed = 0; passed + dt / 2 < seconds; passed += dt) {
            director()->mainLoop(dt);
        }
    }
    engine::Scene* scene() const { return m_scene; }

private:
    engine::Scene* m_scene = nullptr;
};

class RecordingListener : public AdvNodeListener {
public:
    void onAdvControl(AdvControlNode* node) override
    {
        log.push_back("control " + std::to_string(int(node->getControlType())));
    }
    void onAdvObject(AdvObjectNode* node) override
    {
        log.push_back("object " + std::to_string(int(node->getObjectType())));
    }
    // Like the player, places the label in the window so that it types.
    void onAdvMessage(AdvMessageNode* node) override
    {
        log.push_back("message " + node->getMessagePlain());
        if (window != nullptr && node->getMessageLabel() != nullptr) {
            node->getMessageLabel()->removeFromParent();
            window->addChild(node->getMessageLabel());
        }
    }
    void onAdvPresetEnd() override { log.push_back("presetEnd"); }
    void onAdvShotEnd() override { log.push_back("shotEnd"); }

    std::size_t count(const std::string& entry) const
    {
        std::size_t n = 0;
        for (const std::string& item : log) {
            n += item == entry ? 1 : 0;
        }
        return n;
    }

    std::vector<std::string> log;
    engine::Node* window = nullptr;
};

// A script of the given shots (and preset) in the document's frame.
inline std::string script(const std::string& shots, const std::string& preset = "")
{
    return "<root>" + (preset.empty() ? std::string() : "<preset>" + preset + "</preset>") + "<scene>" + shots
        + "</scene></root>";
}

} // namespace storytest
