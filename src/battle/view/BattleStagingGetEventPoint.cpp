/*
 * Shows a one-off gain of points as up to five digits and plays three animation sections in a row.
 * start fixes the images and the three section names; from then on each section's end, reported to
 * this node as the animation's listener, starts the next. The end of the last one takes the node
 * out of its parent, so a caller must not keep using it.
 */
#include "battle/view/BattleStagingGetEventPoint.h"

#include "core/Calculation.h"
#include "core/Str.h"

#include "anim/AnimNode.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<const char*, 5> kDigitSprites { "Battle/GetEventPoint/GetEventPoint_52x86.png",
    "Battle/GetEventPoint/GetEventPoint_52x86_2.png", "Battle/GetEventPoint/GetEventPoint_52x86_3.png",
    "Battle/GetEventPoint/GetEventPoint_52x86_4.png", "Battle/GetEventPoint/GetEventPoint_52x86_5.png" };

// Kind "eventpt_start" with 3 digits gives "eventpt_start_3".
std::string label(const char* kind, std::uint8_t digits) { return std::string(kind) + "_" + std::to_string(digits); }

} // namespace

BattleStagingGetEventPoint* BattleStagingGetEventPoint::create()
{
    auto* staging = new BattleStagingGetEventPoint();
    return engine::autoreleaseIfInitialised(staging, staging->init());
}

bool BattleStagingGetEventPoint::init()
{
    if (!Node::init())
        return false;
    // Passing this as the listener is what brings section ends to onAnimSectionEnd; without it the
    // chain would stop after the first section.
    m_anim = anim::AnimNode::create("Battle/GetEventPoint/GetEventPoint.sam", 0, this);
    if (m_anim == nullptr)
        return false;
    const engine::Size size = m_anim->getContentSize();
    // The animation sits in the middle of a node of its own size, and the node is anchored at its
    // middle, so its position is the centre of the number.
    m_anim->setPosition(size.width / 2, size.height / 2);
    addChild(m_anim);
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
    setVisible(false);
    return true;
}

void BattleStagingGetEventPoint::replaceNumImage(std::uint32_t point)
{
    const Str::StringList digits = Str::splitNumStr(std::min(point, kMaxPoint));
    for (std::size_t k = 0; k < kDigitSprites.size(); ++k) {
        // 120 puts 0, 2 and 1 on the first three sprites and Dot.png on the other two.
        const std::string image = k < digits.size() ? "Num/BattleTension/BattleTension" + digits[k] + ".png" : "Dot.png";
        m_anim->replacePart(kDigitSprites[k], image);
    }
}

void BattleStagingGetEventPoint::start(std::uint32_t point)
{
    // No section is played, so none ends and the node doesn't remove itself.
    if (point == 0)
        return;
    // Limited before the digits are counted: 123456 becomes 99999 and uses the "_5" sections, the
    // last that have sprites for each digit.
    point = std::min(point, kMaxPoint);
    setVisible(true);
    replaceNumImage(point);
    const auto digits = static_cast<std::uint8_t>(Calculation::getNumDigits(point));
    m_startLabel = label("eventpt_start", digits);
    m_repeatLabel = label("eventpt_repeat", digits);
    m_endLabel = label("eventpt_end", digits);
    m_anim->playSection(m_startLabel, false);
}

// A name that matches none of the three stored labels is ignored.
void BattleStagingGetEventPoint::onAnimSectionEnd(int, const std::string& ended)
{
    if (ended == m_startLabel) {
        m_anim->playSection(m_repeatLabel, false);
    } else if (ended == m_repeatLabel) {
        m_anim->playSection(m_endLabel, false);
    } else if (ended == m_endLabel) {
        m_anim->pauseAnimation();
        setVisible(false);
        // Kept to the end of the frame: the animation is still reporting.
        retain();
        removeFromParent();
        // Balances the retain above: the reference is dropped later by the autorelease pool, not
        // inside this callback.
        autorelease();
    }
}
