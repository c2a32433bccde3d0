#pragma once

#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/ui/Control.h"

#include <string>

namespace engine::ui {

// A horizontal slider: a track, a progress bar that fills it from the left up
// to the value, and a thumb at the value. The content size is the track's,
// positioned by its middle; the progress bar's texture rectangle is cut to
// the filled fraction, (value − minimum) / (maximum − minimum) within 0 and
// 1, and the thumb (the selected one while dragged) sits at that fraction of
// the width. Colour and opacity cascade to the parts, which may also be
// tinted one by one.
class ControlSlider : public Control {
public:
    static ControlSlider* create(Sprite* track, Sprite* progress, Sprite* thumb, Sprite* selectedThumb = nullptr);
    static ControlSlider* create(const std::string& trackFile, const std::string& progressFile,
        const std::string& thumbFile, const std::string& selectedThumbFile = "");

    // Never rounded (a drag may give 0.4; callers round as they need), held
    // within the allowed range. Every set, a drag's included, reports
    // VALUE_CHANGED, even when the value stays.
    void setValue(float value);
    float getValue() const { return m_value; }
    // Also set the allowed range, which may be widened afterwards. A minimum
    // at or above the maximum pushes it to minimum + 1, and a maximum at or
    // below the minimum pulls it to maximum − 1.
    void setMinimumValue(float value);
    float getMinimumValue() const { return m_minimum; }
    void setMaximumValue(float value);
    float getMaximumValue() const { return m_maximum; }
    void setMinimumAllowedValue(float value) { m_minimumAllowed = value; }
    float getMinimumAllowedValue() const { return m_minimumAllowed; }
    void setMaximumAllowedValue(float value) { m_maximumAllowed = value; }
    float getMaximumAllowedValue() const { return m_maximumAllowed; }

    // The value a point of the slider's space stands for.
    float valueForLocation(const Vec2& location) const;

    Sprite* getBackgroundSprite() const { return m_track.get(); }
    Sprite* getProgressSprite() const { return m_progress.get(); }
    Sprite* getThumbSprite() const { return m_thumb.get(); }
    Sprite* getSelectedThumbSprite() const { return m_selectedThumb.get(); }
    // Swaps a part (the new one takes the old one's place).
    void setBackgroundSprite(Sprite* sprite);
    void setProgressSprite(Sprite* sprite);
    void setThumbSprite(Sprite* sprite);
    void setSelectedThumbSprite(Sprite* sprite);

    void setEnabled(bool enabled) override;
    // On the track widened by half the thumb at each end and at least the
    // thumb's height; an enabled, visible slider then follows the finger.
    bool isTouchInside(Touch* touch) const override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    ~ControlSlider() override;

protected:
    ControlSlider() = default;
    bool initWithSprites(Sprite* track, Sprite* progress, Sprite* thumb, Sprite* selectedThumb);
    const char* getDumpKind() const override { return "ControlSlider"; }
    void describe(DumpLine& line) const override;

private:
    void swapPart(RefPtr<Sprite>& slot, Sprite* sprite, int localZOrder);
    void layoutParts();
    void showThumb();

    RefPtr<Sprite> m_track;
    RefPtr<Sprite> m_progress;
    RefPtr<Sprite> m_thumb;
    RefPtr<Sprite> m_selectedThumb;
    // The progress bar's texture rectangle at full length.
    Rect m_progressRect;
    float m_value { 0 };
    float m_minimum { 0 };
    float m_maximum { 1 };
    float m_minimumAllowed { 0 };
    float m_maximumAllowed { 1 };
    bool m_dragging { false };
};

} // namespace engine::ui
