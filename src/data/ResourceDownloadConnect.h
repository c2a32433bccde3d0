#pragma once

// The resource download as a node: a modal waiting layer while it runs, and
// a success or an error callback at the end (the error's code is dropped).
// With the end-remove flag it leaves its parent after the success callback.
//
// Threads: main thread only.

#include "data/ResourceDownload.h"

#include "engine/Node.h"

#include <functional>

class ResourceDownloadConnect : public engine::Node, public ResourceDownload {
public:
    ENGINE_CREATE_FUNC(ResourceDownloadConnect)

    bool init() override;

    // Starts the download; the first call adds the waiting layer.
    void connect();

    void onErrorResourceDownload(std::int16_t code) override;
    void onFinishedResourceDownload() override;

    virtual const std::function<void()>& getSuccessCallback() const { return m_success; }
    virtual void setSuccessCallback(std::function<void()> callback) { m_success = std::move(callback); }
    virtual const std::function<void()>& getErrorCallback() const { return m_error; }
    virtual void setErrorCallback(std::function<void()> callback) { m_error = std::move(callback); }
    virtual bool getEndRemoveFlg() const { return m_endRemoveFlg; }
    virtual void setEndRemoveFlg(bool flag) { m_endRemoveFlg = flag; }

    engine::Node* getWaitLayer() const { return m_waitLayer; }

protected:
    ResourceDownloadConnect() = default;
    const char* getDumpKind() const override { return "ResourceDownloadConnect"; }

private:
    std::function<void()> m_success;
    std::function<void()> m_error;
    bool m_endRemoveFlg { false };
    engine::Node* m_waitLayer { nullptr };
};
