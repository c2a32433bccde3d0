/*
 * Turns the return code of a refused input into one message and shows it in a small titled frame
 * with a single button. The way in is scene(): it takes the picture of the screen, builds the
 * popup through create and init, and hands back a scene for the caller to push. Code values are
 * read from DefineCodeUtil on each call and are not held here.
 */
#include "ui/MyStatusInputErrorPopup.h"

#include "data/DefineCode.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Label.h"
#include "engine/RenderTexture.h"

#include <cstdio>

bool MyStatusInputErrorPopup::checkInputErrorCode(const std::int16_t& code)
{
    const DefineCode codes = DefineCodeUtil::getDefine();
    return code == codes.DEF_RETURN_CODE_ERROR_NONE_WORD || code == codes.DEF_RETURN_CODE_ERROR_UNDER_WORD
        || code == codes.DEF_RETURN_CODE_ERROR_OVER_WORD || code == codes.DEF_RETURN_CODE_ERROR_NG_WORD
        || code == codes.DEF_RETURN_CODE_ERROR_UNAVAILABLE_WORD;
}

std::string MyStatusInputErrorPopup::makeMessage(
    std::int16_t code, const std::string& label, std::uint16_t min, std::uint16_t max)
{
    const DefineCode codes = DefineCodeUtil::getDefine();
    if (code == codes.DEF_RETURN_CODE_ERROR_NONE_WORD)
        return label + "が入力されていません";
    // Too short and too long share one text, since it names both limits: label "名前" with 1 and 8
    // gives "名前は1〜8文字で入力してください".
    if (code == codes.DEF_RETURN_CODE_ERROR_OVER_WORD || code == codes.DEF_RETURN_CODE_ERROR_UNDER_WORD)
        return label + "は" + std::to_string(min) + "〜" + std::to_string(max) + "文字で入力してください";
    if (code == codes.DEF_RETURN_CODE_ERROR_NG_WORD || code == codes.DEF_RETURN_CODE_ERROR_UNAVAILABLE_WORD)
        return "不正な文字が含まれています\nこの文字列は使用できません";
    // Reached by a code outside the five; the label and limits play no part here.
    return "この文字列は使用できません\n更新に失敗しました";
}

MyScene* MyStatusInputErrorPopup::scene(
    const std::int16_t& code, const std::string& label, const std::uint16_t& min, const std::uint16_t& max)
{
    // A statement of its own, so that the picture is taken before the popup is built.
    engine::RenderTexture* snapshot = getNowSceneRender();
    MyScene* scene = sceneOver(create(code, label, min, max), snapshot, kSceneTag);
    if (scene)
        scene->setName("MyStatusInputErrorPopup");
    return scene;
}

MyStatusInputErrorPopup* MyStatusInputErrorPopup::create(
    const std::int16_t& code, const std::string& label, const std::uint16_t& min, const std::uint16_t& max)
{
    auto* popup = new MyStatusInputErrorPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init(code, label, min, max));
}

bool MyStatusInputErrorPopup::init(
    const std::int16_t& code, const std::string& label, const std::uint16_t& min, const std::uint16_t& max)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Through the virtual slot, so that a subclass's close is the one run.
    PopupBase* frame = PopupBase::createTitlePopupOpenMini(
        "入力エラー", "閉じる", [this](engine::Ref* sender) { callbackSelect(sender); });
    // The frame's base carries the message, so without a frame there is nothing to put it on and
    // init fails.
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    m_message = addCentredText(frame->getBase(), makeMessage(code, label, min, max), kTextSize);
    return true;
}

void MyStatusInputErrorPopup::callbackSelect(engine::Ref* sender)
{
    popOnce(sender);
}
