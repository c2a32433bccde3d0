/*
 * Turns load requests into steps through a history list, with m_current as the index of the page
 * shown. New addresses pass through navigate and its hook, while reload, goBack and goForward skip
 * the hook. They all log a record and meet in startLoading, whose scheduled finish stopLoading and
 * failLoading call off.
 */
#include "engine/ui/WebView.h"

#include "engine/DumpLine.h"

namespace engine::ui {

namespace {
const char* const kFinishKey = "webView.finish";
}

bool WebView::init()
{
    return Widget::init();
}

std::string WebView::getCurrentURL() const
{
    return m_history.empty() ? std::string() : m_history[m_current];
}

bool WebView::navigate(const std::string& url, LoadKind kind)
{
    RefPtr<WebView> keep(this);
    bool allowed = true;
    if (m_shouldStart) {
        // Runs a copy, since the hook may install another one and so destroy the function being
        // executed.
        ShouldStartLoading hook = m_shouldStart;
        allowed = hook(this, url);
    }
    m_records.push_back({ url, kind, !allowed });
    if (!allowed)
        return false;
    // From [a, b, c] with m_current 1, opening d gives [a, b, d] and m_current 2. An empty history
    // is left out because resizing it to m_current + 1 would add a blank entry.
    if (!m_history.empty())
        m_history.resize(m_current + 1);
    m_history.push_back(url);
    m_current = m_history.size() - 1;
    startLoading();
    return true;
}

void WebView::startLoading()
{
    m_loading = true;
    scheduleOnce(
        [this](float) {
            // Cleared before the callback, which may then start another load without having its
            // flag reset afterwards.
            m_loading = false;
            if (m_didFinish) {
                RefPtr<WebView> keep(this);
                LoadingCallback callback = m_didFinish;
                callback(this, getCurrentURL());
            }
        },
        0, kFinishKey);
}

void WebView::loadURL(const std::string& url)
{
    navigate(url, LoadKind::Load);
}

bool WebView::followLink(const std::string& url)
{
    return navigate(url, LoadKind::Link);
}

void WebView::reload()
{
    if (m_history.empty())
        return;
    m_records.push_back({ getCurrentURL(), LoadKind::Reload, false });
    startLoading();
}

void WebView::stopLoading()
{
    unschedule(kFinishKey);
    m_loading = false;
}

void WebView::failLoading()
{
    if (!m_loading)
        return;
    // Comes before the callback so that the finish cannot follow the failure, and a load started
    // by the callback is not cancelled.
    stopLoading();
    if (m_didFail) {
        RefPtr<WebView> keep(this);
        LoadingCallback callback = m_didFail;
        callback(this, getCurrentURL());
    }
}

void WebView::goBack()
{
    if (!canGoBack())
        return;
    --m_current;
    m_records.push_back({ getCurrentURL(), LoadKind::Back, false });
    startLoading();
}

void WebView::goForward()
{
    if (!canGoForward())
        return;
    ++m_current;
    m_records.push_back({ getCurrentURL(), LoadKind::Forward, false });
    startLoading();
}

void WebView::describe(DumpLine& line) const
{
    Widget::describe(line);
    line.add("url", getCurrentURL());
    line.add("history", static_cast<int>(m_history.size()));
}

} // namespace engine::ui
