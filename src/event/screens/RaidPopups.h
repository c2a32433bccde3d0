#pragma once

// The three popups between the raid's buttons and the raid battle, each
// pushed over a still picture of the running screen with the quest music:
// the challenge (spend Norap to start the raid quest, or to rejoin the own
// battle), the Norap shortage (with the quests that earn Norap) and the
// wait while another player fights the boss (a countdown to that battle's
// end; closing refreshes the joined battles first). The boss panel heads
// the raid's forms, the help request's card the request's forms.
//
// Threads: main thread only.

#include "event/data/UserSpecialEventRaidHelpRequestData.h"

#include "quest/data/QuestModels.h"
#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SpecialEventRaidData;

// What the raid's Norap popups share: the fee message with its digits in
// yellow, and the balance bar (the Norap held, the arrow, what is left).
class RaidNorapView final {
public:
    static constexpr const char* kNorapIcon = "Parts/General/IconNorapSmall.png";
    static constexpr const char* kBalanceName = "balance";
    static constexpr const char* kAfterName = "balanceAfter";

    static engine::Label* addFeeMessage(engine::Node* base, const std::string& message, int fee, const engine::Vec2& at);
    // "【所持ノラップ】" 50 below the centre and the bar 73 below it.
    static void addBalance(engine::Node* base, std::int32_t norap, int fee);

private:
    RaidNorapView() = delete;
};

class RaidChallengePopup final : public PopupBaseScene {
public:
    static constexpr const char* kTitle = "討伐クエスト";

    // Whether the player rejoins the own battle, the fee, and the raid
    // quest a new challenge starts.
    struct Offer {
        bool rejoin { false };
        std::uint8_t fee { 0 };
        std::optional<QuestModel> quest;
    };
    static Offer makeOffer(const SpecialEventRaidData* raid);
    static std::string getMessage(bool rejoin, int fee);

    static MyScene* scene(SpecialEventRaidData* raid);

    void callbackYes();

private:
    RaidChallengePopup() = default;
    using PopupBaseScene::init;
    bool init(SpecialEventRaidData* raid);
    const char* getDumpKind() const override { return "RaidChallengePopup"; }

    Offer m_offer;
};

class RaidNoNorapPopup final : public PopupBaseScene {
public:
    static constexpr const char* kText = "ノラップが不足しています\n下記のクエストで獲得できます";
    static constexpr const char* kListName = "norapQuests";

    // "%d : %s" of each raid quest that is a battle quest, in the listed order.
    static std::vector<std::string> getQuestLines();

    static MyScene* scene(SpecialEventRaidData* raid);
    static MyScene* scene(UserSpecialEventRaidHelpRequestDataBase* request);

private:
    RaidNoNorapPopup() = default;
    using PopupBaseScene::init;
    bool init(engine::Node* panel);
    const char* getDumpKind() const override { return "RaidNoNorapPopup"; }
};

class RaidWaitPopup final : public PopupBaseScene {
public:
    static constexpr const char* kText = "他のプレイヤーが戦闘中のため\nまだ再挑戦できません";
    static constexpr const char* kEndText = "終了";
    static constexpr const char* kCountdownName = "waitCountdown";

    // The seconds until the room's battle ends by the stored list; 0 when
    // the room is not in it.
    static std::int32_t remainFor(const std::string& roomName);

    static MyScene* scene(SpecialEventRaidData* raid);
    static MyScene* scene(UserSpecialEventRaidHelpRequestDataBase* request);

    void callbackClose();
    bool isShown() const { return m_shown; }

private:
    RaidWaitPopup() = default;
    using PopupBaseScene::init;
    bool init(engine::Node* panel, std::string roomName);
    // The joined battles refreshed; then the popup shows (the first time) or
    // leaves (once closing).
    void refresh();
    void show();
    const char* getDumpKind() const override { return "RaidWaitPopup"; }

    std::string m_roomName;
    engine::RefPtr<engine::Node> m_panel;
    bool m_shown { false };
    bool m_closing { false };
    bool m_waiting { false };
};
