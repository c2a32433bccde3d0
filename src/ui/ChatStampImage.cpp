/*
 * Routes stamp requests through one replaceable function shared by the whole program.
 */
#include "ui/ChatStampImage.h"

#include "engine/Sprite.h"

#include <utility>

namespace {

ChatStampImage::Source& source()
{
    // Built on first use, so setSource works even while other files' statics are being
    // initialised.
    static ChatStampImage::Source s_source;
    return s_source;
}

} // namespace

void ChatStampImage::setSource(Source value)
{
    source() = std::move(value);
}

engine::Sprite* ChatStampImage::getStampImg(std::uint32_t stampId)
{
    if (source()) {
        if (engine::Sprite* stamp = source()(stampId))
            return stamp;
    }
    engine::Sprite* blank = engine::Sprite::create();
    blank->setTextureRect(engine::Rect(0, 0, 67, 67));
    return blank;
}
