// The battle room's messages on three clients of one room (host 1, guests 2
// and 3), each with its own bus, channel, account and world, relayed between
// them by the battle tests' stand-in for the real-time host while they play.
// The input's messages arrive on top of that traffic, as the multi-play
// connection hands a socket's message to its channel (under its time key,
// delivered by the next frame step).
//
// One line per message: "C JSON", C the client (0, 1 or 2) it reaches and
// JSON the payload as the socket would open it ("bc4" names the event,
// "bc2" is the time key); lines past the 64th are left out, so that an input
// stays within the fuzzer's time-out. With VELMORA_FUZZ_RECORD naming a file, an input
// also writes there, in the same form, every message the clients sent each
// other: the seeds are such a recording.

#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "battle/engine/BattleTestClient.h"

#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattleConnectBase.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr std::uint32_t kMembers[] = { 1, 2, 3 };
constexpr std::size_t kMaxMessages = 64;

class Battle final : public BattleClientsTest {
public:
    Battle() { SetUp(); }
    ~Battle() override { TearDown(); }

    void play(const std::uint8_t* data, std::size_t size)
    {
        const VariantMap avatars = battleTestLines({ 1, 2, 3 });
        const VariantMap enemies = battleTestWaves({ { 1001 }, { 1002, 300 }, { 2001, 200, 40, 2 } });
        for (const std::uint32_t id : kMembers)
            add(id, { 1, 2, 3 }, 1, avatars, enemies);
        if (const char* file = std::getenv("VELMORA_FUZZ_RECORD"))
            record(file);
        // Past the enemies' and weapons' first cool time (60 frames): the
        // room is at war.
        stepAll(70);
        for (const std::string& line : fuzzLines(data, size, kMaxMessages)) {
            if (line.size() < 2 || line[0] < '0' || line[0] > '2')
                continue;
            Variant parsed;
            if (!RapidJsonEx::parseJson(line.substr(2), parsed) || !parsed.isMap())
                continue;
            BattleTestClient& to = client(kMembers[line[0] - '0']);
            const BattleTestClient::Scope scope(to);
            const VariantMap message = parsed.getMap();
            if (BattleConnectBase* connection = to.connection())
                connection->setCallbackQueue(ServerResponse::getString(message, BattleConnect::TimeKey, ""),
                    [message] { BattleConnect::getInstance()->callbackReceiveSocket(message); });
            stepAll(2);
        }
        stepAll(30);
    }

private:
    void TestBody() override { }

    void record(const std::string& file)
    {
        m_hub.setTamper([file](std::uint32_t avatarId, VariantMap& message) {
            std::ofstream(file, std::ios::app) << (avatarId - 1) << ' ' << RapidJsonEx::createJson(message) << '\n';
            return 1;
        });
    }
};

} // namespace

VELMORA_FUZZ_TARGET(battle_messages)
{
    Battle battle;
    battle.play(data, size);
    return 0;
}
