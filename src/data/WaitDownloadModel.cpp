/*
 * Tracks download progress as a fraction and a section name, and runs a callback each time the
 * name is set. The waterfall model updates both as its steps end. Its lambdas hold only a weak
 * handle, so one that fires after the model is gone does nothing.
 */
#include "data/WaitDownloadModel.h"

void WaitDownloadModel::setSectionName(const std::string& name)
{
    m_sectionName = name;
    if (m_onSetSectionName) {
        // The callback may replace itself or the name; it gets its own copy.
        const auto callback = m_onSetSectionName;
        callback(std::string(name));
    }
}

void WaitDownloadModel::setPercentage(float fraction, const std::string& name)
{
    // Stored before the name, so the callback already sees the new fraction.
    m_nowPercentage = fraction;
    setSectionName(name);
}

void WaitDownloadModel::setPercentageProcess(float fraction, const std::string& name)
{
    // Stays a hundredth short: 1.0 becomes 0.99, leaving the full value to the completion in
    // start().
    m_nowPercentage = fraction - 0.01f;
    setSectionName(name);
}

bool WaitDownloadWaterfallModel::init()
{
    if (!WaitDownloadModel::init())
        return false;
    m_waterfall = WaterfallFunction::create();
    if (!m_waterfall)
        return false;
    addChild(m_waterfall);
    return true;
}

void WaitDownloadWaterfallModel::start()
{
    std::weak_ptr<WaitDownloadWaterfallModel*> self = m_self;
    m_waterfall->start([self] {
        const auto alive = self.lock();
        if (!alive || !*alive)
            return;
        WaitDownloadWaterfallModel* model = *alive;
        model->setPercentage(1.0f, "");
        // Copied first, since the callback may replace m_finish or destroy the model.
        const auto finish = model->m_finish;
        if (finish)
            finish();
    });
}

std::function<void()> WaitDownloadWaterfallModel::makeEndCallback(std::function<void()> next)
{
    std::weak_ptr<WaitDownloadWaterfallModel*> self = m_self;
    return [self, next = std::move(next)] {
        const auto alive = self.lock();
        if (!alive || !*alive)
            return;
        (*alive)->setPercentageProcess((*alive)->m_waterfall->getProgress(), "");
        if (next)
            next();
    };
}
