/*
 * Builds two shortfall popups, one from a layout file and one in code. In both, init prepares the
 * base scene first, then the frame, and gives up if the frame cannot be made; scene passes the
 * layer and that result on to be wrapped under a name. The close handlers here all end in popOnce.
 */
#include "gacha/screens/GachaPriceErrPop.h"

#include "gacha/screens/GachaNoticePopup.h"

#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/TouchSe.h"
#include "ui/TouchWidget.h"

#include "engine/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"

#include <string>

namespace {

void setText(engine::Node* node, const std::string& text)
{
    // Accepts either kind of text node. Any other node, or a null one from a failed lookup, is
    // left alone, since both casts then give null.
    if (auto* widget = dynamic_cast<engine::ui::Text*>(node))
        widget->setString(text);
    else if (auto* label = dynamic_cast<engine::Label*>(node))
        label->setString(text);
}

} // namespace

MyScene* GachaPtErrPop::scene(std::int64_t recyclePoint)
{
    auto* layer = new GachaPtErrPop();
    MyScene* made = namedSceneOver(layer, layer->init(recyclePoint), "GachaPtErrPop");
    // On the scene's own key handler: a handler of the layer's, made before
    // the scene's of the same priority, would lie beneath it.
    if (made)
        made->setCallBackAndroidBackKey([layer] { layer->returnScene(layer->m_close); });
    return made;
}

bool GachaPtErrPop::init(std::int64_t recyclePoint)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    engine::Node* content = engine::layout::createNode(kLayout);
    if (!content)
        return false;
    content->setAnchorPoint({ 0.5f, 0.5f });
    // With the anchor ignored, the centre position would apply to the layout's lower left corner
    // instead of its middle.
    content->setIgnoreAnchorPointForPosition(false);
    setFrame(content, visibleCentre());
    setText(engine::layout::getChildByTagPath(content, { kFrameTag, kHeldTag, kHeldTextTag }),
        std::to_string(recyclePoint));
    m_close = dynamic_cast<engine::ui::Widget*>(engine::layout::getChildByTagPath(content, { kFrameTag, kCloseTag }));
    // Without this widget the popup still opens, and the back key still closes it, because
    // returnScene accepts a null button.
    if (m_close) {
        if (auto* button = dynamic_cast<engine::ui::Button*>(m_close))
            button->setPressedActionEnabled(true);
        TouchWidget::addTouchWidget(m_close, [this](engine::ui::Widget*) { nextScene(); }, nullptr, nullptr,
            TouchSe::Return);
    }
    return true;
}

void GachaPtErrPop::nextScene() { popOnce(nullptr); }

void GachaPtErrPop::returnScene(engine::ui::Widget* button)
{
    if (button)
        button->setTouchEnabled(false);
    nextScene();
}

MyScene* GachaEventChipErrPop::scene()
{
    auto* layer = new GachaEventChipErrPop();
    return namedSceneOver(layer, layer->init(), "GachaEventChipErrPop");
}

bool GachaEventChipErrPop::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createTitlePopupOpenVeryMini(
        " チップ不足 ", "閉じる", [this](engine::Ref*) { callBackPopScene(); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Label* text = engine::Label::createWithTTF(
        "チップが不足しています", GachaNoticePopup::kFont, 16, engine::Size::ZERO, engine::TextHAlignment::Center);
    text->setColor(engine::Color3B::YELLOW);
    text->setName("chip_shortfall");
    const engine::Size size = frame->getContentSize();
    // The label becomes a child of the frame, so its position is in the frame's own coordinates: a
    // 280 by 160 frame gives 140 and 80.
    text->setPosition(size.width / 2, size.height / 2);
    frame->addChild(text, 5);
    return true;
}

void GachaEventChipErrPop::callBackPopScene() { popOnce(nullptr); }
