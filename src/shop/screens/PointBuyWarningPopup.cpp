/*
 * Asks the player to confirm a stone purchase and keeps the answer for the caller. scene() builds
 * the popup over the given node and hands it out; the caller then sets the amounts with
 * setInfoMessage, which lays the frame out again around the new texts. The two labels outlive each
 * frame and move from the old one to the new. A button stores its answer first and then pops the
 * scene.
 */
#include "shop/screens/PointBuyWarningPopup.h"

#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

namespace {

engine::Label* makeLabel()
{
    engine::Label* label = Layout::createDefaultLabel("", PointBuyWarningPopup::kTextSize);
    label->setAlignment(engine::TextHAlignment::Center);
    label->setLineHeight(label->getLineHeight() + 2);
    return label;
}

} // namespace

MyScene* PointBuyWarningPopup::scene(engine::Node* below, PointBuyWarningPopup** out)
{
    auto* popup = new PointBuyWarningPopup();
    if (!engine::autoreleaseIfInitialised(popup, popup->init(below)))
        return nullptr;
    // Written only once init has succeeded, so on failure the caller's pointer keeps its old
    // value.
    if (out)
        *out = popup;
    // No picture is passed here, because init already gave the popup its live backdrop.
    MyScene* scene = sceneOver(popup, nullptr, kSceneTag);
    scene->setName("PointBuyWarningPopup");
    return scene;
}

bool PointBuyWarningPopup::init(engine::Node* below)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    holdBackdrop(below);
    m_first = makeLabel();
    m_second = makeLabel();
    // The popup holds its own references because layOut takes the labels out of their parent;
    // without them, removing a label could free it before it joins the new frame.
    m_first->retain();
    m_second->retain();
    layOut();
    return true;
}

PointBuyWarningPopup::~PointBuyWarningPopup()
{
    m_first->release();
    m_second->release();
}

std::string PointBuyWarningPopup::getFirstText(std::int32_t total)
{
    // One text line and three empty ones make four lines, the same count as the second text.
    // Centred on one point, the two labels interleave: this text is on the first line, the paid
    // and free counts on the third and fourth. Changing the breaks in one text shifts it against
    // the other.
    return "ルモストーンを" + std::to_string(total) + "個購入しますか?\n\n\n";
}

std::string PointBuyWarningPopup::getSecondText(std::int32_t paid, std::int32_t bonus)
{
    return "\n\n有償：" + std::to_string(paid) + "個\n無償：" + std::to_string(bonus) + "個";
}

void PointBuyWarningPopup::setInfoMessage(std::int32_t paid, std::int32_t bonus, std::int32_t total)
{
    // The texts must be set before layOut, which reads the first label's height. The total is
    // shown as passed, not added up from paid and bonus.
    m_first->setString(getFirstText(total));
    m_second->setString(getSecondText(paid, bonus));
    layOut();
}

// The frame grows with the first text, so it is made again for new texts.
void PointBuyWarningPopup::layOut()
{
    // The labels leave the old base first, since a node can have only one parent and they are
    // added to a new base below.
    if (m_frame) {
        m_first->removeFromParent();
        m_second->removeFromParent();
        m_frame->removeFromParent();
        m_frame = nullptr;
    }
    engine::Node* warning = Layout::createStoneWarningBuy();
    const float warningHeight = warning ? warning->getContentSize().height : 0;
    // With a first text 60 high and a warning 40 high, the frame is 60 + 40 + 170 = 270 high;
    // without a warning node it is 230.
    m_frame = PopupBase::create(engine::Size(300, m_first->getContentSize().height + warningHeight + 170), "確認", "はい",
        [this](engine::Ref* button) { callbackYes(button); }, "いいえ",
        [this](engine::Ref* button) { callbackNo(button); }, "", nullptr);
    if (!m_frame)
        return;
    setFrame(m_frame, visibleCentre());
    engine::Node* base = m_frame->getBase();
    if (!base)
        return;
    const engine::Size size = base->getContentSize();
    m_first->setPosition(size.width * 0.5f, size.height * 0.7f);
    m_second->setPosition(size.width * 0.5f, size.height * 0.7f);
    base->addChild(m_first);
    base->addChild(m_second);
    if (warning) {
        warning->setPosition(size.width * 0.5f, size.height * 0.45f);
        base->addChild(warning);
    }
}

void PointBuyWarningPopup::callbackYes(engine::Ref*)
{
    // Set before the pop, so the screen that shows next can already read the answer. The flag
    // starts as false, so an unanswered popup reads like "いいえ".
    m_answerFlg = true;
    engine::Director::getInstance()->popScene();
}

void PointBuyWarningPopup::callbackNo(engine::Ref*)
{
    m_answerFlg = false;
    engine::Director::getInstance()->popScene();
}
