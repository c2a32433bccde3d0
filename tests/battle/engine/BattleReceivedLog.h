/*
 * Registers one listener per listed filter on the battle bus and appends the payload of every
 * listed event to one shared vector. Create it before the messages to be recorded, and on the bus
 * that will carry them: listeners stay with the emitters they were created on, so a bus made later
 * is not heard.
 */
#pragma once

// What the channel delivered on this process's battle bus, in order: each
// message's payload, heard once on one filter its on method reaches.

#include "battle/engine/BattleRootEmitter.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "core/Variant.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class BattleReceivedLog {
public:
    BattleReceivedLog()
    {
        // List an event under a single filter. If it stood under both 4 and 32, an emission with
        // mask 36 would be recorded twice.
        const std::pair<std::uint16_t, std::vector<const char*>> heard[] = {
            { 4,
                { "ConnectConnect", "ConnectEnterRoom", "ConnectEnterRoomOther", "ConnectStartQuest", "ConnectEndQuest",
                    "ConnectStartWave", "ConnectEndWave", "ConnectSectionCheck", "ConnectSummonEnd",
                    "ConnectBurstDefence", "ConnectSyncRequest", "ConnectBattlePause", "ConnectBattleResume",
                    "ConnectBattleSpeedChange", "ConnectConfluenceNotice", "ConnectSetHelpRequest" } },
            { 32,
                { "ConnectChangeRequest", "ConnectChangeResponse", "ConnectChangeRun", "ConnectChangeCancel",
                    "ConnectComboEndRequest", "ConnectSyncPeriodicAvatar", "ConnectCandidacyHost" } },
            { 64, { "ConnectSyncPeriodicEnemy" } },
            { 128,
                { "ConnectActionAvatar", "ConnectSummonStart", "ConnectSummonTimeOut", "ConnectVanguardCharge",
                    "ConnectActionEnemy", "ConnectBurstTargetEnemy", "ConnectBurstEnemy", "ConnectBurstWarning",
                    "ConnectReviveAvatar", "ConnectSyncParam", "ConnectSyncComplete", "ConnectSyncPeriodicAll",
                    "ConnectConfluenceComplete" } },
        };
        for (const auto& [filter, events] : heard) {
            engine::RefPtr<MyListener> listener
                = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(filter, 0));
            // The callback captures this, so the log must stay at its address while its listeners
            // live; a copy's listeners would still write to the original.
            for (const char* event : events)
                listener->setCallBack(event, [this](VariantMap payload) { received.push_back(std::move(payload)); });
            m_listeners.push_back(listener);
        }
    }

    // The "bc4" of each, in order.
    std::vector<std::string> onMethods() const
    {
        // A payload without "bc4" gives an empty string, so index i here still matches
        // received[i].
        std::vector<std::string> out;
        for (const VariantMap& payload : received)
            out.push_back(ServerResponse::getString(payload, "bc4", ""));
        return out;
    }

    std::vector<VariantMap> received;

private:
    // Declared after received, so the listeners are released before the vector they write to.
    std::vector<engine::RefPtr<MyListener>> m_listeners;
};
