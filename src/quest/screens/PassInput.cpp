/*
 * Shows a number display above a keypad and passes the finished number to a callback. init builds
 * the keys, and each key's touch leads to one of the onPushed handlers, which pressKey also calls
 * directly. m_numbers, m_count and m_places change together: places below m_count show digits, the
 * others show the under bar. The enter key works only while all kDigits places are filled.
 */
#include "quest/screens/PassInput.h"

#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kDisplayImage = "Parts/Quest/QuestEntry/QuestEntryNumberBase.png";
constexpr const char* kKeyboardImage = "Parts/Quest/QuestEntry/KeyboardBase.png";
constexpr const char* kUnderBarImage = "Parts/Quest/QuestEntry/QuestEntryUnderBar.png";
constexpr const char* kEnterImage = "Parts/Quest/QuestEntry/EnterKey.png";
constexpr const char* kEnterTextImage = "Parts/Quest/QuestEntry/QuestEntryText.png";
constexpr const char* kKeyDigitsImage = "Parts/Quest/QuestEntry/QuestEntryKeyTextNumber.png";
constexpr const char* kPlaceDigitsImage = "Parts/Quest/QuestEntry/QuestEntryTextNumber.png";
constexpr const char* kArrowImage = "Parts/Quest/QuestEntry/QuestEntryTextArrow.png";

engine::Sprite* sprite(const char* file) { return Layout::createSpriteOrEmpty(file); }

} // namespace

PassInput* PassInput::create(Callback callback)
{
    auto* input = new PassInput();
    return engine::autoreleaseIfInitialised(input, input->init(std::move(callback)));
}

bool PassInput::init(Callback callback)
{
    // An empty callback is refused here because onPushedEnter calls it unchecked, and calling an
    // empty std::function throws.
    if (!callback || !engine::Node::init())
        return false;
    m_callback = std::move(callback);
    m_numbers.reserve(kDigits);

    engine::Sprite* display = sprite(kDisplayImage);
    engine::Sprite* keyboard = sprite(kKeyboardImage);
    const engine::Size displaySize = display->getContentSize();
    const engine::Size keyboardSize = keyboard->getContentSize();
    engine::Node* container = engine::Node::create();
    // The display stands on the keyboard with a gap of 16. With heights of 60 and 230 the
    // container is 306 high, the keyboard fills 0 to 230 and the display 246 to 306.
    container->setContentSize({ displaySize.width, displaySize.height + keyboardSize.height + 16 });
    const engine::Size size = container->getContentSize();
    display->setPosition(size.width * 0.5f, size.height - displaySize.height * 0.5f);
    keyboard->setPosition(size.width * 0.5f, keyboardSize.height * 0.5f);
    container->addChild(display);
    container->addChild(keyboard);
    addChild(container);
    m_display = display;
    m_keyboard = keyboard;

    for (std::uint8_t place = 0; place < kDigits; ++place) {
        engine::Sprite* bar = sprite(kUnderBarImage);
        // For a bar 20 wide the step is 28, which puts the centres at 105, 133, 161 and so on.
        // Digits shown later take over these positions through replacePlace.
        bar->setPosition(105 + place * (8 + bar->getContentSize().width), displaySize.height * 0.5f);
        display->addChild(bar);
        m_places[place] = bar;
    }

    engine::Sprite* enter = sprite(kEnterImage);
    const engine::Size enterSize = enter->getContentSize();
    // Measured from the keyboard's lower right corner. An enter key of 100 by 110 on a keyboard
    // 280 wide has its centre at 224, 60.
    enter->setPosition(keyboardSize.width - 7 - enterSize.width * 0.5f + 1, 7 + enterSize.height * 0.5f - 2);
    enter->setScale(0.95f);
    enter->setName("key_" + std::to_string(kEnterTag));
    engine::Sprite* enterText = sprite(kEnterTextImage);
    enterText->setPosition(enterSize.width * 0.5f, 18 + enterText->getContentSize().height * 0.5f);
    enter->addChild(enterText);
    keyboard->addChild(enter);
    m_enterKey = enter;
    m_enterTouch = TouchNode::addTouchNode(enter, [this](engine::Ref*) { onPushedEnter(); }, nullptr, nullptr,
        nullptr, nullptr, nullptr, TouchSe::Select);
    m_enterTouch->setEffectiveRangeNode(enter);
    // For a key 110 high the excluded rectangle runs from x 0 to 30 and from y 49 to 104.
    m_enterTouch->setExclusionRect({ 0, enterSize.height * 0.5f - 6, 30, enterSize.height * 0.5f });
    m_enterTouch->setExclusionFlg(true);
    // Lets the grey set by setEnterEnabled reach the caption too, which is a child of the key.
    enter->setCascadeColorEnabled(true);
    // Uses m_enterTouch and m_enterKey, so it can run only after both are set.
    setEnterEnabled(false);

    // Shared by the digits and the delete key. The tag set here is what getKey searches for, so it
    // must be the digit itself or kDeleteTag.
    auto addKey = [this, keyboard](engine::Scale9Sprite* key, int tag, const engine::Vec2& position, engine::Node* face,
                      const engine::Vec2& facePosition, TouchNode::Callback tap) {
        key->setPosition(position);
        key->setTag(tag);
        key->setName("key_" + std::to_string(tag));
        face->setPosition(facePosition);
        key->addChild(face);
        keyboard->addChild(key);
        TouchNode::addTouchNode(key, tap, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    };

    // Zero takes the width that enter leaves free. With a keyboard of 280 and an enter key of 100
    // it is 167 wide and spans x 7 to 174.
    const engine::Size zeroSize { keyboardSize.width - enterSize.width - 13, 53 };
    engine::Node* zeroDigit = Layout::makeNumLayer(kKeyDigitsImage, 0, 0, Layout::MinusFlg::Right);
    addKey(Layout::makeSquareYellowBtn(zeroSize), 0, { 7 + zeroSize.width * 0.5f, 7 + zeroSize.height * 0.5f - 1 },
        zeroDigit, { 14 + zeroDigit->getContentSize().width * 0.5f, zeroSize.height * 0.5f },
        [this](engine::Ref* key) { onPushedNumber(key, 0); });

    const engine::Size digitSize { 51, 54 };
    for (std::uint8_t digit = 1; digit <= 9; ++digit) {
        // Rows count downwards from the top, so 1, 2 and 3 form the upper row. Digit 6 gives
        // column 2 and row 1: the third key of the second row.
        const int column = (digit - 1) % 3;
        const int row = (digit - 1) / 3;
        addKey(Layout::makeSquareYellowBtn(digitSize), digit,
            { 7 + digitSize.width * 0.5f + column * (3.2f + digitSize.width),
                keyboardSize.height - 8 - digitSize.height * 0.5f - row * digitSize.height },
            Layout::makeNumLayer(kKeyDigitsImage, digit, 0, Layout::MinusFlg::Right),
            { digitSize.width * 0.5f, digitSize.height * 0.5f },
            [this, digit](engine::Ref* key) { onPushedNumber(key, digit); });
    }

    const engine::Size backSize { 53, keyboardSize.height - enterSize.height - 9 };
    addKey(Layout::makeSquareYellowBtn(backSize), kDeleteTag,
        { keyboardSize.width - 7 - backSize.width * 0.5f, keyboardSize.height - 7 - backSize.height * 0.5f },
        sprite(kArrowImage), { backSize.width * 0.5f, backSize.height * 0.5f },
        [this](engine::Ref* key) { onPushedBackSpace(key); });

    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({ 0.5f, 0.5f });
    setContentSize(size);
    // With the anchor in the middle, this puts the lower left corner on the parent's origin until
    // the caller moves the node.
    setPosition(size.width * 0.5f, size.height * 0.5f);
    return true;
}

// Swaps the picture of one place. The position is read before the removal, since the display may
// hold the last reference to the old node.
void PassInput::replacePlace(std::uint8_t place, engine::Node* image)
{
    const engine::Vec2 position = m_places[place]->getPosition();
    m_places[place]->removeFromParent();
    image->setPosition(position);
    m_display->addChild(image);
    m_places[place] = image;
}

void PassInput::setEnterEnabled(bool enabled)
{
    m_enterTouch->setEnabled(enabled);
    m_enterKey->setColor(enabled ? NamedColor::WHITE : NamedColor::GRAY);
}

void PassInput::onPushedNumber(engine::Ref*, std::uint8_t digit)
{
    // The count check also keeps replacePlace from indexing past the last place.
    if (m_count >= kDigits || digit > 9)
        return;
    engine::Node* image = Layout::makeNumLayer(kPlaceDigitsImage, digit, 0, Layout::MinusFlg::Right);
    // Before the increment m_count is the index of the first free place: with two digits entered,
    // the new one goes to m_places[2].
    replacePlace(m_count, image);
    m_numbers.push_back(digit);
    ++m_count;
    if (m_count == kDigits)
        setEnterEnabled(true);
}

void PassInput::onPushedBackSpace(engine::Ref*)
{
    if (m_count == 0)
        return;
    // Lowered first so that it indexes the last digit: from three digits it becomes 2, and
    // m_places[2] turns back into an under bar.
    --m_count;
    replacePlace(m_count, sprite(kUnderBarImage));
    m_numbers.pop_back();
    // No test is needed, because after a deletion at least one place is empty.
    setEnterEnabled(false);
}

void PassInput::onPushedEnter()
{
    // The touch is enabled only at five digits; a direct call is held to it too.
    if (isEnterEnabled())
        m_callback(getNumber());
}

// Takes the same path as a tap, so the limits in the handlers apply here too. A tag that belongs
// to no key does nothing.
void PassInput::pressKey(int tag)
{
    if (tag == kEnterTag)
        onPushedEnter();
    else if (tag == kDeleteTag)
        onPushedBackSpace(getKey(tag));
    else if (tag >= 0 && tag <= 9)
        onPushedNumber(getKey(tag), static_cast<std::uint8_t>(tag));
}

std::string PassInput::getNumber() const
{
    // Built as text so that leading zeros survive: the digits 0, 0, 4, 2, 7 give "00427".
    std::string number;
    for (const std::uint8_t digit : m_numbers)
        number += static_cast<char>('0' + digit);
    return number;
}

engine::Node* PassInput::getKey(int tag) const
{
    // The enter key gets only a name in init, not a tag, so it is answered from its member.
    return tag == kEnterTag ? m_enterKey : m_keyboard->getChildByTag(tag);
}
