#pragma once

// "battle/matching/check_departure.php": asks whether the party may depart.
// Sent when the layer is on stage. A non-zero "not_enough_member" runs the
// shortage callback (count, all ready, ready avatar ids), else the departure
// callback (all ready, ready avatar ids); "ready" may be missing (no ids).
//
// Threads: main thread only.

#include "quest/requests/QuestMatchingRoomLayer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QuestMatchingCheckDepartureScene final : public QuestMatchingRoomLayer {
public:
    static constexpr const char* kPath = "battle/matching/check_departure.php";

    using DepartureCallback = std::function<void(bool allReady, const std::vector<std::uint32_t>& ready)>;
    using ShortageCallback
        = std::function<void(std::uint8_t shortage, bool allReady, const std::vector<std::uint32_t>& ready)>;

    static QuestMatchingCheckDepartureScene* create(
        const std::string& roomName, DepartureCallback departure, ShortageCallback shortage);

    void onEnter() override;
    void onConnectSuccess(VariantMap& answer) override;

private:
    QuestMatchingCheckDepartureScene() = default;
    const char* getDumpKind() const override { return "QuestMatchingCheckDepartureScene"; }

    DepartureCallback m_departure;
    ShortageCallback m_shortage;
};
