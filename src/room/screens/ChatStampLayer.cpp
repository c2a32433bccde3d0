/*
 * Fills the pages of the stamp picker from the player's favourite stamps and sends the one tapped.
 * A page is built slot by slot: getSlotPlace gives the place, then either a stamp with its touch
 * node or a numbered mount goes there. Stamps, mounts and bonus marks are found again by tag,
 * which getBonusStamp relies on. The bonus ids are baked into the pages when they are built, so
 * changing them means reloading the pager.
 */
#include "room/screens/ChatStampLayer.h"

#include "data/Define.h"
#include "room/data/ChatStampManager.h"
#include "ui/Layout.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <string>

namespace {

// Fractions of the page's width and height, with y growing upwards: the first row is the upper
// one. The two array sizes also set the limit of ten places that getSlotPlace checks against.
constexpr float kColumns[] = { 0.16f, 0.33f, 0.5f, 0.67f, 0.84f };
constexpr float kRows[] = { 0.6f, 0.24f };

} // namespace

ChatStampLayer* ChatStampLayer::create(
    ChatStampLayerListener* listener, const std::vector<std::uint32_t>& bonusIds, const engine::Size& size)
{
    auto* layer = new ChatStampLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(listener, bonusIds, size));
}

ChatStampLayer* ChatStampLayer::create(ChatStampLayerListener* listener, const engine::Size& size)
{
    return create(listener, {}, size);
}

bool ChatStampLayer::init(
    ChatStampLayerListener* listener, const std::vector<std::uint32_t>& bonusIds, const engine::Size& size)
{
    // Both fields are set before the base init, because that loads the first pages and nodeAtPage
    // already looks up the bonus ids.
    m_listener = listener;
    m_bonusIds = bonusIds;
    return ChatPickerLayer::init(size, DefineUtil::getDefine().DEF_CHAT_STAMP_PAGE_MAX, kHeaderTag, kPageLabelTag);
}

std::string ChatStampLayer::headerImage(std::uint16_t page) const
{
    return isFixPage(page) ? "Parts/Status/TextStampFixed.png" : "Parts/Status/TextStampFav.png";
}

// Half the slot count makes a row. With 10 slots there are 5 columns, so slot 7 gets column 6 % 5
// = 1 and row 6 / 5 = 1, that is (0.33, 0.24). With 12 slots a row has 6 columns, and slot 6 falls
// in column 5, which the grid lacks, so it is refused.
bool ChatStampLayer::getSlotPlace(std::uint8_t slot, std::uint8_t slotMax, engine::Vec2& place)
{
    // At least one column: a slot count of 1 would otherwise divide by zero.
    const int columns = std::max(1, slotMax / 2);
    const int column = (slot - 1) % columns;
    const int row = (slot - 1) / columns;
    // Slot 0 needs its own test: with more than one column it gives column -1, which passes the
    // upper limits and would read before the array.
    if (slot == 0 || column >= static_cast<int>(std::size(kColumns)) || row >= static_cast<int>(std::size(kRows)))
        return false;
    place = { kColumns[column], kRows[row] };
    return true;
}

bool ChatStampLayer::isBonus(std::uint32_t stampId) const
{
    return std::find(m_bonusIds.begin(), m_bonusIds.end(), stampId) != m_bonusIds.end();
}

engine::Node* ChatStampLayer::nodeAtPage(FeedPageLayer* pager, std::uint16_t pageIndex)
{
    engine::Node* node = pager->makeNewPageNode();
    const engine::Size size = node->getContentSize();
    const auto page = static_cast<std::uint8_t>(pageIndex + 1);
    const std::uint8_t slotMax = DefineUtil::getDefine().DEF_CHAT_STAMP_SLOT_MAX;
    const ChatStampManager::SlotMap stamps = ChatStampManager::getInstance()->getFavoritePageStamps(page);
    // The counter is wider than the slot count: an eight-bit one could never exceed 255, and the
    // loop would not end at that setting.
    for (unsigned s = 1; s <= slotMax; ++s) {
        const auto slot = static_cast<std::uint8_t>(s);
        engine::Vec2 fraction;
        if (!getSlotPlace(slot, slotMax, fraction))
            continue;
        const engine::Vec2 place(size.width * fraction.x, size.height * fraction.y);
        const auto found = stamps.find(slot);
        if (found == stamps.end()) {
            engine::Sprite* mount = Layout::createSpriteOrEmpty("Parts/General/StampMount.png");
            mount->setScale(0.9f);
            mount->setPosition(place);
            // Numbers run on across pages: with 10 slots a page, slot 3 of page 2 shows 3 + 1 * 10
            // = 13.
            engine::Label* number = engine::Label::createWithTTF(
                std::to_string(s + (page - 1u) * slotMax), "FOT-RodinPro-B.otf", 15);
            number->setLineHeight(number->getLineHeight() * 0.5f);
            number->setPosition(mount->getContentSize().width / 2, mount->getContentSize().height / 2);
            mount->addChild(number, 1, kMountLabelTag);
            node->addChild(mount, 1, kMountTagBase + slot);
            continue;
        }
        ChatStampFavorite* favorite = found->second.get();
        engine::Sprite* image = ChatStamp::getStampImg(favorite->getImgId());
        image->setScale(0.7f);
        // Stamp tags lie in 101 to 355 and mount tags start at 501, so even the largest eight-bit
        // slot cannot make the two ranges meet.
        node->addChild(image, 1, kStampTagBase + slot);
        // The tap keeps the slot and not the favourite, which is looked up afresh in
        // callbackStamp; the pointer used here is good for building the page only.
        TouchNode::addTouchNode(
            image, [this, slot](engine::Ref*) { callbackStamp(slot); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select);
        if (isBonus(favorite->getChatStampId())) {
            engine::Sprite* mark = Layout::createSpriteOrEmpty("Parts/Chat/StampBonus.png");
            mark->setPosition(image->getContentSize().width / 2,
                image->getContentSize().height - mark->getContentSize().height * mark->getScale() * 0.4f);
            image->addChild(mark, 1, kBonusTag);
        }
        image->setPosition(place);
    }
    return node;
}

void ChatStampLayer::callbackStamp(std::uint8_t slot)
{
    if (isPagerBusy())
        return;
    // The favourite is taken from the page now in view, so a tap during a page move is dropped
    // above: it could pick the same slot of another page. A slot emptied since the page was built
    // sends nothing.
    const auto page = static_cast<std::uint8_t>(getPager()->getNowPage() + 1);
    ChatStampFavorite* favorite = ChatStampManager::getInstance()->getFavoriteSlotStamp(page, slot);
    if (favorite && m_listener)
        m_listener->onSendStamp(favorite->getChatStampId(), isBonus(favorite->getChatStampId()));
}

void ChatStampLayer::assignBonusStamp(const std::vector<std::uint32_t>& bonusIds)
{
    // The comparison minds the order too: the same ids in another order count as a change and
    // reload the pages.
    if (bonusIds == m_bonusIds)
        return;
    m_bonusIds = bonusIds;
    getPager()->reloadPage();
}

std::vector<engine::Node*> ChatStampLayer::getBonusStamp() const
{
    std::vector<engine::Node*> marks;
    engine::Node* page = getPager()->getNowPageNode();
    if (!page)
        return marks;
    // Walks the tags in slot order; empty slots have no stamp tag and plain stamps no mark, so
    // both drop out. With no current page the list is empty.
    const std::uint8_t slotMax = DefineUtil::getDefine().DEF_CHAT_STAMP_SLOT_MAX;
    for (unsigned s = 1; s <= slotMax; ++s)
        if (engine::Node* stamp = page->getChildByTag(kStampTagBase + static_cast<int>(s)))
            if (engine::Node* mark = stamp->getChildByTag(kBonusTag))
                marks.push_back(mark);
    return marks;
}
