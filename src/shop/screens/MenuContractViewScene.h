#pragma once

// The three legal-text popups of the menu: the terms of use, the privacy
// policy and the notice on commercial transactions. Each downloads its text
// as it opens (ContractDataConnect) and, once it has come, shows it in a
// scrolling inline frame with a close button; until then, or when the
// download failed, only the still picture of the screen below shows and the
// back key closes the popup.
//
// Threads: main thread only.

#include "shop/requests/ContractDataConnect.h"
#include "ui/PopupBaseScene.h"

#include <string>

class KeyBoardBase;
class MyScene;
class PopupBase;

class MenuContractViewScene : public PopupBaseScene, public ContractDataConnect {
public:
    enum class Kind : std::uint8_t { Rule, PrivacyPolicy, Trading };
    static constexpr float kFrameWidth = 300;
    static constexpr float kFrameHeight = 450;
    static constexpr float kInLineHeight = 320;
    static constexpr float kTextSize = 11;

    void onErrorUpdate(const std::int16_t& code) override;
    void onFinishedUpdate() override;
    void callBackPopScene();

    Kind getKind() const { return m_kind; }
    PopupBase* getFrame() const { return m_frame; }
    engine::ui::ScrollView* getScrollView() const { return m_scrollView; }

protected:
    MenuContractViewScene() = default;
    using PopupBaseScene::init;
    bool init(Kind kind);
    static MyScene* sceneOf(MenuContractViewScene* layer, Kind kind, const char* name);
    const char* getDumpKind() const override { return "MenuContractViewScene"; }

private:
    void buildText(engine::Node* base);

    Kind m_kind { Kind::Rule };
    PopupBase* m_frame { nullptr };
    KeyBoardBase* m_waitKey { nullptr };
};

class MenuRuleViewScene final : public MenuContractViewScene {
public:
    static MyScene* scene();

private:
    MenuRuleViewScene() = default;
    const char* getDumpKind() const override { return "MenuRuleViewScene"; }
};

class MenuPrivacyPolicyViewScene final : public MenuContractViewScene {
public:
    static MyScene* scene();

private:
    MenuPrivacyPolicyViewScene() = default;
    const char* getDumpKind() const override { return "MenuPrivacyPolicyViewScene"; }
};

class MenuTradingViewScene final : public MenuContractViewScene {
public:
    static MyScene* scene();

private:
    MenuTradingViewScene() = default;
    const char* getDumpKind() const override { return "MenuTradingViewScene"; }
};
