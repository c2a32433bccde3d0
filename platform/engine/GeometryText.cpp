/*
 * Parses points, sizes and rectangles written in braces, such as {1,2} and {{1,2},{3,4}}. Each
 * parse function runs a cursor over the text through a chain of steps that stops at the first
 * mismatch, then requires that only white space is left. Values collect in locals first, so the
 * caller's output changes only when the whole text is valid.
 */
#include "engine/GeometryText.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Holds a view, not a copy, so the text must outlive it. Failed steps do not rewind the cursor, so
// a reader is dropped after a failure.
class Reader {
public:
    explicit Reader(std::string_view text)
        : m_text(text)
    {
    }

    void skipSpace()
    {
        while (m_pos < m_text.size()
            && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n' || m_text[m_pos] == '\r'))
            ++m_pos;
    }

    bool expect(char c)
    {
        skipSpace();
        if (m_pos >= m_text.size() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }

    bool number(float& out)
    {
        skipSpace();
        // Only the characters of a decimal float: from_chars alone would
        // also take "inf", "nan" and hexadecimal forms.
        std::size_t start = m_pos;
        std::size_t end = start;
        // Takes one sign at most; "+-5" then fails for want of a digit.
        if (end < m_text.size() && (m_text[end] == '+' || m_text[end] == '-'))
            ++end;
        // Counts digits on both sides of the point, so "5." and ".5" pass while "." alone does
        // not.
        std::size_t digits = 0;
        while (end < m_text.size() && m_text[end] >= '0' && m_text[end] <= '9') {
            ++end;
            ++digits;
        }
        if (end < m_text.size() && m_text[end] == '.') {
            ++end;
            while (end < m_text.size() && m_text[end] >= '0' && m_text[end] <= '9') {
                ++end;
                ++digits;
            }
        }
        if (digits == 0)
            return false;
        if (end < m_text.size() && (m_text[end] == 'e' || m_text[end] == 'E')) {
            std::size_t exponent = end + 1;
            if (exponent < m_text.size() && (m_text[exponent] == '+' || m_text[exponent] == '-'))
                ++exponent;
            std::size_t exponentDigits = 0;
            while (exponent < m_text.size() && m_text[exponent] >= '0' && m_text[exponent] <= '9') {
                ++exponent;
                ++exponentDigits;
            }
            // An exponent without digits rejects the whole number: "1e" is not read as 1.
            if (exponentDigits == 0)
                return false;
            end = exponent;
        }
        // from_chars does not take a leading "+".
        std::size_t parseStart = (m_text[start] == '+') ? start + 1 : start;
        float value = 0;
        auto result = std::from_chars(m_text.data() + parseStart, m_text.data() + end, value);
        // Conversion must use up exactly the scanned span; a value too large for a float, such as
        // 1e99, fails here.
        if (result.ec != std::errc() || result.ptr != m_text.data() + end || !std::isfinite(value))
            return false;
        out = value;
        // For "+1.5e2," the scan ends at 6, parsing starts at 1, out becomes 150 and the cursor
        // rests on the comma.
        m_pos = end;
        return true;
    }

    // The && chain fixes the reading order; a may already be set when a later step fails.
    bool pair(float& a, float& b) { return expect('{') && number(a) && expect(',') && number(b) && expect('}'); }

    bool atEnd()
    {
        skipSpace();
        return m_pos == m_text.size();
    }

private:
    std::string_view m_text;
    std::size_t m_pos { 0 };
};

} // namespace

bool parsePoint(std::string_view text, Vec2& out)
{
    if (text.size() > kMaxGeometryText)
        return false;
    Reader reader(text);
    float x = 0;
    float y = 0;
    if (!reader.pair(x, y) || !reader.atEnd())
        return false;
    out = Vec2(x, y);
    return true;
}

bool parseSize(std::string_view text, Size& out)
{
    Vec2 point;
    // Shares the point syntax, so negative extents are accepted too.
    if (!parsePoint(text, point))
        return false;
    out = Size(point.x, point.y);
    return true;
}

bool parseRect(std::string_view text, Rect& out)
{
    if (text.size() > kMaxGeometryText)
        return false;
    Reader reader(text);
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    // The outer braces are matched here, the inner ones by pair.
    if (!reader.expect('{') || !reader.pair(x, y) || !reader.expect(',') || !reader.pair(w, h) || !reader.expect('}')
        || !reader.atEnd())
        return false;
    out = Rect(x, y, w, h);
    return true;
}

} // namespace engine
