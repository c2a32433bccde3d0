/*
 * Opens an SDL window, turns its events into touches, back and close, and draws finished frames
 * into it with black bars where the aspect differs. open() makes the window, the renderer and a
 * streaming texture in that order, poll() drains SDL's event queue, and present() uploads one
 * frame and shows it. The pointer is mapped with the same centred fit that present() draws with,
 * so the two must change together.
 */
#include "app/HostWindow.h"

#include "render/Frame.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace host {

struct HostWindow::Impl {
    SDL_Window* window { nullptr };
    SDL_Renderer* renderer { nullptr };
    SDL_Texture* texture { nullptr };

    // Goes in reverse order of creation, because the texture belongs to the renderer and the
    // renderer to the window. The final call pairs with the one SDL_InitSubSystem in open().
    ~Impl()
    {
        if (texture)
            SDL_DestroyTexture(texture);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<HostWindow> HostWindow::open(int frameWidth, int frameHeight, const std::string& title, std::string* error)
{
    // SDL's message is read while the caller's half-built window still exists, before its clean-up
    // makes further SDL calls.
    auto fail = [&](const std::string& what) -> std::unique_ptr<HostWindow> {
        if (error)
            *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (frameWidth <= 0 || frameHeight <= 0) {
        if (error)
            *error = "the view has no frame size";
        return nullptr;
    }
    // Without a display (the offscreen driver of the tests and CI) the
    // window's picture stays in memory: no GL driver is loaded for it.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool headless = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    if (headless)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail("cannot open a display");
    std::unique_ptr<HostWindow> result(new HostWindow());
    // Made only after the video subsystem started, as Impl's destructor quits it. From here each
    // early return releases whatever was created so far.
    result->m_impl = std::make_unique<Impl>();
    result->m_frameWidth = frameWidth;
    result->m_frameHeight = frameHeight;
    // A tall phone frame fits the display's height.
    SDL_Rect usable { 0, 0, frameWidth, frameHeight };
    SDL_GetDisplayUsableBounds(0, &usable);
    // A 1080x1920 frame on a display with 1000 usable rows gets a limit of 900, so the window
    // opens at 506x900.
    const float maxHeight = usable.h > 0 ? float(usable.h) * 0.9f : float(frameHeight);
    const engine::Size size
        = fitAspect({ float(frameWidth), float(frameHeight) }, { float(frameWidth), float(frameHeight) }, maxHeight);
    Impl& impl = *result->m_impl;
    impl.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.width),
        int(size.height), SDL_WINDOW_RESIZABLE);
    if (!impl.window)
        return fail("cannot open a window");
    // With flags 0 SDL picks the driver itself; if that fails, the software renderer is tried
    // before giving up.
    impl.renderer = SDL_CreateRenderer(impl.window, -1, headless ? SDL_RENDERER_SOFTWARE : 0);
    if (!impl.renderer)
        impl.renderer = SDL_CreateRenderer(impl.window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl.renderer)
        return fail("cannot draw into the window");
    // Sized to the frame and not the window, so a resize needs no new texture.
    impl.texture = SDL_CreateTexture(impl.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
        frameWidth, frameHeight);
    if (!impl.texture)
        return fail("cannot make the window's picture");
    return result;
}

HostWindow::~HostWindow() = default;

engine::Size HostWindow::fitAspect(engine::Size requested, engine::Size frame, float maxHeight)
{
    // Written as a negation so that NaN sizes are turned away too.
    if (!(frame.width > 0 && frame.height > 0))
        return requested;
    const float aspect = frame.height / frame.width;
    // The requested height is not used. For a 400x800 frame and a requested width of 500 the
    // result is 500x1000; with a maxHeight of 600 it becomes 300x600. A maxHeight of 0 means no
    // limit.
    float width = std::max(requested.width, 1.0f);
    float height = width * aspect;
    if (maxHeight > 0 && height > maxHeight) {
        height = maxHeight;
        width = height / aspect;
    }
    return { std::round(std::max(width, 1.0f)), std::round(std::max(height, 1.0f)) };
}

engine::Vec2 HostWindow::windowToFrame(engine::Vec2 point, engine::Size window, engine::Size frame)
{
    if (!(window.width > 0 && window.height > 0 && frame.width > 0 && frame.height > 0))
        return point;
    // The smaller ratio makes the whole frame fit. A 400x800 frame in a 600x800 window has scale 1
    // and left 100, so point (150, 40) maps to (50, 40). A point on a bar lands outside the frame:
    // x 20 gives -80, and nothing clamps it.
    const float scale = std::min(window.width / frame.width, window.height / frame.height);
    const float left = (window.width - frame.width * scale) / 2;
    const float top = (window.height - frame.height * scale) / 2;
    return { (point.x - left) / scale, (point.y - top) / scale };
}

engine::Vec2 HostWindow::toFrame(int x, int y) const
{
    int width = 0, height = 0;
    // Mouse events come in window coordinates, so the window's size is used here, while present()
    // measures the renderer's output in pixels.
    SDL_GetWindowSize(m_impl->window, &width, &height);
    // Window points are pixel centres.
    return windowToFrame({ float(x) + 0.5f, float(y) + 0.5f }, { float(width), float(height) },
        { float(m_frameWidth), float(m_frameHeight) });
}

std::vector<HostWindow::Input> HostWindow::poll()
{
    std::vector<Input> inputs;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        // SDL sends a quit event after the last window's close event, so one click on the close
        // button can yield two Close inputs.
        case SDL_QUIT:
            inputs.push_back({ Input::Kind::Close, {} });
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                inputs.push_back({ Input::Kind::Close, {} });
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                engine::Size fitted = fitAspect({ float(event.window.data1), float(event.window.data2) },
                    { float(m_frameWidth), float(m_frameHeight) }, 0);
                // SDL_SetWindowSize raises this event again. The second time the size already
                // fits, and the comparison ends the cycle.
                if (int(fitted.width) != event.window.data1 || int(fitted.height) != event.window.data2)
                    SDL_SetWindowSize(m_impl->window, int(fitted.width), int(fitted.height));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // m_pressed outlives a call to poll(), so a drag may span many calls. It also
            // guarantees that a move or an end is only reported after a beginning.
            if (event.button.button == SDL_BUTTON_LEFT && !m_pressed) {
                m_pressed = true;
                inputs.push_back({ Input::Kind::TouchBegan, toFrame(event.button.x, event.button.y) });
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_pressed)
                inputs.push_back({ Input::Kind::TouchMoved, toFrame(event.motion.x, event.motion.y) });
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m_pressed) {
                m_pressed = false;
                inputs.push_back({ Input::Kind::TouchEnded, toFrame(event.button.x, event.button.y) });
            }
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE)
                inputs.push_back({ Input::Kind::Back, {} });
            break;
        default:
            break;
        }
    }
    return inputs;
}

void HostWindow::present(const render::Frame& frame)
{
    Impl& impl = *m_impl;
    // The texture's size is fixed, so a frame of another size is skipped and the window keeps its
    // last picture.
    if (frame.width() != m_frameWidth || frame.height() != m_frameHeight)
        return;
    // The pitch means tightly packed rows of 4 bytes per pixel.
    SDL_UpdateTexture(impl.texture, nullptr, frame.data(), frame.width() * 4);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(impl.renderer, &width, &height);
    const float scale = std::min(float(width) / float(m_frameWidth), float(height) / float(m_frameHeight));
    SDL_Rect target { int(std::lround((float(width) - float(m_frameWidth) * scale) / 2)),
        int(std::lround((float(height) - float(m_frameHeight) * scale) / 2)),
        int(std::lround(float(m_frameWidth) * scale)), int(std::lround(float(m_frameHeight) * scale)) };
    // The whole target is cleared each time, because its content is undefined after a present and
    // the copy does not cover the bars.
    SDL_SetRenderDrawColor(impl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl.renderer);
    SDL_RenderCopy(impl.renderer, impl.texture, nullptr, &target);
    SDL_RenderPresent(impl.renderer);
}

} // namespace host
