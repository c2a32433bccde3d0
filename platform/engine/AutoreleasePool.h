#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds the references handed over by `Ref::autorelease` and gives each one
// back (one release per autorelease) when drained. The director drains it as
// the last step of every frame.
class AutoreleasePool final {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    bool contains(const Ref* object) const;
    std::size_t getObjectCount() const { return m_objects.size(); }

    // Objects autoreleased while draining wait for the next drain.
    void clear();

private:
    AutoreleasePool() = default;
    std::vector<Ref*> m_objects;
};

} // namespace engine
