/*
 * Checks who is the shared Application, what run() calls and when background and foreground moves
 * are passed on, using a subclass that logs its hooks in order.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingApplication final : public engine::Application {
public:
    // The flag becomes the result of applicationDidFinishLaunching, which lets a test make the
    // launch fail.
    explicit RecordingApplication(bool launches = true)
        : m_launches(launches)
    {
    }

    void initGLContextAttrs() override
    {
        steps.push_back("attrs");
        engine::GLContextAttrs attrs;
        attrs.depthBits = 24;
        setGLContextAttrs(attrs);
    }
    bool applicationDidFinishLaunching() override
    {
        steps.push_back("launch");
        return m_launches;
    }
    void applicationDidEnterBackground() override { steps.push_back("background"); }
    void applicationWillEnterForeground() override { steps.push_back("foreground"); }

    std::vector<std::string> steps;

private:
    bool m_launches;
};

TEST(ApplicationTest, TheNewestApplicationIsTheSharedOneWhileItLives)
{
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    {
        RecordingApplication first;
        EXPECT_EQ(engine::Application::getInstance(), &first);
        {
            RecordingApplication second;
            EXPECT_EQ(engine::Application::getInstance(), &second);
        }
        // The first application is still alive here but does not become the shared one again once
        // the second is gone.
        EXPECT_EQ(engine::Application::getInstance(), nullptr);
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST(ApplicationTest, RunAsksForTheSurfaceThenLaunches)
{
    // The attributes are static and may hold values from elsewhere; after this reset, the 24 below
    // must come from the hook that run() calls.
    engine::Application::setGLContextAttrs({});
    RecordingApplication app;
    EXPECT_TRUE(app.run());
    EXPECT_EQ(app.steps, (std::vector<std::string> { "attrs", "launch" }));
    EXPECT_EQ(engine::Application::getGLContextAttrs().depthBits, 24);

    RecordingApplication failing(false);
    EXPECT_FALSE(failing.run());
}

TEST(ApplicationTest, EachMoveIsDeliveredOnce)
{
    RecordingApplication app;
    // An application starts in the foreground, so this first call changes nothing. Of the six
    // calls, three change the state, and those three reach the hooks.
    app.enterForeground();
    EXPECT_FALSE(app.isInBackground());
    app.enterBackground();
    EXPECT_TRUE(app.isInBackground());
    app.enterBackground();
    app.enterForeground();
    app.enterForeground();
    app.enterBackground();
    EXPECT_EQ(app.steps, (std::vector<std::string> { "background", "foreground", "background" }));
}

} // namespace
