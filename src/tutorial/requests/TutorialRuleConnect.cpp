/*
 * Creates the rules request and starts it at once, then passes its result to the model and the
 * finished callback, or its code to the error callback.
 */
#include "tutorial/requests/TutorialRuleConnect.h"

#include "tutorial/data/TutorialModel.h"

#include <utility>

TutorialRuleConnect* TutorialRuleConnect::create(
    TutorialModel* model, std::function<void()> finished, ErrorCallback error)
{
    auto* request = new TutorialRuleConnect();
    if (!request->init()) {
        request->release();
        return nullptr;
    }
    request->autorelease();
    request->m_model = model;
    request->m_finished = std::move(finished);
    request->m_error = std::move(error);
    // Comes last, so that a result finds the model and both callbacks already set.
    request->getRuleData();
    return request;
}

void TutorialRuleConnect::onErrorUpdate(const std::int16_t& code)
{
    // Leaving the parent may drop the last reference, and m_error is read after that.
    const engine::RefPtr<TutorialRuleConnect> keep(this);
    removeFromParent();
    if (const ErrorCallback error = m_error)
        error(code);
}

void TutorialRuleConnect::onFinishedUpdate()
{
    // The exchange moves the pieces out and leaves m_contractData empty.
    if (m_model)
        m_model->setRuleData(TutorialModel::TutorialRuleData::create(std::exchange(m_contractData, {})));
    const engine::RefPtr<TutorialRuleConnect> keep(this);
    if (const std::function<void()> finished = m_finished)
        finished();
}
