#pragma once

// A number of the result screen, staged digit by digit: every digit waits
// hidden at three times its size, then, from the most significant one, it
// appears shrinking into place with a spin, and the next one follows. After
// the last digit the end callback runs. Once every digit is shown its dump
// line says the number they read ("shows"): the pictures carry no text, and
// a number still counting in is not yet what the screen says.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class DumpLine;
class Sprite;
}

class BattleResultValue final : public engine::Node {
public:
    using Callback = std::function<void()>;
    static constexpr float kDigitScale = 0.75f;
    static constexpr float kShrinkTime = 0.1f;
    static constexpr float kSpinTime = 0.05f;

    static BattleResultValue* create(std::uint32_t value);

    void playStart();
    void setEndCallback(Callback callback) { m_endCallback = std::move(callback); }
    const Callback& getEndCallback() const { return m_endCallback; }

    const std::vector<engine::Sprite*>& getDigits() const { return m_digits; }
    // The number the digits read, once every one of them is shown; else "".
    std::string getShownText() const;

private:
    BattleResultValue() = default;
    using Node::init;
    bool init(std::uint32_t value);
    void playNext();
    const char* getDumpKind() const override { return "BattleResultValue"; }
    void describe(engine::DumpLine& line) const override;

    std::vector<engine::Sprite*> m_digits; // children, most significant first
    std::string m_text; // the number's digits, in the same order
    std::size_t m_cursor { 0 };
    Callback m_endCallback;
};
