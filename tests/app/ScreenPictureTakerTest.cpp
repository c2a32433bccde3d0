#include "app/ScreenPictureTaker.h"

#include "data/ResourceSimple.h"
#include "ui/MyTransition.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace game {
template <typename T> class HolderScene final : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(HolderScene)
};
} // namespace game

using host::ScreenPictureTaker;

class ScreenPictureTakerTest : public testing::Test {
protected:
    void TearDown() override { engine::Director::delInstance(); }
    static engine::Scene* named(const std::string& name)
    {
        engine::Scene* scene = engine::Scene::create();
        scene->setName(name);
        return scene;
    }
};

// Node names come from the game and become file names: only letters, digits,
// "-" and "_" stay, so no name leaves the folder or hides a file.
TEST_F(ScreenPictureTakerTest, NamesAreTheNodeNameOrTheClassCutToSafeCharacters)
{
    struct Case {
        std::string name;
        const char* file;
    };
    const Case cases[] = {
        { "LobbyScene", "07-LobbyScene" },
        { "Battle_Result-2", "07-Battle_Result-2" },
        { "../../etc/passwd", "07-etcpasswd" },
        { "a/b\\c d.e", "07-abcde" },
        { ".hidden", "07-hidden" },
        { "na\xc3\xafve\x01\x7f\n", "07-nave" },
        { std::string(100, 'x'), "07-xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" },
        // Nothing left of the name: the class names the screen.
        { "", "07-Scene" },
        { "../..", "07-Scene" },
        { "\xe3\x83\xad", "07-Scene" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenPictureTaker::fileName(7, *named(c.name)), c.file) << c.name;
    // The class without namespaces or template arguments.
    EXPECT_EQ(ScreenPictureTaker::fileName(1, *game::HolderScene<std::string>::create()), "01-HolderScene");
    // The order is two digits, wider past 99.
    EXPECT_EQ(ScreenPictureTaker::fileName(100, *named("a")), "100-a");
    EXPECT_EQ(ScreenPictureTaker::fileName(12345, *named("a")), "12345-a");
}

TEST_F(ScreenPictureTakerTest, EachScreenIsDueOnceAfterASecondOrWhenLeaving)
{
    ScreenPictureTaker taker("out");
    EXPECT_FALSE(taker.takeDue(5, true));
    EXPECT_FALSE(taker.sceneChanged(0.5, named("first")));
    EXPECT_FALSE(taker.takeDue(1.49, false));
    EXPECT_EQ(taker.takeDue(1.5, false), "out/01-first.png");
    EXPECT_FALSE(taker.takeDue(1.6, true));

    EXPECT_FALSE(taker.sceneChanged(2, named("second")));
    EXPECT_EQ(taker.takeDue(2.1, true), "out/02-second.png");
    EXPECT_FALSE(taker.sceneChanged(2.2, named("third")));
    // Replaced unseen: the name of the screen that went without one.
    EXPECT_EQ(taker.sceneChanged(2.3, named("fourth")), "03-third");
    EXPECT_EQ(taker.sceneChanged(2.4, nullptr), "04-fourth");
    EXPECT_FALSE(taker.takeDue(10, true));
}

// The frames of one screen, each with its cover: where its picture is due.
TEST_F(ScreenPictureTakerTest, AScreenLeavingBehindACoverIsPicturedAsItsCoverBeginsToThicken)
{
    struct Frame {
        double at;
        float cover;
        bool leaving;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        std::optional<double> due;
    };
    const Case cases[] = {
        { "its entering fade clears, then it stands", { { 0.1, 1, false }, { 0.2, 0.5f, false }, { 0.4, 0, false },
            { 1.0, 0, false } }, 1.0 },
        { "its leaving fade begins before its entering one has cleared",
            { { 0.1, 1, false }, { 0.2, 0.6f, false }, { 0.25, 0.55f, false }, { 0.3, 0.6f, false },
                { 0.4, 1, true } },
            0.3 },
        { "bare, then a leaving fade", { { 0.1, 0, false }, { 0.5, 0, false }, { 0.55, 0.05f, false },
            { 0.8, 1, true } }, 0.55 },
        { "no cover, replaced soon", { { 0.1, 0, false }, { 0.2, 0, true } }, 0.2 },
        { "a cover that only thins", { { 0.1, 1, false }, { 0.3, 0.01f, false }, { 0.5, 0, true } }, 0.5 },
        { "a rounding step is no thickening", { { 0.1, 0.5f, false }, { 0.2, 0.5003f, false }, { 1.0, 0.5f, false } },
            1.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenPictureTaker taker("out");
        // The screen before left under its full cover: the new screen's first reading is its own.
        taker.sceneChanged(0, named("before"));
        taker.takeDue(0.01, true, 0);
        taker.sceneChanged(0, named("screen"));
        std::optional<double> due;
        for (const Frame& f : c.frames) {
            if (taker.takeDue(f.at, f.leaving, f.cover)) {
                EXPECT_FALSE(due) << "a second picture at " << f.at;
                due = f.at;
            }
        }
        EXPECT_EQ(due, c.due);
    }
}

TEST_F(ScreenPictureTakerTest, TheCoverIsWhatTheScreenChangesLayersHide)
{
    engine::Scene* scene = named("screen");
    EXPECT_EQ(ScreenPictureTaker::coverOf(*scene), 0.0f);
    auto cover = [&](std::uint8_t opacity, const char* name) {
        engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
        layer->setName(name);
        layer->setOpacity(opacity);
        scene->addChild(layer);
        return layer;
    };
    // A dimming of the screen's own is no cover.
    cover(120, "dim");
    EXPECT_EQ(ScreenPictureTaker::coverOf(*scene), 0.0f);
    cover(255, MyTransition::kCoverName)->setVisible(false);
    EXPECT_EQ(ScreenPictureTaker::coverOf(*scene), 0.0f);
    // One going, one coming: what both leave through.
    cover(51, MyTransition::kCoverName);
    EXPECT_NEAR(ScreenPictureTaker::coverOf(*scene), 0.2f, 1e-6);
    cover(102, MyTransition::kCoverName);
    EXPECT_NEAR(ScreenPictureTaker::coverOf(*scene), 1 - 0.8f * 0.6f, 1e-6);
    cover(255, MyTransition::kCoverName);
    EXPECT_NEAR(ScreenPictureTaker::coverOf(*scene), 1.0f, 1e-6);
}

// As the host runs it: a screen brought in by a fade that fades on to the
// next before its own fade has cleared (a step that was ready at once) gets
// its picture where it shows most, not on its last, black frame.
TEST_F(ScreenPictureTakerTest, AScreenBetweenTwoFadesIsPicturedWhereItShows)
{
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(named("first"));
    ScreenPictureTaker taker("out");
    const engine::Scene* seen = nullptr;
    double now = 0;
    struct Picture {
        std::string path;
        float cover;
    };
    std::vector<Picture> pictures;
    auto frame = [&] {
        director->mainLoop(1.0f / 60);
        now += 1.0 / 60;
        const engine::Scene* running = director->getRunningScene();
        if (running != seen) {
            seen = running;
            taker.sceneChanged(now, running);
        }
        const float cover = running ? ScreenPictureTaker::coverOf(*running) : 0;
        if (auto path = taker.takeDue(now, ScreenPictureTaker::changeIsPending(*director), cover))
            pictures.push_back({ *path, cover });
    };
    frame();
    MyTransition::fadeReplace([] { return named("between"); });
    for (int i = 0; i < 30 && director->getRunningScene()->getName() != "between"; ++i)
        frame();
    ASSERT_EQ(director->getRunningScene()->getName(), "between");
    for (int i = 0; i < 6; ++i)
        frame();
    MyTransition::fadeReplace([] { return named("next"); });
    for (int i = 0; i < 30 && director->getRunningScene()->getName() != "next"; ++i)
        frame();
    ASSERT_EQ(director->getRunningScene()->getName(), "next");

    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[1].path, "out/02-between.png");
    // Its entering fade had cleared about a third when the leaving one began.
    EXPECT_LT(pictures[1].cover, 0.75f);
}

TEST_F(ScreenPictureTakerTest, SeesAChangeTheDirectorAppliesAtTheNextFrame)
{
    engine::Director* director = engine::Director::getInstance();
    EXPECT_FALSE(ScreenPictureTaker::changeIsPending(*director));
    director->runWithScene(named("a"));
    EXPECT_TRUE(ScreenPictureTaker::changeIsPending(*director));
    director->mainLoop(1.0f / 60);
    EXPECT_FALSE(ScreenPictureTaker::changeIsPending(*director));
    for (auto change : { +[](engine::Director* d) { d->pushScene(engine::Scene::create()); },
             +[](engine::Director* d) { d->popScene(); },
             +[](engine::Director* d) { d->replaceScene(engine::Scene::create()); } }) {
        change(director);
        EXPECT_TRUE(ScreenPictureTaker::changeIsPending(*director));
        director->mainLoop(1.0f / 60);
        EXPECT_FALSE(ScreenPictureTaker::changeIsPending(*director));
    }
}

} // namespace

namespace {

// A screen whose thumbnail's download runs is pictured once it has ended, as
// a player's eye settles on it, unless it leaves first or never ends.
TEST_F(ScreenPictureTakerTest, AScreenWaitsForItsDownloadsToSettle)
{
    engine::RefPtr<engine::Scene> scene = named("ShopScene");
    engine::Node* thumbnail = engine::Node::create();
    scene->addChild(thumbnail);
    EXPECT_FALSE(ScreenPictureTaker::downloadsRunning(*scene));
    thumbnail->addChild(ResourceSimple::ResourceSimpleChild::create());
    EXPECT_TRUE(ScreenPictureTaker::downloadsRunning(*scene));

    ScreenPictureTaker taker("/p");
    taker.sceneChanged(0, scene.get());
    EXPECT_FALSE(taker.takeDue(1.5, false, 0, true));
    EXPECT_EQ(taker.takeDue(1.6, false, 0, false), "/p/01-ShopScene.png");

    taker.sceneChanged(2, scene.get());
    EXPECT_EQ(taker.takeDue(2.5, true, 0, true), "/p/02-ShopScene.png");

    taker.sceneChanged(3, scene.get());
    EXPECT_FALSE(taker.takeDue(3 + ScreenPictureTaker::kStandSeconds + ScreenPictureTaker::kSettleSeconds - 0.1, false, 0, true));
    EXPECT_EQ(taker.takeDue(3 + ScreenPictureTaker::kStandSeconds + ScreenPictureTaker::kSettleSeconds, false, 0, true),
        "/p/03-ShopScene.png");
    thumbnail->removeAllChildren();
    ResourceSimple::delInstance();
}

} // namespace
