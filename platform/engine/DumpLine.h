#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <string>

namespace engine {

// One line of a node-tree dump: `Kind key=value key=value ...`. Numbers are
// written without trailing zeros (at most three decimals), texts quoted, so a
// dump of the same state always reads the same.
class DumpLine final {
public:
    explicit DumpLine(const char* kind)
        : m_text(kind)
    {
    }

    void add(const char* key, float value);
    void add(const char* key, int value);
    void add(const char* key, bool value);
    void add(const char* key, const std::string& text);
    void add(const char* key, const char* text) { add(key, std::string(text)); }
    void add(const char* key, const Vec2& value);
    void add(const char* key, const Vec3& value);
    void add(const char* key, const Size& value);
    void add(const char* key, const Color3B& value);
    void add(const char* key, const Color4B& value);
    // (x,y,w,h), for texture rectangles and cap insets.
    void add(const char* key, const Rect& value);

    const std::string& text() const { return m_text; }

    static std::string formatNumber(float value);

private:
    void addRaw(const char* key, const std::string& value);
    std::string m_text;
};

} // namespace engine
