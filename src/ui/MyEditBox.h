#pragma once

// The game's text input box over the engine's edit box: a framed box with a
// pen icon for forms (names, comments, search by id), or a skinned box for
// the chat input line. Texts use the game font.
//
// The listener is told what the engine box reports. On the return key the
// box first passes its own text through setText again, then tells
// onMyEditBoxReturn.
//
// Threads: main thread only.

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/ui/EditBox.h"

#include <cstdint>
#include <string>

namespace engine {
class Scale9Sprite;
}

class MyEditBox;

// Not owned by the box. Every operation is empty by default.
class MyEditBoxListener {
public:
    virtual ~MyEditBoxListener() = default;
    virtual void onMyEditBoxEditingDidBegin(MyEditBox* box) { (void)box; }
    virtual void onMyEditBoxEditingDidEnd(MyEditBox* box) { (void)box; }
    virtual void onMyEditBoxTextChanged(MyEditBox* box, const std::string& text)
    {
        (void)box;
        (void)text;
    }
    virtual void onMyEditBoxReturn(MyEditBox* box) { (void)box; }
};

class MyEditBox final : public engine::Node, public engine::ui::EditBoxDelegate {
public:
    enum class Type : std::uint8_t { Normal = 1, Chat = 2 };
    // Open to other values: a box in a mode that is none of these takes
    // neither texts nor placeholders.
    enum InputMode : std::int32_t { SingleLine = 0, AnyText = 1, Numbers = 2 };

    static constexpr const char* kPenIcon = "Parts/General/PenIcon.png";
    static constexpr const char* kNormalBackground = "Dot.png";
    static constexpr const char* kChatBackground = "Telescopic/General/InputChat.png";

    // A null background gives a box without one.
    static MyEditBox* create(const engine::Size& size, Type type, engine::Scale9Sprite* background);
    // Framed, with the pen icon and an invisible background.
    static MyEditBox* createNormalEditBox(const engine::Size& size);
    // On the chat line's nine-slice skin.
    static MyEditBox* createChatEditBox(const engine::Size& size);

    void setListener(MyEditBoxListener* listener) { m_listener = listener; }
    // In characters.
    void setMaxLength(std::uint16_t maxLength);
    void setFontSize(int size);
    void setInputMode(InputMode mode);
    InputMode getInputMode() const { return m_inputMode; }
    std::string getText() const;
    void setPlaceHolder(const std::string& text);
    // Also the game font at the size, in the colour at opacity 100.
    void setPlaceHolder(const std::string& text, float fontSize, const engine::Color3B& color);
    void setText(const std::string& text);
    // Also the game font at the size, in the colour at opacity 100.
    void setText(const std::string& text, float fontSize, const engine::Color3B& color);

    Type getType() const { return m_type; }
    engine::ui::EditBox* getEditBox() const { return m_editBox; }
    // The frame of a normal box, else null.
    engine::Scale9Sprite* getFrame() const { return m_frame; }

    void editBoxEditingDidBegin(engine::ui::EditBox* box) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* box) override;
    void editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* box) override;

private:
    MyEditBox() = default;
    using Node::init;
    bool init(const engine::Size& size, Type type, engine::Scale9Sprite* background);
    const char* getDumpKind() const override { return "MyEditBox"; }
    bool takesTexts() const;

    Type m_type { Type::Normal };
    InputMode m_inputMode { SingleLine };
    engine::ui::EditBox* m_editBox { nullptr };
    engine::Scale9Sprite* m_frame { nullptr };
    MyEditBoxListener* m_listener { nullptr };
};
