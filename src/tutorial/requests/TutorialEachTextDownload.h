#pragma once

// "tutorial/text/tutorial_text_download.php": the guide's texts of one
// feature tour, named by its 64-bit flag, stored in TutorialTextManager
// before the success callback runs. Flag 0, or a flag the server answered
// no texts for (in this request's life), asks nothing: the success callback
// runs on the next frame. Errors go through the request base's popup.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <cstdint>
#include <functional>
#include <set>

class TutorialEachTextDownload final : public ConnectBase {
public:
    static constexpr const char* kPath = "tutorial/text/tutorial_text_download.php";
    // The kind the server reads: 1 for the feature tours.
    static constexpr int kTutorialKind = 1;

    ENGINE_CREATE_FUNC(TutorialEachTextDownload)

    bool init() override;
    void connect() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    std::uint64_t getTutorialFlg() const { return m_tutorialFlg; }
    void setTutorialFlg(std::uint64_t flag) { m_tutorialFlg = flag; }
    const std::function<void()>& getOnSuccessCallback() const { return m_onSuccess; }
    void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }

private:
    TutorialEachTextDownload() = default;
    const char* getDumpKind() const override { return "TutorialEachTextDownload"; }
    void succeed();

    std::uint64_t m_tutorialFlg { 0 };
    std::set<std::uint64_t> m_withoutTexts;
    std::function<void()> m_onSuccess;
};
