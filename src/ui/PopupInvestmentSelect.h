#pragma once

// The popup in which the player chooses how much of a currency to invest:
// the slider with step buttons, bounded by the smaller of the owned amount
// and what the goal still needs, and a label of the owned amount with the
// chosen one taken off. Yes is enabled exactly while the chosen amount is
// not 0. The chosen amount starts at the initial one, but never above what
// the slider can reach.
//
// Threads: main thread only.

#include "ui/ControlSliderLib.h"
#include "ui/PopupBase.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Label;
}

class InvestmentLayer;

class PopupInvestmentSelect final : public engine::Node, public ControlSliderListener {
public:
    using ChangeCallback = std::function<void(std::uint32_t chosen)>;
    using Callback = PopupBase::Callback;

    // Titled, with yes and no. The item image is added as given; the
    // currency icon is a picture file.
    static PopupInvestmentSelect* create(std::uint32_t owned, std::uint32_t remaining, std::uint32_t initial,
        std::uint32_t step, engine::Node* itemImage, const std::string& currencyIcon, const ChangeCallback& change,
        const Callback& yes, const Callback& no);
    // Under the goal's gauge, with only yes. The number, the last callable
    // and the flag have no effect.
    static PopupInvestmentSelect* create(InvestmentLayer* gauge, std::int32_t unusedNumber, std::uint32_t owned,
        std::uint32_t remaining, std::uint32_t initial, std::uint32_t step, engine::Node* itemImage,
        const std::string& currencyIcon, const ChangeCallback& change, const Callback& yes,
        const Callback& unusedCallback, bool unusedFlag);

    void onChangeSliderValue(ControlSliderLib* slider, float value, std::int8_t source) override;

    PopupBase* getPopup() const { return m_popup; }
    engine::Node* getYesButton() const;
    ControlSliderLib* getSlider() const { return m_slider; }
    engine::Label* getAmountLabel() const { return m_amountLabel; }
    std::uint32_t getChosen() const { return m_chosen; }

private:
    struct Geometry;

    PopupInvestmentSelect() = default;
    using Node::init;
    bool init(const Geometry& geometry, InvestmentLayer* gauge, std::uint32_t owned, std::uint32_t remaining,
        std::uint32_t initial, std::uint32_t step, engine::Node* itemImage, const std::string& currencyIcon,
        const ChangeCallback& change, const Callback& yes, const Callback& no);
    void addRemainingStrip(engine::Node* base, std::uint32_t remaining, const std::string& currencyIcon);
    void updateNowPointLabel();
    const char* getDumpKind() const override { return "PopupInvestmentSelect"; }

    PopupBase* m_popup { nullptr }; // children
    ControlSliderLib* m_slider { nullptr };
    engine::Label* m_amountLabel { nullptr };
    std::uint32_t m_owned { 0 };
    std::uint32_t m_chosen { 0 };
    // The smaller of the owned amount and the remaining one.
    std::uint32_t m_most { 0 };
    ChangeCallback m_change;
};
