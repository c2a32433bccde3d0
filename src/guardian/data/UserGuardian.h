#pragma once

// One owned guardian, so far the least the walking rooms need: the fields
// that name it and draw its figure, filled from a guardian value map (a
// table row or a peer's "guardian_data"). A missing or malformed key reads
// 0 or empty.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>

class GuardianAnim;

class UserGuardian final : public engine::Node {
public:
    // An empty record, initialised and autoreleased.
    static UserGuardian* create();

    void setData(const VariantMap& map);
    // The guardian's figure at the scale; null when its tribe's motion file
    // is not on the device.
    GuardianAnim* createAnim(float scale) const;

    std::uint32_t getUId() const { return m_uId; }
    std::uint32_t getGuardianId() const { return m_guardianId; }
    std::uint32_t getImgId() const { return m_imgId; }
    std::uint8_t getTribeId() const { return m_tribeId; }
    const std::string& getGuardianName() const { return m_name; }
    std::uint8_t getLv() const { return m_lv; }
    std::uint8_t getMainFlg() const { return m_mainFlg; }

private:
    UserGuardian() = default;
    const char* getDumpKind() const override { return "UserGuardian"; }

    std::uint32_t m_uId { 0 };
    std::uint32_t m_guardianId { 0 };
    std::uint32_t m_imgId { 0 };
    std::uint8_t m_tribeId { 0 };
    std::string m_name;
    std::uint8_t m_lv { 0 };
    std::uint8_t m_mainFlg { 0 };
};
