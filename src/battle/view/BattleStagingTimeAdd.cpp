/*
 * Shows a number of seconds as a short animation and steps it through its sections start, repeat
 * and end, each begun by the end report of the one before. The digits go in once, during init, by
 * swapping placeholder parts of the animation. After end the node takes itself off its parent.
 * install hands the avatar panel a maker that clamps the seconds first, so a negative value shows
 * as 0.
 */
#include "battle/view/BattleStagingTimeAdd.h"

#include "battle/view/BattleAvatarParameter.h"

#include "core/Str.h"

#include "anim/AnimNode.h"
#include "engine/RefPtr.h"

#include <algorithm>
#include <limits>

namespace {

constexpr char kFile[] = "Battle/TimeAdd/TimeAdd.sam";
constexpr int kAnimId = 1;
// Units, tens, hundreds.
constexpr const char* kPlaces[] = { "Battle/TimeAdd/TimeAdd_27x27_3.png", "Battle/TimeAdd/TimeAdd_27x27.png",
    "Battle/TimeAdd/TimeAdd_27x27_2.png" };
constexpr char kDigitFamily[] = "Num/DamageNumWhite/DamageNumWhite";
constexpr char kHidden[] = "Dot.png";

} // namespace

BattleStagingTimeAdd* BattleStagingTimeAdd::create(const std::uint32_t& seconds)
{
    auto* sign = new BattleStagingTimeAdd();
    return engine::autoreleaseIfInitialised(sign, sign->init(seconds));
}

void BattleStagingTimeAdd::install()
{
    BattleAvatarParameter::setTimeAddFactory([](long seconds) -> engine::Node* {
        // A shortened limit has no sign of its own; the seconds are never negative.
        const long shown = std::clamp<long>(seconds, 0, std::numeric_limits<std::uint32_t>::max());
        return BattleStagingTimeAdd::create(static_cast<std::uint32_t>(shown));
    });
}

bool BattleStagingTimeAdd::init(std::uint32_t seconds)
{
    if (!engine::Node::init())
        return false;
    // Passing this as the listener brings the section ends to onAnimSectionEnd; without it the
    // sign would stay in its first section.
    m_anim = anim::AnimNode::create(kFile, kAnimId, this);
    if (m_anim == nullptr)
        return false;
    const engine::Size size = m_anim->getContentSize();
    m_anim->setPosition(size.width * 0.5f, size.height * 0.5f);
    m_anim->setVisible(true);
    m_anim->playSection("start", false);
    replaceDigits(seconds);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(size.width * 0.5f, size.height * 0.5f);
    setContentSize(size);
    addChild(m_anim);
    return true;
}

void BattleStagingTimeAdd::replaceDigits(std::uint32_t seconds)
{
    const Str::StringList digits = Str::splitNumStr(seconds);
    // Place 0 is the units, so digits must list the units first: 45 puts 5 in the first part and 4
    // in the second, and the hundreds get kHidden.
    for (std::size_t place = 0; place < std::size(kPlaces); ++place) {
        const std::string image =
            place < digits.size() ? std::string(kDigitFamily) + digits[place] + ".png" : std::string(kHidden);
        m_anim->replacePart(kPlaces[place], image);
    }
}

void BattleStagingTimeAdd::onAnimSectionEnd(int, const std::string& label)
{
    if (label == "start") {
        m_anim->playSection("repeat", false);
    } else if (label == "repeat") {
        m_anim->playSection("end", false);
    } else if (label == "end") {
        // Kept alive to the end of this report: the parent may hold the only reference.
        engine::RefPtr<BattleStagingTimeAdd> keep(this);
        removeFromParent();
    }
}
