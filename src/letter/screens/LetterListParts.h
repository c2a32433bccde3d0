#pragma once

// What the inbox and the sent history share: the letter rows (subject
// plate, the other player's thumbnail, the stationery thumbnail and the
// date in Japan time), the letter record a stored letter plays with, and
// the story player that plays it (installed at start-up; until then a
// letter opens nothing).
//
// Threads: main thread only.

#include "letter/data/LetterData.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Node;
class Scene;
}

class LetterListParts final {
public:
    // Where the story player returns: the sent history or the inbox.
    enum class Back : std::uint8_t { SentHistory = 2, Inbox = 3 };
    using StoryPlayer = std::function<engine::Scene*(const std::string& script, const SendLetterData& letter, Back back)>;
    static void setStoryPlayer(StoryPlayer player);
    // Replaces the running scene with the player of the letter; false when
    // no player is installed or it cannot be built.
    static bool play(const LetterPlayData& letter, Back back);
    // The record a stored letter plays with: its subject, its stationery and
    // the stationery's picture (none when the item is unknown).
    static SendLetterData playedLetter(const LetterPlayData& letter);

    static constexpr float kRowHeight = 75;
    struct Row {
        LetterPlayData letter;
        std::uint32_t avatarId { 0 };
        AvatarAppearanceData appearance;
        // "受信日時：\n" or "送信日時 ： ", followed by the date in the pattern.
        std::string dateCaption;
        std::string datePattern;
        // The sent history's time stands small and outlined at the row's
        // right; the inbox's follows the stationery.
        bool dateAtRight { false };
    };
    // The 305 by 65 frame of a row (tagged), its tap ignored while the
    // thumbnail opens the player's status.
    static engine::Node* makeRow(const Row& row, int tag, std::function<void()> tap);
    // The inner frame of a check popup: subject, thumbnail, stationery and
    // the date ("Y/m/d/ H:i" in Japan time) under its caption.
    static engine::Node* makeCheckFrame(const Row& row, float width, const std::string& dateCaption);
    // A popup's or a row's subject plate (237.5 by 22.5).
    static engine::Node* makeSubjectPlate(const std::string& subject);
    static std::string japanDate(const std::string& pattern, std::int32_t time);

private:
    LetterListParts() = delete;
};
