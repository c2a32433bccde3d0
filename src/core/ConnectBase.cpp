#include "core/ConnectBase.h"

#include "core/Connect.h"
#include "core/GroundServices.h"
#include "core/ServerRequest.h"
#include "core/ServerResponse.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

#include <climits>

namespace {

const std::string kClientWaitKey = "connect_base_client_wait";

} // namespace

bool ConnectBase::init()
{
    if (!Node::init())
        return false;
    m_onFinishedUpdate = [] {};
    m_onErr = [] {};
    m_url.clear();
    m_waitLayer = nullptr;
    setLocalZOrder(INT_MAX);
    m_endRemoveFlg = false;
    m_connectLayerFlg = 1;
    return true;
}

ConnectBase::~ConnectBase()
{
    if (engine::Director::hasInstance())
        engine::Director::getInstance()->getScheduler()->unschedule(kClientWaitKey, m_self.get());
    *m_self = nullptr;
}

void ConnectBase::connect()
{
    if (!m_waitLayer) {
        const auto& createWaitLayer = GroundServices::get().createWaitLayer;
        m_waitLayer = createWaitLayer ? createWaitLayer(m_connectLayerFlg == 0) : nullptr;
        if (m_waitLayer)
            addChild(m_waitLayer, kWaitLayerZOrder);
    }
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    void* waitTarget = m_self.get();
    if (scheduler->isScheduled(kClientWaitKey, waitTarget))
        return;
    // The client carries one request at a time and its reset drops the one in
    // flight (its owner would wait for good), so this one waits its turn. The
    // wait runs on the director's scheduler: a request outside the running
    // scene (kept by a step's owner) goes as well.
    if (mustWait()) {
        scheduler->schedule(
            [this](float) {
                if (mustWait())
                    return;
                // The unschedule drops this callable: nothing of it is read after.
                ConnectBase* request = this;
                engine::Director::getInstance()->getScheduler()->unschedule(kClientWaitKey, request->m_self.get());
                request->send();
            },
            waitTarget, 0, engine::Scheduler::REPEAT_FOREVER, 0, false, kClientWaitKey);
        return;
    }
    send();
}

bool ConnectBase::mustWait() const
{
    switch (Connect::getInstance()->getStatus()) {
    case Connect::ConnectStatus::Sending:
        return true;
    case Connect::ConnectStatus::Error: {
        // A failed request is kept for its question's resend: while a popup
        // covers this request's scene, sending would replace it, and the
        // question's yes would resend this one.
        const engine::Node* node = this;
        while (node->getParent())
            node = node->getParent();
        const auto* scene = dynamic_cast<const engine::Scene*>(node);
        return scene && scene != engine::Director::getInstance()->getRunningScene();
    }
    default:
        return false;
    }
}

void ConnectBase::send()
{
    Connect* client = Connect::getInstance();
    client->init();
    if (!checkConnect()) {
        onConnectErr(kCodeNoUrl);
        return;
    }
    const VariantMap params = makePostData();
    std::weak_ptr<ConnectBase*> self = m_self;
    const bool sent = client->connectPost(m_url, params, [self](Connect* answered) {
        const std::shared_ptr<ConnectBase*> alive = self.lock();
        if (alive && *alive)
            (*alive)->onConnectEnd(answered);
    });
    if (!sent)
        onConnectErr(kCodeRefused);
}

void ConnectBase::removeWaitLayer()
{
    if (!m_waitLayer)
        return;
    m_waitLayer->removeFromParentAndCleanup(true);
    m_waitLayer = nullptr;
}

VariantMap ConnectBase::makePostData()
{
    return ServerRequest::getRequestFlg(0);
}

// The popup's callables outlive neither the request nor its screen: a
// request gone by the time a button is pressed is left alone.
std::function<void()> ConnectBase::retryAction()
{
    std::weak_ptr<ConnectBase*> self = m_self;
    return [self] {
        const std::shared_ptr<ConnectBase*> alive = self.lock();
        if (alive && *alive)
            (*alive)->connect();
    };
}

std::function<void()> ConnectBase::cancelAction()
{
    std::weak_ptr<ConnectBase*> self = m_self;
    return [self] {
        const std::shared_ptr<ConnectBase*> alive = self.lock();
        if (alive && *alive)
            (*alive)->cancel();
    };
}

void ConnectBase::onConnectErr(std::int16_t code)
{
    if (const auto& pushErrorPopup = GroundServices::get().pushErrorPopup)
        pushErrorPopup(code, retryAction(), cancelAction());
}

bool ConnectBase::checkConnect()
{
    return !m_url.empty();
}

bool ConnectBase::successCheck(std::int16_t code)
{
    return code == GroundServices::returnCodes().success;
}

void ConnectBase::setOnFinishedUpdate(std::function<void()> callback)
{
    m_onFinishedUpdate = callback ? std::move(callback) : [] {};
}

void ConnectBase::setOnErr(std::function<void()> callback)
{
    m_onErr = callback ? std::move(callback) : [] {};
}

void ConnectBase::onConnectEnd(Connect* client)
{
    m_answer = client->getJsonValueMap();
    if (m_answer.empty() && checksBeforeResend()) {
        askBeforeResend();
        return;
    }
    const auto received = static_cast<std::int16_t>(ServerResponse::getIVal(m_answer, "code", -1));
    const std::int16_t code = ServerResponse::checkReturnCode(received);
    // 0 from a non-zero code: the common checks have reacted (reconnect
    // popup, notice screens). A received 0 is an ordinary code.
    if (code == 0 && received != 0)
        return;
    if (!successCheck(code)) {
        onConnectErr(code);
        return;
    }
    // The success handler or the finished callback may drop the screen's
    // reference to the request.
    const engine::RefPtr<ConnectBase> keep(this);
    onConnectSuccess(m_answer);
    finish();
}

void ConnectBase::finish()
{
    const engine::RefPtr<ConnectBase> keep(this);
    if (m_endRemoveFlg && getParent())
        removeFromParentAndCleanup(true);
    const std::function<void()> finished = m_onFinishedUpdate;
    finished();
}

void ConnectBase::askBeforeResend()
{
    std::weak_ptr<ConnectBase*> self = m_self;
    ServerResponse::showReconnectPopup([self] {
        const std::shared_ptr<ConnectBase*> alive = self.lock();
        if (!alive || !*alive)
            return;
        (*alive)->checkSent([self](bool sent) {
            const std::shared_ptr<ConnectBase*> still = self.lock();
            if (!still || !*still)
                return;
            ConnectBase* request = *still;
            if (!sent) {
                request->connect();
                return;
            }
            const engine::RefPtr<ConnectBase> keep(request);
            request->onSentFound();
            request->finish();
        });
    });
}

void ConnectBase::cancel()
{
    const engine::RefPtr<ConnectBase> keep(this);
    removeFromParentAndCleanup(true);
    const std::function<void()> onErr = m_onErr;
    onErr();
}
