#pragma once

// The plain records of letters: the letter being written, a stored letter
// ready to play, a received and a sent letter, a fixed phrase and a letter
// background. Copied freely between screens.
//
// Threads: any thread (plain records).

#include "avatar/data/AvatarAppearanceData.h"

#include <cstdint>
#include <map>
#include <string>

// One page of a letter being written.
struct LetterContentData {
    // The sender's expression on the page, 0 to 7.
    std::uint8_t expression { 0 };
    // Line breaks are newlines while the letter is being written.
    std::string text;
};

// The letter in progress, handed from screen to screen.
struct SendLetterData {
    std::string title;
    std::uint32_t recieveOwnId { 0 };
    std::uint32_t recieveAvatarId { 0 };
    AvatarAppearanceData recieveAppearance;
    AvatarAppearanceData sendAppearance;
    std::string sendName;
    std::uint32_t itemId { 0 };
    std::uint32_t stationeryImgId { 0 };
    std::uint32_t bgId { 0 };
    // By page number, from 1.
    std::map<std::uint8_t, LetterContentData> pages;
    std::uint8_t nowPage { 0 };
    std::string recieveName;
    std::int32_t recieveRank { 0 };
    std::int32_t recieveLastLoginDate { 0 };
    std::int32_t recieveTotalPower { 0 };
};

// What playing a stored letter needs.
struct LetterPlayData {
    // The server's id of a received letter; 0 for a sent one.
    std::uint32_t uId { 0 };
    std::string title;
    // The letter's story script with its double quotes restored.
    std::string content;
    std::uint32_t itemId { 0 };
    std::int32_t makeDate { 0 };
};

struct LetterInboxData {
    LetterPlayData playData;
    bool protectFlg { false };
    bool readFlg { false };
    std::uint32_t sendAvatarId { 0 };
    AvatarAppearanceData sendAppearance;
};

struct LetterSendHistoryData {
    LetterPlayData playData;
    std::uint32_t recieveAvatarId { 0 };
    AvatarAppearanceData recieveAppearance;
};

struct LetterFixedPhraseData {
    std::string name;
    std::string text;
};

struct LetterBgData {
    std::string name;
    // The picture and the story background id.
    std::uint32_t imgId { 0 };
    std::uint32_t sortId { 0 };
};

// Larger sort id first.
struct LetterBgDataDesc {
    bool operator()(const LetterBgData& a, const LetterBgData& b) const { return a.sortId > b.sortId; }
};
