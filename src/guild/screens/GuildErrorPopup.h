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

#include "ui/NoticePopup.h"

#include <cstdint>
#include <string>

class ConnectBase;
class MyScene;

class GuildErrorPopup final : public NoticePopup {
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
    // A guild request's error hook: for a code of the notice the request
    // leaves its parent (with its end-remove flag) and the notice is pushed;
    // true then, and neither of the request's callbacks runs. False for any
    // other code, which takes the request base's own path.
    static bool takeRequestError(ConnectBase& request, std::int16_t code, std::uint8_t kind);

    void callbackYes(engine::Ref* button) override;
    std::int16_t getCode() const { return m_code; }
    std::uint8_t getKind() const { return m_kind; }

private:
    GuildErrorPopup() = default;
    using PopupBaseScene::init;
    bool init(std::int16_t code, std::uint8_t kind);
    const char* getDumpKind() const override { return "GuildErrorPopup"; }
    std::int16_t m_code { 0 };
    std::uint8_t m_kind { 0 };
    bool m_closed { false };
};

class GuildPenaltyPopup final : public NoticePopup {
public:
    // Pushable; the caller writes the message around the time left.
    static MyScene* scene(const std::string& message);

    // Pops the notice alone.
    void callbackYes(engine::Ref* button) override;

private:
    GuildPenaltyPopup() = default;
    const char* getDumpKind() const override { return "GuildPenaltyPopup"; }
    bool m_closed { false };
};
