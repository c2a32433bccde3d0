/*
 * Holds the player's choice as the list's selected guardian, m_itemId and m_count, and draws a
 * forecast of the feeding from them. A new guardian comes in through changeCharcter, a food
 * through changeFood and a count through onChangeSliderValue; foodNumViewUpdate works out the
 * values after feeding from all three. decide passes the choice to the check scene, whose result
 * leads, by way of the animation if there is one, to showFed. There the guardians are read afresh,
 * reset rebuilds list and slider, and a popup shows the change. The list must exist before the
 * first choice is made.
 */
#include "guardian/screens/GuardianFoodSceneEx.h"

#include "avatar/data/UserAvatar.h"
#include "guardian/data/GuardianCareOperation.h"
#include "guardian/data/GuardianOperation.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/data/UserGuardianManager.h"
#include "guardian/screens/GuardianCareTour.h"
#include "guardian/screens/GuardianFoodAnimScene.h"
#include "guardian/screens/GuardianFoodCheckSceneEx.h"
#include "guardian/screens/GuardianSelectListTableLayer.h"
#include "reward/data/GlobalItem.h"
#include "reward/data/UserItem.h"
#include "reward/screens/ItemListTable.h"
#include "tutorial/data/UserTutorialData.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "ui/FlexibleLayer.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kThumbTag = 1;
constexpr const char* kCountRowName = "colorText";
constexpr const char* kFoodThumbName = "foodThumb";

// The head's guardian panel: group tag, node tag.
constexpr std::initializer_list<int> kThumb { 172, 221, 1018 };
constexpr std::initializer_list<int> kEmotionNow { 172, 226, 228 };
constexpr std::initializer_list<int> kEmotionAfter { 172, 229, 231 };
constexpr std::initializer_list<int> kMotivationNow { 172, 232, 186 };
constexpr std::initializer_list<int> kMotivationAfter { 172, 232, 185 };
constexpr std::initializer_list<int> kMotivationArrow { 172, 232, 184 };

void setIcon(engine::Node* node, const std::string& file)
{
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && !file.empty())
        sprite->setTexture(file);
}

engine::Label* rowText(const std::string& text)
{
    return engine::Label::createWithTTF(text, "FOT-RodinPro-B.otf", 12);
}

// A black base of 250 by 30 holding the caption, the value before, "→" and
// the value after in a row 10 points from its left edge.
engine::Node* changeRow(const std::string& caption, engine::Node* before, engine::Node* after)
{
    engine::Scale9Sprite* base = Layout::makeBlackBase(engine::Size(250, 30));
    // x is the left edge of the next part, since each part is anchored at its left middle. A
    // caption 40 wide starts at 10 and puts the next part at 10 + 40 + 4 = 54; an icon 40 wide at
    // scale 0.6 then takes 24 + 4, so the arrow starts at 82.
    float x = 10;
    for (engine::Node* part : { static_cast<engine::Node*>(rowText(caption)), before,
             static_cast<engine::Node*>(rowText("→")), after }) {
        if (!part)
            continue;
        part->setAnchorPoint(engine::Vec2(0, 0.5f));
        part->setPosition(x, base->getContentSize().height / 2);
        base->addChild(part);
        x += part->getContentSize().width * part->getScaleX() + 4;
    }
    return base;
}

engine::Sprite* conditionIcon(std::uint32_t motivation)
{
    engine::Sprite* icon = engine::Sprite::create(
        GuardianOperation::getConditionIconFileName(static_cast<std::int8_t>(UserGuardianManager::motivationToId(motivation))));
    if (icon)
        icon->setScale(0.6f);
    return icon;
}

} // namespace

// A layer that fails to build still yields the named scene, only without content; null comes back
// just when the scene itself cannot be made.
MyScene* GuardianFoodSceneEx::scene()
{
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName("GuardianFoodSceneEx");
    if (GuardianFoodSceneEx* layer = create())
        scene->addChild(layer);
    return scene;
}

GuardianFoodSceneEx* GuardianFoodSceneEx::create()
{
    auto* layer = new GuardianFoodSceneEx();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

UserGuardianManager* GuardianFoodSceneEx::getManager() const { return m_manager; }

bool GuardianFoodSceneEx::init()
{
    if (!engine::Layer::init())
        return false;
    setName("GuardianFoodSceneEx");
    m_manager = MyUserGuardianManager::create();
    if (!m_manager)
        return false;
    // As a child the collection stays with this layer until showFed swaps it; the list is given
    // the same pointer to read its guardians from.
    addChild(m_manager);
    if (!initFrame("ごほうび", kHeadLayout, m_manager))
        return false;

    if (engine::Node* button = headNode({ kButtonTag })) {
        TouchNode* touch = TouchNode::addTouchNode(button, [this](engine::Ref* sender) { decide(sender); }, nullptr,
            nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
        if (touch)
            touch->setTag(kDecideTag);
    }
    m_list = GuardianFoodListLayer::create(m_manager, getListSize(), kSortFile);
    if (!m_list)
        return false;
    placeList(m_list);
    m_list->setSelectLongIndexCallBack([this](GuardianListTableIndex* index) { onIndexSelectLong(index); });
    m_list->setOnChangeSelectlist([this] { changeCharcter(); });
    addSortItem(kSortFile, [this] { onSort(); });
    if (engine::Node* slot = headNode({ kFoodSlotTag })) {
        TouchNode* touch = TouchNode::addTouchNode(
            slot, [this](engine::Ref*) { openFoodChoice(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
        if (touch)
            touch->setScaleFlg(true, 0, 1.2f);
    }
    // The layout's text is hidden but kept as a template: foodNumViewUpdate takes its font size,
    // anchor and position for the count row it builds.
    if (engine::Node* font = headNode({ kCountHolderTag, kCountFontTag }))
        font->setVisible(false);
    reloadDecideButton();
    addChild(m_list, 1);
    // Both calls need the list in place: changeCharcter reads its selection, and changeFood passes
    // it the food's personality and redraws it.
    changeCharcter();
    changeFoodInit();

    // The last visit's guardian and food; a stored id that names no owned
    // guardian or no food leaves the choice made above.
    const VariantMap stored = FileAsync::getInstance()->readValueMap(kSaveFile, false);
    // 0 means nothing stored: it is the fallback for a missing key and also what
    // onExitTransitionDidStart writes when no guardian is selected.
    const std::int32_t uid = ServerResponse::getIVal(stored, "userGuardianUID", 0);
    const std::int32_t foodId = ServerResponse::getIVal(stored, "foodItemId", 0);
    // One sent on an expedition since cannot be chosen.
    const UserGuardian* kept = uid > 0 ? m_manager->getData(static_cast<std::uint32_t>(uid), false) : nullptr;
    if (kept && !kept->getFoodLockFlg()) {
        m_list->setSelectUid(static_cast<std::uint32_t>(uid));
        changeCharcter();
    }
    if (foodId > 0 && isFood(static_cast<std::uint32_t>(foodId)))
        changeFood(static_cast<std::uint32_t>(foodId));

    const std::int64_t tour = DefineUtil::getDefine().DEF_TUTORIAL_EACH_GUARDIAN_FOOD;
    if (!UserTutorialData::getEachFlgFromFile(tour))
        initTutorial();
    return true;
}

void GuardianFoodSceneEx::onExitTransitionDidStart()
{
    GuardianCareSceneBase::onExitTransitionDidStart();
    UserGuardian* guardian = m_list ? m_list->getSelect() : nullptr;
    // The count is not kept, so the next visit starts the slider anew for the stock held then.
    VariantMap stored;
    stored["userGuardianUID"] = static_cast<std::int32_t>(guardian ? guardian->getUId() : 0);
    stored["foodItemId"] = static_cast<std::int32_t>(m_itemId);
    FileAsync::getInstance()->writeValueMap(kSaveFile, stored, false);
}

void GuardianFoodSceneEx::initTutorial()
{
    GuardianCareTour::Setup setup;
    setup.tour = DefineUtil::getDefine().DEF_TUTORIAL_EACH_GUARDIAN_FOOD;
    setup.header = getHeader();
    setup.footer = getFooter();
    setup.listArea = addTourListArea(m_list);
    setup.listMessage = 1;
    setup.lifted = headNode({ kSliderTag });
    setup.picture = kTourPicture;
    // The tour is only prepared here; start waits for the entered callback, as init runs before
    // the screen is on show. Without a tour no callback is set.
    m_tour = GuardianCareTour::create(this, setup);
    if (m_tour)
        setOnEntered([this] { m_tour->start(); });
}

void GuardianFoodSceneEx::setText(std::initializer_list<int> tags, const std::string& text)
{
    if (auto* label = dynamic_cast<engine::ui::Text*>(headNode(tags)))
        label->setString(text);
}

bool GuardianFoodSceneEx::isFood(std::uint32_t itemId)
{
    const ItemData* item = itemId ? GlobalItem::getInstance()->getBaseData(itemId) : nullptr;
    return item && item->kind == DefineUtil::getDefine().DEF_ITEM_KIND_EMOTIONALLY;
}

const ItemData* GuardianFoodSceneEx::food() const
{
    return m_itemId ? GlobalItem::getInstance()->getBaseData(m_itemId) : nullptr;
}

// Works in two steps: the catalogue's first food is the fallback, or 0 when there is none, and an
// owned food replaces it. With food 12 held 0 times, 15 held 3 times and 14 held once, 12 is
// dropped and 14 wins as the smaller id left. The fallback lets the screen show a food even when
// the player holds none.
void GuardianFoodSceneEx::changeFoodInit()
{
    const std::uint8_t kind = DefineUtil::getDefine().DEF_ITEM_KIND_EMOTIONALLY;
    const std::vector<const ItemData*> foods = GlobalItem::getInstance()->getKindData(static_cast<std::int8_t>(kind));
    std::uint32_t candidate = foods.empty() || !foods.front() ? 0 : foods.front()->item_id;
    std::vector<UserItemData> owned = UserItem::getInstance()->getVectorKindFilterData(kind, 0);
    std::erase_if(owned, [](const UserItemData& item) { return item.num <= 0; });
    if (!owned.empty()) {
        candidate = std::min_element(owned.begin(), owned.end(), [](const UserItemData& a, const UserItemData& b) {
            return a.item_id < b.item_id;
        })->item_id;
    }
    changeFood(candidate);
}

// The one place where m_itemId changes. It rebuilds what hangs on the food: the picture, the
// slider with the stock as its range, the count row and the list. reset also calls it with the
// same id after a feeding, because the stock has changed by then.
void GuardianFoodSceneEx::changeFood(std::uint32_t itemId)
{
    // Only a food of the feeding kind can be given; any other id (a stored
    // one of an item gone from the catalogue) chooses none.
    const ItemData* item = isFood(itemId) ? GlobalItem::getInstance()->getBaseData(itemId) : nullptr;
    if (!item)
        itemId = 0;
    m_itemId = itemId;
    m_count = 0;
    // A refresh put off by a drag belongs to the slider about to be removed, so it is cancelled
    // with it.
    unschedule(kRefreshKey);
    engine::Node* holder = headNode({ kSliderTag });
    if (holder)
        holder->removeAllChildren();
    m_slider = nullptr;
    const float width = holder ? holder->getContentSize().width * 0.6f : 0;
    engine::Node* picture = headNode({ kFoodSlotTag, kFoodPictureTag });
    if (picture)
        picture->removeChildByName(kFoodThumbName);
    if (itemId != 0) {
        if (picture) {
            if (engine::Sprite* thumb = Item::getItemThumImg(*item)) {
                thumb->setName(kFoodThumbName);
                const engine::Size room = picture->getContentSize();
                const engine::Size own = thumb->getContentSize();
                // Fits the picture into the frame and keeps its shape: a picture of 100 by 80 in a
                // frame of 50 by 60 gets min(0.5, 0.75) = 0.5. A side of zero would mean a
                // division by zero, so such a picture keeps its scale.
                if (own.width > 0 && own.height > 0)
                    thumb->setScale(std::min(room.width / own.width, room.height / own.height));
                thumb->setPosition(room.width / 2, room.height / 2);
                picture->addChild(thumb);
            }
            picture->setVisible(true);
        }
        // A stock of 5 gives a slider from 0 to 5 that starts at 1; a stock of 0 gives one from 0
        // to 0 that starts at 0. m_count is set to the same start by hand, because the listener is
        // attached only later.
        const std::int32_t owned = std::max(0, UserItem::getInstance()->getNum(itemId));
        m_slider = ControlSliderLib::createControlSlider(
            width, 0, static_cast<float>(owned), static_cast<float>(std::min(1, owned)), 1, true);
        m_count = owned > 0 ? 1 : 0;
    } else {
        m_slider = ControlSliderLib::createControlSlider(width, 0, 0, 0, 1, true);
        if (picture)
            picture->setVisible(false);
        setText({ kCountHolderTag, kCountFontTag }, "");
    }
    if (m_slider) {
        m_slider->rescissionGrayProc();
        if (holder) {
            // The slider is drawn around its position.
            m_slider->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
            holder->addChild(m_slider);
        }
        // Attached last, so that creating and placing the slider cannot call back into
        // onChangeSliderValue.
        m_slider->setListener(this);
    }
    // This tells the list the new food's personality, so it has to run before the list is redrawn.
    foodNumViewUpdate(0);
    if (m_list)
        m_list->reload(false, true);
    reloadDecideButton();
}

// Cuts the slider's float down to a whole count, so 2.7 becomes 2 and a negative value becomes 0.
// Moves within the same step end at the comparison without a redraw.
void GuardianFoodSceneEx::onChangeSliderValue(ControlSliderLib*, float value, std::int8_t source)
{
    const auto count = static_cast<std::int32_t>(std::max(0.0f, value));
    if (count == m_count)
        return;
    m_count = count;
    switch (source) {
    case ControlSliderLib::Drag:
        // A drag over several steps in one frame refreshes once.
        unschedule(kRefreshKey);
        scheduleOnce([this](float dt) { foodNumViewUpdate(dt); }, 1.0f / 60, kRefreshKey);
        break;
    case ControlSliderLib::Plus:
    case ControlSliderLib::Minus:
        foodNumViewUpdate(0);
        break;
    default:
        break;
    }
}

// Redraws the forecast from m_itemId, m_count and the selected guardian, and changes none of them.
// The parameter goes unused; it is there to take the scheduler's time step, and direct callers
// pass 0.
void GuardianFoodSceneEx::foodNumViewUpdate(float)
{
    const ItemData* item = food();
    const std::int32_t owned = m_itemId ? UserItem::getInstance()->getNum(m_itemId) : 0;
    if (m_list)
        m_list->setFoodParsonal(item ? static_cast<std::int8_t>(item->personality) : std::int8_t(-1));

    if (engine::Node* holder = headNode({ kCountHolderTag })) {
        // The row is replaced as a whole: with 8 held and 3 chosen it is made from "8" and "-3".
        // Removing the old one by name first keeps two rows from lying on each other.
        holder->removeChildByName(kCountRowName);
        engine::Node* font = holder->getChildByTag(kCountFontTag);
        auto* text = dynamic_cast<engine::ui::Text*>(font);
        const float size = text ? text->getFontSize() : 12;
        engine::Node* row = makeCountRow(std::to_string(owned), "-" + std::to_string(m_count), size);
        row->setName(kCountRowName);
        if (font) {
            row->setAnchorPoint(font->getAnchorPoint());
            row->setPosition(font->getPosition());
        }
        holder->addChild(row);
    }

    if (UserGuardian* guardian = m_list ? m_list->getSelect() : nullptr) {
        std::int32_t patron = 0;
        if (engine::RefPtr<UserAvatar> avatar { UserAvatar::createWithNowAvatar() })
            patron = avatar->getPatron();
        const std::uint8_t rising = m_itemId ? UserItem::getInstance()->getData(m_itemId).rising_value : 0;
        const bool match = item && GuardianCareOperation::isFoodMatch(item->personality, guardian->getPersonalityId());
        const std::uint32_t after = GuardianCareOperation::getEmotionallyAfterFood(
            guardian->getEmotionally(), m_count, rising, GuardianOperation::getFoodAdvantage(patron), match);
        setText(kEmotionAfter, std::to_string(after));
        // Counted in 64 bits so that the sum cannot wrap, then clamped into the unsigned 32-bit
        // range that is passed to motivationToId. If a food gave 100, 3 foods on a motivation of
        // 250 would make 550, and the icon would follow from that sum.
        const std::int64_t motivation = std::int64_t(guardian->getMotivation())
            + std::int64_t(m_count) * DefineUtil::getDefine().DEF_GUARDIAN_FOOD_UP_MOTIVATION;
        setIcon(headNode(kMotivationAfter),
            GuardianOperation::getConditionIconFileName(static_cast<std::int8_t>(UserGuardianManager::motivationToId(
                static_cast<std::uint32_t>(std::clamp<std::int64_t>(motivation, 0, UINT32_MAX))))));
    }
    reloadDecideButton();
}

// Shows the guardian now selected. The old thumbnail is removed by its tag, and foodNumViewUpdate
// fills in the values after feeding. With no selection the earlier texts and icons stay in their
// nodes, which the loop at the end hides.
void GuardianFoodSceneEx::changeCharcter()
{
    UserGuardian* guardian = m_list ? m_list->getSelect() : nullptr;
    engine::Node* thumb = headNode(kThumb);
    if (thumb)
        thumb->removeChildByTag(kThumbTag);
    if (guardian) {
        setText(kEmotionNow, std::to_string(guardian->getEmotionally()));
        if (engine::Sprite* made = thumb ? guardian->createThum(UserGuardian::Normal) : nullptr) {
            made->setPosition(thumb->getContentSize().width / 2, thumb->getContentSize().height / 2);
            thumb->addChild(made, 1, kThumbTag);
        }
        setIcon(headNode(kMotivationNow), GuardianOperation::getConditionIconFileName(
                                               static_cast<std::int8_t>(guardian->getMotivationId())));
        foodNumViewUpdate(0);
    }
    for (auto tags : { kEmotionNow, kThumb, kEmotionAfter, kMotivationNow, kMotivationAfter, kMotivationArrow }) {
        if (engine::Node* node = headNode(tags))
            node->setVisible(guardian != nullptr);
    }
    reloadDecideButton();
}

// Needs a food, a list, a selected guardian and a count other than 0. Both the button's look and
// decide ask this method, so the two cannot disagree.
bool GuardianFoodSceneEx::isDecideEnabled() const
{
    return m_itemId != 0 && m_list && m_list->getSelect() && m_count != 0;
}

void GuardianFoodSceneEx::reloadDecideButton()
{
    engine::Node* button = headNode({ kButtonTag });
    if (!button)
        return;
    const bool enabled = isDecideEnabled();
    if (auto* sprite = dynamic_cast<engine::Sprite*>(button))
        sprite->setTexture(enabled ? kButtonOn : kButtonOff);
    if (auto* touch = dynamic_cast<TouchNode*>(button->getChildByTag(kDecideTag)))
        touch->setEnabled(enabled);
}

void GuardianFoodSceneEx::decide(engine::Ref*)
{
    UserGuardian* guardian = m_list ? m_list->getSelect() : nullptr;
    if (!isDecideEnabled() || !guardian)
        return;
    MyScene* check = GuardianFoodCheckSceneEx::scene(m_itemId, guardian, m_count, nullptr);
    if (!check)
        return;
    for (engine::Node* child : check->getChildren()) {
        auto* popup = dynamic_cast<GuardianFoodCheckSceneEx*>(child);
        if (!popup)
            continue;
        // The counted reference keeps this layer alive for as long as the check or the animation
        // holds a callback to it.
        engine::RefPtr<GuardianFoodSceneEx> self(this);
        popup->setOnResult([self](std::uint32_t uid, bool match, std::int32_t prevEmotion, std::int32_t prevMotivation) {
            std::function<void()> show = [self, uid, prevEmotion, prevMotivation] {
                // The old values come signed; a negative one is raised to 0 first, as a cast would
                // turn -1 into 4294967295.
                self->showFed(uid, static_cast<std::uint32_t>(std::max(0, prevEmotion)),
                    static_cast<std::uint32_t>(std::max(0, prevMotivation)));
            };
            // Without its animation files the values come at once.
            if (MyScene* anim = GuardianFoodAnimScene::scene(uid, match, show))
                engine::Director::getInstance()->pushScene(anim);
            else
                show();
        });
    }
    engine::Director::getInstance()->pushScene(check);
}

// Takes the values from before the feeding, which can no longer be read afterwards. The order
// matters: swap the collection, rebuild the list on it, drop the old collection, and only then
// build the popup.
void GuardianFoodSceneEx::showFed(std::uint32_t uid, std::uint32_t prevEmotion, std::uint32_t prevMotivation)
{
    // The list reads the server's new values from a fresh collection.
    MyUserGuardianManager* old = nullptr;
    if (MyUserGuardianManager* fresh = MyUserGuardianManager::create()) {
        old = m_manager;
        m_manager = fresh;
        addChild(fresh);
        m_list->setUserGuardianManager(fresh);
    }
    reset(uid);
    // Only now: the list let go of the old collection's guardians in reset.
    if (old)
        removeChild(old);

    // The fed guardian is read from a collection of its own and held by keep while the rows are
    // built. If it cannot be found, the popup shows only the message.
    engine::RefPtr<MyUserGuardianManager> reader { MyUserGuardianManager::create() };
    UserGuardian* fed = reader ? reader->getData(uid, true) : nullptr;
    engine::RefPtr<UserGuardian> keep(fed);
    FlexibleLayer* column = FlexibleLayer::create(FlexibleLayerData {});
    FlexibleLayerChildData data;
    data.kind = FlexibleLayerChildData::kVerticalCenter;
    if (engine::Label* done = engine::Label::createWithTTF("ごほうびをあげました", "FOT-RodinPro-B.otf", 16)) {
        done->setName("fedText");
        column->nodePush(done, data);
    }
    if (fed) {
        engine::Sprite* now = fed->createConditionIcon();
        if (now)
            now->setScale(0.6f);
        engine::Node* motivation = changeRow("やる気", conditionIcon(prevMotivation), now);
        motivation->setName("motivationRow");
        column->nodePush(motivation, data);
        engine::Node* emotion = changeRow("なつき度", rowText(std::to_string(prevEmotion)), rowText(std::to_string(fed->getEmotionally())));
        emotion->setName("emotionRow");
        column->nodePush(emotion, data);
    }
    // Closing goes back to the root scene and so leaves this screen too, not just the popup.
    PopupBase* popup = PopupBase::createWithNode(column, "確認", "", nullptr, "", nullptr, "閉じる",
        [](engine::Ref*) { engine::Director::getInstance()->popToRootScene(); });
    if (!popup)
        return;
    if (MyScene* scene = PopupBaseScene::scene(popup, nullptr)) {
        scene->setName("GuardianFoodResult");
        engine::Director::getInstance()->pushScene(scene);
    }
}

// Clears the selection, rereads the list and then chooses uid, so that the choice is made among
// the new rows. changeFood with the unchanged id rebuilds the slider for the new stock: with 5
// held and 2 given it now runs to 3 and starts at 1.
void GuardianFoodSceneEx::reset(std::uint32_t uid)
{
    m_list->resetSelect();
    m_list->loadSortFile("");
    m_list->reload(true, false);
    m_list->setSelectUid(uid);
    reloadCount();
    changeFood(m_itemId);
}

void GuardianFoodSceneEx::openFoodChoice()
{
    const std::vector<const ItemData*> foods = GlobalItem::getInstance()->getKindData(
        static_cast<std::int8_t>(DefineUtil::getDefine().DEF_ITEM_KIND_EMOTIONALLY));
    // The list shows every owned item when given none: with no food there is nothing to choose.
    if (foods.empty())
        return;
    engine::RefPtr<GuardianFoodSceneEx> self(this);
    ItemListTable* table = ItemListTable::create(
        engine::Size(ItemListTable::kDefaultWidth, ItemListTable::kDefaultHeight), foods, [self](std::uint32_t itemId) {
            engine::Director::getInstance()->popScene();
            self->changeFood(itemId);
        });
    if (!table)
        return;
    PopupBase* popup = PopupBase::createWithNode(table, "ハピアメ選択", "", nullptr, "", nullptr, "閉じる",
        [](engine::Ref*) { engine::Director::getInstance()->popScene(); });
    if (!popup)
        return;
    if (MyScene* scene = PopupBaseScene::scene(popup, nullptr)) {
        scene->setName("GuardianFoodChoice");
        engine::Director::getInstance()->pushScene(scene);
    }
}

void GuardianFoodSceneEx::onIndexSelectLong(GuardianListTableIndex* index)
{
    // The callback owns a reference to the list, so the list is still there to redraw when the
    // detail pages call back.
    engine::RefPtr<GuardianFoodListLayer> list(m_list);
    openDetailPages(m_list, index, [list] { list->reload(true, true); });
}

void GuardianFoodSceneEx::onSort()
{
    resortList(m_list, kSortFile, [this] { addSortItem(kSortFile, [this] { onSort(); }); });
}
