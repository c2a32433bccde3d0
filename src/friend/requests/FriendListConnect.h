#pragma once

// The friend list's requests, as a mix-in of its waiting screens: accepting
// ("friend/consent.php") or refusing ("friend/reject.php") one request or,
// with the all flag 1, every pending one, and releasing a friend
// ("friend/release.php"). Every value goes as decimal text. A success
// writes the lists the answer carries (a missing one empties its list),
// then reports onFinishedUpdate; a refusal reports its code, a request that
// cannot be sent -1; the common reaction to special codes reports nothing.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/Variant.h"
#include "friend/data/FriendAnswerFields.h"
#include "quest/data/QuestAnswerFields.h"

#include <array>

#include <cstdint>
#include <memory>

class Connect;

class FriendListConnect {
public:
    static constexpr const char* kConsentPath = "friend/consent.php";
    static constexpr const char* kRejectPath = "friend/reject.php";
    static constexpr const char* kReleasePath = "friend/release.php";
    // A count the answer lacks reads as 0; the stored companions are kept
    // when the answer has none to replace them.
    static constexpr std::array<AnswerFieldRegistry::Field, 5> kConsentFields {
        AnswerFieldRegistry::Field(FriendAnswerFields::kFriends).by(FriendAnswerFields::kFriendsWhole).orEmpty(),
        AnswerFieldRegistry::Field(FriendAnswerFields::kApplies).by(FriendAnswerFields::kAppliesWhole).orEmpty(),
        AnswerFieldRegistry::Field(FriendAnswerFields::kFriendCnt).orEmpty(),
        AnswerFieldRegistry::Field(FriendAnswerFields::kNotFriendCnt).orEmpty(), QuestAnswerFields::kCpuSelect
    };
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kRejectFields {
        AnswerFieldRegistry::Field(FriendAnswerFields::kApplies).by(FriendAnswerFields::kAppliesWhole).orEmpty()
    };
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kReleaseFields {
        AnswerFieldRegistry::Field(FriendAnswerFields::kFriends).by(FriendAnswerFields::kFriendsWhole).orEmpty()
    };

    FriendListConnect() = default;
    FriendListConnect(const FriendListConnect&) = delete;
    FriendListConnect& operator=(const FriendListConnect&) = delete;
    virtual ~FriendListConnect() { *m_self = nullptr; }

    virtual void onErrorUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedUpdate() = 0;

    void startConsent(std::uint8_t allFlg, std::uint32_t ownId, std::uint32_t avatarId);
    void startReject(std::uint8_t allFlg, std::uint32_t ownId, std::uint32_t avatarId);
    void startRelease(std::uint32_t ownId, std::uint32_t avatarId);

    void callbackConsent(Connect* client);
    void callbackReject(Connect* client);
    void callbackRelease(Connect* client);

private:
    void post(const char* path, const VariantMap& params, void (FriendListConnect::*handler)(Connect*));
    // The answer on success; false (having reported) otherwise.
    bool readSuccess(Connect* client, VariantMap& answer);

    std::shared_ptr<FriendListConnect*> m_self { std::make_shared<FriendListConnect*>(this) };
};
