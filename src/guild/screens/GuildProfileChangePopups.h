#pragma once

// The master's renaming of the guild and rewriting of its comment: an input
// popup with an edit box, a confirmation that shows the text and sends it,
// and an end popup whose close builds a new master menu (the flow's scenes
// under it are dropped, so none is left behind the new menu). The server
// checks the lengths; a refused text shows the guild error notice, whose
// close returns to the input with the typed text. The comment is re-wrapped
// into the server's lines (its line length and line count) when the input
// opens and when typing ends with the return action. A text beyond those
// lines is not cut: it stays as typed, the limit shows under the box, and
// "決定" waits until it fits.
//
// Threads: main thread only.

#include "ui/MyEditBox.h"
#include "ui/NoticePopup.h"

#include "engine/RefPtr.h"

#include <string>

class ConnectBase;

namespace engine {
class Label;
}
class MyScene;

class GuildNameChangePopup final : public PopupBaseScene, public MyEditBoxListener {
public:
    static MyScene* scene();
    void callbackYes(engine::Ref* button);
    void callbackNo(engine::Ref* button);
    void onMyEditBoxTextChanged(MyEditBox* box, const std::string& text) override;
    const std::string& getText() const { return m_text; }

private:
    GuildNameChangePopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "GuildNameChangePopup"; }
    std::string m_text;
};

class GuildCommentChangePopup final : public PopupBaseScene, public MyEditBoxListener {
public:
    static MyScene* scene();
    // The text in the server's lines: at most DEF_GUILD_COMMENT_LINE_MAX
    // lines of DEF_GUILD_COMMENT_LINE_LENGTH characters, each ending in a
    // line break.
    static std::string commectEncode(const std::string& text);
    void callbackUpdate(engine::Ref* button);
    void callbackCancel(engine::Ref* button);
    void onMyEditBoxTextChanged(MyEditBox* box, const std::string& text) override;
    void onMyEditBoxReturn(MyEditBox* box) override;
    void onEndScaling() override;
    const std::string& getText() const { return m_text; }
    MyEditBox* getEditBox() const { return m_box; }
    // The line limit shown: the text does not fit its lines.
    bool isOverflowShown() const;

private:
    GuildCommentChangePopup() = default;
    // Shows the line limit unless the text fits its lines; true when it fits.
    bool showFit(const std::string& typed);
    // The typed text re-wrapped into the current text when it fits.
    void rewrap(const std::string& typed);
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "GuildCommentChangePopup"; }
    std::string m_text;
    MyEditBox* m_box { nullptr };
    engine::Label* m_overflow { nullptr };
};

// What the two confirmations share: the text in a panel, the question under
// it, "はい" that sends the text once (inert while its request runs) and
// "いいえ" that pops the confirmation. Giving up on a failed request leads
// to the lobby.
class GuildTextChangeCheckPopup : public PopupBaseScene {
public:
    void callbackYes(engine::Ref* button);
    void callbackNo(engine::Ref* button);
    bool isSending() const;
    const std::string& getText() const { return m_text; }

protected:
    GuildTextChangeCheckPopup() = default;
    using PopupBaseScene::init;
    // The frame with its title; the panel (width share, height, its top
    // below the frame's top) holding the text at the size.
    engine::Node* initCheck(const std::string& title, const std::string& text, float panelShare,
        float panelHeight, float panelTop);
    virtual ConnectBase* makeRequest() = 0;
    virtual MyScene* makeEnd() = 0;
    std::string m_text;

private:
    engine::RefPtr<ConnectBase> m_request;
};

class GuildNameChangeCheckPopup final : public GuildTextChangeCheckPopup {
public:
    static MyScene* scene(engine::Node* layer, const std::string& name);

private:
    GuildNameChangeCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(const std::string& name);
    const char* getDumpKind() const override { return "GuildNameChangeCheckPopup"; }
    ConnectBase* makeRequest() override;
    MyScene* makeEnd() override;
};

class GuildCommentChangeCheckPopup final : public GuildTextChangeCheckPopup {
public:
    static MyScene* scene(const std::string& comment);

private:
    GuildCommentChangeCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(const std::string& comment);
    const char* getDumpKind() const override { return "GuildCommentChangeCheckPopup"; }
    ConnectBase* makeRequest() override;
    MyScene* makeEnd() override;
};

// The end notices; their close drops the flow's scenes and replaces the
// root by a new master menu, once.
class GuildNameChangeEndPopup final : public NoticePopup {
public:
    static MyScene* scene(const std::string& name);
    void callbackYes(engine::Ref* button) override;

private:
    GuildNameChangeEndPopup() = default;
    using PopupBaseScene::init;
    bool init(const std::string& name);
    const char* getDumpKind() const override { return "GuildNameChangeEndPopup"; }
    bool m_closed { false };
};

class GuildCommentChangeEndPopup final : public NoticePopup {
public:
    static MyScene* scene();
    void callbackYes(engine::Ref* button) override;

private:
    GuildCommentChangeEndPopup() = default;
    const char* getDumpKind() const override { return "GuildCommentChangeEndPopup"; }
    bool m_closed { false };
};
