/*
 * A palette of compile-time constants: each colour is written once as three 0 to 255 channels, and
 * the opaque 4-byte form is derived from it. PopupBase, PopViewScene, PopViewReportLayer and
 * PartyEntryLayer take their text, outline and tint colours from here, so a changed value shows in
 * each place that uses the name.
 */
#pragma once

#include "engine/Color.h"

// The fixed table of named colours the UI refers to, each as a 3-byte colour
// and as a 4-byte colour with alpha 255.
struct NamedColor final {
    static constexpr engine::Color3B WHITE { 255, 255, 255 };
    static constexpr engine::Color3B YELLOW { 255, 255, 0 };
    static constexpr engine::Color3B GREEN { 0, 255, 0 };
    static constexpr engine::Color3B BLUE { 0, 0, 255 };
    static constexpr engine::Color3B RED { 255, 0, 0 };
    static constexpr engine::Color3B MAGENTA { 255, 0, 255 };
    static constexpr engine::Color3B BLACK { 0, 0, 0 };
    static constexpr engine::Color3B ORANGE { 255, 127, 0 };
    // PopupBase tints a disabled yes button with this and goes back to WHITE when it is enabled.
    static constexpr engine::Color3B GRAY { 166, 166, 166 };
    static constexpr engine::Color3B PINK { 247, 64, 188 };
    static constexpr engine::Color3B SKYBLUE { 0, 242, 255 };
    static constexpr engine::Color3B BROWN { 144, 84, 0 };
    static constexpr engine::Color3B DEEPGRAY { 61, 52, 46 };
    // The outline of the popups' no button; DEEPBLUE is that of yes and DEEPGREEN that of close.
    static constexpr engine::Color3B DEEPYELLOW { 112, 42, 0 };
    static constexpr engine::Color3B DEEPBLUE { 0, 120, 144 };
    static constexpr engine::Color3B DEEPRED { 100, 20, 0 };
    static constexpr engine::Color3B DEEPGREEN { 4, 100, 0 };
    static constexpr engine::Color3B DEEPPURPLE { 102, 28, 168 };
    static constexpr engine::Color3B DEEPBROWN { 183, 90, 0 };

    // The opaque forms must stay below the 3-byte ones, as a constant has to be declared before
    // another is built from it. PINK_4B, for example, comes out as 247, 64, 188, 255.
    static constexpr engine::Color4B WHITE_4B { WHITE, 255 };
    static constexpr engine::Color4B YELLOW_4B { YELLOW, 255 };
    static constexpr engine::Color4B GREEN_4B { GREEN, 255 };
    static constexpr engine::Color4B BLUE_4B { BLUE, 255 };
    static constexpr engine::Color4B RED_4B { RED, 255 };
    static constexpr engine::Color4B MAGENTA_4B { MAGENTA, 255 };
    static constexpr engine::Color4B BLACK_4B { BLACK, 255 };
    static constexpr engine::Color4B ORANGE_4B { ORANGE, 255 };
    static constexpr engine::Color4B GRAY_4B { GRAY, 255 };
    static constexpr engine::Color4B PINK_4B { PINK, 255 };
    static constexpr engine::Color4B SKYBLUE_4B { SKYBLUE, 255 };
    static constexpr engine::Color4B BROWN_4B { BROWN, 255 };
    static constexpr engine::Color4B DEEPGRAY_4B { DEEPGRAY, 255 };
    static constexpr engine::Color4B DEEPYELLOW_4B { DEEPYELLOW, 255 };
    static constexpr engine::Color4B DEEPBLUE_4B { DEEPBLUE, 255 };
    static constexpr engine::Color4B DEEPRED_4B { DEEPRED, 255 };
    static constexpr engine::Color4B DEEPGREEN_4B { DEEPGREEN, 255 };
    static constexpr engine::Color4B DEEPPURPLE_4B { DEEPPURPLE, 255 };
    static constexpr engine::Color4B DEEPBROWN_4B { DEEPBROWN, 255 };

    // The members are all static, so no object is needed to read them.
    NamedColor() = delete;
};
