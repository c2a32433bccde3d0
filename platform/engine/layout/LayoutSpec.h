#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The parsed content of a layout file (".csb"), in the format that README.md
// beside this header describes. Parsing checks the whole document and either
// answers a complete, valid tree or nothing, so the loader never builds half
// a layout.
namespace engine::layout {

// Limits of the format; a document over any of them is refused.
inline constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
inline constexpr int kMaxDepth = 64; // the root node is at depth 1
inline constexpr int kMaxNodes = 20000;
inline constexpr float kMaxCoordinate = 1000000;
inline constexpr float kMaxSize = 100000;
inline constexpr float kMaxScale = 1000;
inline constexpr float kMaxFontSize = 1000;

enum class Kind { Node, Sprite, NineSlice, Text, Button, ImageView, ScrollView, LayerColor };

// The kind's name in the format ("node", "sprite", "nineSlice", ...).
const char* kindName(Kind kind);

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class ScrollDirection { Vertical, Horizontal, Both };

struct NodeSpec {
    Kind kind { Kind::Node };

    // Every kind.
    std::string name;
    int tag { -1 };
    int z { 0 };
    std::optional<Vec2> position;
    std::optional<Vec2> anchor; // unset: the kind's own default
    std::optional<Size> size; // unset: the kind's own size (an image's, a text's)
    Vec2 scale { 1, 1 };
    float rotation { 0 };
    std::uint8_t opacity { 255 };
    Color3B color { Color3B::WHITE };
    bool visible { true };
    std::optional<bool> cascadeOpacity; // unset: the kind's own
    std::optional<bool> cascadeColor;

    // sprite, nineSlice, imageView: one image, a file or a sprite-frame name.
    std::string image;
    std::string frame;
    // sprite
    bool flipX { false };
    bool flipY { false };
    // nineSlice; button and imageView when scale9
    std::optional<Rect> capInsets;
    bool scale9 { false };

    // text; button's title
    std::string text;
    std::string font;
    std::optional<float> fontSize; // unset: the kind's own
    std::optional<Color4B> textColor; // unset: white
    HAlign hAlign { HAlign::Left };
    VAlign vAlign { VAlign::Top };

    // button
    std::string normal;
    std::string pressed;
    std::string disabled;
    bool enabled { true };
    bool bright { true };
    bool pressedZoom { false };

    // scrollView
    std::optional<Size> innerSize;
    ScrollDirection direction { ScrollDirection::Vertical };
    bool bounce { true };
    bool clipping { true };

    // layerColor: the colour's alpha is `opacity`.

    std::vector<NodeSpec> children;
};

// The root of the document, or nullptr with the reason in `error` (when given).
std::unique_ptr<NodeSpec> parseLayout(std::string_view json, std::string* error = nullptr);

} // namespace engine::layout
