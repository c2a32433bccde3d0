/*
 * Records frame times with their scenes during a run and turns them into statistics at the end.
 * addFrame and addDrawn feed two independent lists, and both go through record, which swaps the
 * scene's name for an index into a shared table. summary makes one pass for slow and longest
 * frames, then groups the drawn ones by scene and sorts pointers to them for the percentiles.
 * lines formats that summary.
 */
#include "app/FrameTimeLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host {
namespace {

// The record at the percentile's nearest rank among records sorted by time.
template <typename Record>
const Record& atRank(const std::vector<const Record*>& sorted, double percent)
{
    // 90 % of 15 records is 13.5, rounded up to rank 14, which is index 13. The clamp lifts rank 0
    // to 1; the list must not be empty, as there would be no record to return.
    std::size_t rank = std::size_t(std::ceil(percent / 100 * double(sorted.size())));
    return *sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

template <typename Record>
std::vector<const Record*> sortedByTime(const std::vector<const Record*>& records)
{
    // Pointers are copied and sorted, so the log keeps its run order. They point into the log's
    // own vector and hold only while it does not grow.
    std::vector<const Record*> sorted = records;
    // Stability keeps equal times in the run's order, which settles which frame is named at a
    // rank.
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const Record* a, const Record* b) { return a->seconds < b->seconds; });
    return sorted;
}

std::string milliseconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000);
    return text;
}

} // namespace

FrameTimeLog::Record FrameTimeLog::record(double seconds, double at, std::string_view scene)
{
    // Frames come in runs of one scene: the last one named is nearly always it.
    std::size_t index = m_scenes.size();
    // Comparing with the last drawn and the last whole frame first avoids searching the table in
    // the usual case.
    if (!m_drawn.empty() && m_scenes[m_drawn.back().scene] == scene)
        index = m_drawn.back().scene;
    else if (!m_frames.empty() && m_scenes[m_frames.back().scene] == scene)
        index = m_frames.back().scene;
    else
        index = std::size_t(std::find(m_scenes.begin(), m_scenes.end(), scene) - m_scenes.begin());
    // find returns the end for an unknown name, so the index equals the table's size, which is
    // exactly the place the new name takes.
    if (index == m_scenes.size())
        m_scenes.emplace_back(scene);
    return Record { seconds, at, std::uint32_t(index) };
}

FrameTimeLog::Frame FrameTimeLog::frame(const Record& record) const
{
    // Copies the name out of the table, so a summary stays valid after the log changes or is gone.
    return Frame { record.seconds, record.at, m_scenes[record.scene] };
}

void FrameTimeLog::addFrame(double seconds, double at, std::string_view scene)
{
    m_frames.push_back(record(seconds, at, scene));
}

void FrameTimeLog::addDrawn(double seconds, double at, std::string_view scene)
{
    m_drawn.push_back(record(seconds, at, scene));
}

FrameTimeLog::Summary FrameTimeLog::summary() const
{
    Summary summary;
    summary.frames = m_frames.size();
    const Record* longest = nullptr;
    for (const Record& record : m_frames) {
        if (record.seconds > kSlowFrameSeconds)
            summary.slowFrames.push_back(frame(record));
        // The strict comparison keeps the earliest of equally long frames.
        if (!longest || record.seconds > longest->seconds)
            longest = &record;
    }
    // If no frame took measurable time, longestFrame keeps its defaults and names no scene.
    if (longest && longest->seconds > 0)
        summary.longestFrame = frame(*longest);
    summary.drawn = m_drawn.size();
    // Returning here is what meets atRank's need for a non-empty list, and back() below needs it
    // too.
    if (m_drawn.empty())
        return summary;
    std::vector<const Record*> all;
    all.reserve(m_drawn.size());
    // Maps a scene's index in the table to its place in the summary. The table's size marks a
    // scene not yet met, since real places are smaller. If the table holds Map, Battle and only
    // Battle was drawn, Battle has index 1 but place 0.
    std::vector<std::size_t> sceneOfIndex(m_scenes.size(), m_scenes.size());
    std::vector<std::vector<const Record*>> byScene;
    for (const Record& record : m_drawn) {
        all.push_back(&record);
        std::size_t& place = sceneOfIndex[record.scene];
        if (place == m_scenes.size()) {
            // The place is taken before the push, and both vectors grow together, so
            // summary.scenes[i] and byScene[i] stand for the same scene.
            place = summary.scenes.size();
            summary.scenes.push_back({ m_scenes[record.scene] });
            byScene.emplace_back();
        }
        byScene[place].push_back(&record);
    }
    const std::vector<const Record*> sorted = sortedByTime(all);
    summary.drawnMedian = atRank(sorted, 50).seconds;
    summary.drawn99 = frame(atRank(sorted, 99));
    // Among equal longest times this is the last in the run, unlike longestFrame, which is the
    // first.
    summary.drawnLongest = frame(*sorted.back());
    for (std::size_t i = 0; i < summary.scenes.size(); ++i) {
        // A group is created together with its first record, so none is empty here.
        const std::vector<const Record*> scene = sortedByTime(byScene[i]);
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
    // Frames of either kind are enough for a report; with drawn frames alone the first line counts
    // 0 frames.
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
    // Stops before the percentiles, which would otherwise print as zeros without a scene.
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
