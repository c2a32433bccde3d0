/*
 * Lets the player pick an amount with a slider, either in a titled popup with a remaining-amount
 * strip or in an untitled one below a gauge. The two create functions differ in their Geometry and
 * in the gauge they pass; one init builds both forms. Afterwards each slider change arrives in
 * onChangeSliderValue, which updates m_chosen, then the label and the yes button, and last tells
 * the change callback. m_chosen never exceeds m_most, the smaller of the owned and the remaining
 * amount.
 */
#include "ui/PopupInvestmentSelect.h"

#include "ui/InvestmentLayer.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

engine::Label* label(const std::string& text, float size)
{
    engine::Label* made = engine::Label::createWithTTF(text, kFont, size);
    // Falls back to an empty label, so callers can position and add the result without a null
    // check.
    return made ? made : engine::Label::create();
}

} // namespace

// Where the two forms put their parts, in the frame's space (offsets from
// its centre).
struct PopupInvestmentSelect::Geometry {
    engine::Size frame;
    // Chooses between the frame with a title and two buttons and the plain one with a single yes
    // button.
    bool titled;
    engine::Vec2 itemBase;
    // Added to the scaled item width: an item 50 by 50 gets a base 5 + 55 = 60 wide in the titled
    // form and 8 + 55 = 63 under the gauge, 15 + 55 = 70 high in both.
    float itemMargin;
    float sliderWidth;
    engine::Vec2 sliderBase;
    float sliderBaseExtraHeight;
    engine::Vec2 slantStrip;
};

PopupInvestmentSelect* PopupInvestmentSelect::create(std::uint32_t owned, std::uint32_t remaining,
    std::uint32_t initial, std::uint32_t step, engine::Node* itemImage, const std::string& currencyIcon,
    const ChangeCallback& change, const Callback& yes, const Callback& no)
{
    // Built on the first call and shared by later ones; init only reads it and keeps no reference.
    static const Geometry titled { { 300, 300 }, true, { -104, -24 }, 5, 104, { 33, -15 }, 26, { 33, -49 } };
    auto* popup = new PopupInvestmentSelect();
    return engine::autoreleaseIfInitialised(
        popup, popup->init(titled, nullptr, owned, remaining, initial, step, itemImage, currencyIcon, change, yes, no));
}

PopupInvestmentSelect* PopupInvestmentSelect::create(InvestmentLayer* gauge, std::int32_t, std::uint32_t owned,
    std::uint32_t remaining, std::uint32_t initial, std::uint32_t step, engine::Node* itemImage,
    const std::string& currencyIcon, const ChangeCallback& change, const Callback& yes, const Callback&, bool)
{
    static const Geometry underGauge { { 300, 200 }, false, { -94, -10 }, 8, 82, { 33, 0 }, 24, { 33, -34 } };
    auto* popup = new PopupInvestmentSelect();
    return engine::autoreleaseIfInitialised(popup,
        popup->init(underGauge, gauge, owned, remaining, initial, step, itemImage, currencyIcon, change, yes, nullptr));
}

bool PopupInvestmentSelect::init(const Geometry& geometry, InvestmentLayer* gauge, std::uint32_t owned,
    std::uint32_t remaining, std::uint32_t initial, std::uint32_t step, engine::Node* itemImage,
    const std::string& currencyIcon, const ChangeCallback& change, const Callback& yes, const Callback& no)
{
    if (!Node::init())
        return false;
    m_owned = owned;
    m_change = change;
    if (geometry.titled) {
        m_popup = PopupBase::createPopupSizeSpecification(
            geometry.frame, "投資選択", "決定", yes, "やめる", no, "", nullptr);
    } else {
        m_popup = PopupBase::createNoTitlePopupSizeSpecification(geometry.frame, "", nullptr, "", nullptr);
        // The plain frame is created without buttons, so yes is added by hand, centred across the
        // frame. It has to exist before updateNowPointLabel, which switches it on or off.
        if (m_popup)
            m_popup->addYesButton({ geometry.frame.width / 2, 29 }, "決定", yes, false);
    }
    // Later code, including getYesButton and updateNowPointLabel, uses m_popup without a check, so
    // init must fail here.
    if (!m_popup || !m_popup->getBase())
        return false;
    engine::Node* base = m_popup->getBase();
    const engine::Size size = base->getContentSize();
    const engine::Vec2 mid(size.width / 2, size.height / 2);

    // The gauge takes the place of the prompt and the remaining strip, so the remaining amount is
    // not written out in this form; it still limits the slider.
    if (gauge) {
        gauge->setPosition(mid.x, size.height - gauge->getContentSize().height / 2 - 10);
        base->addChild(gauge);
    } else {
        engine::Label* message = label("投資する額を選択してください", 18);
        message->setPosition(mid.x, mid.y + 68);
        base->addChild(message);
        addRemainingStrip(base, remaining, currencyIcon);
    }

    if (itemImage) {
        const engine::Size item = itemImage->getContentSize();
        engine::Scale9Sprite* itemBase
            = Layout::makeLightBrownBase({ geometry.itemMargin + item.width * 1.1f, 15 + item.height * 1.1f });
        itemBase->setPosition(mid + geometry.itemBase);
        itemImage->setScale(1.1f);
        itemImage->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        // The position is in the space of the item's base, since the image becomes its child two
        // lines on.
        itemImage->setPosition(itemBase->getContentSize().width / 2, itemBase->getContentSize().height / 2);
        itemBase->addChild(itemImage);
        base->addChild(itemBase);
    }

    // Neither more than the player owns nor more than the goal needs: 500 owned and 300 remaining
    // give 300, and an initial 400 is then cut to 300 as well. When either is 0 the range is empty
    // and yes stays disabled.
    m_most = std::min(remaining, owned);
    m_slider = ControlSliderLib::createControlSlider(geometry.sliderWidth, 0, static_cast<float>(m_most),
        static_cast<float>(initial), static_cast<float>(step), true);
    const engine::Size slider = m_slider->getContentSize();
    engine::Scale9Sprite* sliderBase
        = Layout::makeLightBrownBase({ slider.width + 8, slider.height + geometry.sliderBaseExtraHeight });
    sliderBase->setPosition(mid + geometry.sliderBase);
    m_slider->setPosition(sliderBase->getContentSize().width / 2, sliderBase->getContentSize().height / 2);
    sliderBase->addChild(m_slider);
    base->addChild(sliderBase);
    m_slider->rescissionGrayProc();
    // The listener is set only after the slider has its starting value; init sets m_chosen and the
    // label itself and does not call the change callback.
    m_slider->setListener(this);

    // Read back from the finished slider base, so the strip below is as wide as the box around the
    // slider.
    const float stripWidth = sliderBase->getContentSize().width;
    engine::Scale9Sprite* strip = Layout::makeSlantBase({ stripWidth, 18 });
    strip->setPosition(mid + geometry.slantStrip);
    const float stripMid = strip->getContentSize().height / 2;
    engine::Label* ownedText = label("所持", 10);
    ownedText->setTextColor(NamedColor::WHITE_4B);
    ownedText->enableOutline(engine::Color4B(NamedColor::DEEPYELLOW, 255), 1);
    ownedText->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    ownedText->setPosition(10, stripMid);
    strip->addChild(ownedText);
    engine::Sprite* stripIcon = Layout::createSpriteOrEmpty(currencyIcon);
    stripIcon->setPosition(45, stripMid + 1);
    strip->addChild(stripIcon);
    m_amountLabel = label("", 10);
    // Anchored at the right, so the text grows to the left as the digits increase and its end
    // stays 5 short of the strip's edge.
    m_amountLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    m_amountLabel->setPosition(stripWidth - 5, stripMid + 2);
    strip->addChild(m_amountLabel);
    base->addChild(strip);

    // An amount the slider cannot show is one the player does not own (or
    // the goal does not need).
    m_chosen = std::min(initial, m_most);
    // Needs m_popup, m_amountLabel and m_chosen, so it comes after all three are set.
    updateNowPointLabel();

    addChild(m_popup);
    // The node takes the popup's size and a middle anchor, so a caller's setPosition gives the
    // centre of the whole popup.
    setContentSize(m_popup->getContentSize());
    m_popup->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    return true;
}

void PopupInvestmentSelect::addRemainingStrip(
    engine::Node* base, std::uint32_t remaining, const std::string& currencyIcon)
{
    const engine::Size size = base->getContentSize();
    engine::Scale9Sprite* strip = Layout::makeDarkBrownBase({ size.width * 0.75f, 25 });
    strip->setPosition(size.width / 2, size.height / 2 + 37);
    const engine::Size stripSize = strip->getContentSize();
    const float mid = stripSize.height / 2;
    engine::Label* caption = label("目標額まで", 12);
    caption->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    caption->setPosition(12, mid);
    strip->addChild(caption);
    engine::Label* number = label(std::to_string(remaining), 12);
    number->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    number->setPosition(stripSize.width - 30, mid);
    strip->addChild(number);
    engine::Sprite* stripIcon = Layout::createSpriteOrEmpty(currencyIcon);
    stripIcon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    // The icon's right edge meets the number's left edge whatever the digit count: on a strip 225
    // wide the number ends at 195, and if it is 40 wide the icon ends at 155.
    stripIcon->setPosition(number->getPositionX() - number->getContentSize().width, mid);
    strip->addChild(stripIcon);
    base->addChild(strip);
}

engine::Node* PopupInvestmentSelect::getYesButton() const
{
    return m_popup->getYesButton();
}

void PopupInvestmentSelect::updateNowPointLabel()
{
    const std::string owned = std::to_string(m_owned);
    const std::string chosen = std::to_string(m_chosen);
    // With 1200 owned and 300 chosen the text is "1200  (-300)". The minus sign is at index 4 + 3
    // = 7, after the two spaces and the bracket, and end is 7 + 1 + 3 = 11, so letters 7 to 10
    // turn yellow. A change to this format has to change the offsets too.
    m_amountLabel->setString(owned + "  (-" + chosen + ")");
    // From the minus sign to the chosen amount's last digit.
    const int first = static_cast<int>(owned.size()) + 3;
    const int end = first + 1 + static_cast<int>(chosen.size());
    for (int i = first; i < end; ++i) {
        // A letter may be missing, so each one is checked before it is coloured.
        if (engine::LabelLetter* letter = m_amountLabel->getLetter(i))
            letter->setColor(NamedColor::YELLOW);
    }
    // Confirming an amount of zero is ruled out here, at the start and after each slider change.
    m_popup->setYesButtonEnable(m_chosen != 0);
}

// A float holds whole numbers exactly only up to 16777216, so a large limit can be rounded up:
// 16777219 becomes 16777220. The comparison is made in double, which holds every 32-bit value, and
// brings it back to 16777219. Zero and negative values give 0, which also avoids converting a
// negative float to an unsigned type.
void PopupInvestmentSelect::onChangeSliderValue(ControlSliderLib*, float value, std::int8_t)
{
    // Truncated, and within what the slider may reach once in float.
    m_chosen = value > 0 ? static_cast<std::uint32_t>(std::min<double>(value, m_most)) : 0;
    updateNowPointLabel();
    // Called last, when the label and the yes button already match the amount passed on.
    if (m_change)
        m_change(m_chosen);
}
