#pragma once

// The static chat operations over the local chat files: the places a chat
// panel is shown in, the block map ("CBDa.plist"), the default chat kind
// ("CUDa.plist"), the cache of other avatars seen in chat ("CADa.plist"),
// the picker sizes and the automatic Nice line. Chat kinds are the server's
// numbers (DEF_CHAT_ROOM_KIND_* of the general constants).
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"
#include "core/Variant.h"

#include "engine/Geometry.h"

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

class ChatUtil final {
public:
    enum class ChatPlace : std::uint8_t {
        Lobby = 0,
        GuildRoom = 1,
        Partner = 2,
        Friend = 3,
        BattleWait = 4,
        Battle = 5,
        RaidBattle = 6,
        FullScreen = 7,
        QuestEntry = 8,
        GuardianBattle = 9,
    };

    static constexpr const char* kBlockFile = "CBDa.plist";
    static constexpr const char* kActiveChatFile = "CUDa.plist";
    static constexpr const char* kAvatarFile = "CADa.plist";
    // The chat busts are unclipped.
    static constexpr const char* kChatThumMount = "";

    static engine::Size getChatStampLayerSize();
    static engine::Size getChatFixedWordLayerSize();
    static engine::Size getChatAvatarThumSize();
    // "<name>さんナイス！".
    static std::string getMsgNice(const std::string& name);

    // Some blocked room of the kind has this parent id (room id).
    static bool getParentIdBlockFlg(std::uint8_t kind, std::uint32_t parentId);
    static bool getRoomIdBlockFlg(std::uint8_t kind, std::uint32_t roomId);
    // Replaces the whole block map.
    static void writeBlockFlg(const VariantMap& block);

    // The stored default kind; the lobby kind when none is stored.
    static std::uint8_t getActiveChat();

    // Caches one "onSocketLoadAvatar" payload under its "avatar_id"; false,
    // and nothing stored, for a payload without a usable id.
    static bool writeChatAvatarData(const VariantMap& entry);
    // True for the own avatar and for cached ones.
    static bool checkChatAvatarData(std::uint32_t avatarId);
    // Empty when the avatar is not cached.
    static AvatarAppearanceData getAvatarAppear(std::uint32_t avatarId);
    // The own avatar's name, a cached name, else "---".
    static std::string getAvatarName(std::uint32_t avatarId);
    static void clearChatAvatarData(std::uint32_t avatarId);
    // The writer's bust of a chat row, of getChatAvatarThumSize, from the
    // thumbnail cache: the own avatar's outfit, else the cached look; a blank
    // of that size while another avatar is not cached.
    static engine::Node* makeChatThum(std::uint32_t avatarId, bool flipX);
    // Drops the avatar's chat busts from the thumbnail cache, so that the
    // next one is drawn afresh.
    static void clearChatThum(std::uint32_t avatarId);

private:
    ChatUtil() = delete;
};
