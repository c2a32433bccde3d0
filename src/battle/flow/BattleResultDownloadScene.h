#pragma once

// The waiting screens between a cleared battle and its result: pushed over
// the battle with a still picture of it (tag 100) under the loading layer,
// the battle's music going on, they fetch the result and then replace the
// whole scene stack by the result screen, the picture handed on as its
// background. The normal one fetches the resources the answer lists first;
// the raid one does not, forgets the battle's stored point aggregate and
// opens the raid result. An error offers a retry of the same request.
//
// Threads: main thread only.

#include "battle/flow/BattleResultRaidScene.h"
#include "battle/requests/BattleResultDownload.h"

#include "data/ResourceDownload.h"
#include "ui/RenderSceneBase.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Sprite;
}
class BattleEvaluation;
class WaitConnect;

class BattleResultDownloadSceneBase : public RenderSceneBase, public BattleResultDownload {
public:
    static constexpr int kSnapshotTag = 100;
    // What the raid download does with the battle's stored point aggregate
    // (by room name); the engine installs it.
    using AggregateDropper = std::function<void(const std::string& roomName)>;
    static void setAggregateDropper(AggregateDropper dropper);

    // Runs the result request (again, after an error).
    void startDownload();
    BattleEvaluation* getEvaluation() const { return m_evaluation.get(); }
    std::uint8_t getQuestKind() const { return m_questKind; }

    void onEnterTransitionDidFinish() override;
    void onErrorBattleResultDownload(std::int16_t code) override;

protected:
    BattleResultDownloadSceneBase() = default;
    using RenderSceneBase::init;
    bool initBase(std::uint8_t questKind, BattleEvaluation* evaluation);
    // A picture of the battle, the right way up; nothing without a snapshot.
    engine::Sprite* makeBackground() const;
    static void dropAggregate(const std::string& roomName);
    template <typename T>
    static MyScene* wrap(T* download);

private:
    std::uint8_t m_questKind { 0 };
    engine::RefPtr<BattleEvaluation> m_evaluation;
    WaitConnect* m_wait { nullptr };
    bool m_started { false };
};

class BattleResultDownloadScene final : public BattleResultDownloadSceneBase, public ResourceDownload {
public:
    // At start-up: the battle scene's opener after a clear.
    static void install();
    static MyScene* scene(engine::Node* layer, std::uint8_t questKind, BattleEvaluation* evaluation);
    // The same leading to another result screen (the battle's picture, the result).
    using ResultScreen = std::function<MyScene*(engine::Sprite* background, BattleResult* result)>;
    static MyScene* scene(
        engine::Node* layer, std::uint8_t questKind, BattleEvaluation* evaluation, ResultScreen resultScreen);
    // The battle's opener after a clear: the raid download (back to the quest
    // list) for a raid, this one otherwise.
    static MyScene* sceneAfterClear(engine::Node* layer, std::uint8_t questKind, BattleEvaluation* evaluation, bool raid);

    void onFinishBattleResultDownload(BattleResult* result) override;
    void onErrorResourceDownload(std::int16_t code) override;
    void onFinishedResourceDownload() override;

private:
    BattleResultDownloadScene() = default;
    using RenderSceneBase::init;
    bool init(std::uint8_t questKind, BattleEvaluation* evaluation);
    void nextScene(engine::Sprite* background, BattleResult* result);
    const char* getDumpKind() const override { return "BattleResultDownloadScene"; }

    engine::RefPtr<BattleResult> m_result;
    ResultScreen m_resultScreen;
};

class BattleResultRaidDownloadScene final : public BattleResultDownloadSceneBase {
public:
    static MyScene* scene(engine::Node* layer, std::uint8_t questKind, BattleEvaluation* evaluation,
        BattleResultRaidScene::NextScene next);

    void onFinishBattleResultDownload(BattleResult* result) override;

private:
    BattleResultRaidDownloadScene() = default;
    using RenderSceneBase::init;
    bool init(std::uint8_t questKind, BattleEvaluation* evaluation, BattleResultRaidScene::NextScene next);
    void nextScene(engine::Sprite* background, BattleResult* result);
    const char* getDumpKind() const override { return "BattleResultRaidDownloadScene"; }

    BattleResultRaidScene::NextScene m_next { BattleResultRaidScene::QuestSelect };
};
