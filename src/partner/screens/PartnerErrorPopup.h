#pragma once

// The partner requests' notice for the return codes the player can fix or
// must be told (a forbidden or missing word, a name of the wrong length, a
// player that does not exist, a request the state forbids or another
// player already answered), in place of the shared error popup with its
// retry; and the notice of the waiting period after a pair ended
// (PartnerPenaltyPopup).
//
// Closing the error notice: for PARTNER_REQUEST it also closes the two
// scenes below it; for a request the other player already accepted or
// cancelled, or when the player already has a partner, the partner entry
// downloads the state again; over the pair-name change it also closes the
// change's check popup. It never pops the root scene.
//
// Threads: main thread only.

#include "ui/CodeNoticePopup.h"

#include <cstdint>
#include <string>

class ConnectBase;
class MyScene;

class PartnerErrorPopup final : public CodeNoticePopup {
public:
    // The input the failed request carried.
    enum Kind : std::uint8_t {
        Player = 0, // the consent to a received request
        PlayerName = 1, // the player searches and requests
        TagName = 2,
        ChangeTagName = 3, // raised over the pair-name change's check popup
    };
    static constexpr float kTallHeight = 240;

    // The ten codes of the notice, read from the current code record.
    static bool isError(std::int16_t code);
    // The message of a code for a kind; "" for the word and length codes of
    // kind Player and for any other code.
    static std::string getMessage(std::int16_t code, std::uint8_t kind);
    // Pushable (the running screen behind); null when it cannot be made.
    static MyScene* scene(std::int16_t code, std::uint8_t kind);
    // A failed partner request (see CodeNoticePopup::takeRequestError).
    static bool takeRequestError(ConnectBase& request, std::int16_t code, std::uint8_t kind)
    {
        return CodeNoticePopup::takeRequestError<PartnerErrorPopup>(request, code, kind);
    }

private:
    PartnerErrorPopup() = default;
    void close() override;
    const char* getDumpKind() const override { return "PartnerErrorPopup"; }
};

class PartnerPenaltyPopup final : public WaitNoticePopup {
public:
    static MyScene* scene(const std::string& message)
    {
        return sceneOf(new PartnerPenaltyPopup(), message, 10, "PartnerPenaltyPopup");
    }

private:
    PartnerPenaltyPopup() = default;
    const char* getDumpKind() const override { return "PartnerPenaltyPopup"; }
};
