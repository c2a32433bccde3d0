/*
 * Each factory makes an empty balloon, initialises it with its own kind of content and passes it
 * through a helper that starts the opening; a failed creation or initialisation comes out as null.
 */
#include "room/screens/RoomChatBalloon.h"

#include "ui/CommentBalloon.h"

namespace {

CommentBalloon* opened(CommentBalloon* balloon)
{
    if (balloon)
        balloon->playOpen();
    return balloon;
}

} // namespace

CommentBalloon* RoomChatBalloon::create(const std::string& text)
{
    CommentBalloon* balloon = CommentBalloon::createEmpty();
    return opened(balloon && balloon->init(CommentBalloon::WhiteOther, text, 1.0f) ? balloon : nullptr);
}

CommentBalloon* RoomChatBalloon::create(std::uint32_t stampId)
{
    CommentBalloon* balloon = CommentBalloon::createEmpty();
    return opened(balloon && balloon->init(CommentBalloon::WhiteOther, stampId, 0.7f) ? balloon : nullptr);
}
