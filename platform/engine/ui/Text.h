#pragma once

#include "engine/Label.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A text widget: a label centred on the widget.
//
// - Size: the label's measured size (the default), or, with
//   `ignoreContentAdaptWithSize(false)`, the content size set, which the
//   label then wraps in (its dimensions: the text area).
// - The text colour is the label's, apart from the node's colour; the outline
//   is on with a colour and a width, or off (`disableEffect`).
// - The font is a file name (the setting's font when it is missing), at a
//   size in points.
class Text : public Widget {
public:
    ENGINE_CREATE_FUNC(Text)
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;
    // Characters (UTF-8 code points).
    int getStringLength() const;

    void setFontSize(float size);
    float getFontSize() const;
    void setFontName(const std::string& name);
    const std::string& getFontName() const;

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void enableOutline(const Color4B& color, int outlineSize = 1);
    bool isOutlineEnabled() const;
    void disableEffect();
    void disableEffect(LabelEffect effect);

    void setTextAreaSize(const Size& size);
    Size getTextAreaSize() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;

    Label* getVirtualRenderer() override { return m_label; }
    Label* getLabel() const { return m_label; }
    Size getVirtualRendererSize() const override;

    void setContentSize(const Size& size) override;
    void ignoreContentAdaptWithSize(bool ignore) override;

protected:
    Text() = default;
    bool init() override;
    const char* getDumpKind() const override { return "Text"; }

private:
    void updateSize();

    Label* m_label { nullptr };
    Size m_customSize;
};

} // namespace engine::ui
