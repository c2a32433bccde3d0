#pragma once

// The account transfer's two waiting screens, pushed over a picture of the
// screen below: each sends its request once its entry has finished and
// writes the outcome into the chain's result byte before popping.
// - MigrationCheckConnectScene: a success drops the miss record; one of the
//   four wrong-entry codes counts a miss (stopping at DEF_MIGRATION_MISS_MAX,
//   the time stored only with the miss that reaches it); the lock code is
//   passed on; any other code offers a retry.
// - MigrationConnectScene: a success or a password code is passed on; any
//   other code offers a retry, and giving up returns to the title (the
//   transfer runs before any login, so there is no lobby to return to).
//
// Threads: main thread only.

#include "login/requests/MigrationCheckConnect.h"
#include "ui/RenderSceneBase.h"

#include <cstdint>
#include <memory>
#include <string>

class MyScene;
class WaitConnect;

class MigrationConnectSceneBase : public RenderSceneBase {
public:
    // The id as the requests send it: 0 for a text that is not a decimal
    // number of 32 bits (the server then answers a miss).
    static std::uint32_t idNumber(const std::string& text);
    void onEnterTransitionDidFinish() override;

protected:
    MigrationConnectSceneBase() = default;
    using RenderSceneBase::init;
    bool init(const std::string& id, const std::string& pass, std::shared_ptr<std::uint8_t> result);
    virtual void connectRetry() = 0;
    // The scene holding the layer over the picture (or none without a layer).
    static MyScene* wrap(MigrationConnectSceneBase* layer, engine::Node* below);
    void finish(std::int16_t code);

    std::string m_id;
    std::string m_pass;
    std::shared_ptr<std::uint8_t> m_result;

private:
    bool m_sent { false };
};

class MigrationCheckConnectScene final : public MigrationConnectSceneBase, public MigrationCheckConnect {
public:
    static MyScene* scene(const std::string& id, const std::string& pass, std::shared_ptr<std::uint8_t> result);

    void onFinishedUpdate() override;
    void onErrorUpdate(const std::int16_t& code) override;
    void connectRetry() override;

private:
    MigrationCheckConnectScene() = default;
    const char* getDumpKind() const override { return "MigrationCheckConnectScene"; }
};

class MigrationConnectScene final : public MigrationConnectSceneBase, public MigrationConnect {
public:
    static MyScene* scene(engine::Node* below, const std::string& id, const std::string& pass,
        std::shared_ptr<std::uint8_t> result);

    void onFinishedUpdate() override;
    void onErrorUpdate(const std::int16_t& code) override;
    void connectRetry() override;

private:
    MigrationConnectScene() = default;
    const char* getDumpKind() const override { return "MigrationConnectScene"; }
};
