#pragma once

// The one-shot staging effects of a battle: placed on a character's layer,
// they play their "start" section once with a sound, call back whoever
// started them, hide and leave the scene, which frees them in their pool.
// The attribute base adds an element attribute (fire, water, wood, shine,
// dark; the server's constants) that chooses the sound and lets a subclass
// swap its sprites for the attribute's images. The animation is parsed on
// the first init only, so a pool may re-run init on every fetch.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class BattleStagingEffectBase : public AnimBase {
public:
    using AnimBase::init;
    using AnimBase::playMotion;

    // Loads the animation once; later calls answer true at once.
    virtual bool init(const std::string& file, float scale);
    void onEnter() override;
    void onExit() override;
    // Plays "start" once and its sound; callback runs when it ends. A
    // callback given earlier and not yet run is dropped.
    virtual void playStart(std::function<void()> callback);
    // The sound of playStart; none here.
    virtual std::string getEffectSe() const { return {}; }
    // Both make the node visible first.
    void playMotion(const std::string& name, bool loop, const AnimCallback& startCallback,
        const AnimCallback& endCallback) override;
    void playMotion(const std::string& name, RepeatType repeat, const CallbackMap& startCallbacks,
        const CallbackMap& endCallbacks) override;

    // The section-end handler of a play: callback, hide, leave the scene.
    void callbackRemove();

    // Whether a staging effect is showing on the node (a child of the
    // effects' name).
    static bool isChildStagingEffectBase(engine::Node* node);
    // Loads the normal and strong all-target sounds of each attribute, then
    // the heal sound.
    static void preloadSe(const std::vector<std::uint8_t>& attrs);

protected:
    BattleStagingEffectBase() = default;

    // Plays label once with the section-end handler and then the sound.
    void playOnce(const std::string& label, const std::string& se, std::function<void()> callback);
    void clearEndCallback() { m_endCallback = nullptr; }

private:
    std::function<void()> m_endCallback;
    bool m_initialised { false };
};

class BattleStagingEffectAttrBase : public BattleStagingEffectBase {
public:
    static constexpr std::uint8_t kNoAttr = 255;

    using BattleStagingEffectBase::init;
    // Then no attribute, also when the animation was loaded already.
    bool init(const std::string& file, float scale) override;
    // A new attribute is stored and replaceAttr runs; the same one does nothing.
    virtual void setAttr(const std::uint8_t& attr);
    std::uint8_t getAttr() const { return m_attr; }
    // The attribute's all-target sound, normal and strong; none for another value.
    std::string getEffectSe() const override;
    virtual std::string getEffectStrongSe() const;
    // Swaps sprites for the attribute's images; nothing here.
    virtual void replaceAttr(const std::uint8_t&) { }

protected:
    BattleStagingEffectAttrBase() = default;

    void setAttrNone() { m_attr = kNoAttr; }

private:
    std::uint8_t m_attr { kNoAttr };
};
