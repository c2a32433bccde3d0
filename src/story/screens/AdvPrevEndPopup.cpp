/*
 * Tells the player that a letter preview is over, then replaces the root scene with whatever the
 * installed opener makes from the letter, or with the lobby. The opener is shared by all popups
 * and is read when the button is pressed, not when the popup is made.
 */
#include "story/screens/AdvPrevEndPopup.h"

#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Menu.h"

namespace {

AdvPrevEndPopup::EditorOpener& editorOpener()
{
    // Built on first use, so an opener can be installed at any point of the start-up.
    static AdvPrevEndPopup::EditorOpener installed;
    return installed;
}

} // namespace

void AdvPrevEndPopup::setEditorOpener(EditorOpener opener) { editorOpener() = std::move(opener); }

MyScene* AdvPrevEndPopup::scene(const SendLetterData& letter)
{
    auto* popup = new AdvPrevEndPopup();
    return namedSceneOver(popup, popup->init(letter), "AdvPrevEndPopup");
}

bool AdvPrevEndPopup::init(const SendLetterData& letter)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // A copy, because the button is pressed long after the caller's reference was passed.
    m_letter = letter;
    PopupBase* frame = PopupBase::createTitlePopupOpenVeryMini(
        "プレビュー終了", "閉じる", [this](engine::Ref* sender) { selectCallback(sender); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    addCentredText(frame->getBase(), kText, kTextSize);
    return true;
}

void AdvPrevEndPopup::selectCallback(engine::Ref* sender)
{
    if (m_closed)
        return;
    m_closed = true;
    if (auto* button = dynamic_cast<engine::MenuItem*>(sender))
        button->setEnabled(false);
    engine::Scene* next = editorOpener() ? editorOpener()(m_letter) : SceneTable::create(SceneTable::Screen::Lobby);
    if (next != nullptr)
        engine::Director::getInstance()->replaceRootScene(next);
}
