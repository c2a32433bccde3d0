#include "app/ScreenPictureTaker.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>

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
