#pragma once

// A screen of the table stood in for by a test: its ahead and its build
// each add a line to the log, in the order they run; the build gives an
// empty scene. The entry is cleared again when the stand-in goes.

#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include <string>
#include <vector>

class ScreenStandIn final {
public:
    explicit ScreenStandIn(SceneTable::Screen screen)
        : m_screen(screen)
    {
        SceneTable::setAhead(screen, [this] { m_log.push_back("ahead"); });
        SceneTable::setBuilder(screen, [this] {
            m_log.push_back("built");
            return static_cast<engine::Scene*>(MyScene::create());
        });
    }
    ~ScreenStandIn()
    {
        SceneTable::setAhead(m_screen, nullptr);
        SceneTable::setBuilder(m_screen, nullptr);
    }
    ScreenStandIn(const ScreenStandIn&) = delete;
    ScreenStandIn& operator=(const ScreenStandIn&) = delete;

    const std::vector<std::string>& log() const { return m_log; }

private:
    SceneTable::Screen m_screen;
    std::vector<std::string> m_log;
};
