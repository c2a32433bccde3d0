/*
 * Builds the three popup scenes that carry a sale from the chosen items to the finished notice.
 * The check copies the choice, shows what it brings and sends the request itself, or pushes the
 * reminder when the choice needs a second confirmation, and the reminder then sends the same
 * items. Whichever of them sent the request pushes the end notice, whose close replaces the root
 * with a new sale screen. A static scene() makes each layer and runs its init, and sceneOf wraps
 * the result. The outfit-part flag is set on a layer after it is built and before its scene is
 * pushed.
 */
#include "equip/screens/EquipSalePopups.h"

#include "equip/data/EquipSaleValue.h"
#include "equip/data/UserEquipment.h"
#include "equip/requests/EquipSaleConnect.h"
#include "equip/screens/EquipSaleScene.h"
#include "equip/screens/EquipScreenParts.h"
#include "equip/screens/EquipThumSources.h"

#include "avatar/data/UserAvatar.h"
#include "core/SoundManager.h"
#include "core/Str.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/ScrollBar.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <new>

namespace {

constexpr const char* kMaskName = "define_scene_mask";
const engine::Color3B kPlusColour { 2, 237, 251 };

// The name lookup makes a second call on the same layer do nothing, so two masks can't stack and
// darken the picture twice. The mask lies at -1, between the still picture that sceneOf puts at -2
// and the popup's own nodes.
void addMask(engine::Node* layer)
{
    if (layer->getChildByName(kMaskName))
        return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::LayerColor* mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), visible.width, visible.height);
    layer->addChild(mask, -1, kMaskName);
}

// The popup's layout over the dark mask, anchored at its centre.
engine::Node* framedLayout(engine::Node* layer, const char* file)
{
    addMask(layer);
    // A layout that can't be loaded comes back as null, and both callers fail their init on it.
    engine::Node* layout = engine::layout::createNode(file);
    if (layout)
        layout->setAnchorPoint({ 0.5f, 0.5f });
    return layout;
}

// A popup scene over a still picture of the layer below, the popup at tag.
MyScene* sceneOf(PopupBaseScene* layer, bool ready, engine::Node* below, int tag, const char* name)
{
    // The layer arrives with the reference from new, and autorelease comes before the checks so
    // that the early returns don't leak it. On success the scene's addChild keeps it alive.
    layer->autorelease();
    if (!ready)
        return nullptr;
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    // Without a node below there is simply no still picture; the popup opens over the mask alone.
    if (engine::RenderTexture* still = below ? RenderSceneBase::getSceneRender(below) : nullptr)
        layer->addChild(still, -2);
    scene->addChild(layer, 0, tag);
    scene->setName(name);
    return scene;
}

// Wires a layout button so that its action runs on ENDED only: a finger that slides off and
// cancels triggers nothing. A null button is accepted, because callers pass the result of a name
// lookup and a cast straight in.
void onRelease(engine::ui::Button* button, TouchSe se, std::function<void()> action)
{
    if (!button)
        return;
    button->setPressedActionEnabled(true);
    button->addTouchEventListener(SoundManager::makeSoundFunctionTouchEvent(
        [action = std::move(action)](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED)
                action();
        },
        se, engine::ui::Widget::TouchEventType::ENDED));
}

// Writes the current amount into a text of the layout and puts the gain right after it. Null comes
// back when the holder or the text is missing, and the popup then opens without that label.
engine::Label* addPlus(engine::Node* holder, const char* textName, std::uint32_t current, std::int64_t plus)
{
    auto* text = holder ? dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByName(holder, textName)) : nullptr;
    if (!text)
        return nullptr;
    // The new string has to be set before the width is read below, since the label is placed from
    // it: a text at x 100 that is now 40 wide puts the label at 142.
    text->setString(std::to_string(current));
    engine::Label* label = EquipScreenParts::label("(+" + std::to_string(plus) + ")", text->getFontSize(), kPlusColour);
    label->setAnchorPoint(text->getAnchorPoint());
    label->setPosition(text->getPositionX() + text->getContentSize().width + 2, text->getPositionY());
    text->getParent()->addChild(label, 1);
    return label;
}

// The pointers are borrowed. They hold only as long as the vector of references they were taken
// from, which here is a popup's m_items.
std::vector<UserEquipment*> raw(const std::vector<engine::RefPtr<UserEquipment>>& items)
{
    std::vector<UserEquipment*> out;
    for (const auto& item : items)
        out.push_back(item.get());
    return out;
}

// The sale itself, made by the check or the reminder: a fresh request over
// the popup, the lobby on failure.
void sendSale(engine::Node* owner, const std::vector<UserEquipment*>& items, std::function<void()> done)
{
    EquipSaleConnect* request = EquipSaleConnect::create();
    if (request)
        request->setDeleteData(items);
    EquipScreenParts::send(owner, request, std::move(done));
}

// Shows the end notice over the popup that made the sale. If the notice can't be built nothing is
// pushed and that popup stays on screen.
void pushEnd(engine::Node* below, bool foppery)
{
    MyScene* end = EquipSaleEnd::scene(below);
    if (!end)
        return;
    // The layer is fetched back by its tag because scene() hands out only the wrapping scene. The
    // flag must be in place before close() reads it to choose the tab.
    if (auto* layer = dynamic_cast<EquipSaleEnd*>(end->getChildByTag(EquipSaleEnd::kLayerTag)))
        layer->setIsFopperySale(foppery);
    engine::Director::getInstance()->pushScene(end);
}

} // namespace

// ---- The check ----

MyScene* EquipSaleCheck::scene(engine::Node* below, const std::vector<UserEquipment*>& items)
{
    auto* layer = new (std::nothrow) EquipSaleCheck();
    // init runs while the arguments are evaluated, so sceneOf receives its result and turns a
    // failure into a null scene.
    return layer ? sceneOf(layer, layer->init(items), below, kLayerTag, "EquipSaleCheck") : nullptr;
}

// Up to 16 items give 4 rows; above that the count is rounded up, so 17 items give (17 + 3) / 4 =
// 5 rows and 20 items still give 5.
std::size_t EquipSaleCheck::rowsFor(std::size_t items)
{
    return items < 17 ? 4 : (items + kPerRow - 1) / kPerRow;
}

bool EquipSaleCheck::init(const std::vector<UserEquipment*>& items)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Null entries are dropped here, which lets the cells dereference m_items without a check. The
    // references also keep the items alive for as long as the popup exists.
    for (UserEquipment* item : items) {
        if (item)
            m_items.emplace_back(item);
    }
    // With nothing left to sell the popup refuses to open.
    if (m_items.empty())
        return false;
    engine::Node* layout = framedLayout(this, kLayout);
    if (!layout)
        return false;
    setFrame(layout, visibleCentre());
    const EquipSaleValue::Totals totals = EquipSaleValue::totals(raw(m_items));
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    // The layout's names don't match the values: "getMoney" under gold2 takes the money, and
    // "haveMoney" under gold1 takes the recycle points. If the avatar can't be read, both current
    // amounts show as 0.
    m_goldPlus = addPlus(engine::layout::findNodeByName(layout, "gold2"), "getMoney", avatar ? avatar->getMoney() : 0,
        totals.gold);
    m_recyclePlus = addPlus(engine::layout::findNodeByName(layout, "gold1"), "haveMoney",
        avatar ? avatar->getRecyclePoint() : 0, totals.recyclePoint);
    onRelease(dynamic_cast<engine::ui::Button*>(engine::layout::findNodeByName(layout, "ButtonRet")), TouchSe::No,
        [this] { returnScene(); });
    auto* sale = dynamic_cast<engine::ui::Button*>(engine::layout::findNodeByName(layout, "buttonSale"));
    m_saleButton = sale;
    onRelease(sale, TouchSe::Yes, [this] { saleConfirm(); });
    if (KeyBoardBase* keys = KeyBoardBase::create(0)) {
        // The back key doesn't pass through the button's touch listener, so it plays its own sound
        // before taking the same way out.
        keys->setCallBackAndroidBackKey([this] {
            SoundManager::getInstance()->playSe("Se/General/ButtonNo.ogg");
            returnScene();
        });
        addChild(keys);
    }
    // A layout without the list holder still gives a working popup, with the amounts and buttons
    // but no thumbnails.
    engine::Node* holder = engine::layout::findNodeByTag(layout, kListTag);
    if (!holder)
        return true;
    const engine::Size area = holder->getContentSize();
    // The table is 12 shorter than its holder and is placed 6 up, which leaves a margin of 6 above
    // and below: a holder 260 high gets a table of 248, exactly four rows of 62.
    m_table = engine::ui::TableView::create(this, engine::Size(area.width, area.height - 12));
    if (!m_table)
        return false;
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_table->setDelegate(this);
    m_table->setPosition(0, 6);
    // Scrolling starts at the same 17 items at which rowsFor goes past four rows. The two limits
    // belong together: if one moves alone, a longer list can't be scrolled or a short one moves
    // for nothing.
    const bool scrolls = m_items.size() >= 17;
    m_table->setBounceable(scrolls);
    m_table->setTouchEnabled(scrolls);
    holder->addChild(m_table);
    // Stored before reloadData, because the cells pass it on as the range of their touch nodes.
    m_range = holder;
    m_table->reloadData();
    if (engine::Node* bar = ScrollBar::createBarNode(m_table)) {
        bar->setPosition(layout->getContentSize().width - 13, holder->getPositionY() - area.height / 2);
        layout->addChild(bar, 2);
    }
    return true;
}

ssize_t EquipSaleCheck::numberOfCellsInTableView(engine::ui::TableView*)
{
    return static_cast<ssize_t>(rowsFor(m_items.size()));
}

// Fills one row of four places. Row 1, place 2 is position 6 and is centred at x 2 * 62 + 31 =
// 155. A place past the last item, or one whose thumbnail couldn't be made, gets an empty mount
// instead, and a negative index leaves the cell bare.
engine::ui::TableViewCell* EquipSaleCheck::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = EquipScreenParts::emptyCell(table);
    for (std::size_t k = 0; k < kPerRow && idx >= 0; ++k) {
        const std::size_t position = static_cast<std::size_t>(idx) * kPerRow + k;
        engine::Node* shown = nullptr;
        if (position < m_items.size()) {
            const UserEquipment& item = *m_items[position];
            shown = Thum::makeUserEquipThum(EquipThumSources::valuesOf(item), 0, 0);
            if (shown) {
                shown->setName("item");
                if (TouchNode* touch = TouchNode::addTouchNode(shown,
                        [this, shown](engine::Ref*) { selectCallBack(shown); }, nullptr, nullptr, nullptr, nullptr,
                        nullptr, TouchSe::Select)) {
                    touch->setEffectiveRangeNode(m_range);
                    touch->setScaleFlg(false, 0, 0);
                    // The value counts from 1, so position 6 is stored as 7.
                    touch->setValue(engine::Value(static_cast<int>(position + 1)));
                }
            }
        }
        if (!shown) {
            shown = Layout::createSpriteOrEmpty("Parts/Equipment/EquipThumMount.png");
            if (shown)
                shown->setName("mount");
        }
        if (!shown)
            continue;
        shown->setPosition(static_cast<float>(k) * 62 + 31, 31);
        cell->addChild(shown);
    }
    return cell;
}

// Opens the pager at the tapped thumbnail. The pager asks for its items a page at a time, and the
// loop stops at the end of the choice: with 10 items, a request for 4 from offset 8 yields 2.
void EquipSaleCheck::selectCallBack(engine::Node* thumb)
{
    EquipScreenParts::pushListPager(thumb, static_cast<std::int32_t>(m_items.size()),
        [this](std::size_t count, std::size_t offset) {
            std::vector<UserEquipment*> page;
            for (std::size_t i = offset; i < m_items.size() && page.size() < count; ++i)
                page.push_back(m_items[i].get());
            return page;
        },
        nullptr, 0);
}

void EquipSaleCheck::saleConfirm()
{
    if (auto* sale = dynamic_cast<engine::ui::Button*>(m_saleButton)) {
        // The button is locked before either way is taken, so a second tap can't start another
        // sale. The scale is put back as well, before the reminder takes its still picture of this
        // layer.
        sale->setTouchEnabled(false);
        sale->setScale(1);
    }
    if (EquipSaleValue::needsReminder(raw(m_items))) {
        EquipScreenParts::push(EquipSaleCheckRemind::scene(this, raw(m_items)));
        // Answering "いいえ" leads back here with nothing sold, so the button has to work again.
        if (auto* sale = dynamic_cast<engine::ui::Button*>(m_saleButton))
            sale->setTouchEnabled(true);
        return;
    }
    // The button stays spent: one choice is sold once.
    sendSale(this, raw(m_items), [this] { connectEnd(); });
}

void EquipSaleCheck::returnScene()
{
    popOnce(nullptr);
}

// Runs as the request's completion callback. The flag it passes on was set by the sale screen
// according to its tab, so the new sale screen opens on that one.
void EquipSaleCheck::connectEnd()
{
    pushEnd(this, m_foppery);
}

// ---- The reminder ----

MyScene* EquipSaleCheckRemind::scene(engine::Node* below, const std::vector<UserEquipment*>& items)
{
    auto* layer = new (std::nothrow) EquipSaleCheckRemind();
    return layer ? sceneOf(layer, layer->init(items), below, kSceneTag, "EquipSaleCheckRemind") : nullptr;
}

bool EquipSaleCheckRemind::init(const std::vector<UserEquipment*>& items)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    for (UserEquipment* item : items) {
        if (item)
            m_items.emplace_back(item);
    }
    addMask(this);
    engine::Node* base = nullptr;
    if (!setCentredFrame(PopupBase::createPopupSizeSpecification(engine::Size(300, 0), "確認", "はい",
                             [this](engine::Ref*) { saleUpdateScene(); }, "いいえ",
                             [this](engine::Ref* sender) { returnScene(sender); }, "", nullptr),
            base))
        return false;
    // The text goes on the inner base if the popup reported one, otherwise on the popup itself.
    // With neither, the reminder opens without its text.
    engine::Node* frame = base ? base : m_popup;
    if (!frame)
        return true;
    engine::Label* text = makeText("R以上の装備が含まれています\n「本当によろしいですか？」", 12);
    text->setName("remind");
    Str::bracketsConversion(text, "「", "」");
    text->setPosition(frame->getContentSize().width / 2, 15 + frame->getContentSize().height / 2);
    frame->addChild(text, 1);
    return true;
}

// The flag is set before the request leaves and is never cleared, so tapping "はい" twice sends one
// sale and a reminder can send no more than one.
void EquipSaleCheckRemind::saleUpdateScene()
{
    if (m_sent)
        return;
    m_sent = true;
    sendSale(this, raw(m_items), [this] { connectEnd(); });
}

void EquipSaleCheckRemind::returnScene(engine::Ref* sender)
{
    popOnce(sender);
}

void EquipSaleCheckRemind::connectEnd()
{
    // Unlike the check alone, the end after the reminder is not told the
    // outfit-part flag: it reopens the ordinary-equipment tab.
    pushEnd(this, false);
}

// ---- The end ----

MyScene* EquipSaleEnd::scene(engine::Node* below)
{
    auto* layer = new (std::nothrow) EquipSaleEnd();
    return layer ? sceneOf(layer, layer->initEnd(), below, kLayerTag, "EquipSaleEnd") : nullptr;
}

bool EquipSaleEnd::initEnd()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    engine::Node* layout = framedLayout(this, kLayout);
    if (!layout)
        return false;
    setFrame(layout, visibleCentre());
    // The button and the back key both end in close(), which is why the guard against a second
    // call sits there and not in the handlers.
    onRelease(dynamic_cast<engine::ui::Button*>(engine::layout::findNodeByName(layout, "buttonClose")), TouchSe::Return,
        [this] { close(); });
    if (KeyBoardBase* keys = KeyBoardBase::create(0)) {
        keys->setCallBackAndroidBackKey([this] {
            SoundManager::getInstance()->playSe(SoundManager::getTouchSePath(TouchSe::Return));
            close();
        });
        addChild(keys);
    }
    return true;
}

// Starts a new sale screen and does not go back to the one below, whose choice still lists the
// items just sold. m_foppery picks the tab it opens on, and m_closed lets only the first call
// through.
void EquipSaleEnd::close()
{
    if (m_closed)
        return;
    m_closed = true;
    engine::Director::getInstance()->replaceRootScene(EquipSaleScene::scene(m_foppery));
}
