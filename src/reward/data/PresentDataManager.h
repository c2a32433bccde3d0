#pragma once

// The present boxes: the own box ("user_present", its receipt log
// "user_present_logs") and the box shared with the partner
// ("user_partner_present", "user_partner_present_logs"), each manager a node
// holding the two tables (PresentData) as children. The server's answers
// replace the tables whole. Beside them, the number of presents waiting in
// the own box, kept in the value map "PCDa.plist" as {"present_cnt": decimal
// text} for the lobby's and the footer's badges, and the last accept's
// result "PRDa.plist" as the answer gave it.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>

class PresentData;

namespace engine {
class Sprite;
}

class PresentDataManagerBase : public engine::Node {
public:
    static constexpr const char* kResultFile = "PRDa.plist";

    virtual bool init(const std::string& presentTable, const std::string& logsTable);
    // Drops the records and empties the caches of both tables.
    virtual void cacheClear();
    virtual PresentData* getPresentData() const { return m_presents; }
    virtual PresentData* getPresentLogsData() const { return m_logs; }

    static bool writeResultPresentData(const VariantMap& result);
    static VariantMap readResultPresentData();

protected:
    PresentDataManagerBase() = default;
    using engine::Node::init;

private:
    PresentData* m_presents { nullptr };
    PresentData* m_logs { nullptr };
};

class PresentDataManager final : public PresentDataManagerBase {
public:
    static constexpr const char* kUserPresentTableName = "user_present";
    static constexpr const char* kUserPresentLogsTableName = "user_present_logs";
    static constexpr const char* kPresentCntFile = "PCDa.plist";

    // Stores the row count of the box in "PCDa.plist".
    static PresentDataManager* create();
    bool init(const std::string& presentTable, const std::string& logsTable) override;
    // The base's, then the fresh row count stored.
    void cacheClear() override;

    static bool writePresentData(const VariantMap& presents);
    static bool writePresentLogsData(const VariantMap& logs);
    // True when the store took the map.
    static bool writePresentCnt(std::uint32_t count);
    // The stored count; 0 when nothing is stored.
    static std::uint32_t readPresentCnt();
    // The stored count on "Parts/General/IconInfo.png"; null at 0.
    static engine::Sprite* createPresentCntIcon();

protected:
    const char* getDumpKind() const override { return "PresentDataManager"; }

private:
    PresentDataManager() = default;
    using PresentDataManagerBase::init;
    void storeCount();
};

class PartnerPresentDataManager final : public PresentDataManagerBase {
public:
    static constexpr const char* kUserPartnerPresentTableName = "user_partner_present";
    static constexpr const char* kUserPartnerPresentLogsTableName = "user_partner_present_logs";

    static PartnerPresentDataManager* create();

    static bool writePresentData(const VariantMap& presents);
    static bool writePresentLogsData(const VariantMap& logs);

protected:
    const char* getDumpKind() const override { return "PartnerPresentDataManager"; }

private:
    PartnerPresentDataManager() = default;
};
