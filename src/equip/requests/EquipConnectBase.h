#pragma once

// What the "equip/" requests share: the avatar whose records an answer
// updates (recorded when the request is made, for the requests that name
// it so) and the name refusal's popup. Each request names its answer's fields in the order they land
// (kAnswerFields) and writes them through their owners' writers
// (core/AnswerFieldRegistry): a section the answer lacks, or that is no
// map, leaves its store as it was, as an empty map would wipe what the
// player has. Nothing is written before the answer.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"

#include <cstdint>
#include <string>

class EquipConnectBase : public ConnectBase {
public:
    std::uint32_t getAvatarId() const { return m_avatarId; }
    void setAvatarId(std::uint32_t avatarId) { m_avatarId = avatarId; }

    // What the requests' field lists are made of; each request's header
    // includes the owners of the names its list holds.
    using Field = AnswerFieldRegistry::Field;

protected:
    EquipConnectBase() = default;
    const char* getDumpKind() const override { return "EquipConnectBase"; }
    // ConnectBase::init, the endpoint, and the avatar in use when recordAvatar.
    bool initPath(const char* path, bool recordAvatar);
    // The answer's sections are written; the screen redraws in the finished callback.
    void onConnectSuccess(VariantMap& answer) final;
    virtual void writeAnswer(const VariantMap& answer) = 0;

    static std::string decimal(std::uint32_t value) { return std::to_string(value); }
    // A rename's failure: a name the server refused (empty, of the wrong
    // length, a forbidden word) leaves with the waiting layer and shows the
    // input-error popup with the field's limits; any other failure takes the
    // common path with its retry.
    void onNameRefused(std::int16_t code, const char* label, std::uint8_t least, std::uint8_t most);

    std::uint32_t m_avatarId { 0 };
};
