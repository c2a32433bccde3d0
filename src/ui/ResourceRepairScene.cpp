/*
 * Builds a confirmation popup over a still of the running screen and, on yes, runs a timed
 * sequence on the layer: wait, wipe, wait, then replace the scene with the login. The waiting
 * layer pointer doubles as the state of the repair: while it is null both buttons act, and once it
 * is set a second yes and a no are ignored. It is not cleared again here, so the only way on from
 * a started repair is the sequence's last step.
 */
#include "ui/ResourceRepairScene.h"

#include "data/Database.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <iterator>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kFontSize = 12;
constexpr float kFirstLineBelowTop = 90;
constexpr float kParagraphGap = 24;

struct Line {
    const char* text;
    bool gapBefore;
    bool yellow;
};
constexpr Line kLines[] = {
    { "特定の箇所でアプリが落ちてしまう場合", false, false },
    { "リソースが破損している可能性があります", false, false },
    { "リソースを再ダウンロードすることで", true, false },
    { "修復される可能性があります", false, false },
    { "再ダウンロードは時間がかかるため", true, false },
    { "Wi-Fi環境での実行を強く推奨します", false, true },
    { "修復してよろしいですか？", true, false },
};

} // namespace

MyScene* ResourceRepairScene::scene()
{
    // Null when the running scene has no layer after its default camera; the popup then opens
    // without a picture behind it.
    engine::RenderTexture* snapshot = getNowSceneRender();
    MyScene* scene = MyScene::createWithDefaultBgmTitle();
    ResourceRepairScene* layer = create();
    if (!scene || !layer)
        return nullptr;
    if (snapshot)
        scene->addChild(snapshot, -1);
    scene->addChild(layer);
    return scene;
}

bool ResourceRepairScene::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createTitlePopupBranch(
        kTitle, "はい", "いいえ", [this](engine::Ref*) { callBackDropResorce(); },
        [this](engine::Ref*) { callBackPopScene(); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    // A frame without a base still gives a working popup with both buttons, only without the text.
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    float top = size.height - kFirstLineBelowTop;
    for (const Line& line : kLines) {
        if (line.gapBefore)
            top -= kParagraphGap;
        engine::Label* label = engine::Label::createWithTTF(line.text, kFont, kFontSize);
        label->setAnchorPoint(engine::Vec2(0.5f, 1));
        label->setPosition(size.width / 2, top);
        if (line.yellow)
            label->setTextColor(NamedColor::YELLOW_4B);
        base->addChild(label);
        top -= label->getContentSize().height;
    }
    return true;
}

void ResourceRepairScene::callBackDropResorce()
{
    // The first yes sets m_wait, so a second tap cannot queue another wipe. If the waiting layer
    // can't be created, m_wait stays null, nothing is wiped and both buttons still work.
    if (m_wait)
        return;
    m_wait = WaitConnect::create();
    if (!m_wait)
        return;
    (getParent() ? getParent() : this)->addChild(m_wait);
    // The first delay leaves frames in which the waiting layer can be drawn before the wipe runs.
    // The sequence belongs to this layer, and its last step comes 0.5 + 1.0 = 1.5 seconds after
    // yes.
    runAction(engine::Sequence::create(engine::DelayTime::create(kWipeDelay), engine::CallFunc::create([] {
        ResourceManager::getInstance()->clearAllCacheAndRepair();
        // Before the first login there is no database to reset.
        if (Database* database = Database::getInstance())
            database->resetDataBase(static_cast<int>(UserData::getInstance()->getAvatarId()));
    }),
        engine::DelayTime::create(kNextSceneDelay),
        engine::CallFunc::create([this] { callBackNextScene(kNextSceneDelay); })));
}

void ResourceRepairScene::callBackPopScene()
{
    // Once the wipe is under way only the login may follow: the back key
    // (the popup's no) would otherwise leave a wiped game on the title's menu.
    if (m_wait)
        return;
    engine::Director::getInstance()->popScene();
}

void ResourceRepairScene::callBackNextScene(float)
{
    if (m_wait)
        m_wait->animEnabled(false);
    // Posted before the replacement is even scheduled, so listeners run while this scene is still
    // the current one. The replacement itself waits for the next frame, outside the action that
    // called this method.
    kMainReplaceEvent.post();
    setPopImmediate([] { MyTransition::openAndCloseReplace(SceneTable::createLogin, false); });
}
