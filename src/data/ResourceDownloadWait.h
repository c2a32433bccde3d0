#pragma once

// The resource list and the resource download as sections of the download
// progress screen: each reports its progress to the gauge, and its end or
// its error (with the code) to its owner's callbacks.
//
// Threads: main thread only.

#include "data/ResourceDownload.h"
#include "data/ResourceList.h"
#include "data/WaitDownloadModel.h"

#include <cstdint>
#include <functional>

class ResourceDownloadWait : public WaitDownloadModel, public ResourceDownload {
public:
    ENGINE_CREATE_FUNC(ResourceDownloadWait)

    void onErrorResourceDownload(std::int16_t code) override;
    void onFinishedResourceDownload() override;
    void onProcess(float fraction) override;

    virtual const std::function<void(std::int16_t)>& getCallbackError() const { return m_error; }
    virtual void setCallbackError(std::function<void(std::int16_t)> callback) { m_error = std::move(callback); }
    virtual const std::function<void()>& getCallbackFinish() const { return m_finish; }
    virtual void setCallbackFinish(std::function<void()> callback) { m_finish = std::move(callback); }

protected:
    ResourceDownloadWait() = default;
    const char* getDumpKind() const override { return "ResourceDownloadWait"; }

private:
    std::function<void(std::int16_t)> m_error;
    std::function<void()> m_finish;
};

// Reports 0.5 before the login list, and before each kind's request the
// current position over the position of the largest kind in the list. That
// ratio is kept below 1 (the largest kind need not be the last, and may be
// the first): a list still being fetched never counts as complete.
class ResourceListWait : public ResourceList, public WaitDownloadModel {
public:
    static constexpr float kLoginFraction = 0.5f;
    static constexpr float kMaxRunningFraction = 0.99f;

    ENGINE_CREATE_FUNC(ResourceListWait)

    using ResourceList::startResourceList;
    void startResourceList() override;
    void startResourceListLogin() override;
    void onErrorResourceList(std::int16_t code) override;
    void onFinishedResourceList() override;

    virtual const std::function<void(std::int16_t)>& getCallbackError() const { return m_error; }
    virtual void setCallbackError(std::function<void(std::int16_t)> callback) { m_error = std::move(callback); }
    virtual const std::function<void()>& getCallbackFinish() const { return m_finish; }
    virtual void setCallbackFinish(std::function<void()> callback) { m_finish = std::move(callback); }

protected:
    ResourceListWait() = default;
    const char* getDumpKind() const override { return "ResourceListWait"; }

private:
    std::function<void(std::int16_t)> m_error;
    std::function<void()> m_finish;
};
