/*
 * Implements actions that run over time: simple ones that change a node property, and composites
 * that drive other actions. The simple ones that change a node read its state at start, so a start
 * must come before any update. Composites do not step their children; they call start, update and
 * stop on them directly and map their own fraction to the child's. They retain the children they
 * hold and release them in their destructors.
 */
#include "engine/actions/ActionInterval.h"

#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

template <typename T>
T* autoreleased(T* action)
{
    action->autorelease();
    return action;
}

// The fraction is cut off, not rounded: from 255 with a delta of -255, t 0.5 gives 127.5 and
// returns 127. Going through int makes a sum outside 0 to 255 wrap, so 250 plus 10 becomes 4.
std::uint8_t lerpChannel(std::uint8_t from, float delta, float t)
{
    return static_cast<std::uint8_t>(static_cast<int>(from + delta * t));
}

// The shorter way from `start` to `end`; `start` is first brought into (-360, 360).
void shortestTurn(float& start, float end, float& delta)
{
    start = std::fmod(start, 360.0f);
    delta = end - start;
    // From 350 to 10 the raw delta is -340; adding 360 makes it 20, so the node turns on through
    // 360 instead of all the way back. A delta of exactly 180 or -180 keeps its sign.
    if (delta > 180)
        delta -= 360;
    if (delta < -180)
        delta += 360;
}

} // namespace

// MoveBy, MoveTo

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->m_delta = delta;
    return autoreleased(action);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Both begin at the same point, so the first update finds no outside movement unless something
    // moved the node in between.
    m_start = m_previous = target->getPosition();
}

void MoveBy::update(float t)
{
    Vec2 current = m_target->getPosition();
    // Movement made by others since the last update is added to the base. If this action left the
    // node at x 10 and it is now at 13, the base shifts by 3 and that share is kept.
    m_start += current - m_previous;
    Vec2 position = m_start + m_delta * t;
    m_target->setPosition(position);
    m_previous = position;
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->m_end = position;
    return autoreleased(action);
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // The offset is fixed here, so a node moved by something else during the run ends shifted by
    // that amount from the given position.
    m_delta = m_end - target->getPosition();
}

// ScaleTo, ScaleBy

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    auto* action = new ScaleTo();
    action->initWithDuration(duration);
    action->m_endX = scaleX;
    action->m_endY = scaleY;
    return autoreleased(action);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

void ScaleTo::update(float t)
{
    m_target->setScaleX(m_startX + m_deltaX * t);
    m_target->setScaleY(m_startY + m_deltaY * t);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    auto* action = new ScaleBy();
    action->initWithDuration(duration);
    action->m_endX = scaleX;
    action->m_endY = scaleY;
    return autoreleased(action);
}

// The end fields hold factors here, not final scales. With a start of 2 and a factor of 3 the
// delta is 4, so the node ends at 6. The base start must run first: it reads the start scales, and
// its own deltas are then replaced.
void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    m_deltaX = m_startX * m_endX - m_startX;
    m_deltaY = m_startY * m_endY - m_startY;
}

// RotateTo, RotateBy

RotateTo* RotateTo::create(float duration, float degrees)
{
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->m_end = Vec3(0, 0, degrees);
    return autoreleased(action);
}

RotateTo* RotateTo::create(float duration, const Vec3& degrees)
{
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->m_end = degrees;
    // Selects the three-axis path in both start and update; without it just the z angle is turned.
    action->m_3d = true;
    return autoreleased(action);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation3D();
    shortestTurn(m_start.z, m_end.z, m_delta.z);
    if (m_3d) {
        shortestTurn(m_start.x, m_end.x, m_delta.x);
        shortestTurn(m_start.y, m_end.y, m_delta.y);
    }
}

void RotateTo::update(float t)
{
    if (m_3d)
        m_target->setRotation3D(m_start + m_delta * t);
    else
        m_target->setRotation(m_start.z + m_delta.z * t);
}

RotateBy* RotateBy::create(float duration, float degrees)
{
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->m_delta = Vec3(0, 0, degrees);
    return autoreleased(action);
}

RotateBy* RotateBy::create(float duration, const Vec3& degrees)
{
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->m_delta = degrees;
    action->m_3d = true;
    return autoreleased(action);
}

// The delta is used as given, with no search for the shorter way, so 720 degrees makes two full
// turns.
void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation3D();
}

void RotateBy::update(float t)
{
    if (m_3d)
        m_target->setRotation3D(m_start + m_delta * t);
    else
        m_target->setRotation(m_start.z + m_delta.z * t);
}

// Fades

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    auto* action = new FadeTo();
    action->initWithDuration(duration);
    action->m_to = opacity;
    return autoreleased(action);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t)
{
    // The subtraction is done in int, so fading down gives a negative delta instead of wrapping
    // around.
    m_target->setOpacity(lerpChannel(m_from, static_cast<float>(m_to - m_from), t));
}

// Begins at the opacity the node has at start, not at 0; a node that is already fully opaque shows
// no change.
FadeIn* FadeIn::create(float duration)
{
    auto* action = new FadeIn();
    action->initWithDuration(duration);
    action->m_to = 255;
    return autoreleased(action);
}

FadeOut* FadeOut::create(float duration)
{
    auto* action = new FadeOut();
    action->initWithDuration(duration);
    action->m_to = 0;
    return autoreleased(action);
}

// Tints

TintTo* TintTo::create(float duration, const Color3B& color)
{
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->m_to = color;
    return autoreleased(action);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float t)
{
    m_target->setColor(Color3B(lerpChannel(m_from.r, static_cast<float>(m_to.r - m_from.r), t),
        lerpChannel(m_from.g, static_cast<float>(m_to.g - m_from.g), t),
        lerpChannel(m_from.b, static_cast<float>(m_to.b - m_from.b), t)));
}

TintBy* TintBy::create(float duration, std::int16_t deltaR, std::int16_t deltaG, std::int16_t deltaB)
{
    auto* action = new TintBy();
    action->initWithDuration(duration);
    // Signed deltas let a channel go down as well as up.
    action->m_deltaR = deltaR;
    action->m_deltaG = deltaG;
    action->m_deltaB = deltaB;
    return autoreleased(action);
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintBy::update(float t)
{
    m_target->setColor(Color3B(lerpChannel(m_from.r, m_deltaR, t), lerpChannel(m_from.g, m_deltaG, t),
        lerpChannel(m_from.b, m_deltaB, t)));
}

// Jumps

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps)
{
    auto* action = new JumpBy();
    action->initWithDuration(duration);
    action->m_delta = delta;
    action->m_height = height;
    // At least one jump, so a zero or negative count still gives a hop.
    action->m_jumps = std::max(1, jumps);
    return autoreleased(action);
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

void JumpBy::update(float t)
{
    // The position within the current hop. With 2 jumps, t 0.25 gives 0.5, the top of the first
    // hop, and t 0.5 gives 0, the landing between the two.
    float fraction = std::fmod(t * m_jumps, 1.0f);
    if (t >= 1)
        fraction = 0;
    // A parabola that is 0 at both ends of a hop and reaches the full height in the middle: 4 *
    // 0.5 * 0.5 is 1.
    float hop = m_height * 4 * fraction * (1 - fraction);
    Vec2 current = m_target->getPosition();
    // Takes in movement made by others, as MoveBy does.
    m_start += current - m_previous;
    Vec2 position = m_start + Vec2(m_delta.x * t, m_delta.y * t + hop);
    m_target->setPosition(position);
    m_previous = position;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    auto* action = new JumpTo();
    action->initWithDuration(duration);
    action->m_end = position;
    action->m_height = height;
    action->m_jumps = std::max(1, jumps);
    return autoreleased(action);
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // The base start leaves the offset alone; it is worked out here from where the node stands
    // now.
    m_delta = m_end - target->getPosition();
}

// Blink

Blink* Blink::create(float duration, int blinks)
{
    auto* action = new Blink();
    action->initWithDuration(duration);
    action->m_blinks = std::max(1, blinks);
    return autoreleased(action);
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::update(float t)
{
    // Each blink is a hidden first half and a shown second half.
    float phase = t * m_blinks;
    // With 2 blinks, t 0.3 gives phase 0.6 and fraction 0.6, so the node is shown. At t 1 the
    // fraction is 0, so the last update hides the node and it is stop that brings the visibility
    // back.
    float fraction = phase - std::floor(phase);
    m_target->setVisible(fraction > 0.5f);
}

void Blink::stop()
{
    // The base stop clears the target, so the node must be restored before it, and a second stop
    // finds nothing to restore.
    if (m_target)
        m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

// Inherits the empty update; it only takes up time, which Sequence and Spawn use as padding.
DelayTime* DelayTime::create(float duration)
{
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    return autoreleased(action);
}

// Sequence

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    if (!first || !second)
        return nullptr;
    auto* sequence = new Sequence();
    sequence->initWithDuration(first->getDuration() + second->getDuration());
    first->retain();
    second->retain();
    sequence->m_actions[0] = first;
    sequence->m_actions[1] = second;
    return autoreleased(sequence);
}

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<FiniteTimeAction*> present;
    std::copy_if(actions.begin(), actions.end(), std::back_inserter(present), [](auto* a) { return a != nullptr; });
    if (present.empty())
        return nullptr;
    // A lone action is paired with a zero delay, so the caller still gets a Sequence.
    if (present.size() == 1)
        return createWithTwoActions(present[0], DelayTime::create(0));
    FiniteTimeAction* chain = present[0];
    // Nests to the left: A, B, C becomes ((A, B), C). Nothing but pairs has to be handled when
    // running.
    for (std::size_t i = 1; i < present.size(); ++i)
        chain = createWithTwoActions(chain, present[i]);
    // The loop has run at least once here, so the chain is a Sequence and the cast holds.
    return static_cast<Sequence*>(chain);
}

Sequence::~Sequence()
{
    for (FiniteTimeAction* action : m_actions) {
        if (action)
            action->release();
    }
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The fraction at which the second action takes over: durations of 1 and 3 give 0.25. With no
    // total duration it is 0, so the first update goes straight to the second branch, which also
    // runs the first action through.
    m_split = m_duration > 0 ? m_actions[0]->getDuration() / m_duration : 0;
    // -1 means that neither action has been started since this start.
    m_last = -1;
}

void Sequence::stop()
{
    // Stops just the action updated last; the first one was already stopped when the second took
    // over.
    if (m_last != -1)
        m_actions[m_last]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    int found;
    float localT;
    // Rescales the overall fraction to the action's own. With a split of 0.25, t 0.1 gives the
    // first action 0.4, and t 0.625 gives the second 0.5.
    if (t < m_split) {
        found = 0;
        localT = m_split != 0 ? t / m_split : 1;
    } else {
        found = 1;
        // A split of 1 means the second action takes no time; it gets 1 directly, which avoids
        // dividing by zero.
        localT = m_split == 1 ? 1 : (t - m_split) / (1 - m_split);
    }

    if (found == 1) {
        if (m_last == -1) {
            // The first action had no step of its own: run it through.
            m_actions[0]->startWithTarget(m_target);
            m_actions[0]->update(1);
            m_actions[0]->stop();
        } else if (m_last == 0) {
            // The last step before the split usually fell short of the end, so the first action is
            // brought to exactly 1 before it is stopped.
            m_actions[0]->update(1);
            m_actions[0]->stop();
        }
    }

    // An instant second action has run once already.
    if (found == m_last && found == 1 && dynamic_cast<ActionInstant*>(m_actions[1]))
        return;
    // Starts the second action after the first has ended, so it reads the state the first one
    // left, such as the position a MoveTo begins from.
    if (found != m_last)
        m_actions[found]->startWithTarget(m_target);
    m_actions[found]->update(localT);
    m_last = found;
}

// Spawn

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    // Checked before the durations are read, as either pointer may be null.
    if (!first || !second)
        return nullptr;
    float d1 = first->getDuration();
    float d2 = second->getDuration();
    // The shorter one waits out the rest, so both are stepped over one time.
    if (d1 > d2)
        second = Sequence::createWithTwoActions(second, DelayTime::create(d1 - d2));
    else if (d2 > d1)
        first = Sequence::createWithTwoActions(first, DelayTime::create(d2 - d1));
    auto* spawn = new Spawn();
    spawn->initWithDuration(std::max(d1, d2));
    first->retain();
    second->retain();
    spawn->m_one = first;
    spawn->m_two = second;
    return autoreleased(spawn);
}

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<FiniteTimeAction*> present;
    std::copy_if(actions.begin(), actions.end(), std::back_inserter(present), [](auto* a) { return a != nullptr; });
    if (present.empty())
        return nullptr;
    if (present.size() == 1)
        return createWithTwoActions(present[0], DelayTime::create(0));
    FiniteTimeAction* group = present[0];
    // Nests in pairs to the left like Sequence; each pairing pads the shorter side again, so the
    // group lasts as long as its longest member.
    for (std::size_t i = 1; i < present.size(); ++i)
        group = createWithTwoActions(group, present[i]);
    return static_cast<Spawn*>(group);
}

Spawn::~Spawn()
{
    if (m_one)
        m_one->release();
    if (m_two)
        m_two->release();
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_one->startWithTarget(target);
    m_two->startWithTarget(target);
}

void Spawn::stop()
{
    m_one->stop();
    m_two->stop();
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    // The order matters when both write the same property: the second overwrites the first. Moves
    // and jumps still add up, because each takes in the shift the other made.
    m_one->update(t);
    m_two->update(t);
}

// Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    if (!action)
        return nullptr;
    auto* repeat = new Repeat();
    // Multiplied in double, so a large count loses precision just once, when the result is
    // narrowed to float.
    repeat->initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
    action->retain();
    repeat->m_inner = action;
    repeat->m_times = times;
    return autoreleased(repeat);
}

Repeat::~Repeat()
{
    if (m_inner)
        m_inner->release();
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_total = 0;
    // With a count of 0 the inner action is not started, and stop and update leave it alone too.
    if (m_times > 0)
        m_inner->startWithTarget(target);
}

void Repeat::stop()
{
    // Finished rounds were stopped in update, so this applies just to a round still under way.
    if (m_total < m_times)
        m_inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    // With 3 rounds, t 0.5 gives 1.5: one round is finished and the next is updated to 0.5.
    double rounds = m_duration > 0 ? static_cast<double>(t) * m_times : 0;
    // t is a float: a round that ends within its rounding error has ended.
    unsigned finished
        = (t >= 1 || m_duration <= 0) ? m_times : static_cast<unsigned>(std::floor(rounds + 1e-5));
    // When the margin counted a round early, say 1.999995 as 2, this lifts the position to 2 so
    // the remainder below is 0 and not negative.
    if (static_cast<double>(finished) > rounds)
        rounds = finished;
    // A long frame may cover several rounds. Each is still ended with update(1) and stop before
    // the next starts, so none is skipped; with no duration, all of them run in this one update.
    while (m_total < finished) {
        m_inner->update(1);
        m_inner->stop();
        ++m_total;
        // No restart after the last round, which leaves the inner action stopped.
        if (m_total < m_times)
            m_inner->startWithTarget(m_target);
    }
    if (m_total < m_times)
        m_inner->update(static_cast<float>(rounds - m_total));
}

// TargetedAction

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action)
{
    if (!target || !action)
        return nullptr;
    auto* targeted = new TargetedAction();
    targeted->initWithDuration(action->getDuration());
    // Held until the destructor, so the forced node stays alive even if its parent lets it go.
    target->retain();
    action->retain();
    targeted->m_forcedTarget = target;
    targeted->m_inner = action;
    return autoreleased(targeted);
}

TargetedAction::~TargetedAction()
{
    if (m_forcedTarget)
        m_forcedTarget->release();
    if (m_inner)
        m_inner->release();
}

void TargetedAction::startWithTarget(Node* target)
{
    // The outer action records the node it was started on, while the inner one is started on the
    // forced node and works on that.
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(m_forcedTarget);
}

void TargetedAction::stop()
{
    m_inner->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t)
{
    m_inner->update(t);
}

} // namespace engine
