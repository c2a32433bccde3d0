#pragma once

// "データ引継ぎ": the transfer id (the account's own id) and a new transfer
// password. "決定" is enabled once the typed password has at least
// DEF_INPUT_PASS_MIN characters (a multi-byte character counts once); it
// asks for confirmation (PassInputCheckScene), and only after "はい" the
// password is sent (PassConnect), once the popup is on top again. A refused
// password is explained by PassInputErrorScene, a change by
// PassInputEndPopup; the popup stays with the typed text.
//
// The stored password is never shown nor kept here: the box starts empty
// under a neutral placeholder, so the confirmation only ever shows what the
// player typed.
//
// Threads: main thread only.

#include "ui/MyEditBox.h"
#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class MyScene;
class PopupBase;

class PassInputScene final : public PopupBaseScene, public MyEditBoxListener {
public:
    static constexpr int kEditBoxTag = 1;
    static constexpr const char* kConnectStartKey = "connect_start";
    static constexpr const char* kPlaceholder = "新しいパスワード";

    static MyScene* scene();

    // Whether a password of that text may be confirmed.
    static bool isLongEnough(const std::string& pass);
    void exeCheck();
    void createEditBox(const std::string& placeholder);
    void callBackCheckScene();
    void connectStart();

    void onMyEditBoxTextChanged(MyEditBox* box, const std::string& text) override;

    const std::string& getPassText() const { return m_pass; }
    PopupBase* getFrame() const { return m_frame; }
    MyEditBox* getEditBox() const;

private:
    PassInputScene() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "PassInputScene"; }

    std::string m_pass;
    std::uint8_t m_checkAnswer { 0 };
    PopupBase* m_frame { nullptr };
    engine::Node* m_passLabel { nullptr };
};

// " 確認 ": the new password once more, "はい" or "いいえ", written into the
// input popup's answer byte before it pops.
class PassInputCheckScene final : public PopupBaseScene {
public:
    static MyScene* scene(const std::string& pass, std::uint8_t* answer);

private:
    PassInputCheckScene() = default;
    using PopupBaseScene::init;
    bool init(const std::string& pass, std::uint8_t* answer);
    const char* getDumpKind() const override { return "PassInputCheckScene"; }

    std::uint8_t* m_answer { nullptr };
};

// The rules a refused password broke, by the server's code; any other code
// shows only the frame of the sentence. "閉じる" runs the close function,
// then pops.
class PassInputErrorScene final : public PopupBaseScene {
public:
    static MyScene* scene(std::int16_t code, std::function<void()> close);

    // The rule lines of the code, top to bottom.
    static std::vector<std::string> ruleLines(std::int16_t code);

private:
    PassInputErrorScene() = default;
    using PopupBaseScene::init;
    bool init(std::int16_t code);
    const char* getDumpKind() const override { return "PassInputErrorScene"; }

    std::function<void()> m_close;
};

// "パスワードを変更しました", closed by "閉じる".
class PassInputEndPopup final : public PopupBaseScene {
public:
    static MyScene* scene();

private:
    PassInputEndPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "PassInputEndPopup"; }
};
