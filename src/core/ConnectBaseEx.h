#pragma once

// A ready-made request whose parameters and success handler come from
// outside: the flag map with no flag set, the post data laid over it, and the
// success callback given the answer.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

class ConnectBaseEx : public ConnectBase {
public:
    ENGINE_CREATE_FUNC(ConnectBaseEx)

    void setUrl(const std::string& url) { m_url = url; }

    VariantMap makePostData() override;
    // Without a success callback a successful answer only runs the finished callback.
    void onConnectSuccess(VariantMap& answer) override;

    const VariantMap& getMakePostData() const { return m_postData; }
    void setMakePostData(const VariantMap& postData) { m_postData = postData; }
    const std::function<void(VariantMap&)>& getOnSuccessFinishedUpdate() const { return m_onSuccess; }
    void setOnSuccessFinishedUpdate(std::function<void(VariantMap&)> callback) { m_onSuccess = std::move(callback); }

protected:
    ConnectBaseEx() = default;
    const char* getDumpKind() const override { return "ConnectBaseEx"; }

private:
    VariantMap m_postData;
    std::function<void(VariantMap&)> m_onSuccess;
};
