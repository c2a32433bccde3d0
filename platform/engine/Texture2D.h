#pragma once

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The director's content scale factor (pixels per point); 1 without a
// director or with a factor that is not positive.
float contentScaleFactor();

// What a render texture captured: one line per node that was visited between
// its begin and end, in visiting order, as the tree dump writes it (kind and
// attributes), indented two spaces per level below the visited root. The
// first entry of `lines` after a clear is "clear (r,g,b,a)".
struct TextureCapture {
    std::vector<std::string> lines;
    // The director's frame counter when the capture ended.
    std::uint64_t frame { 0 };
};

// A texture. Headless: nothing is uploaded anywhere; it keeps what the game
// can ask of it. Its size in pixels is the image's; its content size, in
// points, is the pixel size divided by the director's content scale factor
// (read on every call, so it follows a later change of the factor).
//
// A texture made by a render texture has no image but a capture (see
// RenderTexture), and its content is upside down, as on the engine.
class Texture2D : public Ref {
public:
    enum class PixelFormat { None, RGBA8888, RGB888, AI88, I8, Pvr, Jpeg, Depth24Stencil8 };

    // An empty texture; init it with an image or a size.
    Texture2D() = default;
    ~Texture2D() override;

    // Autoreleased; nullptr when the image is empty.
    static Texture2D* createWithImage(Image* image, const std::string& name = "");

    bool initWithImage(Image* image, const std::string& name = "");
    // The same, taking the image's pixels over instead of copying them.
    bool initWithImage(Image&& image, const std::string& name = "");
    // A texture of a size and format without pixels (render targets).
    bool initWithSize(int pixelsWide, int pixelsHigh, PixelFormat format, const std::string& name = "");

    int getPixelsWide() const { return m_pixelsWide; }
    int getPixelsHigh() const { return m_pixelsHigh; }
    Size getContentSizeInPixels() const { return { float(m_pixelsWide), float(m_pixelsHigh) }; }
    Size getContentSize() const;
    PixelFormat getPixelFormat() const { return m_format; }
    bool hasAlpha() const;
    bool hasPremultipliedAlpha() const { return false; }

    // Texture filtering: smooth (the default) or nearest.
    void setAntiAliasTexParameters() { m_antialias = true; }
    void setAliasTexParameters() { m_antialias = false; }
    bool isAntialiased() const { return m_antialias; }
    void generateMipmap() { m_mipmaps = true; }
    bool hasMipmaps() const { return m_mipmaps; }

    // The name it was loaded by ("Images/Bg/Top.png"), and the full path of
    // its file (empty for a texture made from bytes or by a render texture).
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getPath() const { return m_path; }

    // Render targets (RenderTexture): the content is upside down.
    bool isRenderTarget() const { return m_renderTarget; }
    const TextureCapture& getCapture() const { return m_capture; }
    void setCapture(TextureCapture capture) { m_capture = std::move(capture); }
    void markRenderTarget() { m_renderTarget = true; }

    // The pixels, when known: a copy of the decoded image it was made from, or
    // what a renderer drew into a render target. nullptr for PVR and JPEG
    // (sizes only).
    Image* getImage() const { return m_image.get(); }
    void setImage(Image* image) { m_image = image; }

    // Pixels decoded on another thread (TextureCache): until they are taken
    // the texture has its sizes and format but no image, and nothing draws
    // it. A new init drops them. Main thread, as are the members below.
    using PendingPixels = std::shared_future<std::shared_ptr<Image>>;
    void setPendingPixels(PendingPixels pixels);
    bool isDecoding() const { return m_pending.valid(); }
    // Takes the pixels once their decode has ended, waiting for it with
    // `wait`; false while it is still under way. A decode that failed, or
    // gave pixels of another shape than the header said, leaves the texture
    // without pixels and never drawn, its reason in getDecodeError().
    bool takePendingPixels(bool wait);
    bool hasFailedDecode() const { return !m_decodeError.empty(); }
    const std::string& getDecodeError() const { return m_decodeError; }
    // The textures whose pixels are still to come, oldest first.
    static std::vector<Texture2D*> decodingTextures();

    static const char* formatName(PixelFormat format);
    static PixelFormat formatOf(Image::Format format);

private:
    void dropPendingPixels();

    int m_pixelsWide { 0 };
    int m_pixelsHigh { 0 };
    PixelFormat m_format { PixelFormat::None };
    bool m_hasAlpha { false };
    bool m_antialias { true };
    bool m_mipmaps { false };
    bool m_renderTarget { false };
    std::string m_name;
    std::string m_path;
    TextureCapture m_capture;
    RefPtr<Image> m_image;
    PendingPixels m_pending;
    std::string m_decodeError;
};

} // namespace engine
