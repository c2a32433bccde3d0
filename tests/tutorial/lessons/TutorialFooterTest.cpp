// The tutorial's footer: one page of inert buttons under a bar that swallows
// every touch, and the branch that chooses it while the beginning tutorial
// runs.

#include "ui/KitTest.h"

#include "tutorial/lessons/TutorialFooter.h"
#include "ui/Footer.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"
#include "ui/TutorialBaseScene.h"

#include "data/Define.h"

#include "engine/Scene.h"

#include "startup/GameStartup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The fixture feeds every footer from one FooterData member and replaces the scene builders of
// four screens with counters, so a button that still changes the scene shows up in a number. The
// tests put a footer into the kit's scene, send it taps and read three things: the sound log, the
// scene count and a node lying under the bar. The branch test needs no taps; it changes the stored
// step between calls and looks at the type of footer that comes back.
constexpr int kBeginEnd = 100;

class TutorialFooterTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        GameStartup::install();
        DefineUtil::getInstance()->setDefineContents({ { "DEF_TUTORIAL_BEGIN_END", Variant(kBeginEnd) } });
        Footer::Hooks hooks;
        // The lambda returns a copy of the member as it is at the call, so a test may change the
        // step after SetUp and the next footer sees it.
        hooks.data = [this] { return data; };
        Footer::setHooks(hooks);
        for (auto screen : { SceneTable::Screen::Lobby, SceneTable::Screen::QuestStageSelect, SceneTable::Screen::Gacha,
                 SceneTable::Screen::Guild }) {
            SceneTable::setBuilder(screen, [this] {
                ++built;
                return engine::Scene::create();
            });
        }
    }
    void TearDown() override
    {
        // The branch test clears the static builder of the tutorial's footer, which would outlast
        // the test; installing again puts the startup wiring back.
        GameStartup::install();
        DefineUtil::delInstance();
        KitTest::TearDown();
    }
    Footer* place(Footer* footer)
    {
        // Half its height up, the bar covers from y 0 to its full height, which the taps at y 2
        // and at height minus 2 count on.
        footer->setPosition(160, footer->getContentSize().height / 2);
        scene->addChild(footer);
        step();
        return footer;
    }

    FooterData data;
    int built { 0 };
};

TEST_F(TutorialFooterTest, EachPageLaysOutItsSixButtonsLeftToRight)
{
    struct Case {
        bool secondPage;
        std::vector<std::int8_t> tags;
        std::vector<std::int8_t> absent;
    };
    const Case cases[] {
        { false, { Footer::Lobby, Footer::Quest, Footer::Equip, Footer::Gacha, Footer::Shop, Footer::Menu },
            { Footer::Guardian, Footer::Close } },
        { true, { Footer::Guardian, Footer::Friend, Footer::Guild, Footer::Partner, Footer::Event, Footer::Close },
            { Footer::Equip, Footer::Lobby } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondPage);
        TutorialFooter* footer = TutorialFooter::create(c.secondPage);
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->isSecondPage(), c.secondPage);
        // Starting at -1 lets the first button sit at 0; the strict comparison then also fails two
        // buttons that share one place.
        float lastX = -1;
        for (std::int8_t tag : c.tags) {
            engine::Node* button = footer->getButtonNode(tag);
            ASSERT_NE(button, nullptr) << int(tag);
            EXPECT_GT(button->getPositionX(), lastX);
            lastX = button->getPositionX();
            // A lesson finds the button's own touch node to give it a tap.
            EXPECT_NE(button->getChildByName(TouchNode::kName), nullptr);
            EXPECT_EQ(footer->getButtonTouchNode(tag), button->getChildByName(TouchNode::kName));
        }
        for (std::int8_t tag : c.absent) {
            EXPECT_EQ(footer->getButtonNode(tag), nullptr) << int(tag);
            // A tag of the other page gives null from both getters, so a lesson has to ask for a
            // button on the page that holds it.
            EXPECT_EQ(footer->getButtonTouchNode(tag), nullptr) << int(tag);
        }
        EXPECT_EQ(footer->getLocalZOrder(), 0x7ffffffe);
    }
}

TEST_F(TutorialFooterTest, TapsGiveOnlyThePressSoundAndNothingBelowTheBarHearsThem)
{
    int below = 0;
    engine::Node* under = engine::Node::create();
    under->setContentSize({ 320, 568 });
    under->setPosition(0, 0);
    scene->addChild(under, -1);
    // This node fills the screen at a lower z order and gets TouchSe::None, so that it counts the
    // taps the bar lets through without adding a sound to the log.
    TouchNode::addTouchNode(under, [&below](engine::Ref*) { ++below; }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::None);
    Footer* footer = place(TutorialFooter::create(false));
    for (std::int8_t tag : { Footer::Lobby, Footer::Quest, Footer::Gacha, Footer::Menu }) {
        SCOPED_TRACE(int(tag));
        log.clear();
        tap(centreOf(footer->getButtonNode(tag)));
        step();
        // The log was cleared just before the tap, so the one entry is the press sound and nothing
        // else followed it.
        EXPECT_EQ(log.size(), 1u);
    }
    // A reload through the common footer's interface keeps the bar inert.
    footer->reload();
    step();
    tap(centreOf(footer->getButtonNode(Footer::Lobby)));
    // These two taps land near opposite corners of the bar, away from the button centres, where
    // only the bar itself can swallow them.
    tap({ 1, 2 });
    tap({ 319, footer->getContentSize().height - 2 });
    // A scene change may come some frames after its tap; checking the count at once could pass too
    // early.
    for (int i = 0; i < 40; ++i)
        step();
    EXPECT_EQ(built, 0);
    EXPECT_EQ(below, 0);
    // Above the bar the screen below still takes taps.
    tap({ 160, 300 });
    // Exactly one shows that the node was listening all along, so the 0 before it is the bar's
    // doing.
    EXPECT_EQ(below, 1);
}

TEST_F(TutorialFooterTest, TheBranchFollowsTheStoredBeginStep)
{
    struct Case {
        std::uint32_t stored;
        bool tutorial;
    };
    // The stored step is read as its byte: 356 is the end, 256 is 0.
    for (const Case& c : { Case { 0, true }, Case { kBeginEnd - 1, true }, Case { kBeginEnd, false },
             Case { kBeginEnd + 1, false }, Case { 256, true }, Case { 256 + kBeginEnd, false } }) {
        SCOPED_TRACE(c.stored);
        data.beginTutorialStep = c.stored;
        Footer* footer = TutorialBaseScene::createTutorialBranchFooter();
        ASSERT_NE(footer, nullptr);
        // The branch returns the common base type, so only the cast tells which footer was made:
        // step 99 gives the tutorial's, step 100 the common one.
        EXPECT_EQ(dynamic_cast<TutorialFooter*>(footer) != nullptr, c.tutorial);
        EXPECT_EQ(TutorialBaseScene::beginTutorialRunning(c.stored), c.tutorial);
    }
    // Without the tutorial's footer installed, the common footer stands in.
    TutorialBaseScene::setTutorialFooterBuilder(nullptr);
    // Step 0 would choose the tutorial's footer, so a common one here can only come from the
    // cleared builder.
    data.beginTutorialStep = 0;
    Footer* footer = TutorialBaseScene::createTutorialBranchFooter();
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(dynamic_cast<TutorialFooter*>(footer), nullptr);
}

} // namespace
