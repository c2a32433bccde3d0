#pragma once

// The caution texts under the gacha lists and the contents lists, by gacha
// kind ("GaChComm.plist", a row of simple_table). Entry 0 of each map is the
// text of the kinds without one of their own.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <string>

class GachaCommonData final : public engine::Node {
public:
    static constexpr const char* kFileName = "GaChComm.plist";

    using TextMap = std::map<std::uint8_t, std::string>;

    static GachaCommonData* createWithFile();
    static GachaCommonData* create(const VariantMap& map);
    // Stores the map unless it holds "chk_ok" (the stored copy is current).
    static void writeFile(const VariantMap& map);

    std::string getCautionTitle(std::uint8_t kind) const { return textOf(m_cautionTitle, kind); }
    std::string getCautionMsg(std::uint8_t kind) const { return textOf(m_cautionMsg, kind); }
    std::string getContentCautionMsg(std::uint8_t kind) const { return textOf(m_contentCautionMsg, kind); }
    std::string getContentCautionTitle(std::uint8_t kind) const { return textOf(m_contentCautionTitle, kind); }
    const TextMap& getCautionTitle() const { return m_cautionTitle; }
    void setCautionTitle(const TextMap& texts) { m_cautionTitle = texts; }
    const TextMap& getCautionMsg() const { return m_cautionMsg; }
    void setCautionMsg(const TextMap& texts) { m_cautionMsg = texts; }
    const TextMap& getContentCautionMsg() const { return m_contentCautionMsg; }
    void setContentCautionMsg(const TextMap& texts) { m_contentCautionMsg = texts; }
    const TextMap& getContentCautionTitle() const { return m_contentCautionTitle; }
    void setContentCautionTitle(const TextMap& texts) { m_contentCautionTitle = texts; }

private:
    GachaCommonData() = default;
    const char* getDumpKind() const override { return "GachaCommonData"; }
    using engine::Node::init;
    bool init(const VariantMap& map);
    static std::string textOf(const TextMap& texts, std::uint8_t kind);

    TextMap m_cautionTitle;
    TextMap m_cautionMsg;
    TextMap m_contentCautionMsg;
    TextMap m_contentCautionTitle;
};
