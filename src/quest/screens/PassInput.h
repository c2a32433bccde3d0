#pragma once

// The keypad of a locked room's number: five digit places on the number
// display above a keyboard of the ten digits, backspace and enter. Enter
// is enabled (and white) only while five digits are typed, and hands them
// to the callback as text, leading zeros kept.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TouchNode;

class PassInput final : public engine::Node {
public:
    static constexpr std::uint8_t kDigits = 5;
    // Key tags: 0 to 9 are the digit keys.
    static constexpr int kDeleteTag = 10;
    static constexpr int kEnterTag = 11;

    using Callback = std::function<void(const std::string& number)>;
    // Null without a callback.
    static PassInput* create(Callback callback);

    // A digit key's tap: with five typed, nothing happens.
    void onPushedNumber(engine::Ref* key, std::uint8_t digit);
    // With nothing typed, nothing happens.
    void onPushedBackSpace(engine::Ref* key);
    // The tap of the key of that tag (a digit, kDeleteTag or kEnterTag).
    void pressKey(int tag);

    std::string getNumber() const;
    bool isEnterEnabled() const { return m_count == kDigits; }
    engine::Node* getKey(int tag) const;
    // The image shown at the place (the empty-place bar or a digit).
    engine::Node* getPlace(std::uint8_t place) const { return place < kDigits ? m_places[place] : nullptr; }

private:
    PassInput() = default;
    using engine::Node::init;
    bool init(Callback callback);
    const char* getDumpKind() const override { return "PassInput"; }
    void onPushedEnter();
    // The place's image replaced by the node at the same position.
    void replacePlace(std::uint8_t place, engine::Node* image);
    void setEnterEnabled(bool enabled);

    Callback m_callback;
    std::vector<std::uint8_t> m_numbers;
    std::uint8_t m_count { 0 };
    engine::Node* m_places[kDigits] {}; // children of the display
    engine::Node* m_display { nullptr };
    engine::Node* m_keyboard { nullptr };
    engine::Node* m_enterKey { nullptr };
    TouchNode* m_enterTouch { nullptr };
};
