/*
 * Turns the code of a failed matching request into a scene to push. An empty text from getMessage
 * is the signal by which scene chooses the general error popup instead of this notice. The button
 * and the back key both end in callbackClose, which pops the screen once and then runs the
 * give-up.
 */
#include "quest/screens/QuestMatchingErrorPopup.h"

#include "core/SoundManager.h"
#include "data/DefineCode.h"
#include "quest/screens/QuestPushScene.h"
#include "ui/KeyBoardBase.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/ui/Widget.h"

#include <utility>

MyScene* QuestMatchingErrorPopup::scene(std::int16_t code, std::function<void()> retry, std::function<void()> giveUp)
{
    const std::string message = getMessage(code);
    if (message.empty())
        return PopupError::scene(code, std::move(retry), std::move(giveUp));
    // From here on retry is dropped: the notice offers no way to try again.
    auto* popup = new QuestMatchingErrorPopup();
    return QuestPushScene::wrap(engine::autoreleaseIfInitialised(popup, popup->init(message, std::move(giveUp))));
}

std::string QuestMatchingErrorPopup::getMessage(std::int16_t code)
{
    const auto& codes = DefineCodeUtil::getDefine();
    // If the record codes all read 0, a code of 0 would otherwise match the first test and be
    // reported as no room found.
    const auto is = [code](std::int16_t defined) { return defined != 0 && code == defined; };
    if (is(codes.DEF_RETURN_CODE_ERROR_MATCHING_NOT_FOUND_ROOM) || is(codes.DEF_RETURN_CODE_ERROR_MATCHING_LOCKED))
        return "参加出来るクエストが\n見つかりませんでした";
    if (is(codes.DEF_RETURN_CODE_ERROR_MATCHING_UNREACHED))
        return "まだ解放されていない\nクエストの為\n参加できませんでした";
    if (is(codes.DEF_RETURN_CODE_ERROR_MATCHING_FULL))
        return "満員の為\n参加できませんでした";
    if (is(codes.DEF_RETURN_CODE_ERROR_MATCHING_STARTED))
        return "戦闘が開始している為\n参加できませんでした";
    if (is(codes.DEF_RETURN_CODE_ERROR_MATCHING_NOT_MEET))
        return "条件を満たしていない為\n参加できませんでした";
    return "";
}

bool QuestMatchingErrorPopup::init(const std::string& message, std::function<void()> giveUp)
{
    if (!PopupClose::init(message))
        return false;
    m_giveUp = std::move(giveUp);
    KeyBoardBase* keys = KeyBoardBase::create(kBackKeyPriority);
    keys->setCallBackAndroidBackKey([this] {
        SoundManager::getInstance()->playSe(kReturnSound);
        callbackClose(nullptr);
    });
    addChild(keys);
    return true;
}

void QuestMatchingErrorPopup::callbackClose(engine::Ref* button)
{
    // A second press (or the back key after the button) must not pop the
    // screen below.
    if (m_closed)
        return;
    m_closed = true;
    // The back key passes null, for which the cast gives null and the step is skipped.
    if (auto* pressed = dynamic_cast<engine::ui::Widget*>(button))
        pressed->setEnabled(false);
    // The pop comes before giveUp, so a screen opened by the callback is not the one popped. The
    // callback runs from a local copy, which stays whole even if running it lets go of this popup.
    engine::Director::getInstance()->popScene();
    const std::function<void()> giveUp = m_giveUp;
    if (giveUp)
        giveUp();
}
