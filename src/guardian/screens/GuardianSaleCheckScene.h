#pragma once

// The check before a farewell: the chosen guardians, the soul items and
// recycle points they leave; "はい" warns first when an R or rarer guardian
// or one that may never come again is among them, then sends the farewell.
// Its success says the guardians have left; closing that runs onUpdated and
// returns to the farewell screen.
//
// Threads: main thread only.

#include "ui/MyScene.h"
#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <functional>
#include <string>
#include <vector>

class UserGuardian;

class GuardianSaleCheckScene : public PopupBaseScene {
public:
    static constexpr const char* kLayout = "Layouts/Guardian/GuardianSaleCheck.csb";
    static constexpr int kRequestTag = 100;
    static constexpr const char* kRareText = "R以上のペルモが含まれています\n本当にお別れしてよろしいですか？";
    static constexpr const char* kLimitedText = "今後手に入らない可能性のある\nペルモが含まれています";
    static constexpr const char* kDoneText = "ペルモは旅立って行きました";

    // None without a guardian.
    static MyScene* scene(const std::vector<UserGuardian*>& chosen, std::function<void()> onUpdated);

    void saleConfirm();
    void returnScene(engine::Ref* sender);
    void saleConnectReady();
    void saleConnectSuccess();

    const std::function<void()>& getOnUpdated() const { return m_onUpdated; }
    void setOnUpdated(std::function<void()> callback) { m_onUpdated = std::move(callback); }
    bool getRareFlg() const { return m_rare; }
    bool getLimitedFlg() const { return m_limited; }
    engine::Node* getLayout() const { return m_layout; }

protected:
    GuardianSaleCheckScene() = default;
    using PopupBaseScene::init;
    bool init(const std::vector<UserGuardian*>& chosen, std::function<void()> onUpdated);

private:
    std::function<void()> m_onUpdated;
    std::vector<engine::RefPtr<UserGuardian>> m_chosen;
    engine::Node* m_layout { nullptr };
    bool m_limited { false };
    bool m_rare { false };
    bool m_sending { false };
};
