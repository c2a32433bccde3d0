#include "app/HostWindow.h"

#include "render/Frame.h"

#include "engine/Director.h"
#include "engine/View.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using host::HostWindow;
using Kind = HostWindow::Input::Kind;

TEST(HostWindowTest, AspectAndPointMapping)
{
    // The frame's aspect, the width kept unless the height would pass the limit.
    EXPECT_EQ(HostWindow::fitAspect({ 320, 100 }, { 640, 1136 }, 0), engine::Size(320, 568));
    EXPECT_EQ(HostWindow::fitAspect({ 640, 1136 }, { 640, 1136 }, 568), engine::Size(320, 568));
    // A window wider than the frame's aspect shows it centred between bars.
    EXPECT_EQ(HostWindow::windowToFrame({ 100, 0 }, { 400, 200 }, { 100, 100 }), engine::Vec2(0, 0));
    EXPECT_EQ(HostWindow::windowToFrame({ 200, 100 }, { 400, 200 }, { 100, 100 }), engine::Vec2(50, 50));
    EXPECT_EQ(HostWindow::windowToFrame({ 10, 30 }, { 20, 40 }, { 40, 80 }), engine::Vec2(20, 60));
}

// SDL's offscreen video driver: a window without a display, as in CI.
class HostWindowOffscreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        m_window = HostWindow::open(64, 128, "test", &error);
        if (!m_window)
            GTEST_SKIP() << "no offscreen video driver: " << error;
    }
    void TearDown() override
    {
        m_window.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    static void push(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        SDL_Event event {};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = button;
        }
        SDL_PushEvent(&event);
    }
    static void key(SDL_Keycode code)
    {
        SDL_Event event {};
        event.type = SDL_KEYUP;
        event.key.keysym.sym = code;
        SDL_PushEvent(&event);
    }

    std::unique_ptr<HostWindow> m_window;
};

TEST_F(HostWindowOffscreenTest, MouseBecomesOneTouchAtDesignPointsAndKeysTheBackKey)
{
    m_window->poll(); // whatever the window said on opening
    // The window opens at the frame's size: window pixel centres are frame pixel centres.
    push(SDL_MOUSEBUTTONDOWN, 10, 20);
    push(SDL_MOUSEBUTTONDOWN, 11, 21, SDL_BUTTON_RIGHT);
    push(SDL_MOUSEMOTION, 30, 40);
    push(SDL_MOUSEBUTTONUP, 31, 41);
    push(SDL_MOUSEMOTION, 50, 50); // not pressed: nothing
    key(SDLK_ESCAPE);
    key(SDLK_BACKSPACE);
    key(SDLK_a);
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    std::vector<HostWindow::Input> inputs = m_window->poll();
    ASSERT_EQ(inputs.size(), 6u);
    EXPECT_EQ(inputs[0].kind, Kind::TouchBegan);
    EXPECT_EQ(inputs[0].screen, engine::Vec2(10.5f, 20.5f));
    EXPECT_EQ(inputs[1].kind, Kind::TouchMoved);
    EXPECT_EQ(inputs[2].kind, Kind::TouchEnded);
    EXPECT_EQ(inputs[2].screen, engine::Vec2(31.5f, 41.5f));
    EXPECT_EQ(inputs[3].kind, Kind::Back);
    EXPECT_EQ(inputs[4].kind, Kind::Back);
    EXPECT_EQ(inputs[5].kind, Kind::Close);

    // On a view of that frame showing a 32x64 design, the press is at design
    // point (5.25, 53.75): half the pixels, y up from the bottom.
    engine::View* view = engine::View::create("window");
    engine::Director::getInstance()->setView(view);
    view->setFrameSize(64, 128);
    view->setDesignResolutionSize(32, 64, engine::ResolutionPolicy::ExactFit);
    engine::Vec2 world = view->convertScreenToWorld(inputs[0].screen);
    EXPECT_FLOAT_EQ(world.x, 5.25f);
    EXPECT_FLOAT_EQ(world.y, 53.75f);

    m_window->present(render::Frame(64, 128, { 255, 0, 0, 255 }));
    m_window->present(render::Frame(3, 3)); // a frame of another size is not shown
    engine::Director::delInstance();
}

} // namespace
