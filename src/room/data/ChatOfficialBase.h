#pragma once

// One official chat of the login chat download ("chat_official_data"): its
// id (the parent id of its room), names, icon, whether and how often a day
// avatar pictures may be posted, and its period. The title and detail show
// every "\n" the server writes (backslash, n) as a line break.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>

class ChatOfficialBase : public engine::Node {
public:
    static ChatOfficialBase* create(const VariantMap& entry);

    using Node::init;
    virtual bool init(const VariantMap& entry);
    virtual std::uint32_t getChatOfficialId() const { return m_chatOfficialId; }
    virtual const std::string& getTitle() const { return m_title; }
    virtual const std::string& getDetail() const { return m_detail; }
    virtual const std::string& getIconImgPath() const { return m_iconImgPath; }
    virtual std::uint8_t getImgPostFlg() const { return m_imgPostFlg; }
    virtual std::uint8_t getImgPostCnt() const { return m_imgPostCnt; }
    // Read as Japan time: 0 for "" or a text starting with "0", -1 unreadable.
    virtual std::int32_t getStartDate() const { return m_startDate; }
    virtual std::int32_t getEndDate() const { return m_endDate; }
    const std::string& getName() const { return m_name; }

protected:
    ChatOfficialBase() = default;
    const char* getDumpKind() const override { return "ChatOfficialBase"; }

private:
    std::uint32_t m_chatOfficialId { 0 };
    std::string m_name;
    std::string m_title;
    std::string m_detail;
    std::string m_iconImgPath;
    std::uint8_t m_imgPostFlg { 0 };
    std::uint8_t m_imgPostCnt { 0 };
    std::int32_t m_startDate { 0 };
    std::int32_t m_endDate { 0 };
};
