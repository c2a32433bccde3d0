#pragma once

#include "engine/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The parsed content of one animation file (".sam"), in the format that
// README.md beside this header describes. Parsing checks the whole document
// and either answers a complete, valid description or nothing: nodes built
// from it never meet a half-read file.
namespace anim {

// Limits of the format; a document over any of them is refused.
inline constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
inline constexpr int kMaxSections = 1024;
inline constexpr int kMaxSectionFrames = 100000;
inline constexpr int kMaxTimelineFrames = 1000000;
inline constexpr int kMaxEventsPerSection = 256;
inline constexpr int kMaxParts = 4096;
inline constexpr int kMaxKeysPerPart = 10000;
inline constexpr float kMaxFrameRate = 240;
inline constexpr float kMaxAnimSize = 16384;
inline constexpr float kMaxCoordinate = 1000000;
inline constexpr float kMaxScale = 1000;

struct TimeEvent {
    std::string name;
    int frame { 0 }; // within the section, 0 to frames - 1
};

struct Section {
    std::string label;
    int frames { 1 };
    int start { 0 }; // first frame on the timeline: the sum of the earlier sections' frames
    std::vector<TimeEvent> events; // by frame, equal frames in file order

    int end() const { return start + frames - 1; } // last frame on the timeline
};

// One key of a part: the properties it names at a timeline frame.
struct PartKey {
    int frame { 0 };
    std::optional<engine::Vec2> position;
    std::optional<engine::Vec2> scale;
    std::optional<float> rotation;
    std::optional<std::uint8_t> opacity;
};

// The pose of a part at one frame.
struct PartPose {
    engine::Vec2 position;
    engine::Vec2 scale { 1, 1 };
    float rotation { 0 };
    std::uint8_t opacity { 255 };
};

struct Part {
    std::string name;
    std::string image; // the default image: a file in the animation's folder or a frame of its sheet
    engine::Vec2 anchor { 0.5f, 0.5f };
    int z { 0 };
    bool visible { true };
    PartPose pose; // the pose without keys
    std::vector<PartKey> keys; // by increasing frame

    // Each property linearly interpolated between the keys that name it;
    // before the first of them and after the last the nearest key holds, and a
    // property no key names keeps the part's own value. Opacity rounds to the
    // nearest integer.
    PartPose poseAt(int frame) const;
};

struct AnimData {
    engine::Size size;
    float frameRate { 30 };
    std::vector<Section> sections; // in file (and timeline) order
    std::vector<Part> parts; // in file order
    int totalFrames { 0 };

    const Section* findSection(std::string_view label) const;
    const Part* findPart(std::string_view name) const;
};

// The description of the document, or nullptr with the reason in `error`
// (when given).
std::shared_ptr<const AnimData> parseAnimData(std::string_view json, std::string* error = nullptr);

} // namespace anim
