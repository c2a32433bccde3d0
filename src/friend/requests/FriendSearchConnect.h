#pragma once

// "friend/search.php": looks up a player by his avatar id, sent as typed
// ("search_avatar_id"; the server judges it). The answer's "apply_data",
// the found player with his request state, replaces FriendApply. An id no
// player has ends in the not-found popup instead of the error popup.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "friend/data/FriendAnswerFields.h"
#include "friend/data/FriendApply.h"

#include <array>

#include <string>

class FriendSearchConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "friend/search.php";
    // No player found is an empty list.
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(FriendApply::kAnswerKey).by(FriendAnswerFields::kApplyWhole).orEmpty()
    };

    ENGINE_CREATE_FUNC(FriendSearchConnect)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    void onConnectErr(std::int16_t code) override;

    virtual const std::string& getAvatarIdString() const { return m_avatarId; }
    virtual void setAvatarIdString(const std::string& text) { m_avatarId = text; }

private:
    FriendSearchConnect() = default;
    const char* getDumpKind() const override { return "FriendSearchConnect"; }

    std::string m_avatarId;
};
