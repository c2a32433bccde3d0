#pragma once

// The common base of everything that fights in a quest battle. Built so far:
// its side and id, which the subclasses answer, and its events on the
// battle bus, each carrying "subject_id".
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>

class BattleSubject : public virtual engine::Node {
public:
    // 1 the avatar side, 2 the enemy side.
    virtual std::uint8_t getThemselves() { return 0; }
    virtual std::uint32_t getSubjectId() { return 0; }

    // Writes "subject_id" ("%d" of the id) into the payload, then emits.
    void emitListenerWhole(const std::string& name, VariantMap payload, std::uint16_t filter, std::uint32_t id);
    void emitListenerWhole(const std::string& name, std::uint16_t filter, std::uint32_t id);
    // On the side's channel, to subject id.
    void emitListenerAlly(const std::string& name, VariantMap payload, std::uint32_t id);
    // To this subject's own listeners.
    void emitListenerMyself(const std::string& name, VariantMap payload = {});
    // To every listener of the side.
    void emitListenerAllAlly(const std::string& name, VariantMap payload = {});

protected:
    BattleSubject() = default;
};
