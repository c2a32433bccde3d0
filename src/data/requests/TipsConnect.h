#pragma once

// "tips/tips_data_download.php": the tips a download screen shows. Posts the
// kind and the player's view data; reads "tips_data_new" ("0", "1", ... up
// to the first missing key, at most 128), applies "tips_data_reset" to the
// view table, and fetches each tip image that the package lacks
// ("Parts/Tips/<id>.png") from the API host's "img/tips/<id>.png" into the
// writable directory before the success callback runs (also when an image
// failed). Any error runs the error callback instead of a popup: the screen
// goes on without tips.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "data/DataAnswerFields.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class TipsConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "tips/tips_data_download.php";
    static constexpr int kMaxTips = 128;
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { DataAnswerFields::kTipsReset };

    struct TipsDownload {
        std::string title;
        std::string message;
        int imageId { 0 };
        int infoId { 0 };
        int kind { 0 };
    };

    ENGINE_CREATE_FUNC(TipsConnect)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    void onConnectErr(std::int16_t code) override;
    bool successCheck(std::int16_t code) override { return code == 1; }

    virtual const VariantMap& getViewData() const { return m_viewData; }
    virtual void setViewData(const VariantMap& viewData) { m_viewData = viewData; }
    virtual int getKind() const { return m_kind; }
    virtual void setKind(int kind) { m_kind = kind; }
    virtual const std::vector<TipsDownload>& getDownloadVecror() const { return m_downloads; }
    virtual void setDownloadVecror(const std::vector<TipsDownload>& downloads) { m_downloads = downloads; }
    virtual const std::function<void()>& getOnSuccessCallback() const { return m_onSuccess; }
    virtual void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }
    virtual const std::function<void()>& getOnErrCallback() const { return m_onErrCallback; }
    virtual void setOnErrCallback(std::function<void()> callback) { m_onErrCallback = std::move(callback); }
    virtual const std::vector<std::string>& getResourcePath() const { return m_resourcePaths; }
    virtual void setResourcePath(const std::vector<std::string>& paths) { m_resourcePaths = paths; }

private:
    TipsConnect() = default;
    const char* getDumpKind() const override { return "TipsConnect"; }
    void succeed();

    VariantMap m_viewData;
    int m_kind { 0 };
    std::vector<TipsDownload> m_downloads;
    std::vector<std::string> m_resourcePaths;
    std::function<void()> m_onSuccess;
    std::function<void()> m_onErrCallback;
};
