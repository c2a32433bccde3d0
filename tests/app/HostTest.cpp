#include "app/Host.h"

#include "startup/GameStartup.h"
#include "ui/Footer.h"
#include "ui/SceneTable.h"

#include "support/TempDir.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/ui/EditBox.h"
#include "net/NetWaitCounter.h"
#include "render/Frame.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <optional>
#include <unistd.h>
#include <thread>
#include <utility>
#include <vector>
#include <sys/socket.h>

namespace {

class PopupScene final : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(PopupScene)
};

using settings::Setting;
using settings::Settings;

// Runs the host in this process with output to temporary files, and puts the
// settings and search paths back afterwards.
class HostTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_writable = Settings::get(Setting::WritableDir);
        m_searchPaths = engine::FileUtils::getInstance()->getSearchPaths();
    }
    void TearDown() override
    {
        Settings::reset();
        Settings::set(Setting::WritableDir, m_writable);
        engine::FileUtils::getInstance()->setSearchPaths(m_searchPaths);
    }

    // With `betweenFrames`, the run is on a fake clock: frame k comes at
    // exactly k/60 s, and the function is called with the time before each.
    int run(std::vector<std::string_view> arguments, std::function<void(double)> betweenFrames = {})
    {
        std::string error;
        auto options = host::HostOptions::parse(arguments, &error);
        EXPECT_TRUE(options) << error;
        if (!options)
            return -1;
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), &std::fclose);
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> err(std::tmpfile(), &std::fclose);
        host::Host host(*options, out.get(), err.get());
        double now = 0;
        if (betweenFrames)
            host.setClock([&] { return now; },
                [&](double seconds) {
                    now += seconds;
                    betweenFrames(now);
                });
        int status = host.run();
        m_out = readAll(out.get());
        m_err = readAll(err.get());
        return status;
    }
    static std::string readAll(std::FILE* file)
    {
        std::string text;
        std::rewind(file);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            text.append(buffer, n);
        return text;
    }
    bool saw(const std::string& text) const { return m_out.find(text) != std::string::npos; }

    // A port file like the stand-in server's, with a key directory holding a
    // (fake) "public_key.der".
    std::string writePortFile(bool tls)
    {
        std::string keys = m_dir.path() + "client";
        std::filesystem::create_directories(keys);
        std::ofstream(keys + "/public_key.der") << "not really DER";
        std::string path = m_dir.path() + "ports.json";
        std::ofstream(path) << R"({"tls": )" << (tls ? "true" : "false") << R"(, "ca_file": )"
                            << (tls ? "\"" + m_dir.path() + "ca.pem\"" : "null")
                            << R"(, "api": {"host": "127.0.0.1:41000"}, "download": {"host": "127.0.0.1:41001"},)"
                            << R"( "realtime": {"host": "127.0.0.1", "port": 41002}, "public_key_dir": ")" << keys
                            << "\"}";
        return path;
    }

    support::TempDir m_dir { "host" };
    std::string m_writable;
    std::vector<std::string> m_searchPaths;
    std::string m_out;
    std::string m_err;
};

TEST_F(HostTest, RunsTheEmptySceneForTheGivenFrames)
{
    EXPECT_EQ(run({ "--frames=3", "--dump-tree" }), 0);
    EXPECT_TRUE(saw(" frame 1] run MyScene#1 \"InitScene\" (stack 1)\n")) << m_out;
    EXPECT_TRUE(saw("[host] stopped after 3 frames")) << m_out;
    EXPECT_TRUE(saw("[host] running scene tree:\nMyScene ")) << m_out;
    EXPECT_TRUE(saw("\n  Camera ")) << m_out;
    EXPECT_TRUE(m_err.empty()) << m_err;
    EXPECT_FALSE(engine::Director::hasInstance());
}

// Two players' processes of one road draw apart only when each starts its
// generator from a seed of its own; one seed gives one draw again.
TEST_F(HostTest, TheSharedGeneratorStartsFromTheGivenSeed)
{
    const auto firstDrawAfterLaunch = [this](std::vector<std::string_view> arguments) {
        std::optional<std::uint32_t> draw;
        arguments.push_back("--frames=1");
        EXPECT_EQ(run(arguments,
                      [&](double) {
                          if (!draw)
                              draw = engine::Random::shared().next32();
                      }),
            0);
        return draw.value_or(0);
    };
    const std::uint32_t own = firstDrawAfterLaunch({ "--random-seed=2002" });
    EXPECT_TRUE(saw("random seed 2002")) << m_out;
    EXPECT_EQ(firstDrawAfterLaunch({ "--random-seed=2002" }), own);
    EXPECT_NE(firstDrawAfterLaunch({ "--random-seed=2003" }), own);
    engine::Random::shared().seed(engine::Random::kDefaultSeed);
}

TEST_F(HostTest, TakesPicturesAtTheEndEveryNFramesAndAtScriptLines)
{
    std::string script = m_dir.path() + "shots.txt";
    std::ofstream(script) << "0 shot first\n";
    const std::string dir = m_dir.path() + "shots";
    EXPECT_EQ(run({ "--frames=4", "--screenshot=" + m_dir.path() + "end/start.png", "--screenshot-every=2",
                  "--screenshot-dir=" + dir, "--script=" + script }),
        0)
        << m_err;
    for (const std::string& path :
        { m_dir.path() + "end/start.png", dir + "/first.png", dir + "/frame-000002.png", dir + "/frame-000004.png" }) {
        EXPECT_TRUE(saw("[host] picture " + path + " (640x1136)\n")) << path << "\n" << m_out;
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/frame-000001.png"));

    // With the screen check, a shot is checked as a screen's picture is.
    EXPECT_EQ(run({ "--frames=4", "--screen-check=shotRoad", "--screenshot-dir=" + dir, "--script=" + script }), 0)
        << m_err;
    EXPECT_TRUE(saw("[host] screen check: 0 findings on 1 picture, 0 excepted (" + dir + "/findings.txt)")) << m_out;

    // A picture that cannot be written is an error of the run, not a success.
    std::ofstream(m_dir.path() + "plain") << "a file, not a folder";
    EXPECT_EQ(run({ "--frames=1", "--screenshot=" + m_dir.path() + "plain/start.png" }), 3);
    EXPECT_NE(m_err.find("picture"), std::string::npos) << m_err;
}

TEST_F(HostTest, ShowsTheFramesInAWindowWhereOneOpens)
{
    // SDL's offscreen driver: a window in memory, as in CI.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const int status = run({ "--frames=3", "--window" });
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(status, 0) << m_err;
    EXPECT_TRUE(saw("[host] window open\n") || saw("[host] warning: no window")) << m_out;
    EXPECT_TRUE(saw("[host] stopped after 3 frames")) << m_out;
}

TEST_F(HostTest, AFastRunEndsWithItsFrameTimesAndTheirScenes)
{
    // How long the frames take is the machine's; which frames were counted is not.
    EXPECT_EQ(run({ "--frames=3", "--fast", "--draw-every-frame" }), 0) << m_err;
    EXPECT_TRUE(saw("[host] frames: 3, ")) << m_out;
    EXPECT_TRUE(saw("[host] drawn frames: 3, median ")) << m_out;
    EXPECT_TRUE(saw("[host] drawn in InitScene: 3 frames, ")) << m_out;

    // Nothing drawn without a reason to draw; the wall-clock mode says nothing of its frames.
    EXPECT_EQ(run({ "--frames=2", "--fast" }), 0) << m_err;
    EXPECT_TRUE(saw("[host] frames: 2, ")) << m_out;
    EXPECT_TRUE(saw("[host] drawn frames: none\n")) << m_out;
    EXPECT_EQ(run({ "--frames=2" }), 0) << m_err;
    EXPECT_FALSE(saw("[host] frames: ")) << m_out;
}

TEST_F(HostTest, ThePortFileSetsTheHostsAndFlagsWinOverIt)
{
    std::string portFile = "--port-file=" + writePortFile(true);
    EXPECT_EQ(run({ portFile, "--download-host=example.test:9", "--frames=1" }), 0) << m_err;
    EXPECT_EQ(Settings::get(Setting::ApiHost), "127.0.0.1:41000");
    EXPECT_EQ(Settings::get(Setting::DownloadHost), "example.test:9");
    EXPECT_EQ(Settings::get(Setting::RealtimeHost), "127.0.0.1");
    EXPECT_EQ(Settings::get(Setting::ExtraCaFile), m_dir.path() + "ca.pem");
    EXPECT_TRUE(saw("real-time 127.0.0.1 port 41002")) << m_out;
    EXPECT_TRUE(saw("[host] setting download-host: example.test:9\n")) << m_out;
    // The key directory is a search path, so the game finds "public_key.der".
    EXPECT_TRUE(saw("[host] public key: " + m_dir.path() + "client/public_key.der\n")) << m_out;
    EXPECT_EQ(engine::FileUtils::getInstance()->fullPathForFilename("public_key.der"),
        m_dir.path() + "client/public_key.der");
}

TEST_F(HostTest, WarnsWhenTheServerHasNoTls)
{
    std::string portFile = "--port-file=" + writePortFile(false);
    EXPECT_EQ(run({ portFile, "--frames=1" }), 0) << m_err;
    EXPECT_TRUE(saw("plain HTTP (no TLS)")) << m_out;
}

TEST_F(HostTest, RefusesBadInputBeforeRunning)
{
    EXPECT_EQ(run({ "--port-file=" + m_dir.path() + "missing.json", "--frames=1" }), 2);
    EXPECT_NE(m_err.find("cannot open the port file"), std::string::npos) << m_err;

    EXPECT_EQ(run({ "--database-key=short", "--frames=1" }), 2);
    EXPECT_NE(m_err.find("database-key: must be 11"), std::string::npos) << m_err;

    std::string script = m_dir.path() + "bad.txt";
    std::ofstream(script) << "1 tap 1 2\n2 jump\n";
    EXPECT_EQ(run({ "--script=" + script, "--frames=1" }), 2);
    EXPECT_NE(m_err.find(script + ":2: unknown command \"jump\""), std::string::npos) << m_err;
    EXPECT_FALSE(saw("launched")) << m_out;
}

TEST_F(HostTest, LogsScriptedInputBeforeTheFrameThatSeesIt)
{
    std::string script = m_dir.path() + "input.txt";
    std::ofstream(script) << "0.05 key back\n0 tap 160 284\n";
    EXPECT_EQ(run({ "--script=" + script, "--frames=6" }), 0) << m_err;
    EXPECT_TRUE(saw("[host] script " + script + ": 3 input events\n")) << m_out;
    // Times are the wall clock's, so only the first frame is certain.
    auto tap = m_out.find(" frame 1] input line 2: 0 tap 160 284\n");
    auto key = m_out.find("] input line 1: 0.05 key back\n");
    EXPECT_NE(tap, std::string::npos) << m_out;
    EXPECT_NE(key, std::string::npos) << m_out;
    EXPECT_LT(tap, key) << m_out;
}

// A footer of menu items ("Quest" at (80, 26) and what the case adds),
// shown from the frame at 0.1 s on, and the presses of each item.
class FooterScript : public HostTest {
protected:
    struct Item {
        const char* name;
        const char* caption;
        engine::Vec2 at;
        int z { 0 };
        // Shown disabled until this time, when not 0.
        double enabledAt { 0 };
    };

    int play(const std::string& script, std::vector<Item> items, int frames = 60, double showAt = 0.1)
    {
        const std::string file = m_dir.path() + "footer.txt";
        std::ofstream(file) << script;
        m_presses.clear();
        bool shown = false;
        std::vector<std::pair<engine::RefPtr<engine::MenuItem>, double>> disabled;
        return run({ "--script=" + file, "--frames=" + std::to_string(frames) }, [&, items](double now) {
            for (auto& [button, at] : disabled) {
                if (button && now >= at) {
                    button->setEnabled(true);
                    button = nullptr;
                }
            }
            if (shown || now < showAt)
                return;
            shown = true;
            engine::Scene* scene = engine::Scene::create();
            scene->setName("Footer");
            for (const Item& item : items) {
                engine::Menu* menu = engine::Menu::create();
                menu->setName(std::string(item.name) + "_menu");
                menu->setPosition(engine::Vec2(0, 0));
                // A press opens what its button leads to: "NAME_page".
                engine::MenuItem* button = engine::MenuItem::create([this, name = std::string(item.name)](engine::Ref*) {
                    m_presses.push_back(name);
                    engine::Label* page = engine::Label::create();
                    page->setString(name + " page");
                    page->setName(name + "_page");
                    page->setPosition(engine::Vec2(160, 300));
                    engine::Director::getInstance()->getRunningScene()->addChild(page);
                });
                button->setName(item.name);
                button->setContentSize(engine::Size(30, 30));
                button->setPosition(item.at);
                engine::Label* caption = engine::Label::create();
                caption->setString(item.caption);
                button->addChild(caption);
                if (item.enabledAt > 0) {
                    button->setEnabled(false);
                    disabled.emplace_back(button, item.enabledAt);
                }
                menu->addChild(button);
                scene->addChild(menu, item.z);
            }
            engine::Director::getInstance()->replaceScene(scene);
        });
    }

    std::vector<std::string> m_presses;
};

// The footer's quest button moved 20 points by a layout change: the road
// that taps it by caption or path still presses it and goes on to the page
// it opens; the same road with the tap at its old point misses it and
// fails at the wait for that page, naming it, the scene and the buttons.
TEST_F(FooterScript, ANodeTapFollowsItsButtonWhereALayoutMovesIt)
{
    struct Case {
        const char* tap;
        float moved;
        bool pressed;
    };
    for (const Case& c : { Case { "tap 80 26", 0, true }, Case { "tap \"Quest\"", 20, true },
             Case { "tap @Footer/quest", 20, true }, Case { "tap @Footer/*_menu/quest", 20, true },
             Case { "tap 80 26", 20, false } }) {
        SCOPED_TRACE(std::string(c.tap) + " moved " + std::to_string(c.moved));
        const std::string road = std::string("0.5 ") + c.tap + "\n0.8 wait @Footer/quest_page 0.5\n0.9 tap \"Quest\"\n";
        const int status = play(road, { { "quest", "Quest", { 80 + c.moved, 26 } } }, 120);
        if (c.pressed) {
            EXPECT_EQ(status, 0) << m_err;
            EXPECT_EQ(m_presses, (std::vector<std::string> { "quest", "quest" }));
            continue;
        }
        EXPECT_EQ(status, 4) << m_err;
        EXPECT_NE(m_err.find(":2: 0.8 wait @Footer/quest_page 0.5: not within 0.5 s: found nothing for @Footer/quest_page"),
            std::string::npos)
            << m_err;
        EXPECT_NE(m_err.find("\n  running scene: Footer\n"), std::string::npos) << m_err;
        EXPECT_NE(m_err.find("\n    Footer/quest_menu/quest \"Quest\""), std::string::npos) << m_err;
        EXPECT_EQ(m_presses, std::vector<std::string> {});
        EXPECT_EQ(m_out.find("input line 3"), std::string::npos) << "the run ends at the failed line: " << m_out;
    }
    // The item is named: its class is no segment of its path.
    EXPECT_EQ(play("0.5 tap @Footer/quest_menu/MenuItem*\n", { { "quest", "Quest", { 100, 26 } } }), 4) << m_err;
}

// The game's own footer, raised by a layout change farther than its
// 52-point buttons reach, from the frame at 0.1 s on; its quest button opens
// a page of the test's ("QuestPage/quest_page").
class GameFooterScript : public HostTest {
protected:
    static constexpr const char* kQuestPath = "@FooterRoad/footer_quest";

    void TearDown() override
    {
        // Back to the start-up's screen table, which later tests of the process meet.
        GameStartup::install();
        HostTest::TearDown();
    }

    // `questAt` gets the quest button's centre in world points once it shows.
    int play(const std::string& script, float raised, engine::Vec2* questAt = nullptr)
    {
        const std::string file = m_dir.path() + "footer.txt";
        std::ofstream(file) << script;
        engine::RefPtr<Footer> footer;
        return run({ "--script=" + file, "--frames=120" }, [&](double now) {
            if (footer && questAt && footer->isRunning()) {
                engine::Node* quest = footer->getButtonNode(Footer::Quest);
                const engine::Size size = quest->getContentSize();
                *questAt = quest->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
            }
            if (footer || now < 0.1)
                return;
            SceneTable::setBuilder(SceneTable::Screen::QuestStageSelect, [] {
                engine::Scene* page = engine::Scene::create();
                page->setName("QuestPage");
                engine::Label* label = engine::Label::create();
                label->setString("quest page");
                label->setName("quest_page");
                label->setPosition(engine::Vec2(160, 300));
                page->addChild(label);
                return page;
            });
            engine::Scene* scene = engine::Scene::create();
            scene->setName("FooterRoad");
            footer = Footer::create();
            // Where the screens put it, then raised.
            const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
            const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            footer->setPosition(origin.x + visible.width / 2, origin.y + footer->getContentSize().height / 2 + raised);
            scene->addChild(footer.get());
            engine::Director::getInstance()->replaceScene(scene);
        });
    }
};

// A tap by path follows the quest button wherever the layout puts it; a tap
// at its old point, which pressed it before, then meets none of the bar's
// buttons, and the road fails at the wait for the page, naming the bar.
TEST_F(GameFooterScript, ANodeTapFollowsTheFootersButtonWhereALayoutMovesItPastItsSize)
{
    const std::string wait = "\n0.5 wait @QuestPage/quest_page 1\n";
    engine::Vec2 old;
    ASSERT_EQ(play(std::string("0.5 tap ") + kQuestPath + wait, 0, &old), 0) << m_err;
    ASSERT_GT(old.y, 0) << "the bar's buttons show";
    char point[64];
    std::snprintf(point, sizeof point, "0.5 tap %.0f %.0f", old.x, old.y);
    EXPECT_EQ(play(point + wait, 0), 0) << m_err;

    engine::Vec2 moved;
    constexpr float kRaised = 2 * 52 + 20;
    EXPECT_EQ(play(std::string("0.5 tap ") + kQuestPath + wait, kRaised, &moved), 0) << m_err;
    EXPECT_FLOAT_EQ(moved.y - old.y, kRaised);
    EXPECT_EQ(play(point + wait, kRaised), 4) << m_err;
    EXPECT_NE(m_err.find(":2: 0.5 wait @QuestPage/quest_page 1: not within 1 s: found nothing for @QuestPage/quest_page"),
        std::string::npos)
        << m_err;
    EXPECT_NE(m_err.find("\n  running scene: FooterRoad\n"), std::string::npos) << m_err;
    EXPECT_NE(m_err.find("FooterRoad/Footer"), std::string::npos) << m_err;
}

// A button named by its picture's file path: the path quotes that name, as
// the report prints it, and the tap presses the button (a quoted name may
// hold "*" too); unquoted, its slashes split it and nothing is found.
TEST_F(FooterScript, APathQuotesANameThatHoldsSlashes)
{
    const std::vector<Item> items { { "Parts/Quest.png", "Quest", { 80, 26 } } };
    EXPECT_EQ(play("0.5 tap @Footer/Parts/Quest.png\n", items), 4);
    EXPECT_NE(m_err.find("\n    Footer/\"Parts/Quest.png_menu\"/\"Parts/Quest.png\" \"Quest\""), std::string::npos)
        << m_err;
    EXPECT_EQ(play("0.5 tap @Footer/\"Parts/Quest.png\"\n", items), 0) << m_err;
    EXPECT_EQ(play("0.5 tap @Footer/\"Parts/Quest.png_menu\"/\"Parts/Quest.png\"\n", items), 0) << m_err;
    EXPECT_EQ(m_presses, std::vector<std::string> { "Parts/Quest.png" });
    EXPECT_EQ(play("0.5 tap @Footer/\"Parts/Q*.png\"\n", items), 0) << m_err;
    EXPECT_EQ(play("0.5 tap @Footer/\"Parts/Shop*.png\"\n", items), 4);
}

// A line whose node is not there, is there twice, or lies under another
// node ends the run at once, naming the line, what it looked for, the
// running scene and the buttons a player sees.
TEST_F(FooterScript, ANodeTapThatFindsNoneOrSeveralOrACoveredOneFailsTheRun)
{
    const std::string file = m_dir.path() + "footer.txt";
    EXPECT_EQ(play("0.5 tap \"Shop\"\n0.6 key back\n", { { "quest", "Quest", { 80, 26 } } }), 4);
    EXPECT_NE(m_err.find("velmora_host: " + file + ":1: 0.5 tap \"Shop\": found nothing for \"Shop\""), std::string::npos)
        << m_err;
    EXPECT_NE(m_err.find("\n  running scene: Footer\n"), std::string::npos) << m_err;
    EXPECT_NE(m_err.find("\n    Footer/quest_menu/quest \"Quest\""), std::string::npos) << m_err;
    EXPECT_EQ(m_out.find("input line 2"), std::string::npos) << m_out;

    EXPECT_EQ(play("0.5 tap \"Quest\"\n", { { "quest", "Quest", { 80, 26 } }, { "other", "Quest", { 200, 26 } } }), 4);
    EXPECT_NE(m_err.find("2 nodes for \"Quest\""), std::string::npos) << m_err;
    EXPECT_NE(m_err.find("found: Footer/quest_menu/quest \"Quest\""), std::string::npos) << m_err;
    EXPECT_NE(m_err.find("found: Footer/other_menu/other \"Quest\""), std::string::npos) << m_err;

    EXPECT_EQ(play("0.5 tap @Footer/quest\n", { { "quest", "Quest", { 80, 26 } }, { "cover", "Cover", { 90, 30 }, 1 } }),
        4);
    EXPECT_NE(m_err.find("Footer/quest_menu/quest \"Quest\" is under Footer/cover_menu/cover \"Cover\""), std::string::npos)
        << m_err;
    EXPECT_EQ(m_presses, std::vector<std::string> {});
}

// A wait holds the script's time until its node shows and stands still,
// and fails the run like a missed tap when it does not come in time.
TEST_F(FooterScript, AWaitHoldsTheScriptUntilItsNodeShows)
{
    EXPECT_EQ(play("0 wait \"Quest\" 2\n0.1 tap \"Quest\"\n", { { "quest", "Quest", { 80, 26 } } }, 90, 0.8), 0) << m_err;
    EXPECT_EQ(m_presses, std::vector<std::string> { "quest" });
    const auto waited = m_out.find("input line 2: 0.1 tap \"Quest\"");
    ASSERT_NE(waited, std::string::npos) << m_out;
    // Shown at 0.8 s, still from the frame after: the tap comes 0.1 s later.
    const double at = std::stod(m_out.substr(m_out.rfind("[host ", waited) + 6));
    EXPECT_NEAR(at, 0.95, 0.04) << m_out;

    // Shown long before the wait: it holds no frame, and the lines after it keep their times.
    EXPECT_EQ(play("0.5 wait \"Quest\" 2\n0.5 tap \"Quest\"\n0.6 tap \"Quest\"\n", { { "quest", "Quest", { 80, 26 } } }), 0)
        << m_err;
    EXPECT_EQ(m_presses, (std::vector<std::string> { "quest", "quest" }));
    auto timeOf = [&](const std::string& line) {
        const auto at = m_out.find(line);
        return at == std::string::npos ? -1.0 : std::stod(m_out.substr(m_out.rfind("[host ", at) + 6));
    };
    EXPECT_DOUBLE_EQ(timeOf("input line 2: 0.5 tap"), timeOf("input line 1: 0.5 wait")) << m_out;
    EXPECT_NEAR(timeOf("input line 3: 0.6 tap"), 0.6, 0.001) << m_out;

    EXPECT_EQ(play("0 wait @Footer/shop 0.5\n1 tap 80 26\n", { { "quest", "Quest", { 80, 26 } } }), 4);
    EXPECT_NE(m_err.find(":1: 0 wait @Footer/shop 0.5: not within 0.5 s: found nothing for @Footer/shop"),
        std::string::npos)
        << m_err;
    EXPECT_EQ(m_presses, std::vector<std::string> {});
}

// A button shown disabled (as the lobby's footer is until its room joins):
// a wait for it holds until it takes touches, and a tap on it fails at once,
// saying so, where it would have vanished and left the road to stray.
TEST_F(FooterScript, AWaitHoldsUntilItsButtonIsEnabledAndATapOnADisabledOneFails)
{
    const std::vector<Item> late { { "quest", "Quest", { 80, 26 }, 0, 0.8 } };
    EXPECT_EQ(play("0.3 wait \"Quest\" 2\n0.3 tap \"Quest\"\n", late, 90), 0) << m_err;
    EXPECT_EQ(m_presses, std::vector<std::string> { "quest" });
    const auto tapped = m_out.find("input line 2: 0.3 tap \"Quest\"");
    ASSERT_NE(tapped, std::string::npos) << m_out;
    const double at = std::stod(m_out.substr(m_out.rfind("[host ", tapped) + 6));
    EXPECT_GE(at, 0.8) << m_out;
    EXPECT_LT(at, 0.85) << m_out;

    EXPECT_EQ(play("0.5 tap \"Quest\"\n0.6 key back\n", late), 4);
    EXPECT_NE(m_err.find(":1: 0.5 tap \"Quest\": Footer/quest_menu/quest \"Quest\" is disabled"), std::string::npos)
        << m_err;
    EXPECT_EQ(m_out.find("input line 2"), std::string::npos) << m_out;
    EXPECT_EQ(m_presses, std::vector<std::string> {});

    const std::vector<Item> never { { "quest", "Quest", { 80, 26 }, 0, 5 } };
    EXPECT_EQ(play("0.2 wait @Footer/quest 0.3\n", never), 4);
    EXPECT_NE(m_err.find(":1: 0.2 wait @Footer/quest 0.3: not within 0.3 s: Footer/quest_menu/quest \"Quest\" is disabled"),
        std::string::npos)
        << m_err;
}

TEST_F(HostTest, TypesTextIntoTheBoxBeingEditedAndSaysWhenNoneIs)
{
    std::string script = m_dir.path() + "input.txt";
    std::ofstream(script) << "0.1 text too early\n0.5 text Dear Mia,\\nsee you\n";
    engine::RefPtr<engine::ui::EditBox> box;
    EXPECT_EQ(run({ "--script=" + script, "--frames=40" },
                  [&](double now) {
                      engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
                      if (box || now < 0.3 || !scene)
                          return;
                      box = engine::ui::EditBox::create(engine::Size(200, 40), nullptr);
                      box->setInputMode(engine::ui::EditBox::InputMode::ANY);
                      scene->addChild(box.get());
                      box->openKeyboard();
                  }),
        0)
        << m_err;
    EXPECT_TRUE(saw("[host] text: no edit box is being edited\n")) << m_out;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getText(), "Dear Mia,\nsee you");
}

// The orchestrator's way: it writes the live script while the host runs.
TEST_F(HostTest, PlaysLinesAppendedToTheLiveScriptFromTheFrameThatReadsThem)
{
    const std::string live = m_dir.path() + "live.txt";
    std::string script = m_dir.path() + "input.txt";
    std::ofstream(script) << "0.91 key 5\n";
    auto append = [&](const char* text) { std::ofstream(live, std::ios::app) << text; };
    auto frame = [](double now) { return static_cast<int>(now * 60 + 0.5); };
    const int status = run({ "--live-script=" + live, "--script=" + script, "--frames=130" }, [&](double now) {
        switch (frame(now)) {
        case 30: // read by frame 30 (0.500 s)
            append("0 key back\n0.26 tap 160 284\n0.11 ke");
            break;
        case 60: // the partial line completes; a bad line among good ones
            append("y back\n1 jump\n0 key 7\n");
            break;
        case 90: // rewritten shorter: only what comes after the new end is read
            std::ofstream(live, std::ios::trunc) << "0 key 8\n";
            break;
        case 100:
            append("0.01 key 9\n");
            break;
        }
    });
    // The run went on past the bad line, but did not do all it was asked.
    EXPECT_EQ(status, 2) << m_err;
    EXPECT_TRUE(saw("[host] live script " + live + ": following it while the host runs\n")) << m_out;
    for (const char* line : { "[host 0.500s frame 30] live line 1: 0 key back\n",
             // 0.5 + 0.26 s: the first frame at or after it
             "[host 0.767s frame 46] live line 2: 0.26 tap 160 284\n",
             "[host 0.917s frame 55] input line 1: 0.91 key 5\n", "[host 1.000s frame 60] live line 5: 0 key 7\n",
             // read at 1.0 s, so due at 1.11 s
             "[host 1.117s frame 67] live line 3: 0.11 key back\n",
             "[host 1.683s frame 101] live line 2: 0.01 key 9\n" })
        EXPECT_TRUE(saw(line)) << line << "\n" << m_out;
    EXPECT_FALSE(saw("key 8")) << m_out;
    EXPECT_EQ(m_err,
        "velmora_host: " + live
            + ":4: unknown command \"jump\" (tap, drag, key, shot, store, offerwall, text or wait)\n"
              "velmora_host: "
            + live + ": the live script shrank from 57 to 8 bytes; following it from its new end\n");
}

// Every screen gets a picture once it has stood a second, or at its last
// frame when the host sees the change coming; a screen replaced unseen in
// the frame that applies the change goes without one.
TEST_F(HostTest, WritesAPictureOfEveryScreen)
{
    const std::string dir = m_dir.path() + "screens";
    engine::Director* director = engine::Director::getInstance();
    auto named = [](const char* name) {
        engine::Scene* scene = engine::Scene::create();
        scene->setName(name);
        return scene;
    };
    const int status = run({ "--screen-pictures=" + dir, "--frames=230" }, [&](double now) {
        switch (static_cast<int>(now * 60 + 0.5)) {
        case 80:
            director->replaceScene(named("Second"));
            break;
        case 110: // as a tap would: asked for before the frame
            director->pushScene(PopupScene::create());
            break;
        case 119: // by a game update of frame 119
            director->getScheduler()->schedule(
                [=](float) { director->replaceScene(named("Third")); }, director, 0, 0, 0, false, "next");
            break;
        case 140: // by work queued for the main thread: applied unseen in the same frame
            director->performOnMainThread([=] { director->popScene(); });
            break;
        case 220:
            director->replaceScene(named("../Last name"));
            break;
        }
    });
    EXPECT_EQ(status, 0) << m_err;
    EXPECT_TRUE(m_err.empty()) << m_err;

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        files.push_back(entry.path().filename().string());
        auto picture = render::Frame::readPng(entry.path().string());
        ASSERT_TRUE(picture) << entry.path();
        EXPECT_EQ(picture->width(), 640);
        EXPECT_EQ(picture->height(), 1136);
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files,
        (std::vector<std::string> {
            "01-InitScene.png", "02-Second.png", "03-PopupScene.png", "05-Second.png", "06-Lastname.png" }));

    // In the log, each where it was taken: a young screen's just before the
    // change. (Other threads' lines, such as outside calls, may come between.)
    std::string timeline;
    std::istringstream lines(m_out);
    for (std::string line; std::getline(lines, line);) {
        const bool timed
            = line.starts_with("[host ") && line.size() > 6 && std::isdigit(static_cast<unsigned char>(line[6]));
        if (timed || line.find("picture") != std::string::npos || line.starts_with("[host] stopped"))
            timeline += line + "\n";
    }
    const std::string expected = "[host 0.017s frame 1] run MyScene#1 \"InitScene\" (stack 1)\n"
                                 "[host] picture "
        + dir
        + "/01-InitScene.png (640x1136)\n"
          "[host 1.333s frame 80] replace MyScene#1 \"InitScene\" with engine::Scene#2 \"Second\" (stack 1)\n"
          "[host] picture "
        + dir
        + "/02-Second.png (640x1136)\n"
          "[host 1.833s frame 110] push (anonymous namespace)::PopupScene#3 over engine::Scene#2 \"Second\" (stack 2)\n"
          "[host] picture "
        + dir
        + "/03-PopupScene.png (640x1136)\n"
          "[host 2.000s frame 120] replace (anonymous namespace)::PopupScene#3 with engine::Scene#4 \"Third\" (stack "
          "2)\n"
          "[host 2.333s frame 140] pop engine::Scene#4 \"Third\", back to engine::Scene#2 \"Second\" (stack 1)\n"
          "[host] no picture of 04-Third: it stood less than 1 s\n"
          "[host] picture "
        + dir
        + "/05-Second.png (640x1136)\n"
          "[host 3.667s frame 220] replace engine::Scene#2 \"Second\" with engine::Scene#5 \"../Last name\" (stack 1)\n"
          "[host] stopped after 230 frames, 3.833 s: the run length was reached\n"
          "[host] picture "
        + dir + "/06-Lastname.png (640x1136)\n";
    EXPECT_EQ(timeline, expected) << m_out;

    // The folder cannot be made: an error of the run, which goes on to its end.
    std::ofstream(m_dir.path() + "plain") << "a file, not a folder";
    EXPECT_EQ(run({ "--screen-pictures=" + m_dir.path() + "plain", "--frames=2" }, [](double) {}), 3);
    EXPECT_NE(m_err.find("picture"), std::string::npos) << m_err;
    EXPECT_TRUE(saw("[host] stopped after 2 frames")) << m_out;
}

// A conductor on a socket pair grants one frame at a time and closes its
// end: after five frames while a wait on the network is open, or once a
// report says none is (the launch's own work for the Java side holds the
// first frames to the clock for a while).
TEST_F(HostTest, AConductedHostStepsTheGrantedFramesAndSaysWhileItWaitsOnTheNetwork)
{
    for (const bool awaiting : { false, true }) {
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        std::vector<std::pair<int, int>> reports; // frames run, awaited
        std::thread conductor([&, fd = fds[1]] {
            std::string grant = "grant 0 1700000000\n";
            for (int frame = 1; frame <= 600; ++frame) {
                if (::write(fd, grant.data(), grant.size()) != ssize_t(grant.size()))
                    break;
                char line[64] = {};
                if (::read(fd, line, sizeof line - 1) <= 0)
                    break;
                int run = -1;
                int awaited = -1;
                if (std::sscanf(line, "done %d %d", &run, &awaited) != 2)
                    break;
                reports.emplace_back(run, awaited);
                if (awaiting ? frame == 5 : awaited == 0)
                    break;
                grant = "grant " + std::to_string(frame) + " " + std::to_string(1700000000 + frame) + "\n";
            }
            ::close(fd);
        });
        std::optional<net::NetWaitCounter::Hold> wait;
        if (awaiting)
            wait.emplace();
        const std::string flag = "--conducted=" + std::to_string(fds[0]);
        EXPECT_EQ(run({ flag, "--frames=1000" }), 0) << m_err;
        wait.reset();
        conductor.join();
        ::close(fds[0]);
        ASSERT_FALSE(reports.empty());
        for (std::size_t i = 0; i < reports.size(); ++i)
            EXPECT_EQ(reports[i].first, int(i)) << "each report after the frames granted before it";
        if (awaiting) {
            EXPECT_EQ(reports.size(), 5u);
            for (const auto& [run, awaited] : reports)
                EXPECT_EQ(awaited, 1) << "frame " << run;
        } else {
            EXPECT_EQ(reports.back().second, 0);
        }
        EXPECT_TRUE(saw("stopped after " + std::to_string(reports.size() - 1) + " frames")) << m_out;
        EXPECT_TRUE(saw("the conductor granted no more frames")) << m_out;
    }
}

TEST_F(HostTest, AStopFlagEndsTheRunWithTheDumpStillPrinted)
{
    std::atomic<bool> stop { true };
    auto options = host::HostOptions::parse(std::vector<std::string_view> { "--dump-tree" }, nullptr);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), &std::fclose);
    EXPECT_EQ(host::Host(*options, out.get(), stderr).run(&stop), 0);
    m_out = readAll(out.get());
    EXPECT_TRUE(saw("stopped after 0 frames")) << m_out;
    EXPECT_TRUE(saw("stopped by a signal")) << m_out;
    // No frame ran, so no scene is running yet.
    EXPECT_TRUE(saw("[host] no running scene to dump")) << m_out;
}

} // namespace
