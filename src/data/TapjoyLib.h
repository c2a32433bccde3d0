#pragma once

// The offer-wall SDK: its connection, made when the Java layer calls the
// native "tapjoyConnect", and the custom events of the game's milestones.
// The events carry only the fields below: the ids and names the callers
// hold are not sent.
//
// Threads: the events on the main thread; the connection on the Java
// layer's thread that calls the native (the SDK takes calls from any thread).

#include <cstdint>
#include <string>

class TapjoyLib final {
public:
    // Registers the native "tapjoyConnect" with the Java layer: it turns the
    // SDK's debug output off and connects with the offer-wall key setting.
    static void registerNatives();
    static void connect();

    static void weekRankingAccessCustomEvent();
    static void letterSendCustomEvent();
    static void dailyMissionCompleteCustomEvent();
    static void gachaRunCustomEvent(std::int32_t gachaId, std::uint8_t drawCount);
    static void eventGachaRunCustomEvent(std::int32_t gachaId, std::uint8_t drawCount);
    static void shopItemBuyCustomEvent(std::int32_t itemId, const std::string& itemName);
    static void guildSupportCustomEvent(std::int32_t supportId, const std::string& name);
    static void recycleTradeCustomEvent(std::int32_t tradeId, const std::string& name);
    static void guildTradeCustomEvent(std::int32_t tradeId, const std::string& name);
    static void partnerTradeCustomEvent(std::int32_t tradeId, const std::string& name);
    static void questEntryCustomEvent(
        std::uint8_t questKind, std::int32_t questId, const std::string& questName, std::uint8_t players);

    // The event name of a quest kind: the first kind constant of the general
    // record that equals it, in a fixed order; "" when none does.
    static std::string questKindName(std::uint8_t questKind);

private:
    TapjoyLib() = delete;
};
