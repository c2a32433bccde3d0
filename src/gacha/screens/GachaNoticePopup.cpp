/*
 * Shows a notice popup with one button, which runs the callback given by the caller or, when that
 * is empty, pops the scene; a callback that is given therefore has to close the popup itself.
 */
#include "gacha/screens/GachaNoticePopup.h"

#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"

MyScene* GachaNoticePopup::scene(const char* name, const Text& text, std::function<void()> onButton)
{
    auto* layer = new GachaNoticePopup();
    return namedSceneOver(layer, layer->init(text, std::move(onButton)), name);
}

// When no scene can be made nothing is pushed, and the caller gets no sign of it.
void GachaNoticePopup::push(const char* name, const Text& text, std::function<void()> onButton)
{
    if (MyScene* made = scene(name, text, std::move(onButton)))
        engine::Director::getInstance()->pushScene(made);
}

bool GachaNoticePopup::init(const Text& text, std::function<void()> onButton)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_onButton = std::move(onButton);
    PopupBase* frame = PopupBase::createTitlePopupOpenMini(text.title, text.button, [this](engine::Ref*) {
        if (m_onButton) {
            // The callback may replace this very scene: keep it alive through the call.
            const std::function<void()> onButton = m_onButton;
            onButton();
        } else {
            engine::Director::getInstance()->popScene();
        }
    });
    // Tested before the frame is placed and its base is used for the text.
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    addCentredText(frame->getBase(), text.message, text.size);
    return true;
}
