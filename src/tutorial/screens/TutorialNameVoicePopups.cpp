/*
 * Builds the name popup, the notice for a rejected name and the voice popup. Typed text flows from
 * the edit box into m_name, and the first send and a retry both read it there, so the latest text
 * goes out. The answer returns through one of two overrides: the error one pushes another screen
 * and leaves the name popup open, the success one closes it and runs the caller's callback. The
 * voice popup stores no model pointer here; it asks the controller for the model at each use.
 */
#include "tutorial/screens/TutorialNameVoicePopups.h"

#include "avatar/data/UserAvatar.h"
#include "battle/view/BattleAvatarVoice.h"
#include "data/Define.h"
#include "tutorial/TutorialController.h"
#include "tutorial/data/TutorialAvatarMakeModel.h"
#include "tutorial/data/TutorialModel.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"

#include <cstdio>
#include <new>

namespace {

// Null is an expected answer when there is no controller, model or avatar model. The voice popup
// then reports voice 0, lists no voices and saves nothing.
TutorialAvatarMakeModel* makingModel()
{
    TutorialController* controller = TutorialController::getInstance();
    const TutorialModel* model = controller ? controller->getModel() : nullptr;
    return model ? model->getTutorialAvatarMakeModel() : nullptr;
}

} // namespace

// ---- TutorialNamePopup ----

MyScene* TutorialNamePopup::scene(const std::string& name, std::function<void()> finished)
{
    auto* layer = new (std::nothrow) TutorialNamePopup();
    // init runs while the arguments are evaluated, so namedSceneOver receives the layer together
    // with whether it was built.
    return layer ? namedSceneOver(layer, layer->init(name, std::move(finished)), kName) : nullptr;
}

bool TutorialNamePopup::init(const std::string& name, std::function<void()> finished)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Stored before the edit box exists, because the box is filled from m_name further down.
    m_name = name;
    m_finished = std::move(finished);
    const engine::Size size(300, 250);
    PopupBase* frame = PopupBase::createPopupSizeSpecification(size, "アバター名変更", "決定",
        [this](engine::Ref* sender) { callbackUpdate(sender); }, "やめる",
        [this](engine::Ref* sender) { callbackCancel(sender); }, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    const Define define = DefineUtil::getDefine();
    engine::Label* caption = makeText("アバター名を入力します", 14);
    // Heights are shares of the 300 by 250 popup: this caption stands at 175, the hint at 150, the
    // box at 112.5 and the yellow note at 80.
    caption->setPosition(size.width * 0.5f, size.height * 0.7f);
    frame->addChild(caption, 1);
    char hint[96];
    std::snprintf(hint, sizeof hint, "%d〜%d文字で入力してください", define.DEF_USER_NAME_LENGTH_MIN,
        define.DEF_USER_NAME_LENGTH_MAX);
    engine::Label* hintLabel = makeText(hint, 10);
    hintLabel->setPosition(size.width * 0.5f, size.height * 0.6f);
    frame->addChild(hintLabel, 1);
    m_box = MyEditBox::createNormalEditBox({ size.width * 0.8f, 30.0f });
    if (!m_box)
        return false;
    m_box->setName("text_box");
    // With a maximum of 10 the box takes 15 characters, so a name that is too long can still be
    // sent and come back as an input error.
    m_box->setMaxLength(static_cast<std::uint16_t>(define.DEF_USER_NAME_LENGTH_MAX + kExtraLength));
    m_box->setText(m_name);
    m_box->setListener(this);
    m_box->setPosition(size.width * 0.5f, size.height * 0.45f);
    frame->addChild(m_box, 1);
    engine::Label* later = makeText("名前は後で変更できます", 10);
    later->setColor(NamedColor::YELLOW);
    later->setPosition(size.width * 0.5f, size.height * 0.32f);
    frame->addChild(later, 1);
    return true;
}

void TutorialNamePopup::callbackUpdate(engine::Ref* sender)
{
    // A null sender, or one that is not a menu item, gives null here; the name is then sent
    // without touching a button.
    auto* button = dynamic_cast<engine::MenuItem*>(sender);
    if (button)
        button->setEnabled(false);
    startConnect();
    if (button)
        button->setEnabled(true);
}

void TutorialNamePopup::callbackCancel(engine::Ref* sender) { popOnce(sender); }

void TutorialNamePopup::startConnect() { startAvatarNameUpdate(m_name); }

void TutorialNamePopup::onErrorAvatarNameUpdate(const std::int16_t& code)
{
    engine::Director* director = engine::Director::getInstance();
    // An input error offers no retry: the notice shows the allowed lengths, and the text has to be
    // edited in the box below it.
    if (MyStatusInputErrorPopup::checkInputErrorCode(code)) {
        const Define define = DefineUtil::getDefine();
        if (MyScene* popup = TutorialNameInputErr::scene(
                code, "アバター名", define.DEF_USER_NAME_LENGTH_MIN, define.DEF_USER_NAME_LENGTH_MAX))
            director->pushScene(popup);
        return;
    }
    // The retry closure holds a reference, so the popup stays alive as long as the error screen
    // may still call it. The name is read when the retry runs, not when the error arrived.
    const engine::RefPtr<TutorialNamePopup> self(this);
    director->pushScene(PopupError::scene(code, [self] { self->startConnect(); }));
}

void TutorialNamePopup::onFinishedAvatarNameUpdate()
{
    popOnce(nullptr);
    // The callback may be empty; calling an empty std::function would throw.
    if (m_finished)
        m_finished();
}

void TutorialNamePopup::onMyEditBoxTextChanged(MyEditBox*, const std::string& text) { m_name = text; }

void TutorialNamePopup::onEndScaling()
{
    PopupBaseScene::onEndScaling();
    if (m_box)
        m_box->setText(m_name);
}

// ---- TutorialNameInputErr ----

MyScene* TutorialNameInputErr::scene(std::int16_t code, const std::string& label, std::uint16_t min, std::uint16_t max)
{
    auto* layer = new (std::nothrow) TutorialNameInputErr();
    return layer ? namedSceneOver(layer, layer->init(code, label, min, max), kName) : nullptr;
}

void TutorialNameInputErr::callbackSelect(engine::Ref* sender) { popOnce(sender); }

// ---- TutorialVoicePopup ----

MyScene* TutorialVoicePopup::scene(UserAvatar* avatar)
{
    auto* layer = new (std::nothrow) TutorialVoicePopup();
    if (!layer)
        return nullptr;
    const bool built = layer->init(avatar);
    // The extra line goes only onto a popup that was built and has a frame; a failed one is passed
    // on below with built false.
    if (built) {
        if (engine::Node* frame = layer->getPopupNode()) {
            const engine::Size size = frame->getContentSize();
            engine::Label* later = makeText("※ボイスは後から変更できます", 12);
            later->setColor(NamedColor::YELLOW);
            later->setPosition(size.width * 0.5f, size.height * 0.16f);
            frame->addChild(later, 1);
        }
    }
    return namedSceneOver(layer, built, kName);
}

std::uint32_t TutorialVoicePopup::getNowVoiceid()
{
    const TutorialAvatarMakeModel* model = makingModel();
    return model ? model->getVoice() : 0;
}

// The full list is grouped by sex, and at most one group is copied into the result: for a male
// model, only the DEF_SEX_MALE entry. The result is empty when that sex has no voices.
AvatarVoiceList::BySex TutorialVoicePopup::listedVoices() const
{
    const TutorialAvatarMakeModel* model = makingModel();
    if (!model)
        return {};
    const Define define = DefineUtil::getDefine();
    const std::uint8_t sex = model->getSexType() == TutorialAvatarMakeModel::Male ? define.DEF_SEX_MALE : define.DEF_SEX_FEMALE;
    AvatarVoiceList::BySex all = AvatarVoiceList::getInstance()->getList(model->getSelectVoiceMap());
    AvatarVoiceList::BySex shown;
    if (const auto group = all.find(sex); group != all.end())
        shown.insert(*group);
    return shown;
}

void TutorialVoicePopup::callbackChange()
{
    if (!isChangeEnabled())
        return;
    // The id is narrowed to 16 bits, so voice ids have to stay within 65535. Without a model the
    // choice is dropped and the popup still closes.
    if (TutorialAvatarMakeModel* model = makingModel())
        model->setVoice(static_cast<std::uint16_t>(getSelectedVoiceId()));
    callbackClose(nullptr);
}
