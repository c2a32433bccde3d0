#pragma once

// A tutorial run against the stand-in server: the step ids 1 to 21 in key
// order, the step machine's downloads and this folder's screens installed,
// every other step a plain screen named by its key, the known player's
// first avatar, the title a plain screen.

#include "data/DataFlowServerFixture.h"
#include "support/FixtureCodes.h"

#include "data/Define.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialDownloads.h"
#include "tutorial/TutorialScreens.h"
#include "tutorial/TutorialStepTable.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/View.h"
#include "engine/layout/LayoutLookup.h"

#include <cstdint>
#include <string>

namespace tutorialtest {

using Step = TutorialStepTable::Step;

constexpr std::uint32_t kAvatar = 2001;
constexpr int kTutorialAdvKind = 6;

inline MyScene* named(const std::string& name)
{
    MyScene* scene = MyScene::create();
    scene->setName(name);
    return scene;
}

inline std::string runningName()
{
    const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running ? running->getName() : "";
}

inline std::uint8_t id(Step step) { return TutorialController::getStepId(step); }

class TutorialRunTest : public datatest::DataFlowServerFixture {
protected:
    // With the folder's own screens (the skip choice, the rules, the
    // stories) or plain ones in their place.
    explicit TutorialRunTest(bool ownScreens = false)
        : m_ownScreens(ownScreens)
    {
    }

    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        ResourceManager::delInstance();
        VariantMap ids;
        for (int index = 0; index < static_cast<int>(Step::Count); ++index)
            ids[TutorialStepTable::getKey(static_cast<Step>(index))] = index + 1;
        ids["DEF_ADV_KIND_TUTORIAL"] = kTutorialAdvKind;
        DefineUtil::getInstance()->setDefineContents(ids);
        UserData::getInstance()->setOwnId(1001);
        UserData::getInstance()->setAvatarId(kAvatar);
        SceneTable::setBuilder(SceneTable::Screen::Title, [] { return named("TitleScene"); });
        TutorialController::setLogSink([](const std::string&) {});
        TutorialDownloads::install();
        for (int index = 0; index < static_cast<int>(Step::Count); ++index) {
            const auto step = static_cast<Step>(index);
            TutorialStepTable::setScene(step, [step] { return named(TutorialStepTable::getKey(step)); });
        }
        if (m_ownScreens)
            TutorialScreens::install();
    }

    void TearDown() override
    {
        TutorialController::delInstance();
        TutorialController::setLogSink(nullptr);
        TutorialStepTable::clear();
        SceneTable::setBuilder(SceneTable::Screen::Title, nullptr);
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        ResourceManager::delInstance();
        DataFlowServerFixture::TearDown();
    }

    // The stand-in's whole general record with the run's step ids, for the
    // screens whose requests read more of it (the usual login, the settings),
    // and a plain lobby.
    static void loadWholeGeneral()
    {
        VariantMap ids;
        for (int index = 0; index < static_cast<int>(Step::Count); ++index)
            ids[TutorialStepTable::getKey(static_cast<Step>(index))] = index + 1;
        ids["DEF_ADV_KIND_TUTORIAL"] = kTutorialAdvKind;
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral(ids));
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [] { return named("LobbyScene"); });
    }

    // A run from after the finished step up to its waiting screen.
    static void start(std::uint8_t finished, bool multi = false)
    {
        TutorialController::delInstance();
        TutorialController* controller = TutorialController::getInstance();
        controller->initSet(finished);
        controller->setMultiFlg(multi);
        engine::Director::getInstance()->replaceScene(controller->createNextScene());
    }

    // The same, up to the next step's screen (named by its key).
    static bool runTo(std::uint8_t finished, Step shown)
    {
        start(finished);
        return reaches(TutorialStepTable::getKey(shown));
    }

    static bool reaches(const std::string& name)
    {
        return waitFor([&] {
            step();
            return runningName() == name;
        });
    }

    // The running scene's child of the type.
    template <class T> static T* runningChild()
    {
        engine::Scene* running = runningScene();
        if (!running)
            return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }

    // Presses the node of the tag below the root (a layout's button).
    static void pressTag(engine::Node* root, int tag)
    {
        engine::Node* node = engine::layout::findNodeByTag(root, tag);
        ASSERT_TRUE(node) << tag;
        press(node);
    }

    // Two taps on the node of the tag within one frame (a double tap): a fast
    // answer may replace the screen in the frame after them, so the node is
    // never touched after it.
    static void doubleTapTag(engine::Node* root, int tag)
    {
        engine::Node* node = engine::layout::findNodeByTag(root, tag);
        ASSERT_TRUE(node) << tag;
        doubleTap(node);
    }
    static void doubleTap(engine::Node* node)
    {
        engine::View* view = engine::Director::getInstance()->getView();
        const engine::Size size = node->getContentSize();
        const engine::Vec2 at
            = view->convertWorldToScreen(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        for (int tap = 0; tap < 2; ++tap) {
            view->handleTouchBegan(7, at);
            view->handleTouchEnded(7, at);
        }
        step();
    }

    static PopupError* waitForPopup()
    {
        PopupError* popup = nullptr;
        waitFor([&] {
            step();
            return (popup = childOf<PopupError>(runningScene())) != nullptr;
        });
        return popup;
    }

private:
    bool m_ownScreens;
};

} // namespace tutorialtest
