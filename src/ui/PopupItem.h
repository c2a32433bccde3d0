#pragma once

// The panel that exchange, support and reward popups put in their frame:
// the check before an exchange (the currency before and after), the error
// when the currency is short, the receipt after an exchange or a present,
// and a small receipt for several rewards. It is built from a layout whose
// panel (the child tagged 1) holds its parts by tag, filled with the
// caller's texts, an item picture and one or two buttons. The back key
// presses the cancel or close button, with its sound.
//
// Threads: main thread only.

#include "ui/TouchSe.h"

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine::ui {
class Widget;
}

class PopupItem final : public engine::Node {
public:
    static constexpr const char* kCheckLayout = "Layouts/Popup/TitlePopupItemCheck.csb";
    static constexpr const char* kErrorLayout = "Layouts/Popup/TitlePopupItemError.csb";
    static constexpr const char* kEndLayout = "Layouts/Popup/TitlePopupItemEnd.csb";
    static constexpr const char* kPresentBoxEndLayout = "Layouts/Popup/TitlePopupItemPresentBoxEnd.csb";
    static constexpr const char* kMiniEndLayout = "Layouts/Popup/TitlePopupItemMiniEnd.csb";
    static constexpr const char* kMiniPresentBoxEndLayout = "Layouts/Popup/TitlePopupItemMiniPresentBoxEnd.csb";

    // Given the pressed button.
    using Callback = std::function<void(engine::ui::Widget* button)>;

    // The node takes the size of the layout's panel (none without one, or
    // when the layout cannot be loaded) and holds the back key.
    static PopupItem* create(const std::string& layout);
    static PopupItem* createPopupItemCheck(const std::string& title, const std::string& name, engine::Node* picture,
        const std::string& note, const std::string& question, const std::string& currencyIcon,
        std::int32_t amountBefore, std::int32_t amountAfter, const Callback& accept, const Callback& cancel);
    static PopupItem* createPopupItemError(const std::string& title, const std::string& name, engine::Node* picture,
        const std::string& line1, const std::string& line2, const std::string& currencyIcon, std::int32_t amount,
        const Callback& close);
    static PopupItem* createPopupItemEnd(const std::string& title, const std::string& name, engine::Node* picture,
        const std::string& line1, const std::string& line2, const Callback& close, bool presentBoxFlg,
        const engine::Color4B& line1Color);
    static PopupItem* createPopupItemMiniEnd(
        const std::string& title, const std::string& message, const Callback& close, bool presentBoxFlg);

    // Fill the panel of the matching layout; parts the layout lacks are passed over.
    void setPopupItemCheck(const std::string& title, const std::string& name, engine::Node* picture,
        const std::string& note, const std::string& question, const std::string& currencyIcon,
        std::int32_t amountBefore, std::int32_t amountAfter, const Callback& accept, const Callback& cancel);
    void setPopupItemError(const std::string& title, const std::string& name, engine::Node* picture,
        const std::string& line1, const std::string& line2, const std::string& currencyIcon, std::int32_t amount,
        const Callback& close);
    void setPopupItemEnd(const std::string& title, const std::string& name, engine::Node* picture,
        const std::string& line1, const std::string& line2, const Callback& close, const engine::Color4B& line1Color);
    void setPopupItemMiniEnd(const std::string& title, const std::string& message, const Callback& close);

    // Plays the back button's touch sound and calls the back callback with it.
    void onAndroidBack();

    engine::Node* getLayout() const { return m_layout; }
    engine::Node* getPanel() const;
    engine::ui::Widget* getBackButton() const { return m_backButton.get(); }

private:
    PopupItem() = default;
    using Node::init;
    bool init(const std::string& layout);
    const char* getDumpKind() const override { return "PopupItem"; }

    void setTitle(const std::string& title);
    void setPicture(int tag, engine::Node* picture);
    void setCurrencyIcon(const std::string& path);
    // The button by tag, made a touch widget with the sound; answers it.
    engine::ui::Widget* setButton(int tag, const Callback& callback, TouchSe se);
    void setBack(engine::ui::Widget* button, const Callback& callback);

    engine::Node* m_layout { nullptr };
    Callback m_backCallback;
    engine::RefPtr<engine::ui::Widget> m_backButton;
};
