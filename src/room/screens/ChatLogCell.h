#pragma once

// One chat message as a row of the log: the writer's thumbnail (the admin
// icon for system and deleted messages), a balloon with the name and the
// text, stamp or posted avatar picture, and the time. The player's own
// messages sit on the right in orange, other players' on the left in white;
// system messages are blue, invitations green with a join button (grey and
// inert once the room is closed, absent in the waiting room), deleted ones
// grey. Balloons are at least 80 by 35 and at most the cell's width.
//
// The status screens come from the profile feature through setStatusScenes.
//
// Threads: main thread only.

#include "room/data/ChatLogData.h"
#include "room/data/ChatUtil.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {
class Label;
class Sprite;
}

class MyScene;
class MyTableViewLayer;

class ChatLogCell final : public engine::Node {
public:
    enum class CellResources : std::uint8_t { Name = 0, Date = 2 };

    static constexpr float kAddWidth = 28;
    static constexpr float kSideMargin = 17;
    static constexpr float kAddHeight = 10;
    static constexpr float kMinBalloonWidth = 80;
    static constexpr float kMinBalloonHeight = 35;
    static constexpr float kCommentWidth = 138;
    static constexpr const char* kAdminIcon = "Parts/Chat/IconPhoneAdmin.png";
    static constexpr const char* kBalloonName = "balloon";
    static constexpr const char* kJoinButtonName = "join";

    // The status screen of an avatar: (avatar id, own, status-menu flag).
    using StatusScenes = std::function<MyScene*(std::uint32_t avatarId, bool own, bool statusMenuFlg)>;
    static void setStatusScenes(StatusScenes scenes);

    // The table may be null (no touches on the thumbnail); the margins narrow
    // where a posted picture's touch counts.
    static ChatLogCell* create(MyTableViewLayer* table, ChatUtil::ChatPlace place, float width,
        const ChatLogData& entry, const engine::Size& topMargin, const engine::Size& bottomMargin, bool statusMenuFlg);

    // The balloon size for a content size (what makeBalloon clamps to).
    static engine::Size clampBalloon(const engine::Size& size, float maxWidth);
    // What an invitation's "img_post_data" joins: the room of the lock key
    // when it is not empty, else the room of the name.
    struct Join {
        bool byLockKey { false };
        std::string roomNameOrKey;
        std::uint8_t questKind { 0 };
        std::uint16_t rankMin { 0 };
        std::uint16_t rankMax { 0 };
    };
    static Join readJoin(const VariantMap& invitation);
    // The quest's join screen of an invitation; the quest installs it, and
    // with none the join button opens nothing.
    using JoinScene = std::function<MyScene*(const Join& join)>;
    static void setJoinScene(JoinScene scene);
    static MyScene* makeJoinScene(const VariantMap& invitation);

    std::uint32_t getAvatarId() const { return m_avatarId; }
    engine::Node* getBalloon() const { return m_balloon; }

private:
    ChatLogCell() = default;
    using Node::init;
    bool init(MyTableViewLayer* table, ChatUtil::ChatPlace place, float width, const ChatLogData& entry,
        bool statusMenuFlg);
    const char* getDumpKind() const override { return "ChatLogCell"; }

    engine::Node* makeBalloon(bool own, bool system, bool teaser, bool deleted, const engine::Size& size);
    engine::Label* makeName(const std::string& text);
    engine::Label* makeDate(const std::string& text);
    static engine::Label* makeComment(const std::string& text);
    engine::Node* makeMessage(const ChatLogData& entry);
    engine::Node* makeDeleteMessage();
    engine::Node* makeSystemMessage(const ChatLogData& entry, MyTableViewLayer* table, ChatUtil::ChatPlace place);
    // Stacks the pieces from the top of the balloon, each 5 below the one above.
    static void stack(engine::Node* balloon, const std::vector<engine::Node*>& pieces, float x, float anchorX,
        float gap);

    float m_maxWidth { 0 };
    std::map<CellResources, engine::RefPtr<engine::Label>> m_labels;
    std::uint32_t m_avatarId { 0 };
    engine::Node* m_balloon { nullptr };
};
