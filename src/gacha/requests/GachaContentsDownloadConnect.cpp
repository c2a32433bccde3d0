/*
 * Requests one gacha's contents list and writes it to that gacha's contents file. The id is
 * flipped only in the parameters: the file goes by the plain m_gachaId.
 */
#include "gacha/requests/GachaContentsDownloadConnect.h"

#include "gacha/data/GachaData.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

bool GachaContentsDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap GachaContentsDownloadConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    if (m_contentsType == kEventContentsType) {
        // The XOR turns bit 30 over: id 5 travels as 1073741829 (0x40000005).
        params["gacha_id"] = m_gachaId ^ kEventIdBit;
        params["event_flg"] = 1;
    } else {
        params["gacha_id"] = m_gachaId;
    }
    return params;
}

void GachaContentsDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    const VariantMap* contents = ServerResponse::findMap(answer, "gacha_contents");
    if (!contents || contents->empty())
        return;
    FileAsync::getInstance()->writeValueMap(
        GachaData::getFilePathGachaList(static_cast<std::uint32_t>(m_gachaId)), *contents, true);
}
