#pragma once

// The field of a walking room: the background picture under which every
// figure lives, scrolling like a camera while the own avatar walks. It walks
// the own avatar itself (with the room's step rule), keeps it on the
// horizontal middle and at 60 % of the screen height once it reached those
// lines, never scrolls past its own edges, and shows the pointer mark where
// the player tapped. The subclasses choose the picture: the lobby and the
// guild room from their seasonal lists, the waiting room from the quest's
// battle background (and never scroll).
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Geometry.h"
#include "engine/Node.h"

#include <cstdint>
#include <string>
#include <vector>

class RoomAvatar;
class TouchMovePointerAnim;

namespace engine {
class Sprite;
}

// One seasonal picture: its period on the server clock and its picture id.
struct RoomBgBaseSetting {
    std::int32_t start { 0 };
    std::int32_t end { 0 };
    std::uint32_t imgId { 0 };
};

class RoomBgBase : public engine::Node {
public:
    // Where a guardian stands from its avatar: 40 points left, 30 below.
    static constexpr engine::Vec2 kGuardianShiftPos { 40, 30 };
    static constexpr const char* kMoveKey = "lobby_bg_move_my_avatar";

    static RoomBgBase* create(const std::vector<engine::Sprite*>& pictures, bool followFlg);

    const engine::Vec2& getMove() const { return m_move; }
    const engine::Vec2& getFrameMove() const { return m_frameMove; }
    // The own avatar's walk: the pointer in this node's coordinates.
    void startMoveMyAvatar(RoomAvatar* avatar, const engine::Vec2& pointer, const engine::Vec2& move);
    void updateMoveMyAvatar(float dt);
    void stopMove();
    // The visible size centred on the point.
    engine::Rect getViewRect(const engine::Vec2& centre) const;
    void setViewRect();
    TouchMovePointerAnim* getPointer() const { return m_pointer; }

    using Node::setPosition;
    void setPosition(const engine::Vec2& position) override;
    void setPositionX(float x) override;
    void setPositionY(float y) override;

    // The seasonal list of a stored map: the entries under "season" when it
    // has that key, else its own; entries that are no map give nothing.
    static std::vector<RoomBgBaseSetting> getSeasonData(const VariantMap& map);
    // The picture of the first entry in date: "lobby_bg_<id>.png" of its
    // downloaded sheet; null when no entry is in date, its id is 0 or its
    // sheet or frame is missing.
    static engine::Sprite* createSeasonSprite(const std::vector<RoomBgBaseSetting>& seasons);

protected:
    RoomBgBase() = default;
    using Node::init;
    bool init(const std::vector<engine::Sprite*>& pictures, bool followFlg);
    const char* getDumpKind() const override { return "RoomBgBase"; }

private:
    RoomAvatar* m_avatar { nullptr };
    engine::Sprite* m_container { nullptr };
    engine::Rect m_viewRect;
    engine::Vec2 m_move;
    engine::Vec2 m_frameMove;
    engine::Vec2 m_walkEnd;
    bool m_followFlg { false };
    TouchMovePointerAnim* m_pointer { nullptr };
};

// The lobby's field, with the seasonal pictures of "RLBDa.plist".
class RoomBgLobby final : public RoomBgBase {
public:
    static constexpr const char* kFile = "RLBDa.plist";
    static constexpr const char* kDefaultPicture = "Bg/Lobby.png";
    static RoomBgLobby* create();
    bool init() override;
    static VariantMap readData();
    static bool writeData(const VariantMap& map);
    static std::vector<RoomBgBaseSetting> getSeasonData() { return RoomBgBase::getSeasonData(readData()); }

private:
    RoomBgLobby() = default;
};

// The guild room's field, with the seasonal pictures of "RGBDa.plist"; also
// the backdrop of the guild and quest screens.
class RoomBgGuild final : public RoomBgBase {
public:
    static constexpr const char* kFile = "RGBDa.plist";
    // The answer's section of the pictures, written by the room's start-up.
    static constexpr const char* kAnswerKey = "guild_bg";
    static constexpr const char* kDefaultPicture = "Bg/GuildLobby.png";
    static RoomBgGuild* create();
    bool init() override;
    static VariantMap readData();
    static bool writeData(const VariantMap& map);
    static std::vector<RoomBgBaseSetting> getSeasonData() { return RoomBgBase::getSeasonData(readData()); }

private:
    RoomBgGuild() = default;
};

// The waiting room's field: the quest's battle background, still.
class RoomBgQuestStartingWait final : public RoomBgBase {
public:
    static constexpr const char* kDefaultPicture = "Bg/BgBattle.png";
    static RoomBgQuestStartingWait* create(std::uint32_t bgId);
    bool init() override { return init(0); }
    bool init(std::uint32_t bgId);
    static engine::Sprite* createBg(std::uint32_t bgId);
    // The picture createBg shows: the background's sheet when it is on the
    // device, else the default.
    static std::string getImageFile(std::uint32_t bgId);

private:
    RoomBgQuestStartingWait() = default;
};
