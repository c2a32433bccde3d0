/*
 * Turns game milestones into trackEvent calls and makes the connection when the Java layer asks
 * for it. The simple milestones send just a name, the trades and purchases a category, a name and
 * the value 1. Both gacha events share one helper that fixes their layout, and a quest entry first
 * has its kind translated into a name. Nothing is stored here, so calls do not depend on each
 * other within this class.
 */
#include "data/TapjoyLib.h"

#include "data/Define.h"
#include "device/JavaLayer.h"
#include "device/JavaNames.h"
#include "device/Tapjoy.h"
#include "settings/Settings.h"

#include <utility>

namespace {

// Sends the draw count twice, as text and as the event's value. Gacha 12 with 10 draws gives
// "id:12", "10" and 10; std::to_string promotes the 8-bit count to int, so it prints as a number
// and not as a character.
void gachaEvent(const char* name, std::int32_t gachaId, std::uint8_t drawCount)
{
    device::Tapjoy::trackEvent(
        "gacha", name, "id:" + std::to_string(gachaId), std::to_string(drawCount), static_cast<std::int64_t>(drawCount));
}

} // namespace

void TapjoyLib::registerNatives()
{
    // The handler captures nothing, so it depends on no object's lifetime. It ignores its
    // arguments and hands back a default JavaValue.
    device::JavaLayer::getInstance()->registerNative(device::java::kTapjoyConnect, [](const device::JavaArgs&) {
        connect();
        return device::JavaValue();
    });
}

void TapjoyLib::connect()
{
    // Set before connecting, so that the connection already starts with debug output off.
    device::Tapjoy::setDebugEnabled(false);
    device::Tapjoy::connect(settings::Settings::get(settings::Setting::OfferwallKey));
}

void TapjoyLib::weekRankingAccessCustomEvent()
{
    device::Tapjoy::trackEvent("week_ranking_access");
}

void TapjoyLib::letterSendCustomEvent()
{
    device::Tapjoy::trackEvent("letter_send");
}

void TapjoyLib::dailyMissionCompleteCustomEvent()
{
    device::Tapjoy::trackEvent("daily_mission_complete");
}

void TapjoyLib::gachaRunCustomEvent(std::int32_t gachaId, std::uint8_t drawCount)
{
    gachaEvent("normal_gacha", gachaId, drawCount);
}

void TapjoyLib::eventGachaRunCustomEvent(std::int32_t gachaId, std::uint8_t drawCount)
{
    gachaEvent("event_gacha", gachaId, drawCount);
}

void TapjoyLib::shopItemBuyCustomEvent(std::int32_t, const std::string&)
{
    device::Tapjoy::trackEvent("shop", "item_buy", 1);
}

void TapjoyLib::guildSupportCustomEvent(std::int32_t, const std::string&)
{
    device::Tapjoy::trackEvent("guild", "guild_support", 1);
}

void TapjoyLib::recycleTradeCustomEvent(std::int32_t, const std::string&)
{
    device::Tapjoy::trackEvent("trade", "recycle_trade", 1);
}

void TapjoyLib::guildTradeCustomEvent(std::int32_t, const std::string&)
{
    device::Tapjoy::trackEvent("trade", "guild_trade", 1);
}

void TapjoyLib::partnerTradeCustomEvent(std::int32_t, const std::string&)
{
    device::Tapjoy::trackEvent("trade", "partner_trade", 1);
}

void TapjoyLib::questEntryCustomEvent(std::uint8_t questKind, std::int32_t, const std::string&, std::uint8_t players)
{
    // Four players are sent as "4人". A kind the table does not list still sends the event, with an
    // empty name.
    device::Tapjoy::trackEvent("quest_entry", questKindName(questKind), std::to_string(players) + "人", "", 1);
}

std::string TapjoyLib::questKindName(std::uint8_t questKind)
{
    // The kind values come from the record at run time, so they cannot be case labels of a switch;
    // the table is rebuilt on each call and follows the current record.
    const Define define = DefineUtil::getDefine();
    const std::pair<std::uint8_t, const char*> kinds[] {
        { define.DEF_QUEST_KIND_MAIN, "main_quest" },
        { define.DEF_QUEST_KIND_GUILD, "guild_quest" },
        { define.DEF_QUEST_KIND_GUILD_BATTLE, "guild_battle" },
        { define.DEF_QUEST_KIND_PARTNER, "partner_quest" },
        { define.DEF_QUEST_KIND_PARTNER_BATTLE, "partner_battle" },
        { define.DEF_QUEST_KIND_REGULAR_EVENT, "event_quest" },
        { define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA, "special_event_extra" },
        { define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION, "special_event_area_aggression" },
        { define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID, "special_event_raid" },
        { define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI, "special_event_difficulty_multi" },
    };
    // The order of the rows matters when two constants are equal: if the main and guild kinds were
    // both 1, kind 1 would give "main_quest".
    for (const auto& [kind, name] : kinds)
        if (kind == questKind)
            return name;
    return "";
}
