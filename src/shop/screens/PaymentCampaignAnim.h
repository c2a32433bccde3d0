#pragma once

// The campaign mark: the animation "Campaign/Campaign.sam"; kind 1 shows the
// first-limited text in place of its sprite "Campaign/Campaign_118x74.png".
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>

class AnimBase;

class PaymentCampaignAnim final : public engine::Node {
public:
    static constexpr const char* kFile = "Campaign/Campaign.sam";
    static constexpr const char* kSection = "campaign";

    static PaymentCampaignAnim* create(std::uint8_t kind);
    // Plays the section "campaign" looping.
    void playAnim();
    AnimBase* getAnim() const { return m_anim; }

protected:
    const char* getDumpKind() const override { return "PaymentCampaignAnim"; }

private:
    PaymentCampaignAnim() = default;
    using engine::Node::init;
    bool init(std::uint8_t kind);

    AnimBase* m_anim { nullptr };
};
