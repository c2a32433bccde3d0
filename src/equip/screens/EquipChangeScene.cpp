/*
 * Builds the equipment change screen: three tabs, a bar of slot tiles for the selected tab, a
 * status window and an animated figure, with taps leading to lists, popups and one server request.
 * `scene` makes the layer and runs `init`, which loads the avatar, its owned items and its worn
 * items before drawing, since the drawing steps read that data. Child screens are pushed on top
 * and a one-shot timer is set straight after, so the follow-up runs when this layer is in front
 * again. After a visit to the candidate list or the saved sets the follow-up is `rebuild`, which
 * drops the children and runs `init` again on the same layer. `m_kind` is the shared selection
 * that tabs, tiles and requests work from, and `m_slotBar` must exist before tiles and buttons are
 * placed.
 */
#include "equip/screens/EquipChangeScene.h"

#include "equip/data/AvatarEquip.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/requests/EquipmentChangeConnent.h"
#include "equip/screens/EquipChangeListScene.h"
#include "equip/screens/EquipChangePopupScene.h"
#include "equip/screens/EquipScreenParts.h"
#include "equip/screens/EquipThumSources.h"
#include "equip/screens/EquipmentDetailPart.h"

#include "avatar/AvatarAnim.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"
#include "ui/TutorialBaseScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <new>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kLayout = "Layouts/Equip/EquipChangeScene.csb";
constexpr const char* kStatusLayout = "Layouts/Equip/EquipStatus.csb";
constexpr const char* kCaution = "Parts/General/IconCaution.png";

// One set of openers shared by every instance of the screen. As a function-local static it is
// built on first use, so installing it does not depend on the order in which other static objects
// are constructed. An entry may be unset, and callers here test it before calling.
EquipChangeScene::Openers& openers()
{
    static EquipChangeScene::Openers installed;
    return installed;
}

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }
// Left edge of a 320-wide column centred in the visible width: a width of 360 gives 20, and a
// width of 320 gives 0. Fixed x offsets are added to this so the parts keep their distances on
// wider screens.
float margin() { return (visibleSize().width - 320) / 2; }

void toLobby()
{
    engine::Director::getInstance()->replaceRootScene(SceneTable::create(SceneTable::Screen::Lobby));
}

// Puts the caution icon at the target's upper right corner, a quarter of the icon's height below
// the top edge: a target 40 high with an icon 20 high gives y = 35. The tag stops a second icon
// from being stacked on the same target, and `emphaisAfterRead` uses it to take the icon off a
// tab.
void addCaution(engine::Node* target)
{
    if (!target || target->getChildByTag(EquipChangeScene::kCautionTag))
        return;
    engine::Sprite* icon = engine::Sprite::create(kCaution);
    if (!icon)
        return;
    const engine::Size size = target->getContentSize();
    icon->setPosition(size.width, size.height - icon->getContentSize().height * 0.25f);
    target->addChild(icon, 1, EquipChangeScene::kCautionTag);
}

engine::Label* statusLabel(const std::string& text, float size)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    if (label) {
        // With the upper right corner as anchor, numbers line up at their right edge and longer
        // ones grow to the left.
        label->setAnchorPoint({ 1, 1 });
        label->setColor(engine::Color3B::WHITE);
    }
    return label;
}

} // namespace

void EquipChangeScene::setOpeners(Openers installed)
{
    openers() = std::move(installed);
}

EquipChangeScene::Openers EquipChangeScene::getOpeners()
{
    return openers();
}

// Returns null when the scene, the layer or its `init` fails, so callers must test the result. The
// autorelease comes before the check of `ready`, so a layer whose `init` failed is still freed by
// the pool.
MyScene* EquipChangeScene::scene(std::uint8_t kind, bool afterSubRecommend, bool overlay)
{
    MyScene* scene = MyScene::create();
    auto* layer = new (std::nothrow) EquipChangeScene();
    if (!scene || !layer)
        return nullptr;
    const bool ready = layer->init(kind, afterSubRecommend, overlay);
    layer->autorelease();
    if (!ready)
        return nullptr;
    scene->addChild(layer);
    scene->setName("EquipChangeScene");
    return scene;
}

// Number of decimal digits to show: 999 gives floor(2.99) + 1 = 3 and 1000 gives 3 + 1 = 4. Zero
// and negative totals are caught first because log10 has no finite value for them; they count as
// one digit, so a total of 0 still draws a single 0.
int EquipChangeScene::digitCount(std::int32_t total)
{
    return total <= 0 ? 1 : static_cast<int>(std::floor(std::log10(static_cast<double>(total)))) + 1;
}

// Also runs again on a live layer through `rebuild`, so it resets the pose, motion, visibility and
// answer flags itself instead of relying on their initial values. A missing background or footer
// is tolerated, while missing avatar data, layout or header makes it return false.
bool EquipChangeScene::init(std::uint8_t kind, bool afterSubRecommend, bool overlay)
{
    if (!engine::Layer::init())
        return false;
    m_poseFlg = false;
    m_motionPlaying = false;
    m_statusHidden = false;
    m_subAnswer = false;
    const Define define = DefineUtil::getDefine();
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();

    m_avatar = UserAvatar::createWithNowAvatar();
    m_owned = UserEquipmentManager::createWithNowAvatar();
    // The worn items are looked up by avatar id, so the avatar has to be loaded first.
    m_worn = m_avatar ? AvatarEquipManager::createWithAvatarId(m_avatar->getAvatarId()) : nullptr;
    if (!m_avatar || !m_owned || !m_worn)
        return false;
    // As children, both managers are retained by this layer, and `rebuild` takes them out together
    // with the visible nodes.
    addChild(m_owned);
    addChild(m_worn);
    m_kind = kind;
    m_overlay = overlay;

    if (engine::Sprite* bg = engine::Sprite::create("Bg/BgDetail.png")) {
        bg->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(bg, -1);
    }
    m_layout = engine::layout::createNode(kLayout);
    if (!m_layout)
        return false;
    m_layout->setAnchorPoint({ 0.5f, 0.5f });
    addChild(m_layout, 0, kLayoutTag);
    engine::Node* tabs = engine::layout::findNodeByName(m_layout, "tab_base");
    for (int tag = 1; tag <= 3 && tabs; ++tag) {
        auto* tab = dynamic_cast<engine::ui::Button*>(tabs->getChildByTag(tag));
        if (!tab)
            continue;
        // `tag` is captured by value because the loop variable is gone when the tap arrives. The
        // tab switches on ENDED, so a touch that is merely begun or moved changes nothing.
        tab->addTouchEventListener(SoundManager::makeSoundFunctionTouchEvent(
            [this, tag](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (type == engine::ui::Widget::TouchEventType::ENDED)
                    tabChange(static_cast<std::uint8_t>(tag));
            },
            TouchSe::Select, engine::ui::Widget::TouchEventType::ENDED));
        if (emphaisMarked(static_cast<std::uint8_t>(tag)))
            addCaution(tab);
    }

    addRig();

    // The two headers differ in form, but both lead to `callbackReturn`, which tells the overlay
    // case apart by `m_overlay`.
    m_header = overlay ? HeaderEx::createClose("装備変更", [this] { callbackReturn(); })
                       : HeaderEx::create("装備変更", HeaderEx::Callback([this] { callbackReturn(); }));
    if (!m_header)
        return false;
    m_header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - m_header->getContentSize().height / 2);
    addChild(m_header, 3);
    if (HeaderTitle* title = m_header->getHeaderTitle())
        title->addItem("表示切替", [this] { viewMenuChange(); });

    // The footer is created even for an overlay, which does not show it, because its height drives
    // the layout below. Without a footer the height is 0.
    Footer* footer = TutorialBaseScene::createTutorialBranchFooter();
    m_footerHeight = footer ? footer->getContentSize().height : 0;
    if (footer && !overlay) {
        footer->setPosition(origin.x + visible.width / 2, origin.y + m_footerHeight / 2);
        addChild(footer, 3, kFooterTag);
    } else if (overlay) {
        // An overlay has no footer to clear, so these two nodes move down by the footer's height.
        // The slot bar follows by the same amount: with a footer 50 high it sits at y = 50 here
        // and at y = 100 otherwise, which keeps bar and tabs aligned.
        for (const char* name : { "tab_base", "bg1" }) {
            if (engine::Node* node = engine::layout::findNodeByName(m_layout, name))
                node->setPositionY(node->getPositionY() - m_footerHeight);
        }
    }

    m_slotBar = engine::Node::create();
    m_slotBar->setPosition(0, overlay ? m_footerHeight : 2 * m_footerHeight);
    addChild(m_slotBar, 1);
    // `slotDraw` fills the bar and `addButtons` takes its y from it, so both must come after the
    // bar has been created and positioned.
    slotDraw();
    statusWindowDraw();
    addButtons();
    tabButtonStateChange();
    m_layout->setPosition(origin.x + visible.width / 2, visible.height / 2 - m_footerHeight + origin.y);

    // The weapon notice is started here whichever tab is selected; the other two wait for their
    // tab in `tabChange`. A timer is used because `init` runs before `scene` has handed the new
    // scene to its caller, so pushing the notice directly would put it on the stack ahead of this
    // screen.
    if (emphaisMarked(1))
        scheduleOnce([this](float) { nextEmphaisWeapon(); }, 0.1f, "emphais_weapon");

    if (afterSubRecommend) {
        // Reached through `rebuild(true)` once the server has filled the sub slots. The popup is
        // pushed after the redraw, so the new slots are already in place beneath it.
        scheduleOnce(
            [](float) {
                if (MyScene* done = EquipChangeSubSettingPopupScene::scene())
                    engine::Director::getInstance()->pushScene(done);
            },
            0.01f, "sub_recommended_done");
    }
    return true;
}

// Builds the figure for the weapon in slot 1 of the weapon kind, whichever tab is open; with no
// entry there the weapon kind stays 0. It can be called repeatedly: an existing rig is recreated
// through its pointer, otherwise a new one is made and positioned. A failed creation leaves the
// screen usable without a figure, which is why other methods test `m_rig`.
void EquipChangeScene::addRig()
{
    const Define define = DefineUtil::getDefine();
    std::uint8_t weaponKind = 0;
    if (AvatarEquip* main = m_worn->getData(define.DEF_EQUIPMENT_WEAPON, 1))
        weaponKind = m_owned->getData(main->getUId())->getKind();
    if (m_rig) {
        AvatarAnim::recreate(&m_rig, AvatarAnim::getAnimKindWithWeaponKind(weaponKind), 2);
    } else {
        m_rig = AvatarAnim::createWithWeaponKind(weaponKind, 2);
        if (!m_rig)
            return;
        m_rig->setPosition(margin() + 85, 365);
        addChild(m_rig, 1, kRigTag);
    }
    if (!m_rig)
        return;
    m_rig->changeAppearance(AvatarData::getAppearanceDataBattleView());
    // The touch area belongs to the previous rig, so it is removed before a new one is added;
    // otherwise areas would pile up with each pose change.
    if (m_rigTouch)
        m_rigTouch->removeFromParent();
    // The figure's part of the rig's canvas takes the taps.
    m_rigTouch = EquipScreenParts::addRigTouch(this, m_rig->getPosition(), [this] { charaAnimation(); });
    // A new rig has to be given its waiting motion, which depends on `m_poseFlg`.
    charaAnimationReflection();
}

void EquipChangeScene::addButtons()
{
    const engine::Size visible = visibleSize();
    const float barY = m_slotBar->getPositionY();
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 2);
    if (engine::MenuItemSprite* save = Layout::createMenuItemSpriteScale(
            "Parts/Equipment/IconMySet.png", [this](engine::Ref*) { callbackSaveList(); }, true, 1.2f, TouchSe::Select)) {
        const engine::Size icon = save->getContentSize();
        save->setPosition(visible.width - margin() - icon.width / 2 - 5, barY + icon.height / 2 + 75);
        save->setName("save_list");
        menu->addChild(save);
    }
    if (engine::MenuItemSprite* sub = Layout::createMenuItemSpriteScale("Parts/Equipment/IconRecomSubEquip.png",
            [this](engine::Ref*) { callbackSubRecommended(); }, true, 1.2f, TouchSe::Select)) {
        const engine::Size icon = sub->getContentSize();
        sub->setPosition(margin() + icon.width / 2, barY + icon.height / 2 + 80);
        sub->setName("sub_recommended");
        menu->addChild(sub);
    }
    motionChangeSetting();
}

// Replaces the pose button, whose icon shows the pose a tap would switch to, not the current one:
// `m_poseFlg` false shows the normal icon while the figure holds its weapon stance.
void EquipChangeScene::motionChangeSetting()
{
    if (m_poseMenu)
        m_poseMenu->removeFromParent();
    const engine::Size visible = visibleSize();
    engine::MenuItemSprite* pose = Layout::createMenuItemSpriteScale(
        m_poseFlg ? "Parts/Equipment/IconPoseBattle.png" : "Parts/Equipment/IconPoseNormal.png",
        [this](engine::Ref*) {
            // `charaAnimation` ignores taps while this flag is set. Clearing it keeps a motion cut
            // short by the change of rig from blocking taps on the new one. `m_poseFlg` must be
            // flipped before the two calls below, because both read it.
            m_motionPlaying = false;
            m_poseFlg = !m_poseFlg;
            motionChangeSetting();
            addRig();
        },
        true, 1.2f, TouchSe::Select);
    if (!pose)
        return;
    const engine::Size icon = pose->getContentSize();
    // One and a half icon widths from the right edge puts this button directly left of the save
    // button when their icons are equally wide. With a margin of 0, a visible width of 320 and
    // icons 40 wide, the save button is centred at 295 and this one at 255.
    pose->setPosition(visible.width - margin() - 1.5f * icon.width - 5, m_slotBar->getPositionY() + icon.height / 2 + 75);
    pose->setName("pose");
    m_poseMenu = engine::Menu::createWithItem(pose);
    m_poseMenu->setPosition(engine::Vec2::ZERO);
    addChild(m_poseMenu, 2);
}

void EquipChangeScene::tabButtonStateChange()
{
    engine::Node* tabs = engine::layout::findNodeByName(m_layout, "tab_base");
    for (int tag = 1; tag <= 3 && tabs; ++tag) {
        auto* tab = dynamic_cast<engine::ui::Button*>(tabs->getChildByTag(tag));
        if (!tab)
            continue;
        tab->setPressedActionEnabled(true);
        auto* caption = dynamic_cast<engine::ui::Text*>(tab->getChildByTag(1));
        const bool selected = tag == m_kind;
        tab->setBright(!selected);
        // The selected tab lies in front of its neighbours. The others get -1, -2 or -3 by tag, so
        // where they overlap a lower tag covers a higher one.
        tab->setLocalZOrder(selected ? 2 : -tag);
        EquipScreenParts::showTabCaption(caption, selected);
    }
}

// Tapping the current tab does nothing. `m_kind` must be set before the two redraws, since both
// read it. The scheduled notice then opens over tabs and tiles that already show the new kind.
void EquipChangeScene::tabChange(std::uint8_t kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    tabButtonStateChange();
    slotDraw();
    if (kind == 2 && emphaisMarked(2))
        scheduleOnce([this](float) { nextEmphaisClothes(); }, 0, "emphais_clothes");
    else if (kind == 3 && emphaisMarked(3))
        scheduleOnce([this](float) { nextEmphaisAcc(); }, 0, "emphais_acc");
}

// Maps tab 1, 2 or 3 to the mark for weapons, clothes or accessories, so tab 2 reads `kinds[1]`.
// Other values return an empty optional before the array is indexed.
std::optional<std::uint8_t> EquipChangeScene::emphaisKind(std::uint8_t tab)
{
    const Define define = DefineUtil::getDefine();
    const std::uint8_t kinds[] = { define.DEF_EMPHAIS_NEW_WEAPON_SLOT, define.DEF_EMPHAIS_NEW_CLOTHES_SLOT,
        define.DEF_EMPHAIS_NEW_ACC_SLOT };
    if (tab < 1 || tab > 3)
        return std::nullopt;
    return kinds[tab - 1];
}

bool EquipChangeScene::emphaisMarked(std::uint8_t tab) const
{
    const std::optional<std::uint8_t> kind = emphaisKind(tab);
    return m_avatar && kind && AvatarData::getEmphaisFlg(m_avatar->getEmphaisFlg(), *kind);
}

void EquipChangeScene::nextEmphaisWeapon()
{
    nextEmphais(1);
}

void EquipChangeScene::nextEmphaisClothes()
{
    nextEmphais(2);
}

void EquipChangeScene::nextEmphaisAcc()
{
    nextEmphais(3);
}

// Opens the notice for a tab's mark. If no opener is installed or it returns null, nothing is
// scheduled, so the tab keeps its caution icon.
void EquipChangeScene::nextEmphais(std::uint8_t tab)
{
    const std::optional<std::uint8_t> kind = emphaisKind(tab);
    MyScene* notice = kind && openers().emphaisNotice ? openers().emphaisNotice(*kind) : nullptr;
    if (!notice)
        return;
    engine::Director::getInstance()->pushScene(notice);
    // Runs once this screen is in front again, after the notice.
    scheduleOnce([this, tab](float) { emphaisAfterRead(tab); }, 0, "emphais_after_read");
}

void EquipChangeScene::emphaisAfterRead(std::uint8_t tab)
{
    // The notice has stored the avatar without the mark.
    if (UserAvatar* fresh = UserAvatar::createWithNowAvatar())
        m_avatar = fresh;
    // An overlay has no child with this tag, so it is not given a footer here either.
    if (getChildByTag(kFooterTag)) {
        removeChildByTag(kFooterTag);
        if (Footer* footer = TutorialBaseScene::createTutorialBranchFooter()) {
            const engine::Size visible = visibleSize();
            const engine::Vec2 origin = visibleOrigin();
            footer->setPosition(origin.x + visible.width / 2, origin.y + footer->getContentSize().height / 2);
            addChild(footer, 2, kFooterTag);
        }
    }
    engine::Node* tabs = engine::layout::findNodeByName(m_layout, "tab_base");
    if (engine::Node* marked = tabs ? tabs->getChildByTag(tab) : nullptr)
        marked->removeChildByTag(kCautionTag);
}

// Redraws the bar for `m_kind` from the worn items, removing the previous tab's tiles first. The
// slot number becomes the tile's tag, which the detail and change callbacks read back to learn
// which slot was tapped.
void EquipChangeScene::slotDraw()
{
    m_slotBar->removeAllChildren();
    const Define define = DefineUtil::getDefine();
    for (std::uint8_t slot = 1; slot <= define.DEF_MAX_EQUIP_SLOT; ++slot) {
        AvatarEquip* entry = m_worn->getData(m_kind, slot);
        const bool filled = entry && entry->getUId() != 0;
        engine::Node* tile = Thum::makeEquipSlotStatusThum(m_kind, slot, EquipThumSources::wornLookup(m_worn),
            EquipThumSources::ownedLookup(m_owned), [this](engine::Ref* sender) { callbackEquipChange(sender); },
            filled ? Thum::TouchCallback([this](engine::Ref* sender) { callbackEquipDetail(sender); })
                   : Thum::TouchCallback {});
        if (!tile)
            continue;
        tile->setAnchorPoint({ 0, 0.5f });
        // Tiles stand 64 apart, so slot 1 starts at margin + 2 and slot 3 at margin + 130.
        tile->setPosition(margin() + 2 + (slot - 1) * 64, -3);
        tile->setName("equip_slot_" + std::to_string(slot));
        m_slotBar->addChild(tile, 0, slot);
    }
}

// Replaces the whole status window, so it can be called again whenever the values change. The new
// window takes its visibility from `m_statusHidden`, so a redraw does not reveal a window the
// player has hidden.
void EquipChangeScene::statusWindowDraw()
{
    if (engine::Node* old = getChildByTag(kStatusTag))
        old->removeFromParent();
    engine::Node* window = engine::layout::createNode(kStatusLayout);
    if (!window)
        return;
    const engine::Vec2 origin = visibleOrigin();
    window->setAnchorPoint({ 0.5f, 0.5f });
    window->setPosition(243 + margin() + origin.x, origin.y + 366);
    addChild(window, 2, kStatusTag);
    window->setVisible(!m_statusHidden);
    // Reads the current avatar instead of `m_avatar`, because `callbackStatusPoint` calls this
    // after the popup that may have changed the points.
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    if (!avatar)
        return;
    const TotalEquipStatusData total = EquipmentData::createTotalParam(avatar->getAvatarId());
    engine::Node* base = engine::layout::findNodeByName(window, "statas_base");
    if (!base)
        return;
    // Adds a value to the holder with the given tag. A holder missing from the layout is skipped
    // without stopping the other values.
    auto place = [base](int tag, const std::string& text, float size, engine::Vec2 at) {
        engine::Node* holder = base->getChildByTag(tag);
        engine::Label* label = holder ? statusLabel(text, size) : nullptr;
        if (!label)
            return;
        label->setPosition(at);
        label->setName("value");
        holder->addChild(label);
    };
    if (auto* points = dynamic_cast<engine::ui::Button*>(base->getChildByTag(10))) {
        points->setPressedActionEnabled(true);
        points->addTouchEventListener(SoundManager::makeSoundFunctionTouchEvent(
            [this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (type == engine::ui::Widget::TouchEventType::ENDED)
                    callbackStatusPoint();
            },
            TouchSe::Select, engine::ui::Widget::TouchEventType::ENDED));
        if (avatar->getStatusPoint() > 0)
            addCaution(points);
    }
    if (auto* specialty = dynamic_cast<engine::ui::Text*>(base->getChildByTag(14)))
        specialty->setString(avatar->getSpecialtyName());
    const std::vector<std::uint8_t> weapons = avatar->getSpecialityWeapons();
    // The layout has icon places for three weapons, tags 11 to 13. Further entries are ignored,
    // and with fewer the remaining icons keep what the layout gave them.
    for (std::size_t i = 0; i < weapons.size() && i < 3; ++i) {
        if (auto* icon = dynamic_cast<engine::Sprite*>(base->getChildByTag(11 + static_cast<int>(i))))
            icon->setTexture(Thum::getWeaponKindIconPath(weapons[i]));
    }
    place(9, std::to_string(avatar->getStatusPoint()), 10, { 120, 10 });
    const Define define = DefineUtil::getDefine();
    // Sums the cost of the worn items of one kind, counting a null entry as 0. The sum is shown
    // against the avatar's own figure: items costing 5 and 7 with a weapon cost of 30 read
    // "12/30".
    auto wornCost = [this](std::uint8_t kind) {
        std::int32_t sum = 0;
        for (const auto& [slot, entry] : m_worn->getData(kind))
            sum += entry ? m_owned->getData(entry->getUId())->getCost() : 0;
        return sum;
    };
    place(8, std::to_string(wornCost(define.DEF_EQUIPMENT_ACCESSORY)) + "/" + std::to_string(avatar->getAccessoryCost()), 10, { 120, 10 });
    place(7, std::to_string(wornCost(define.DEF_EQUIPMENT_CLOTHES)) + "/" + std::to_string(avatar->getClothesCost()), 10, { 120, 10 });
    place(6, std::to_string(wornCost(define.DEF_EQUIPMENT_WEAPON)) + "/" + std::to_string(avatar->getWeaponCost()), 10, { 120, 10 });
    place(5, std::to_string(total.def), 12, { 125, 12.5f });
    place(4, std::to_string(total.atk), 12, { 125, 12.5f });
    place(3, std::to_string(total.sp), 12, { 125, 12.5f });
    place(2, std::to_string(total.hp), 12, { 125, 12.5f });
    std::int32_t rest = total.total;
    // Digits are set from the units upward, with `kDigitTag` as the units sprite: a total of 1234
    // puts 4, 3, 2 and 1 on offsets 0 to 3. Sprites beyond the last digit are not touched. `rest`
    // is divided before the null check, so a missing sprite does not shift the digits after it.
    for (int i = 0; i < digitCount(total.total); ++i) {
        auto* digit = dynamic_cast<engine::Sprite*>(base->getChildByTag(kDigitTag + i));
        const int value = rest % 10;
        rest /= 10;
        if (!digit)
            continue;
        digit->setTexture("Num/BattleTension/BattleTension" + std::to_string(value) + ".png");
        digit->setVisible(true);
    }
}

void EquipChangeScene::charaAnimationReflection()
{
    if (!m_rig)
        return;
    if (m_poseFlg)
        m_rig->playMotionWait(true, nullptr);
    else
        m_rig->playMotionWaitWeapon(true, {}, {});
}

// Plays one random motion per tap and ignores taps until it ends. `charaAnimationEnd` then clears
// the flag and returns the figure to the waiting motion of the current pose.
void EquipChangeScene::charaAnimation()
{
    if (m_motionPlaying || !m_rig)
        return;
    m_motionPlaying = true;
    m_rig->playMotionRandom(false, [this] { charaAnimationEnd(); });
}

void EquipChangeScene::charaAnimationEnd()
{
    m_motionPlaying = false;
    charaAnimationReflection();
}

void EquipChangeScene::viewMenuChange()
{
    m_statusHidden = !m_statusHidden;
    if (engine::Node* window = getChildByTag(kStatusTag))
        window->setVisible(!m_statusHidden);
    if (!m_rig)
        return;
    // A quick second tap would leave two moves pulling the figure to different places, so the
    // running one is stopped by its tag. The figure goes to the middle when the window is hidden,
    // and back to the x that `addRig` uses when it is shown.
    m_rig->stopActionByTag(kMoveActionTag);
    const float x = m_statusHidden ? visibleSize().width / 2 : margin() + 85;
    if (engine::Action* move = engine::MoveTo::create(0.3f, engine::Vec2(x, m_rig->getPositionY()))) {
        move->setTag(kMoveActionTag);
        m_rig->runAction(move);
    }
}

void EquipChangeScene::callbackEquipDetail(engine::Ref* sender)
{
    auto* tile = dynamic_cast<engine::Node*>(sender);
    // Climbs from the touched node to the direct child of the slot bar, whose tag is the slot. A
    // sender outside the bar ends as null and is ignored.
    while (tile && tile->getParent() != m_slotBar)
        tile = tile->getParent();
    if (!tile)
        return;
    AvatarEquip* entry = m_worn->getData(m_kind, static_cast<std::uint8_t>(tile->getTag()));
    UserEquipment* item = entry && entry->getUId() != 0 ? m_owned->getData(entry->getUId()) : nullptr;
    if (!item)
        return;
    EquipmentDetailPart::pushSingle(item, false, nullptr);
}

void EquipChangeScene::callbackEquipChange(engine::Ref* sender)
{
    auto* tile = dynamic_cast<engine::Node*>(sender);
    // The tile's touch node reports itself; the tile is its parent.
    while (tile && tile->getParent() != m_slotBar)
        tile = tile->getParent();
    if (!tile)
        return;
    MyScene* list = EquipChangeListScene::scene();
    // The list's layer is set up in two steps: `scene` creates it, and this call to `init`
    // supplies kind, slot and overlay mode. It must succeed before the push, or the player would
    // face a list that was never filled.
    auto* layer = list ? dynamic_cast<EquipChangeListScene*>(list->getChildByTag(EquipChangeListScene::kLayerTag)) : nullptr;
    if (!layer || !layer->init(m_kind, static_cast<std::uint8_t>(tile->getTag()), m_overlay))
        return;
    engine::Director::getInstance()->pushScene(list);
    // The screen is rebuilt on return whether or not an item was changed, so the tiles, costs,
    // totals and figure are drawn from newly loaded data.
    scheduleOnce([this](float) { updateInit(); }, 0, "update_init");
}

// Starts the screen over on the same layer, keeping the tab and the overlay mode. The pose and the
// status window go back to their defaults, because `init` resets those flags.
void EquipChangeScene::rebuild(bool afterSubRecommend)
{
    const std::uint8_t kind = m_kind;
    const bool overlay = m_overlay;
    // These three are cleared because `init` would otherwise act on nodes that have left the
    // screen: `addRig` would recreate the old rig instead of adding a new one, and the touch area
    // and pose menu would be removed a second time.
    m_rig = nullptr;
    m_rigTouch = nullptr;
    m_poseMenu = nullptr;
    removeAllChildren();
    init(kind, afterSubRecommend, overlay);
}

void EquipChangeScene::updateInit() { rebuild(false); }

void EquipChangeScene::subRecommendedUpdate() { rebuild(true); }

void EquipChangeScene::callbackSubRecommended()
{
    // The popup writes its answer into this member, which outlives the call, unlike a local
    // variable. Resetting it first means that a popup closed without an answer counts as no.
    m_subAnswer = false;
    MyScene* question = EquipChangeSubSettingCheckPopupScene::scene(m_subAnswer, m_kind);
    if (!question)
        return;
    engine::Director::getInstance()->pushScene(question);
    scheduleOnce(
        [this](float) {
            if (!m_subAnswer)
                return;
            // The request is made from a second timer under its own key, after the answer has been
            // read. Avatar id and kind are taken at that moment, and both handlers are set before
            // `connect` so that no outcome goes unhandled. Success rebuilds the screen and
            // announces the result; an error leaves for the lobby.
            scheduleOnce(
                [this](float) {
                    EquipSubRecommendConnect* request = EquipSubRecommendConnect::create();
                    if (!request)
                        return;
                    addChild(request, 10);
                    request->setAvatarId(m_avatar->getAvatarId());
                    request->setKind(m_kind);
                    request->setOnFinishedUpdate([this] { subRecommendedUpdate(); });
                    request->setOnErr(toLobby);
                    request->connect();
                },
                0.01f, "sub_recommended_connect");
        },
        0.01f, "sub_recommended_check");
}

void EquipChangeScene::callbackSaveList()
{
    MyScene* list = openers().saveList ? openers().saveList(m_overlay) : nullptr;
    if (!list)
        return;
    engine::Director::getInstance()->pushScene(list);
    scheduleOnce([this](float) { updateInit(); }, 0.1f, "update_init");
}

void EquipChangeScene::callbackStatusPoint()
{
    MyScene* popup = openers().statusPoints ? openers().statusPoints() : nullptr;
    if (!popup)
        return;
    engine::Director::getInstance()->pushScene(popup);
    // Spending points changes the status window and the footer, so those two are refreshed without
    // a rebuild, and the pose and the hidden state of the window survive.
    scheduleOnce(
        [this](float) {
            statusWindowDraw();
            if (auto* footer = dynamic_cast<Footer*>(getChildByTag(kFooterTag)))
                footer->reload();
        },
        0, "status_point_after");
}

void EquipChangeScene::callbackReturn()
{
    engine::Director* director = engine::Director::getInstance();
    // An overlay lies on top of other scenes, so leaving it unwinds the stack to the root. The
    // header goes first, which takes its close button away before the scene changes.
    if (m_overlay) {
        if (m_header)
            m_header->removeFromParent();
        m_header = nullptr;
        director->popToRootScene();
        return;
    }
    // An installed opener decides the destination, with the equipment top screen as the default.
    // If the chosen one yields null, the lobby is used, so the root is not replaced with a null
    // `top`.
    engine::Scene* top = openers().top ? openers().top() : SceneTable::create(SceneTable::Screen::EquipTop);
    director->replaceRootScene(top ? top : SceneTable::create(SceneTable::Screen::Lobby));
}
