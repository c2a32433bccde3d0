/*
 * Sends a tips request built from the view data and the kind, then turns the answer into a list of
 * tips and the downloads their images need. On success the fields are written and the wait layer
 * goes first; the success callback runs at once when no image is missing, otherwise when the image
 * loading reports back.
 */
#include "data/requests/TipsConnect.h"

#include "core/Connect.h"
#include "core/File.h"
#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "data/ResourceSimple.h"

bool TipsConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap TipsConnect::makePostData()
{
    VariantMap params = ServerRequest::getRequestFlg(ServerRequest::kFlgNotVersionCheck);
    params["view_data"] = m_viewData;
    params["kind"] = m_kind;
    return params;
}

void TipsConnect::onConnectSuccess(VariantMap& answer)
{
    m_downloads.clear();
    const VariantMap tips = ServerResponse::getMap(answer, "tips_data_new");
    // Keys must run without a gap: with "0", "1" and "3" present, two tips are kept.
    for (int n = 0; n < kMaxTips; ++n) {
        const auto found = tips.find(std::to_string(n));
        if (found == tips.end())
            break;
        const VariantMap tip = ServerResponse::getMap(found->second);
        m_downloads.push_back(TipsDownload { ServerResponse::getString(tip, "title", ""),
            ServerResponse::getString(tip, "message", ""), ServerResponse::getIVal(tip, "img_id", 0),
            ServerResponse::getIVal(tip, "info_id", 0), ServerResponse::getIVal(tip, "kind", 0) });
    }
    std::vector<ResourceSimple::Item> images;
    for (const TipsDownload& tip : m_downloads) {
        // An image id of 0 means the tip has no picture, so nothing is queued for it.
        if (tip.imageId == 0 || File::fileExistsLocal("Parts/Tips/" + std::to_string(tip.imageId) + ".png"))
            continue;
        const std::string path = "img/tips/" + std::to_string(tip.imageId) + ".png";
        images.emplace_back(Connect::getBaseUrl(Connect::kDomainApi) + path, path);
    }
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
    if (images.empty()) {
        succeed();
        return;
    }
    ResourceSimple::getInstance()->loadSetAsync(this, images, [this] { succeed(); });
}

void TipsConnect::succeed()
{
    // The local copy keeps the function alive while it runs, even if it replaces the member or
    // releases this request.
    const std::function<void()> success = m_onSuccess;
    if (success)
        success();
}

void TipsConnect::onConnectErr(std::int16_t)
{
    removeWaitLayer();
    const std::function<void()> error = m_onErrCallback;
    if (error)
        error();
}
