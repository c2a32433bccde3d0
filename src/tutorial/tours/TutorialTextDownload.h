#pragma once

// "tutorial/text/tutorial_text_download.php": the guide's texts of one
// tutorial, named by its 64-bit flag (a beginning step's id, or a feature
// tour's flag), stored in TutorialTextManager before the success callback
// runs. Flag 0, or a flag the server answered no texts for (in this
// request's life), asks nothing: the success callback runs on the next
// frame. Errors go through the request base's popup. The kinds differ in
// the number the server reads and where the texts go.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <cstdint>
#include <functional>
#include <set>

class TutorialTextDownload : public ConnectBase {
public:
    static constexpr const char* kPath = "tutorial/text/tutorial_text_download.php";

    bool init() override;
    void connect() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    std::uint64_t getTutorialFlg() const { return m_tutorialFlg; }
    void setTutorialFlg(std::uint64_t flag) { m_tutorialFlg = flag; }
    const std::function<void()>& getOnSuccessCallback() const { return m_onSuccess; }
    void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }

protected:
    explicit TutorialTextDownload(int tutorialKind)
        : m_tutorialKind(tutorialKind)
    {
    }
    virtual void writeTextData(const VariantMap& texts) = 0;

private:
    void succeed();

    const int m_tutorialKind;
    std::uint64_t m_tutorialFlg { 0 };
    std::set<std::uint64_t> m_withoutTexts;
    std::function<void()> m_onSuccess;
};

// The beginning tutorial's texts, by step id.
class TutorialBeginTextDownload final : public TutorialTextDownload {
public:
    // The kind the server reads: 0 for the beginning tutorial.
    static constexpr int kTutorialKind = 0;

    ENGINE_CREATE_FUNC(TutorialBeginTextDownload)

private:
    TutorialBeginTextDownload()
        : TutorialTextDownload(kTutorialKind)
    {
    }
    const char* getDumpKind() const override { return "TutorialBeginTextDownload"; }
    void writeTextData(const VariantMap& texts) override;
};
