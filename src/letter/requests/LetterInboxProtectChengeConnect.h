#pragma once

// Protects an unprotected received letter, or releases a protected one
// ("letter/letter_inbox_protect_change.php", its "u_id"): the server
// toggles; the answer's inbox replaces the stored one.
//
// Threads: main thread only.

#include "letter/requests/LetterInboxConnectBase.h"

#include <cstdint>

class LetterInboxProtectChengeConnect final : public LetterInboxConnectBase {
public:
    static constexpr const char* kPath = "letter/letter_inbox_protect_change.php";

    static LetterInboxProtectChengeConnect* create();
    bool init() override;

    VariantMap makePostData() override;

    std::uint32_t getUid() const { return m_uid; }
    void setUid(std::uint32_t uid) { m_uid = uid; }

protected:
    const char* getDumpKind() const override { return "LetterInboxProtectChengeConnect"; }

private:
    LetterInboxProtectChengeConnect() = default;

    std::uint32_t m_uid { 0 };
};
