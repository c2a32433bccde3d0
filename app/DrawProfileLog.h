#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// What a run's drawing and memory came to, for the benchmarks of whole
// roads (`--frame-times=FILE`): the slowest drawn frames, each with the
// nodes whose drawing took longest in it, and the resident memory and the
// texture cache's bytes at each minute of the run's time:
//
//   slowest drawn 21.0 ms at 123.40 s in TutorialBattleScene, nodes 19.2 ms: Scene/bg 8.10 ms, Scene/field/enemy[2] 2.00 ms
//   memory at 60 s: resident 412.3 MB, textures 120.4 MB in 88, samples 6.1 MB, heap 201.0 MB
//   peak resident 530.0 MB
//   unseen check: 4520 frames drawn again with everything, 0 differ
//
// Threads: one.
class DrawProfileLog final {
public:
    static constexpr std::size_t kSlowestFrames = 5;
    static constexpr std::size_t kNodesPerFrame = 6;
    static constexpr double kMemoryEverySeconds = 60;

    struct NodeTime {
        std::string path;
        double seconds { 0 };
    };
    struct Frame {
        double seconds { 0 };
        double at { 0 };
        std::string scene;
        double nodesSeconds { 0 }; // every node's drawing (the rest: the walk, the fill, the scheduler)
        std::vector<NodeTime> nodes; // the slowest first
    };
    struct Memory {
        double at { 0 };
        double residentBytes { 0 };
        double textureBytes { 0 };
        std::size_t textures { 0 };
        double sampledBytes { 0 };
        // What the allocator hands out: beside the resident size it tells
        // live blocks from a heap that only holds freed room.
        double heapBytes { 0 };
    };

    // Whether a drawn frame of this time is among the slowest so far (its
    // nodes are then worth naming).
    bool wants(double seconds) const;
    // A drawn frame, the drawing of all its nodes together, and its nodes in
    // any order (the longest kept).
    void addFrame(
        double seconds, double at, std::string_view scene, double nodesSeconds, std::vector<NodeTime> nodes);
    // Whether the run's time has reached the next memory sample.
    bool memoryDue(double at) const { return at >= m_nextMemory; }
    void addMemory(const Memory& memory);
    // A drawn frame drawn again with the nodes that opaque ones hide, and
    // whether the two were alike.
    void addUnseenCheck(bool same, double at, std::string_view scene);

    const std::vector<Frame>& slowest() const { return m_slowest; }
    // The lines above, without an ending newline; the peak as given.
    std::vector<std::string> lines(double peakResidentBytes) const;

    // This process's resident and peak resident bytes (0 where unknown), and
    // the bytes its allocator has handed out.
    static double residentBytes();
    static double heapBytes();
    static double peakResidentBytes();

private:
    std::vector<Frame> m_slowest; // the slowest first
    std::vector<Memory> m_memory;
    double m_nextMemory { 0 };
    std::size_t m_checked { 0 };
    std::size_t m_differ { 0 };
    std::string m_firstDiffer;
};

} // namespace host
