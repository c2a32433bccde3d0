#pragma once

// The base of every server request: one subclass per endpoint. A screen
// creates the request, gives it its inputs and callbacks, adds it to its node
// tree and calls connect. The request shows a modal waiting layer, posts the
// subclass's parameters through the HTTP client, runs the common answer checks
// and then the subclass's success handler and the finished callback, or the
// communication-error popup with a retry.
//
// A request always ends in a hook or a popup and never hangs behind its
// waiting layer; an answer whose code is 0 is compared with the success code
// like any other (README.md beside this header says why). A request may be
// destroyed while its answer is on the way: the completion then does nothing.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Connect;

class ConnectBase : public engine::Node {
public:
    static constexpr int kWaitLayerZOrder = 5000;
    // Codes given to onConnectErr when nothing could be sent.
    static constexpr std::int16_t kCodeNoUrl = -2;
    static constexpr std::int16_t kCodeRefused = -3;

    bool init() override;

    // Starts (or, from the error popup, restarts) the request. While another
    // request is in flight on the client, this one waits behind its waiting
    // layer and goes once that one has ended, which finishes or fails with
    // its own callback.
    virtual void connect();
    virtual void removeWaitLayer();
    // The parameters: the common flag map with no flag set, to which
    // subclasses add their members.
    virtual VariantMap makePostData();
    // Reads the answer into the feature's data objects.
    virtual void onConnectSuccess(VariantMap& answer) = 0;
    // Shows the communication-error popup with a retry and a cancel.
    virtual void onConnectErr(std::int16_t code);
    virtual bool checkConnect();
    virtual bool successCheck(std::int16_t code);

    virtual const std::function<void()>& getOnFinishedUpdate() const { return m_onFinishedUpdate; }
    virtual void setOnFinishedUpdate(std::function<void()> callback);
    virtual const std::function<void()>& getOnErr() const { return m_onErr; }
    virtual void setOnErr(std::function<void()> callback);
    virtual int getConnectLayerFlg() const { return m_connectLayerFlg; }
    virtual void setConnectLayerFlg(int flag) { m_connectLayerFlg = flag; }
    virtual bool getEndRemoveFlg() const { return m_endRemoveFlg; }
    virtual void setEndRemoveFlg(bool flag) { m_endRemoveFlg = flag; }

    const std::string& getUrl() const { return m_url; }
    engine::Node* getWaitLayer() const { return m_waitLayer; }
    const VariantMap& getAnswer() const { return m_answer; }

    ~ConnectBase() override;

protected:
    ConnectBase() = default;
    const char* getDumpKind() const override { return "ConnectBase"; }

    void onConnectEnd(Connect* client);

    // The endpoint below the API host's "/app/"; set by the subclass after init.
    std::string m_url;

    // Cancel from the error popup: the request leaves its parent (its waiting
    // layer with it) before onErr runs, so onErr may start a new request.
    // Subclasses with popups of their own end the same way.
    void cancel();
    // The retry and cancel of the error popups: each does nothing once the
    // request is gone.
    std::function<void()> retryAction();
    std::function<void()> cancelAction();

    // A request that changes the player's state and carries nothing that
    // would tell the server a resend from a second request. When its answer
    // is lost (the server may have acted or not), the reconnect popup's yes
    // first runs checkSent, which reads the state again and calls done with
    // whether the first send took effect: then the request ends as after a
    // success, with onSentFound in place of onConnectSuccess; else it is sent
    // again. done does nothing once the request is gone; cancelAction ends a
    // check that cannot be made. By default there is no check: the plain
    // resend.
    virtual bool checksBeforeResend() const { return false; }
    virtual void checkSent(std::function<void(bool sent)> done) { done(false); }
    virtual void onSentFound() { }

private:
    // Whether another request holds the client: in flight, or failed and
    // asking over this request's scene.
    bool mustWait() const;
    void send();
    void askBeforeResend();
    // The end of a success: the end-remove flag, then the finished callback.
    void finish();


    std::function<void()> m_onFinishedUpdate { [] {} };
    std::function<void()> m_onErr { [] {} };
    int m_connectLayerFlg { 1 };
    bool m_endRemoveFlg { false };
    engine::Node* m_waitLayer { nullptr };
    VariantMap m_answer;
    // Read by the client's completion to find out whether the request still lives.
    std::shared_ptr<ConnectBase*> m_self { std::make_shared<ConnectBase*>(this) };
};
