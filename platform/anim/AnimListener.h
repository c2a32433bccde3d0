#pragma once

#include <string>

namespace anim {

// Hears an animation node's reports, on the main thread, from inside the
// frame's update step (see AnimNode.h). The id is the one the node was created
// with. A handler may play another section, pause, replace parts, or remove
// and release the node: the node stops reporting the current update then.
class AnimListener {
public:
    virtual ~AnimListener() = default;

    // The section has played all its frames; a looping section reports every loop.
    virtual void onAnimSectionEnd(int id, const std::string& label) = 0;
    // The playhead reached a named time event of the section (the hit moment
    // of an attack, "atk_hit_dmg").
    virtual void onAnimTimeEvent(int id, const std::string& label, const std::string& event)
    {
        (void)id;
        (void)label;
        (void)event;
    }
};

} // namespace anim
