/*
 * Shows an error code with a retry question and routes the answer to one of two stored callables.
 * The scene builders picture the running screen or the given layer, create the popup and hand both
 * to sceneOver. init stores the callables and gives the frame's buttons lambdas that reach
 * callbackYes and callbackNo, which read the members only when pressed. An empty no callable is
 * allowed.
 */
#include "ui/PopupError.h"

#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <cstdio>

PopupError* PopupError::create(std::int16_t code, std::function<void()> yes, std::function<void()> no)
{
    auto* popup = new PopupError();
    return engine::autoreleaseIfInitialised(popup, popup->init(code, std::move(yes), std::move(no)));
}

PopupError* PopupError::create(std::int16_t code, std::function<void()> yes)
{
    // The empty no ends up in the three-argument init, so pressing no takes the branch of
    // callbackNo that does not pop.
    return create(code, std::move(yes), nullptr);
}

MyScene* PopupError::scene(std::int16_t code, std::function<void()> yes, std::function<void()> no)
{
    engine::RenderTexture* snapshot = getNowSceneRender();
    return sceneOver(create(code, std::move(yes), std::move(no)), snapshot, kSceneTag);
}

MyScene* PopupError::scene(std::int16_t code, std::function<void()> yes)
{
    return scene(code, std::move(yes), nullptr);
}

MyScene* PopupError::scene(
    engine::Node* layer, std::int16_t code, std::function<void()> yes, std::function<void()> no)
{
    engine::RenderTexture* snapshot = getSceneRender(layer);
    return sceneOver(create(code, std::move(yes), std::move(no)), snapshot, kSceneTag);
}

MyScene* PopupError::scene(engine::Node* layer, std::int16_t code, std::function<void()> yes)
{
    return scene(layer, code, std::move(yes), nullptr);
}

bool PopupError::init(std::int16_t code, std::function<void()> yes, std::function<void()> no)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_yes = std::move(yes);
    m_no = std::move(no);
    engine::Node* base = nullptr;
    if (!setErrorFrame(kHeight, [this](engine::Ref* button) { callbackYes(button); },
            [this](engine::Ref* button) { callbackNo(button); }, base))
        return false;
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    // In UTF-8 the fixed text takes 54 bytes and a 16-bit code at most 6 ("-32768"), so with the
    // terminator at most 61 of the 96 bytes are used.
    char message[96];
    std::snprintf(message, sizeof message, "エラーが発生しました\n(エラーコード：%d)", code);
    engine::Label* error = makeText(message, kTextSize);
    error->setPosition(size.width / 2, size.height / 2 + 25);
    base->addChild(error);
    engine::Label* retry = makeText("リトライしますか？", kTextSize);
    retry->setPosition(size.width / 2, size.height / 2 - 20);
    base->addChild(retry);
    return true;
}

bool PopupError::init(std::int16_t code, std::function<void()> yes)
{
    // The lambda makes m_no non-empty, so callbackNo pops first and then runs it.
    return init(code, std::move(yes), [] { returnTitle(); });
}

void PopupError::callbackYes(engine::Ref*)
{
    engine::Director::getInstance()->popScene();
    // Yes may drop the last reference to this popup, so it runs from a copy.
    const std::function<void()> yes = m_yes;
    if (yes)
        yes();
}

void PopupError::callbackNo(engine::Ref*)
{
    if (!m_no) {
        returnTitle();
        return;
    }
    engine::Director::getInstance()->popScene();
    // Copied for the same reason as yes: the callable may destroy the popup that owns m_no.
    const std::function<void()> no = m_no;
    no();
}

void PopupError::returnTitle()
{
    // The lambda captures nothing, so building the title does not depend on this popup still
    // existing.
    MyTransition::closeReplace([] { return SceneTable::create(SceneTable::Screen::Title); });
}
