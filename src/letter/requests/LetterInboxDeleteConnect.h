#pragma once

// Deletes received letters ("letter/letter_inbox_delete.php"):
// "delete_id_list" holds the ids in decimal joined by "," in list order
// (empty for an empty list); the answer's inbox replaces the stored one.
//
// Threads: main thread only.

#include "letter/requests/LetterInboxConnectBase.h"

#include <cstdint>
#include <vector>

class LetterInboxDeleteConnect final : public LetterInboxConnectBase {
public:
    static constexpr const char* kPath = "letter/letter_inbox_delete.php";

    static LetterInboxDeleteConnect* create();
    bool init() override;

    VariantMap makePostData() override;

    const std::vector<std::uint32_t>& getDeleteIdList() const { return m_deleteIdList; }
    void setDeleteIdList(const std::vector<std::uint32_t>& ids) { m_deleteIdList = ids; }

protected:
    const char* getDumpKind() const override { return "LetterInboxDeleteConnect"; }

private:
    LetterInboxDeleteConnect() = default;

    std::vector<std::uint32_t> m_deleteIdList;
};
