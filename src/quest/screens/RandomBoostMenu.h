#pragma once

// The waiting room's random boost switch ("Layouts/Quest/RandomBoostMenu.csb"):
// the own avatar's boost stock with the countdown to its next recovery, and
// the on/off toggle that decides whether a boost is drawn at the departure.
// Switching it off is remembered across rooms ("RBSDa.plist"); with no stock
// it shows off and cannot be switched on.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <string>

class UserAvatar;

class RandomBoostMenu final : public engine::Node {
public:
    static constexpr const char* kLayoutFile = "Layouts/Quest/RandomBoostMenu.csb";
    static constexpr const char* kFileName = "RBSDa.plist";
    enum Tag : int { kRootTag = 1, kOnButton = 2, kOffButton = 3, kOnIcon = 4, kOffIcon = 5, kStockText = 6,
        kTimeText = 7, kTouchNode = 8 };

    static RandomBoostMenu* create();

    engine::Node* getTouchState() const;
    void randomStateChange();
    void buttonStateUpdate();
    void iconStateUpdate();
    void boostStockNumDraw();
    void boostStockUpdate();
    void boostStockTimeUpdate(const std::string& text);
    // "%02ld：%02ld" of minutes and seconds, negative read as 0.
    static std::string timeText(long seconds);

    bool isOn() const { return m_on; }
    UserAvatar* getAvatar() const { return m_avatar; }
    engine::Node* getPart(int tag) const;

    void update(float dt) override;

private:
    RandomBoostMenu() = default;
    using engine::Node::init;
    bool init() override;
    const char* getDumpKind() const override { return "RandomBoostMenu"; }

    engine::Node* m_layout { nullptr };
    bool m_on { false };
    UserAvatar* m_avatar { nullptr };
    std::int32_t m_recoveryBase { 0 };
};
