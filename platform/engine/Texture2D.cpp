/*
 * Keeps a texture's size, format and name, and takes over its pixels either at once from an image
 * or later from a decode on another thread. A texture waiting for pixels holds a valid m_pending
 * and stands in the shared list behind decoding(); both are set in setPendingPixels and undone in
 * dropPendingPixels, so they always agree. takePendingPixels ends the wait with either an image or
 * an error text. An init drops any earlier wait, so pending pixels must be set after it.
 */
#include "engine/Texture2D.h"

#include "engine/Director.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {

// The textures whose pixels are still to come, in the order they were made.
std::vector<Texture2D*>& decoding()
{
    // Holds plain pointers without owning the textures, which is why the destructor must take its
    // own entry out. No lock guards the list.
    static std::vector<Texture2D*> textures;
    return textures;
}

} // namespace

float contentScaleFactor()
{
    if (!Director::hasInstance())
        return 1;
    float scale = Director::getInstance()->getContentScaleFactor();
    // getContentSize divides by this value, so a factor of 0 must not get through.
    return scale > 0 ? scale : 1;
}

Texture2D::~Texture2D() { dropPendingPixels(); }

void Texture2D::dropPendingPixels()
{
    if (!m_pending.valid())
        return;
    m_pending = {};
    std::vector<Texture2D*>& textures = decoding();
    // A valid m_pending means the texture is in the list, so find succeeds; erase must not be
    // given end().
    textures.erase(std::find(textures.begin(), textures.end(), this));
}

void Texture2D::setPendingPixels(PendingPixels pixels)
{
    // Removes an earlier entry first, so a texture is listed once at most and moves to the end
    // with its new decode.
    dropPendingPixels();
    m_decodeError.clear();
    if (!pixels.valid())
        return;
    m_pending = std::move(pixels);
    decoding().push_back(this);
}

bool Texture2D::takePendingPixels(bool wait)
{
    if (!m_pending.valid())
        return true;
    // A wait of zero seconds only asks whether the result is there; with `wait` set, get() below
    // blocks until it is.
    if (!wait && m_pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    // This copy of the pointer keeps the image alive when dropPendingPixels lets go of the future.
    const std::shared_ptr<Image> image = m_pending.get();
    dropPendingPixels();
    // From here on true means that the wait is over, not that there are pixels: callers have to
    // ask hasFailedDecode().
    if (!image || !image->hasPixels()) {
        m_decodeError = image && !image->getError().empty() ? image->getError() : "not decoded (" + m_path + ")";
        return true;
    }
    if (image->getWidth() != m_pixelsWide || image->getHeight() != m_pixelsHigh || formatOf(image->getFormat()) != m_format) {
        // Sprites were sized by the header: pixels of another shape would not fit them.
        m_decodeError = "the file changed while it was decoded (" + m_path + ")";
        return true;
    }
    // Nobody else holds the decoder's image: its pixels move over.
    auto* pixels = new Image(std::move(*image));
    m_image = pixels;
    pixels->release();
    return true;
}

// Returns a copy, so a caller can loop over it while takePendingPixels removes entries from the
// list itself.
std::vector<Texture2D*> Texture2D::decodingTextures() { return decoding(); }

Texture2D* Texture2D::createWithImage(Image* image, const std::string& name)
{
    auto* texture = new Texture2D();
    return autoreleaseIfInitialised(texture, texture->initWithImage(image, name));
}

Texture2D::PixelFormat Texture2D::formatOf(Image::Format format)
{
    switch (format) {
    case Image::Format::RGBA8888: return PixelFormat::RGBA8888;
    case Image::Format::RGB888: return PixelFormat::RGB888;
    case Image::Format::AI88: return PixelFormat::AI88;
    case Image::Format::I8: return PixelFormat::I8;
    case Image::Format::Pvr: return PixelFormat::Pvr;
    case Image::Format::Jpeg: return PixelFormat::Jpeg;
    case Image::Format::None: break;
    }
    return PixelFormat::None;
}

const char* Texture2D::formatName(PixelFormat format)
{
    switch (format) {
    case PixelFormat::None: return "none";
    case PixelFormat::RGBA8888: return "RGBA8888";
    case PixelFormat::RGB888: return "RGB888";
    case PixelFormat::AI88: return "AI88";
    case PixelFormat::I8: return "I8";
    case PixelFormat::Pvr: return "PVR";
    case PixelFormat::Jpeg: return "JPEG";
    case PixelFormat::Depth24Stencil8: return "D24S8";
    }
    return "none";
}

bool Texture2D::initWithImage(Image* image, const std::string& name)
{
    if (!image || !image->isValid())
        return false;
    // A copy: images are often kept on the stack by whoever decoded them.
    return initWithImage(Image(*image), name);
}

bool Texture2D::initWithImage(Image&& image, const std::string& name)
{
    if (!image.isValid())
        return false;
    // The image's properties are read before its contents are moved away further down.
    m_pixelsWide = image.getWidth();
    m_pixelsHigh = image.getHeight();
    m_format = formatOf(image.getFormat());
    // PVR sheets are taken to have alpha: they are sprite sheets.
    m_hasAlpha = image.hasAlpha() || image.getFormat() == Image::Format::Pvr;
    m_path = image.getFilePath();
    m_name = name.empty() ? m_path : name;
    m_renderTarget = false;
    m_capture = {};
    m_image = nullptr;
    setPendingPixels({});
    // An image read from a header alone is valid but has no pixels; m_image then stays null until
    // a decode delivers them.
    if (image.hasPixels()) {
        auto* pixels = new Image(std::move(image));
        m_image = pixels;
        pixels->release();
    }
    return true;
}

bool Texture2D::initWithSize(int pixelsWide, int pixelsHigh, PixelFormat format, const std::string& name)
{
    // Checked before a member is touched, so a refused size leaves the texture as it was.
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > Image::kMaxDimension || pixelsHigh > Image::kMaxDimension)
        return false;
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    m_format = format;
    m_hasAlpha = format == PixelFormat::RGBA8888 || format == PixelFormat::AI88 || format == PixelFormat::Pvr;
    m_path.clear();
    m_name = name;
    m_image = nullptr;
    setPendingPixels({});
    return true;
}

Size Texture2D::getContentSize() const
{
    // At a factor of 2, a texture 200 pixels wide is 100 points wide.
    float scale = contentScaleFactor();
    return { float(m_pixelsWide) / scale, float(m_pixelsHigh) / scale };
}

bool Texture2D::hasAlpha() const
{
    return m_hasAlpha;
}

} // namespace engine
