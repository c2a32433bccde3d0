/*
 * Runs two icon strips that step through a list of distinct icons, showing one at a time. In both,
 * playIcon with a list fills m_list and m_cursor, then playIcon(bool) swaps the images for the
 * entry at the cursor and starts a motion whose end callbacks lead to the shared
 * callbackRepeatEnd, which moves the cursor and plays the next entry. The status strip sorts its
 * pairs in a fixed order and counts duplicates in a label, while the grant strip keeps the order
 * given. The base reaches the derived strips through playIcon and getListSize.
 */
#include "battle/view/BattleStagingStatusIcon.h"

#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <algorithm>
#include <set>

namespace {

constexpr char kFont[] = "FOT-RodinPro-B.otf";
constexpr float kCountSize = 10;
// A fraction of the strip's content size, used for both x and y of the count label.
constexpr float kCountPlace = 0.7f;
constexpr float kGrantScale = 0.8f;
// Sprite names are built on it: they name parts of an animation, not files.
constexpr char kPng[] = ".png";
constexpr char kHateMark[] = "Flash/Battle/Effect/StatusIcon/Hate/1.png";
constexpr char kImmortalMark[] = "Flash/Battle/Effect/StatusIcon/Immortal/1.png";

// Two ends of a repeat section per pair before the strip moves on.
constexpr std::uint8_t kRepeatsPerPair = 2;

// An entry has either a symbol or the given and received pair, with the others null. replaceIcon
// tells the two kinds apart by whether symbol is null, so a new entry must keep to one of them.
struct FocusImages {
    const char* arrow;
    const char* symbol; // the attack, defence and speed symbol
    const char* given; // the strength symbols
    const char* received;
};

// By focus 1 (attack) to 8 (dark); nullptr for any other. Wood has an arrow
// of its own too, so a wood icon never keeps the arrow shown before it.
const FocusImages* findFocus(std::uint8_t focus)
{
    // The entries must stay in the order of the focus values, because the lookup is by position:
    // focus 1 takes index 0, focus 4 (fire) index 3 and focus 8 (dark) index 7.
    static const FocusImages focuses[] = {
        { "Flash/Battle/Effect/StatusIcon/Attack/Arrow.png", "Flash/Battle/Effect/StatusIcon/Attack/CutSymbol.png",
            nullptr, nullptr },
        { "Flash/Battle/Effect/StatusIcon/Defence/Arrow.png", "Flash/Battle/Effect/StatusIcon/Defence/CutSymbol.png",
            nullptr, nullptr },
        { "Flash/Battle/Effect/StatusIcon/Speed/Arrow.png", "Flash/Battle/Effect/StatusIcon/Speed/CutSymbol.png",
            nullptr, nullptr },
        { "Flash/Battle/Effect/StatusIcon/Fire/Arrow.png", nullptr, "Flash/Battle/Effect/StatusIcon/Fire/GivenSymbol.png",
            "Flash/Battle/Effect/StatusIcon/Fire/ReceiveSymbol.png" },
        { "Flash/Battle/Effect/StatusIcon/Water/Arrow.png", nullptr,
            "Flash/Battle/Effect/StatusIcon/Water/GivenSymbol.png",
            "Flash/Battle/Effect/StatusIcon/Water/ReceiveSymbol.png" },
        { "Flash/Battle/Effect/StatusIcon/Wood/Arrow.png", nullptr, "Flash/Battle/Effect/StatusIcon/Wood/GivenSymbol.png",
            "Flash/Battle/Effect/StatusIcon/Wood/ReceiveSymbol.png" },
        { "Flash/Battle/Effect/StatusIcon/Shine/Arrow.png", nullptr,
            "Flash/Battle/Effect/StatusIcon/Shine/GivenSymbol.png",
            "Flash/Battle/Effect/StatusIcon/Shine/ReceiveSymbol.png" },
        { "Flash/Battle/Effect/StatusIcon/Dark/Arrow.png", nullptr, "Flash/Battle/Effect/StatusIcon/Dark/GivenSymbol.png",
            "Flash/Battle/Effect/StatusIcon/Dark/ReceiveSymbol.png" },
    };
    // Checked before the subtraction below, so a focus outside the table cannot index past either
    // end.
    if (focus < kFocusAttack || focus > kFocusDark)
        return nullptr;
    return &focuses[focus - kFocusAttack];
}

// Up and down pick the motion section and the label colour in the status strip. An icon in neither
// group is not played there.
bool isUp(std::uint8_t icon) { return icon == kIconStatusUp || icon == kIconGivenUp || icon == kIconReceivedUp; }
bool isDown(std::uint8_t icon)
{
    return icon == kIconStatusDown || icon == kIconGivenDown || icon == kIconReceivedDown;
}

} // namespace

// Counts the ends of the repeat section and changes the entry at the second one. With three
// entries the cursor goes 0, 1, 2, 0; with a single entry it stays at 0 and the same icon is
// played again. The size is tested before the modulo because stopIcon can have emptied the list,
// and a modulo by zero would follow.
void BattleStagingIconStripBase::callbackRepeatEnd()
{
    ++m_repeat;
    if (m_repeat < kRepeatsPerPair)
        return;
    if (m_stop || getListSize() == 0) {
        pauseMotion();
        return;
    }
    m_cursor = (m_cursor + 1) % getListSize();
    // The next entry goes straight to its repeat section; the start section belongs to the first
    // entry after a new list.
    playIcon(false);
}

// --- Status strip ---

const std::vector<SubjectStagingIconPair>& BattleStagingStatusIcon::getDisplayOrder()
{
    // Built once, on the first call. It holds 26 pairs: up and down for three focuses make 6, then
    // given and received, each up and down for five focuses, make 20. A pair that is not in here
    // is dropped when playIcon builds its list.
    static const std::vector<SubjectStagingIconPair> order = [] {
        std::vector<SubjectStagingIconPair> pairs;
        for (SubjectStagingIconFocus focus : { kFocusAttack, kFocusDefence, kFocusSpeed }) {
            pairs.emplace_back(kIconStatusUp, focus);
            pairs.emplace_back(kIconStatusDown, focus);
        }
        for (const auto& [up, down] : { std::pair { kIconGivenUp, kIconGivenDown },
                 std::pair { kIconReceivedUp, kIconReceivedDown } }) {
            for (SubjectStagingIconFocus focus : { kFocusFire, kFocusWater, kFocusWood, kFocusShine, kFocusDark }) {
                pairs.emplace_back(up, focus);
                pairs.emplace_back(down, focus);
            }
        }
        return pairs;
    }();
    return order;
}

bool BattleStagingStatusIcon::init()
{
    // Loading, the label and the combos are done once per object; a second label would otherwise
    // be added on each further call.
    if (getCreatedFlg())
        return true;
    m_name = "StatusIconStatusUp";
    const std::string folder = "Battle/Effect/" + m_name + "/";
    if (!AnimBase::init(folder + m_name + ".sam", engine::Director::getInstance()->getContentScaleFactor()))
        return false;
    m_repeat = 0;
    m_stop = false;
    m_list.clear();
    m_cursor = 0;
    m_shownFocus = 0;
    m_countLabel = engine::Label::createWithTTF("0", kFont, kCountSize);
    const engine::Size size = getContentSize();
    m_countLabel->setPosition(size.width * kCountPlace, size.height * kCountPlace);
    m_countLabel->enableOutline(NamedColor::BLACK_4B, 1);
    m_countLabel->setVisible(false);
    addChild(m_countLabel, 1);
    setVisible(false);
    setCombolabel("combo_status_up", { "status_up", "status_up_repeat" });
    setCombolabel("combo_status_down", { "status_down", "status_down_repeat" });
    return true;
}

void BattleStagingStatusIcon::playIcon(const std::vector<SubjectStagingIconPair>& list)
{
    playIcon(list, { kIconNone, kFocusNone });
}

// Turns the raw list into distinct pairs in display order plus a count for each. For example,
// attack up, speed down, attack up gives the list attack up, speed down with counts 2 and 1. The
// strip starts at the pair given as first, or at the beginning when that pair is none or not in
// the list.
void BattleStagingStatusIcon::playIcon(
    const std::vector<SubjectStagingIconPair>& list, const SubjectStagingIconPair& first)
{
    if (list.empty()) {
        stopIcon();
        return;
    }
    // Held until a pair shows: a list with nothing to show pauses the strip
    // at its next switch.
    m_stop = true;
    m_list.clear();
    m_counts.clear();
    std::set<SubjectStagingIconPair> distinct;
    for (const SubjectStagingIconPair& pair : list) {
        distinct.insert(pair);
        std::uint8_t& count = m_counts[pair.first][pair.second];
        // Stops at 255: one more would wrap the count to 0, and the label would be hidden as for a
        // single icon.
        if (count < UINT8_MAX)
            ++count;
    }
    for (const SubjectStagingIconPair& pair : getDisplayOrder())
        if (distinct.count(pair) != 0)
            m_list.push_back(pair);
    m_cursor = 0;
    if (first.first != kIconNone && first.second != kFocusNone) {
        const auto found = std::find(m_list.begin(), m_list.end(), first);
        if (found != m_list.end())
            m_cursor = static_cast<std::size_t>(found - m_list.begin());
    }
    playIcon(true);
}

// Plays the pair at the cursor, with its start section or directly with the repeat section. The
// early returns come before m_stop is cleared, so when nothing can be shown the hold set by the
// list overload stays in force.
void BattleStagingStatusIcon::playIcon(bool start)
{
    if (m_cursor >= m_list.size())
        return;
    const SubjectStagingIconPair pair = m_list[m_cursor];
    std::string section;
    if (isUp(pair.first)) {
        section = start ? "status_up" : "status_up_repeat";
        m_countLabel->setTextColor(NamedColor::SKYBLUE_4B);
    } else if (isDown(pair.first)) {
        section = start ? "status_down" : "status_down_repeat";
        m_countLabel->setTextColor(NamedColor::PINK_4B);
    } else {
        return;
    }
    replaceIcon(pair.first, pair.second);
    const std::uint8_t count = m_counts[pair.first][pair.second];
    // A pair that occurs once shows no number; from two on the label gives the count.
    if (count <= 1) {
        m_countLabel->setVisible(false);
    } else {
        m_countLabel->setString(std::to_string(count));
        m_countLabel->setVisible(true);
    }
    // Starting from zero here gives each pair its own two repeats, including the first, since
    // callbackStartEnd comes through here too.
    m_repeat = 0;
    m_stop = false;
    setVisible(true);
    // The end of a start section leads to the repeat section of the same pair, and the end of a
    // repeat section is counted towards the switch.
    AnimCallback end;
    if (start)
        end = [this](engine::Node*, const std::string&) { callbackStartEnd(); };
    else
        end = [this](engine::Node*, const std::string&) { callbackRepeatEnd(); };
    playMotion(section, RepeatAll, AnimCallback {}, end);
}

// Swaps the arrow and symbol images for a pair. Up and down of the same kind and focus get the
// same images, as the motion section and label colour carry the direction. Given and received
// differ in the symbol but share the arrow.
void BattleStagingStatusIcon::replaceIcon(SubjectStagingIcon icon, SubjectStagingIconFocus focus)
{
    // A strip with one pair comes back here at each switch, and the images are then left alone.
    if (icon == m_shownIcon && focus == m_shownFocus)
        return;
    m_shownIcon = icon;
    m_shownFocus = focus;
    const std::string arrowSprite = m_name + "_64x44" + kPng;
    const std::string symbolSprite = m_name + "_108x108" + kPng;
    std::vector<ReplaceData> list;
    if (focus == kFocusHate) {
        list.push_back({ m_name + "_100x100" + kPng, kHateMark });
    } else if (const FocusImages* images = findFocus(focus)) {
        // Attack, defence and speed have one symbol whatever the icon; the attributes choose
        // theirs by given or received.
        if (images->symbol) {
            list.push_back({ symbolSprite, images->symbol });
            list.push_back({ arrowSprite, images->arrow });
        } else {
            list.push_back({ arrowSprite, images->arrow });
            if (icon == kIconGivenUp || icon == kIconGivenDown)
                list.push_back({ symbolSprite, images->given });
            else if (icon == kIconReceivedUp || icon == kIconReceivedDown)
                list.push_back({ symbolSprite, images->received });
        }
    }
    // The list is empty for a focus without images, and the sprites then stay as they are.
    if (!list.empty())
        replaceSprite(list, true);
}

// Hides at once, without an end motion. The emptied list also makes a later playIcon(bool) return
// at its cursor check.
void BattleStagingStatusIcon::stopIcon()
{
    m_list.clear();
    m_counts.clear();
    m_cursor = 0;
    pauseMotion();
    setVisible(false);
}

// The cursor has not moved, so this continues with the pair whose start section just ended.
void BattleStagingStatusIcon::callbackStartEnd() { playIcon(false); }


SubjectStagingIconPair BattleStagingStatusIcon::getCurrent() const
{
    // Covers the empty list, where the cursor is 0 and there is no element to return.
    if (m_cursor >= m_list.size())
        return { kIconNone, kFocusNone };
    return m_list[m_cursor];
}

// --- Grant strip ---

bool BattleStagingStatusIconGrant::init()
{
    if (getCreatedFlg())
        return true;
    m_name = "StatusIcon";
    const std::string folder = "Battle/Effect/" + m_name + "/";
    if (!AnimBase::init(
            folder + m_name + ".sam", kGrantScale * engine::Director::getInstance()->getContentScaleFactor()))
        return false;
    m_shownIcon = 0;
    // The ripple images are the same for every icon, so they are set once at loading; replaceIcon
    // later touches just the 100x100 sprite.
    replaceSprite(std::vector<ReplaceData> { { m_name + "_512x512" + kPng, "Flash/General/Effect/Ripple/2.png" },
                      { m_name + "_1024x1024" + kPng, "Flash/General/Effect/Ripple/3.png" } },
        true);
    setCombolabel("combo_start", { "start", "repeat" });
    return true;
}

void BattleStagingStatusIconGrant::playIcon(const std::vector<SubjectStagingIcon>& list)
{
    playIcon(list, kIconNone);
}

// Keeps the first occurrence of each icon in the order given, so hate, immortal, hate becomes
// hate, immortal. Duplicates are not counted. A first icon that is not in the list starts the
// strip at index 0.
void BattleStagingStatusIconGrant::playIcon(const std::vector<SubjectStagingIcon>& list, SubjectStagingIcon first)
{
    if (list.empty()) {
        stopIcon();
        return;
    }
    m_list.clear();
    for (SubjectStagingIcon icon : list)
        if (std::find(m_list.begin(), m_list.end(), icon) == m_list.end())
            m_list.push_back(icon);
    const auto found = std::find(m_list.begin(), m_list.end(), first);
    m_cursor = found != m_list.end() ? static_cast<std::size_t>(found - m_list.begin()) : 0;
    // Reset here and not in playIcon(bool): the first icon stays for two repeat ends, and each
    // icon after it for one.
    m_repeat = 0;
    m_stop = false;
    setVisible(true);
    playIcon(true);
}

void BattleStagingStatusIconGrant::playIcon(bool start)
{
    if (m_cursor >= m_list.size())
        return;
    replaceIcon(m_list[m_cursor]);
    // In the start combo this is bound to the "repeat" section by name, so the end of "start" does
    // not count as a repeat.
    const AnimCallback repeatEnd = [this](engine::Node*, const std::string&) { callbackRepeatEnd(); };
    // The counter runs on across switches: after the first, every end of a
    // repeat moves on.
    if (start)
        playMotion("combo_start", RepeatLast, CallbackMap {}, CallbackMap { { "repeat", repeatEnd } });
    else
        playMotion("repeat", RepeatAll, AnimCallback {}, repeatEnd);
}

void BattleStagingStatusIconGrant::replaceIcon(SubjectStagingIcon icon)
{
    // Skips the sprite change when the strip comes round to the icon it already shows.
    if (icon == m_shownIcon)
        return;
    m_shownIcon = icon;
    const std::string sprite = m_name + "_100x100" + kPng;
    if (icon == kIconHate)
        replaceSprite(sprite, kHateMark, true);
    else if (icon == kIconImmortal)
        replaceSprite(sprite, kImmortalMark, true);
    else
        resumeSprite(sprite);
}

// Unlike the status strip, this one stays visible while its "end" section plays and is hidden by
// callbackStopEnd. The list is emptied first, so getCurrent already reports none during that
// motion.
void BattleStagingStatusIconGrant::stopIcon()
{
    m_list.clear();
    m_cursor = 0;
    playMotion("end", Once, AnimCallback {}, [this](engine::Node*, const std::string&) { callbackStopEnd(); });
}


// Runs at the end of the "end" section; hiding any earlier would cut that motion off.
void BattleStagingStatusIconGrant::callbackStopEnd()
{
    pauseMotion();
    setVisible(false);
}

SubjectStagingIcon BattleStagingStatusIconGrant::getCurrent() const
{
    return m_cursor < m_list.size() ? m_list[m_cursor] : kIconNone;
}
