#pragma once

#include "engine/ui/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

// An embedded web page. Nothing is fetched here: the view records what it was
// asked to load (refused requests too, getLoadRecords), keeps a history, and
// answers the navigation hooks, so that game code and tests see what a page
// would do.
class WebView : public Widget {
public:
    enum class LoadKind { Load, Link, Back, Forward, Reload };
    struct LoadRecord {
        std::string url;
        LoadKind kind { LoadKind::Load };
        bool refused { false };
    };

    using ShouldStartLoading = std::function<bool(WebView* sender, const std::string& url)>;
    using LoadingCallback = std::function<void(WebView* sender, const std::string& url)>;

    ENGINE_CREATE_FUNC(WebView)

    // Every navigation (this, and followLink) first asks the should-start
    // hook; false refuses it and the history stays. One that goes ahead drops
    // the entries after the current one, appends the address, and finishes
    // on the next frame the view runs (the did-finish hook).
    void loadURL(const std::string& url);
    // The current page again.
    void reload();
    void stopLoading();
    bool canGoBack() const { return m_current > 0; }
    bool canGoForward() const { return m_current + 1 < m_history.size(); }
    // Through the history without asking the hook, as a browser does.
    void goBack();
    void goForward();
    // The page shown (or being loaded); empty before the first load.
    std::string getCurrentURL() const;
    bool isLoading() const { return m_loading; }

    void setOnShouldStartLoading(const ShouldStartLoading& hook) { m_shouldStart = hook; }
    void setOnDidFinishLoading(const LoadingCallback& callback) { m_didFinish = callback; }
    void setOnDidFailLoading(const LoadingCallback& callback) { m_didFail = callback; }
    void setScalesPageToFit(bool fit) { m_scalesPageToFit = fit; }
    bool isScalesPageToFit() const { return m_scalesPageToFit; }

    // Test and host seam: the page follows a link (goes through the hook).
    bool followLink(const std::string& url);
    // Test and host seam: the current load fails instead of finishing.
    void failLoading();

    const std::vector<LoadRecord>& getLoadRecords() const { return m_records; }
    const std::vector<std::string>& getHistory() const { return m_history; }

protected:
    WebView() = default;
    bool init() override;
    const char* getDumpKind() const override { return "WebView"; }
    void describe(DumpLine& line) const override;

private:
    bool navigate(const std::string& url, LoadKind kind);
    void startLoading();

    std::vector<std::string> m_history;
    std::size_t m_current { 0 };
    std::vector<LoadRecord> m_records;
    ShouldStartLoading m_shouldStart;
    LoadingCallback m_didFinish;
    LoadingCallback m_didFail;
    bool m_loading { false };
    bool m_scalesPageToFit { false };
};

} // namespace engine::ui
