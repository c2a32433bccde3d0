#pragma once

#include "engine/Geometry.h"

#include <string_view>

namespace engine {

// The texts of sprite-sheet property lists: a point or size "{x,y}" and a
// rectangle "{{x,y},{w,h}}". They are hostile input (downloaded files), so
// the grammar is strict: braces and commas exactly as shown, white space
// allowed around every number and brace, numbers as decimal floats (an
// optional sign, digits with an optional point, an optional exponent) that
// are finite. Texts longer than kMaxGeometryText are refused. On failure the
// output is left unchanged and the answer is false.
constexpr std::size_t kMaxGeometryText = 256;

bool parsePoint(std::string_view text, Vec2& out);
bool parseSize(std::string_view text, Size& out);
bool parseRect(std::string_view text, Rect& out);

} // namespace engine
