#pragma once

// The game's own characters as figures on a screen. Thirteen (ids 1 to 12
// and 18) are animated (NpcAnim: the downloaded "ChNN.sam" under the NPC
// motion path, whose sections "chNN_<expression>" are the twenty
// expressions, each played once and held on its last frame); every other id
// is a still picture (NpcImage: the frame "npc_<image id>_1.png" of the
// character's pack, or "Flash/Npc/<id>/Stand.png" without it). Callers hold
// an NpcBase and drive either kind through it.
//
// Threads: main thread only.

#include "ui/AnimBase.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>

namespace engine {
class Sprite;
}

class NpcBase : public virtual engine::Node {
public:
    // An NpcAnim for the animated ids, an NpcImage for the others; nothing
    // when the figure cannot be made.
    static NpcBase* create(std::uint8_t npcId, float scale);
    static bool isAnimated(std::uint8_t npcId);
    // The character's image pack: the NPC path constant + "<id>/<id>_<variant>".
    static std::string getBasePath(std::int32_t imageId, std::int32_t variant);

    virtual void playMotionLabel(const std::string& label) { (void)label; }
    virtual void playMotionNormal() { }
    virtual void playMotionNormal2() { }
    virtual void playMotionSerious() { }
    virtual void playMotionSerious2() { }
    virtual void playMotionHappy() { }
    virtual void playMotionHappy2() { }
    virtual void playMotionAngry() { }
    virtual void playMotionAngry2() { }
    virtual void playMotionSad() { }
    virtual void playMotionSad2() { }
    virtual void playMotionSad3() { }
    virtual void playMotionFun() { }
    virtual void playMotionFun2() { }
    virtual void playMotionShy() { }
    virtual void playMotionShy2() { }
    virtual void playMotionSurprise() { }
    virtual void playMotionSurprise2() { }
    virtual void playMotionWorry() { }
    virtual void playMotionWorry2() { }
    virtual void playMotionVillain() { }
    virtual bool isFlipX() const { return false; }
    virtual void setFlipX(bool flip) { (void)flip; }

protected:
    NpcBase() = default;
};

class NpcAnim final : public NpcBase, public AnimBase {
public:
    static NpcAnim* create(std::uint8_t npcId, float scale);
    // Whether the figure's motion file has been downloaded (a probe: a figure
    // not there yet is not reported as a missing resource).
    static bool hasMotion(std::uint8_t npcId);

    void playMotionLabel(const std::string& label) override;
    void playMotionNormal() override { playExpression("normal"); }
    void playMotionNormal2() override { playExpression("normal2"); }
    void playMotionSerious() override { playExpression("serious"); }
    void playMotionSerious2() override { playExpression("serious2"); }
    void playMotionHappy() override { playExpression("happy"); }
    void playMotionHappy2() override { playExpression("happy2"); }
    void playMotionAngry() override { playExpression("angry"); }
    void playMotionAngry2() override { playExpression("angry2"); }
    void playMotionSad() override { playExpression("sad"); }
    void playMotionSad2() override { playExpression("sad2"); }
    void playMotionSad3() override { playExpression("sad3"); }
    void playMotionFun() override { playExpression("fun"); }
    void playMotionFun2() override { playExpression("fun2"); }
    void playMotionShy() override { playExpression("shy"); }
    void playMotionShy2() override { playExpression("shy2"); }
    void playMotionSurprise() override { playExpression("surprise"); }
    void playMotionSurprise2() override { playExpression("surprise2"); }
    void playMotionWorry() override { playExpression("worry"); }
    void playMotionWorry2() override { playExpression("worry2"); }
    void playMotionVillain() override { playExpression("villain"); }
    bool isFlipX() const override { return AnimBase::isFlipX(); }
    void setFlipX(bool flip) override { AnimBase::setFlipX(flip); }

    using AnimBase::playMotion;
    // The section named exactly by the label (no prefix), or the normal
    // expression when the animation has none of that name.
    void playMotion(const std::string& label, RepeatType repeat, const CallbackMap& startCallbacks,
        const CallbackMap& endCallbacks) override;

    const std::string& getPrefix() const { return m_prefix; }
    bool hasSection(const std::string& label) const;

private:
    NpcAnim() = default;
    using AnimBase::init;
    bool init(std::uint8_t npcId, float scale);
    const char* getDumpKind() const override { return "NpcAnim"; }
    void playExpression(const std::string& name);

    std::string m_motionDirectory;
    std::string m_prefix;
};

class NpcImage final : public NpcBase {
public:
    static NpcImage* create(std::uint8_t npcId, float scale);

    bool isFlipX() const override;
    void setFlipX(bool flip) override;
    engine::Sprite* getSprite() const { return m_sprite; }

private:
    NpcImage() = default;
    using engine::Node::init;
    bool init(std::uint8_t npcId, float scale);
    const char* getDumpKind() const override { return "NpcImage"; }

    engine::Sprite* m_sprite { nullptr };
};
