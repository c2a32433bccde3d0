#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The times of a run's frames, each with the scene it ran in: every frame's
// whole step (the game's update, the drawing and the hooks), and apart from
// them the drawing of the frames that were drawn. At the end it tells the
// frames over the slow limit and the drawn frames' percentiles, overall and
// per scene, in the lines the fast host prints:
//
//   frames: 4560, 2 over 100 ms, the longest 258.1 ms in BattleScene
//   slow frame 258.1 ms at 31.20 s in BattleScene
//   drawn frames: 4560, median 3.1 ms, 99th percentile 7.9 ms in BattleScene, the longest 12.1 ms in BattleResultScene
//   drawn in BattleScene: 1200 frames, median 6.1 ms, 90th percentile 7.2 ms, 99th percentile 7.9 ms, the longest 9.0 ms
//
// Percentiles are by nearest rank: the 99th is the smallest time that at
// least 99 % of the frames do not exceed.
//
// Threads: one.
class FrameTimeLog final {
public:
    static constexpr double kSlowFrameSeconds = 0.1;

    struct Frame {
        double seconds { 0 };
        double at { 0 }; // the run's time of the frame
        std::string scene;
    };
    struct SceneDrawn {
        std::string scene;
        std::size_t frames { 0 };
        double median { 0 };
        double percentile90 { 0 };
        double percentile99 { 0 };
        double longest { 0 };
    };
    struct Summary {
        std::size_t frames { 0 };
        Frame longestFrame;
        std::vector<Frame> slowFrames; // in the run's order
        std::size_t drawn { 0 };
        double drawnMedian { 0 };
        Frame drawn99; // the frame at the 99th percentile's rank
        Frame drawnLongest;
        std::vector<SceneDrawn> scenes; // in order of the first drawn frame
    };

    void addFrame(double seconds, double at, std::string_view scene);
    void addDrawn(double seconds, double at, std::string_view scene);

    Summary summary() const;
    // The summary as lines without an ending newline; none for a run
    // without frames.
    std::vector<std::string> lines() const;

private:
    // A long session keeps hundreds of thousands of these: each names its
    // scene by its place in m_scenes, so the log itself barely grows the
    // memory a session measures.
    struct Record {
        double seconds;
        double at;
        std::uint32_t scene;
    };
    Record record(double seconds, double at, std::string_view scene);
    Frame frame(const Record& record) const;

    std::vector<std::string> m_scenes;
    std::vector<Record> m_frames;
    std::vector<Record> m_drawn;
};

} // namespace host
