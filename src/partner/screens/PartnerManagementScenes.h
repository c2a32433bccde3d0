#pragma once

// "パートナー管理": the pair's menu, the pair name's change and its popups.
// - PartnerManagementScene: "タッグ名変更" (the name screen), "通知設定" (the
//   push settings) and the red "パートナー解消" (the breakup screen the pair
//   record gives), which carries the applying icon while the player's own
//   breakup request is pending and the received icon while the partner's
//   is; back to the partner home.
// - PartnerNameChangeScene: the text box (the pair name's maximum length
//   plus 2 characters), starting with the pair name; "決定" opens the check
//   with the text as typed (the server checks it); back to the menu.
// - PartnerNameChangeCheckPopup: the name; "はい" sends it once (a second
//   tap while it is on its way sends nothing), "いいえ" closes; the server's
//   name codes raise the partner notice whose close also closes the check,
//   back on the name screen with the text; giving up on a failure leads to
//   the lobby.
// - PartnerNameChangeEndPopup: the new name; "閉じる" drops the pushed
//   scenes and puts the menu in the root's place.
//
// Threads: main thread only.

#include "ui/MyEditBox.h"
#include "ui/PopupBaseScene.h"

#include "engine/Layer.h"

#include <string>

class MyScene;

class PartnerManagementScene final : public engine::Layer {
public:
    static constexpr int kNameButtonTag = 1;
    static constexpr int kPushButtonTag = 2;
    static constexpr int kBreakupButtonTag = 3;
    static constexpr int kIconTag = 10;
    static constexpr const char* kApplyingIcon = "Parts/General/ApplyingIcon.png";
    static constexpr const char* kApplyingReceiveIcon = "Parts/General/ApplyingReceiveIcon.png";

    static MyScene* scene();
    static PartnerManagementScene* create();

    void callbackNameChange();
    void callbackPushSettingChange();
    void callbackBreakup();
    engine::Node* getButton(int tag) const;

private:
    PartnerManagementScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "PartnerManagementScene"; }
};

class PartnerNameChangeScene final : public engine::Layer, public MyEditBoxListener {
public:
    static MyScene* scene();
    static PartnerNameChangeScene* create();

    void callbackReturn();
    void callbackDecision();
    void onMyEditBoxTextChanged(MyEditBox* box, const std::string& text) override;
    const std::string& getTagName() const { return m_tagName; }
    MyEditBox* getEditBox() const { return m_editBox; }

private:
    PartnerNameChangeScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "PartnerNameChangeScene"; }
    std::string m_tagName;
    MyEditBox* m_editBox { nullptr };
};

class PartnerNameChangeCheckPopup final : public PopupBaseScene {
public:
    static MyScene* scene(const std::string& tagName);
    void callbackYes(engine::Ref* button);
    void callbackNo(engine::Ref* button);
    const std::string& getTagName() const { return m_tagName; }

private:
    PartnerNameChangeCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(const std::string& tagName);
    const char* getDumpKind() const override { return "PartnerNameChangeCheckPopup"; }
    std::string m_tagName;
};

class PartnerNameChangeEndPopup final : public PopupBaseScene {
public:
    static MyScene* scene(const std::string& tagName);
    void callbackClose(engine::Ref* button);

private:
    PartnerNameChangeEndPopup() = default;
    using PopupBaseScene::init;
    bool init(const std::string& tagName);
    const char* getDumpKind() const override { return "PartnerNameChangeEndPopup"; }
    bool m_closed { false };
};

// The plate of the name in the name's popups (300 by 250): the name on a
// dark-brown plate 79 below the frame's top, the message 28 below the plate.
engine::Node* addPartnerNamePlate(engine::Node* base, const std::string& tagName, const std::string& message);
