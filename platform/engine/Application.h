#pragma once

#include <atomic>

namespace engine {

// What the drawing surface is asked to have, in bits per channel. Nothing
// draws in the stand-in; the attributes are kept for the application to set
// and for tests to read. The defaults are the usual engine's (RGB565, depth 16).
struct GLContextAttrs {
    int redBits { 5 };
    int greenBits { 6 };
    int blueBits { 5 };
    int alphaBits { 0 };
    int depthBits { 16 };
    int stencilBits { 0 };

    bool operator==(const GLContextAttrs&) const = default;
};

// The game's application object as the engine sees it: the one object that
// receives the launch and the moves to the background and back.
//
// Constructing an application makes it the shared application (a later one
// replaces an earlier one); destroying the shared one leaves none.
//
// The host drives it: `run` once the director exists (it asks for the surface
// attributes, then launches), then `enterBackground` and `enterForeground` as
// the platform pauses and resumes the app. A repeated `enterBackground`
// without an `enterForeground` in between is ignored, and so is an
// `enterForeground` while in the foreground, since a platform delivers each
// move once.
//
// Threads: everything runs on the main thread, except getInstance, which any
// thread may call (the Java layer's natives look the application up from
// their own thread); the application must outlive those calls.
class Application {
public:
    static Application* getInstance();

    // Asked before the drawing surface is made; a subclass sets the
    // attributes it needs with setGLContextAttrs.
    virtual void initGLContextAttrs() { }
    // The launch step; false when the application cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // initGLContextAttrs, then the launch step; answers the launch step's result.
    bool run();
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return m_inBackground; }

    virtual ~Application();

protected:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    static std::atomic<Application*> s_sharedApplication;
    bool m_inBackground { false };
};

} // namespace engine
