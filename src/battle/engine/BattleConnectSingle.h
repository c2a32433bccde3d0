#pragma once

// The single-play connection: every send loops back into the channel's
// receive path under the current time key, so a battle played alone runs
// through the same message handling as one with others, each step at least
// a frame later. The revive item is spent through the API host.
//
// Threads: main thread only.

#include "battle/engine/BattleConnectBase.h"

#include <memory>

class BattleConnectSingle : public BattleConnectBase {
public:
    static constexpr const char* kConsumeRevivePath = "battle/consume_revive.php";

    static BattleConnectSingle* create(BattleRoom* room);

    Kind getKind() const override { return Kind::Single; }
    // "ConnectConnect" comes back in a later frame, as a socket's would.
    void connect(engine::Node* parent) override;
    void emitAll(const std::string& emitMethod, const VariantMap& payload) override;
    void emitBroadcast(const std::string& emitMethod, const VariantMap& payload) override;
    void emitIndividual(const std::string& emitMethod, const VariantMap& payload, std::uint32_t avatarId) override;
    void emitEvent(const std::string& emitMethod, const VariantMap& payload) override;
    // reviveStep runs when the server answers success; a refusal, an error
    // code or no answer runs onRefused.
    void connectConsumeRevive(std::uint32_t itemId, const ReviveStep& reviveStep, const ReviveStep& onRefused) override;

protected:
    BattleConnectSingle() = default;

private:
    // The own ids where the payload has none, this moment's time key, and
    // the delivery queued under it.
    void setEmitEventCallback(const VariantMap& payload);

    std::shared_ptr<BattleConnectSingle> m_self { this, [](BattleConnectSingle*) { } };
};
