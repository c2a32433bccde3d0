/*
 * Reads one official chat from its server entry into plain fields that do not change afterwards.
 * The period is converted from Japan time once, in init(), so the getters only hand out finished
 * values.
 */
#include "room/data/ChatOfficialBase.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "core/Str.h"

namespace {

// Keeps the low eight bits of the number: 3 stays 3, while 256 becomes 0. A missing key reads 0.
std::uint8_t readByte(const VariantMap& entry, const char* key)
{
    return static_cast<std::uint8_t>(ServerResponse::getIVal(entry, key, 0));
}

} // namespace

ChatOfficialBase* ChatOfficialBase::create(const VariantMap& entry)
{
    auto* official = new ChatOfficialBase();
    // A failed init() gives the caller no object, which is why setList() tests the result.
    return engine::autoreleaseIfInitialised(official, official->init(entry));
}

bool ChatOfficialBase::init(const VariantMap& entry)
{
    if (!Node::init())
        return false;
    m_chatOfficialId = static_cast<std::uint32_t>(ServerResponse::getIVal(entry, "chat_official_id", 0));
    m_name = ServerResponse::getString(entry, "name", "");
    m_title = Str::withLineBreaks(ServerResponse::getString(entry, "title", ""));
    m_detail = Str::withLineBreaks(ServerResponse::getString(entry, "detail", ""));
    m_iconImgPath = ServerResponse::getString(entry, "icon_img_path", "");
    m_imgPostFlg = readByte(entry, "img_post_flg");
    m_imgPostCnt = readByte(entry, "img_post_cnt");
    m_startDate = DateTime::toUnixTime(ServerResponse::getString(entry, "start_date", ""), DateTime::TimeDiff::Japan);
    m_endDate = DateTime::toUnixTime(ServerResponse::getString(entry, "end_date", ""), DateTime::TimeDiff::Japan);
    return true;
}
