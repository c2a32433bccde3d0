/*
 * Takes the transfer id and password and drives the transfer step by step. Each edit is copied
 * into m_id or m_pass and updates whether "決定" may act; callbackDecide then starts the chain, and
 * afterCheck, afterConfirm and afterConnect each read what the screen before them left in
 * m_result. The meaning of that byte changes on the way: 0 is success after the two requests, but
 * a no after the confirmation. A step that finds the wrong value ends the chain, and the player is
 * back at this popup with the entries kept.
 */
#include "login/screens/MigrationScene.h"

#include "data/Define.h"
#include "data/UserData.h"
#include "login/screens/MigrationConnectScene.h"
#include "login/screens/MigrationPopups.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"


namespace {

constexpr const char* kInputFrame = "Telescopic/General/InputNormal.png";
constexpr const char* kPenIcon = "Parts/General/PenIcon.png";
const engine::Color4B kYellow(255, 255, 0, 255);

} // namespace

MyScene* MigrationScene::scene()
{
    MyScene* scene = sceneOver(create(), getNowSceneRender(), kSceneTag);
    if (scene)
        scene->setName("MigrationScene");
    return scene;
}

MigrationScene* MigrationScene::create()
{
    auto* layer = new MigrationScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool MigrationScene::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createTitlePopupBranch(" データ引継ぎ ", "決定", "閉じる",
        [this](engine::Ref*) { callbackDecide(); }, [](engine::Ref*) { engine::Director::getInstance()->popScene(); });
    if (frame == nullptr)
        return false;
    setFrame(frame, visibleCentre());
    // Must be set before the boxes are made, since createEditBox takes its width from it.
    m_base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size size = m_base->getContentSize();

    // Top-down: each element's top edge at the cursor, the cursor then below it.
    float top = size.height - 78;
    // The anchor is the middle of the top edge, so the position is where the element begins. With
    // the cursor at 400, a gap of 10 and a height of 14, the element starts at 390 and the cursor
    // ends at 376.
    const auto place = [&](engine::Node* node, float gap) {
        top -= gap;
        node->setAnchorPoint(engine::Vec2(0.5f, 1));
        node->setPosition(size.width / 2, top);
        m_base->addChild(node);
        top -= node->getContentSize().height;
    };
    place(makeText("他の端末のゲームデータを", 12), 0);
    place(makeText("この端末に引継ぎます", 12), 0);
    place(makeText("引継ぎIDとパスワードを入力してください", 12), 10);
    engine::Label* where = makeText("※[メニュー]→[データ引継ぎ]から確認できます", 10);
    where->setTextColor(kYellow);
    place(where, 0);
    place(makeText("引継ぎID", 14), 20);
    // Nine digits reach at most 999999999, which still fits the 32-bit number the requests send.
    m_idBox = createEditBox(kIdTag, static_cast<int>(kIdMaxLength));
    place(m_idBox, 0);
    place(makeText("パスワード", 14), 8);
    m_passBox = createEditBox(kPassTag, DefineUtil::getDefine().DEF_INPUT_PASS_MAX);
    place(m_passBox, 0);

    // The shade goes into the button's own parent, so the button's position is valid for it too,
    // and one step higher in the order, so it is drawn over the button.
    if (engine::Node* decide = frame->getYesButton()) {
        m_decideShade = Layout::makeClearBtn(decide->getContentSize());
        if (m_decideShade) {
            m_decideShade->setPosition(decide->getPosition());
            decide->getParent()->addChild(m_decideShade, decide->getLocalZOrder() + 1);
        }
    }
    // Both texts are still empty here, so the popup opens with the shade showing.
    updateDecide();
    return true;
}

engine::ui::EditBox* MigrationScene::createEditBox(int tag, int maxLength)
{
    const engine::Size size(m_base->getContentSize().width * 0.8f, 30);
    auto* box = engine::ui::EditBox::create(size, engine::Scale9Sprite::create(kInputFrame));
    // Both boxes report to this one delegate, and the tag is all that tells them apart there.
    box->setTag(tag);
    box->setMaxLength(maxLength);
    box->setPlaceHolder("");
    box->setFont("FOT-RodinPro-B.otf", 10);
    box->setPlaceholderFont("FOT-RodinPro-B.otf", 10);
    box->setFontColor(engine::Color3B(255, 255, 255));
    box->setPlaceholderFontColor(engine::Color3B(255, 255, 255));
    box->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    box->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    box->setDelegate(this);
    // The pen is decoration; without its image the box works the same.
    if (engine::Sprite* pen = engine::Sprite::create(kPenIcon)) {
        pen->setPosition(size.width * 0.94f, size.height / 2);
        box->addChild(pen, 1);
    }
    return box;
}

void MigrationScene::editBoxTextChanged(engine::ui::EditBox* box, const std::string& text)
{
    // The chain reads these copies and not the boxes, so a text counts only once it has been
    // reported here.
    if (box->getTag() == kIdTag)
        m_id = text;
    else if (box->getTag() == kPassTag)
        m_pass = text;
    updateDecide();
}

void MigrationScene::updateDecide()
{
    m_decideEnabled = !m_id.empty() && !m_pass.empty();
    if (m_decideShade)
        m_decideShade->setOpacity(m_decideEnabled ? 0 : 255);
}

void MigrationScene::push(engine::Scene* scene, const char* key, void (MigrationScene::*next)())
{
    // Without a scene nothing is scheduled either; otherwise the next step would run with no
    // answer to read.
    if (scene == nullptr)
        return;
    engine::Director::getInstance()->pushScene(scene);
    if (next != nullptr)
        scheduleOnce([this, next](float) { (this->*next)(); }, 0, key);
}

void MigrationScene::callbackDecide()
{
    // The refusal is made here, not by the shade, which may be missing.
    if (!m_decideEnabled)
        return;
    const std::uint32_t ownId = UserData::getInstance()->getOwnId();
    // The test for 0 matters because idNumber also gives 0 for text that is no number: on a device
    // without an account, "abc" would otherwise count as this device's own id.
    if (ownId != 0 && MigrationConnectSceneBase::idNumber(m_id) == ownId) {
        push(MigrationIdOverlapScene::scene(), nullptr, nullptr);
        return;
    }
    *m_result = 0;
    push(MigrationCheckConnectScene::scene(m_id, m_pass, m_result), "check_connect_end", &MigrationScene::afterCheck);
}

void MigrationScene::afterCheck()
{
    if (*m_result != 0) {
        push(MigrationErrorScene::scene(*m_result), nullptr, nullptr);
        return;
    }
    push(MigrationConfirmScene::scene(m_result), "confirm_end", &MigrationScene::afterConfirm);
}

void MigrationScene::afterConfirm()
{
    // Only the yes button writes 1; a no leaves the 0 set when the confirmation was built.
    if (*m_result != 1)
        return;
    // The byte still holds the 1 of the yes, so the transfer screen has to write 0 on success, or
    // afterConnect would open the error popup.
    push(MigrationConnectScene::scene(this, m_id, m_pass, m_result), "connect_end", &MigrationScene::afterConnect);
}

void MigrationScene::afterConnect()
{
    if (*m_result != 0)
        push(MigrationErrorScene::scene(*m_result), nullptr, nullptr);
    else
        push(MigrationCompletionScene::scene(), nullptr, nullptr);
}
