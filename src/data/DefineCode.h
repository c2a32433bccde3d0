#pragma once

// The result-code record (Part 2.105): the codes that server answers carry,
// as the server defines them (download kind "code"), 44 signed 16-bit fields
// named after their keys, in the server's field order. A value the server
// sends outside 16 bits keeps its low 16 bits (40000 reads -25536).

#include "data/DefineBase.h"

#include <cstdint>

struct DefineCode {
    std::int16_t DEF_RETURN_CODE_SUCCESS { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_USER_AGENT { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_NG_WORD { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_NONE_WORD { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_UNDER_WORD { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_OVER_WORD { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_USER_NOT_EXIST { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_PERIOD_END { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_FRIEND_MAX { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_MY_MAX { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_OPPONENT_MAX { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_APPLY_MAX { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_ALREADY_FRIEND { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_APPLYING { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_QUEST_END { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_UNAVAILABLE_WORD { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_BATTLE_PERIOD_END { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_QUEST_PERIOD_END { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_GUILD_REQUEST { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_GUILD_NOT_EXIST { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_GUILD_ALREADY_SUPPORT { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_MATCHING_NOT_FOUND_ROOM { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_MATCHING_UNREACHED { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_MATCHING_LOCKED { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_MATCHING_FULL { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_MATCHING_STARTED { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_MATCHING_NOT_MEET { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_PARTNER_REQUEST { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CONSENT { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CANCEL { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_PARTNER_ALREADY_PARTNER { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_PARTNER_INVESTMENT { 0 };
    std::int16_t DEF_RETURN_CODE_SETTLEMENT_TRANSACTION { 0 };
    std::int16_t DEF_RETURN_CODE_SETTLEMENT_RECEIPT { 0 };
    std::int16_t DEF_RETURN_CODE_SETTLEMENT_INI { 0 };
    std::int16_t DEF_RETURN_CODE_SETTLEMENT_LIMIT_OVER { 0 };
    std::int16_t DEF_RETURN_CODE_MAINTENANCE { 0 };
    std::int16_t DEF_RETURN_CODE_VERSION_UP { 0 };
    std::int16_t DEF_RETURN_CODE_BAN_USER { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_PASS_INPUT_NOT_ENOUGH { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_PASS_INPUT_OTHER { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_PASS_INPUT_ALL { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_MIGRATION_MISS { 0 };
    std::int16_t DEF_RETURN_CODE_ERROR_MIGRATION_LOCK { 0 };
};

class DefineCodeUtil final : public DefineBase<DefineCodeUtil, DefineCode> {
public:
    // Every field from ServerResponse::getIVal (contents, key, 0), low 16 bits kept.
    void setDefineContents(const VariantMap& contents) override;

private:
    friend class DefineBase<DefineCodeUtil, DefineCode>;
    DefineCodeUtil() = default;
};
