/*
 * Turns layout text into a tree of NodeSpec, refusing the whole document at the first problem.
 * parseLayout parses the JSON, then one Parser walks it recursively, making a Reader for each
 * object. The table in kinds() decides which fields an object may have, and that check runs before
 * the values are read. Parser and readers write to the same error string, so the message kept is
 * the first one, with the path of the node it concerns.
 */
#include "engine/layout/LayoutSpec.h"

#include "engine/detail/JsonFields.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

namespace engine::layout {

namespace {

using Json = rapidjson::Value;

// One row of the format's table. It serves both directions, from name to kind when parsing and
// from kind to name in kindName, so a new kind needs its row here.
struct KindInfo {
    Kind kind;
    const char* name;
    std::vector<std::string_view> fields; // beside the common ones
};

const std::vector<KindInfo>& kinds()
{
    // Built on first use and kept until the program ends, so pointers to its rows and names stay
    // valid.
    static const std::vector<KindInfo> table = {
        { Kind::Node, "node", {} },
        { Kind::Sprite, "sprite", { "image", "frame", "flipX", "flipY" } },
        { Kind::NineSlice, "nineSlice", { "image", "frame", "capInsets" } },
        { Kind::Text, "text", { "text", "font", "fontSize", "textColor", "hAlign", "vAlign" } },
        { Kind::Button, "button",
            { "normal", "pressed", "disabled", "scale9", "capInsets", "text", "font", "fontSize", "textColor",
                "enabled", "bright", "pressedZoom" } },
        { Kind::ImageView, "imageView", { "image", "frame", "scale9", "capInsets" } },
        { Kind::ScrollView, "scrollView", { "innerSize", "direction", "bounce", "clipping" } },
        { Kind::LayerColor, "layerColor", {} },
    };
    return table;
}

// Accepted on nodes of any kind. A new common field must be listed here as well as read in
// Parser::node, or files using it are refused.
const std::vector<std::string_view> kCommonFields = { "kind", "name", "tag", "z", "position", "anchor", "size", "scale",
    "rotation", "opacity", "color", "visible", "cascadeOpacity", "cascadeColor", "children" };

// The layout's readers over the shared ones: integers, colours, choices and
// the optional fields the nodes keep as unset when the file has no value.
class Reader : public detail::JsonFields {
public:
    using JsonFields::JsonFields;

    // Unknown fields (those of neither list) are refused.
    bool onlyKeys(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b)
    {
        return JsonFields::onlyKeys(a, b, "is not a field of this kind");
    }

    bool text(const char* key, std::string& out) { return JsonFields::text(key, false, out); }

    bool integer(const char* key, int low, int high, int& out)
    {
        const Json* v = find(key);
        if (!ok() || !v)
            return ok();
        // IsInt looks at how the number is written and at its size: 5.0 and values beyond 32 bits
        // are refused, not rounded or cut.
        if (!v->IsInt())
            return fail(key, "must be an integer");
        if (v->GetInt() < low || v->GetInt() > high)
            return fail(key, "is out of range");
        out = v->GetInt();
        return true;
    }

    bool optionalBoolean(const char* key, std::optional<bool>& out)
    {
        bool value = false;
        // Also succeeds when the field is missing, which is why has() is asked before out is set.
        // That keeps an absent field apart from an explicit false.
        if (!boolean(key, value))
            return false;
        if (has(key))
            out = value;
        return true;
    }

    // An array of exactly `count` numbers within [low, high].
    bool numbers(const char* key, std::size_t count, float low, float high, float* out)
    {
        const Json* v = find(key);
        if (!ok() || !v)
            return ok();
        if (!v->IsArray() || v->Size() != count)
            return fail(key, "must be an array of " + std::to_string(count) + " numbers");
        // A bad element stops the loop with the earlier ones already written to out. The callers
        // pass scratch arrays and copy them on success, so no half-read value reaches a
        // description.
        for (rapidjson::SizeType i = 0; i < count; ++i)
            if (!numberValue((*v)[i], key, low, high, out[i]))
                return false;
        return true;
    }

    bool vec2(const char* key, float low, float high, std::optional<Vec2>& out)
    {
        // Read into a scratch pair first; out stays unset when the field is missing, so the node's
        // own default can apply.
        float xy[2] {};
        if (!numbers(key, 2, low, high, xy))
            return false;
        if (has(key))
            out = Vec2(xy[0], xy[1]);
        return true;
    }

    bool size(const char* key, std::optional<Size>& out)
    {
        float wh[2] {};
        // The lower limit of 0 refuses negative widths and heights, while zero is allowed.
        if (!numbers(key, 2, 0, kMaxSize, wh))
            return false;
        if (has(key))
            out = Size(wh[0], wh[1]);
        return true;
    }

    // A number for both axes, or [sx, sy].
    bool scale(const char* key, Vec2& out)
    {
        const Json* v = find(key);
        if (!ok() || !v)
            return ok();
        // A single 2 becomes (2, 2). Anything that is not a number goes on to the array form, so a
        // string is reported as not being an array of 2 numbers. Negative factors are within the
        // limits.
        if (v->IsNumber()) {
            float s = 0;
            if (!numberValue(*v, key, -kMaxScale, kMaxScale, s))
                return false;
            out = Vec2(s, s);
            return true;
        }
        float xy[2] {};
        if (!numbers(key, 2, -kMaxScale, kMaxScale, xy))
            return false;
        out = Vec2(xy[0], xy[1]);
        return true;
    }

    // [r, g, b] or, when alpha is allowed, [r, g, b, a]: integers 0 to 255.
    bool color(const char* key, bool alpha, Color4B& out)
    {
        const Json* v = find(key);
        if (!ok() || !v)
            return ok();
        // The length test also protects the four-element array below. A fourth component is
        // refused when alpha is not allowed, instead of being ignored.
        if (!v->IsArray() || (v->Size() != 3 && !(alpha && v->Size() == 4)))
            return fail(key, alpha ? "must be [r, g, b] or [r, g, b, a]" : "must be [r, g, b]");
        // The last entry is the alpha used when three components are given, so [255, 0, 0] becomes
        // opaque red.
        std::uint8_t c[4] { 0, 0, 0, 255 };
        for (rapidjson::SizeType i = 0; i < v->Size(); ++i) {
            const Json& e = (*v)[i];
            if (!e.IsInt() || e.GetInt() < 0 || e.GetInt() > 255)
                return fail(key, "components must be integers from 0 to 255");
            c[i] = static_cast<std::uint8_t>(e.GetInt());
        }
        out = Color4B(c[0], c[1], c[2], c[3]);
        return true;
    }

    template <typename E>
    bool choice(const char* key, const std::vector<std::pair<std::string_view, E>>& options, E& out)
    {
        std::string s;
        // A missing field returns early and keeps the default in out. Without this test the empty
        // string would be looked up among the options and refused.
        if (!has(key))
            return ok();
        if (!text(key, s))
            return false;
        // The match is exact and case-sensitive: "left" is accepted for hAlign and "Left" is not.
        for (const auto& [name, value] : options)
            if (s == name) {
                out = value;
                return true;
            }
        return fail(key, "\"" + s + "\" is not one of the allowed values");
    }
};

// Serves one document: the node count runs on across the whole tree, so reusing a parser would
// charge a second layout for the nodes of the first.
class Parser {
public:
    explicit Parser(std::string& error)
        : m_error(error)
    {
    }

    bool node(const Json& json, const std::string& where, int depth, NodeSpec& out)
    {
        // The root counts as level 1. This limit is also what bounds the recursion at the end of
        // this method.
        if (depth > kMaxDepth)
            return fail(where + " is nested deeper than " + std::to_string(kMaxDepth) + " levels");
        // Counted on entry, before the node is read, so the walk stops at the first node over the
        // limit.
        if (++m_count > kMaxNodes)
            return fail("the layout has more than " + std::to_string(kMaxNodes) + " nodes");
        // Must come before the Reader is made, as its lookups need a JSON object.
        if (!json.IsObject())
            return fail(where + " must be an object");
        Reader r(json, where, m_error);

        std::string kind;
        // A missing field is no problem to text(), so the one field that is required is tested
        // separately. It is read first because the kind decides which other fields are allowed.
        if (!r.has("kind"))
            return r.fail("kind", "is missing");
        if (!r.text("kind", kind))
            return false;
        const KindInfo* info = nullptr;
        for (const KindInfo& k : kinds())
            if (kind == k.name)
                info = &k;
        if (!info)
            return r.fail("kind", "\"" + kind + "\" is not a known kind");
        out.kind = info->kind;
        // Once this has passed, the fields of all kinds can be read in one chain below: those
        // foreign to this kind are known to be absent, and an absent field changes nothing.
        if (!r.onlyKeys(kCommonFields, info->fields))
            return false;

        // These locals start with the value that holds when the field is absent. They exist
        // because the reader's output type differs from the field's, or because the description
        // must record whether a value was given.
        int opacity = 255;
        Color4B color(Color3B::WHITE, 255);
        Color4B textColor(Color3B::WHITE, 255);
        float fontSize = 0;
        float insets[4] {};
        // The chain stops at the first reader that fails, which has already stored its message. By
        // then out may be partly filled, so a caller must discard it on failure.
        if (!r.text("name", out.name) || !r.integer("tag", INT_MIN, INT_MAX, out.tag)
            || !r.integer("z", INT_MIN, INT_MAX, out.z)
            || !r.vec2("position", -kMaxCoordinate, kMaxCoordinate, out.position)
            || !r.vec2("anchor", -kMaxScale, kMaxScale, out.anchor) || !r.size("size", out.size)
            || !r.scale("scale", out.scale) || !r.number("rotation", -kMaxCoordinate, kMaxCoordinate, out.rotation)
            || !r.integer("opacity", 0, 255, opacity) || !r.color("color", false, color)
            || !r.boolean("visible", out.visible) || !r.optionalBoolean("cascadeOpacity", out.cascadeOpacity)
            || !r.optionalBoolean("cascadeColor", out.cascadeColor)
            // kind fields (onlyKeys has refused those of other kinds)
            || !r.text("image", out.image) || !r.text("frame", out.frame) || !r.boolean("flipX", out.flipX)
            || !r.boolean("flipY", out.flipY) || !r.numbers("capInsets", 4, 0, kMaxSize, insets)
            || !r.boolean("scale9", out.scale9) || !r.text("text", out.text) || !r.text("font", out.font)
            || !r.number("fontSize", 0, kMaxFontSize, fontSize) || !r.color("textColor", true, textColor)
            || !r.choice<HAlign>("hAlign",
                { { "left", HAlign::Left }, { "center", HAlign::Center }, { "right", HAlign::Right } }, out.hAlign)
            || !r.choice<VAlign>("vAlign",
                { { "top", VAlign::Top }, { "center", VAlign::Center }, { "bottom", VAlign::Bottom } }, out.vAlign)
            || !r.text("normal", out.normal) || !r.text("pressed", out.pressed) || !r.text("disabled", out.disabled)
            || !r.boolean("enabled", out.enabled) || !r.boolean("bright", out.bright)
            || !r.boolean("pressedZoom", out.pressedZoom) || !r.size("innerSize", out.innerSize)
            || !r.choice<ScrollDirection>("direction",
                { { "vertical", ScrollDirection::Vertical }, { "horizontal", ScrollDirection::Horizontal },
                    { "both", ScrollDirection::Both } },
                out.direction)
            || !r.boolean("bounce", out.bounce) || !r.boolean("clipping", out.clipping))
            return false;
        // The reader has limited the value to 0 through 255, so the cast loses nothing.
        out.opacity = static_cast<std::uint8_t>(opacity);
        out.color = Color3B(color);
        // Tested by presence and not by value, so explicit insets of [0, 0, 0, 0] still count as
        // given.
        if (r.has("capInsets"))
            out.capInsets = Rect(insets[0], insets[1], insets[2], insets[3]);
        if (r.has("fontSize")) {
            // The range check in number() includes its lower limit, so 0 gets this far and is
            // refused here. So is a value such as 1e-50, which becomes 0 when narrowed to float.
            if (!(fontSize > 0))
                return r.fail("fontSize", "must be greater than 0");
            out.fontSize = fontSize;
        }
        if (r.has("textColor"))
            out.textColor = textColor;
        // An empty string counts as not given: an empty image beside a frame passes.
        if (!out.image.empty() && !out.frame.empty())
            return r.fail("frame", "and image cannot both be given");
        // Just these two kinds need a picture; an image view may have neither.
        if ((out.kind == Kind::Sprite || out.kind == Kind::NineSlice) && out.image.empty() && out.frame.empty())
            return r.fail("image", "is missing (or give a frame)");

        const Json* children = r.find("children");
        if (!children)
            return true;
        if (!children->IsArray())
            return r.fail("children", "must be an array");
        // Sized once before the descent, because the recursive calls hold references to the
        // elements and growing the vector later would break them.
        out.children.resize(children->Size());
        // The path grows with each level, as in "root.children[2].children[0]", so a message
        // points at the exact node.
        for (rapidjson::SizeType i = 0; i < children->Size(); ++i)
            if (!node((*children)[i], where + ".children[" + std::to_string(i) + "]", depth + 1, out.children[i]))
                return false;
        return true;
    }

private:
    // For problems that concern the node or the whole layout and not one field; like the readers,
    // it keeps the first message.
    bool fail(const std::string& text)
    {
        if (m_error.empty())
            m_error = text;
        return false;
    }

    std::string& m_error;
    int m_count { 0 };
};

} // namespace

const char* kindName(Kind kind)
{
    for (const KindInfo& info : kinds())
        if (info.kind == kind)
            return info.name;
    // Reached by a value outside the table, so callers get a printable string and never null.
    return "?";
}

std::unique_ptr<NodeSpec> parseLayout(std::string_view json, std::string* error)
{
    // The caller's string is written on failure alone. After a success it still holds whatever it
    // held before, so test the returned pointer and not the text.
    auto fail = [&](std::string text) -> std::unique_ptr<NodeSpec> {
        if (error)
            *error = std::move(text);
        return nullptr;
    };
    // The readers refer into this document, so it has to outlive the walk. The description holds
    // copies of its strings and does not need it afterwards.
    rapidjson::Document document;
    if (std::string parseProblem = detail::parseDocument(json, kMaxFileBytes, document); !parseProblem.empty())
        return fail(std::move(parseProblem));
    std::string problem;
    // Owned here until the walk succeeds, so a partly filled tree is freed when a node is refused.
    auto root = std::make_unique<NodeSpec>();
    Parser parser(problem);
    if (!parser.node(document, "root", 1, *root))
        return fail(problem);
    return root;
}

} // namespace engine::layout
