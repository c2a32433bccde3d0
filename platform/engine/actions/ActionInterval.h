#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/actions/Action.h"

#include <cstdint>
#include <vector>

namespace engine {

// Moves by an offset. Moves run together add up: each step applies only its
// own share, so two moves (or a move and a jump) on one node combine.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_delta;
    Vec2 m_start;
    Vec2 m_previous;
};

class MoveTo final : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

private:
    Vec2 m_end;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_endX { 1 };
    float m_endY { 1 };
    float m_startX { 1 };
    float m_startY { 1 };
    float m_deltaX { 0 };
    float m_deltaY { 0 };
};

// Multiplies the scale the node has when the action starts.
class ScaleBy final : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
};

// Turns the shorter way round to the given angles (each taken modulo 360).
class RotateTo final : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    static RotateTo* create(float duration, const Vec3& degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    bool m_3d { false };
    Vec3 m_end;
    Vec3 m_start;
    Vec3 m_delta;
};

class RotateBy final : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    static RotateBy* create(float duration, const Vec3& degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    bool m_3d { false };
    Vec3 m_delta;
    Vec3 m_start;
};

// From the node's opacity when the action starts to the given one.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    std::uint8_t m_to { 255 };
    std::uint8_t m_from { 255 };
};

class FadeIn final : public FadeTo {
public:
    static FadeIn* create(float duration);
};

class FadeOut final : public FadeTo {
public:
    static FadeOut* create(float duration);
};

class TintTo final : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        return create(duration, Color3B(r, g, b));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B m_to;
    Color3B m_from;
};

class TintBy final : public ActionInterval {
public:
    static TintBy* create(float duration, std::int16_t deltaR, std::int16_t deltaG, std::int16_t deltaB);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::int16_t m_deltaR { 0 };
    std::int16_t m_deltaG { 0 };
    std::int16_t m_deltaB { 0 };
    Color3B m_from;
};

// Hops `jumps` times of the given height while moving by the offset; stacks
// with moves like MoveBy.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_delta;
    float m_height { 0 };
    int m_jumps { 1 };
    Vec2 m_start;
    Vec2 m_previous;
};

class JumpTo final : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;

private:
    Vec2 m_end;
};

// Hides and shows the node `blinks` times; the visibility it had comes back
// when the action ends.
class Blink final : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int m_blinks { 1 };
    bool m_originalVisible { true };
};

class DelayTime final : public ActionInterval {
public:
    static DelayTime* create(float duration);
};

// Runs its actions one after another. Instant actions in a row run in the
// same step: a sequence of two calls runs both on the step after it started.
// Null entries are skipped, so call sites may end the list with nullptr.
class Sequence final : public ActionInterval {
public:
    template <typename... Actions>
    static Sequence* create(Actions... actions)
    {
        return createWithList({ static_cast<FiniteTimeAction*>(actions)... });
    }
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ~Sequence() override;

private:
    FiniteTimeAction* m_actions[2] { nullptr, nullptr };
    float m_split { 0 };
    int m_last { -1 };
};

// Runs its actions at the same time; it lasts as long as the longest.
class Spawn final : public ActionInterval {
public:
    template <typename... Actions>
    static Spawn* create(Actions... actions)
    {
        return createWithList({ static_cast<FiniteTimeAction*>(actions)... });
    }
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ~Spawn() override;

private:
    FiniteTimeAction* m_one { nullptr };
    FiniteTimeAction* m_two { nullptr };
};

// Runs an action `times` times in a row (up to 4294967295).
class Repeat final : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ~Repeat() override;

private:
    FiniteTimeAction* m_inner { nullptr };
    unsigned m_times { 1 };
    unsigned m_total { 0 };
};

// Runs an action on another node than the one it is started on.
class TargetedAction final : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ~TargetedAction() override;

private:
    Node* m_forcedTarget { nullptr };
    FiniteTimeAction* m_inner { nullptr };
};

} // namespace engine
