#pragma once

// "外部リンク・その他": the menu's popup of outside links and legal texts.
// Buttons in two columns, in the order official site, Twitter, recommended
// sites (only where the server's DEF_APPLY_ENV_FLG is 0), contact, terms
// of use, privacy policy and the commercial-transactions notice; the frame
// grows 45 points for every row. Outside addresses open in the device's
// browser; the site list and the legal texts are pushed over the popup.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <vector>

class MyScene;
class PopupBase;

class MenuExternalLinkScene final : public PopupBaseScene {
public:
    enum Kind : std::uint8_t {
        OfficialSite = 0,
        Twitter = 1,
        RecommendedSites = 2,
        Credit = 3, // no action, not shown
        Contact = 4,
        Rule = 5,
        PrivacyPolicy = 6,
        Trading = 7,
        FundSettlement = 8, // not shown
    };
    static constexpr float kFrameWidth = 300;
    static constexpr float kButtonWidth = 120;
    static constexpr float kButtonHeight = 45;

    static MyScene* scene();

    // The kinds shown, in order.
    static std::vector<Kind> shownKinds();
    static float frameHeight(std::size_t buttons);
    // Puts the kind's label on the button and makes a tap run its action.
    void buttonSetting(engine::Node* button, Kind kind);
    void runKind(Kind kind);

    PopupBase* getFrame() const { return m_frame; }

private:
    MenuExternalLinkScene() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "MenuExternalLinkScene"; }

    PopupBase* m_frame { nullptr };
};
