#include "app/FrameTimeLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host {
namespace {

// The frame at the percentile's nearest rank among frames sorted by time.
const FrameTimeLog::Frame& atRank(const std::vector<const FrameTimeLog::Frame*>& sorted, double percent)
{
    std::size_t rank = std::size_t(std::ceil(percent / 100 * double(sorted.size())));
    return *sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

std::vector<const FrameTimeLog::Frame*> sortedByTime(const std::vector<const FrameTimeLog::Frame*>& frames)
{
    std::vector<const FrameTimeLog::Frame*> sorted = frames;
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const FrameTimeLog::Frame* a, const FrameTimeLog::Frame* b) { return a->seconds < b->seconds; });
    return sorted;
}

std::string milliseconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000);
    return text;
}

} // namespace

void FrameTimeLog::addFrame(double seconds, double at, std::string_view scene)
{
    m_frames.push_back({ seconds, at, std::string(scene) });
}

void FrameTimeLog::addDrawn(double seconds, double at, std::string_view scene)
{
    m_drawn.push_back({ seconds, at, std::string(scene) });
}

FrameTimeLog::Summary FrameTimeLog::summary() const
{
    Summary summary;
    summary.frames = m_frames.size();
    for (const Frame& frame : m_frames) {
        if (frame.seconds > kSlowFrameSeconds)
            summary.slowFrames.push_back(frame);
        if (frame.seconds > summary.longestFrame.seconds)
            summary.longestFrame = frame;
    }
    summary.drawn = m_drawn.size();
    if (m_drawn.empty())
        return summary;
    std::vector<const Frame*> all;
    std::vector<std::vector<const Frame*>> byScene;
    for (const Frame& frame : m_drawn) {
        all.push_back(&frame);
        auto found = std::find_if(summary.scenes.begin(), summary.scenes.end(),
            [&](const SceneDrawn& scene) { return scene.scene == frame.scene; });
        if (found == summary.scenes.end()) {
            summary.scenes.push_back({ frame.scene });
            byScene.emplace_back();
            found = summary.scenes.end() - 1;
        }
        byScene[std::size_t(found - summary.scenes.begin())].push_back(&frame);
    }
    const std::vector<const Frame*> sorted = sortedByTime(all);
    summary.drawnMedian = atRank(sorted, 50).seconds;
    summary.drawn99 = atRank(sorted, 99);
    summary.drawnLongest = *sorted.back();
    for (std::size_t i = 0; i < summary.scenes.size(); ++i) {
        const std::vector<const Frame*> scene = sortedByTime(byScene[i]);
        summary.scenes[i].frames = scene.size();
        summary.scenes[i].median = atRank(scene, 50).seconds;
        summary.scenes[i].percentile90 = atRank(scene, 90).seconds;
        summary.scenes[i].percentile99 = atRank(scene, 99).seconds;
        summary.scenes[i].longest = scene.back()->seconds;
    }
    return summary;
}

std::vector<std::string> FrameTimeLog::lines() const
{
    std::vector<std::string> lines;
    if (m_frames.empty() && m_drawn.empty())
        return lines;
    const Summary s = summary();
    char at[32];
    lines.push_back("frames: " + std::to_string(s.frames) + ", " + std::to_string(s.slowFrames.size()) + " over "
        + milliseconds(kSlowFrameSeconds) + ", the longest " + milliseconds(s.longestFrame.seconds) + " in "
        + s.longestFrame.scene);
    for (const Frame& frame : s.slowFrames) {
        std::snprintf(at, sizeof at, "%.2f s", frame.at);
        lines.push_back("slow frame " + milliseconds(frame.seconds) + " at " + at + " in " + frame.scene);
    }
    if (s.drawn == 0) {
        lines.push_back("drawn frames: none");
        return lines;
    }
    lines.push_back("drawn frames: " + std::to_string(s.drawn) + ", median " + milliseconds(s.drawnMedian)
        + ", 99th percentile " + milliseconds(s.drawn99.seconds) + " in " + s.drawn99.scene + ", the longest "
        + milliseconds(s.drawnLongest.seconds) + " in " + s.drawnLongest.scene);
    for (const SceneDrawn& scene : s.scenes) {
        lines.push_back("drawn in " + scene.scene + ": " + std::to_string(scene.frames) + " frames, median "
            + milliseconds(scene.median) + ", 90th percentile " + milliseconds(scene.percentile90) + ", 99th percentile "
            + milliseconds(scene.percentile99) + ", the longest "
            + milliseconds(scene.longest));
    }
    return lines;
}

} // namespace host
