#pragma once

// The friend list's questions and outcomes, each over a still picture of the
// running screen. The questions: accept or refuse every pending request,
// accept or refuse one (with the applicant's panel), release one friend;
// closing one pops only it, an answer pushes the waiting screen that sends
// the request. The outcomes (accepted, refused, released, a friend limit
// reached) end the flow: closing drops every pushed scene and rebuilds the
// friend list on the tab that fits.
//
// Threads: main thread only.

#include "friend/screens/FriendListScene.h"
#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <string>

class FriendListCheckPopup final : public PopupBaseScene {
public:
    enum class Kind : std::uint8_t { AllConsent, AllReject, Consent, Release };
    static constexpr float kTextSize = 12;
    static constexpr engine::Size kConsentSize { 300, 300 };

    // Nothing when the popup cannot be built or the row names no record of
    // the list it asks about (the pending requests, or the friends).
    static MyScene* allConsentScene();
    static MyScene* allRejectScene();
    static MyScene* consentScene(std::size_t row);
    static MyScene* releaseScene(std::size_t row);

    void callbackYes(engine::Ref* sender);
    void callbackNo(engine::Ref* sender);
    // The single request's second answer: refuse it.
    void callbackReject(engine::Ref* sender);

    Kind getKind() const { return m_kind; }
    std::uint32_t getOwnId() const { return m_ownId; }
    std::uint32_t getAvatarId() const { return m_avatarId; }
    const std::string& getText() const { return m_text; }

private:
    FriendListCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(Kind kind, std::size_t row);
    const char* getDumpKind() const override { return "FriendListCheckPopup"; }
    static MyScene* make(Kind kind, std::size_t row);
    void answer(engine::Ref* sender, MyScene* next);

    Kind m_kind { Kind::AllConsent };
    std::uint32_t m_ownId { 0 };
    std::uint32_t m_avatarId { 0 };
    std::string m_text;
    bool m_answered { false };
};

class FriendListEndPopup final : public PopupBaseScene {
public:
    static constexpr float kTextSize = 12;

    // The consent's outcome from the counts its answer left in UserFriendApply.
    static MyScene* consentScene(std::uint8_t allFlg);
    static MyScene* rejectScene(std::uint8_t allFlg);
    static MyScene* releaseScene();
    // A friend limit the consent ran into.
    static MyScene* errorScene(std::int16_t code);
    // Whether the code is one of the two friend limits.
    static bool checkErrorCode(std::int16_t code);
    // The consent's text, and the yellow note of those who could not become
    // friends ("" when none).
    static std::string consentText(std::uint8_t allFlg, std::uint8_t friendCnt, std::uint8_t notFriendCnt);
    static std::string consentNote(std::uint8_t allFlg, std::uint8_t notFriendCnt);

    void callbackClose(engine::Ref* sender);

    FriendListScene::Type getReturnType() const { return m_type; }
    const std::string& getText() const { return m_text; }
    const std::string& getNote() const { return m_note; }

private:
    FriendListEndPopup() = default;
    using PopupBaseScene::init;
    bool init(const std::string& text, const std::string& note, FriendListScene::Type type);
    const char* getDumpKind() const override { return "FriendListEndPopup"; }
    static MyScene* make(const std::string& text, const std::string& note, FriendListScene::Type type);

    std::string m_text;
    std::string m_note;
    FriendListScene::Type m_type { FriendListScene::Type::Apply };
    bool m_closed { false };
};
