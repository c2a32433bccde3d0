// The frame family: one nine-slice image and its slice geometry each.

#include "ui/Layout.h"

#include "engine/Director.h"
#include "engine/Scale9Sprite.h"

using engine::Rect;
using engine::Scale9Sprite;
using engine::Size;
using engine::Vec2;

namespace {

// A factor that is not above 0 counts as 1, so that setCaptureSize can divide by it without a
// check of its own.
float contentScale()
{
    float factor = engine::Director::getInstance()->getContentScaleFactor();
    return factor > 0 ? factor : 1;
}

// The image at its own size, or, when it cannot be loaded, an empty frame
// whose own size is the image's as the geometry gives it.
Scale9Sprite* makeSliced(const Size& size, const Rect& textureRect, const Rect& capRect, const std::string& image)
{
    Scale9Sprite* frame = Scale9Sprite::create(image, textureRect, capRect);
    // The geometry's size stands in until a loaded sprite gives the real one.
    Size own = textureRect.size;
    if (frame && frame->getSprite())
        own = frame->getSprite()->getContentSize();
    if (!frame)
        frame = Scale9Sprite::create();
    // Width and height fall back separately: a request of (200, 0) for an image 30 points high
    // gives a frame of 200 by 30.
    frame->setContentSize(Size(size.width > 0 ? size.width : own.width, size.height > 0 ? size.height : own.height));
    return frame;
}

// One list, LayoutFrames.inc, is expanded into this table, the row numbers below, the declarations
// in the class and the definitions at the end of the file. A new row there gives a new frame
// everywhere, with nothing else to edit.
constexpr Layout::FrameImage kFrames[] = {
#define VELMORA_LAYOUT_FRAME(name, imageWidth, imageHeight, capX, capY, capWidth, capHeight, image)                    \
    { #name, { imageWidth, imageHeight }, { capX, capY }, { capWidth, capHeight }, image },
#include "ui/LayoutFrames.inc"
#undef VELMORA_LAYOUT_FRAME
};

// Each named frame's row.
enum FrameRow : std::size_t {
// The enumerators count from 0 in the order of the list, which is also the order of kFrames, so
// each k-name is the index of its own row.
#define VELMORA_LAYOUT_FRAME(name, ...) k##name,
#include "ui/LayoutFrames.inc"
#undef VELMORA_LAYOUT_FRAME
};

} // namespace

void Layout::setCaptureSize(
    Rect& textureRect, Rect& capRect, const Size& imageSize, const Vec2& capOrigin, const Size& capSize)
{
    float s = contentScale();
    // At a factor of 2 an image 80 pixels wide becomes a rectangle 40 points wide.
    textureRect = Rect(0, 0, imageSize.width / s, imageSize.height / s);
    capRect = Rect(capOrigin.x / s, capOrigin.y / s, capSize.width / s, capSize.height / s);
}

Scale9Sprite* Layout::makeScale9Sprite(
    const Size& size, const Size& imageSize, const Vec2& capOrigin, const Size& capSize, const std::string& image)
{
    Rect textureRect;
    Rect capRect;
    setCaptureSize(textureRect, capRect, imageSize, capOrigin, capSize);
    return makeSliced(size, textureRect, capRect, image);
}

Scale9Sprite* Layout::makeScale9SpriteSetRect(const Size& size, const Size& imageSize, const Vec2& capOrigin,
    const Size& capSize, const Rect& capRect, const std::string& image)
{
    Rect textureRect;
    Rect unused;
    // Only the texture rectangle is taken from the geometry. The cap insets are the caller's
    // capRect, already in points, and must not be divided by the content scale again.
    setCaptureSize(textureRect, unused, imageSize, capOrigin, capSize);
    return makeSliced(size, textureRect, capRect, image);
}

std::span<const Layout::FrameImage> Layout::getFrameImages()
{
    // The span views a constant array of static lifetime, so callers may keep it.
    return kFrames;
}

Scale9Sprite* Layout::makeFrame(const FrameImage& frame, const Size& size)
{
    return makeScale9Sprite(size, frame.imageSize, frame.capOrigin, frame.capSize, frame.image);
}

// Each expansion defines one named maker, which looks up its row and goes through makeFrame to
// makeScale9Sprite.
#define VELMORA_LAYOUT_FRAME(name, ...)                                                                                \
    Scale9Sprite* Layout::make##name(const Size& size)                                                                 \
    {                                                                                                                  \
        return makeFrame(kFrames[k##name], size);                                                                      \
    }
#include "ui/LayoutFrames.inc"
#undef VELMORA_LAYOUT_FRAME
