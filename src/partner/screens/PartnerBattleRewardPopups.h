#pragma once

// The partner battle rewards' receipt: the waiting screen that sends the
// ids (again on the error popup's retry, whose close leads to the lobby)
// and the notice of what was received, whose close opens the reward list
// on the same tab again, built from what the receipt stored.
//
// Threads: main thread only.

#include "partner/requests/PartnerBattleConnects.h"

#include "ui/PopupBaseScene.h"
#include "ui/RenderSceneBase.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MyScene;

class PartnerBattleRewardConnectScene final : public RenderSceneBase, public PartnerBattleConnect {
public:
    static MyScene* scene(std::size_t position, const std::vector<std::uint32_t>& ids, std::uint8_t kind);

    void onEnterTransitionDidFinish() override;
    // Sends the receipt (again) with the same ids and kind.
    void connectReward();
    void onErrorUpdate(const std::int16_t& code) override;
    void onFinishedUpdate() override;

private:
    PartnerBattleRewardConnectScene() = default;
    using RenderSceneBase::init;
    bool init(std::size_t position, const std::vector<std::uint32_t>& ids, std::uint8_t kind);
    const char* getDumpKind() const override { return "PartnerBattleRewardConnectScene"; }

    std::size_t m_position { 0 };
    std::vector<std::uint32_t> m_ids;
    std::uint8_t m_kind { 0 };
    bool m_sent { false };
};

class PartnerBattleRewardEndPopup final : public PopupBaseScene {
public:
    static MyScene* scene(std::uint8_t kind, std::size_t position);
    // "報酬を受け取りました" for one reward (or none), else "%d件の報酬を受け取りました".
    static std::string receivedText(std::size_t count);

    void callbackClose();
    const std::string& getText() const { return m_text; }

protected:
    const char* getDumpKind() const override { return "PartnerBattleRewardEndPopup"; }

private:
    PartnerBattleRewardEndPopup() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t kind);

    std::uint8_t m_kind { 0 };
    std::string m_text;
    bool m_closed { false };
};
