#pragma once

// The rules step's download: the terms of use ("contract/download_rule_text.php"
// through ContractDataConnect), started at creation. The numbered pieces go
// into the given tutorial model as its rule data, then the finished callback
// runs. A failure stores nothing: the request leaves its parent, then the
// error callback gets the code, so that it may show it and start a new one.
//
// Threads: main thread only.

#include "shop/requests/ContractDataConnect.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>

class TutorialModel;

class TutorialRuleConnect final : public engine::Node, public ContractDataConnect {
public:
    using ErrorCallback = std::function<void(std::int16_t code)>;

    static TutorialRuleConnect* create(TutorialModel* model, std::function<void()> finished, ErrorCallback error);

    void onErrorUpdate(const std::int16_t& code) override;
    void onFinishedUpdate() override;

private:
    TutorialRuleConnect() = default;
    const char* getDumpKind() const override { return "TutorialRuleConnect"; }

    engine::RefPtr<TutorialModel> m_model;
    std::function<void()> m_finished;
    ErrorCallback m_error;
};
