#pragma once

// The inbox's popups. LetterInboxReadCheckPopup offers to read a letter
// (an unread one after the server has marked it read), to protect it (up to
// the protection limit, checked before any request) or to release it; the
// protection outcomes have their own notices. The deletion asks first
// (LetterInboxDeleteConfirmPopup, the list drawn live beneath), tells its
// end, and tells when nothing is marked.
//
// Threads: main thread only.

#include "letter/data/LetterData.h"
#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <functional>
#include <string>

class MyScene;

class LetterInboxReadCheckPopup final : public PopupBaseScene {
public:
    static MyScene* scene(const LetterInboxData& letter);

    void callbackRead();
    void callbackReadLetterInbox();
    void callbackProtectButton();
    const LetterInboxData& getLetter() const { return m_letter; }

private:
    LetterInboxReadCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(const LetterInboxData& letter);
    const char* getDumpKind() const override { return "LetterInboxReadCheckPopup"; }

    LetterInboxData m_letter;
    bool m_busy { false };
};

// The three protection notices: kind 0 the limit, 1 protected, 2 released.
class LetterInboxProtectPopup final : public PopupBaseScene {
public:
    enum Kind : std::uint8_t { LimitOver = 0, Lock = 1, Unlock = 2 };
    static MyScene* scene(Kind kind);
    void callbackClose(engine::Ref* sender);
    Kind getKind() const { return m_kind; }
    const std::string& getCounterText() const { return m_counter; }

private:
    LetterInboxProtectPopup() = default;
    using PopupBaseScene::init;
    bool init(Kind kind);
    const char* getDumpKind() const override;

    Kind m_kind { LimitOver };
    std::string m_counter;
};

class LetterInboxDeleteConfirmPopup final : public PopupBaseScene {
public:
    // Over the scene, drawn live; the popup through the out-parameter.
    static MyScene* scene(engine::Node* over, LetterInboxDeleteConfirmPopup** popup);
    void setYesCallback(std::function<void()> yes) { m_yes = std::move(yes); }
    void onPushedYesButton(engine::Ref* sender);
    void onPushedNoButton(engine::Ref* sender);

private:
    LetterInboxDeleteConfirmPopup() = default;
    using PopupBaseScene::init;
    bool init(engine::Node* over);
    const char* getDumpKind() const override { return "LetterInboxDeleteConfirmPopup"; }

    std::function<void()> m_yes;
};

// The end of a deletion (its close opens a fresh list) or that nothing is
// marked (its close pops it).
class LetterInboxDeleteNoticePopup final : public PopupBaseScene {
public:
    static MyScene* endScene();
    static MyScene* noSelectScene();
    void callbackClose(engine::Ref* sender);
    bool isEnd() const { return m_end; }

private:
    LetterInboxDeleteNoticePopup() = default;
    using PopupBaseScene::init;
    bool init(bool end);
    const char* getDumpKind() const override { return m_end ? "LetterInboxDeleteEndPopup" : "LetterInboxNoSelectDeleteCheckPopup"; }

    bool m_end { false };
};
