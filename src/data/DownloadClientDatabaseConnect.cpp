#include "data/DownloadClientDatabaseConnect.h"

#include "core/File.h"
#include "data/DownloadCreateFileConnect.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cstdio>

bool DownloadClientDatabaseConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    m_tableList.clear();
    return true;
}

VariantMap DownloadClientDatabaseConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    std::string joined;
    for (const std::string& name : m_tableList) {
        if (!joined.empty())
            joined += ',';
        joined += name;
    }
    params["table_list"] = Variant(joined);
    return params;
}

void DownloadClientDatabaseConnect::onConnectSuccess(VariantMap& answer)
{
    const auto found = answer.find("table_data");
    if (found != answer.end() && found->second.isMap()) {
        for (const auto& [name, sql] : found->second.getMap()) {
            const bool asked = std::find(m_tableList.begin(), m_tableList.end(), name) != m_tableList.end();
            if (!asked || !sql.isString() || !DownloadCreateFileConnect::isSafeTableName(name)) {
                std::fprintf(stderr, "table download: entry skipped (not asked, unsafe name or no text)\n");
                continue;
            }
            const std::string& text = sql.getString();
            File::writeBinary(DownloadCreateFileConnect::getSqlPath(name), text.data(), 1, text.size(), "wb");
        }
    }
    if (m_onSuccess)
        m_onSuccess();
    runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::RemoveSelf::create()));
}
