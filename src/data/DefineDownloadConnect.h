#pragma once

// The constant download as a request node: the screen adds the node to its
// tree, names the kinds (setDefineKind) and connects; the success callback
// runs once the answer was applied. The node leaves its parent when the
// request ends.
//
// The answer is judged as DefineDownload::checkReturnData judges it (the
// common checks react to maintenance and the like first); a refused answer
// gets the error popup with a retry and no success callback.
//
// Threads: main thread only.

#include "core/ConnectBase.h"
#include "data/DefineDownload.h"

#include <functional>
#include <vector>

class DefineDownloadConnect : public ConnectBase, public DefineDownload {
public:
    ENGINE_CREATE_FUNC(DefineDownloadConnect)
    bool init() override;

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    bool successCheck(std::int16_t code) override;

    void onErrorDefine(std::int16_t& /*code*/) override { }
    void onFinishedDefine() override { }
    virtual const std::function<void()>& getCallbackSuccess() const { return m_callbackSuccess; }
    virtual void setCallbackSuccess(std::function<void()> callback) { m_callbackSuccess = std::move(callback); }

    void setDefineKind(DefineKind kind) { m_kinds.push_back(kind); }

protected:
    DefineDownloadConnect() = default;
    const char* getDumpKind() const override { return "DefineDownloadConnect"; }

private:
    std::vector<DefineKind> m_kinds;
    std::function<void()> m_callbackSuccess;
};
