/*
 * Builds the gacha top: header, footer, a row of tabs and the page of the chosen tab. init sets up
 * the frame and, if asked, sends a request first; onLoadInit then reads the gachas and places the
 * tabs. Every choice of a tab runs through changeSelect, which makes a new header, swaps the page,
 * adds the counters that fit the tab and moves the frame that marks it. The start offset given to
 * the scene serves the first page opened and is then cleared.
 */
#include "gacha/screens/GachaScene.h"

#include "gacha/data/GachaManager.h"
#include "gacha/requests/GachaStartConnect.h"
#include "gacha/screens/GachaListView.h"
#include "gacha/screens/GachaRecyclePage.h"
#include "gacha/screens/GachaSideScreens.h"

#include "data/Define.h"
#include "event/data/UserSpecialEventChip.h"
#include "reward/data/GlobalItem.h"
#include "reward/data/UserItem.h"
#include "tutorial/data/UserUnlockSystem.h"
#include "ui/FlexibleLayer.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/LimitedTimeIconAnim.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/TouchNode.h"
#include "ui/UnlockView.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"

#include <array>

namespace {

constexpr const char* kTitle = "ガチャ";
constexpr const char* kFont = "FOT-RodinPro-B.otf";

// One tab: the kind it opens, its picture and its node name. The order of the table below is the
// order of the tabs from left to right.
struct TabImage {
    GachaKind kind;
    const char* image;
    const char* name;
};
constexpr std::array<TabImage, 5> kTabImages { {
    { GachaKind::Standard, "Parts/Gacha/ButtonNew.png", "gacha_tab_standard" },
    { GachaKind::PickUp, "Parts/Gacha/ButtonPickUp.png", "gacha_tab_pick_up" },
    { GachaKind::Foppery, "Parts/Gacha/ButtonFoppery.png", "gacha_tab_foppery" },
    { GachaKind::EventBox, "Parts/Gacha/ButtonIvent.png", "gacha_tab_event_box" },
    { GachaKind::RecycleTrade, "Parts/Gacha/ButtonChange.png", "gacha_tab_recycle_trade" },
} };

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

// An anchor height of 0.7 sets the text a little below the given point: a label 10 high reaches 7
// below it and 3 above, where a centred one would have 5 on both sides.
engine::Label* label(const std::string& text, float size)
{
    engine::Label* made = engine::Label::createWithTTF(text, kFont, size);
    made->setAnchorPoint({ 0.5f, 0.7f });
    return made;
}

} // namespace

// create runs only the plain layer init; the content comes from the second init with the three
// arguments. If either fails, the scene is returned without the layer.
MyScene* GachaScene::scene(GachaKind kind, bool downloadFlg, float scrollOffset)
{
    MyScene* scene = MyScene::createWithDefaultBgmGacha();
    scene->setName("GachaScene");
    GachaScene* layer = create();
    if (layer && layer->init(kind, downloadFlg, scrollOffset))
        scene->addChild(layer);
    return scene;
}

GachaScene* GachaScene::create()
{
    auto* layer = new GachaScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

// The row starts 7 from the left edge of a 320 wide area centred on the screen. With a width of
// 375, two tabs placed and a tab width of 60, the result is 7 + 27.5 + 124 = 158.5. The step uses
// the width of the tab being placed, so even spacing relies on pictures of equal width.
float GachaScene::tabX(float visibleWidth, int placedBefore, float tabWidth)
{
    return 7 + (visibleWidth - 320) / 2 + static_cast<float>(placedBefore) * (tabWidth + 2);
}

// Null before init has made the page area, and also when the last choice produced no page.
engine::Node* GachaScene::getPage() const
{
    return m_pageArea ? m_pageArea->getChildByName(kPageName) : nullptr;
}

bool GachaScene::init(GachaKind kind, bool downloadFlg, float scrollOffset)
{
    m_scrollOffset = scrollOffset;
    m_kind = kind;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    if (engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgGachaTop.png")) {
        background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(background);
    }
    addHeader();
    // The back key stays off until onLoadInit turns it on again, so the player cannot leave by it
    // while the request is running.
    if (HeaderTitle* title = m_header->getHeaderTitle())
        title->setBackKeyEnabled(false);
    if (engine::Sprite* line = Layout::createSpriteOrEmpty("Telescopic/General/SmallTabLineYellow.png")) {
        // The texture area is set as wide as the screen, so that the line spans it at any width.
        line->setTextureRect(engine::Rect(0, 0, visible.width, line->getContentSize().height));
        line->setAnchorPoint({ 0.5f, 0 });
        line->setPosition(m_header->getPositionX(), kTabLineY);
        addChild(line);
    }
    m_footer = Footer::create();
    m_footer->setPosition(origin.x + visible.width / 2, origin.y + m_footer->getContentSize().height / 2);
    addChild(m_footer, 100);
    // The page area reaches from the top of the footer up to the tab line; its size is what
    // changeSelect hands to the pages. It has to exist before onLoadInit, which opens the first
    // page and may run right below.
    m_pageArea = engine::Layer::create();
    const float footerHeight = m_footer->getContentSize().height;
    m_pageArea->setContentSize({ getContentSize().width, kTabLineY - footerHeight });
    m_pageArea->setPosition(0, footerHeight);
    addChild(m_pageArea);
    if (!downloadFlg) {
        GachaScene::onLoadInit();
        return true;
    }
    engine::Node* request = createDownloadConnectBase();
    // The node from createDownloadConnectBase has to be a ConnectBase. With anything else
    // onLoadInit is not called, so no tabs appear and the back key stays off. The callback is set
    // before connect so that it is in place when the answer comes.
    if (auto* connect = dynamic_cast<ConnectBase*>(request)) {
        addChild(connect);
        connect->setOnFinishedUpdate([this] { onLoadInit(); });
        connect->setEndRemoveFlg(true);
        connect->connect();
    }
    return true;
}

engine::Node* GachaScene::createDownloadConnectBase() { return GachaStartConnect::create(); }

// Takes over the place of the present footer. The position is read before the old footer is
// removed, since removal may destroy it. The new one keeps the z order it brings along; with
// either footer missing nothing changes.
void GachaScene::replaceFooter(Footer* footer)
{
    if (!footer || !m_footer)
        return;
    footer->setPosition(m_footer->getPosition());
    m_footer->removeFromParent();
    m_footer = footer;
    addChild(footer, footer->getLocalZOrder());
}

// Replaces the header if there is one, so m_header and its title change with each call. Do not
// keep a pointer to the title across a changeSelect.
void GachaScene::addHeader()
{
    removeChildByName(kHeaderName);
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    m_header = HeaderEx::create(kTitle, [] {});
    m_header->setPosition(
        origin.x + visible.width / 2, origin.y + visible.height - m_header->getContentSize().height / 2);
    m_header->setName(kHeaderName);
    addChild(m_header, 100);
}

void GachaScene::onLoadInit()
{
    if (HeaderTitle* title = m_header->getHeaderTitle())
        title->setBackKeyEnabled(true);
    // The manager is created here and not in init, so that the gachas are read after the request
    // has finished.
    m_manager = GachaManager::create();
    addChild(m_manager);
    const float visibleWidth = visibleSize().width;
    int placed = 0;
    for (const TabImage& entry : kTabImages) {
        const std::vector<GachaData*> offered = m_manager->getGachaData(static_cast<std::uint8_t>(entry.kind));
        // The standard and exchange tabs are shown even with nothing on offer; the other kinds are
        // left out when they have no gacha.
        const bool always = entry.kind == GachaKind::Standard || entry.kind == GachaKind::RecycleTrade;
        if (!always && offered.empty())
            continue;
        engine::Sprite* tab = Layout::createSpriteOrEmpty(entry.image);
        if (!tab)
            continue;
        tab->setName(entry.name);
        tab->setAnchorPoint({ 0, 0.5f });
        // placed counts only tabs really added, so a missing one leaves no gap. Without the
        // Foppery tab, EventBox moves up from place 3 to place 2, counted from 0.
        tab->setPosition(tabX(visibleWidth, placed, tab->getContentSize().width), kTabY);
        addChild(tab, 1);
        m_tabs[entry.kind] = tab;
        ++placed;
        const GachaKind kind = entry.kind;
        TouchNode* touch = TouchNode::addTouchNode(
            tab, [this, kind](engine::Ref*) { changeSelect(kind); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select);
        touch->setScaleFlg(true, 0, 1.1f);
        // One gacha with a nonzero option flag is enough to give the whole tab the limited mark.
        const bool limited = std::any_of(
            offered.begin(), offered.end(), [](const GachaData* gacha) { return gacha->getOptionFlg() != 0; });
        if (limited) {
            if (LimitedTimeIconAnim* mark = LimitedTimeIconAnim::create()) {
                const engine::Size markSize = mark->getContentSize();
                mark->setPosition(markSize.width / 2 - 5, tab->getContentSize().height - markSize.height / 2 + 5);
                mark->setScale(0.8f);
                // The mark grows to 1.1, holds, shrinks to 0.8 and rests for a second, 1.6 seconds
                // a round. It starts at 0.8 as well, so the loop has no jump.
                mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::ScaleTo::create(0.25f, 1.1f), engine::DelayTime::create(0.1f),
                    engine::ScaleTo::create(0.25f, 0.8f), engine::DelayTime::create(1))));
                tab->addChild(mark);
            }
        }
    }
    // Greying comes after the loop because disableTab needs the tab in m_tabs and its touch node
    // already attached.
    if (m_manager->getGachaData(static_cast<std::uint8_t>(GachaKind::Standard)).empty())
        disableTab(GachaKind::Standard);
    if (m_tabs.count(GachaKind::Foppery) && UserUnlockSystem::getInstance()->getModel().fopperyState == 0)
        disableTab(GachaKind::Foppery);
    // The first page is opened directly and not through a tap, so a grey tab's page can be opened
    // here too.
    changeSelect(m_kind);
    m_footer->reload();
}

// Lays a grey cover over the tab and takes its touch node away; it is the missing touch node, not
// the cover, that stops the tap. A kind without a tab is ignored.
void GachaScene::disableTab(GachaKind kind)
{
    const auto found = m_tabs.find(kind);
    if (found == m_tabs.end())
        return;
    engine::Node* tab = found->second;
    m_disableTabs[kind] = true;
    engine::Sprite* cover = Layout::createSpriteOrEmpty("Parts/Gacha/ButtonGry.png");
    if (cover) {
        cover->setPosition(tab->getContentSize().width / 2, tab->getContentSize().height / 2);
        tab->addChild(cover, 10);
        cover->setName(kGrayName);
    }
    tab->removeChildByName(TouchNode::kName);
    // The lock's hint lives on the cover.
    if (kind == GachaKind::Foppery && cover)
        UnlockView::create(cover, UnlockView::Foppery);
}

void GachaScene::changeSelect(GachaKind kind)
{
    // A new header drops the counters of the previous tab, so addCounters below starts from an
    // empty one and nothing has to be removed by hand.
    addHeader();
    const auto value = static_cast<std::uint8_t>(kind);
    // A value outside 1 to 5 has no page: the area is emptied and the tabs keep their state.
    if (value < 1 || value > 5) {
        m_pageArea->removeChildByName(kPageName);
        return;
    }
    const engine::Size size = m_pageArea->getContentSize();
    engine::Node* page = nullptr;
    // Event box lists start at the top whatever offset was passed in, and the exchange page takes
    // no offset at all.
    if (kind == GachaKind::RecycleTrade)
        page = GachaRecyclePage::create(this, size);
    else
        page = GachaListView::create(this, kind, size, kind == GachaKind::EventBox ? 0 : m_scrollOffset);
    // Both pages use the same name, so the old one goes before the new one is named and added;
    // otherwise getPage could find the wrong one. If no page was made, the area stays empty.
    m_pageArea->removeChildByName(kPageName);
    if (page) {
        page->setName(kPageName);
        m_pageArea->addChild(page);
    }
    addCounters(kind, page);
    for (auto& [tabKind, tab] : m_tabs) {
        // A grey tab has no touch; it loses its frame all the same, so that
        // one tab only shows as chosen.
        auto* touch = dynamic_cast<TouchNode*>(tab->getChildByName(TouchNode::kName));
        // The chosen tab does not take taps, so tapping it again cannot rebuild its page. The
        // frame is added only if it is not there yet, which avoids a second one when the same kind
        // is selected again.
        if (tabKind == kind) {
            if (touch)
                touch->setEnabled(false);
            if (!tab->getChildByName(kSelectName)) {
                const engine::Size tabSize = tab->getContentSize();
                engine::Node* frame = Layout::makeActiveBtn({ tabSize.width + 3, tabSize.height + 4 });
                frame->setPosition(tabSize.width / 2, tabSize.height / 2);
                frame->setOpacity(0);
                frame->runAction(engine::FadeIn::create(0.3f));
                frame->setName(kSelectName);
                tab->addChild(frame, 10);
            }
        } else {
            if (touch)
                touch->setEnabled(true);
            tab->removeChildByName(kSelectName);
        }
    }
    // After a return at offset 240 the first list opens there, and every list opened later starts
    // at 0.
    m_scrollOffset = 0;
}

// Fills the header made by changeSelect just before. The event box shows the chips of its event,
// the exchange shows recycle points, and the other kinds show points and the ticket button.
void GachaScene::addCounters(GachaKind kind, engine::Node* page)
{
    HeaderTitle* title = m_header->getHeaderTitle();
    if (!title)
        return;
    if (kind == GachaKind::EventBox) {
        // The page is needed to learn which event's chips to show: the first gacha listed decides.
        // An empty list, or a first entry that is not an event gacha, gives no counter.
        auto* list = dynamic_cast<GachaListView*>(page);
        const auto* first = list ? dynamic_cast<EventGachaData*>(list->getGachaDataBegin()) : nullptr;
        if (!first)
            return;
        const auto chips = UserSpecialEventChip::getInstance()->getUserChipList();
        const auto found = chips.find(static_cast<std::uint32_t>(first->getSpecialEventId()));
        // An event for which the player has no chip entry shows 0 instead of leaving the counter
        // out.
        title->addEventChip(found == chips.end() ? 0 : static_cast<std::int32_t>(found->second));
        return;
    }
    if (kind == GachaKind::RecycleTrade) {
        title->addRecyclePt();
        return;
    }
    title->addPoint();
    engine::Node* button = Layout::makeBlueBtn({ 55, 25 });
    const engine::Size size = button->getContentSize();
    engine::Label* caption = label("枚数", 12);
    caption->setPosition(size.width / 2 + 8, size.height / 2);
    caption->enableOutline(engine::Color4B(2, 127, 146, 255), 1);
    button->addChild(caption);
    if (engine::Sprite* icon = Layout::createSpriteOrEmpty("Parts/General/TicketIconPickUp.png")) {
        icon->setPosition(9, size.height / 2);
        button->addChild(icon);
    }
    button->setName("gacha_ticket_button");
    title->addItem(button, [this] { openTicketPopup(); });
}

// Shows how many of each gacha ticket the player holds, in one bar for each of four item ids. The
// counts are read when the popup is built and do not change while it is open.
void GachaScene::openTicketPopup()
{
    const Define define = DefineUtil::getDefine();
    const std::array<std::pair<const char*, std::int32_t>, 4> rows { {
        { "Parts/General/TicketIconNew.png", define.DEF_ITEM_ID_GACHA_TICKET_EQUIP },
        { "Parts/General/TicketIconPickUp.png", define.DEF_ITEM_ID_GACHA_TICKET_FEATURE },
        { "Parts/General/TicketIconFoppery.png", define.DEF_ITEM_ID_GACHA_TICKET_APPEARANCE },
        { "Parts/General/TicketIconNormal.png", define.DEF_ITEM_ID_GACHA_TICKET_SUB },
    } };
    FlexibleLayer* stack = FlexibleLayer::create(FlexibleLayerData { 0, 0, 11, 0, 0, 0 });
    for (const auto& [icon, itemId] : rows) {
        const auto id = static_cast<std::uint32_t>(itemId);
        engine::Node* base = Layout::makeDarkBrownBase({ 260, 28 });
        FlexibleLayer* row = FlexibleLayer::create(FlexibleLayerData { 260, 28, 0, 0, 0, 0 });
        const FlexibleLayerChildData kind { FlexibleLayerChildData::kHorizontalCenter, 3, 0, 0, 0 };
        row->nodePush(label("枚", 12), kind);
        engine::Label* count = label(std::to_string(UserItem::getInstance()->getNum(id)), 12);
        count->setColor(engine::Color3B(255, 255, 0));
        row->nodePush(count, { FlexibleLayerChildData::kHorizontalCenter, 2, 0, 0, 0 });
        const ItemData* item = GlobalItem::getInstance()->getBaseData(id);
        // Without base data for the item the name stays empty, but the row still shows its count
        // and icon.
        row->nodePush(label(item ? item->name + "：" : std::string(), 12),
            { FlexibleLayerChildData::kHorizontalCenter, 5, 0, 0, 0 });
        if (engine::Sprite* sprite = Layout::createSpriteOrEmpty(icon))
            row->nodePush(sprite, kind);
        row->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2);
        row->setAnchorPoint({ 0.5f, 0.5f });
        row->setIgnoreAnchorPointForPosition(false);
        base->addChild(row);
        stack->nodePush(base, { FlexibleLayerChildData::kVerticalCenter, 0, 2, 2, 0 });
    }
    // The first two buttons are left without text or callback; only the last one closes the popup.
    PopupBase* frame = PopupBase::createWithNode(stack, "ガチャ券所持数", "", nullptr, "", nullptr, "閉じる",
        [](engine::Ref*) { engine::Director::getInstance()->popScene(); });
    if (!frame)
        return;
    if (MyScene* popup = PopupBaseScene::scene(frame, nullptr)) {
        popup->setName("GachaTicketPopup");
        engine::Director::getInstance()->pushScene(popup);
    }
}
