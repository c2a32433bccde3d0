/*
 * Builds one line of text by appending key and value pairs to the kind it started with. Each
 * overload turns its value into text and hands it to addRaw, so pairs appear in the order of the
 * calls. Float components go through formatNumber, which keeps their form the same everywhere.
 */
#include "engine/DumpLine.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string DumpLine::formatNumber(float value)
{
    // Large enough for any float: the biggest has 39 digits before the point.
    char buffer[64];
    // Rounding first turns tiny negatives such as -0.0004 into a zero that the next check can
    // strip of its sign.
    double rounded = std::round(static_cast<double>(value) * 1000) / 1000;
    if (rounded == 0)
        rounded = 0; // no "-0"
    std::snprintf(buffer, sizeof buffer, "%.3f", rounded);
    std::string text(buffer);
    // The three decimals guarantee a point that stops this loop, so 100 goes from "100.000" to
    // "100." and then "100", keeping its own zeros.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

void DumpLine::addRaw(const char* key, const std::string& value)
{
    m_text += ' ';
    m_text += key;
    m_text += '=';
    m_text += value;
}

void DumpLine::add(const char* key, float value)
{
    addRaw(key, formatNumber(value));
}

void DumpLine::add(const char* key, int value)
{
    addRaw(key, std::to_string(value));
}

void DumpLine::add(const char* key, bool value)
{
    addRaw(key, value ? "true" : "false");
}

// Quotes and backslashes get a backslash in front, and a line break becomes a backslash and an n,
// so the dump stays on one line.
void DumpLine::add(const char* key, const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        if (c == '\n') {
            quoted += "\\n";
            continue;
        }
        quoted += c;
    }
    quoted += '"';
    addRaw(key, quoted);
}

void DumpLine::add(const char* key, const Vec2& value)
{
    addRaw(key, "(" + formatNumber(value.x) + "," + formatNumber(value.y) + ")");
}

void DumpLine::add(const char* key, const Vec3& value)
{
    addRaw(key, "(" + formatNumber(value.x) + "," + formatNumber(value.y) + "," + formatNumber(value.z) + ")");
}

void DumpLine::add(const char* key, const Size& value)
{
    addRaw(key, formatNumber(value.width) + "x" + formatNumber(value.height));
}

void DumpLine::add(const char* key, const Color3B& value)
{
    addRaw(key, "(" + std::to_string(value.r) + "," + std::to_string(value.g) + "," + std::to_string(value.b) + ")");
}

void DumpLine::add(const char* key, const Color4B& value)
{
    addRaw(key,
        "(" + std::to_string(value.r) + "," + std::to_string(value.g) + "," + std::to_string(value.b) + ","
            + std::to_string(value.a) + ")");
}

void DumpLine::add(const char* key, const Rect& value)
{
    addRaw(key,
        "(" + formatNumber(value.origin.x) + "," + formatNumber(value.origin.y) + "," + formatNumber(value.size.width)
            + "," + formatNumber(value.size.height) + ")");
}

} // namespace engine
