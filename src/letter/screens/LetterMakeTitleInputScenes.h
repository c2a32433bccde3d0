#pragma once

// The last step of writing: the subject popup ("決定" enabled only for a
// subject within its limits, counted in characters) and the send
// confirmation, whose "はい" sends the letter and returns to the editor with
// the sent notice. In the letter tutorial the subject is filled in, "やめる"
// does nothing, and the confirmation goes on to the notice without a request.
//
// One send at a time: a second "はい" while the request runs sends nothing,
// and a failed send whose retry is given up returns to the editor with the
// letter as it was, not to the lobby.
//
// Threads: main thread only.

#include "letter/data/LetterData.h"
#include "letter/screens/LetterScreenParts.h"
#include "ui/MyEditBox.h"
#include "ui/PopupBaseScene.h"

#include <string>

class LetterSendConnect;
class MyScene;

class LetterMakeTitleInputScene final : public PopupBaseScene, public MyEditBoxListener {
public:
    static MyScene* scene(const SendLetterData& letter);

    void callBackConnect();
    void callBackPopScene(engine::Ref* sender);
    bool isYesEnabled() const { return m_valid; }
    const SendLetterData& getLetter() const { return m_letter; }
    MyEditBox* getBox() const { return m_box; }
    engine::Node* getYesButton() const { return m_yes; }
    const LetterScreenParts::PopupTour& getTour() const { return m_tour; }

    void onMyEditBoxTextChanged(MyEditBox* box, const std::string& text) override;
    void onEndScaling() override;

private:
    LetterMakeTitleInputScene() = default;
    using PopupBaseScene::init;
    bool init(const SendLetterData& letter);
    const char* getDumpKind() const override { return "LetterMakeTitleInputScene"; }
    void subjectChanged(const std::string& text);

    SendLetterData m_letter;
    MyEditBox* m_box { nullptr };
    engine::Node* m_yes { nullptr };
    engine::Node* m_shade { nullptr };
    engine::Node* m_body { nullptr };
    bool m_valid { false };
    LetterScreenParts::PopupTour m_tour;
};

class LetterMakeTitleInputCheckPopup final : public PopupBaseScene {
public:
    static MyScene* scene(const SendLetterData& letter);

    void callBackConnect();
    void callBackPopScene(engine::Ref* sender);
    void callBackSectionEnd();
    // The request of the send under way; null when none runs.
    const NpcTourWindow::Overlay& getTourOverlay() const { return m_overlay; }

private:
    LetterMakeTitleInputCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(const SendLetterData& letter);
    const char* getDumpKind() const override { return "LetterMakeTitleInputCheckPopup"; }

    SendLetterData m_letter;
    LetterSendConnect* m_request { nullptr };
    bool m_sent { false };
    NpcTourWindow::Overlay m_overlay;
};
