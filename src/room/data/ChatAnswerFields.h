#pragma once

// Where the chat's server data goes: the stamps of "appli_update_data"
// (core/AnswerFieldRegistry, through Connect's hook), the stamp pictures of
// the UI kit's widgets, and the login chat download's members (stamps,
// presets, favourites and their date, blocks, phrases, official chats).
//
// Threads: main thread only.

#include "core/Variant.h"

class ChatAnswerFields final {
public:
    static void install();
    // "login/download_chat.php": a member that is missing or no map leaves
    // its store as it was.
    static void writeLoginChat(const VariantMap& answer);

private:
    ChatAnswerFields() = delete;
};
