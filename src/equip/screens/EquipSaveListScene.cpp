#include "equip/screens/EquipSaveListScene.h"

#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/requests/EquipSaveConnect.h"
#include "equip/screens/EquipNameEditBox.h"
#include "equip/screens/EquipScreenParts.h"
#include "equip/screens/EquipSavePopups.h"
#include "equip/screens/EquipThumSources.h"
#include "shop/screens/PointBuyCheckPopup.h"

#include "avatar/data/UserAvatar.h"
#include "core/SharedEvents.h"
#include "core/SoundManager.h"
#include "core/Str.h"
#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/ListenerManager.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/RenderSceneBase.h"
#include "ui/SceneTable.h"
#include "ui/Thum.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <new>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

void push(MyScene* scene)
{
    EquipScreenParts::push(scene);
}

engine::Label* outlined(const std::string& value, float size, const engine::Color3B& outline)
{
    engine::Label* label = engine::Label::createWithTTF(value, kFont, size);
    if (label)
        label->enableOutline(engine::Color4B(outline, 255), 1);
    return label;
}

// Sends a saved-set request over the node; a failure leaves for the lobby.
template <class Request> void send(engine::Node* owner, Request* request, std::function<void()> done)
{
    EquipScreenParts::send(owner, request, std::move(done));
}

} // namespace

MyScene* EquipSaveListScene::scene(bool withoutFooter)
{
    MyScene* scene = MyScene::create();
    EquipSaveListScene* layer = create(withoutFooter);
    if (!scene || !layer)
        return nullptr;
    scene->addChild(layer);
    scene->setName("EquipSaveListScene");
    return scene;
}

EquipSaveListScene* EquipSaveListScene::create(bool withoutFooter)
{
    auto* layer = new (std::nothrow) EquipSaveListScene();
    return layer ? engine::autoreleaseIfInitialised(layer, layer->init(withoutFooter)) : nullptr;
}

void EquipSaveListScene::readStore()
{
    m_saved = EquipmentSave::getEquipmentSaveSlotData();
    m_forSale = EquipmentSave::getEquipmentSaveAddSlotData();
    m_states.clear();
    m_rows = getCellNum();
}

bool EquipSaveListScene::init(bool withoutFooter)
{
    if (!engine::Layer::init())
        return false;
    m_withoutFooter = withoutFooter;
    m_owned = UserEquipmentManager::createWithNowAvatar();
    if (!m_owned)
        return false;
    addChild(m_owned);
    readStore();
    m_table = EquipScreenParts::addListScreen(
        this, "マイセット一覧", [this] { callbackReturn(); }, !withoutFooter, this, this);
    if (!m_table)
        return false;
    m_table->reloadData();
    return true;
}

bool EquipSaveListScene::isRegistered(const EquipmentSaveData& set) const
{
    for (const auto* slots : { &set.weapon, &set.clothes, &set.accessory }) {
        for (const auto& [slot, uid] : *slots) {
            if (uid != 0 && m_owned->getData(uid)->getUId() != 0)
                return true;
        }
    }
    return false;
}

std::uint8_t EquipSaveListScene::rowState(std::uint8_t slot) const
{
    const auto found = m_saved.find(slot);
    if (found == m_saved.end())
        return 0;
    return isRegistered(found->second) ? kRowRegistered : kRowEmpty;
}

engine::ui::TableViewCell* EquipSaveListScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = EquipScreenParts::emptyCell(table);
    if (idx < 0)
        return cell;
    const auto slot = static_cast<std::uint8_t>(idx + 1);
    engine::Scale9Sprite* frame = Layout::makePopupFrame(
        engine::Size(kCellSize.width - 15, kCellSize.height - kCellSpacing));
    if (!frame)
        return cell;
    frame->setPosition(visibleSize().width / 2 - 5, kCellSize.height / 2);
    // Named by slot so that a road taps the row it means wherever the list scrolls.
    frame->setName("slot_" + std::to_string(slot));
    cell->addChild(frame, 0, slot);
    const engine::Size size = frame->getContentSize();
    engine::Scale9Sprite* title = Layout::makeThickSquareBlue(engine::Size(127, size.height / 2));
    title->setPosition(7.5f + 63.5f, size.height - size.height / 4 - 10);
    frame->addChild(title);
    engine::Scale9Sprite* status = Layout::makeLightBrownBase(engine::Size(127, 17));
    status->setPosition(7.5f + 63.5f, 10 + 8.5f);
    status->setName("status_plate");
    frame->addChild(status);
    const auto saved = m_saved.find(slot);
    if (saved != m_saved.end()) {
        if (engine::Label* name = outlined(saved->second.name, 13, NamedColor::DEEPBLUE)) {
            name->setPosition(63.5f, title->getContentSize().height / 2 - 3);
            title->addChild(name);
        }
        engine::Scale9Sprite* wheel = Layout::makeGrayWheel(engine::Size(157.5f, size.height - 20));
        wheel->setPosition(size.width - 78.75f - 10, size.height / 2);
        frame->addChild(wheel);
        slotThumDraw(wheel, slot);
        slotTotalPointDraw(status, slot);
        return cell;
    }
    if (engine::Label* name = outlined("マイセット" + std::to_string(slot), 13, NamedColor::DEEPBLUE)) {
        name->setPosition(63.5f, title->getContentSize().height / 2 - 3);
        title->addChild(name);
    }
    if (engine::Label* label = outlined("未拡張", 10, NamedColor::DEEPGRAY)) {
        label->setAnchorPoint({ 0, 0.5f });
        label->setPosition(5, 8.5f - 5);
        status->addChild(label);
    }
    if (m_withoutFooter || m_forSale.empty() || slot != m_forSale.begin()->first)
        return cell;
    m_slotPrice = m_forSale.begin()->second;
    EquipScreenParts::addPriceButton(frame, engine::Vec2(size.width - 160, 7.5f), 1, m_slotPrice, [this] { buyTap(); });
    return cell;
}

void EquipSaveListScene::slotThumDraw(engine::Node* node, std::uint8_t slot)
{
    const EquipmentSaveData& set = m_saved.at(slot);
    const struct {
        std::uint32_t uid;
        const char* picture;
    } mains[] = { { set.weapon.at(1), "Parts/Equipment/MySet/EquipMySetWep.png" },
        { set.clothes.at(1), "Parts/Equipment/MySet/EquipMySetClothes.png" },
        { set.accessory.at(1), "Parts/Equipment/MySet/EquipMySetAcce.png" } };
    float x = 2.5f;
    const float y = node->getContentSize().height / 2;
    for (const auto& main : mains) {
        UserEquipment* item = m_owned->getData(main.uid);
        if (item->getUId() != 0) {
            if (engine::Sprite* thumb = Thum::makeEquipThum(item->getImgId(), item->getEquipKind(), item->getAttrId(),
                    item->getRareId(), item->getKind(), item->getLv(), 0)) {
                thumb->setScale(0.8f);
                thumb->setPosition(x + 0.4f * thumb->getContentSize().width, y);
                node->addChild(thumb);
                x += 0.8f * thumb->getContentSize().width;
            }
            continue;
        }
        engine::Sprite* mount = engine::Sprite::create("Parts/Equipment/EquipThumMount.png");
        if (!mount)
            continue;
        mount->setScale(0.85f);
        mount->setPosition(x + mount->getContentSize().width / 2, y);
        mount->setName("empty_mount");
        if (engine::Sprite* kind = engine::Sprite::create(main.picture)) {
            kind->setScale(1.15f);
            kind->setPosition(mount->getContentSize().width / 2, mount->getContentSize().height / 2);
            mount->addChild(kind);
        }
        node->addChild(mount);
        x += 5 + 0.85f * mount->getContentSize().width;
    }
}

void EquipSaveListScene::slotTotalPointDraw(engine::Node* node, std::uint8_t slot)
{
    const float y = node->getContentSize().height / 2 - 5;
    if (isRegistered(m_saved.at(slot))) {
        m_states[slot] = kRowRegistered;
        if (engine::Label* caption = outlined("総合力：", 10, NamedColor::DEEPGRAY)) {
            caption->setAnchorPoint({ 0, 0.5f });
            caption->setPosition(5, y);
            node->addChild(caption);
        }
        if (engine::Label* total = outlined(
                std::to_string(EquipmentSave::getEquipmentSaveTotalPoint(slot).total), 10, NamedColor::DEEPGRAY)) {
            total->setName("total");
            total->setAnchorPoint({ 1, 0.5f });
            total->setPosition(node->getContentSize().width - 5, y);
            node->addChild(total);
        }
        return;
    }
    m_states[slot] = kRowEmpty;
    if (engine::Label* label = outlined("未登録", 10, NamedColor::DEEPYELLOW)) {
        label->setName("unregistered");
        label->setAnchorPoint({ 0, 0.5f });
        label->setPosition(5, y);
        node->addChild(label);
    }
}

void EquipSaveListScene::tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell)
{
    if (table->isTouchMoved() || !cell)
        return;
    rowTap(static_cast<std::uint8_t>(cell->getIdx() + 1));
}

void EquipSaveListScene::rowTap(std::uint8_t slot)
{
    m_slot = slot;
    const std::uint8_t state = rowState(slot);
    if (state == kRowEmpty) {
        m_confirm = 0;
        push(EquipSaveRegistPopup::scene(&m_confirm));
        scheduleOnce([this](float) { registConnectStart(); }, 0.1f, "regist_slot_connect_start");
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
    } else if (state == kRowRegistered) {
        push(EquipSaveEditTop::scene(slot));
        scheduleOnce([this](float) { equipSaveListUpdate(); }, 0.1f, "edit_end");
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
    }
}

void EquipSaveListScene::buyTap()
{
    if (m_table && m_table->isTouchMoved())
        return;
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    if (!avatar || avatar->getPoint() < m_slotPrice) {
        push(PointBuyCheckPopup::scene(m_slotPrice));
        return;
    }
    m_confirm = 0;
    push(EquipSaveSlotAddCheckPopup::scene(&m_confirm));
    scheduleOnce([this](float) { addSlotConnectStart(); }, 0, "add_slot_connect_start");
}

void EquipSaveListScene::afterNotice(MyScene* notice, const char* key)
{
    push(notice);
    scheduleOnce([this](float) { equipSaveListUpdate(); }, 0.1f, key);
}

void EquipSaveListScene::registConnectStart()
{
    if (m_confirm != 1)
        return;
    EquipSaveRegistConnect* request = EquipSaveRegistConnect::create();
    if (request)
        request->setSlotId(m_slot);
    send(this, request, [this] { afterNotice(EquipSaveNoticePopup::registEnd(), "regist_slot_connect_after"); });
}

void EquipSaveListScene::addSlotConnectStart()
{
    if (m_confirm != 1)
        return;
    send(this, EquipSaveAddConnect::create(),
        [this] { afterNotice(EquipSaveNoticePopup::addSlotEnd(), "add_slot_connect_after"); });
}

void EquipSaveListScene::equipSaveListUpdate()
{
    readStore();
    if (!m_table)
        return;
    const float y = m_table->getContentOffset().y;
    m_table->reloadData();
    m_table->setContentOffset(engine::Vec2(0, y));
}

void EquipSaveListScene::callbackReturn()
{
    engine::Director::getInstance()->popScene();
}

// ---- The edit popup ----

MyScene* EquipSaveEditTop::scene(std::uint8_t slot)
{
    auto* popup = new (std::nothrow) EquipSaveEditTop();
    if (!popup)
        return nullptr;
    const bool ready = popup->init(slot);
    popup->autorelease();
    if (!ready)
        return nullptr;
    MyScene* scene = sceneOver(popup, RenderSceneBase::getNowSceneRender(), kSceneTag);
    if (scene)
        scene->setName("EquipSaveEditTop");
    return scene;
}

bool EquipSaveEditTop::init(std::uint8_t slot)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    const auto sets = EquipmentSave::getEquipmentSaveSlotData();
    const auto found = sets.find(slot);
    if (found == sets.end())
        return false;
    m_slot = slot;
    m_set = found->second;
    m_name = m_set.name;
    engine::Node* base = nullptr;
    if (!setCentredFrame(
            PopupBase::createTitlePopupOpenMini(" マイセット編集 ", "閉じる", [this](engine::Ref* sender) { popOnce(sender); }),
            base))
        return false;
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    const Define define = DefineUtil::getDefine();
    if (engine::Label* hint = engine::Label::createWithTTF(std::to_string(define.DEF_AVATAR_EQUIP_SAVE_NAME_LENGTH_MIN)
                + "〜" + std::to_string(define.DEF_AVATAR_EQUIP_SAVE_NAME_LENGTH_MAX) + "文字で入力してください",
            kFont, 10)) {
        hint->setColor(engine::Color3B(255, 255, 0));
        hint->setPosition(size.width / 2, size.height / 2 + 20);
        base->addChild(hint);
    }
    const engine::Size boxSize(size.width * 0.8f, 30);
    m_box = EquipNameEditBox::create(boxSize, define.DEF_AVATAR_EQUIP_SAVE_NAME_LENGTH_MAX + 5, m_name, this);
    if (m_box) {
        m_box->setPosition(engine::Vec2(size.width / 2, size.height / 2 + 55));
        base->addChild(m_box);
    }
    EquipScreenParts::addPopupButtons(base, false, 0,
        { { "マイセット読込", "マイセット読込", -70, [this] { loadTap(); } },
            { "マイセット登録", "マイセット登録", 70, [this] { registTap(); } } });
    m_listeners = ListenerManager::create();
    if (m_listeners) {
        addChild(m_listeners);
        m_listeners->setListener(SharedEvents::kQuestStartedEvent.name(), [this](engine::EventCustom*) { transitisonCancel(); });
    }
    return true;
}

void EquipSaveEditTop::editBoxTextChanged(engine::ui::EditBox*, const std::string& text)
{
    m_name = text;
}

void EquipSaveEditTop::editBoxReturn(engine::ui::EditBox*)
{
    const Define define = DefineUtil::getDefine();
    const std::size_t length = Str::getStringNum(m_name);
    if (length >= define.DEF_AVATAR_EQUIP_SAVE_NAME_LENGTH_MIN && length <= define.DEF_AVATAR_EQUIP_SAVE_NAME_LENGTH_MAX) {
        m_confirm = 0;
        push(EquipSaveNameChangeCheckPopup::scene(&m_confirm, m_name));
        scheduleOnce([this](float) { nameChangeConnectStart(); }, 0.1f, "name_change_connect_start");
        return;
    }
    push(EquipSaveNoticePopup::nameChangeError());
    m_name = m_set.name;
    if (m_box)
        m_box->setText(m_name);
}

void EquipSaveEditTop::loadTap()
{
    m_confirm = 0;
    push(EquipSaveLoadPopup::scene(&m_confirm, m_slot));
    scheduleOnce([this](float) { loadConnectStart(); }, 0, "load_slot_connect_start");
}

void EquipSaveEditTop::registTap()
{
    m_confirm = 0;
    push(EquipSaveRegistPopup::scene(&m_confirm));
    scheduleOnce([this](float) { registConnectStart(); }, 0, "regist_slot_connect_start");
}

void EquipSaveEditTop::loadConnectStart()
{
    if (m_confirm != 1)
        return;
    EquipSaveLoadConnect* request = EquipSaveLoadConnect::create();
    if (request)
        request->setSlotId(m_slot);
    send(this, request, [this] {
        if (m_transitionCancel)
            return;
        push(EquipSaveNoticePopup::loadEnd());
        scheduleOnce(
            [](float) {
                engine::Director* director = engine::Director::getInstance();
                director->popScene();
                director->popScene();
            },
            0.1f, "load_slot_connect_after");
    });
}

void EquipSaveEditTop::registConnectStart()
{
    if (m_confirm != 1)
        return;
    EquipSaveRegistConnect* request = EquipSaveRegistConnect::create();
    if (request)
        request->setSlotId(m_slot);
    send(this, request, [this] {
        if (m_transitionCancel)
            return;
        push(EquipSaveNoticePopup::registEnd());
        scheduleOnce([this](float) { popOnce(nullptr); }, 0.1f, "regist_connect_after");
    });
}

void EquipSaveEditTop::nameChangeConnectStart()
{
    if (m_confirm != 1)
        return;
    EquipSaveNameChangeConnect* request = EquipSaveNameChangeConnect::create();
    if (request) {
        request->setSlotId(m_slot);
        request->setEquipSaveName(m_name);
    }
    send(this, request, [] { push(EquipSaveNoticePopup::nameChangeEnd()); });
}
