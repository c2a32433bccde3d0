#pragma once

// What the guardian battle lesson's screens share: the lesson's text key,
// the section runner (a list of sections, each run by the screen's handler,
// and an end action run once after the last), the guide's talk on the
// lesson's overlay, pointer placing, and the ways between the lesson's
// screens that are installed at start-up.
//
// Threads: main thread only.

#include "avatar/NpcMessageWindow.h"
#include "tutorial/tours/NpcTourWindow.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class BarPointedBase;
class BubbleNodeLayer;
namespace engine {
class Node;
class Scene;
}

class TutorialGuardianSectionRunner final {
public:
    using Handler = std::function<void(int section)>;

    explicit TutorialGuardianSectionRunner(Handler handler)
        : m_handler(std::move(handler))
    {
    }

    // Replaces the running list and its end action (an empty one keeps the
    // end action), then runs the list's first section.
    void start(std::vector<int> list, std::function<void()> endAction = nullptr);
    // The next section of the list; after the last the end action, once.
    void next();
    void play() const;

    int current() const { return m_index < m_list.size() ? m_list[m_index] : -1; }
    std::size_t index() const { return m_index; }

private:
    Handler m_handler;
    std::vector<int> m_list;
    std::size_t m_index { 0 };
    std::function<void()> m_endAction;
};

class TutorialGuardianLessonParts final {
public:
    // The lesson's text key of the general record.
    static std::uint64_t lessonKey();
    // The lesson text's page in the guide's window on the overlay, with the
    // fast and skip buttons; at its end the freeze goes and onEnd runs.
    // Without the page (the texts missing) onEnd runs at once: the lesson
    // goes on rather than stand still.
    // At the end the arrow is hidden and the lifted nodes put back first.
    static NpcMessageWindow* talk(const NpcTourWindow::Overlay& overlay, std::uint32_t page,
        NpcMessageWindow::Callback skip, std::function<void()> onEnd);
    // The pointer at the node, (angle, distance) from it, shown.
    static void point(BarPointedBase* pointer, const engine::Node* node, float angle, float distance, bool animate);

    using SceneBuilder = std::function<engine::Scene*()>;
    // The lesson battle's download; installed by the screens that build it.
    static void setDownloadBuilder(SceneBuilder builder);
    // Fades to the download; logged and nothing when none is installed.
    static void fadeToDownload();

    TutorialGuardianLessonParts() = delete;
};
