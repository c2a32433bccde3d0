#pragma once

// The five raid help-request requests under "special_event/raid/". Four of
// them refresh the stored help-request list from the answer's
// "help_request_data": the list, success and failure requests replace it
// (an answer without the key leaves an empty list), the joined-battles
// request merges it by room name (without the key nothing changes). The
// check asks whether the requester's battle may still be joined; its
// DEF_RETURN_CODE_ERROR_QUEST_END pushes the quest-end notice and calls
// neither callback.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "event/data/EventAnswerFields.h"

#include <array>
#include <span>

#include <cstdint>
#include <string>

class SpecialEventHelpRequestConnectBase : public ConnectBase {
public:
    using Field = AnswerFieldRegistry::Field;
    // An answer without the list leaves an empty one.
    static constexpr Field kReplaced = Field(EventAnswerFields::kHelpRequests).orEmpty();
    static constexpr Field kMerged = Field(EventAnswerFields::kHelpRequests).by(EventAnswerFields::kHelpRequestsMerged);

    void onConnectSuccess(VariantMap& answer) override;

protected:
    SpecialEventHelpRequestConnectBase() = default;
    bool initPath(const char* path, std::span<const Field> fields);

private:
    std::span<const Field> m_fields;
};

class SpecialEventHelpRequestConnect final : public SpecialEventHelpRequestConnectBase {
public:
    static constexpr const char* kPath = "special_event/raid/get_help_request.php";
    static constexpr std::array<Field, 1> kAnswerFields { kReplaced };
    static SpecialEventHelpRequestConnect* create();
    bool init() override { return initPath(kPath, kAnswerFields); }

protected:
    const char* getDumpKind() const override { return "SpecialEventHelpRequestConnect"; }

private:
    SpecialEventHelpRequestConnect() = default;
};

class SpecialEventHelpRequestJoinBattleConnect final : public SpecialEventHelpRequestConnectBase {
public:
    static constexpr const char* kPath = "special_event/raid/get_join_battle_help_request_data.php";
    static constexpr std::array<Field, 1> kAnswerFields { kMerged };
    static SpecialEventHelpRequestJoinBattleConnect* create();
    bool init() override { return initPath(kPath, kAnswerFields); }

protected:
    const char* getDumpKind() const override { return "SpecialEventHelpRequestJoinBattleConnect"; }

private:
    SpecialEventHelpRequestJoinBattleConnect() = default;
};

class SpecialEventHelpRequestCheckConnect final : public SpecialEventHelpRequestConnectBase {
public:
    static constexpr const char* kPath = "special_event/raid/check_help_request.php";
    static SpecialEventHelpRequestCheckConnect* create();
    bool init() override { return initPath(kPath, {}); }

    VariantMap makePostData() override;
    void onConnectErr(std::int16_t code) override;

    std::uint32_t getOrganizerAvatarId() const { return m_organizerAvatarId; }
    void setOrganizerAvatarId(std::uint32_t id) { m_organizerAvatarId = id; }
    std::uint8_t getHelpRequestKind() const { return m_helpRequestKind; }
    void setHelpRequestKind(std::uint8_t kind) { m_helpRequestKind = kind; }

protected:
    const char* getDumpKind() const override { return "SpecialEventHelpRequestCheckConnect"; }

private:
    SpecialEventHelpRequestCheckConnect() = default;

    std::uint32_t m_organizerAvatarId { 0 };
    std::uint8_t m_helpRequestKind { 0 };
};

// The success and failure requests name the request's room.
class SpecialEventHelpRequestRoomConnect : public SpecialEventHelpRequestConnectBase {
public:
    VariantMap makePostData() override;

    const std::string& getRoomName() const { return m_roomName; }
    void setRoomName(std::string roomName) { m_roomName = std::move(roomName); }

protected:
    SpecialEventHelpRequestRoomConnect() = default;

private:
    std::string m_roomName;
};

class SpecialEventHelpRequestSuccessConnect final : public SpecialEventHelpRequestRoomConnect {
public:
    static constexpr const char* kPath = "special_event/raid/success_help_request.php";
    static constexpr std::array<Field, 1> kAnswerFields { kReplaced };
    static SpecialEventHelpRequestSuccessConnect* create();
    bool init() override { return initPath(kPath, kAnswerFields); }

protected:
    const char* getDumpKind() const override { return "SpecialEventHelpRequestSuccessConnect"; }

private:
    SpecialEventHelpRequestSuccessConnect() = default;
};

class SpecialEventHelpRequestFailureConnect final : public SpecialEventHelpRequestRoomConnect {
public:
    static constexpr const char* kPath = "special_event/raid/failure_help_request.php";
    static constexpr std::array<Field, 1> kAnswerFields { kReplaced };
    static SpecialEventHelpRequestFailureConnect* create();
    bool init() override { return initPath(kPath, kAnswerFields); }

protected:
    const char* getDumpKind() const override { return "SpecialEventHelpRequestFailureConnect"; }

private:
    SpecialEventHelpRequestFailureConnect() = default;
};
