/*
 * Plays a motion as a chain of sections on one inner AnimNode. playMotion records the section
 * list, repeat kind and callbacks and starts the first section; each section end reported to
 * onAnimSectionEnd then runs the end callback and starts the next entry, until the repeat kind
 * ends the chain through pauseMotion. Callbacks may themselves play, jump or stop, so m_playSerial
 * is compared around those calls and the outer step gives way when it changed. The look, speed and
 * sprite replacement methods act on the inner node and do nothing while there is none.
 */
#include "ui/AnimBase.h"

#include "anim/AnimNode.h"
#include "core/File.h"
#include "core/Str.h"
#include "data/ResourceManager.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>

namespace {

float contentScale()
{
    // The result is used as a divisor, so a factor of 0 or less is replaced by 1.
    float factor = engine::Director::getInstance()->getContentScaleFactor();
    return factor > 0 ? factor : 1;
}

} // namespace

AnimBase* AnimBase::create(const std::string& path, float scale, int id, anim::AnimListener* listener)
{
    auto* node = new AnimBase();
    return engine::autoreleaseIfInitialised(node, node->init(path, scale, id, listener));
}

AnimBase::~AnimBase() = default;

bool AnimBase::init(const std::string& path, float scale)
{
    return init(path, scale, 0, nullptr);
}

// May be run again on the same node: the former inner node is taken off and the pointer cleared
// before the new one is made, so a failed load leaves nullptr there. Motions registered with
// setCombolabel stay.
bool AnimBase::init(const std::string& path, float scale, int id, anim::AnimListener* listener)
{
    if (!engine::Node::init())
        return false;
    m_id = id;
    m_removeFlg = false;
    m_loadedSheets.clear();
    m_motionPath = Str::getFileCutDirPath(path);
    m_filePath = path;

    float s = scale / contentScale();
    if (m_animNode) {
        m_animNode->removeFromParent();
        m_animNode = nullptr;
    }
    anim::AnimNode* node = anim::AnimNode::create(path, id, listener ? listener : this);
    if (!node)
        return false;
    m_animNode = node;
    engine::Size size = node->getContentSize();
    // Centres the inner node in this node's box. With a size of 200 x 100, a scale of 1 and a
    // content scale factor of 2, s is 0.5, the box 100 x 50 and the position (50, 25).
    node->setPosition(s * size.width * 0.5f, s * size.height * 0.5f);
    node->setScale(s);
    node->setIgnoreAnchorPointForPosition(false);
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(node, 0, id);

    m_sectionLabels = node->getSectionLabels();

    setIgnoreAnchorPointForPosition(false);
    setContentSize(engine::Size(s * size.width, s * size.height));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

// --- Motions ---

void AnimBase::playMotion(
    const std::string& name, RepeatType repeat, const CallbackMap& startCallbacks, const CallbackMap& endCallbacks)
{
    // The new play's state replaces the old before the name is looked up, so even an unknown name
    // drops the former callbacks and section list.
    m_repeatType = repeat;
    m_sectionIndex = 0;
    m_endCallbacks = endCallbacks;
    m_startCallbacks = startCallbacks;
    m_currentSections.clear();
    m_emptyRun = 0;
    std::uint64_t serial = ++m_playSerial;
    if (!m_animNode)
        return;

    // A start callback may release the node.
    engine::RefPtr<AnimBase> keep(this);
    bool loop = false;
    // A registered motion wins over a section label of the same name.
    auto combined = m_combinedMotions.find(name);
    if (combined != m_combinedMotions.end()) {
        if (combined->second.empty())
            return;
        m_currentSections = combined->second;
        const std::string first = m_currentSections.front();
        // Here the start callback runs before the label is looked for, so it is called even when
        // the file has no such section; a plain section is looked for first.
        callStart(first);
        if (std::find(m_sectionLabels.begin(), m_sectionLabels.end(), first) == m_sectionLabels.end())
            return;
        m_currentSection = first;
    } else {
        if (std::find(m_sectionLabels.begin(), m_sectionLabels.end(), name) == m_sectionLabels.end())
            return;
        m_currentSection = name;
        callStart(name);
        // A plain section is looped by the inner node itself, so RepeatAll and RepeatLast come to
        // the same thing. A registered motion never loops there, because each section end has to
        // come back to onAnimSectionEnd.
        loop = repeat != Once;
    }
    // The start callback may have moved on to another motion or stopped.
    if (serial != m_playSerial)
        return;
    playSection(m_currentSection, loop);
    anim::AnimNode* inner = m_animNode;
    // The section is started first so that its opening picture shows, then held for a frame. The
    // key "play" is the one pauseMotion unschedules.
    inner->pauseAnimation();
    inner->scheduleOnce([inner](float) { inner->resumeAnimation(); }, 0, "play");
}

void AnimBase::playMotion(
    const std::string& name, RepeatType repeat, const AnimCallback& startCallback, const AnimCallback& endCallback)
{
    CallbackMap starts;
    CallbackMap ends;
    // For a motion of "in" and "loop" the start callback is kept under "in" and the end callback
    // under "loop". Callbacks are found by label alone, so in "a", "b", "a" the end callback runs
    // after the first "a" too, and again on every repeat.
    auto combined = m_combinedMotions.find(name);
    if (combined != m_combinedMotions.end() && !combined->second.empty()) {
        starts[combined->second.front()] = startCallback;
        ends[combined->second.back()] = endCallback;
    } else {
        starts[name] = startCallback;
        ends[name] = endCallback;
    }
    playMotion(name, repeat, starts, ends);
}

void AnimBase::playMotion(const std::string& name, RepeatType repeat, const AnimCallback& startCallback)
{
    playMotion(name, repeat, startCallback, AnimCallback());
}

void AnimBase::playMotion(
    const std::string& name, bool loop, const CallbackMap& startCallbacks, const CallbackMap& endCallbacks)
{
    playMotion(name, asRepeatType(loop), startCallbacks, endCallbacks);
}

void AnimBase::playMotion(
    const std::string& name, bool loop, const AnimCallback& startCallback, const AnimCallback& endCallback)
{
    playMotion(name, asRepeatType(loop), startCallback, endCallback);
}

void AnimBase::playMotion(const std::string& name, bool loop, const AnimCallback& startCallback)
{
    playMotion(name, asRepeatType(loop), startCallback);
}

void AnimBase::setCombolabel(const std::string& motion, const std::vector<std::string>& labels)
{
    // A running play keeps its own copy of the list, so a change here shows from the next
    // playMotion on.
    m_combinedMotions[motion] = labels;
}

void AnimBase::changeSection(const std::string& motion, const std::string& label)
{
    auto combined = m_combinedMotions.find(motion);
    if (combined == m_combinedMotions.end())
        return;
    const auto& labels = combined->second;
    // The first match counts: in "a", "b", "a" a jump to "a" goes to index 0.
    auto position = std::find(labels.begin(), labels.end(), label);
    if (position == labels.end())
        return;
    auto index = static_cast<std::size_t>(position - labels.begin());
    // The index comes from the registered list but is used on the playing one, which may be
    // shorter. While a plain section plays that list is empty, so no jump is made.
    if (index >= m_currentSections.size())
        return;
    m_sectionIndex = static_cast<int>(index);
    m_currentSection = label;
    // The new serial tells an onAnimSectionEnd whose callback made this jump not to advance once
    // more.
    std::uint64_t serial = ++m_playSerial;
    engine::RefPtr<AnimBase> keep(this);
    callStart(label);
    if (serial == m_playSerial)
        playSection(m_currentSections[index], false);
}

void AnimBase::pauseMotion()
{
    // Counted as a change, so a playMotion or onAnimSectionEnd waiting on a callback that stops
    // the node starts nothing afterwards.
    ++m_playSerial;
    m_sectionIndex = 0;
    m_currentSection.clear();
    m_repeatType = Once;
    m_currentSections.clear();
    m_startCallbacks.clear();
    m_endCallbacks.clear();
    if (m_animNode) {
        // A motion asked for in this frame must not resume after the stop.
        m_animNode->unschedule("play");
        m_animNode->pauseAnimation();
    }
}

void AnimBase::delFuncEndCallback(const std::string& label)
{
    // Can be called from within that very callback, because the caller runs a copy of it.
    m_endCallbacks.erase(label);
}

void AnimBase::delFuncStartCallback(const std::string& label)
{
    m_startCallbacks.erase(label);
}

// Moves the chain on by one step, in a fixed order: the end callback, the removal if asked for,
// then the choice of the next section and its start callback.
void AnimBase::onAnimSectionEnd(int id, const std::string& label)
{
    (void)id;
    // The callback or removeFromParent may drop the last reference to this node while the method
    // still runs.
    engine::RefPtr<AnimBase> keep(this);

    auto end = m_endCallbacks.find(label);
    if (end != m_endCallbacks.end() && end->second) {
        int index = m_sectionIndex;
        std::uint64_t serial = m_playSerial;
        // Copied, since the callback may erase its own entry or replace the whole map through a
        // new play.
        AnimCallback callback = end->second;
        callback(this, label);
        // Moved on: a new play, a jump or a stop, even one that lands on the
        // same index, is not advanced again.
        if (index != m_sectionIndex || serial != m_playSerial)
            return;
    }

    // Reached only when the callback did not move on, so a play started there puts the removal off
    // until a later section end.
    if (m_removeFlg) {
        pauseMotion();
        removeFromParent();
        return;
    }

    // An empty list means a plain section: a looping one is repeated by the inner node, and one
    // played once is stopped here.
    if (m_currentSections.empty()) {
        if (m_repeatType == Once && m_animNode && !m_animNode->isAnimationPaused())
            pauseMotion();
        return;
    }

    // After the last of three sections the index becomes 3: RepeatAll sets it to 0, RepeatLast to
    // 2, and Once stops.
    ++m_sectionIndex;
    if (m_sectionIndex >= static_cast<int>(m_currentSections.size())) {
        if (m_repeatType == RepeatAll) {
            m_sectionIndex = 0;
        } else if (m_repeatType == RepeatLast) {
            m_sectionIndex = static_cast<int>(m_currentSections.size()) - 1;
        } else {
            pauseMotion();
            return;
        }
    }

    m_currentSection = m_currentSections[static_cast<std::size_t>(m_sectionIndex)];
    if (m_currentSection.empty()) {
        // An empty entry ends at once. A repeating motion of nothing but
        // empty entries would otherwise never return.
        if (++m_emptyRun > static_cast<int>(m_currentSections.size())) {
            pauseMotion();
            return;
        }
        // Goes through the same method, so an end callback kept under the empty label runs too; no
        // start callback does.
        onAnimSectionEnd(0, "");
        return;
    }
    m_emptyRun = 0;
    // A copy, because the start callback may change or clear m_currentSection.
    const std::string section = m_currentSection;
    std::uint64_t serial = m_playSerial;
    callStart(section);
    if (serial == m_playSerial)
        playSection(section, false);
}

void AnimBase::callStart(const std::string& label)
{
    auto start = m_startCallbacks.find(label);
    if (start == m_startCallbacks.end() || !start->second)
        return;
    // Copied for the same reason as the end callback: the map may change during the call.
    AnimCallback callback = start->second;
    callback(this, label);
}

void AnimBase::playSection(const std::string& label, bool loop)
{
    if (m_animNode)
        m_animNode->playSection(label, loop);
}

// --- Look and speed ---

void AnimBase::setFlipX(bool flip)
{
    if (m_animNode)
        m_animNode->setFlipX(flip);
}

bool AnimBase::isFlipX() const
{
    return m_animNode && m_animNode->isFlipX();
}

void AnimBase::setSpeedFactor(float factor)
{
    if (m_animNode)
        m_animNode->setSpeedFactor(factor);
}

void AnimBase::setAnimScale(float scale)
{
    if (!m_animNode)
        return;
    float s = scale / contentScale();
    engine::Size size = m_animNode->getContentSize();
    m_animNode->setScale(s);
    // Centres the inner node anew, so a position given with setPositionAnimNode has to be given
    // again after a change of scale.
    m_animNode->setPosition(s * size.width * 0.5f, s * size.height * 0.5f);
    setContentSize(engine::Size(s * size.width, s * size.height));
}

void AnimBase::setPositionAnimNode(const engine::Vec2& position)
{
    if (m_animNode)
        m_animNode->setPosition(position);
}

void AnimBase::setPositionAnimNode(float degrees)
{
    if (m_animNode)
        m_animNode->setRotation(degrees);
}

int AnimBase::getMotionFrame(const std::string& label) const
{
    return m_animNode ? m_animNode->getSectionFrameCount(label) : 0;
}

int AnimBase::getMotionFrameRangeStoS(const std::string& a, const std::string& b) const
{
    return m_animNode ? m_animNode->getFramesStartToStart(a, b) : 0;
}

int AnimBase::getMotionFrameRangeStoE(const std::string& a, const std::string& b) const
{
    return m_animNode ? m_animNode->getFramesStartToEnd(a, b) : 0;
}

int AnimBase::getMotionFrameRangeEtoS(const std::string& a, const std::string& b) const
{
    return m_animNode ? m_animNode->getFramesEndToStart(a, b) : 0;
}

int AnimBase::getMotionFrameRangeEtoE(const std::string& a, const std::string& b) const
{
    return m_animNode ? m_animNode->getFramesEndToEnd(a, b) : 0;
}

// --- Sprites ---

bool AnimBase::hasFrame(const std::string& name)
{
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

void AnimBase::addLoadedSheet(const std::string& sheet)
{
    m_loadedSheets.push_back(sheet);
}

bool AnimBase::replaceSprite(const std::map<std::string, std::string>& names, bool resume)
{
    if (m_animNode) {
        std::vector<std::string> images;
        for (const auto& [name, newName] : names)
            if (!name.empty())
                images.push_back(newName);
        // The images are handed over together before the parts are replaced one by one. Entries
        // without a part name are left out, as they replace nothing.
        m_animNode->prefetchReplacements(images);
    }
    for (const auto& [name, newName] : names)
        replaceSprite(name, newName, resume);
    return true;
}

bool AnimBase::replaceSprite(const std::vector<ReplaceData>& list, bool resume)
{
    if (m_animNode) {
        std::vector<std::string> images;
        for (const ReplaceData& entry : list)
            if (!entry.name.empty())
                images.push_back(entry.newName);
        m_animNode->prefetchReplacements(images);
    }
    for (const ReplaceData& entry : list)
        replaceSprite(entry.name, entry.newName, resume);
    return true;
}

bool AnimBase::replaceSprite(const std::string& name, const std::string& newName, bool resume)
{
    if (!m_animNode)
        return true;
    // With the motion path "anim/" and the name "eye.png", the part is "anim/eye.png" if that file
    // exists or a frame "eye.png" is cached; failing that, the bare "eye.png" if it is a file. If
    // neither is found nothing changes, even with the resume flag, which counts only when one of
    // the names is empty.
    const std::string full = m_motionPath + name;
    if (!name.empty() && !newName.empty()) {
        if (File::fileExists(full, false) || hasFrame(name))
            m_animNode->replacePart(full, newName);
        else if (File::fileExists(name, false))
            m_animNode->replacePart(name, newName);
    } else if (resume) {
        m_animNode->restorePart(full);
    }
    return true;
}

bool AnimBase::replaceSprite(const std::string& name, const std::string& newName, const std::string& sheet, bool resume)
{
    // The sheet has to be added before hasFrame is asked, since the new name may be one of its
    // frames.
    if (!m_animNode || !ResourceManager::getInstance()->addSpriteFrameFromServer(sheet))
        return true;
    addLoadedSheet(sheet);
    const std::string full = m_motionPath + name;
    if (!name.empty() && hasFrame(newName))
        m_animNode->replacePart(full, newName);
    else if (resume)
        m_animNode->restorePart(full);
    return true;
}

bool AnimBase::replaceSprite(const std::vector<ReplaceData>& list, const std::string& sheet, bool resume)
{
    if (!m_animNode)
        return true;
    auto* files = engine::FileUtils::getInstance();
    bool added = ResourceManager::getInstance()->addSpriteFrameFromServer(sheet);
    if (added)
        addLoadedSheet(sheet);
    else if (!resume)
        return true;
    for (const ReplaceData& entry : list) {
        const std::string full = m_motionPath + entry.name;
        // Entries whose full name is not a file are passed over, for replacing and restoring
        // alike.
        if (!files->isFileExist(full))
            continue;
        if (added && !entry.name.empty() && hasFrame(entry.newName))
            m_animNode->replacePart(full, entry.newName);
        else if (resume)
            m_animNode->restorePart(full);
    }
    return true;
}

bool AnimBase::replaceSprite(const std::string& name, engine::Texture2D* texture, const std::string& key)
{
    if (m_animNode)
        m_animNode->replacePartWithTexture(name, texture, key);
    return true;
}

bool AnimBase::replaceSprite(const std::map<std::string, engine::Texture2D*>& textures)
{
    int index = 0;
    // The map is ordered by name, so with "eye" and "arm" the arm gets the key "0" and the eye
    // "1".
    for (const auto& [name, texture] : textures)
        replaceSprite(name, texture, std::to_string(index++));
    return true;
}

void AnimBase::resumeSprite(const std::string& name)
{
    // The full name uses the present motion path, so a part replaced under another path is not the
    // one addressed here.
    if (m_animNode)
        m_animNode->restorePart(m_motionPath + name);
}

void AnimBase::resumeSprite(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        resumeSprite(name);
}

void AnimBase::removeUnusedSpriteFrame()
{
    // Sorting brings equal names together for unique, so each sheet is asked for once: "b", "a",
    // "b" becomes "a", "b". The order of loading is lost.
    std::sort(m_loadedSheets.begin(), m_loadedSheets.end());
    m_loadedSheets.erase(std::unique(m_loadedSheets.begin(), m_loadedSheets.end()), m_loadedSheets.end());
    for (const std::string& sheet : m_loadedSheets)
        ResourceManager::getInstance()->removeUnusedSpriteFrame(sheet);
}
