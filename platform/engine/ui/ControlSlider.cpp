/*
 * Shows a value as a cut progress bar and a thumb on a track, and turns drags into values. Touches
 * and changes of the limits end in setValue, which clamps, lays out the parts and sends
 * VALUE_CHANGED. layoutParts works from the stored value, limits and uncut progress rect, so it
 * has to run after any of them changes. m_dragging decides whether moves count and which thumb
 * shows.
 */
#include "engine/ui/ControlSlider.h"

#include "engine/DumpLine.h"
#include "engine/Touch.h"

#include <algorithm>

namespace engine::ui {

namespace {
constexpr int kTrackZ = 0;
constexpr int kProgressZ = 1;
constexpr int kThumbZ = 2;
} // namespace

ControlSlider* ControlSlider::create(Sprite* track, Sprite* progress, Sprite* thumb, Sprite* selectedThumb)
{
    if (!track || !progress || !thumb)
        return nullptr;
    auto* slider = new ControlSlider();
    return autoreleaseIfInitialised(slider, slider->initWithSprites(track, progress, thumb, selectedThumb));
}

ControlSlider* ControlSlider::create(const std::string& trackFile, const std::string& progressFile,
    const std::string& thumbFile, const std::string& selectedThumbFile)
{
    Sprite* selected = selectedThumbFile.empty() ? nullptr : Sprite::create(selectedThumbFile);
    // A null track, progress or thumb is refused by the other create; only the selected thumb is
    // optional.
    return create(Sprite::create(trackFile), Sprite::create(progressFile), Sprite::create(thumbFile), selected);
}

ControlSlider::~ControlSlider() = default;

bool ControlSlider::initWithSprites(Sprite* track, Sprite* progress, Sprite* thumb, Sprite* selectedThumb)
{
    if (!Control::init())
        return false;
    swapPart(m_track, track, kTrackZ);
    swapPart(m_progress, progress, kProgressZ);
    // The full rect has to be read before layoutParts, which cuts the sprite's own rect down to
    // the value.
    m_progressRect = progress->getTextureRect();
    swapPart(m_thumb, thumb, kThumbZ);
    if (selectedThumb)
        swapPart(m_selectedThumb, selectedThumb, kThumbZ);
    layoutParts();
    return true;
}

void ControlSlider::swapPart(RefPtr<Sprite>& slot, Sprite* sprite, int localZOrder)
{
    if (slot == sprite)
        return;
    if (slot) {
        // The replacement takes over the old sprite's z order, so an order changed since creation
        // is kept over the default passed in.
        localZOrder = slot->getLocalZOrder();
        slot->removeFromParentAndCleanup(true);
    }
    // The slot takes its reference first, so that leaving its former parent below cannot free the
    // sprite. That removal skips the cleanup, as the sprite goes on being used here.
    slot = sprite;
    if (sprite) {
        if (sprite->getParent())
            sprite->removeFromParentAndCleanup(false);
        addChild(sprite, localZOrder);
    }
}

void ControlSlider::setBackgroundSprite(Sprite* sprite)
{
    if (!sprite)
        return;
    swapPart(m_track, sprite, kTrackZ);
    layoutParts();
}

void ControlSlider::setProgressSprite(Sprite* sprite)
{
    if (!sprite)
        return;
    swapPart(m_progress, sprite, kProgressZ);
    m_progressRect = sprite->getTextureRect();
    layoutParts();
}

void ControlSlider::setThumbSprite(Sprite* sprite)
{
    if (!sprite)
        return;
    swapPart(m_thumb, sprite, kThumbZ);
    layoutParts();
}

void ControlSlider::setSelectedThumbSprite(Sprite* sprite)
{
    // Null is accepted here, unlike for the other parts: it removes the selected thumb, and the
    // plain one then shows during drags too.
    swapPart(m_selectedThumb, sprite, kThumbZ);
    layoutParts();
}

void ControlSlider::layoutParts()
{
    if (!m_track || !m_progress || !m_thumb)
        return;
    Size track = m_track->getContentSize();
    setContentSize(track);
    float range = m_maximum - m_minimum;
    // With limits 0 and 10, a value of 2.5 gives 0.25: on a track 200 wide the thumb stands at x
    // 50, and a progress rect 120 wide is cut to 30. The clamp keeps the thumb on the track when
    // the value lies outside the limits.
    float fraction = range != 0 ? std::clamp((m_value - m_minimum) / range, 0.0f, 1.0f) : 0;
    float middle = track.height / 2;

    m_track->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_track->setPosition(track.width / 2, middle);

    // Starts from the stored full rect each time; cutting the sprite's current rect would shrink
    // it further with every layout.
    Rect cut = m_progressRect;
    cut.size.width = m_progressRect.size.width * fraction;
    m_progress->setTextureRect(cut);
    m_progress->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    m_progress->setPosition(0, middle);

    Vec2 thumbAt(track.width * fraction, middle);
    m_thumb->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_thumb->setPosition(thumbAt);
    if (m_selectedThumb) {
        m_selectedThumb->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        m_selectedThumb->setPosition(thumbAt);
    }
    showThumb();
}

void ControlSlider::showThumb()
{
    bool selected = m_dragging && m_selectedThumb;
    m_thumb->setVisible(!selected);
    if (m_selectedThumb)
        m_selectedThumb->setVisible(selected);
}

void ControlSlider::setValue(float value)
{
    // The allowed limits may be in either order, and std::clamp needs the lower one first.
    float low = std::min(m_minimumAllowed, m_maximumAllowed);
    float high = std::max(m_minimumAllowed, m_maximumAllowed);
    m_value = std::clamp(value, low, high);
    layoutParts();
    // Sent on every call, even when the value stays the same.
    sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

void ControlSlider::setMinimumValue(float value)
{
    m_minimum = value;
    m_minimumAllowed = value;
    // Keeps the range from being empty or reversed. With limits 0 and 1, a minimum of 5 moves the
    // maximum and its allowed limit to 6, and the value is then clamped to 5.
    if (m_minimum >= m_maximum) {
        m_maximum = m_minimum + 1;
        m_maximumAllowed = std::max(m_maximumAllowed, m_maximum);
    }
    setValue(m_value);
}

void ControlSlider::setMaximumValue(float value)
{
    m_maximum = value;
    m_maximumAllowed = value;
    // The mirror case: with limits 0 and 1, a maximum of -3 moves the minimum and its allowed
    // limit to -4.
    if (m_maximum <= m_minimum) {
        m_minimum = m_maximum - 1;
        m_minimumAllowed = std::min(m_minimumAllowed, m_minimum);
    }
    setValue(m_value);
}

float ControlSlider::valueForLocation(const Vec2& location) const
{
    float width = getContentSize().width;
    // The touch area reaches past both ends of the track, so positions there count as the nearest
    // end.
    float fraction = width > 0 ? std::clamp(location.x / width, 0.0f, 1.0f) : 0;
    float value = m_minimum + fraction * (m_maximum - m_minimum);
    float low = std::min(m_minimumAllowed, m_maximumAllowed);
    float high = std::max(m_minimumAllowed, m_maximumAllowed);
    return std::clamp(value, low, high);
}

void ControlSlider::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    // Ends a drag under way. Later moves and the release of that touch are then dropped by their
    // m_dragging checks, and the value stays where it was.
    if (!enabled && m_dragging) {
        m_dragging = false;
        setSelected(false);
        showThumb();
    }
}

bool ControlSlider::isTouchInside(Touch* touch) const
{
    Vec2 local = convertToNodeSpace(touch->getLocation());
    Size size = getContentSize();
    Size thumb = m_thumb ? m_thumb->getContentSize() : Size::ZERO;
    float height = std::max(size.height, thumb.height);
    // The thumb overhangs the track by half its width at either end. A 200x10 track with a 30x40
    // thumb accepts x from -15 to 215 and y from -15 to 25.
    Rect area(-thumb.width / 2, (size.height - height) / 2, size.width + thumb.width, height);
    return area.containsPoint(local);
}

bool ControlSlider::onTouchBegan(Touch* touch, Event*)
{
    if (!isEnabled() || !isAncestorsVisible() || !isTouchInside(touch))
        return false;
    // Handlers called from setValue may release the slider; this holds it until the method
    // returns.
    RefPtr<ControlSlider> keep(this);
    m_dragging = true;
    setSelected(true);
    setValue(valueForLocation(getTouchLocation(touch)));
    return true;
}

void ControlSlider::onTouchMoved(Touch* touch, Event*)
{
    if (!m_dragging)
        return;
    RefPtr<ControlSlider> keep(this);
    setValue(valueForLocation(getTouchLocation(touch)));
}

void ControlSlider::onTouchEnded(Touch* touch, Event*)
{
    if (!m_dragging)
        return;
    RefPtr<ControlSlider> keep(this);
    // Cleared before setValue, so its layout brings back the plain thumb and handlers already see
    // the slider unselected.
    m_dragging = false;
    setSelected(false);
    setValue(valueForLocation(getTouchLocation(touch)));
}

void ControlSlider::onTouchCancelled(Touch*, Event*)
{
    // The value reached so far is kept and no event is sent. As setValue is not called, the thumb
    // has to be switched back here.
    m_dragging = false;
    setSelected(false);
    if (m_thumb)
        showThumb();
}

void ControlSlider::describe(DumpLine& line) const
{
    Control::describe(line);
    line.add("value", m_value);
    line.add("min", m_minimum);
    line.add("max", m_maximum);
    if (m_minimumAllowed != m_minimum)
        line.add("minAllowed", m_minimumAllowed);
    if (m_maximumAllowed != m_maximum)
        line.add("maxAllowed", m_maximumAllowed);
}

} // namespace engine::ui
