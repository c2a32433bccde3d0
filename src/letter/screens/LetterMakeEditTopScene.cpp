#include "letter/screens/LetterMakeEditTopScene.h"

#include "letter/screens/LetterMakeEditPopups.h"
#include "letter/screens/LetterScreenParts.h"
#include "letter/screens/LetterTopScene.h"

#include "ui/HeaderEx.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

MyScene* LetterMakeEditTopScene::scene(const SendLetterData& letter, std::uint8_t entryCode)
{
    return LetterScreenParts::sceneOf(create(letter, entryCode), "LetterMakeEditTopScene");
}

LetterMakeEditTopScene* LetterMakeEditTopScene::create(const SendLetterData& letter, std::uint8_t entryCode)
{
    auto* layer = new LetterMakeEditTopScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(letter, entryCode));
}

bool LetterMakeEditTopScene::init(const SendLetterData& letter, std::uint8_t entryCode)
{
    if (!engine::Layer::init())
        return false;
    m_letter = letter;
    m_entryCode = entryCode;
    m_tutorialRunning = !LetterScreenParts::tutorialDone();
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    if (HeaderEx* header = HeaderEx::createClose("手紙作成", [this] { callbackClose(); })) {
        header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - header->getContentSize().height / 2);
        addChild(header, HeaderEx::kLocalZ);
    }
    return true;
}

void LetterMakeEditTopScene::onEnterTransitionDidFinish()
{
    LetterTutorialBase::onEnterTransitionDidFinish();
    if (m_noticeShown)
        return;
    m_noticeShown = true;
    const LetterMakeChangeEndPopup::Notice notice = LetterMakeChangeEndPopup::noticeFor(m_entryCode);
    if (notice.text.empty())
        return;
    if (MyScene* popup = LetterMakeChangeEndPopup::scene(notice.text, notice.colour))
        engine::Director::getInstance()->pushScene(popup);
}

void LetterMakeEditTopScene::callbackClose()
{
    // Until the editor's tools stand, the tutorial's letter counts as sent.
    if (m_tutorialRunning) {
        LetterScreenParts::replaceRoot(LetterTopScene::scene(true));
        return;
    }
    if (MyScene* popup = LetterMakeDestructionPopup::scene(m_letter))
        engine::Director::getInstance()->pushScene(popup);
}
