/*
 * Runs the editing state of a text box and keeps its two labels in step with its text. A tap ends
 * in openKeyboard, which first closes the box held in the shared s_editing pointer, so one box
 * edits at a time. Typed text then passes through insertText, which filters it by input mode, cuts
 * it to the length limit, appends it, refreshes the labels and tells the delegate. Lengths are
 * counted in UTF-8 characters by one helper, used alike for counting, cutting and deleting.
 * Closing, the return key and leaving the stage all go through stopEditing.
 */
#include "engine/ui/EditBox.h"

#include "engine/DumpLine.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/ui/detail/Renderers.h"

#include <utility>

namespace engine::ui {

namespace {

// Holds no reference: stopEditing and the destructor clear it, so it does not outlive the box it
// points at.
EditBox* s_editing = nullptr;
EditBox::KeyboardObserver& keyboardObserver()
{
    // Built on first use, so an observer can be set even while other globals are still being
    // initialised.
    static EditBox::KeyboardObserver observer;
    return observer;
}

// The byte length of the UTF-8 character starting at `i`. A well-formed
// sequence is one character; anything else counts as Utf8.h decodes it: one
// character per maximal ill-formed part (a stray byte, or the start of a
// sequence cut short). So a text is never cut inside a character, and the
// count agrees with `utf8Length` and with what labels show.
std::size_t characterLength(const std::string& text, std::size_t i)
{
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative numbers.
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length;
    // The range allowed for the second byte. Some leads narrow it below; later bytes go back to
    // 0x80 to 0xbf.
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // No overlong forms, no surrogates.
        if (lead == 0xe0)
            low = 0xa0;
        else if (lead == 0xed)
            high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        // No overlong forms, nothing above U+10FFFF.
        if (lead == 0xf0)
            low = 0x90;
        else if (lead == 0xf4)
            high = 0x8f;
    } else {
        // A continuation byte without a lead, or a byte that cannot start a sequence (0xc0, 0xc1,
        // 0xf5 and above), counts alone.
        return 1;
    }
    // Stops at the first byte that does not fit, which then starts the next character. For E2 82
    // 41 the lead asks for three bytes, 82 fits and 41 does not, so the result is 2 and the 41 is
    // counted by itself. The result is at least 1, so loops that step by it end.
    std::size_t k = 1;
    while (k < length && i + k < text.size()) {
        unsigned char next = byte(i + k);
        if (next < low || next > high)
            break;
        low = 0x80;
        high = 0xbf;
        ++k;
    }
    return k;
}

// The longest start of `text` with at most `characters` characters.
std::string firstCharacters(const std::string& text, std::size_t characters)
{
    std::size_t i = 0;
    for (std::size_t n = 0; i < text.size() && n < characters; ++n)
        i += characterLength(text, i);
    return text.substr(0, i);
}

constexpr int kBackgroundZ = -1;
constexpr int kLabelZ = 1;
constexpr float kPadding = 5;

} // namespace

std::size_t EditBox::countCharacters(const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += characterLength(text, i))
        ++count;
    return count;
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* background)
{
    auto* box = new EditBox();
    return autoreleaseIfInitialised(box, box->initWithSizeAndBackground(size, background));
}

EditBox* EditBox::create(const Size& size, const std::string& normalImage, TextureResType type)
{
    Scale9Sprite* background = detail::makeScale9(normalImage, type, Rect::ZERO);
    return create(size, background);
}

// The labels must exist before setContentSize and refreshLabels run here, as those two place and
// fill them.
bool EditBox::initWithSizeAndBackground(const Size& size, Scale9Sprite* background)
{
    if (!Widget::init())
        return false;
    if (background) {
        if (background->getParent())
            background->removeFromParentAndCleanup(false);
        m_background = background;
        m_background->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        addChild(m_background, kBackgroundZ);
    }
    m_textLabel = Label::create();
    m_placeholderLabel = Label::create();
    // Named so that what looks at the screen can tell the hint from the text.
    m_placeholderLabel->setName("placeholder");
    for (Label* label : { m_textLabel, m_placeholderLabel }) {
        label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        addChild(label, kLabelZ);
    }
    setTouchEnabled(true);
    setContentSize(size);
    refreshLabels();
    return true;
}

EditBox::~EditBox()
{
    if (s_editing == this)
        s_editing = nullptr;
}

EditBox* EditBox::getEditingBox()
{
    return s_editing;
}

void EditBox::setKeyboardObserver(KeyboardObserver observer)
{
    keyboardObserver() = std::move(observer);
}

void EditBox::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    layoutChildren();
}

void EditBox::layoutChildren()
{
    Size size = getContentSize();
    if (m_background) {
        m_background->setPreferredSize(size);
        m_background->setPosition(size.width / 2, size.height / 2);
    }
    // The null checks here and in refreshLabels let a size or a font be set before the labels are
    // made.
    for (Label* label : { m_textLabel, m_placeholderLabel }) {
        if (!label)
            continue;
        label->setPosition(kPadding, size.height / 2);
        // A box narrower than the two paddings gets width 0 instead of a negative one: 8 − 2 × 5
        // would be −2.
        label->setDimensions(std::max(0.0f, size.width - 2 * kPadding), 0);
    }
}

void EditBox::refreshLabels()
{
    if (!m_textLabel)
        return;
    m_textLabel->setTTFConfig(TTFConfig(m_fontName, m_fontSize));
    m_textLabel->setTextColor(m_fontColor);
    m_textLabel->setString(m_text);
    // This and the placeholder's test are opposites, so one of the two labels is visible at a
    // time.
    m_textLabel->setVisible(!m_text.empty());
    m_placeholderLabel->setTTFConfig(TTFConfig(m_placeholderFontName, m_placeholderFontSize));
    m_placeholderLabel->setTextColor(m_placeholderFontColor);
    m_placeholderLabel->setString(m_placeholder);
    m_placeholderLabel->setVisible(m_text.empty());
    // A multi-line box wraps; one-line boxes keep to one line.
    m_textLabel->enableWrap(m_inputMode == InputMode::ANY);
}

void EditBox::setText(const std::string& text)
{
    // The limit counts at the time of the call; a later setMaxLength does not shorten text already
    // stored.
    m_text = m_maxLength > 0 ? firstCharacters(text, static_cast<std::size_t>(m_maxLength)) : text;
    refreshLabels();
}

void EditBox::setPlaceHolder(const std::string& text)
{
    m_placeholder = text;
    refreshLabels();
}

void EditBox::setFont(const std::string& name, float size)
{
    m_fontName = name;
    m_fontSize = size;
    refreshLabels();
}

void EditBox::setFontName(const std::string& name)
{
    m_fontName = name;
    refreshLabels();
}

void EditBox::setFontSize(float size)
{
    m_fontSize = size;
    refreshLabels();
}

void EditBox::setFontColor(const Color4B& color)
{
    m_fontColor = color;
    refreshLabels();
}

void EditBox::setPlaceholderFont(const std::string& name, float size)
{
    m_placeholderFontName = name;
    m_placeholderFontSize = size;
    refreshLabels();
}

void EditBox::setPlaceholderFontName(const std::string& name)
{
    m_placeholderFontName = name;
    refreshLabels();
}

void EditBox::setPlaceholderFontSize(float size)
{
    m_placeholderFontSize = size;
    refreshLabels();
}

void EditBox::setPlaceholderFontColor(const Color4B& color)
{
    m_placeholderFontColor = color;
    refreshLabels();
}

void EditBox::openKeyboard()
{
    if (m_editing)
        return;
    // The observer and the delegates run foreign code that may drop the last outside reference to
    // this box.
    RefPtr<EditBox> keep(this);
    // The other box ends first, so its closing callbacks come before this one's opening callbacks
    // and find this box not yet editing.
    if (s_editing)
        s_editing->closeKeyboard();
    m_editing = true;
    s_editing = this;
    if (keyboardObserver())
        keyboardObserver()(this, true);
    if (m_delegate)
        m_delegate->editBoxEditingDidBegin(this);
}

void EditBox::stopEditing(bool tellDelegate)
{
    if (!m_editing)
        return;
    RefPtr<EditBox> keep(this);
    // Both marks are cleared before anyone is told, so a callback that closes the box again
    // returns at once and is not told twice.
    m_editing = false;
    if (s_editing == this)
        s_editing = nullptr;
    if (keyboardObserver())
        keyboardObserver()(this, false);
    if (tellDelegate && m_delegate)
        m_delegate->editBoxEditingDidEnd(this);
}

void EditBox::closeKeyboard()
{
    stopEditing(true);
}

void EditBox::onExit()
{
    // The observer still hears of this close; only the delegate is passed over.
    stopEditing(false);
    Widget::onExit();
}

void EditBox::onReleasedInside()
{
    openKeyboard();
}

// Works byte by byte, yet cannot leave half a character: the bytes of a multi-byte character are
// all 0x80 or above, so the digit modes drop all of them and the other modes keep all. "1a2.5"
// becomes "125" in NUMERIC and "12.5" in DECIMAL.
std::string EditBox::filterTyped(const std::string& text) const
{
    auto keep = [this](unsigned char c) {
        bool digit = c >= '0' && c <= '9';
        switch (m_inputMode) {
        case InputMode::NUMERIC:
            return digit;
        case InputMode::PHONE_NUMBER:
            return digit || c == '+' || c == '*' || c == '#';
        case InputMode::DECIMAL:
            return digit || c == '.';
        default:
            return true;
        }
    };
    std::string out;
    for (char c : text) {
        if (keep(static_cast<unsigned char>(c)))
            out += c;
    }
    return out;
}

std::string EditBox::fitToMaxLength(const std::string& base, const std::string& added) const
{
    if (m_maxLength <= 0)
        return added;
    std::size_t have = countCharacters(base);
    std::size_t limit = static_cast<std::size_t>(m_maxLength);
    // The text can already be over the limit, when that was lowered later. Without this test the
    // unsigned subtraction below would wrap to a huge number.
    if (have >= limit)
        return {};
    // With limit 5, base "abc" and added "defg", two characters are left and "de" is returned.
    return firstCharacters(added, limit - have);
}

void EditBox::insertText(const std::string& text)
{
    if (!m_editing)
        return;
    RefPtr<EditBox> keep(this);
    std::string typed = text;
    bool pressedReturn = false;
    if (m_inputMode != InputMode::ANY) {
        // What follows the line break is dropped: "12\n34" types "12" and then presses return.
        std::size_t newline = typed.find('\n');
        if (newline != std::string::npos) {
            typed.resize(newline);
            pressedReturn = true;
        }
    }
    // Filtering comes first, so characters the mode refuses use up none of the remaining length.
    typed = fitToMaxLength(m_text, filterTyped(typed));
    if (!typed.empty()) {
        m_text += typed;
        refreshLabels();
        if (m_delegate)
            m_delegate->editBoxTextChanged(this, m_text);
    }
    // sendReturn checks the editing state again, so a delegate that closed the box in
    // editBoxTextChanged gets no editBoxReturn.
    if (pressedReturn)
        sendReturn();
}

void EditBox::deleteBackward()
{
    if (!m_editing || m_text.empty())
        return;
    RefPtr<EditBox> keep(this);
    // Back to the start of the last character.
    std::size_t last = 0;
    // Walks from the start, since characters are measured forwards from their first byte. For
    // "aé", three bytes, last ends at 1 and "a" is left.
    for (std::size_t i = 0; i < m_text.size(); i += characterLength(m_text, i))
        last = i;
    m_text.resize(last);
    refreshLabels();
    if (m_delegate)
        m_delegate->editBoxTextChanged(this, m_text);
}

void EditBox::sendReturn()
{
    if (!m_editing)
        return;
    RefPtr<EditBox> keep(this);
    stopEditing(true);
    // The delegate is read again after editing ended, so one that removed itself in
    // editBoxEditingDidEnd is not called.
    if (m_delegate)
        m_delegate->editBoxReturn(this);
}

void EditBox::describe(DumpLine& line) const
{
    Widget::describe(line);
    line.add("text", m_text);
    // Optional settings are written only when they are in effect, which keeps the dump line short.
    if (!m_placeholder.empty())
        line.add("placeholder", m_placeholder);
    if (m_maxLength > 0)
        line.add("maxLength", m_maxLength);
    line.add("inputMode", static_cast<int>(m_inputMode));
    if (m_editing)
        line.add("editing", true);
}

} // namespace engine::ui
