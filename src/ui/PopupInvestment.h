#pragma once

// The popups of the investment screens, each one of five layouts filled
// with the amounts: the confirmation, the result, the reward (also after a
// reset) and the choice between four fixed amounts. The back key presses
// the close button (the no button of the confirmation), with its sound.
//
// The confirmation's sentence is a text of its layout used as a pattern:
// its first "%d" takes the amount and its first "%s" the currency name
// ("%%" is a percent sign; anything else stays as written), since layouts
// may come with downloaded resources.
//
// Threads: main thread only.

#include "ui/TouchSe.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PopupInvestment final : public engine::Node {
public:
    static constexpr const char* kCheckLayout = "Layouts/Popup/TitlePopupInvestmentCheck.csb";
    static constexpr const char* kEndLayout = "Layouts/Popup/TitlePopupInvestmentEnd.csb";
    static constexpr const char* kGetItemEndLayout = "Layouts/Popup/TitlePopupInvestmentGetItemEnd.csb";
    static constexpr const char* kGetItemResetEndLayout = "Layouts/Popup/TitlePopupInvestmentGetItemResetEnd.csb";
    static constexpr const char* kSelectLayout = "Layouts/Popup/TitlePopupInvestmentSelect.csb";
    static constexpr int kBaseTag = 1;
    static constexpr float kLiftedZ = 2147483648.0f;

    using Callback = std::function<void(engine::Ref* sender)>;

    // The numbers are the owned amounts before and after, two pairs.
    static PopupInvestment* createPopupInvestmentCheck(std::int32_t amount, const std::string& currencyName,
        const std::string& currencyIcon, std::int32_t before, std::int32_t after, std::int32_t otherBefore,
        std::int32_t otherAfter, const Callback& yes, const Callback& no);
    static PopupInvestment* createPopupInvestmentEnd(
        const std::string& currencyIcon, std::int32_t first, std::int32_t second, const Callback& close);
    static PopupInvestment* createPopupInvestmentGetItemEnd(
        const std::string& text, engine::Node* reward, const Callback& close);
    static PopupInvestment* createPopupInvestmentGetItemResetEnd(
        const std::string& text, engine::Node* reward, const Callback& close);
    // Exactly four amounts and four callables, or the layout stays unfilled.
    // An amount above the owned one is shaded and disabled.
    static PopupInvestment* createPopupInvestmentSelect(std::int32_t owned, const std::string& unitText,
        const std::string& currencyIcon, std::int32_t number, const std::vector<std::int32_t>& amounts,
        const std::vector<Callback>& callbacks, const Callback& close);

    // The layout's child tagged 1, or nullptr.
    engine::Node* getBase() const;
    engine::Node* getInvestmentSelectButton() const;
    engine::Node* getInvestmentCheckButton() const;
    // Lifts the yes button's caption above everything, for the tutorial
    // overlay; empty when the layout lacks it.
    std::vector<engine::Node*> getInvestmentCheckButtonOtherNode() const;
    engine::Node* getCloseButton() const { return m_closeButton; }

    void onAndroidBack();

private:
    PopupInvestment() = default;
    using Node::init;
    bool init(const std::string& layoutPath);
    static PopupInvestment* load(const std::string& layoutPath);
    void fillRewardEnd(const std::string& text, engine::Node* reward, const Callback& close);
    // The button tagged so on the base, with the pressed effect and a touch
    // receiver; nullptr when the layout lacks it.
    engine::Node* wireButton(int tag, const Callback& callback, TouchSe touchSe);
    void setClose(engine::Node* button, const Callback& close);
    const char* getDumpKind() const override { return "PopupInvestment"; }

    engine::Node* m_layout { nullptr }; // children
    engine::Node* m_closeButton { nullptr };
    Callback m_close;
};
