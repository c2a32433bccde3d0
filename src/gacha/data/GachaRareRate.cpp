/*
 * Turns rate data into display lines and decides how a line is shown. makeRareRateList parses the
 * rate text, while makeBoxRareRateList sums counts for an event box; both give the same line type.
 * show then picks the rate or the changed rate from a line. Bad entries are skipped or count as 0,
 * so one of them never spoils the rest.
 */
#include "gacha/data/GachaRareRate.h"

#include "core/ServerResponse.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace {

// std::getline yields no last part after a closing separator, so it is added by hand: "4:3:" gives
// "4", "3" and "". An empty text gives no parts.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

// The whole part of a rate text ("3.9" gives 3); 0 when it starts with no digit.
long long wholePart(const std::string& text)
{
    long long value = 0;
    // from_chars leaves value untouched when it fails, so both a text without leading digits and a
    // number too large give 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

std::vector<GachaRareRateData> GachaRareRate::makeRareRateList(const std::string& text)
{
    std::vector<GachaRareRateData> lines;
    if (text.empty())
        return lines;
    for (const std::string& entry : split(text, ',')) {
        const std::vector<std::string> parts = split(entry, ':');
        if (parts.size() < 2 || parts.size() > 3 || parts[1].empty())
            continue;
        int rare = 0;
        const char* end = parts[0].data() + parts[0].size();
        const auto [at, error] = std::from_chars(parts[0].data(), end, rare);
        // Requiring the parse to reach the end rejects ids such as "4x". The range is tested
        // before the cast to 8 bits, which would otherwise turn 260 into 4.
        if (error != std::errc() || at != end || rare < -128 || rare > 127)
            continue;
        GachaRareRateData line;
        line.rare = static_cast<std::int8_t>(rare);
        line.rate = parts[1] + kPercent;
        if (parts.size() == 3)
            line.changeRate = parts[2];
        lines.push_back(std::move(line));
    }
    // The stable sort keeps entries of the same rarity in the order of the text.
    std::stable_sort(lines.begin(), lines.end(),
        [](const GachaRareRateData& a, const GachaRareRateData& b) { return a.rare > b.rare; });
    return lines;
}

std::vector<GachaRareRateData> GachaRareRate::makeBoxRareRateList(
    const GachaData::GachaList& list, const VariantMap& userGachaList)
{
    std::vector<GachaRareRateData> lines;
    for (const auto& [rare, rewards] : list) {
        long long left = 0;
        long long total = 0;
        for (const GachaRewardModel& reward : rewards) {
            // Each count is raised to 0 on its own before adding, so a negative one cannot eat
            // into the others: 3 and -1 give 3, not 2.
            left += std::max<long long>(0, ServerResponse::getIVal(userGachaList, reward.ukey, 0));
            total += std::max<long long>(0, wholePart(reward.gacha_rate));
        }
        // The changed rate stays empty, which makes show pass the "left/total" text through
        // unchanged.
        lines.push_back({ rare, std::to_string(left) + "/" + std::to_string(total), {} });
    }
    return lines;
}

std::string GachaRareRate::boxRareRateTitle(std::int32_t boxNum)
{
    return "ガチャの残りを見る(" + std::to_string(boxNum) + "回目)";
}

GachaRareRate::Shown GachaRareRate::show(const GachaRareRateData& line)
{
    Shown shown;
    // Only the exact text "0" hides a line; "0.0" is still listed.
    if (line.changeRate == "0") {
        shown.listed = false;
        return shown;
    }
    if (line.changeRate.empty()) {
        shown.value = line.rate;
        return shown;
    }
    shown.value = line.changeRate + kPercent;
    // Only whole parts count: 3 to 6 is raised, 3.2 to 3.9 is not. The percent sign at the end of
    // the rate does no harm, as reading stops at the first character that is no digit.
    shown.raised = wholePart(line.changeRate) > wholePart(line.rate);
    return shown;
}
