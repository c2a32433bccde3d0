#pragma once

// The battle event bus: one emitter per channel bit and subject id (0 being
// the whole channel, a side's common channel for the subject channels).
// Channels: 1 the battle connection, 2 the scene, 4 the controller, 8 the
// energy panel, speed menu and combo staging, 16 the character layer and the
// layer managers, 32 the avatars, 64 the enemies, 128 the battle world.
//
// Threads: main thread only.

#include "core/MyEmitter.h"
#include "core/Variant.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

class BattleRootEmitter final {
public:
    static constexpr std::uint16_t kFilterAvatar = 32;
    static constexpr std::uint16_t kFilterEnemy = 64;

    // Created on first use.
    static BattleRootEmitter* getInstance();
    // Drops every emitter; their listeners forget them.
    static void delInstance();

    // The emitter of that channel bit and subject id, made when missing.
    MyEmitter* getEmitter(std::uint16_t filter, std::uint32_t subjectId);
    // To the existing emitter of each bit of mask, bit 15 first, under that
    // subject id; a bit without emitter is skipped.
    void emitListener(const std::string& name, const VariantMap& payload, std::uint16_t mask, std::uint32_t subjectId);
    void emitListener(const std::string& name, std::uint16_t mask, std::uint32_t subjectId);

    // 32 for side 1 (avatars), 64 for any other.
    static std::uint16_t getThemselvesFilter(std::uint8_t themselves);

private:
    class ChannelEmitter;

    BattleRootEmitter() = default;

    std::map<std::pair<std::uint16_t, std::uint32_t>, std::unique_ptr<ChannelEmitter>> m_emitters;
};
