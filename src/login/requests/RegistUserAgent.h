#pragma once

// The user-agent update ("regist/set_user_agent.php") as a mix-in of a
// screen. A fresh agent is made from the own id (ObjCMyStd::createUserAgent):
// when the stored one equals it, the update succeeds at once with nothing
// sent; when another is stored, the request identifies with the stored one
// and asks for the fresh one ("new_user_agent"); with none stored, it
// identifies with the fresh one and "new_user_agent" stays empty. The
// answer's "new_user_agent" becomes the stored agent; an answer without a
// text there keeps the stored one, since an empty agent would be made anew
// from the own id at every request.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "data/DataAnswerFields.h"

#include <array>
#include <cstdint>
#include <memory>

class Connect;

class RegistUserAgent {
public:
    static constexpr const char* kPath = "regist/set_user_agent.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { DataAnswerFields::kUserAgent };

    RegistUserAgent() = default;
    RegistUserAgent(const RegistUserAgent&) = delete;
    RegistUserAgent& operator=(const RegistUserAgent&) = delete;
    virtual ~RegistUserAgent() { *m_self = nullptr; }

    virtual void onErrorUARegist(const std::int16_t& code) = 0;
    virtual void onFinishedUARegist() = 0;

    void startUARegist();
    void callbackUARegist(Connect* client);

private:
    std::shared_ptr<RegistUserAgent*> m_self { std::make_shared<RegistUserAgent*>(this) };
};
