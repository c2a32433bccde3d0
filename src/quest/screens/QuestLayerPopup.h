#pragma once

// The base of the quest road's popups that live inside another screen: made
// by addNowScene onto a layer at the topmost depth, closed by removing
// themselves. Also the small notices of that road: a titled frame, lines of
// text and one "閉じる".
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <climits>
#include <string>
#include <vector>

class QuestLayerPopup : public PopupBaseScene {
public:
    static constexpr float kTextSize = 12;
    static constexpr float kWidth = 300;

    // Removes the popup from its layer.
    virtual void callbackClose(engine::Ref* button);

protected:
    QuestLayerPopup() = default;

    // The initialised popup on the layer at the topmost depth; null (and
    // the popup released) when there is no layer or init failed.
    template <class Popup> static Popup* addOnTop(engine::Node* layer, Popup* popup, bool initialised)
    {
        if (!engine::autoreleaseIfInitialised(popup, initialised) || layer == nullptr)
            return nullptr;
        layer->addChild(popup, INT_MAX);
        return popup;
    }
    // A frame of the size at the visible centre titled with one "閉じる"
    // (callbackClose); the base to write on, null when it has none.
    engine::Node* initNotice(float height, const std::string& title);
    // initNotice with one text (addText); false when the frame cannot be made.
    bool initNotice(float height, const std::string& title, const std::string& text, float offsetY);
    // A frame of the size at the visible centre with a yes and a no button,
    // made the popup node; null when it cannot be made.
    PopupBase* setQuestionFrame(const engine::Size& size, const std::string& title, const std::string& yes,
        PopupBase::Callback onYes, const std::string& no, PopupBase::Callback onNo);
    // The frame's base to write on (the frame itself when it has none).
    static engine::Node* baseOf(PopupBase* frame);
    // A label in the game font with a one-point outline of the colour.
    static engine::Label* makeOutlined(const std::string& text, float size, const engine::Color4B& outline);
    // A text centred at the base's middle raised by the offset.
    engine::Label* addText(engine::Node* base, const std::string& text, float offsetY, float size = kTextSize);
};
