#pragma once

// Where an invitation goes and whom it admits: the chats that can carry it
// (the invitation, guild and partner chats, fixed to the guild's or the
// partner's for those quest kinds), a choice of friends, and an optional
// range of player ranks. "はい" writes the message and the invitation
// parameters, keeps the condition for next time and hands everything to the
// sending popup; "いいえ" closes without a word.
//
// Threads: main thread only.

#include "quest/screens/QuestInviteRoom.h"
#include "quest/screens/QuestLayerPopup.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class PopupBase;
class TouchNode;

class QuestInviteSelectPopup final : public QuestLayerPopup {
public:
    enum Tag : int { kChatPanelTag = 1, kCheckImageTag = 2, kCountTag = 3, kRankPanelTag = 4, kRankCheckTag = 5 };
    static constexpr float kDrumCloseSeconds = 0.1f;
    static constexpr const char* kDrumCloseKey = "drum_close";
    static constexpr const char* kCheckUpdateKey = "check_update";

    // The ranks a condition may name. The rank unlock records install the
    // source; until then 1 to kDefaultRankMax.
    using RankRange = std::pair<std::uint16_t, std::uint16_t>;
    static constexpr std::uint16_t kDefaultRankMax = 100;
    static void setRankRangeSource(std::function<RankRange()> source);
    static RankRange rankRange();

    static QuestInviteSelectPopup* addNowScene(engine::Node* layer, std::uint8_t questKind,
        const std::string& questName, std::uint16_t questLevel, const std::string& roomName,
        const std::string& roomKey, std::function<void()> completion);

    // The invitation message; the condition text is "指定なし" when off.
    static std::string makeMessage(const std::string& avatarName, const std::string& questName,
        std::uint16_t questLevel, bool condition, std::uint16_t lowest, std::uint16_t highest);

    void callbackYes(engine::Ref* button);
    // Does nothing while a rank picker is open.
    void callbackNo(engine::Ref* button);
    void callbackCheckLobby(engine::Ref* button);
    void callbackCheckGuild(engine::Ref* button);
    void callbackCheckPartner(engine::Ref* button);
    // Opens the friend picker.
    void callbackCheckfriend(engine::Ref* button);
    void checkYesButton();
    void changeChatCheckBox(std::uint8_t kind);
    void changeRankCheckBox();
    void changeRankButton();
    // A tap on a rank button: the picker of the lowest (true) or highest rank.
    void openRankPicker(bool lowest);
    void drumClose();

    const std::map<std::uint8_t, bool>& getSelectedChats() const { return m_selectedChats; }
    std::vector<std::uint32_t>& getSelectedFriends() { return m_selectedFriends; }
    bool isPickerOpen() const { return m_pickerOpen; }
    bool getConditionFlg() const { return m_condition; }
    std::uint16_t getLowestRank() const { return m_lowest; }
    std::uint16_t getHighestRank() const { return m_highest; }
    PopupBase* getFrame() const { return m_frame; }

private:
    QuestInviteSelectPopup() = default;
    using PopupBaseScene::init;
    bool init(const QuestInviteRoom& room, std::function<void()> completion);
    const char* getDumpKind() const override { return "QuestInviteSelectPopup"; }
    void flipChat(std::uint8_t kind);
    // The button of the chat kind in the chat panel.
    engine::Node* chatButton(std::uint8_t kind) const;
    engine::Node* makeChatButton(const std::string& text, std::uint8_t kind, const engine::Size& size, bool enabled,
        const std::function<void(engine::Ref*)>& callback);
    engine::Node* makeRankButton(bool lowest);
    void setRankLabel(bool lowest);

    QuestInviteRoom m_room;
    std::function<void()> m_completion;
    std::map<std::uint8_t, bool> m_selectedChats;
    bool m_condition { false };
    std::uint16_t m_lowest { 0 };
    std::uint16_t m_highest { 0 };
    RankRange m_range { 1, kDefaultRankMax };
    engine::Node* m_rankButtons[2] { nullptr, nullptr };
    std::vector<std::uint32_t> m_selectedFriends;
    bool m_pickerOpen { false };
    PopupBase* m_frame { nullptr };
    engine::Node* m_chatPanel { nullptr };
    engine::Node* m_rankPanel { nullptr };
};
