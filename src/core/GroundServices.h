#pragma once

// What core/ asks of the floors above it inside the ground: the player's
// stores (data/) and the shared screens (ui/). Core declares the slots and
// calls them; ui/GroundWiring fills them in at start-up, so core includes
// neither floor. An empty slot answers as a device with no player, no stored
// settings and no screen to show.
//
// Threads: main thread only, but for the value-map slots, which the stores
// behind them serialise.

#include "core/Variant.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
}

class GroundServices final {
public:
    struct AccountIdentity {
        std::uint32_t ownId = 0;
        std::uint32_t avatarId = 0;
        std::string userAgent;
    };
    // The answer codes core reacts to itself; 0 is one the server has not
    // defined yet.
    struct ReturnCodes {
        std::int16_t success = 0;
        std::int16_t maintenance = 0;
        std::int16_t versionUp = 0;
        std::int16_t banUser = 0;
        std::int16_t errorUserAgent = 0;
    };
    enum class Volume { Bgm, Se, Voice };
    // The screens core replaces the running one with.
    enum class Screen { Title, MaintenanceTitle, VersionUpNotice, BanTitle, TransferErrorNotice };
    using SceneBuilder = std::function<engine::Scene*()>;

    struct Slots {
        // data/
        std::function<AccountIdentity()> account;
        // A user agent made (and kept) for a device that has none yet.
        std::function<std::string()> createUserAgent;
        std::function<std::vector<std::string>()> zipDirExceptions;
        std::function<ReturnCodes()> returnCodes;
        // 0 to 10.
        std::function<int(Volume)> volume;
        std::function<bool()> gamePushOn;
        std::function<bool(const std::string& name, const VariantMap& map, bool inSysFiles)> writeValueMap;
        std::function<VariantMap(const std::string& name, bool inSysFiles)> readValueMap;
        std::function<bool(const std::string& name, bool inSysFiles)> valueMapExists;
        std::function<bool(const std::string& name, bool inSysFiles)> dropValueMap;
        // ui/
        // The waiting layer of a running request: with the loading animation,
        // or clear.
        std::function<engine::Node*(bool clear)> createWaitLayer;
        std::function<void(std::int16_t code, std::function<void()> retry, std::function<void()> cancel)>
            pushErrorPopup;
        // False when no popup could be shown.
        std::function<bool(std::function<void()> onYes, std::function<void()> onNo)> pushReconnectQuestion;
        std::function<engine::Scene*(Screen)> createScreen;
        std::function<void(const SceneBuilder&)> openAndCloseReplace;
        std::function<void(const SceneBuilder&)> closeReplace;
    };

    static void install(Slots slots);
    static const Slots& get();

    // The slots' answers, or an empty slot's.
    static AccountIdentity account();
    static ReturnCodes returnCodes();

private:
    GroundServices() = delete;
};
