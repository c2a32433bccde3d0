/*
 * Turns one login bonus record into the images, rewards and labels its card needs. build()
 * resolves the kind to one of four sheets, and that sheet's function fills a LoginBonusContents
 * through a Writer, which translates slot numbers into part names. Two orders matter: on the
 * normal and beginner sheets the day must be set before the cells are drawn, because contentCells
 * compares each slot with it, and an entry that blanks a part must be queued after the one that
 * fills it. Kind, reward and NPC ids are matched against Define values, and an id of 0 matches
 * nothing.
 */
#include "reward/screens/LoginBonusContentsBuilder.h"

#include "reward/data/RewardOperation.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"

#include <charconv>
#include <initializer_list>

namespace {

using Queue = std::vector<std::pair<std::string, std::string>>;

enum class Sheet { None, Normal, Beginner, Total, Period };

// The comparisons run in order, so if two Define values were equal the earlier sheet would win. A
// kind that matches none gives None, which callers treat as "nothing to draw".
Sheet sheetOf(std::uint8_t kind, const Define& define)
{
    // Turned away first, so that a Define value of 0 cannot claim kind 0.
    if (kind == 0)
        return Sheet::None;
    if (kind == define.DEF_LOGIN_BONUS_KIND_NORMAL)
        return Sheet::Normal;
    if (kind == define.DEF_LOGIN_BONUS_KIND_BEGINNER)
        return Sheet::Beginner;
    if (kind == define.DEF_LOGIN_BONUS_KIND_TOTAL)
        return Sheet::Total;
    if (kind == define.DEF_LOGIN_BONUS_KIND_PERIOD)
        return Sheet::Period;
    return Sheet::None;
}

// Part names count from a bare first name: with base "P", index 1 gives "P.png" and index 2 gives
// "P_2.png". Index 0 also gives the bare name.
std::string numbered(const std::string& base, std::uint32_t index)
{
    return index <= 1 ? base + ".png" : base + "_" + std::to_string(index) + ".png";
}

std::string lookup(const std::map<std::uint8_t, std::string>& map, std::uint32_t slot)
{
    // The range check comes before the cast: slot 256 would otherwise wrap to 0 and slot 257 would
    // find the entry of slot 1. A missing slot returns an empty string, which callers read as "no
    // such part".
    const auto it = slot > 255 ? map.end() : map.find(static_cast<std::uint8_t>(slot));
    return it == map.end() ? std::string() : it->second;
}

// The digits of n, least significant first, as images of the family, then
// "Dot.png" for the parts left over; a number with more digits than parts
// shows its lowest ones, so the lists stay in step.
std::vector<std::string> digitImages(std::int64_t n, const char* family, std::size_t parts)
{
    std::vector<std::string> images;
    // Negative numbers are drawn as 0.
    std::uint64_t rest = n < 0 ? 0 : static_cast<std::uint64_t>(n);
    // The body runs before the test so that 0 still yields one digit image. With four parts, 120
    // gives the images for 0, 2 and 1, then one "Dot.png"; with two parts, 123 gives 3 and 2.
    do {
        images.push_back(std::string(family) + std::to_string(rest % 10) + ".png");
        rest /= 10;
    } while (rest != 0 && images.size() < parts);
    while (images.size() < parts)
        images.emplace_back("Dot.png");
    return images;
}

// Collects the entries for one card. It is bound to one kind's prefix and slot maps, so the sheet
// functions can speak in slots and size stems rather than full part names.
class Writer {
public:
    Writer(Sheet sheet, std::uint8_t kind, const Define& define, LoginBonusContents& out)
        : m_sheet(sheet)
        , m_define(define)
        , m_prefix(LoginBonusContentsBuilder::partPrefix(kind, define))
        , m_names(LoginBonusContentsBuilder::partNames(kind, define))
        , m_out(out)
    {
    }

    // Appends without looking for an earlier entry of the same part, so calling order decides
    // which image ends up visible.
    void queue(const std::string& part, const std::string& image)
    {
        // A slot outside the kind's maps has no part to write.
        if (part.empty() || part == m_prefix)
            return;
        m_out.queue.emplace_back(part, image);
    }
    // A part by its size stem ("104x140_2").
    void queueSuffix(const std::string& stem, const std::string& image) { queue(m_prefix + stem + ".png", image); }
    void queueAll(std::initializer_list<std::pair<const char*, const char*>> entries)
    {
        for (const auto& [suffix, image] : entries)
            queueSuffix(suffix, image);
    }

    // The suffixes must be listed from the units part upwards, since the images come lowest digit
    // first. A count of 12 on kCountParts puts 2 on "104x140", 1 on "104x140_2" and "Dot.png" on
    // the other two.
    void count(std::int64_t n, const std::vector<std::string>& suffixes)
    {
        const std::vector<std::string> images = digitImages(n, "Flash/LoginBonus/Num", suffixes.size());
        for (std::size_t i = 0; i < suffixes.size(); ++i)
            queueSuffix(suffixes[i], images[i]);
    }

    // Each cell owns four consecutive "24x36" parts, units first: cell 1 has 1 to 4 and cell 2 has
    // 5 to 8. Cells count from 1; with 0 the unsigned index would wrap around.
    void dayNumReplace(std::uint32_t cell, std::int64_t dayNumber)
    {
        const std::vector<std::string> images = digitImages(dayNumber, "Flash/LoginBonus/DayNum", 4);
        for (std::uint32_t i = 0; i < 4; ++i)
            queue(numbered(m_prefix + "24x36", 4 * cell - 3 + i), images[i]);
    }

    void ripples()
    {
        queueSuffix("1024x1024", "Flash/General/Effect/Ripple/3.png");
        queueSuffix("512x512", "Flash/General/Effect/Ripple/2.png");
    }

    // Draws a reward in a slot in two ways: a thumbnail entry if the kind has an icon for the
    // slot, and queue entries for the small count parts the reward covers. A reward without covers
    // queues nothing, so those parts are left alone.
    void rewardAnimReplace(std::uint32_t slot, const RewardModel& reward)
    {
        const std::string suffix = lookup(m_names.iconSuffixes, slot);
        if (!suffix.empty())
            m_out.thumbnails.push_back({ m_prefix + "122x122" + suffix, std::to_string(slot), reward });
        // Renumbering must follow the thumbnail lookup, because the icon map and the texture key
        // use 11. On the period sheet, whose slots are 1, 2 and 11, this makes 11 the third group
        // of count parts, 21 down to 15.
        if ((m_sheet == Sheet::Total || m_sheet == Sheet::Period) && slot == 11)
            slot = 3;
        const LoginAnimationModel model = LoginBonusContentsBuilder::getAnimationPath(reward, m_define);
        // The number of the slot's last count part: slot 2 covers 14 down to 8, with cover 0 on 14
        // and cover 6 on 8.
        const std::uint32_t top = 7 * slot;
        for (std::uint32_t i = 0; i < 7; ++i) {
            // 7n down to 7n - 6, the last being the bare name for slot 1.
            const std::string part = numbered(m_prefix + "20x36", top - i);
            const std::string image = lookup(model.countCovers, i);
            if (!image.empty())
                queue(part, image);
        }
    }

    // Targets the same "122x122" part a thumbnail would use, so a slot gets either a panel or a
    // reward.
    void panelAtOnce(std::uint32_t slot, const std::string& image)
    {
        const std::string suffix = lookup(m_names.iconSuffixes, slot);
        if (!suffix.empty())
            m_out.panels.emplace_back(m_prefix + "122x122" + suffix, image);
    }

    // The stamps of one cell: the complete stamp before today, the motion
    // stamp on today.
    void stamps(std::uint32_t slot, std::uint32_t day)
    {
        // On day 3, slots 1 and 2 get the complete stamp, slot 3 the motion stamp and later slots
        // "Dot.png" for both. On day 0 no slot is stamped. Slots without a stamp part look up an
        // empty name, which queue() drops.
        queue(lookup(m_names.completeStampParts, slot),
            slot < day ? "Flash/LoginBonus/CompleteStamp.png" : "Dot.png");
        queue(lookup(m_names.motionStampParts, slot), slot == day ? "Flash/LoginBonus/MotionStamp.png" : "Dot.png");
    }

    // The "bonus_content" cells of the normal and the beginner sheet.
    void contentCells(const VariantMap& values)
    {
        // Keys are zero-based cell numbers in decimal, so "2" fills slot 3. m_out.day must already
        // be final here, since it decides both the stamps and which reward becomes today's.
        for (const auto& [key, value] : ServerResponse::getMap(values, "bonus_content")) {
            std::uint32_t index = 0;
            const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
            // The whole key must be a number: "3a", "-1" and an empty key are skipped. The limit
            // of 255 keeps slot = index + 1 within the 8-bit keys of the slot maps.
            if (error != std::errc() || end != key.data() + key.size() || index >= 255)
                continue;
            const std::uint32_t slot = index + 1;
            const RewardModel reward = RewardOperation::getRewardModel(ServerResponse::getMap(value));
            rewardAnimReplace(slot, reward);
            stamps(slot, m_out.day);
            if (slot == m_out.day) {
                m_out.todayReward = reward;
                m_today = true;
            }
        }
    }

    bool hasToday() const { return m_today; }

private:
    Sheet m_sheet;
    const Define& m_define;
    std::string m_prefix;
    LoginBonusContentsBuilder::PartNames m_names;
    LoginBonusContents& m_out;
    // Tells "no cell was today's" apart from a today's reward that merely holds default values.
    bool m_today { false };
};

// Units part first, as count() expects.
const std::vector<std::string> kCountParts = { "104x140", "104x140_2", "104x140_3", "104x140_4" };

// Shared by the beginner and total sheets, which use the same animation file and so the same part
// names; only the icon differs.
void beginnerDecorations(Writer& writer, const char* icon)
{
    writer.queueAll({
        { "148x93", "Flash/LoginBonus/BigDay.png" },
        { "129x156", "Flash/LoginBonus/YellowFrame.png" },
        { "618x423", "Flash/LoginBonus/LoginBonusBase.png" },
        { "852x369", "Flash/LoginBonus/BaseStar.png" },
        { "119x125", "Flash/LoginBonus/ThumNumberBaseBrown.png" },
        { "813x205", "Flash/LoginBonus/LoginBonusNormal.png" },
        { "264x128", icon },
    });
}

void loginNormalReplace(Writer& writer, const VariantMap& values, const Define& define, LoginBonusContents& out)
{
    const std::int32_t x = ServerResponse::getIVal(values, "login_cnt", 0);
    const std::int32_t max = define.DEF_LOGIN_BONUS_MAX;
    // Without a cycle length, or with a negative count, no cell is today's.
    if (max > 0 && x >= 0)
        out.day = static_cast<std::uint32_t>(x % max == 0 ? max : x % max);
    writer.count(x, kCountParts);
    writer.ripples();
    // First day of the block of seven that holds the count: for 10, 9 / 7 * 7 + 1 = 8, so the
    // cells read 8 to 14. The subtraction is done in 64 bits because the lowest 32-bit count would
    // overflow.
    const auto first = static_cast<std::uint16_t>((static_cast<std::int64_t>(x) - 1) / 7 * 7 + 1);
    for (std::uint32_t c = 1; c <= 7; ++c)
        writer.dayNumReplace(c, static_cast<std::uint16_t>(first + c - 1));
    writer.queueAll({
        { "44x28", "Flash/LoginBonus/Day.png" },
        { "148x93", "Flash/LoginBonus/BigDay.png" },
        { "49x52", "Flash/LoginBonus/Arrow.png" },
        { "129x156", "Flash/LoginBonus/YellowFrame.png" },
        { "618x423", "Flash/LoginBonus/LoginBonusBase.png" },
        { "852x369", "Flash/LoginBonus/BaseStar.png" },
    });
    writer.contentCells(values);
    // Slot 8 lies beyond the seven day cells and shows today's reward a second time. It is drawn
    // only when a cell matched, since todayReward is otherwise unset.
    if (writer.hasToday())
        writer.rewardAnimReplace(8, out.todayReward);
}

void loginBeginnerReplace(Writer& writer, const VariantMap& values, LoginBonusContents& out)
{
    const std::int32_t x = ServerResponse::getIVal(values, "login_cnt", 0);
    // Unlike the normal sheet, the count is not wrapped: it is the cell number itself. A count
    // past 10 leaves the ten cells behind it, and stampPosition then returns nothing.
    out.day = x > 0 ? static_cast<std::uint32_t>(x) : 0;
    writer.count(x, kCountParts);
    writer.ripples();
    for (std::uint32_t j = 1; j <= 10; ++j) {
        writer.dayNumReplace(j, j);
        writer.queueSuffix(j == 1 ? "44x28" : "44x28_" + std::to_string(j), "Flash/LoginBonus/Day.png");
    }
    beginnerDecorations(writer, "Flash/LoginBonus/LoginBonusBeginnerIcon.png");
    writer.contentCells(values);
    // Slot 11 follows the ten day cells and repeats today's reward.
    if (writer.hasToday())
        writer.rewardAnimReplace(11, out.todayReward);
}

void loginTotalReplace(Writer& writer, const VariantMap& values, const LoginBonusContentsBuilder::PartNames& names,
    LoginBonusContents& out)
{
    const std::int32_t x = ServerResponse::getIVal(values, "login_cnt", 0);
    writer.count(x, kCountParts);
    writer.ripples();
    beginnerDecorations(writer, "Flash/LoginBonus/LoginBonusTotalIcon.png");
    // The ordered map sorts milestones by number, whatever order the record's keys come in, so
    // cells fill from the lowest upwards.
    std::map<std::uint16_t, RewardModel> milestones;
    for (const auto& [key, value] : ServerResponse::getMap(values, "reward_list")) {
        std::uint16_t milestone = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), milestone);
        // Keys that are not entirely a number, or exceed 65535, are skipped. If two keys give the
        // same number, as "7" and "07" do, emplace keeps the first.
        if (error != std::errc() || end != key.data() + key.size())
            continue;
        milestones.emplace(milestone, RewardOperation::getRewardModel(ServerResponse::getMap(value)));
    }
    auto entry = milestones.begin();
    // Ten cells are filled, so milestones past the tenth are not drawn. The iterator stops at
    // end(), as stepping beyond it would be undefined; the remaining cells get the block panel.
    for (std::uint32_t j = 1; j <= 10; ++j, entry == milestones.end() ? entry : ++entry) {
        if (entry == milestones.end()) {
            writer.panelAtOnce(j, "Flash/LoginBonus/ItemBlockPanel.png");
            continue;
        }
        const std::int64_t milestone = entry->first;
        writer.dayNumReplace(j, milestone);
        writer.rewardAnimReplace(j, entry->second);
        writer.queueSuffix(j == 1 ? "44x28" : "44x28_" + std::to_string(j), "Flash/LoginBonus/Day.png");
        // Only an exact hit makes a cell today's. With milestones 5, 10 and 20, a count of 10
        // completes cell 1 and sets day 2; a count of 12 completes cells 1 and 2 and leaves day at
        // 0.
        if (milestone == x) {
            out.day = j;
            writer.queue(lookup(names.motionStampParts, j), "Flash/LoginBonus/MotionStamp.png");
            continue;
        }
        writer.queue(lookup(names.motionStampParts, j), "Dot.png");
        if (milestone < x)
            writer.queue(lookup(names.completeStampParts, j), "Flash/LoginBonus/CompleteStamp.png");
    }
    // Here "bonus_content" is read as a single reward, not a map of cells, so today's reward is
    // filled in even when no milestone was hit.
    out.todayReward = RewardOperation::getRewardModel(ServerResponse::getMap(values, "bonus_content"));
    writer.rewardAnimReplace(11, out.todayReward);
}

void loginPeriodCommonReplace(Writer& writer, const VariantMap& values, const Define& define, LoginBonusContents& out)
{
    const std::int32_t x = ServerResponse::getIVal(values, "login_cnt", 0);
    const std::int32_t next = ServerResponse::getIVal(values, "next_login_cnt", 0);
    const std::int32_t start
        = DateTime::toUnixTime(ServerResponse::getString(values, "start_date", ""), DateTime::TimeDiff::Japan);
    const std::int32_t end
        = DateTime::toUnixTime(ServerResponse::getString(values, "end_date", ""), DateTime::TimeDiff::Japan);
    // The count starts at the third "104x140" part because the first two hold the digits of the
    // next bonus's count.
    writer.count(x, { "104x140_3", "104x140_4", "104x140_5", "104x140_6" });
    out.periodLabelPart = LoginBonusContentsBuilder::partPrefix(define.DEF_LOGIN_BONUS_KIND_PERIOD, define) + "395x28" + ".png";
    // Both dates are parsed and formatted with the same Japan offset, which keeps the printed day
    // from shifting.
    out.periodLabel = DateTime::format("Y年m月d日", start, DateTime::TimeDiff::Japan) + "〜"
        + DateTime::format("Y年m月d日", end, DateTime::TimeDiff::Japan);
    writer.ripples();
    writer.queueAll({
        { "129x156", "Flash/LoginBonus/YellowFrame.png" },
        { "264x128", "Flash/LoginBonus/LoginBonusLimitedTimeIcon.png" },
        { "618x423", "Flash/LoginBonus/LoginBonusLimitedTimeBase.png" },
        { "852x369", "Flash/LoginBonus/BaseStar.png" },
        { "119x125", "Flash/LoginBonus/ThumNumberBaseBrown.png" },
        { "813x205", "Flash/LoginBonus/LoginBonusNormal.png" },
        { "148x93", "Flash/LoginBonus/BigDay.png" },
        { "148x93_2", "Flash/LoginBonus/BigDay.png" },
        { "68x38", "Flash/LoginBonus/Pre.png" },
        { "68x38_2", "Flash/LoginBonus/Next.png" },
    });
    // A next count of 0 means no further bonus: the panel for the next one is then blanked instead
    // of filled.
    if (next != 0) {
        writer.count(next, { "104x140", "104x140_2" });
        writer.rewardAnimReplace(2, RewardOperation::getRewardModel(ServerResponse::getMap(values, "next_bonus_content")));
        writer.queueAll({
            { "142x151", "Dot.png" },
            { "502x93", "Dot.png" },
            { "258x99", "Flash/LoginBonus/TextNext.png" },
            { "408x100", "Flash/LoginBonus/TextNext2.png" },
        });
    } else {
        // Parts of the next-bonus panel. "20x36_8" to "20x36_14" are the count parts of slot 2,
        // the slot the other branch draws. "148x93" was queued with an image above, so this loop
        // must run after that for the blank to win.
        static const char* const kNextPanel[] = { "258x99", "148x93", "408x100", "104x104_2",
            "107x65_2", "125x124", "125x124_5", "122x122_2", "72x68_3", "72x68_4",
            "20x36_8", "20x36_9", "20x36_10", "20x36_11", "20x36_12", "20x36_13",
            "20x36_14" };
        for (const char* part : kNextPanel)
            writer.queueSuffix(part, "Dot.png");
    }
    out.todayReward = RewardOperation::getRewardModel(ServerResponse::getMap(values, "bonus_content"));
    // Today's reward appears twice, in slots 1 and 11. The day stays 0 on this sheet, as it has no
    // row of day cells.
    writer.rewardAnimReplace(1, out.todayReward);
    writer.rewardAnimReplace(11, out.todayReward);
    // Named directly because the period kind has no entries in the stamp maps.
    writer.queueSuffix("75x86_3", "Flash/LoginBonus/MotionStamp.png");
}

void loginPeriodReplace(Writer& writer, const VariantMap& values, const Define& define, LoginBonusContents& out)
{
    writer.queueSuffix("189x189", "Flash/LoginBonus/Limited.png");
    writer.queueSuffix("194x195", "Dot.png");
    loginPeriodCommonReplace(writer, values, define, out);
}

} // namespace

// Returns an empty string for a kind outside the four; partPrefix passes that on.
std::string LoginBonusContentsBuilder::animationFile(std::uint8_t kind, const Define& define)
{
    switch (sheetOf(kind, define)) {
    case Sheet::Normal:
        return "LoginBonus/LoginBonus/LoginBonus.sam";
    case Sheet::Beginner:
    case Sheet::Total:
        return "LoginBonus/LoginBonusBeginner/LoginBonusBeginner.sam";
    case Sheet::Period:
        return "LoginBonus/LoginBonusLimitedTime/LoginBonusLimitedTime.sam";
    case Sheet::None:
        break;
    }
    return {};
}

std::string LoginBonusContentsBuilder::partPrefix(std::uint8_t kind, const Define& define)
{
    // The card's parts are named after its file: "LoginBonus/X/X.sam" has "LoginBonus/X/X_...".
    std::string prefix = animationFile(kind, define);
    // An empty name must return here: size() - 4 would wrap around and resize() would throw.
    if (prefix.empty())
        return prefix;
    // Drops the four characters of ".sam", so every file name above must end in an extension of
    // that length.
    prefix.resize(prefix.size() - 4);
    return prefix + "_";
}

LoginBonusContentsBuilder::PartNames LoginBonusContentsBuilder::partNames(std::uint8_t kind, const Define& define)
{
    PartNames names;
    const Sheet sheet = sheetOf(kind, define);
    const std::string prefix = partPrefix(kind, define);
    // Unlike the stems given to queueSuffix, these suffixes already include ".png" and are
    // appended straight to "122x122".
    auto suffix = [](std::uint8_t n) { return n == 1 ? std::string(".png") : "_" + std::to_string(n) + ".png"; };
    if (sheet == Sheet::Normal || sheet == Sheet::Beginner || sheet == Sheet::Total) {
        // The day cells plus one extra slot for today's reward: 7 + 1 or 10 + 1. The offset below
        // equals the number of day cells, because motion stamp parts are numbered after the
        // complete ones: normal cell 1 has "75x86" and "75x86_8".
        const std::uint8_t cells = sheet == Sheet::Normal ? 8 : 11;
        const std::uint8_t motionOffset = sheet == Sheet::Normal ? 7 : 10;
        for (std::uint8_t n = 1; n <= cells; ++n) {
            names.motionStampParts[n] = prefix + "75x86_" + std::to_string(n + motionOffset) + ".png";
            names.completeStampParts[n] = numbered(prefix + "75x86", n);
            names.iconSuffixes[n] = suffix(n);
        }
    } else if (sheet == Sheet::Period) {
        // Slot 11 takes the third icon. The stamp maps stay empty, so a stamp lookup for this kind
        // finds no part.
        names.iconSuffixes = { { 1, suffix(1) }, { 2, suffix(2) }, { 11, suffix(3) } };
    }
    return names;
}

LoginBonusContents LoginBonusContentsBuilder::build(std::uint8_t kind, const VariantMap& values, const Define& define)
{
    LoginBonusContents out;
    const Sheet sheet = sheetOf(kind, define);
    if (sheet == Sheet::None)
        return out;
    out.npcId = ServerResponse::getIVal(values, "view_npc", 0);
    // The writer fills out through a reference, so out has to outlive it.
    Writer writer(sheet, kind, define, out);
    switch (sheet) {
    case Sheet::Normal:
        loginNormalReplace(writer, values, define, out);
        break;
    case Sheet::Beginner:
        loginBeginnerReplace(writer, values, out);
        break;
    case Sheet::Total:
        loginTotalReplace(writer, values, partNames(kind, define), out);
        break;
    case Sheet::Period:
        loginPeriodReplace(writer, values, define, out);
        break;
    case Sheet::None:
        break;
    }
    return out;
}

LoginAnimationModel LoginBonusContentsBuilder::getAnimationPath(const RewardModel& reward, const Define& define)
{
    LoginAnimationModel model;
    model.reward = reward;
    // The test for 0 keeps an unset reward from matching a Define value of 0. For these two kinds
    // all seven count parts are blanked; for others the map stays empty and the parts keep their
    // images.
    if (reward.reward_id != 0
        && (reward.reward_id == define.DEF_REWARD_KIND_EQUIPMENT
            || reward.reward_id == define.DEF_REWARD_KIND_GUARDIAN)) {
        for (std::uint8_t i = 0; i < 7; ++i)
            model.countCovers[i] = "Dot.png";
    }
    return model;
}

std::optional<engine::Vec2> LoginBonusContentsBuilder::stampPosition(
    std::uint8_t kind, std::uint32_t day, const Define& define)
{
    // Indexed by day - 1, in two rows: three cells above four here, five above five in the table
    // below. Days outside a table give no position.
    static const engine::Vec2 kNormal[] = { { 135, 210 }, { 212.5f, 210 }, { 290, 210 }, { 100, 120 }, { 175, 120 },
        { 250, 120 }, { 327, 120 } };
    static const engine::Vec2 kBeginner[] = { { 93, 210 }, { 153, 210 }, { 213, 210 }, { 273, 210 }, { 333, 210 },
        { 93, 120 }, { 153, 120 }, { 213, 120 }, { 273, 120 }, { 333, 120 } };
    switch (sheetOf(kind, define)) {
    case Sheet::Normal:
        if (day >= 1 && day <= std::size(kNormal))
            return kNormal[day - 1];
        break;
    case Sheet::Beginner:
    case Sheet::Total:
        if (day >= 1 && day <= std::size(kBeginner))
            return kBeginner[day - 1];
        break;
    // The single stamp has a fixed place, so the day, which build() leaves at 0 for this kind, is
    // ignored.
    case Sheet::Period:
        return engine::Vec2 { 140, 170 };
    case Sheet::None:
        break;
    }
    return std::nullopt;
}

engine::Vec2 LoginBonusContentsBuilder::npcPosition(std::int32_t npcId, const Define& define)
{
    // Define ids of 0 are ignored, so an NPC id of 0 falls through to the default place at the
    // end, as does an unknown id.
    auto is = [npcId](std::uint8_t id) { return id != 0 && npcId == id; };
    if (is(define.DEF_NPC_ID_GATS) || is(define.DEF_NPC_ID_LUNA))
        return { 30, 284 };
    if (is(define.DEF_NPC_ID_KENTA))
        return { 0, 184 };
    if (is(define.DEF_NPC_ID_FURUFU))
        return { 30, 304 };
    if (is(define.DEF_NPC_ID_KUMAGOROU) || is(define.DEF_NPC_ID_LAST_BOSS) || is(define.DEF_NPC_ID_SENPAI))
        return { 15, 284 };
    return { 30, 184 };
}

// The reward kind decides where the count goes. With name N, 100 of game money gives "100Nを" and
// "獲得しました", while 2 of an item gives "Nを" and "2個獲得しました"; guardians are counted with "体" instead.
// Kinds not listed show no count.
std::pair<std::string, std::string> LoginBonusContentsBuilder::balloonLines(
    const RewardModel& reward, const Define& define)
{
    const std::uint8_t kind = reward.reward_id;
    auto is = [kind](std::uint8_t id) { return id != 0 && kind == id; };
    const std::string count = std::to_string(reward.reward_num);
    const std::string named = reward.reward_name + "を";
    if (is(define.DEF_REWARD_KIND_GAME_MONEY) || is(define.DEF_REWARD_KIND_FRIEND_POINT))
        return { count + named, "獲得しました" };
    if (is(define.DEF_REWARD_KIND_EQUIPMENT) || is(define.DEF_REWARD_KIND_REAL_MONEY)
        || is(define.DEF_REWARD_KIND_CHAT_STAMP) || is(define.DEF_REWARD_KIND_ITEM))
        return { named, count + "個獲得しました" };
    if (is(define.DEF_REWARD_KIND_GUARDIAN))
        return { named, count + "体獲得しました" };
    return { named, "獲得しました" };
}
