/*
 * Wraps one engine edit box and acts as its delegate. The factories end in init, which builds the
 * children; after that, settings go down to the engine box, and its editing events come back
 * through the delegate methods to the listener, if one is set. m_inputMode also guards the
 * content: the text and placeholder setters do nothing unless takesTexts accepts the mode.
 */
#include "ui/MyEditBox.h"

#include "ui/Layout.h"

#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kStartFontSize = 10;
// Texts and placeholders given with a colour are drawn at this opacity.
constexpr std::uint8_t kTextOpacity = 100;
constexpr int kBoxZ = 1;
// Higher than kBoxZ, so the pen is drawn over the frame and the input box.
constexpr int kIconZ = 4;
// The normal box's input area inside its frame.
constexpr float kFrameWidthInset = 4;
// A normal box of 200 by 40 gets a centred input area of 196 by 28, which leaves 2 at each side
// and 6 above and below.
constexpr float kFrameHeightInset = 12;
constexpr float kIconMargin = 7;

engine::ui::EditBox::InputMode engineMode(MyEditBox::InputMode mode)
{
    switch (mode) {
    case MyEditBox::AnyText:
        return engine::ui::EditBox::InputMode::ANY;
    case MyEditBox::Numbers:
        return engine::ui::EditBox::InputMode::NUMERIC;
    // Values outside the enum land here as well, so the engine box is given a valid mode even when
    // takesTexts refuses the content.
    default:
        return engine::ui::EditBox::InputMode::SINGLE_LINE;
    }
}

} // namespace

MyEditBox* MyEditBox::create(const engine::Size& size, Type type, engine::Scale9Sprite* background)
{
    auto* box = new MyEditBox();
    return engine::autoreleaseIfInitialised(box, box->init(size, type, background));
}

MyEditBox* MyEditBox::createNormalEditBox(const engine::Size& size)
{
    engine::Scale9Sprite* background = engine::Scale9Sprite::create(kNormalBackground);
    return create(size, Type::Normal, background);
}

MyEditBox* MyEditBox::createChatEditBox(const engine::Size& size)
{
    // Both rectangles are filled by the call below and must be ready before the sprite is made
    // from them.
    engine::Rect textureRect;
    engine::Rect capRect;
    Layout::setCaptureSize(
        textureRect, capRect, engine::Size(91, 47), engine::Vec2(22, 2), engine::Size(23, 33));
    engine::Scale9Sprite* background = engine::Scale9Sprite::create(kChatBackground, textureRect, capRect);
    return create(size, Type::Chat, background);
}

bool MyEditBox::init(const engine::Size& size, Type type, engine::Scale9Sprite* background)
{
    if (!Node::init())
        return false;
    m_type = type;
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    engine::Size inputSize = size;
    if (type == Type::Normal) {
        m_frame = Layout::makeInLineFrame(size);
        m_frame->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        m_frame->setPosition(centre);
        addChild(m_frame, kBoxZ);
        inputSize = engine::Size(size.width - kFrameWidthInset, size.height - kFrameHeightInset);
    }
    m_editBox = engine::ui::EditBox::create(inputSize, background);
    // The other methods use m_editBox without a null check and rely on init having failed here.
    if (!m_editBox)
        return false;
    m_editBox->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_editBox->setPosition(centre);
    m_editBox->setPlaceHolder("");
    m_editBox->setPlaceholderFont(kFont, kStartFontSize);
    m_editBox->setFont(kFont, kStartFontSize);
    m_editBox->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    // m_inputMode still has its default here, so the stored mode and the engine's agree from the
    // start.
    m_editBox->setInputMode(engineMode(m_inputMode));
    m_editBox->setDelegate(this);
    addChild(m_editBox, kBoxZ);
    if (type == Type::Normal) {
        // The pen is optional: if the sprite can't be made, the box works without it.
        if (engine::Sprite* pen = engine::Sprite::create(kPenIcon)) {
            const engine::Size& icon = pen->getContentSize();
            // Places the icon's centre so that its edges stay 7 from the right and the bottom: a
            // 20 by 20 icon in a box 200 wide goes to (183, 17).
            pen->setPosition(size.width - icon.width / 2 - kIconMargin, kIconMargin + icon.height / 2);
            addChild(pen, kIconZ);
        }
    }
    setContentSize(size);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // The anchor counts for positioning, so a position given to this node is that of its centre.
    setIgnoreAnchorPointForPosition(false);
    return true;
}

bool MyEditBox::takesTexts() const
{
    return m_inputMode == SingleLine || m_inputMode == AnyText || m_inputMode == Numbers;
}

void MyEditBox::setMaxLength(std::uint16_t maxLength)
{
    m_editBox->setMaxLength(maxLength);
}

void MyEditBox::setFontSize(int size)
{
    m_editBox->setFontSize(static_cast<float>(size));
}

void MyEditBox::setInputMode(InputMode mode)
{
    // takesTexts reads the stored mode while the engine box uses its own, so the two have to
    // change together.
    m_inputMode = mode;
    m_editBox->setInputMode(engineMode(mode));
}

std::string MyEditBox::getText() const
{
    return m_editBox->getText();
}

void MyEditBox::setPlaceHolder(const std::string& text)
{
    if (takesTexts())
        m_editBox->setPlaceHolder(text);
}

void MyEditBox::setPlaceHolder(const std::string& text, float fontSize, const engine::Color3B& color)
{
    // The check covers the style too: in a refused mode the font and colour also stay as they
    // were.
    if (!takesTexts())
        return;
    m_editBox->setPlaceHolder(text);
    m_editBox->setPlaceholderFont(kFont, fontSize);
    // Opacity runs to 255, so 100 shows the colour at about 39 percent.
    m_editBox->setPlaceholderFontColor(engine::Color4B(color, kTextOpacity));
}

void MyEditBox::setText(const std::string& text)
{
    if (takesTexts())
        m_editBox->setText(text);
}

void MyEditBox::setText(const std::string& text, float fontSize, const engine::Color3B& color)
{
    if (!takesTexts())
        return;
    m_editBox->setText(text);
    // This also replaces the size last given to setFontSize.
    m_editBox->setFont(kFont, fontSize);
    m_editBox->setFontColor(engine::Color4B(color, kTextOpacity));
}

void MyEditBox::editBoxEditingDidBegin(engine::ui::EditBox*)
{
    // The listener is a plain pointer read at each event, so it must be reset with setListener
    // before the listener is destroyed.
    if (m_listener)
        m_listener->onMyEditBoxEditingDidBegin(this);
}

void MyEditBox::editBoxEditingDidEnd(engine::ui::EditBox*)
{
    if (m_listener)
        m_listener->onMyEditBoxEditingDidEnd(this);
}

void MyEditBox::editBoxTextChanged(engine::ui::EditBox*, const std::string& text)
{
    if (m_listener)
        m_listener->onMyEditBoxTextChanged(this, text);
}

void MyEditBox::editBoxReturn(engine::ui::EditBox*)
{
    // The listener may drop the box.
    engine::RefPtr<MyEditBox> keep(this);
    // Done before the listener is told, so a getText from its callback reads the text after this
    // pass. In a refused mode the call changes nothing.
    setText(getText());
    if (m_listener)
        m_listener->onMyEditBoxReturn(this);
}
