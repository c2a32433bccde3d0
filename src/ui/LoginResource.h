#pragma once

// The resource step of the login sequence as a section of its progress
// screen: the login list, then the download, reported to the gauge. Every
// error first runs the error callback, then asks whether to reconnect: yes
// repeats the failed step, no returns to the title.
//
// Threads: main thread only.

#include "data/ResourceDownload.h"
#include "data/ResourceList.h"
#include "data/WaitDownloadModel.h"

#include <cstdint>
#include <functional>
#include <memory>

class LoginResource : public WaitDownloadModel, public ResourceList, public ResourceDownload {
public:
    // Counted for a non-empty delete list in getResourceSize.
    static constexpr int kDeleteListSize = 5;

    ENGINE_CREATE_FUNC(LoginResource)

    void listLoad();
    void download();
    // Starts the download again from a fresh copy of the pending list.
    void retrySection();
    int getResourceSize();

    void onProcess(float fraction) override;
    void onProcessFile(const std::string& text) override;
    void onErrorResourceList(std::int16_t code) override;
    void onFinishedResourceList() override;
    void onErrorResourceDownload(std::int16_t code) override;
    void onFinishedResourceDownload() override;

    virtual const std::function<void()>& getCallbackErr() const { return m_error; }
    virtual void setCallbackErr(std::function<void()> callback) { m_error = std::move(callback); }
    virtual const std::function<void()>& getOnDownloadSuccess() const { return m_downloadSuccess; }
    virtual void setOnDownloadSuccess(std::function<void()> callback) { m_downloadSuccess = std::move(callback); }
    virtual const std::function<void()>& getOnResourceListSuccess() const { return m_listSuccess; }
    virtual void setOnResourceListSuccess(std::function<void()> callback) { m_listSuccess = std::move(callback); }

protected:
    LoginResource() = default;
    ~LoginResource() override { *m_self = nullptr; }
    const char* getDumpKind() const override { return "LoginResource"; }

private:
    void askRetry(void (*retry)(LoginResource&));

    std::function<void()> m_error;
    std::function<void()> m_downloadSuccess;
    std::function<void()> m_listSuccess;
    // The question outlives this step when the screen goes first.
    std::shared_ptr<LoginResource*> m_self { std::make_shared<LoginResource*>(this) };
};
