#pragma once

#include "ui/TouchSe.h"

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Menu.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
class Scale9Sprite;
class Sprite;
} // namespace engine

// The UI factory: the frames, button plates, tabs, balloons, bars, menu
// items, count badges and name colours every screen is built from, so that
// the whole game shares one look. Static operations only; no state.
//
// The art is drawn for a content scale of 2: image sizes, cap origins and
// cap sizes are in texture pixels and are divided by the engine's content
// scale factor before use. A requested width or height that is not above 0
// takes the image's own size in points.
//
// Threads: main thread only. The background loads of setTextureCacheMulti
// decode on the engine's loader thread; their completions, the shared count
// and the callback run on the main thread.
class Layout final {
public:
    // A label's colours: the text colour, and the colour of its 1-pixel outline.
    struct FontColor {
        engine::Color4B text;
        engine::Color4B outline;
    };

    // --- Nine-slice frames ---
    // Size in points; image size, cap origin and cap size in texture pixels.
    // An image that cannot be loaded gives an empty frame of the size, so
    // that no screen is left without its node.
    static engine::Scale9Sprite* makeScale9Sprite(const engine::Size& size, const engine::Size& imageSize,
        const engine::Vec2& capOrigin, const engine::Size& capSize, const std::string& image);
    // The same with the cap-inset rectangle given in points.
    static engine::Scale9Sprite* makeScale9SpriteSetRect(const engine::Size& size, const engine::Size& imageSize,
        const engine::Vec2& capOrigin, const engine::Size& capSize, const engine::Rect& capRect,
        const std::string& image);
    // The texture and cap-inset rectangles, in points, of the geometry.
    static void setCaptureSize(engine::Rect& textureRect, engine::Rect& capRect, const engine::Size& imageSize,
        const engine::Vec2& capOrigin, const engine::Size& capSize);

    // One row of the frame table (LayoutFrames.inc), geometry in texture pixels.
    struct FrameImage {
        const char* name;
        engine::Size imageSize;
        engine::Vec2 capOrigin;
        engine::Size capSize;
        const char* image;
    };
    // The rows, in table order.
    static std::span<const FrameImage> getFrameImages();
    // `makeScale9Sprite` over one row.
    static engine::Scale9Sprite* makeFrame(const FrameImage& frame, const engine::Size& size);
    // The named frames: one `make<Name>(size)` per row (makeYellowBtn, makePopupFrame, ...).
#define VELMORA_LAYOUT_FRAME(name, ...) static engine::Scale9Sprite* make##name(const engine::Size& size);
#include "ui/LayoutFrames.inc"
#undef VELMORA_LAYOUT_FRAME

    // --- Menu items ---
    // Items of a normal image, a pressed copy of it grown around its centre
    // and an optional disabled image; the callback gets the item, and the
    // touch sound follows it.
    using Callback = engine::MenuItem::Callback;
    // The normal sprite is tagged 1, the pressed copy (1.2) 2.
    static engine::MenuItemSprite* createMenuItemSpriteScale(
        engine::Sprite* normal, const Callback& callback, TouchSe sound);
    static engine::MenuItemSprite* createMenuItemSpriteScale(
        engine::Sprite* normal, engine::Sprite* disabled, const Callback& callback, TouchSe sound);
    // The pressed copy at the scale when the flag is set, else at 1.
    static engine::MenuItemSprite* createMenuItemSpriteScale(
        const std::string& image, const Callback& callback, bool scaleFlg, float scale, TouchSe sound);
    static engine::MenuItemSprite* createMenuItemSpriteScale(const std::string& image, const std::string& disabledImage,
        const Callback& callback, bool scaleFlg, TouchSe sound);
    // New normal image and its copy as the pressed one (1.2 with the flag).
    static engine::MenuItemSprite* changeMenuItemSpriteScale(
        engine::MenuItemSprite* item, engine::Sprite* sprite, bool scaleFlg);
    static engine::MenuItemSprite* changeMenuItemSpriteScale(
        engine::MenuItemSprite* item, const std::string& image, bool scaleFlg);
    // The pressed image rebuilt from the normal one, at 1.2 across and -1.2
    // down (mirrored top to bottom).
    static void updateMenuItemSelectedSpriteScale(engine::MenuItemSprite* item);

    // Items whose normal image is the node rendered into a sprite, so that a
    // composite button scales as one picture. Tags 1 and 2 as above.
    static engine::MenuItemSprite* createMenuItemSpriteRenderScale(
        engine::Node* node, const Callback& callback, bool scaleFlg, float scale, TouchSe sound);
    static engine::MenuItemSprite* createMenuItemSpriteRenderScale(
        engine::Node* node, engine::Node* disabled, const Callback& callback, TouchSe sound);
    // Rendered with extra room, the pressed copy scaled by the two factors.
    static engine::MenuItemSprite* createMenuItemSpriteRenderScale(engine::Node* node, const Callback& callback,
        float extraWidth, float extraHeight, float pressedScaleX, float pressedScaleY, TouchSe sound);
    static void changeMenuItemSpriteRemderScale(engine::MenuItemSprite* item, engine::Sprite* sprite, bool scaleFlg);
    static void updateMenuItemSelectedSpriteRenderScale(engine::MenuItemSprite* item);

    // --- The popup frame's buttons ---
    static engine::Node* createYesButton(const std::string& caption, const Callback& callback, bool arrow);
    // With the back-key flag, a handler of priority 0 that presses this
    // button is added to it switched off: whoever enables it later gives the
    // back key to the button.
    static engine::Node* createNoButton(
        const std::string& caption, const Callback& callback, bool backKeyFlg, bool arrow);

    // --- Badges, colours, positions ---
    // The count badge, showing at most 99; nullptr for 0.
    static engine::Sprite* createNumIcon(std::uint8_t count);
    static engine::Sprite* makeEmphaisIcon(std::uint32_t count);
    static FontColor getOwnColor();
    static FontColor getOtherColor();
    static FontColor getTeamColor();
    static FontColor getTabTextColor();
    // The world position of the centre of the node's content box (scale and
    // rotation do not enter the correction from the anchor).
    static engine::Vec2 getGlobalPos(const engine::Node* node);

    // --- Node trees ---
    // The picture, or an empty sprite when it cannot be loaded, so that a
    // screen keeps its node.
    static engine::Sprite* createSpriteOrEmpty(const std::string& file);
    // The node drawn into a texture of the size (in points), as a new sprite.
    // The node keeps its parent; it is only drawn once more.
    static engine::Sprite* makeRenderSprite(engine::Node* node, const engine::Size& size);
    // At the node's scaled size raised to whole points.
    static engine::Sprite* makeRenderSprite(engine::Node* node);
    // At the node's scaled size plus the extra room.
    static engine::Sprite* makeRenderSprite(engine::Node* node, float extraWidth, float extraHeight);
    // The node's outline filled with the image's colour at the opacity.
    static engine::Sprite* makeMask(const std::string& image, engine::Node* node, std::uint8_t opacity);
    static engine::Sprite* makeMaskBlack(engine::Node* node, std::uint8_t opacity);
    static engine::Sprite* makeMaskWhite(engine::Node* node, std::uint8_t opacity);
    static engine::Sprite* makeMaskRed(engine::Node* node, std::uint8_t opacity);
    // The function on the node, then depth first on every descendant (each
    // child kept alive while visited). An empty function does nothing.
    static void nodeChildrenRunFunc(engine::Node* node, const std::function<void(engine::Node*)>& function);
    // Lifts the tree to z, keeping its drawing order: each visited node gets
    // 0.001 more than the one before (z itself stays 0 throughout).
    static void setGlobalZorderAllChildren(engine::Node* node, float z);
    static void setCascadeOpacityEnabledAllChildren(engine::Node* node, bool enabled);
    // Adds the images to the texture cache: at once without a callback, in
    // the background with one (called once, on the main thread, after the
    // last load has finished or failed; at once for an empty list).
    static void setTextureCacheMulti(const std::vector<std::string>& paths, const std::function<void()>& done);
    // Starts the images loading in the background with nobody to call back,
    // for a screen built a few frames later, which then finds them cached.
    static void loadTextureCacheAhead(const std::vector<std::string>& paths);

    // --- Labels, numbers and information views ---
    // How a number whose digits overlap sits in its box: the overlap taken
    // from each digit's right, or every digit shifted left by half of it.
    enum class MinusFlg : std::uint8_t { Right = 1, Centre = 2 };
    // The current avatar's stones: the whole paid-stone count and the part
    // bought with money. The avatar feature installs it; none reads zeros.
    struct StonePoints {
        std::int32_t point { 0 };
        std::int32_t purchasePoint { 0 };
    };
    static void setStoneSource(std::function<StonePoints()> source);

    // In the game font, aligned left and top.
    static engine::Label* createDefaultLabel(const std::string& text, float fontSize, const engine::Size& dimensions);
    static engine::Label* createDefaultLabel(const std::string& text, float fontSize);
    // A label's line height in the points nodes are placed in (the label
    // keeps it in the pixels of the font it draws with).
    static float lineHeightInPoints(const engine::Label& label);
    // From a strip of the ten digits side by side; below 1 shows one 0.
    static engine::Node* makeNumLayer(const std::string& strip, std::int64_t value, float overlap, MinusFlg flg);
    static engine::Node* makeNumCommaLayer(
        const std::string& strip, const std::string& comma, std::int64_t value, float overlap, MinusFlg flg);
    static engine::Node* makeWhiteNavyNum(std::int64_t value, bool commaFlg, float overlap, MinusFlg flg);
    // One file per digit, named by a format with "%d".
    static engine::Node* makeNumLayerSplitFile(const std::string& format, std::int64_t value, float overlap, MinusFlg flg);
    // a - b with its sign; the inverted flag is for values where less is better.
    static engine::Label* makeComparisonNumber(std::int32_t a, std::int32_t b, float fontSize, bool invertedFlg);
    static engine::Node* makeSelectSprite(std::int8_t number, const engine::Size& size);
    static engine::Node* makeBrownDashedLine(float width);
    static engine::Node* makeBalloonAnim(const engine::Size& size);
    static engine::Node* makeWhiteFrameGrayTimeNode(const std::string& text, float fontSize);
    static engine::Node* createContentsView(engine::Label* title, engine::Label* text, engine::Node* node);
    static engine::Node* createContentsView(const std::string& title, const std::string& text, engine::Node* node);
    static engine::Node* createContentsView(const std::string& text, engine::Node* node);
    static engine::Node* createAdjustmentView(std::int32_t before, std::int32_t after, engine::Node* node);
    static engine::Node* createAdjustmentView(std::int32_t before, std::int32_t after, const std::string& image);
    static engine::Node* createAdjustmentPointView(std::int32_t freePoint, std::int32_t paidPoint, std::int32_t cost, bool freeFirstFlg);
    static engine::Node* createAdjustmentPointView(std::int32_t cost, bool freeFirstFlg);
    static engine::Node* createNowPointView();
    // nullptr without labels; callers anchor them at the middle of their bottom edge.
    static engine::Node* createStoneWarninngBase(const std::vector<engine::Label*>& labels);
    static engine::Node* createStoneWarningBuy();
    static engine::Node* createStoneWarningAvatarChange(bool newAvatarFlg);

private:
    Layout() = delete;
};
