#pragma once

// The progress gauge of a goal that players invest a currency into: a title
// picture and a bar filled to value / maximum, alone or on a popup frame
// with a button, and a two-part form that shows two contributions one after
// the other.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

class InvestmentLayer final : public engine::Node {
public:
    static constexpr const char* kGauge = "Parts/General/InvestGauge.png";

    using Callback = std::function<void()>;

    static InvestmentLayer* create(std::uint32_t value, std::uint32_t maximum, const std::string& titleImage);
    // On a frame with a button; a tap on it runs the callable, when set.
    static InvestmentLayer* create(std::uint32_t value, std::uint32_t maximum, const std::string& titleImage,
        const std::string& buttonImage, const Callback& callback);
    // The first part a / maximum in pink, then b / maximum in yellow after it.
    static InvestmentLayer* create(std::uint32_t valueA, std::uint32_t valueB, std::uint32_t maximum,
        const std::string& titleImage, const std::string& buttonImage, const Callback& callback);

    // The value, shown as one yellow fill.
    void updateBar(std::uint32_t value);

    std::uint32_t getValue() const { return m_value; }
    engine::Sprite* getGauge() const { return m_gauge; }
    engine::Scale9Sprite* getGrayBar() const { return m_grayBar; }
    // The yellow fill (the second part in the two-part form).
    engine::Sprite* getFilledBar() const { return m_filledBar; }
    engine::Sprite* getFirstPartBar() const { return m_firstPart; }
    engine::Sprite* getInvestmentButton() const { return m_button; }

private:
    InvestmentLayer() = default;
    using Node::init;
    bool init(std::uint32_t valueA, std::uint32_t valueB, std::uint32_t maximum, bool twoParts,
        const std::string& titleImage, const std::string* buttonImage, const Callback& callback);
    // A fill of the grey bar's size, cut from x over the width, both as
    // fractions of the bar.
    engine::Sprite* makeFill(bool pink, float from, float width);
    void removeFills();
    const char* getDumpKind() const override { return "InvestmentLayer"; }

    std::uint32_t m_value { 0 };
    std::uint32_t m_maximum { 0 };
    engine::Sprite* m_gauge { nullptr }; // children, all of them
    engine::Scale9Sprite* m_grayBar { nullptr };
    engine::Sprite* m_filledBar { nullptr };
    engine::Sprite* m_firstPart { nullptr };
    engine::Sprite* m_button { nullptr };
    Callback m_callback;
};
