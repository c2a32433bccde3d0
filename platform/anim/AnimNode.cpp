/*
 * Plays the sections of a parsed animation by moving a fractional frame position and posing one
 * view per part from it. The director's update turns elapsed time into frames for advance, which
 * fires time events, wraps or ends the section, reports to the listener and then reapplies the
 * pose. A listener may change the node in the middle of this, so a serial number, raised whenever
 * a section starts, tells a running advance that its section has been superseded. Part images are
 * chosen separately from playback, as the default or a replacement, and go through applyImage.
 * Playback and part changes also leave lines in a bounded history.
 */
#include "anim/AnimNode.h"

#include "anim/AnimCache.h"
#include "anim/AnimParts.h"
#include "anim/AnimSheets.h"

#include "engine/Director.h"
#include "engine/DumpLine.h"
#include "engine/FileUtils.h"
#include "engine/MissingResourceLog.h"
#include "engine/RefPtr.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace anim {

namespace {

// Tolerance of frame positions, so that sums of float frame times that fall
// a hair short of a frame still reach it.
constexpr double kFrameEpsilon = 1e-4;
// Bounds the loop ends one update reports, should dt be absurdly large.
constexpr int kMaxLoopsPerUpdate = 10000;

// startSection stores this counter and update compares against it, so that a section does not move
// in the director frame that started it.
std::uint64_t currentFrame()
{
    return engine::Director::getInstance()->getTotalFrames();
}

// Matches the bare name or a path ending in it after a slash: "a/Dot.png" matches, "BigDot.png"
// does not. The strict size test guarantees that a character exists in front of the suffix to look
// at.
bool isDot(const std::string& image)
{
    static const std::string dot = "Dot.png";
    return image == dot
        || (image.size() > dot.size() && image.compare(image.size() - dot.size(), dot.size(), dot) == 0
            && image[image.size() - dot.size() - 1] == '/');
}

// Keeps the trailing slash so that a file name can be appended directly: "Dir/a.sam" gives "Dir/",
// and a path without a slash gives "".
std::string directoryOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

// getCurrentSection returns a reference, so its answer without a section needs a string that
// outlives the call.
const std::string AnimNode::s_empty;

// The description points into m_data->parts, which stays valid because the node holds the shared,
// constant data for its whole life. The remaining fields describe what is shown now and change
// with replacements.
struct AnimNode::PartState {
    const Part* desc { nullptr };
    PartView view;
    PartSource source { PartSource::Missing };
    std::string image; // what getPartImage answers
    std::string fullPath; // the file's full path, for File
    engine::Texture2D* texture { nullptr }; // for Texture; the texture cache keeps it under its key
    bool replaced { false };
};

// Lists the parts whose image exists as a file beside the animation. Images that are not there,
// such as sheet frames, are left out, and an image used by two parts appears twice.
std::vector<std::string> AnimNode::partFiles(const AnimData& data, const std::string& folder)
{
    std::vector<std::string> images;
    if (folder.empty())
        return images;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const Part& desc : data.parts) {
        if (files->isFileExist(folder + desc.image))
            images.push_back(folder + desc.image);
    }
    return images;
}

// Resolves the path as initWithFile does, so the names match the full paths that the default parts
// load.
std::vector<std::string> AnimNode::getImageFiles(const std::string& path)
{
    const std::shared_ptr<const AnimData> data = AnimCache::getInstance()->load(path);
    if (!data)
        return {};
    return partFiles(*data, directoryOf(AnimCache::resolve(path)));
}

AnimNode* AnimNode::create(const std::string& path, int id, AnimListener* listener)
{
    auto* node = new AnimNode();
    return engine::autoreleaseIfInitialised(node, node->initWithFile(path, id, listener));
}

// Defined here because destroying the unique_ptrs in m_parts needs the complete PartState, which
// the header only declares.
AnimNode::~AnimNode() = default;

// The data must be loaded first, since the stage size and the parts come from it. Two directories
// are kept: m_motionPath from the path as given, used for names shown to callers, and m_folder
// from the resolved path, used to reach files.
bool AnimNode::initWithFile(const std::string& path, int id, AnimListener* listener)
{
    if (!init())
        return false;
    m_data = AnimCache::getInstance()->load(path);
    if (!m_data)
        return false;
    m_path = path;
    m_motionPath = directoryOf(path);
    m_folder = directoryOf(AnimCache::resolve(path));
    m_id = id;
    m_listener = listener;

    setContentSize(m_data->size);
    m_stage = engine::Node::create();
    m_stage->setName("stage");
    m_stage->setContentSize(m_data->size);
    addChild(m_stage, 0);

    // The parts' files decode side by side while the loop below adds them.
    if (m_data->parts.size() > 1)
        engine::TextureCache::getInstance()->prefetchImages(partFiles(*m_data, m_folder));
    m_parts.reserve(m_data->parts.size());
    for (const Part& desc : m_data->parts) {
        auto part = std::make_unique<PartState>();
        part->desc = &desc;
        part->view = PartView::create(desc.name);
        part->view.node()->setAnchorPoint(desc.anchor);
        m_stage->addChild(part->view.node(), desc.z);
        showDefault(*part);
        m_parts.push_back(std::move(part));
    }
    // No section is set yet, so this poses the parts at timeline frame 0.
    applyPose();
    return true;
}

// --- Sections ---

std::vector<std::string> AnimNode::getSectionLabels() const
{
    std::vector<std::string> labels;
    labels.reserve(m_data->sections.size());
    for (const Section& section : m_data->sections)
        labels.push_back(section.label);
    return labels;
}

int AnimNode::getSectionFrameCount(std::string_view label) const
{
    const Section* section = m_data->findSection(label);
    return section ? section->frames : 0;
}

int AnimNode::getSectionStartFrame(std::string_view label) const
{
    const Section* section = m_data->findSection(label);
    return section ? section->start : -1;
}

int AnimNode::getSectionEndFrame(std::string_view label) const
{
    const Section* section = m_data->findSection(label);
    return section ? section->end() : -1;
}

// These four distances use inclusive end frames. With a of 10 frames followed by b of 5, a spans 0
// to 9 and b 10 to 14: start to start is 10, start to end 14, end to start 1 and end to end 5. An
// answer of 0 can also be genuine, as for start to start of one section with itself.
int AnimNode::getFramesStartToStart(std::string_view a, std::string_view b) const
{
    const Section* from = m_data->findSection(a);
    const Section* to = m_data->findSection(b);
    return from && to ? to->start - from->start : 0;
}

int AnimNode::getFramesStartToEnd(std::string_view a, std::string_view b) const
{
    const Section* from = m_data->findSection(a);
    const Section* to = m_data->findSection(b);
    return from && to ? to->end() - from->start : 0;
}

int AnimNode::getFramesEndToStart(std::string_view a, std::string_view b) const
{
    const Section* from = m_data->findSection(a);
    const Section* to = m_data->findSection(b);
    return from && to ? to->start - from->end() : 0;
}

int AnimNode::getFramesEndToEnd(std::string_view a, std::string_view b) const
{
    const Section* from = m_data->findSection(a);
    const Section* to = m_data->findSection(b);
    return from && to ? to->end() - from->end() : 0;
}

// --- Playback ---

void AnimNode::startSection(const Section& section, bool loop, bool paused)
{
    // Points into m_data, so the section stays valid as long as the node does.
    m_section = &section;
    m_active = true;
    m_loop = loop;
    m_paused = paused;
    m_position = 0;
    m_nextEvent = 0;
    m_playFrame = currentFrame();
    // Raised even when the same section restarts, which lets an advance still on the stack notice
    // the restart although m_section is unchanged.
    ++m_serial;
    applyPose();
}

bool AnimNode::playSection(const std::string& label, bool loop)
{
    const Section* section = m_data->findSection(label);
    if (!section)
        return false;
    record(loop ? "play " + label + " loop" : "play " + label);
    startSection(*section, loop, false);
    return true;
}

// The section starts active but paused and not looping, so resumeAnimation is enough to let update
// play it through once.
bool AnimNode::showSectionFirstFrame(const std::string& label)
{
    const Section* section = m_data->findSection(label);
    if (!section)
        return false;
    record("show " + label);
    startSection(*section, false, true);
    return true;
}

int AnimNode::getCurrentFrame() const
{
    if (!m_section)
        return -1;
    // The tolerance lets a position of 2.99995 count as frame 3. After a section has ended the
    // position equals its length, so the clamp keeps the last frame: 10 becomes 9 in a section of
    // 10 frames.
    int frame = static_cast<int>(std::floor(m_position + kFrameEpsilon));
    return std::clamp(frame, 0, m_section->frames - 1);
}

// A repeated pause returns early and adds no history line. The flag can be set without a section
// too, and starting one overwrites it.
void AnimNode::pauseAnimation()
{
    if (m_paused)
        return;
    m_paused = true;
    record("pause");
}

void AnimNode::resumeAnimation()
{
    if (!m_paused)
        return;
    m_paused = false;
    record("resume");
}

void AnimNode::setFlipX(bool flip)
{
    m_flipX = flip;
    // A negative scale mirrors the stage about its origin, which would put it left of the content
    // area; moving it by the width brings it back. With a width of 100, a point at x 30 lands at
    // 70.
    m_stage->setScaleX(flip ? -1.0f : 1.0f);
    m_stage->setPositionX(flip ? m_data->size.width : 0.0f);
    record(flip ? "flip 1" : "flip 0");
}

// A factor of 0 freezes the position but does not pause: isPlaying stays true, and updates still
// run and can fire events due at the current position.
void AnimNode::setSpeedFactor(float factor)
{
    m_speed = factor > 0 ? factor : 0; // NaN compares false
    record("speed " + engine::DumpLine::formatNumber(m_speed));
}

// Scheduling follows entering and leaving the running scene. The position is not reset, so a node
// that is removed and added again goes on from where it stood.
void AnimNode::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void AnimNode::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void AnimNode::update(float dt)
{
    if (!m_active || m_paused || !m_section || currentFrame() == m_playFrame)
        return;
    // Seconds become frames here: a dt of 0.1 at speed 0.5 and 30 frames per second moves 1.5
    // frames.
    advance(static_cast<double>(dt) * m_speed * m_data->frameRate);
}

// Works on a paused section as well. A looping section wraps to its start and stays active, and
// events at frame 0 of the new loop fire in the same call.
void AnimNode::endSectionNow()
{
    if (!m_active || !m_section)
        return;
    advance(std::max(0.0, m_section->frames - m_position));
}

// A report was cut short when the listener played or showed a section,
// removed this node from its parent, or paused it.
struct AnimNode::ReportGuard {
    AnimNode& node;
    std::uint64_t serial;
    engine::Node* parent;
    bool paused;

    // The pause counts only if it came after the guard was made; otherwise endSectionNow on a
    // paused node would stop at its first event. The serial catches a replay of the same section,
    // which a comparison of section pointers would miss.
    bool interrupted() const
    {
        return node.m_serial != serial || node.getParent() != parent || (node.m_paused && !paused);
    }
};

// Moves the position, then handles each section end it passed. At position 25 in a looping section
// of 10 frames, events up to the end fire, the position wraps to 15 and an end is reported, then
// the same again down to 5, where the loop stops. If a listener pauses midway, the position is
// kept, and events and ends still due follow after resuming.
void AnimNode::advance(double frames)
{
    engine::RefPtr<AnimNode> keepAlive(this); // a report may release the last other reference
    ReportGuard guard { *this, m_serial, getParent(), m_paused };
    m_position += frames;
    for (int loops = 0;; ++loops) {
        if (!fireEventsUpTo(guard))
            break;
        const double length = m_section->frames;
        if (m_position + kFrameEpsilon < length)
            break;
        if (!m_loop) {
            // State and pose are final before the report, so the listener sees the last frame and
            // a stopped section. Nothing is touched after the report, because the listener may
            // have started another section in it.
            m_position = length;
            m_active = false;
            applyPose();
            reportEnd();
            return;
        }
        // Loops wrap before they report, so that a listener that pauses or
        // asks for the frame sees the next loop's start.
        m_position = std::max(0.0, m_position - length);
        m_nextEvent = 0;
        // Drops the whole loops still left without reporting them, which leaves a position within
        // the section.
        if (loops >= kMaxLoopsPerUpdate)
            m_position = std::fmod(m_position, length);
        reportEnd();
        if (guard.interrupted())
            break;
    }
    // A section started by the listener has already posed itself. Frames left over from the old
    // section are not carried into it.
    if (guard.serial == m_serial)
        applyPose();
}

// Fires the due events in order, so an update that jumps several frames skips none of them.
// Returns false when a report interrupted the update, and the caller must then stop using the old
// section's state.
bool AnimNode::fireEventsUpTo(const ReportGuard& guard)
{
    const std::string label = m_section->label;
    while (
        m_nextEvent < m_section->events.size() && m_section->events[m_nextEvent].frame <= m_position + kFrameEpsilon) {
        // The index moves on before the listener is called, so an event whose handler pauses the
        // node does not fire again on resuming.
        const std::string event = m_section->events[m_nextEvent++].name;
        record("event " + label + " " + event);
        if (m_listener)
            m_listener->onAnimTimeEvent(m_id, label, event);
        if (guard.interrupted())
            return false;
    }
    return true;
}

void AnimNode::reportEnd()
{
    const std::string label = m_section->label;
    record("end " + label);
    if (m_listener)
        m_listener->onAnimSectionEnd(m_id, label);
}

void AnimNode::applyPose()
{
    // Keys use timeline frames, so the section's start is added: frame 3 of a section starting at
    // 10 is posed at 13.
    int frame = m_section ? m_section->start + getCurrentFrame() : 0;
    for (auto& part : m_parts) {
        PartPose pose = part->desc->poseAt(frame);
        engine::Node* node = part->view.node();
        node->setPosition(pose.position);
        node->setScale(pose.scale.x, pose.scale.y);
        node->setRotation(pose.rotation);
        node->setOpacity(pose.opacity);
    }
}

// --- Parts ---

std::vector<std::string> AnimNode::getPartNames() const
{
    std::vector<std::string> names;
    names.reserve(m_parts.size());
    for (const auto& part : m_parts)
        names.push_back(part->desc->name);
    return names;
}

// An exact name wins, and only then is the motion path stripped: with "Dir/", "Dir/body.png" finds
// the part "body.png". If two parts share a name, the first is found.
AnimNode::PartState* AnimNode::findPart(std::string_view name) const
{
    auto match = [&](std::string_view wanted) -> PartState* {
        for (const auto& part : m_parts)
            if (part->desc->name == wanted)
                return part.get();
        return nullptr;
    };
    if (PartState* part = match(name))
        return part;
    if (!m_motionPath.empty() && name.size() > m_motionPath.size()
        && name.substr(0, m_motionPath.size()) == m_motionPath)
        return match(name.substr(m_motionPath.size()));
    return nullptr;
}

// Tries a decodable file beside the animation, then a cached sprite frame, and otherwise logs the
// image as missing. Callers see the name with the motion path, while the view loads by the full
// path.
void AnimNode::showDefault(PartState& part)
{
    const std::string& image = part.desc->image;
    part.replaced = false;
    part.texture = nullptr;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!m_folder.empty() && files->isFileExist(m_folder + image) && sheets::isImage(m_folder + image)) {
        part.source = PartSource::File;
        part.image = m_motionPath + image;
        part.fullPath = m_folder + image;
    } else if (sheets::hasFrame(image)) {
        part.source = PartSource::Frame;
        part.image = image;
        part.fullPath.clear();
    } else {
        part.source = PartSource::Missing;
        part.image = image;
        part.fullPath.clear();
        engine::MissingResourceLog::getInstance()->record(m_motionPath + image);
    }
    applyImage(part);
}

void AnimNode::applyImage(PartState& part)
{
    switch (part.source) {
    case PartSource::File:
        part.view.showFile(part.fullPath);
        break;
    case PartSource::Frame:
        part.view.showFrame(part.image);
        break;
    case PartSource::Texture:
        part.view.showTexture(part.texture);
        break;
    case PartSource::Hidden:
    case PartSource::Missing:
        part.view.showNothing();
        break;
    }
    // Recomputed on each change, so showing a part again after "Dot.png" returns it to the
    // visibility in its description; a part described as invisible stays so when replaced.
    part.view.node()->setVisible(part.desc->visible && part.source != PartSource::Hidden);
}

// The choice is collected in local variables and stored only once something was found, so a failed
// replacement leaves the part untouched. With motion path "Dir/", "arm.png" is tried as
// "Dir/arm.png", then beside the animation, then as "arm.png" itself, then as a sprite frame.
bool AnimNode::replacePart(const std::string& name, const std::string& image)
{
    PartState* part = findPart(name);
    if (!part || image.empty())
        return false;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    PartSource source;
    std::string shown;
    std::string fullPath;
    if (isDot(image)) {
        source = PartSource::Hidden;
        shown = "Dot.png";
    } else if (std::string found = files->fullPathForFilename(m_motionPath + image);
               // An absolute name comes back as it is: loading one that is not
               // there would count as a miss for a replacement found below.
               !found.empty() && files->isFileExist(found) && sheets::isImage(found)) {
        source = PartSource::File;
        shown = m_motionPath + image;
        fullPath = found;
    } else if (!m_folder.empty() && files->isFileExist(m_folder + image) && sheets::isImage(m_folder + image)) {
        source = PartSource::File;
        shown = m_motionPath + image;
        fullPath = m_folder + image;
    } else if (std::string bare = files->fullPathForFilename(image); !bare.empty() && sheets::isImage(bare)) {
        source = PartSource::File;
        shown = image;
        fullPath = bare;
    } else if (sheets::hasFrame(image)) {
        source = PartSource::Frame;
        shown = image;
    } else {
        return false;
    }
    part->source = source;
    part->image = shown;
    part->fullPath = fullPath;
    part->texture = nullptr;
    part->replaced = true;
    applyImage(*part);
    record("replace " + part->desc->name + " " + shown);
    return true;
}

// Follows the lookup order of replacePart and must change along with it. It checks that files
// exist, not that they decode, so replacePart may still move on to a later candidate.
void AnimNode::prefetchReplacements(const std::vector<std::string>& images) const
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths;
    // The first file replacePart would try; frames and dots load nothing.
    for (const std::string& image : images) {
        if (image.empty() || isDot(image))
            continue;
        // A probe first: an absolute name comes back as it is, and asking
        // the cache for a file that is not there would count as a miss.
        if (std::string found = files->fullPathForFilename(m_motionPath + image);
            !found.empty() && files->isFileExist(found))
            paths.push_back(std::move(found));
        else if (!m_folder.empty() && files->isFileExist(m_folder + image))
            paths.push_back(m_folder + image);
        else if (std::string bare = files->fullPathForFilename(image); !bare.empty())
            paths.push_back(std::move(bare));
    }
    // A single file gains nothing from parallel decoding and is left for replacePart to load.
    if (paths.size() > 1)
        engine::TextureCache::getInstance()->prefetchImages(paths);
}

bool AnimNode::replacePartWithTexture(const std::string& name, engine::Texture2D* texture, const std::string& key)
{
    PartState* part = findPart(name);
    if (!part || !texture)
        return false;
    part->source = PartSource::Texture;
    part->image = key;
    part->fullPath.clear();
    part->texture = texture;
    // PartState holds a plain pointer, so the texture is handed to the cache under its key before
    // the view uses it.
    sheets::keepTexture(texture, key);
    part->replaced = true;
    applyImage(*part);
    record("replace " + part->desc->name + " texture:" + key);
    return true;
}

// Reapplies the default and records it even if the part was not replaced, whereas restoreAllParts
// skips such parts.
bool AnimNode::restorePart(const std::string& name)
{
    PartState* part = findPart(name);
    if (!part)
        return false;
    showDefault(*part);
    record("restore " + part->desc->name);
    return true;
}

void AnimNode::restoreAllParts()
{
    for (auto& part : m_parts)
        if (part->replaced) {
            showDefault(*part);
            record("restore " + part->desc->name);
        }
}

std::string AnimNode::getPartImage(std::string_view name) const
{
    const PartState* part = findPart(name);
    return part ? part->image : std::string();
}

// With duplicate part names emplace keeps the first, the same part that findPart answers.
std::map<std::string, std::string> AnimNode::getPartImages() const
{
    std::map<std::string, std::string> images;
    for (const auto& part : m_parts)
        images.emplace(part->desc->name, part->image);
    return images;
}

// Missing is also the answer for an unknown name; hasPart tells the two apart.
AnimNode::PartSource AnimNode::getPartSource(std::string_view name) const
{
    const PartState* part = findPart(name);
    return part ? part->source : PartSource::Missing;
}

bool AnimNode::isPartReplaced(std::string_view name) const
{
    const PartState* part = findPart(name);
    return part && part->replaced;
}

engine::Node* AnimNode::getPartNode(std::string_view name) const
{
    const PartState* part = findPart(name);
    return part ? part->view.node() : nullptr;
}

// --- Seams ---

void AnimNode::record(std::string line)
{
    m_history.push_back(std::move(line));
    while (m_history.size() > kHistoryLimit)
        m_history.pop_front();
}

// Adds playback fields only where they say something: "playing" appears while a section is active
// and reads false when paused, and the speed is left out at 1.
void AnimNode::describe(engine::DumpLine& line) const
{
    Node::describe(line);
    line.add("file", m_path);
    if (m_section) {
        line.add("section", m_section->label);
        line.add("frame", getCurrentFrame());
    }
    if (m_active)
        line.add("playing", !m_paused);
    if (m_loop)
        line.add("loop", true);
    if (m_flipX)
        line.add("flipX", true);
    if (m_speed != 1)
        line.add("speed", m_speed);
}

} // namespace anim
