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

#include "ui/NoticePopup.h"

#include <cstdint>
#include <string>

class ConnectBase;
class MyScene;

class PartnerErrorPopup final : public NoticePopup {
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
    // A failed partner request: for one of the ten codes the request leaves
    // its parent (with its end-remove flag) and the notice is pushed; true
    // then, and neither of the request's callbacks runs. False for any other
    // code, which takes the request base's own path.
    static bool takeRequestError(ConnectBase& request, std::int16_t code, std::uint8_t kind);

    void callbackYes(engine::Ref* button) override;
    std::int16_t getCode() const { return m_code; }
    std::uint8_t getKind() const { return m_kind; }

private:
    PartnerErrorPopup() = default;
    using PopupBaseScene::init;
    bool init(std::int16_t code, std::uint8_t kind);
    const char* getDumpKind() const override { return "PartnerErrorPopup"; }
    std::int16_t m_code { 0 };
    std::uint8_t m_kind { 0 };
    bool m_closed { false };
};

class PartnerPenaltyPopup final : public NoticePopup {
public:
    // Pushable; the caller writes the message around the time left.
    static MyScene* scene(const std::string& message);

    // Pops the notice alone.
    void callbackYes(engine::Ref* button) override;

private:
    PartnerPenaltyPopup() = default;
    const char* getDumpKind() const override { return "PartnerPenaltyPopup"; }
    bool m_closed { false };
};
