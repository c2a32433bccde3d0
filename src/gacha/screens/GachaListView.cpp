/*
 * Builds the scrolling page of gacha panels for one kind and passes taps on to other screens. The
 * id list for the kind drives it: each id is loaded, turned into a panel from a layout file and
 * pushed onto a stack, which the scroll view then wraps. Panel parts are found by layout tag, and
 * a part that is missing is skipped, so one set of code serves several layouts. Loaded gachas are
 * held by a map and also by the button callbacks that use them. Price and event banner taps are
 * refused while the list is being dragged.
 */
#include "gacha/screens/GachaListView.h"

#include "gacha/data/GachaCommonData.h"
#include "gacha/data/GachaManager.h"
#include "event/data/PickupManager.h"
#include "gacha/screens/GachaConfirmPopScene.h"
#include "gacha/screens/GachaScreenParts.h"
#include "gacha/screens/GachaSideScreens.h"
#include "gacha/screens/PickupView.h"

#include "event/data/SpecialEventBase.h"
#include "event/data/SpecialEventData.h"
#include "ui/FlexibleLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/SceneTable.h"
#include "ui/ScrollViewEx.h"
#include "ui/TouchCheckNode.h"
#include "ui/TouchNode.h"
#include "ui/TouchWidget.h"
#include "ui/UiCaution.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kFont = GachaScreenParts::kFont;

// Kinds without a layout of their own share the default one, so this does not reject unknown
// kinds; gachaView() checks the range itself.
const char* layoutOf(GachaKind kind)
{
    switch (kind) {
    case GachaKind::EventBox:
        return "Layouts/Gacha/GachaLayoutEvent.csb";
    case GachaKind::RecycleTrade:
        return "Layouts/Gacha/GachaLayoutRecycle.csb";
    default:
        return "Layouts/Gacha/GachaLayout.csb";
    }
}

// A null root gives null, so lookups can be nested: with no price area in the layout, the blocks
// inside it are simply not found.
engine::Node* find(engine::Node* root, int tag) { return root ? engine::layout::findNodeByTag(root, tag) : nullptr; }

// The cast gives null for a missing node as well as for one of another type, so both are left
// alone.
void setText(engine::Node* node, const std::string& text)
{
    if (auto* label = dynamic_cast<engine::ui::Text*>(node))
        label->setString(text);
}

// The layouts may use either an image view or a plain sprite for a picture; other nodes, and null,
// are ignored.
void setImage(engine::Node* node, const std::string& image)
{
    if (auto* view = dynamic_cast<engine::ui::ImageView*>(node))
        view->loadTexture(image);
    else if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
        sprite->setTexture(image);
}

// Null or a node that is not a widget is skipped. gachaView() relies on this when it passes a null
// rates button.
void addButton(engine::Node* node, std::function<void()> tap)
{
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    if (!widget)
        return;
    if (auto* button = dynamic_cast<engine::ui::Button*>(widget))
        button->setPressedActionEnabled(true);
    // Lets the touch go on to the scroll view, so a drag may start on a button.
    widget->setSwallowTouches(false);
    TouchWidget::addTouchWidget(
        widget, [tap = std::move(tap)](engine::ui::Widget*) { tap(); }, nullptr, nullptr, TouchSe::Select);
}

} // namespace

// The single or multi block of a panel and the tags it uses.
struct GachaListView::Block {
    GachaDataEach each;
    bool multi;
    // gachaView() fills these by position, so their order has to match its two initialisers.
    int panel, price, icon, digits, plate, plateImage, plateText;
};

GachaListView* GachaListView::create(engine::Node* parent, GachaKind kind, const engine::Size& size, float scrollOffset)
{
    auto* view = new GachaListView();
    return engine::autoreleaseIfInitialised(view, view->init(parent, kind, size, scrollOffset));
}

bool GachaListView::init(engine::Node* parent, GachaKind kind, const engine::Size& size, float scrollOffset)
{
    if (!engine::Layer::init())
        return false;
    // The size and the kind are set before gachaListView(), which reads both.
    setContentSize(size);
    m_parent = parent;
    m_kind = kind;
    gachaListView();
    m_touchCheck = TouchCheckNode::create();
    // Covers the whole view. It is made after the panels, which works because the event banner's
    // callback reads it only when tapped.
    m_touchCheck->setContentSize(size);
    addChild(m_touchCheck, 2);
    // An offset of 0 means there is nothing to restore. With a content height of 1200, -1100 gives
    // 60 and is applied, while -1300 gives -140 and the list stays at its starting position.
    if (m_scrollView && scrollOffset != 0 && scrollOffset - 40 + m_scrollView->getContentSize().height >= 0)
        m_scrollView->setContentOffset({ 0, scrollOffset }, false);
    return true;
}

void GachaListView::onEnter()
{
    engine::Layer::onEnter();
    if (m_scrollView) {
        // Switched off first so that switching on is a real change of state each time the layer
        // enters, not a repeat of the current one.
        m_scrollView->setTouchEnabled(false);
        m_scrollView->setTouchEnabled(true);
    }
}

// Replaces an existing scroll view with a newly built one. When the kind has no gachas, only the
// error label is added and m_scrollView stays null.
void GachaListView::gachaListView()
{
    if (m_scrollView) {
        m_scrollView->removeFromParent();
        m_scrollView = nullptr;
    }
    const engine::Size size = getContentSize();
    const auto ids = GachaManager::getGachaIdMap();
    const auto found = ids.find(static_cast<std::uint8_t>(m_kind));
    // A kind missing from the map and a kind with an empty id list are treated alike.
    if (found == ids.end() || found->second.empty()) {
        engine::Label* err = engine::Label::createWithTTF(kErrText, kFont, 32);
        err->setPosition(size.width / 2, size.height / 2);
        err->enableOutline(engine::Color4B(255, 255, 0, 255), 1);
        err->setTextColor(engine::Color4B(255, 0, 0, 255));
        err->setName(kErrText);
        addChild(err);
        return;
    }
    m_stack = FlexibleLayer::create(FlexibleLayerData { size.width, 0, 0, 0, 0, 0 });
    int made = 0;
    for (std::uint32_t id : found->second) {
        engine::Node* panel = gachaView(id);
        if (!panel)
            continue;
        // Only panels that were made are counted, so tags have no gaps: if the second of three ids
        // fails, the other two get 3000 and 3001.
        panel->setTag(kPanelTagBase + made++);
        m_stack->nodePush(panel, { FlexibleLayerChildData::kVerticalCenter, 0, 0, 0, 0 });
    }
    engine::RefPtr<GachaCommonData> common { GachaCommonData::createWithFile() };
    const auto kindValue = static_cast<std::uint8_t>(m_kind);
    // A missing common file leaves both strings empty, and the caution box is left out unless
    // title and message both have text.
    const std::string title = common ? common->getCautionTitle(kindValue) : std::string();
    const std::string message = common ? common->getCautionMsg(kindValue) : std::string();
    if (!title.empty() && !message.empty()) {
        if (UiCaution* caution = UiCaution::create(title, message, 290, 12, 10)) {
            if (m_kind != GachaKind::EventBox && m_kind != GachaKind::RecycleTrade)
                caution->addNode(GachaScreenParts::makeTradingLawButton(), UiCaution::Center, 8, 5);
            caution->setIgnoreAnchorPointForPosition(false);
            m_stack->nodePush(caution, { FlexibleLayerChildData::kVerticalCenter, 0, 0, 0, 0 });
        }
    }
    m_scrollView = ScrollViewEx::create(size, m_stack);
    m_scrollView->setAnchorPoint({ 0, 0 });
    m_scrollView->setPosition(0, 0);
    m_scrollView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_scrollView->setContentSize(m_stack->getContentSize());
    // Follows setContentSize(), since the minimum offset depends on the content's size. It shows
    // the top of the column, because y grows upwards.
    m_scrollView->setContentOffset(m_scrollView->minContainerOffset(), false);
    // The two ranges lie 50 degrees either side of 90 and 270, so upward and downward drags fall
    // inside them and sideways ones at 0 or 180 do not.
    m_scrollView->setEnableAngle({ { 40, 140 }, { 220, 320 } });
    addChild(m_scrollView, 1);
}

// Loads one gacha and builds its panel. Null means that the data or the layout is missing or the
// kind is out of range, and the caller then goes on to the next id.
engine::Node* GachaListView::gachaView(std::uint32_t gachaId)
{
    GachaData* gacha = GachaData::createWithFile(gachaId);
    if (!gacha)
        return nullptr;
    // Recorded before the kind is checked, so getGachaData() also finds a gacha that ends up
    // without a panel.
    m_gachaData[gachaId] = gacha;
    addChild(gacha);
    const auto kind = static_cast<GachaKind>(gacha->getKind());
    if (gacha->getKind() < 1 || gacha->getKind() > 5)
        return nullptr;
    engine::Node* panel = engine::layout::createNode(layoutOf(kind));
    if (!panel)
        return nullptr;
    engine::Node* area = find(panel, kPriceArea);
    // After the draw data and the multi flag come the tags for panel, price, icon, digits, plate,
    // plate image and plate text. The price text, for example, is 513 in the single block and 504
    // in the multi block.
    const Block single { gacha->getOnce(), false, kSinglePanel, 513, 514, 515, 517, 518, 519 };
    const Block multi { gacha->getMulti(), true, kMultiPanel, 504, 505, 506, 508, 509, 510 };
    const bool showSingle = gacha->getOnceFlg() != 0;
    // For the exchange kind the multi block needs more than one draw: a count of 1 hides it, a
    // count of 10 shows it.
    const bool showMulti = gacha->getMultiFlg() != 0 && (kind != GachaKind::RecycleTrade || multi.each.gachaNumByte > 1);
    bool plateImage = false;
    for (const auto& [block, shown] : { std::pair { &single, showSingle }, std::pair { &multi, showMulti } }) {
        engine::Node* node = find(area, block->panel);
        if (!node)
            continue;
        // Removed rather than hidden, so later lookups of this tag find nothing and the
        // repositioning below skips it.
        if (!shown) {
            node->removeFromParent();
            continue;
        }
        buildPricePanel(node, gacha, *block);
        // Stays true once a block that is shown has a top image; the layout adjustment below
        // depends on it.
        plateImage = plateImage || !block->each.buttonTopImage.empty();
        if (block->multi && kind != GachaKind::EventBox && kind != GachaKind::RecycleTrade) {
            engine::Label* bonus = engine::Label::createWithTTF("１回分お得！", kFont, 10);
            bonus->setTextColor(engine::Color4B(255, 13, 212, 255));
            bonus->enableOutline(engine::Color4B(255, 255, 255, 255), 1);
            bonus->setPosition(15 + node->getContentSize().width / 2, node->getContentSize().height - 7);
            node->addChild(bonus);
        }
    }
    engine::Node* contents = find(panel, kContentsButton);
    engine::Node* rates = kind == GachaKind::EventBox || kind == GachaKind::RecycleTrade ? nullptr : find(panel, kRatesButton);
    // The callbacks capture this reference, so the gacha stays alive for as long as its buttons
    // can be tapped.
    engine::RefPtr<GachaData> held { gacha };
    addButton(contents, [held] { GachaSideScreens::pushContents(*held); });
    addButton(rates, [held] { GachaSideScreens::pushRates(*held); });
    // Without top images the blocks go to three fifths of their parent's height, 60 in a parent
    // 100 high, and the buttons move up by 20. Event box panels keep their layout.
    if (!plateImage && kind != GachaKind::EventBox) {
        for (int tag : { kSinglePanel, kMultiPanel }) {
            if (engine::Node* node = find(area, tag); node && node->getParent())
                node->setPositionY(node->getParent()->getContentSize().height * 3 / 5);
        }
        for (engine::Node* button : { contents, rates }) {
            if (button)
                button->setPositionY(button->getPositionY() + 20);
        }
    }
    // When exactly one block is shown it is centred across its parent; with both, the layout's
    // positions stand.
    if (showSingle != showMulti) {
        if (engine::Node* node = find(area, showSingle ? kSinglePanel : kMultiPanel); node && node->getParent())
            node->setPositionX(node->getParent()->getContentSize().width / 2);
    }
    if (auto* event = dynamic_cast<EventGachaData*>(gacha); event && kind == GachaKind::EventBox)
        buildEventParts(panel, event);
    if (engine::Node* placeholder = find(panel, kBanner); placeholder && !gacha->getBannerImg().empty()) {
        // The pack's picture, or the placeholder picture until it arrives;
        // an unsafe name keeps the layout's placeholder.
        if (engine::Sprite* banner = GachaManager::getGachaBannerImg(gacha->getBannerImg())) {
            banner->setPosition(placeholder->getPosition());
            banner->setAnchorPoint(placeholder->getAnchorPoint());
            banner->setName("gacha_banner");
            placeholder->getParent()->addChild(banner, placeholder->getLocalZOrder());
            // Done last, because the lines above still read the placeholder's position, anchor,
            // z-order and parent.
            placeholder->removeFromParent();
        }
    }
    if (PickupManager* pickup = gacha->getPickupManager(); pickup && !pickup->getPicupMap().empty()) {
        if (engine::Node* area199 = find(panel, kPickupArea)) {
            // An empty end text gives the showcase an empty message instead of a bare prefix.
            const std::string message = gacha->getEnd().empty() ? std::string() : "【期間限定】" + gacha->getEnd();
            if (PickupView* view = PickupView::create(pickup, message)) {
                area199->addChild(view, 4);
                area199->setOpacity(0);
            }
        }
    }
    return panel;
}

void GachaListView::buildPricePanel(engine::Node* node, GachaData* gacha, const Block& block)
{
    engine::RefPtr<GachaData> held { gacha };
    const bool multi = block.multi;
    TouchNode* touch = TouchNode::addTouchNode(
        node, [this, held, multi](engine::Ref*) { gachaTap(held.get(), multi); }, nullptr, nullptr, nullptr,
        nullptr, nullptr, TouchSe::Select);
    // The touch is not swallowed, so a drag can start on a price button; gachaTap() then refuses
    // the tap if the list has moved.
    touch->setSwallowTouch(false);
    setText(find(node, block.price), "×" + std::to_string(block.each.priceValue));
    // Other price kinds, and tickets in the multi block, keep the icon that the layout came with.
    const auto priceKind = static_cast<GachaPriceKind>(block.each.priceKind);
    if (priceKind == GachaPriceKind::RecyclePoint)
        setImage(find(node, block.icon), "Parts/General/IconLumodamaMiddle.png");
    else if (priceKind == GachaPriceKind::EventChip)
        setImage(find(node, block.icon), "Parts/General/IconChipSmall.png");
    else if (priceKind == GachaPriceKind::Ticket && !multi)
        setImage(find(node, block.icon), GachaScreenParts::ticketIcon(block.each.ticketId));
    // The plate shows the top image and its message when there is one. Without an image it is
    // removed, except for event boxes, where it stays as laid out.
    if (engine::Node* plate = find(node, block.plate)) {
        if (!block.each.buttonTopImage.empty()) {
            setImage(find(plate, block.plateImage), "Parts/Gacha/" + block.each.buttonTopImage);
            setText(find(plate, block.plateText), block.each.buttonTopMsg);
        } else if (gacha->getKind() != static_cast<std::uint8_t>(GachaKind::EventBox)) {
            plate->removeFromParent();
        }
    }
    if (engine::Node* place = find(node, block.digits)) {
        if (engine::Node* digits
            = Layout::makeNumLayer("Num/NumGacha.png", block.each.gachaNumByte, 0.2f, Layout::MinusFlg::Right)) {
            // Anchored at its right end, so longer numbers grow to the left. For a centred place
            // at x 100 and 20 wide, the digits end at 100 - 10 - 5 = 85.
            digits->setAnchorPoint({ 1, 0.55f });
            digits->setPosition(place->getPositionX() - place->getContentSize().width / 2 - 5, place->getPositionY());
            place->getParent()->addChild(digits);
        }
    }
}

void GachaListView::buildEventParts(engine::Node* panel, EventGachaData* gacha)
{
    // With 37 of 100 left the text reads "残り  37/100  個".
    setText(find(panel, kRemainText), "残り  " + std::to_string(gacha->getRestSum()) + "/"
            + std::to_string(gacha->getInitSum()) + "  個");
    if (engine::Node* area = find(panel, kBoxMessage)) {
        // The label has the area's width and a height of 0, so the text wraps at that width and
        // takes the height it needs.
        engine::Label* message = engine::Label::createWithTTF(gacha->getBoxMessage(), kFont, 11,
            engine::Size(area->getContentSize().width, 0), engine::TextHAlignment::Left);
        message->setLineHeight(26);
        message->setTextColor(engine::Color4B(255, 255, 0, 255));
        message->setPosition(area->getContentSize().width / 2, area->getContentSize().height / 2);
        area->addChild(message);
    }
    if (engine::Node* reset = find(panel, kResetButton)) {
        if (gacha->getResetFlg()) {
            engine::RefPtr<GachaData> held { gacha };
            addButton(reset, [this, held] { openResetQuestion(held.get()); });
        } else {
            // When a reset is not allowed the button stays in place, but it takes no touches and
            // lies under a dark shade.
            if (auto* widget = dynamic_cast<engine::ui::Widget*>(reset))
                widget->setTouchEnabled(false);
            engine::Node* shade = Layout::makeBlackBtn(reset->getContentSize());
            shade->setAnchorPoint({ 0, 0 });
            shade->setPosition(0, 0);
            shade->setName("grayScale");
            reset->addChild(shade, 10);
        }
    }
    // The placeholder stays visible unless the gacha names a related banner and an open event
    // supplies a sprite.
    engine::Node* place = find(panel, kEventBanner);
    if (!place || gacha->getRelationBannerImg().empty())
        return;
    SpecialEventBase* event = SpecialEventData::getInstance()->getOpenEventKindData();
    engine::Sprite* banner = event ? event->getBannerImg() : nullptr;
    if (!banner)
        return;
    place->setVisible(false);
    banner->setPosition(place->getPosition());
    place->getParent()->addChild(banner);
    TouchNode::addTouchNode(
        banner,
        [this](engine::Ref*) {
            // The banner is a child of the scrolling content, so a tap also has to pass the check
            // of the view's own area.
            if (isDragging() || !m_touchCheck->isInside())
                return;
            MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::SpecialEventTop); });
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
}

void GachaListView::openResetQuestion(GachaData* gacha)
{
    engine::RefPtr<GachaData> held { gacha };
    // Both answers close the question. "はい" pops it before pushing the reset screen, so that
    // screen lies directly over the list and not over the popup.
    PopupBase* frame = PopupBase::createTitlePopupBranchMini(
        "ガチャリセット", "はい", "いいえ",
        [held](engine::Ref*) {
            engine::Director::getInstance()->popScene();
            GachaSideScreens::pushBoxReset(*held);
        },
        [](engine::Ref*) { engine::Director::getInstance()->popScene(); });
    if (!frame)
        return;
    if (engine::Node* base = frame->getBase()) {
        engine::Label* text = engine::Label::createWithTTF(
            "ガチャをリセットします\nよろしいですか？", kFont, 18, engine::Size::ZERO, engine::TextHAlignment::Center);
        text->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2);
        base->addChild(text);
    }
    if (MyScene* popup = PopupBaseScene::scene(frame, nullptr)) {
        popup->setName("GachaResetQuestion");
        engine::Director::getInstance()->pushScene(popup);
    }
}

// Having no scroll view counts as dragging. This refuses taps and lets gachaTap() use m_scrollView
// without a test of its own.
bool GachaListView::isDragging() const { return !m_scrollView || m_scrollView->isTouchMoved(); }

void GachaListView::gachaTap(GachaData* gacha, bool multi)
{
    if (!gacha || isDragging())
        return;
    // The current vertical offset goes along; it is the same kind of value that init() takes as
    // scrollOffset to restore the position.
    GachaConfirmPopScene::pointCheckPop(gacha, multi, m_scrollView->getContentOffset().y);
}

// Expects the full tag, not a position: 3002 is the third panel made.
engine::Node* GachaListView::getGachaView(int tag) const { return m_stack ? m_stack->getChildByTag(tag) : nullptr; }

GachaData* GachaListView::getGachaData(std::uint32_t gachaId) const
{
    const auto found = m_gachaData.find(gachaId);
    return found == m_gachaData.end() ? nullptr : found->second.get();
}

// The map is ordered by id, so this is the gacha with the lowest id and not necessarily the top
// panel: for ids stored as 20, 7 it is 7.
GachaData* GachaListView::getGachaDataBegin() const
{
    return m_gachaData.empty() ? nullptr : m_gachaData.begin()->second.get();
}
