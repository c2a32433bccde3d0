#pragma once

// Marks a received letter read ("letter/letter_inbox_read_connect.php", its
// "u_id"); the answer's inbox replaces the stored one.
//
// Threads: main thread only.

#include "letter/requests/LetterInboxConnectBase.h"

#include <cstdint>

class LetterInboxReadConnect final : public LetterInboxConnectBase {
public:
    static constexpr const char* kPath = "letter/letter_inbox_read_connect.php";

    static LetterInboxReadConnect* create();
    bool init() override;

    VariantMap makePostData() override;

    std::uint32_t getUid() const { return m_uid; }
    void setUid(std::uint32_t uid) { m_uid = uid; }

protected:
    const char* getDumpKind() const override { return "LetterInboxReadConnect"; }

private:
    LetterInboxReadConnect() = default;

    std::uint32_t m_uid { 0 };
};
