/*
 * Shows one of three legal texts, chosen by Kind, in a scrolling popup that is built only when the
 * text has arrived. Each subclass's scene() goes through sceneOf() to init(), which installs a
 * temporary back key handler and starts the download. onFinishedUpdate() then creates the frame,
 * takes that handler away and lets buildText() lay out the text. m_frame is null until then and
 * marks whether the popup stands.
 */
#include "shop/screens/MenuContractViewScene.h"

#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/ScrollBar.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

struct Title {
    const char* text;
    // The frame's own title, or a head title of this size on an untitled frame.
    float headSize;
};

Title titleOf(MenuContractViewScene::Kind kind)
{
    switch (kind) {
    case MenuContractViewScene::Kind::PrivacyPolicy:
        return { "プライバシーポリシー", 14 };
    case MenuContractViewScene::Kind::Trading:
        return { "特定商取引法に基づく表示", 12 };
    case MenuContractViewScene::Kind::Rule:
        break;
    }
    return { " 利用規約 ", 0 };
}

} // namespace

MyScene* MenuContractViewScene::sceneOf(MenuContractViewScene* layer, Kind kind, const char* name)
{
    // init() runs as an argument, so the download has been started before namedSceneOver() is
    // entered.
    return namedSceneOver(layer, layer->init(kind), name);
}

MyScene* MenuRuleViewScene::scene()
{
    return sceneOf(new MenuRuleViewScene(), Kind::Rule, "MenuRuleViewScene");
}

MyScene* MenuPrivacyPolicyViewScene::scene()
{
    return sceneOf(new MenuPrivacyPolicyViewScene(), Kind::PrivacyPolicy, "MenuPrivacyPolicyViewScene");
}

MyScene* MenuTradingViewScene::scene()
{
    return sceneOf(new MenuTradingViewScene(), Kind::Trading, "MenuTradingViewScene");
}

bool MenuContractViewScene::init(Kind kind)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Set before the download starts, because onFinishedUpdate() picks the title by it.
    m_kind = kind;
    // Until the frame stands, the back key is the only way out; above the
    // handler of the scene, which is made after this layer.
    m_waitKey = KeyBoardBase::create(1);
    if (!m_waitKey)
        return false;
    m_waitKey->setCallBackAndroidBackKey([this] {
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Return));
        // The pop is queued as an action, so the scene is not popped from inside the key handler's
        // own callback.
        runAction(engine::CallFunc::create([] { engine::Director::getInstance()->popScene(); }));
    });
    addChild(m_waitKey);
    switch (kind) {
    case Kind::Rule:
        getRuleData();
        break;
    case Kind::PrivacyPolicy:
        getPrivacyPolicyData();
        break;
    case Kind::Trading:
        getTradingData();
        break;
    }
    return true;
}

// Nothing is built on a failure, so m_waitKey stays in place and still lets the player leave.
void MenuContractViewScene::onErrorUpdate(const std::int16_t&) {}

void MenuContractViewScene::onFinishedUpdate()
{
    // A second finish must not build another frame over the first.
    if (m_frame)
        return;
    const Title title = titleOf(m_kind);
    m_frame = PopupBase::createPopupSizeSpecification(engine::Size(kFrameWidth, kFrameHeight),
        title.headSize > 0 ? "" : title.text, "閉じる", [this](engine::Ref*) { callBackPopScene(); }, "", nullptr, "",
        nullptr);
    if (!m_frame)
        return;
    if (title.headSize > 0)
        m_frame->addHeadTitle(title.text, title.headSize);
    setFrame(m_frame, visibleCentre());
    if (m_waitKey) {
        // Removed only now that the frame stands; had its creation failed, the return above would
        // have kept the back key working.
        m_waitKey->removeFromParent();
        m_waitKey = nullptr;
    }
    if (engine::Node* base = m_frame->getBase())
        buildText(base);
    m_popup = m_frame;
    setInsertFlg(false);
    onScaling();
}

void MenuContractViewScene::buildText(engine::Node* base)
{
    const engine::Size frame = base->getContentSize();
    engine::Scale9Sprite* inLine = Layout::makeInLineFrame(engine::Size(frame.width * 0.85f, kInLineHeight));
    inLine->setPosition(frame.width / 2, frame.height / 2 + 10);
    base->addChild(inLine);
    const engine::Size inLineSize = inLine->getContentSize();

    // Height 0 lets the label grow with its wrapped lines. The 30 taken off the width are the
    // margins, 15 on each side, matching the label's x below.
    engine::Label* label = engine::Label::createWithTTF(getContractText(), kFont, kTextSize,
        engine::Size(inLineSize.width - 30, 0), engine::TextHAlignment::Left);
    // The line height has to be reduced before the text is measured, since the container's height
    // and the scroll offset both derive from that measure.
    label->setLineHeight(label->getLineHeight() * 0.6f);
    label->setAnchorPoint({ 0, 1 });
    const float textHeight = label->getContentSize().height;
    engine::Node* container = engine::Node::create();
    container->setContentSize({ inLineSize.width, textHeight });
    container->setAnchorPoint({ 0, 0 });
    label->setPosition(15, textHeight - 6.5f);
    container->addChild(label);

    const engine::Size visible(inLineSize.width - 8, inLineSize.height - 10);
    // The container is placed by its bottom edge, so it is moved down by the hidden height to
    // start at the top of the text: with 1000 of text and 310 visible, y is -690. The view's
    // content offset below uses the same value.
    container->setPosition(0, -(textHeight - visible.height));
    engine::ui::ScrollView* view = engine::ui::ScrollView::create(visible, container);
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setAnchorPoint({ 0, 0 });
    view->setPosition(0, 5);
    view->setContentOffset({ 0, -(textHeight - visible.height) });
    inLine->addChild(view);
    m_scrollView = view;
    if (engine::Node* bar = ScrollBar::createBarNode(view)) {
        bar->setPosition(frame.width - 17, 235);
        base->addChild(bar);
    }
}

void MenuContractViewScene::callBackPopScene()
{
    engine::Director::getInstance()->popScene();
}
