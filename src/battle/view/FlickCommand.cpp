/*
 * Turns one touch into a single direction bit. The touch's start stores the reference point and
 * the long-touch callback sets m_recognized. From then on each move turns the finger's offset from
 * that point into one of eight sectors and reports a change of direction. Lifting runs the flick
 * hook and then closes the recognition, while a cancel only closes it. Both end in notRecognize,
 * so no state is left over for the next touch.
 */
#include "battle/view/FlickCommand.h"

#include "engine/Touch.h"

#include <cmath>
#include <numbers>

namespace {

// Sector index → direction bit, counter-clockwise from the right.
constexpr std::uint8_t kSectorBits[8] = { FlickCommand::Right, FlickCommand::UpRight, FlickCommand::Up,
    FlickCommand::UpLeft, FlickCommand::Left, FlickCommand::DownLeft, FlickCommand::Down, FlickCommand::DownRight };

} // namespace

bool FlickCommand::init(std::uint8_t mask)
{
    if (!engine::Node::init())
        return false;
    m_recognizeDirection = mask;
    m_recognized = false;
    m_startPoint = engine::Vec2::ZERO;
    m_direction = 0;
    TouchComplex::Init(this);
    setLongTouchTime(kRecognizeTime);
    enableTouch(this, this, false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

std::uint8_t FlickCommand::getDirection(std::uint16_t angle) const
{
    const int q = angle / 90;
    const int r = angle % 90;
    // Each quadrant is cut at 20 and 70 degrees, so a diagonal spans 50 degrees and a straight
    // direction 40. At 100 degrees q is 1 and r is 10, which gives sector 2, Up. At 350 degrees q
    // is 3 and r is 80, which gives 8 and wraps to 0, Right.
    const int s = r < 20 ? 0 : (r < 70 ? 1 : 2);
    int sector = (2 * q + s) % 8;
    if ((kSectorBits[sector] & m_recognizeDirection) != 0)
        return kSectorBits[sector];
    // A straight sector has its middle at r = 0 and a diagonal at r = 45; at or past it the angle
    // leans counter-clockwise. With Up disabled, 100 degrees goes to UpLeft and 80 degrees to
    // UpRight. Adding 7 is one step back modulo 8 without a negative index.
    const bool counterClockwise = r < 20 || (r >= 45 && r < 70);
    sector = (sector + (counterClockwise ? 1 : 7)) % 8;
    return kSectorBits[sector];
}

void FlickCommand::notRecognize()
{
    m_recognized = false;
    m_startPoint = engine::Vec2::ZERO;
    m_direction = 0;
}

void FlickCommand::setTouchEnabled(bool enabled)
{
    setEnabled(enabled);
    if (!enabled)
        notRecognize();
}

bool FlickCommand::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // The recogniser's own test first: a touch off the node starts no long press.
    const bool accepted = isTouch(touch, event) && TouchComplex::onTouchBegan(touch, event);
    m_recognized = false;
    m_startPoint = touch->getLocation();
    m_direction = 0;
    return accepted;
}

void FlickCommand::onTouchLong(engine::Touch* touch, engine::Event*)
{
    m_recognized = true;
    callbackRecognize(touch != nullptr ? touch->getLocation() : m_startPoint);
    // Moves before recognition are ignored, so after a plain long press this first report is 0, no
    // direction.
    callbackRecognizeDirection(m_direction);
}

void FlickCommand::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    // Replaces the gesture mix-in's own move handling: a moving finger keeps
    // its long press, which recognises it.
    if (!m_recognized)
        return;
    const std::uint8_t before = m_direction;
    const engine::Vec2 location = touch->getLocation();
    // Measured from where the touch began, not from where it was recognised, so drift during the
    // long press counts from the next move on.
    const float dx = location.x - m_startPoint.x;
    const float dy = location.y - m_startPoint.y;
    if (std::sqrt(dx * dx + dy * dy) > kFlickDistance) {
        double radians = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
        // atan2 answers from -pi to pi; a full turn is added to negatives because the cast below
        // needs a non-negative number. Straight down, -90 degrees, becomes 270 and so sector 6.
        if (radians < 0)
            radians += 2 * std::numbers::pi;
        const auto degrees = static_cast<std::uint16_t>(std::floor(radians * 360 / (2 * std::numbers::pi)));
        m_direction = getDirection(degrees);
    } else {
        m_direction = 0;
    }
    if (m_direction != before)
        callbackRecognizeDirection(m_direction);
}

void FlickCommand::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    TouchComplex::onTouchEnded(touch, event);
    if (m_recognized) {
        // getDirection may answer a disabled neighbour, so the mask is tested once more; such a
        // flick runs no hook but still ends the recognition.
        if ((m_direction & m_recognizeDirection) != 0)
            runFlickHook(m_direction);
        callbackRecognizeEnd();
    }
    // Reset last, so that isRecognized still holds inside the callbacks above.
    notRecognize();
}

void FlickCommand::onTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    // A cancelled touch commands nothing, but what its recognition opened closes.
    TouchComplex::onTouchCancelled(touch, event);
    if (m_recognized)
        callbackRecognizeEnd();
    notRecognize();
}

void FlickCommand::runFlickHook(std::uint8_t direction)
{
    switch (direction) {
    case Up:
        callbackFlickUp();
        break;
    case Down:
        callbackFlickDown();
        break;
    case Left:
        callbackFlickLeft();
        break;
    case Right:
        callbackFlickRight();
        break;
    case UpLeft:
        callbackFlickUpLeft();
        break;
    case DownLeft:
        callbackFlickDownLeft();
        break;
    case UpRight:
        callbackFlickUpRight();
        break;
    case DownRight:
        callbackFlickDownRight();
        break;
    default:
        break;
    }
}
