#pragma once

// The rescue request of a raid battle: the choice of who is asked (friends,
// the partner, the guild, everyone else) and the two notices of the real-time
// server's answer. A target asked earlier in this battle shows ticked, grey
// and fixed; send is enabled only while a new target is ticked, and passes
// the earlier kind bits with bit t set for each newly ticked target t.
//
// Threads: main thread only.

#include "battle/flow/BattlePopup.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class BattleHelpRequestScene final : public BattlePopupLayer {
public:
    enum class Target : std::uint8_t { Friend = 0, Partner = 1, Guild = 2, Other = 3 };
    static constexpr const char* kLayout = "Layouts/Battle/BattleHelpRequest.csb";
    static constexpr int kRootTag = 1;
    static constexpr int kCancelTag = 10;
    static constexpr int kSendTag = 11;
    using Callback = std::function<void(std::uint8_t selection)>;
    // The kind bits already requested in the player's current raid battle.
    using RequestedKindSource = std::function<std::uint8_t()>;

    // The special event's help-request record installs it; without one no
    // earlier request is known.
    static void setRequestedKindSource(RequestedKindSource source);

    // The room name is accepted and not used.
    static BattleHelpRequestScene* create(const std::string& roomName, Callback callback);
    static BattleHelpRequestScene* addNowScene(engine::Node* parent, const std::string& roomName, Callback callback);

    void changeCheckTarget(Target target);
    void changeYesButton(bool enabled);
    void toggleTarget(Target target);
    // Hands the selection bits over, then closes.
    void callbackYes(engine::Ref* sender) override;

    bool isChecked(Target target) const;
    engine::Node* getLayout() const { return m_layout; }

private:
    BattleHelpRequestScene() = default;
    using BattlePopupLayer::init;
    bool init(Callback callback);
    engine::Node* findInRoot(int tag) const;

    std::uint8_t m_selectionBits { 0 };
    std::uint8_t m_chosenCount { 0 };
    std::map<Target, bool> m_checks;
    Callback m_callback;
    engine::Node* m_layout { nullptr }; // the frame
};

// "救援要請を送りました", one "閉じる".
class BattleHelpRequestSuccessScene final : public BattlePopupLayer {
public:
    static BattleHelpRequestSuccessScene* create();
    static BattleHelpRequestSuccessScene* addNowScene(engine::Node* parent);

private:
    BattleHelpRequestSuccessScene() = default;
    using BattlePopupLayer::init;
    bool init() override;
};

// The party is full: no rescue request can go out. One "閉じる".
class BattleHelpRequestFailureScene final : public BattlePopupLayer {
public:
    static BattleHelpRequestFailureScene* create();
    static BattleHelpRequestFailureScene* addNowScene(engine::Node* parent);

private:
    BattleHelpRequestFailureScene() = default;
    using BattlePopupLayer::init;
    bool init() override;
};
