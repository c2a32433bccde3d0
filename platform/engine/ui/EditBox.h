#pragma once

#include "engine/Color.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class Scale9Sprite;
} // namespace engine

namespace engine::ui {

class EditBox;

// Told about the editing of a box. Not owned by the box.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* box) { (void)box; }
    virtual void editBoxEditingDidEnd(EditBox* box) { (void)box; }
    virtual void editBoxTextChanged(EditBox* box, const std::string& text)
    {
        (void)box;
        (void)text;
    }
    virtual void editBoxReturn(EditBox* box) = 0;
};

// A text input box over a nine-slice background, with a text label and a
// placeholder label shown while the text is empty. There is no keyboard: a
// tap (or openKeyboard) starts editing, and tests and the desktop host type
// through insertText, deleteBackward and sendReturn on getEditingBox().
class EditBox : public Widget {
public:
    enum class InputMode {
        ANY = 0,
        EMAIL_ADDRESS = 1,
        NUMERIC = 2,
        PHONE_NUMBER = 3,
        URL = 4,
        DECIMAL = 5,
        SINGLE_LINE = 6
    };
    enum class KeyboardReturnType { DEFAULT = 0, DONE = 1, SEND = 2, SEARCH = 3, GO = 4, NEXT = 5 };

    // A null background is allowed (a box without a frame).
    static EditBox* create(const Size& size, Scale9Sprite* background);
    static EditBox* create(
        const Size& size, const std::string& normalImage, TextureResType type = TextureResType::LOCAL);

    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return m_delegate; }

    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return m_placeholder; }

    void setFont(const std::string& name, float size);
    void setFontName(const std::string& name);
    void setFontSize(float size);
    const std::string& getFontName() const { return m_fontName; }
    float getFontSize() const { return m_fontSize; }
    void setFontColor(const Color3B& color) { setFontColor(Color4B(color, 255)); }
    void setFontColor(const Color4B& color);
    const Color4B& getFontColor() const { return m_fontColor; }

    void setPlaceholderFont(const std::string& name, float size);
    void setPlaceholderFontName(const std::string& name);
    void setPlaceholderFontSize(float size);
    const std::string& getPlaceholderFontName() const { return m_placeholderFontName; }
    float getPlaceholderFontSize() const { return m_placeholderFontSize; }
    void setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color, 255)); }
    void setPlaceholderFontColor(const Color4B& color);
    const Color4B& getPlaceholderFontColor() const { return m_placeholderFontColor; }

    // In characters (UTF-8 code points as Utf8.h decodes them), never bytes:
    // typed text and setText are cut after the last whole character that
    // fits. 0 or less: no limit (the default).
    void setMaxLength(int maxLength) { m_maxLength = maxLength; }
    int getMaxLength() const { return m_maxLength; }
    // ANY is multi-line (a typed "\n" breaks the line); every other mode is
    // one line (a typed "\n" is the return key). NUMERIC, PHONE_NUMBER and
    // DECIMAL keep only what their keyboard types (digits, "+*#", ".").
    void setInputMode(InputMode mode)
    {
        m_inputMode = mode;
        refreshLabels();
    }
    InputMode getInputMode() const { return m_inputMode; }
    void setReturnType(KeyboardReturnType type) { m_returnType = type; }
    KeyboardReturnType getReturnType() const { return m_returnType; }

    // One box edits at a time: opening another ends the first. Tells
    // editBoxEditingDidBegin.
    void openKeyboard();
    // Ends editing with editBoxEditingDidEnd only. A box that leaves the stage
    // while editing stops without telling (its owner is leaving too).
    void closeKeyboard();
    bool isEditing() const { return m_editing; }

    // What a keyboard types, for tests and the desktop host; ignored unless
    // the box is editing. A change tells editBoxTextChanged with the whole new
    // text (setText tells nothing).
    void insertText(const std::string& text);
    void deleteBackward();
    // Ends editing: editBoxEditingDidEnd, then editBoxReturn.
    void sendReturn();
    // The box being edited, or nullptr.
    static EditBox* getEditingBox();
    // One for the process (the device layer records the soft keyboard with
    // it): hears every open and close.
    using KeyboardObserver = std::function<void(EditBox* box, bool shown)>;
    static void setKeyboardObserver(KeyboardObserver observer);

    // The number of characters of a UTF-8 text, counted as the box counts.
    static std::size_t countCharacters(const std::string& text);

    Scale9Sprite* getBackground() const { return m_background; }
    Label* getTextLabel() const { return m_textLabel; }
    Label* getPlaceholderLabel() const { return m_placeholderLabel; }

    void setContentSize(const Size& size) override;
    void onExit() override;

    ~EditBox() override;

protected:
    EditBox() = default;
    bool initWithSizeAndBackground(const Size& size, Scale9Sprite* background);
    const char* getDumpKind() const override { return "EditBox"; }
    void describe(DumpLine& line) const override;
    void onReleasedInside() override;

private:
    std::string filterTyped(const std::string& text) const;
    std::string fitToMaxLength(const std::string& base, const std::string& added) const;
    void stopEditing(bool tellDelegate);
    void refreshLabels();
    void layoutChildren();

    EditBoxDelegate* m_delegate { nullptr };
    std::string m_text;
    std::string m_placeholder;
    std::string m_fontName;
    float m_fontSize { 20 };
    Color4B m_fontColor { Color4B::WHITE };
    std::string m_placeholderFontName;
    float m_placeholderFontSize { 20 };
    Color4B m_placeholderFontColor { 166, 166, 166, 255 };
    int m_maxLength { -1 };
    InputMode m_inputMode { InputMode::SINGLE_LINE };
    KeyboardReturnType m_returnType { KeyboardReturnType::DEFAULT };
    bool m_editing { false };

    Scale9Sprite* m_background { nullptr };
    Label* m_textLabel { nullptr };
    Label* m_placeholderLabel { nullptr };
};

} // namespace engine::ui
