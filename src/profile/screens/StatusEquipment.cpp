/*
 * Builds the panel of worn equipment and keeps its slots in step with the selected tab. The panel
 * is laid out from the bottom up as line, slot row and tabs, and the slots are filled last.
 * Filling joins two managers: the worn one answers which uid sits in a slot for the current kind,
 * the owned one turns that uid into the record to draw. A released tab changes m_nowKind and
 * refills the whole row, so m_nowKind decides what the slots show. Slot nodes, tabs and slot
 * contents are found again by their tags rather than through stored pointers.
 */
#include "profile/screens/StatusEquipment.h"

#include "core/SoundManager.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "equip/data/AvatarEquip.h"
#include "equip/data/UserEquipmentManager.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"

#include <array>

namespace {

// Indexed by tab tag minus 1, so tag 2 reads "服". The same tag becomes m_nowKind and is passed to
// the worn manager as the kind, so this order must follow the layout's tags.
constexpr std::array<const char*, 3> kTabTexts { "武器", "服", "装飾" };
constexpr float kGap = 2.5f;

} // namespace

StatusEquipment* StatusEquipment::create(std::uint32_t avatarId, UserEquipmentManager* owned, AvatarEquipManager* worn)
{
    auto* panel = new StatusEquipment();
    return engine::autoreleaseIfInitialised(panel, panel->init(avatarId, owned, worn));
}

StatusEquipment::~StatusEquipment()
{
    // Gives back the references taken in init. Both pointers are still null when init refused its
    // arguments, hence the checks; when it failed later, they are set and must be released here.
    if (m_owned)
        m_owned->release();
    if (m_worn)
        m_worn->release();
}

bool StatusEquipment::init(std::uint32_t avatarId, UserEquipmentManager* owned, AvatarEquipManager* worn)
{
    // Null managers are refused before anything is retained, so setSlotContents can use both
    // members without checking them.
    if (!engine::Node::init() || !owned || !worn)
        return false;
    m_avatarId = avatarId;
    m_owned = owned;
    m_owned->retain();
    m_worn = worn;
    m_worn->retain();

    const engine::Director* director = engine::Director::getInstance();
    const float width = director->getVisibleSize().width;
    engine::Scale9Sprite* line = Layout::makeScale9Sprite({ width * director->getContentScaleFactor(), 6 }, { 320, 6 },
        { 10, 2 }, { 300, 2 }, "Telescopic/General/SmallTabLineYellow.png");
    if (!line)
        return false;
    line->setAnchorPoint({ 0.5f, 0.0f });
    line->setPosition(width / 2, 0);
    addChild(line);

    // The slot row above the line.
    m_row = engine::Node::create();
    // Made only to be measured; it is not added to the panel. With the fallback of 56 by 56 a slot
    // becomes 53.6 wide (56 * 0.85 + 6) and 67.6 high (56 * 0.85 + 20).
    engine::Sprite* empty = Thum::makeEquipEmptyThum();
    const engine::Size thumSize = empty ? empty->getContentSize() : engine::Size(56, 56);
    const engine::Size slotSize { thumSize.width * 0.85f + 6, thumSize.height * 0.85f + 20 };
    const std::uint8_t count = DefineUtil::getDefine().DEF_MAX_EQUIP_SLOT;
    // The counter is eight bits wide, so with a count of 255 the first condition could not end the
    // loop; the wrap from 255 to 0 does. A count of 0 makes no slot at all.
    for (std::uint8_t s = 1; s <= count && s != 0; ++s) {
        engine::Scale9Sprite* slot = Layout::makeBlackBase(slotSize);
        if (!slot)
            continue;
        // Slot 1 gets tag 10, slot 2 tag 11. A slot's contents carry kContentTag under the slot
        // node itself, a different parent, so the two sets of tags do not meet.
        slot->setTag(kSlotTagBase + (s - 1));
        slot->setName("status_slot_" + std::to_string(s));
        slot->setAnchorPoint({ 0.0f, 0.0f });
        slot->setPosition((slotSize.width + kGap) * (s - 1), 0);
        if (engine::Sprite* caption = engine::Sprite::create(
                s == 1 ? "Parts/Equipment/ThumTextMain.png" : "Parts/Equipment/ThumTextSub.png")) {
            caption->setAnchorPoint({ 0.0f, 1.0f });
            caption->setPosition(0, slotSize.height);
            slot->addChild(caption, 2);
        }
        m_row->addChild(slot);
    }
    // Each slot brings a gap with it and the last gap is taken off again: three slots of 53.6 give
    // 56.1 * 3 - 2.5 = 165.8. A count of 0 is handled apart, as the formula would give -2.5.
    const float rowWidth = count == 0 ? 0 : (slotSize.width + kGap) * count - kGap;
    m_row->setPosition((width - rowWidth) / 2, line->getContentSize().height + 4);
    addChild(m_row);

    // The tabs above the row; the first is selected.
    engine::Node* tabs = engine::layout::createNode(kTabLayout);
    // The tabs are optional. Without them the panel ends at the top of the slot row, and getTab
    // answers null, which setTabView accepts.
    m_tabBase = tabs ? tabs->getChildByName("tab_base") : nullptr;
    float height = m_row->getPositionY() + slotSize.height;
    if (tabs && m_tabBase) {
        tabs->setPosition(0, height + 2);
        addChild(tabs);
        height += 2 + tabs->getContentSize().height;
        for (int tag = 1; tag <= 3; ++tag) {
            auto* tab = dynamic_cast<engine::ui::Button*>(m_tabBase->getChildByTag(tag));
            if (!tab)
                continue;
            tab->setPressedActionEnabled(true);
            tab->addTouchEventListener(SoundManager::makeSoundFunctionTouchEvent(
                [this, tag](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                    if (type == engine::ui::Widget::TouchEventType::ENDED)
                        tabReleased(tag);
                },
                TouchSe::Select, engine::ui::Widget::TouchEventType::ENDED));
            // m_nowKind is 1 at this point, so tab 1 starts as the selected, disabled one and the
            // others can be tapped.
            setTabView(tag, tag != m_nowKind, kTabTexts[tag - 1]);
        }
    }
    updateSlotThum();
    setContentSize({ width, height });
    setAnchorPoint({ 0.5f, 0.5f });
    return true;
}

engine::Node* StatusEquipment::getSlot(std::uint8_t slot) const
{
    // Slots count from 1, so 0 has no node and must not reach the subtraction.
    return slot == 0 ? nullptr : m_row->getChildByTag(kSlotTagBase + (slot - 1));
}

engine::Node* StatusEquipment::getTab(int tag) const { return m_tabBase ? m_tabBase->getChildByTag(tag) : nullptr; }

void StatusEquipment::updateSlotThum()
{
    // Needs no slot count: the walk ends at the first number without a node, or when the counter
    // wraps to 0 after 255.
    for (std::uint8_t s = 1; s != 0; ++s) {
        engine::Node* slot = getSlot(s);
        if (!slot)
            break;
        setSlotContents(slot, s);
    }
}

void StatusEquipment::setSlotContents(engine::Node* slotNode, std::uint8_t slot)
{
    // The thumbnail and the not-available mark share one tag, so this clears whichever was there
    // and repeated refills do not stack pictures.
    slotNode->removeChildByTag(kContentTag);
    const engine::Size size = slotNode->getContentSize();
    AvatarEquip* worn = m_worn->getData(m_nowKind, slot);
    // A uid of 0 means nothing is worn and is not looked up.
    UserEquipment* item = worn && worn->getUId() != 0 ? m_owned->getData(worn->getUId()) : nullptr;
    if (item) {
        if (engine::Sprite* thum = Thum::makeEquipThum(item->getImgId(), item->getEquipKind(), item->getAttrId(),
                item->getRareId(), item->getKind(), item->getLv(), 0)) {
            thum->setTag(kContentTag);
            thum->setName("slot_thum");
            thum->setPosition(size.width / 2, size.height / 2);
            slotNode->addChild(thum);
            const bool own = m_avatarId == UserData::getInstance()->getAvatarId();
            // Held, not borrowed: any later read of the same uid through the
            // manager (the outfit detail's, a tab switch) replaces the
            // record the manager keeps and releases this one.
            TouchNode::addTouchNode(thum, [this, held = engine::RefPtr<UserEquipment>(item), own](engine::Ref*) {
                if (m_callbackItem)
                    m_callbackItem(held.get(), own);
            },
                nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
            return;
        }
    }
    // Reached for an empty slot, for a uid without a record in the owned manager, and when no
    // thumbnail could be made.
    if (engine::Sprite* none = engine::Sprite::create("Parts/General/IconNotAvailable.png")) {
        none->setTag(kContentTag);
        none->setPosition(size.width / 2, size.height / 2 - 5);
        slotNode->addChild(none);
    }
}

void StatusEquipment::setTabView(int tag, bool enabled, const std::string& text)
{
    auto* tab = dynamic_cast<engine::ui::Button*>(getTab(tag));
    if (!tab)
        return;
    // The selected tab comes in with enabled false: it takes no further taps, and order 1 draws it
    // over its neighbours.
    tab->setEnabled(enabled);
    tab->setBright(enabled);
    tab->setLocalZOrder(enabled ? 0 : 1);
    tab->setTitleText(text);
    if (engine::Label* title = tab->getTitleRenderer()) {
        if (enabled) {
            const Layout::FontColor colour = Layout::getTabTextColor();
            tab->setTitleColor({ colour.text.r, colour.text.g, colour.text.b });
            // Removes the outline the tab got while it was selected; changing the colour alone
            // would leave it.
            title->disableEffect();
        } else {
            tab->setTitleColor(NamedColor::WHITE);
            title->enableOutline(NamedColor::DEEPBROWN_4B, 1);
        }
    }
}

void StatusEquipment::tabReleased(int tag)
{
    if (tag == m_nowKind)
        return;
    // The old tab is restored while m_nowKind still names it. The range check protects the index
    // into kTabTexts.
    if (m_nowKind >= 1 && m_nowKind <= 3)
        setTabView(m_nowKind, true, kTabTexts[m_nowKind - 1]);
    setTabView(tag, false, kTabTexts[tag - 1]);
    // Must be set before the refill, which reads it to choose the kind of equipment.
    m_nowKind = static_cast<std::uint8_t>(tag);
    updateSlotThum();
}
