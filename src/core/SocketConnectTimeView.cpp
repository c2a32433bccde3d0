/*
 * Repeats a wait, puts the reconnect question when it ends and carries out the answer. The
 * question goes to the hook when one is set, else to the GroundServices slot; both get the same
 * two answer functions. Yes leaves the parent and calls the retry callback later from the
 * director's queue, no leaves the parent and moves to the title. m_asking and m_retrying record
 * where this stands, and askAgain relies on them. The hooks are shared by every view.
 */
#include "core/SocketConnectTimeView.h"

#include "core/GroundServices.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <utility>

namespace {

struct Hooks {
    SocketConnectTimeView::TimeoutPopup timeoutPopup;
    SocketConnectTimeView::SceneReplace closeReplace;
};

Hooks& hooks()
{
    static Hooks instance;
    return instance;
}

} // namespace

const SocketConnectTimeView::PopupTexts& SocketConnectTimeView::getPopupTexts()
{
    static const PopupTexts texts {
        "通信エラー",
        "はい",
        "いいえ",
        "通信が切断されました\n再接続しますか？",
        "※いいえを選ぶとタイトルに戻ります",
    };
    return texts;
}

SocketConnectTimeView* SocketConnectTimeView::create(const RetryCallback& retryCallback)
{
    auto* view = new SocketConnectTimeView();
    return engine::autoreleaseIfInitialised(view, view->init(retryCallback));
}

void SocketConnectTimeView::setOnTimeoutPopup(TimeoutPopup hook)
{
    hooks().timeoutPopup = std::move(hook);
}

void SocketConnectTimeView::setOnCloseReplace(SceneReplace hook)
{
    hooks().closeReplace = std::move(hook);
}

bool SocketConnectTimeView::init(const RetryCallback& retryCallback)
{
    if (!Node::init())
        return false;
    m_retryCallback = retryCallback;
    // The delay comes first in the sequence, so these questions fall due after 30 s, 60 s and so
    // on of running time, not at the start.
    auto* ask = engine::CallFunc::create([this] { showPopup(); });
    runAction(engine::RepeatForever::create(engine::Sequence::create(engine::DelayTime::create(kWaitSeconds), ask)));
    return true;
}

void SocketConnectTimeView::askAgain()
{
    // After a no this does nothing: showPopup cleared m_retrying and onNo leaves it false.
    if (m_retrying && !m_asking && m_retryCallback)
        showPopup();
}

void SocketConnectTimeView::showPopup()
{
    // Set before anything is asked: the hook or the slot may answer within the call, and setting
    // the flags afterwards would overwrite what that answer left.
    m_asking = true;
    m_retrying = false;
    // The answers may come after the view has left its parent; they keep it alive.
    engine::RefPtr<SocketConnectTimeView> self(this);
    auto onYes = [self] { self->onYes(); };
    auto onNo = [self] { self->onNo(); };
    if (hooks().timeoutPopup) {
        hooks().timeoutPopup(getPopupTexts(), onYes, onNo);
        return;
    }
    const auto& question = GroundServices::get().pushReconnectQuestion;
    if (!question || !question(onYes, onNo)) {
        // Without the popup a retry loses nothing; leaving would drop the screen.
        onYes();
    }
}

void SocketConnectTimeView::onYes()
{
    engine::RefPtr<SocketConnectTimeView> self(this);
    m_asking = false;
    m_retrying = true;
    removeFromParent();
    // Off the stage the node's own schedules are paused, so the next frame
    // comes from the director's queue.
    engine::Director::getInstance()->performOnMainThread([self] {
        // A copy: the callback may clear the view's own.
        const RetryCallback callback = self->m_retryCallback;
        // Empty when clearRetryCallback ran between the answer and this call.
        if (callback)
            callback(self.get());
    });
}

void SocketConnectTimeView::onNo()
{
    engine::RefPtr<SocketConnectTimeView> self(this);
    m_asking = false;
    removeFromParent();
    const GroundServices::Slots& ground = GroundServices::get();
    engine::Scene* title = ground.createScreen ? ground.createScreen(GroundServices::Screen::Title) : nullptr;
    if (!title)
        return;
    if (hooks().closeReplace) {
        hooks().closeReplace(title);
        return;
    }
    if (!ground.closeReplace)
        return;
    // Holds the title scene for as long as the function exists, however late it is called.
    engine::RefPtr<engine::Scene> kept(title);
    ground.closeReplace([kept] { return kept.get(); });
}
