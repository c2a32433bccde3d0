/*
 * Collects a run's slowest drawn frames, memory samples and redraw checks, and formats them as
 * text at the end. addFrame keeps a short list sorted slowest first, which wants relies on to
 * decide from the last entry alone. Memory samples are kept in the order they are added, while
 * redraw checks are reduced to two counts and a note on the first difference. The static functions
 * read the process's own figures and touch no state of the log.
 */
#include "app/DrawProfileLog.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace host {

bool DrawProfileLog::wants(double seconds) const
{
    // Once the list is full, a tie with its fastest entry is not wanted, so the earlier frame
    // stays.
    return m_slowest.size() < kSlowestFrames || seconds > m_slowest.back().seconds;
}

void DrawProfileLog::addFrame(
    double seconds, double at, std::string_view scene, double nodesSeconds, std::vector<NodeTime> nodes)
{
    if (!wants(seconds))
        return;
    // The sort has to come before the cut, or the nodes dropped would be arbitrary ones instead of
    // the quickest.
    std::sort(nodes.begin(), nodes.end(), [](const NodeTime& a, const NodeTime& b) { return a.seconds > b.seconds; });
    if (nodes.size() > kNodesPerFrame)
        nodes.resize(kNodesPerFrame);
    // The order is descending, so the comparison is reversed. Adding 20 to 30, 20, 10 places it
    // after the existing 20.
    const auto place = std::upper_bound(m_slowest.begin(), m_slowest.end(), seconds,
        [](double value, const Frame& other) { return value > other.seconds; });
    m_slowest.insert(place, Frame { seconds, at, std::string(scene), nodesSeconds, std::move(nodes) });
    if (m_slowest.size() > kSlowestFrames)
        m_slowest.pop_back();
}

void DrawProfileLog::addMemory(const Memory& memory)
{
    m_memory.push_back(memory);
    // Moves to the first multiple of the period past this sample: one at 130 s sets the next to
    // 180, and the skipped minutes are not made up.
    while (m_nextMemory <= memory.at)
        m_nextMemory += kMemoryEverySeconds;
}

void DrawProfileLog::addUnseenCheck(bool same, double at, std::string_view scene)
{
    ++m_checked;
    if (same)
        return;
    if (m_differ++ == 0) {
        char line[160];
        // The scene is a view that need not end in a null, so its length is passed as the
        // precision.
        std::snprintf(line, sizeof line, " (the first at %.2f s in %.*s)", at, int(scene.size()), scene.data());
        m_firstDiffer = line;
    }
}

std::vector<std::string> DrawProfileLog::lines(double peakResidentBytes) const
{
    std::vector<std::string> out;
    char line[512];
    for (const Frame& frame : m_slowest) {
        std::snprintf(line, sizeof line, "slowest drawn %.1f ms at %.2f s in %s, nodes %.1f ms:", frame.seconds * 1000,
            frame.at, frame.scene.c_str(), frame.nodesSeconds * 1000);
        std::string text = line;
        for (std::size_t i = 0; i < frame.nodes.size(); ++i) {
            // Each node is formatted separately and appended, so the buffer's size limits one
            // node's text and not the whole line.
            std::snprintf(line, sizeof line, "%s %s %.2f ms", i == 0 ? "" : ",", frame.nodes[i].path.c_str(),
                frame.nodes[i].seconds * 1000);
            text += line;
        }
        out.push_back(std::move(text));
    }
    constexpr double kMB = 1024.0 * 1024.0;
    for (const Memory& memory : m_memory) {
        std::snprintf(line, sizeof line, "memory at %.0f s: resident %.1f MB, textures %.1f MB in %zu, samples %.1f MB, heap %.1f MB",
            memory.at, memory.residentBytes / kMB, memory.textureBytes / kMB, memory.textures,
            memory.sampledBytes / kMB, memory.heapBytes / kMB);
        out.emplace_back(line);
    }
    std::snprintf(line, sizeof line, "peak resident %.1f MB", peakResidentBytes / kMB);
    out.emplace_back(line);
    if (m_checked > 0) {
        std::snprintf(line, sizeof line, "unseen check: %zu frames drawn again with everything, %zu differ%s",
            m_checked, m_differ, m_firstDiffer.c_str());
        out.emplace_back(line);
    }
    return out;
}

double DrawProfileLog::residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    double size = 0;
    double resident = 0;
    // The first two fields of statm are the total and the resident size, both counted in pages.
    if (!(statm >> size >> resident))
        return 0;
    return resident * double(sysconf(_SC_PAGESIZE));
}

double DrawProfileLog::heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    // Blocks the allocator maps directly are not part of uordblks, so hblkhd is added.
    return double(info.uordblks) + double(info.hblkhd);
}

double DrawProfileLog::peakResidentBytes()
{
    rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    // Linux gives ru_maxrss in kilobytes.
    return double(usage.ru_maxrss) * 1024.0;
}

} // namespace host
