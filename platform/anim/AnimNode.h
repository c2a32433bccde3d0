#pragma once

#include "anim/AnimData.h"
#include "anim/AnimListener.h"

#include "engine/Node.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Texture2D;
}

namespace anim {

// A node that plays one animation file (".sam", README.md beside this header,
// which also says how time and reports run). The content size is the
// animation's, the anchor (0, 0); the motion path is the given path up to
// and including its last "/". Each named part is a sprite on an inner stage
// node, so flipping mirrors the parts but not children that game code adds.
// Reports reach the listener from inside the node's update, which runs only
// while the node is running.
//
// Threads: main thread only.
class AnimNode : public engine::Node {
public:
    // What a part shows.
    enum class PartSource {
        File, // an image file
        Frame, // a frame of the sprite-frame cache
        Texture, // a texture under a key
        Hidden, // replaced by "Dot.png"
        Missing, // the default image is neither a file nor a cached frame
    };

    // Loads through AnimCache (with the same-name ".plist" sheet); nullptr
    // when the file cannot be loaded.
    static AnimNode* create(const std::string& path, int id, AnimListener* listener);
    // The image files the file's parts show before any replacement, as
    // create loads them (for loading them ahead); empty when it does not load.
    static std::vector<std::string> getImageFiles(const std::string& path);

    int getId() const { return m_id; }
    AnimListener* getListener() const { return m_listener; }
    void setListener(AnimListener* listener) { m_listener = listener; }
    const std::string& getFilePath() const { return m_path; }
    const std::string& getMotionPath() const { return m_motionPath; }
    const AnimData& getData() const { return *m_data; }
    float getFrameRate() const { return m_data->frameRate; }
    // Frames of all sections together.
    int getTotalFrames() const { return m_data->totalFrames; }

    // --- Sections (exact label matches) ---
    std::vector<std::string> getSectionLabels() const;
    bool hasSection(std::string_view label) const { return m_data->findSection(label) != nullptr; }
    // 0 for an unknown label.
    int getSectionFrameCount(std::string_view label) const;
    // Timeline frames of the section's first and last frame; -1 for an
    // unknown label.
    int getSectionStartFrame(std::string_view label) const;
    int getSectionEndFrame(std::string_view label) const;
    // Frames from the start or end of section a to the start or end of
    // section b (negative when b lies before a); 0 when either is unknown.
    int getFramesStartToStart(std::string_view a, std::string_view b) const;
    int getFramesStartToEnd(std::string_view a, std::string_view b) const;
    int getFramesEndToStart(std::string_view a, std::string_view b) const;
    int getFramesEndToEnd(std::string_view a, std::string_view b) const;

    // --- Playback ---
    // Plays the section from its first frame, once or looping, and clears the
    // pause. False (and nothing changes) for an unknown label.
    bool playSection(const std::string& label, bool loop);
    // Shows the section's first frame, paused; resuming plays it once.
    bool showSectionFirstFrame(const std::string& label);
    // The label last played or shown ("" before any).
    const std::string& getCurrentSection() const { return m_section ? m_section->label : s_empty; }
    // True while a section moves: played, not ended, not paused.
    bool isPlaying() const { return m_active && !m_paused; }
    bool isLooping() const { return m_loop; }
    // The frame shown within the current section (0 to frames - 1), -1 when none.
    int getCurrentFrame() const;
    // Named pauseAnimation so as not to hide Node::pause, which pauses the
    // node's schedules.
    void pauseAnimation();
    void resumeAnimation();
    bool isAnimationPaused() const { return m_paused; }
    void setFlipX(bool flip);
    bool isFlipX() const { return m_flipX; }
    // Negative or not-a-number factors are taken as 0.
    void setSpeedFactor(float factor);
    float getSpeedFactor() const { return m_speed; }
    // Test seam: ends the current section now, as if its time were over (its
    // remaining time events first).
    void endSectionNow();

    // --- Parts ---
    std::vector<std::string> getPartNames() const;
    // A part is named bare ("body.png") or with the motion path in front
    // ("Dir/body.png"). Replacements show at once, also while paused, and
    // last until restored.
    bool hasPart(std::string_view name) const { return findPart(name) != nullptr; }
    // "Dot.png" (or any ".../Dot.png") hides the part; otherwise the first
    // that decodes of motion path + image (search paths, then beside the
    // file), the image as a path of its own, a sprite-frame cache frame of
    // that name. Nothing found: the part stays as it was and false.
    bool replacePart(const std::string& name, const std::string& image);
    // Starts decoding the files that replacing parts with these images would
    // load (see engine::TextureCache::prefetchImages), for a list of
    // replacements about to be made.
    void prefetchReplacements(const std::vector<std::string>& images) const;
    // The texture cache keeps the texture under the key.
    bool replacePartWithTexture(const std::string& name, engine::Texture2D* texture, const std::string& key);
    // Puts the file's own image back; false for an unknown part.
    bool restorePart(const std::string& name);
    void restoreAllParts();
    // What the part shows: the image path that was found (motion path +
    // image, or the image itself), the frame name, the texture key, "Dot.png"
    // when hidden, the default image name when missing; "" for an unknown part.
    std::string getPartImage(std::string_view name) const;
    PartSource getPartSource(std::string_view name) const;
    // Test seam: every part's image, by part name.
    std::map<std::string, std::string> getPartImages() const;
    bool isPartReplaced(std::string_view name) const;
    engine::Node* getPartNode(std::string_view name) const;

    // --- Test seams ---
    // The last kHistoryLimit records, oldest first: "play idle", "play idle loop",
    // "show idle", "event idle atk_hit_dmg", "end idle", "pause", "resume",
    // "flip 1", "speed 0.5", "replace body.png Dir/arm.png", "restore body.png".
    static constexpr std::size_t kHistoryLimit = 1024;
    const std::deque<std::string>& getHistory() const { return m_history; }
    void clearHistory() { m_history.clear(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    ~AnimNode() override;

protected:
    AnimNode() = default;
    bool initWithFile(const std::string& path, int id, AnimListener* listener);
    static std::vector<std::string> partFiles(const AnimData& data, const std::string& folder);

    const char* getDumpKind() const override { return "AnimNode"; }
    void describe(engine::DumpLine& line) const override;

private:
    struct PartState;
    struct ReportGuard;

    PartState* findPart(std::string_view name) const;
    void startSection(const Section& section, bool loop, bool paused);
    void advance(double frames);
    bool fireEventsUpTo(const ReportGuard& guard);
    void reportEnd();
    void applyPose();
    void applyImage(PartState& part);
    void showDefault(PartState& part);
    void record(std::string line);

    static const std::string s_empty;

    std::shared_ptr<const AnimData> m_data;
    std::string m_path;
    std::string m_motionPath;
    std::string m_folder; // the file's full directory, ending with "/"
    int m_id { 0 };
    AnimListener* m_listener { nullptr };

    engine::Node* m_stage { nullptr }; // owned as a child
    std::vector<std::unique_ptr<PartState>> m_parts;

    const Section* m_section { nullptr };
    bool m_active { false }; // played and not ended
    bool m_loop { false };
    bool m_paused { false };
    double m_position { 0 }; // frames into the section
    std::size_t m_nextEvent { 0 };
    std::uint64_t m_playFrame { 0 }; // the director frame of the last play
    std::uint64_t m_serial { 0 }; // counts plays and shows
    bool m_flipX { false };
    float m_speed { 1 };
    std::deque<std::string> m_history;
};

} // namespace anim
