#pragma once

// Where the chat's server data goes: the stamps of "appli_update_data"
// (core/AnswerFieldRegistry, through Connect's hook), the stamp pictures of
// the UI kit's widgets, and the writers of the login chat download's members
// (stamps, presets, favourites and their date, blocks, phrases, official
// chats).
//
// Threads: main thread only.

#include <string_view>

class ChatAnswerFields final {
public:
    static constexpr std::string_view kAllStamps = "all_chat_stamp";
    static constexpr std::string_view kPresetStamps = "chat_init_stamp";
    // The presets replaced whole rather than merged.
    static constexpr std::string_view kAllPresetStamps = "chat_init_stamp:all";
    static constexpr std::string_view kFavoriteStamps = "favorite_chat_stamp";
    static constexpr std::string_view kStampUpdateDate = "stamp_update_date";
    static constexpr std::string_view kBlocks = "block_data";
    static constexpr std::string_view kWords = "chat_word_data";
    static constexpr std::string_view kOfficials = "chat_official_data";

    static void install();

private:
    ChatAnswerFields() = delete;
};
