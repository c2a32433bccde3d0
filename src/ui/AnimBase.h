#pragma once

#include "anim/AnimListener.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace anim {
class AnimNode;
}

namespace engine {
class Texture2D;
}

// The base of every node that plays a ".sam" animation. It wraps one runtime
// node (its child, tagged with the id) and adds motions (a name for a list
// of sections played one after another), repeat kinds over them, callbacks
// at the start and end of each section, sprite replacement from downloaded
// sheets (added and dropped by ResourceManager), and removal of itself when
// done. Section ends reach the listener given to create, by default this
// node, whose onAnimSectionEnd moves through the motion.
//
// Threads: main thread only.
class AnimBase : public virtual engine::Node, public anim::AnimListener {
public:
    enum RepeatType : std::int32_t {
        Once = 0, // play the motion once
        RepeatAll = 1, // play the whole motion again
        RepeatLast = 2, // play the last section again, for ever
    };
    static RepeatType asRepeatType(bool loop) { return loop ? RepeatAll : Once; }
    static RepeatType asEndRepeatType(bool loop) { return loop ? RepeatLast : Once; }

    // One sprite replacement: the sprite's name inside the file (relative to
    // the motion path) and the image or sprite frame that replaces it.
    struct ReplaceData {
        std::string name;
        std::string newName;
    };

    using AnimCallback = std::function<void(engine::Node* node, std::string label)>;
    using CallbackMap = std::map<std::string, AnimCallback>;

    // nullptr when the file cannot be loaded. Without a listener the node
    // hears its own section ends.
    static AnimBase* create(const std::string& path, float scale, int id, anim::AnimListener* listener);

    // --- Motions ---
    // The name is a motion registered with `setCombolabel` or a section label.
    // The first section shows paused and resumes on the next frame, so every
    // motion starts one frame late, whatever frame it was asked in. The
    // callbacks and repeat kind belong to this play; an end callback that
    // moves the motion on (another play, a changeSection) is never advanced
    // past.
    virtual void playMotion(
        const std::string& name, RepeatType repeat, const CallbackMap& startCallbacks, const CallbackMap& endCallbacks);
    // For a motion the start callback is keyed by its first section and the
    // end callback by its last; for a section both by the section.
    virtual void playMotion(
        const std::string& name, RepeatType repeat, const AnimCallback& startCallback, const AnimCallback& endCallback);
    virtual void playMotion(const std::string& name, RepeatType repeat, const AnimCallback& startCallback);
    // A looping motion repeats whole.
    virtual void playMotion(
        const std::string& name, bool loop, const CallbackMap& startCallbacks, const CallbackMap& endCallbacks);
    virtual void playMotion(
        const std::string& name, bool loop, const AnimCallback& startCallback, const AnimCallback& endCallback);
    virtual void playMotion(const std::string& name, bool loop, const AnimCallback& startCallback);
    void setCombolabel(const std::string& motion, const std::vector<std::string>& labels);
    // Jumps to a section of the motion now playing; a label outside that
    // motion is ignored.
    void changeSection(const std::string& motion, const std::string& label);
    // Stops: the motion, its repeat kind and both callback maps are dropped,
    // and a play still waiting for its frame is cancelled.
    virtual void pauseMotion();
    virtual void delFuncEndCallback(const std::string& label);
    virtual void delFuncStartCallback(const std::string& label);
    // When set, the next section end stops the node and removes it from its
    // parent.
    virtual bool getRemoveFlg() const { return m_removeFlg; }
    virtual void setRemoveFlg(bool remove) { m_removeFlg = remove; }

    const std::string& getCurrentSection() const { return m_currentSection; }
    RepeatType getRepeatType() const { return m_repeatType; }
    const std::vector<std::string>& getSectionLabels() const { return m_sectionLabels; }
    const std::string& getFilePath() const { return m_filePath; }
    int getId() const { return m_id; }
    anim::AnimNode* getAnimNode() const { return m_animNode; }

    // --- Look and speed (forwarded to the inner node) ---
    virtual void setFlipX(bool flip);
    bool isFlipX() const;
    virtual void setSpeedFactor(float factor);
    // The scale is divided by the content scale factor; this node takes the
    // scaled animation's size.
    virtual void setAnimScale(float scale);
    void setPositionAnimNode(const engine::Vec2& position);
    // Rotates the inner node, in degrees.
    void setPositionAnimNode(float degrees);
    // Frames of the section; 0 for an unknown one.
    int getMotionFrame(const std::string& label) const;
    // Frames from the start (S) or end (E) of section a to the start or end of
    // section b; 0 when either is unknown.
    int getMotionFrameRangeStoS(const std::string& a, const std::string& b) const;
    int getMotionFrameRangeStoE(const std::string& a, const std::string& b) const;
    int getMotionFrameRangeEtoS(const std::string& a, const std::string& b) const;
    int getMotionFrameRangeEtoE(const std::string& a, const std::string& b) const;

    // --- Sprites (names inside the file; the full name is motion path + name) ---
    // Every form answers true.
    virtual bool replaceSprite(const std::map<std::string, std::string>& names, bool resume);
    virtual bool replaceSprite(const std::vector<ReplaceData>& list, bool resume);
    virtual bool replaceSprite(const std::string& name, const std::string& newName, bool resume);
    // These first add the downloaded sheet; when it cannot be added, nothing
    // (or, with the resume flag, only the restoring of the list form) happens.
    virtual bool replaceSprite(
        const std::string& name, const std::string& newName, const std::string& sheet, bool resume);
    virtual bool replaceSprite(const std::vector<ReplaceData>& list, const std::string& sheet, bool resume);
    // By the bare name, with a texture kept under the key (or, for the map,
    // under the entry's position in decimal).
    bool replaceSprite(const std::string& name, engine::Texture2D* texture, const std::string& key);
    bool replaceSprite(const std::map<std::string, engine::Texture2D*>& textures);
    virtual void resumeSprite(const std::string& name);
    virtual void resumeSprite(const std::vector<std::string>& names);
    virtual void setMotionPath(const std::string& path) { m_motionPath = path; }
    const std::string& getMotionPath() const { return m_motionPath; }
    // Asks the catalogue to drop the unused frames of every sheet added so
    // far; the list is kept.
    void removeUnusedSpriteFrame();
    const std::vector<std::string>& getLoadedSheets() const { return m_loadedSheets; }

    // The runtime's report; subclasses may replace it.
    void onAnimSectionEnd(int id, const std::string& label) override;

    ~AnimBase() override;

protected:
    AnimBase() = default;
    using engine::Node::init;
    bool init(const std::string& path, float scale);
    bool init(const std::string& path, float scale, int id, anim::AnimListener* listener);

    const char* getDumpKind() const override { return "AnimBase"; }

private:
    void callStart(const std::string& label);
    void playSection(const std::string& label, bool loop);
    void addLoadedSheet(const std::string& sheet);
    static bool hasFrame(const std::string& name);

    std::vector<std::string> m_loadedSheets;
    int m_id { 0 };
    anim::AnimNode* m_animNode { nullptr }; // owned as a child
    std::vector<std::string> m_sectionLabels;
    std::string m_filePath;
    std::string m_currentSection;
    std::string m_motionPath;
    std::map<std::string, std::vector<std::string>> m_combinedMotions;
    RepeatType m_repeatType { Once };
    int m_sectionIndex { 0 };
    std::vector<std::string> m_currentSections;
    CallbackMap m_startCallbacks;
    CallbackMap m_endCallbacks;
    bool m_removeFlg { false };
    // Empty entries end at once; this bounds a motion made only of them.
    int m_emptyRun { 0 };
    // Counts plays, jumps and stops, so that a callback that starts or stops
    // something else is not overridden when it returns.
    std::uint64_t m_playSerial { 0 };
};
