#pragma once

// The number pad of a locked room's number: five digit boxes over the keys
// 1 to 9, a delete key, 0 and the enter key. Enter answers only when five
// digits are typed, and hands them to the callback as text.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <functional>
#include <string>

class PassInput final : public engine::Node {
public:
    static constexpr std::size_t kDigits = 5;
    static constexpr int kEnterTag = 11;
    static constexpr int kDeleteTag = 10;

    using Callback = std::function<void(const std::string& number)>;
    static PassInput* create(Callback callback);

    // A digit key (0 to 9), the delete key or the enter key.
    void pressKey(int tag);
    const std::string& getNumber() const { return m_number; }
    bool isEnterEnabled() const { return m_number.size() == kDigits; }

private:
    PassInput() = default;
    using engine::Node::init;
    bool init(Callback callback);
    const char* getDumpKind() const override { return "PassInput"; }
    void redraw();

    Callback m_callback;
    std::string m_number;
};
