/*
 * Lays out a player count on the left of a small frame and a running countdown right of its
 * middle. The countdown does the counting and reports through a callback, which copies the time
 * left into m_timeLimit for getTimeLimit. setTimeLimit writes both the copy and the countdown, so
 * the two agree at once.
 */
#include "battle/view/BattleOBjectRaid.h"

#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/TimeAction.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <string>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kFontSize = 9;

} // namespace

BattleOBjectRaid* BattleOBjectRaid::create(std::uint8_t players, std::int32_t seconds)
{
    auto* panel = new BattleOBjectRaid();
    return engine::autoreleaseIfInitialised(panel, panel->init(players, seconds));
}

bool BattleOBjectRaid::init(std::uint8_t players, std::int32_t seconds)
{
    if (!Node::init())
        return false;
    const engine::Size size(115, 17);
    m_frame = Layout::makeWhiteFrameGrayTime(size);
    m_frame->setPosition({ size.width * 0.5f, size.height * 0.5f });
    addChild(m_frame, 0);
    const float h = size.height;

    engine::Sprite* people = engine::Sprite::create("Parts/General/IconPeople.png");
    // A picture that cannot be loaded is left out and the panel is still built; the count label
    // then sits at x 22.
    if (people) {
        people->setPosition({ 7 + people->getContentSize().width * 0.5f, h * 0.5f });
        m_frame->addChild(people, 1);
    }
    m_countLabel = engine::Label::createWithTTF("", kFont, kFontSize);
    m_countLabel->setTextColor(engine::Color4B(255, 255, 255, 255));
    m_countLabel->setLineHeight(m_countLabel->getLineHeight() * 0.5f);
    // With an icon 10 points wide, the icon's centre is at 7 + 5 = 12 and the label's at 34.
    m_countLabel->setPosition({ (people ? people->getPositionX() : 0) + 22, h * 0.5f });
    m_frame->addChild(m_countLabel, 2);
    // Needs the label made above, since it writes the text into it.
    setjoinPeopleCntNow(players);

    engine::Sprite* clock = engine::Sprite::create("Parts/General/IconClock.png");
    // The middle of the 115 point frame is 57.5, so the clock stands at 62.5 and the countdown at
    // 87.5.
    const float clockX = size.width * 0.5f + 5;
    if (clock) {
        clock->setPosition({ clockX, h * 0.5f });
        m_frame->addChild(clock, 1);
    }
    m_timeLimit = seconds;
    m_countdown = TimeAction::createTimeAction(
        TimeAction::kFormatIS, seconds, kFontSize, engine::Color4B(255, 255, 255, 255));
    m_countdown->setPosition({ clockX + 25, h * 0.5f });
    // Set before action is called, so the copy is already wired up when the countdown begins. The
    // callback uses this panel, which holds the countdown through m_frame.
    m_countdown->setActionCallback([this](TimeAction* countdown) { m_timeLimit = countdown->getTimeLimit(); });
    m_frame->addChild(m_countdown, 2);
    m_countdown->action(true);

    setContentSize(size);
    setAnchorPoint({ 0.5f, 0.5f });
    return true;
}

void BattleOBjectRaid::setjoinPeopleCntNow(std::uint8_t players)
{
    m_joinPeopleCntNow = players;
    // The maximum is read again on each call; 3 players with a maximum of 8 give "3/8".
    const int max = DefineUtil::getDefine().DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_NUM_MAX;
    m_countLabel->setString(std::to_string(int { players }) + "/" + std::to_string(max));
}

void BattleOBjectRaid::setTimeLimit(std::int32_t seconds)
{
    // Stored here as well, so that getTimeLimit answers the new time without waiting for the
    // countdown's next report.
    m_timeLimit = seconds;
    m_countdown->setTimeLimit(seconds);
}
