/*
 * Builds the four small popups that the transfer chain pushes between its waiting screens. Every
 * scene() makes its layer, runs init on it and hands both to sceneOver with a picture of the
 * current screen; an init that returns false stands for a popup that could not be built. The
 * confirmation answers through the shared byte, the error popup picks its text from the code it is
 * given, and the other two only inform. All but the completion popup close with the file's pop
 * helper, which uncovers the input popup again.
 */
#include "login/screens/MigrationPopups.h"

#include "core/Str.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "data/UserData.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupBase.h"
#include "ui/ResourceRepairScene.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"

#include <string>

namespace {

const engine::Color4B kYellow(255, 255, 0, 255);

void pop(engine::Ref*)
{
    engine::Director::getInstance()->popScene();
}

engine::Node* baseOf(PopupBase* frame)
{
    // A frame without a base serves as its own base, so the texts are then placed in the frame's
    // coordinates.
    return frame->getBase() ? frame->getBase() : frame;
}

// A text centred on the base, its middle the given distance below the top.
engine::Label* addText(engine::Node* base, engine::Label* label, float belowTop, bool yellow)
{
    // The y axis grows upwards, so the distance is taken from the height: on a base 280 high, a
    // belowTop of 85 gives y = 195.
    const engine::Size size = base->getContentSize();
    if (yellow)
        label->setTextColor(kYellow);
    label->setPosition(size.width / 2, size.height - belowTop);
    base->addChild(label);
    return label;
}

// The text with the miss maximum in place of its "%d".
std::string withMissMax(const char* text)
{
    // The maximum is read when the popup is built, so with a value of 5 the text shows "5回".
    return Str::strReplace(text, "%d", std::to_string(DefineUtil::getDefine().DEF_MIGRATION_MISS_MAX));
}

} // namespace

MyScene* MigrationConfirmScene::scene(std::shared_ptr<std::uint8_t> result)
{
    auto* layer = new MigrationConfirmScene();
    return sceneOver(engine::autoreleaseIfInitialised(layer, layer->init(std::move(result))), getNowSceneRender(),
        kSceneTag);
}

bool MigrationConfirmScene::init(std::shared_ptr<std::uint8_t> result)
{
    // A null byte is refused first, because the yes button writes through it. The byte then starts
    // at 0, so closing with "いいえ" leaves 0 and the chain stops there.
    if (!result || !PopupBaseScene::init(nullptr))
        return false;
    *result = 0;
    // An own id of 0 means no account on this device. With one, the frame is 40 higher to hold a
    // third text, warning that the data here is not carried over.
    const bool hasAccount = UserData::getInstance()->getOwnId() != 0;
    // The yes callback holds its own share of the byte, so the byte outlives the init call. It is
    // written before the pop, so the answer is ready when the input popup continues.
    PopupBase* frame = PopupBase::create(engine::Size(300, hasAccount ? 280 : 240), "データ引継ぎ", "はい",
        [result](engine::Ref* sender) {
            *result = 1;
            pop(sender);
        },
        "いいえ", pop, "", nullptr);
    if (frame == nullptr)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = baseOf(frame);
    addText(base, makeText("本当に引継ぎを開始しても\nよろしいですか?", 12), 85, false);
    addText(base, makeText("※引継ぎ後、元の端末で\nプレイする事はできません", 12), hasAccount ? 130 : 135, true);
    if (hasAccount)
        addText(base, makeText("※この端末にある\nデータは引き継げません", 12), 165, true);
    return true;
}

bool MigrationErrorScene::isWrongEntry(std::uint8_t code)
{
    const auto& codes = DefineCodeUtil::getDefine();
    // The codes have 16 bits but only the low byte reaches this popup, so each is cut the same way
    // before comparing: a code of 300 arrives as 44 and matches 300 - 256 = 44. Compared uncut, it
    // could never match.
    for (const std::int16_t wrong : { codes.DEF_RETURN_CODE_ERROR_MIGRATION_MISS,
             codes.DEF_RETURN_CODE_ERROR_PASS_INPUT_NOT_ENOUGH, codes.DEF_RETURN_CODE_ERROR_PASS_INPUT_OTHER,
             codes.DEF_RETURN_CODE_ERROR_PASS_INPUT_ALL }) {
        if (code == static_cast<std::uint8_t>(wrong))
            return true;
    }
    return false;
}

MyScene* MigrationErrorScene::scene(std::uint8_t code)
{
    auto* layer = new MigrationErrorScene();
    return sceneOver(engine::autoreleaseIfInitialised(layer, layer->init(code)), getNowSceneRender(), kSceneTag);
}

bool MigrationErrorScene::init(std::uint8_t code)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createTitlePopupOpenMini(" データ引継ぎ ", "閉じる", pop);
    if (frame == nullptr)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = baseOf(frame);
    // The lock text is the fallback for every code outside the four, so a caller must not come
    // here with a success.
    if (isWrongEntry(code)) {
        addText(base, makeText("引継ぎIDかパスワードが\n間違っています", 12), 95, false);
        addText(base, makeText(withMissMax("※%d回連続で間違うと一時的に\nデータ引継ぎ出来なくなります"), 12), 145, true);
    } else {
        addText(base,
            makeText(withMissMax("間違い回数が%d回を超えたため\n一時的にデータ引継ぎができません\nしばらく時間をおいてご利用ください"), 12),
            120, false);
    }
    return true;
}

MyScene* MigrationIdOverlapScene::scene()
{
    auto* layer = new MigrationIdOverlapScene();
    return sceneOver(engine::autoreleaseIfInitialised(layer, layer->init()), getNowSceneRender(), kSceneTag);
}

bool MigrationIdOverlapScene::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(
        engine::Size(300, 0), "データ引継ぎ", "閉じる", pop, "", nullptr, "", nullptr);
    if (frame == nullptr)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = baseOf(frame);
    engine::Label* text = makeText("入力された引継ぎIDは\nこの端末で使用しています", 12);
    // Placed from the middle of the base rather than from its top, as the frame is requested with
    // a height of 0.
    text->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2 + 6);
    base->addChild(text);
    return true;
}

MyScene* MigrationCompletionScene::scene()
{
    auto* layer = new MigrationCompletionScene();
    return sceneOver(engine::autoreleaseIfInitialised(layer, layer->init()), getNowSceneRender(), kSceneTag);
}

bool MigrationCompletionScene::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // This button does not pop: it posts the event first and then replaces the scene. The
    // transition receives a function that makes the login scene, and neither callback captures the
    // popup.
    PopupBase* frame = PopupBase::createTitlePopupOpenVeryMini(" データ引継ぎ ", "閉じる", [](engine::Ref*) {
        ResourceRepairScene::kMainReplaceEvent.post();
        // The login runs again, as the transferred account.
        MyTransition::openAndCloseReplace([] { return SceneTable::createLogin(); }, true);
    });
    if (frame == nullptr)
        return false;
    setFrame(frame, visibleCentre());
    addCentredText(baseOf(frame), "引継ぎが完了しました", 12);
    return true;
}
