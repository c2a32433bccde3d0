/*
 * Turns the JSON text of an animation into an AnimData and computes the pose of a part at a frame.
 * parseAnimData checks the root fields, then reads the sections before the parts, because the
 * sections give the total frame count that bounds the key frames. The readers write to one shared
 * error string and stop at the first failure, so the caller gets a complete description or null.
 * Reading also enforces strictly rising key frames, which poseAt relies on when it blends between
 * two keys.
 */
#include "anim/AnimData.h"

#include "engine/detail/JsonFields.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <span>

namespace anim {

namespace {

using Json = rapidjson::Value;

// The format's readers over the shared ones: required fields, range-checked
// integers, points and scales.
class ObjectReader : public engine::detail::JsonFields {
public:
    using JsonFields::JsonFields;

    // The span only views the caller's braced list, whose array is gone once the calling
    // expression ends.
    bool onlyKeys(std::initializer_list<std::string_view> known)
    {
        return JsonFields::onlyKeys(
            std::span<const std::string_view>(known.begin(), known.size()), {}, "is not a field of the format");
    }

    // The other readers accept an absent field, so a mandatory one needs this call ahead of them
    // in the same condition.
    bool require(const char* key)
    {
        if (!ok())
            return false;
        if (!find(key))
            return fail(key, "is missing");
        return true;
    }

    // An absent field is no error and leaves `out` as it was, so whatever the caller put there
    // acts as the default. `out` is written only after the type and range checks pass; both bounds
    // are allowed values.
    bool integer(const char* key, int low, int high, int& out)
    {
        const Json* value = find(key);
        if (!ok() || !value)
            return ok();
        if (!value->IsInt())
            return fail(key, "must be an integer");
        int v = value->GetInt();
        if (v < low || v > high)
            return fail(key, "is out of range (" + std::to_string(low) + " to " + std::to_string(high) + ")");
        out = v;
        return true;
    }

    // [x, y] with each component in [low, high].
    bool pair(const char* key, float low, float high, engine::Vec2& out)
    {
        const Json* value = find(key);
        if (!ok() || !value)
            return ok();
        if (!value->IsArray() || value->Size() != 2)
            return fail(key, "must be an array of two numbers");
        float x = 0;
        float y = 0;
        // Both components go to locals first, so a bad second number does not leave `out` half
        // changed.
        if (!numberValue((*value)[0], key, low, high, x) || !numberValue((*value)[1], key, low, high, y))
            return false;
        out = engine::Vec2(x, y);
        return true;
    }

    // A number for both axes, or [x, y].
    bool scale(const char* key, engine::Vec2& out)
    {
        const Json* value = find(key);
        if (!ok() || !value)
            return ok();
        if (value->IsNumber()) {
            float s = 0;
            if (!numberValue(*value, key, -kMaxScale, kMaxScale, s))
                return false;
            out = engine::Vec2(s, s);
            return true;
        }
        return pair(key, -kMaxScale, kMaxScale, out);
    }
};

// Event frames count from the start of their own section: with 20 frames, 0 to 19 are accepted.
// The section's `frames` must therefore be read before this is called.
bool readEvents(const Json& array, const std::string& where, Section& section, std::string& error)
{
    if (!array.IsArray())
        return (error = where + " must be an array"), false;
    if (array.Size() > static_cast<unsigned>(kMaxEventsPerSection))
        return (error = where + " has too many events"), false;
    for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
        std::string at = where + "[" + std::to_string(i) + "]";
        if (!array[i].IsObject())
            return (error = at + " must be an object"), false;
        ObjectReader event(array[i], at, error);
        TimeEvent out;
        if (!event.onlyKeys({ "name", "frame" }) || !event.require("name") || !event.require("frame")
            || !event.text("name", true, out.name) || !event.integer("frame", 0, section.frames - 1, out.frame))
            return false;
        section.events.push_back(std::move(out));
    }
    // The file may list events in any order. The stable sort puts them in frame order and keeps
    // the file's order among events on the same frame.
    std::stable_sort(section.events.begin(), section.events.end(),
        [](const TimeEvent& a, const TimeEvent& b) { return a.frame < b.frame; });
    return true;
}

// Lays the sections end to end on one timeline: sections of 10 and 20 frames start at 0 and 10 and
// give totalFrames 30. An empty array is refused, so after success there is at least one frame and
// the range 0 to totalFrames - 1 is never empty.
bool readSections(const Json& array, AnimData& data, std::string& error)
{
    if (!array.IsArray() || array.Empty())
        return (error = "sections must be a non-empty array"), false;
    if (array.Size() > static_cast<unsigned>(kMaxSections))
        return (error = "sections has too many entries"), false;
    std::set<std::string> labels;
    int start = 0;
    for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
        std::string at = "sections[" + std::to_string(i) + "]";
        if (!array[i].IsObject())
            return (error = at + " must be an object"), false;
        ObjectReader reader(array[i], at, error);
        Section section;
        if (!reader.onlyKeys({ "label", "frames", "events" }) || !reader.require("label") || !reader.require("frames")
            || !reader.text("label", true, section.label)
            || !reader.integer("frames", 1, kMaxSectionFrames, section.frames))
            return false;
        if (!labels.insert(section.label).second)
            return reader.fail("label", "\"" + section.label + "\" is used twice");
        // Compared by subtraction, so the sum is formed only once it is known to fit within the
        // timeline limit.
        if (start > kMaxTimelineFrames - section.frames)
            return (error = "sections are longer than " + std::to_string(kMaxTimelineFrames) + " frames"), false;
        section.start = start;
        start += section.frames;
        if (const Json* events = reader.find("events"); events && !readEvents(*events, at + ".events", section, error))
            return false;
        data.sections.push_back(std::move(section));
    }
    data.totalFrames = start;
    return true;
}

// Key frames count along the whole timeline, not within a section, so totalFrames must already be
// final. With sections of 10 and 20 frames, the first frame of the second section is key frame 10.
bool readKeys(const Json& array, const std::string& where, int totalFrames, Part& part, std::string& error)
{
    if (!array.IsArray())
        return (error = where + " must be an array"), false;
    if (array.Size() > static_cast<unsigned>(kMaxKeysPerPart))
        return (error = where + " has too many keys"), false;
    for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
        std::string at = where + "[" + std::to_string(i) + "]";
        if (!array[i].IsObject())
            return (error = at + " must be an object"), false;
        ObjectReader reader(array[i], at, error);
        PartKey key;
        engine::Vec2 position;
        engine::Vec2 scale;
        float rotation = 0;
        int opacity = 0;
        if (!reader.onlyKeys({ "frame", "position", "scale", "rotation", "opacity" }) || !reader.require("frame")
            || !reader.integer("frame", 0, totalFrames - 1, key.frame)
            || !reader.pair("position", -kMaxCoordinate, kMaxCoordinate, position) || !reader.scale("scale", scale)
            || !reader.number("rotation", -kMaxCoordinate, kMaxCoordinate, rotation)
            || !reader.integer("opacity", 0, 255, opacity))
            return false;
        // The locals hold zeros when a field is absent, so presence is asked for separately. A
        // property the key does not name stays unset, and interpolate then skips this key for that
        // property instead of pulling it towards zero.
        if (reader.find("position"))
            key.position = position;
        if (reader.find("scale"))
            key.scale = scale;
        if (reader.find("rotation"))
            key.rotation = rotation;
        if (reader.find("opacity"))
            key.opacity = static_cast<std::uint8_t>(opacity);
        // Equal frames are refused as well as falling ones; interpolate divides by the distance
        // between two keys and takes the first later key as the nearest.
        if (!part.keys.empty() && key.frame <= part.keys.back().frame)
            return reader.fail("frame", "must be greater than the previous key's");
        part.keys.push_back(key);
    }
    return true;
}

bool readParts(const Json& array, AnimData& data, std::string& error)
{
    if (!array.IsArray())
        return (error = "parts must be an array"), false;
    if (array.Size() > static_cast<unsigned>(kMaxParts))
        return (error = "parts has too many entries"), false;
    std::set<std::string> names;
    for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
        std::string at = "parts[" + std::to_string(i) + "]";
        if (!array[i].IsObject())
            return (error = at + " must be an object"), false;
        ObjectReader reader(array[i], at, error);
        Part part;
        // Read as an int because the integer reader writes one; 255 is what an absent field
        // leaves. The range check makes the later narrowing to eight bits lossless.
        int opacity = 255;
        if (!reader.onlyKeys(
                { "name", "image", "position", "anchor", "scale", "rotation", "opacity", "z", "visible", "keys" })
            || !reader.require("name") || !reader.text("name", true, part.name)
            || !reader.text("image", true, part.image)
            || !reader.pair("position", -kMaxCoordinate, kMaxCoordinate, part.pose.position)
            || !reader.pair("anchor", -kMaxScale, kMaxScale, part.anchor) || !reader.scale("scale", part.pose.scale)
            || !reader.number("rotation", -kMaxCoordinate, kMaxCoordinate, part.pose.rotation)
            || !reader.integer("opacity", 0, 255, opacity) || !reader.integer("z", -1000000, 1000000, part.z)
            || !reader.boolean("visible", part.visible))
            return false;
        part.pose.opacity = static_cast<std::uint8_t>(opacity);
        // Without an image of its own, a part uses its name as the image.
        if (part.image.empty())
            part.image = part.name;
        // Names must be unique because findPart returns the first match, which would hide a second
        // part of the same name.
        if (!names.insert(part.name).second)
            return reader.fail("name", "\"" + part.name + "\" is used twice");
        if (const Json* keys = reader.find("keys");
            keys && !readKeys(*keys, at + ".keys", data.totalFrames, part, error))
            return false;
        data.parts.push_back(std::move(part));
    }
    return true;
}

// Blends one property, looking only at the keys that set it. `before` ends as the last such key at
// or before the frame and `after` as the first one beyond it. Ahead of the first key its value is
// held, and past the last key that one's; the fallback is used only when no key sets the property.
template <typename T, typename Get> T interpolate(const std::vector<PartKey>& keys, int frame, T fallback, Get get)
{
    const PartKey* before = nullptr;
    const PartKey* after = nullptr;
    for (const PartKey& key : keys) {
        if (!get(key))
            continue;
        if (key.frame <= frame)
            before = &key;
        else if (!after)
            after = &key;
    }
    if (!before && !after)
        return fallback;
    if (!before)
        return *get(*after);
    if (!after || before->frame == frame)
        return *get(*before);
    // Here before->frame < frame < after->frame, so the divisor is positive and t lies between 0
    // and 1. Rotation 0 at frame 10 and 90 at frame 20 give t = 0.5 and 45 at frame 15.
    float t = static_cast<float>(frame - before->frame) / static_cast<float>(after->frame - before->frame);
    return *get(*before) + (*get(*after) - *get(*before)) * t;
}

} // namespace

// Each property is blended on its own, so a key that sets only the position does not interrupt a
// scale running across it. Properties that no key sets keep the part's base pose.
PartPose Part::poseAt(int frame) const
{
    if (keys.empty())
        return pose;
    PartPose out;
    out.position = interpolate(keys, frame, pose.position, [](const PartKey& k) { return k.position; });
    out.scale = interpolate(keys, frame, pose.scale, [](const PartKey& k) { return k.scale; });
    // Rotation is blended as a plain number with no wrapping: from 350 to 10 it passes through 180
    // and does not take the short way round.
    out.rotation = interpolate(keys, frame, pose.rotation, [](const PartKey& k) { return k.rotation; });
    // Opacity is blended as a float and rounded once at the end: halfway from 0 to 255 is 127.5,
    // which becomes 128, where an eight-bit blend would cut it to 127.
    float opacity = interpolate(keys, frame, static_cast<float>(pose.opacity),
        [](const PartKey& k) { return k.opacity ? std::optional<float>(*k.opacity) : std::nullopt; });
    out.opacity = static_cast<std::uint8_t>(std::clamp(std::lround(opacity), 0L, 255L));
    return out;
}

// The pointer leads into the sections vector, so it is valid only while this AnimData lives and
// that vector is unchanged. The match is exact, and an unknown label gives null.
const Section* AnimData::findSection(std::string_view label) const
{
    for (const Section& section : sections)
        if (section.label == label)
            return &section;
    return nullptr;
}

const Part* AnimData::findPart(std::string_view name) const
{
    for (const Part& part : parts)
        if (part.name == name)
            return &part;
    return nullptr;
}

// Works on a local description that is handed out only when every step has passed. `error` may be
// null and is left untouched on success.
std::shared_ptr<const AnimData> parseAnimData(std::string_view json, std::string* error)
{
    std::string problem;
    auto fail = [&](std::string text) -> std::shared_ptr<const AnimData> {
        if (error)
            *error = std::move(text);
        return nullptr;
    };
    rapidjson::Document document;
    if (std::string parseProblem = engine::detail::parseDocument(json, kMaxFileBytes, document); !parseProblem.empty())
        return fail(std::move(parseProblem));
    if (!document.IsObject())
        return fail("the document must be a JSON object");

    auto data = std::make_shared<AnimData>();
    // The reader reports into `problem`, the same string the section and part readers fill, so
    // each failure below can pass it on.
    ObjectReader root(document, "document", problem);
    engine::Vec2 size;
    if (!root.onlyKeys({ "size", "fps", "sections", "parts" }) || !root.require("size") || !root.require("fps")
        || !root.require("sections") || !root.pair("size", 0, kMaxAnimSize, size)
        || !root.number("fps", 0, kMaxFrameRate, data->frameRate))
        return fail(problem);
    // The range check above admits 0, so a zero rate needs its own refusal.
    if (!(data->frameRate > 0))
        return fail("document.fps must be greater than 0");
    data->size = engine::Size(size.x, size.y);
    // The require call above has already established that "sections" exists, so find does not
    // return null here. "parts" is optional, and without it the description simply has none.
    if (!readSections(*root.find("sections"), *data, problem))
        return fail(problem);
    if (const Json* parts = root.find("parts"); parts && !readParts(*parts, *data, problem))
        return fail(problem);
    return data;
}

} // namespace anim
