#pragma once

// The guild requests' notice for the return codes the player can fix or
// must be told (a forbidden or missing word, a text of the wrong length, a
// guild or player that does not exist, a request the state forbids), in
// place of the shared error popup with its retry; and the notice of the
// waiting period after leaving a guild (GuildPenaltyPopup).
//
// Closing the error notice also closes the screens the failed input came
// from: for GUILD_REQUEST the two pushed scenes below the notice, for a
// name or comment change the change popup below it. It never pops the
// root scene: founding or a search pushes the notice right over the root.
//
// Threads: main thread only.

#include "ui/CodeNoticePopup.h"

#include <cstdint>
#include <string>

class ConnectBase;
class MyScene;

class GuildErrorPopup final : public CodeNoticePopup {
public:
    // The input the failed request carried.
    enum Kind : std::uint8_t {
        Search = 0, // a player search or a join request
        Name = 1, // a guild name at founding or in the guild search
        Comment = 2,
        ChangeName = 3,
        ChangeComment = 4,
    };

    // The eight codes of the notice, read from the current code record.
    static bool isError(std::int16_t code);
    // The message of a code for a kind; "" for the word and length codes of
    // kind Search and for any other code.
    static std::string getMessage(std::int16_t code, std::uint8_t kind);
    // Pushable (the running screen behind).
    static MyScene* scene(std::int16_t code, std::uint8_t kind);
    // A guild request's error hook (see CodeNoticePopup::takeRequestError).
    static bool takeRequestError(ConnectBase& request, std::int16_t code, std::uint8_t kind)
    {
        return CodeNoticePopup::takeRequestError<GuildErrorPopup>(request, code, kind);
    }

private:
    GuildErrorPopup() = default;
    void close() override;
    const char* getDumpKind() const override { return "GuildErrorPopup"; }
};

class GuildPenaltyPopup final : public WaitNoticePopup {
public:
    static MyScene* scene(const std::string& message)
    {
        return sceneOf(new GuildPenaltyPopup(), message, 8, "GuildPenaltyPopup");
    }

private:
    GuildPenaltyPopup() = default;
    const char* getDumpKind() const override { return "GuildPenaltyPopup"; }
};
