/*
 * Shows the log of past messages in a scroll view inside a titled popup. scene takes the snapshot
 * and wraps the popup, init fits the scroll view between the frame's sides and above its button,
 * and makeLogLayer stacks the entries into one tall node. The list must be complete before the
 * scroll view is sized, since its height is known only after the last entry.
 */
#include "story/screens/AdvMessageLogPopup.h"

#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/ScrollBar.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
const engine::Color4B kNameColor { 255, 255, 0, 255 };

} // namespace

MyScene* AdvMessageLogPopup::scene(engine::Node* layer, const std::vector<AdvMessageLog>& log)
{
    engine::RenderTexture* snapshot = layer ? RenderSceneBase::getSceneRender(layer) : nullptr;
    MyScene* scene = sceneOver(create(log), snapshot, kSceneTag);
    if (scene)
        scene->setName("AdvMessageLogPopup");
    return scene;
}

AdvMessageLogPopup* AdvMessageLogPopup::create(const std::vector<AdvMessageLog>& log)
{
    auto* popup = new AdvMessageLogPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init(log));
}

bool AdvMessageLogPopup::init(const std::vector<AdvMessageLog>& log)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame
        = PopupBase::createTitlePopupOpen("会話ログ", "閉じる", [this](engine::Ref* sender) { closeCallback(sender); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size frameSize = base->getContentSize();

    engine::Node* list = makeLogLayer(log, frameSize.width * 0.8f);
    m_scrollView = engine::ui::ScrollView::create(engine::Size(frameSize.width - 20, frameSize.height * 0.65f), list);
    if (!m_scrollView)
        return false;
    m_scrollView->setName("log");
    m_scrollView->setContentSize(list->getContentSize());
    m_scrollView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    // Stays 0 when the frame has no back button; the view then starts 10 above the bottom of the
    // base.
    float buttonTop = 0;
    if (engine::Node* button = frame->getBackButton())
        buttonTop = button->getPositionY() + button->getContentSize().height * 0.5f;
    m_scrollView->setPosition(20, buttonTop + 10);
    base->addChild(m_scrollView);
    // The newest entry is at the bottom of the list.
    m_scrollView->setContentOffset(m_scrollView->maxContainerOffset());
    if (engine::Node* bar = ScrollBar::createBarNode(m_scrollView)) {
        bar->setPosition(frameSize.width - 20, m_scrollView->getPositionY() + m_scrollView->getViewSize().height * 0.5f);
        base->addChild(bar);
    }
    return true;
}

engine::Node* AdvMessageLogPopup::makeLogLayer(const std::vector<AdvMessageLog>& log, float width)
{
    engine::Node* list = engine::Node::create();
    float y = kEntryGap;
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
        y += kEntryGap;
        engine::Node* line = Layout::makeBrownDashedLine(width);
        line->setPosition(width * 0.5f, y + line->getContentSize().height * 0.5f);
        list->addChild(line);
        y += line->getContentSize().height;

        engine::Label* message = engine::Label::createWithTTF(it->message, kFont, kTextSize);
        // Height 0 leaves the height open so that the wrapped text can be measured; the second
        // call then fixes the measured height.
        message->setDimensions(width, 0);
        message->setDimensions(width, message->getContentSize().height);
        message->setPosition(width * 0.5f, y + message->getContentSize().height * 0.5f);
        list->addChild(message);
        y += message->getContentSize().height;

        // An entry without a speaker takes no space for a name.
        if (!it->charaName.empty()) {
            engine::Label* name = engine::Label::createWithTTF(it->charaName, kFont, kTextSize);
            name->setTextColor(kNameColor);
            name->setAnchorPoint(engine::Vec2(0, 0.5f));
            name->setPosition(0, y + name->getContentSize().height * 0.5f);
            list->addChild(name);
            y += name->getContentSize().height;
        }
    }
    list->setContentSize(engine::Size(width, y));
    return list;
}

void AdvMessageLogPopup::closeCallback(engine::Ref*)
{
    // A second press would pop the story scene beneath the popup as well.
    if (m_closed)
        return;
    m_closed = true;
    engine::Director::getInstance()->popScene();
}
