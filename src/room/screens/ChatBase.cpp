/*
 * Stacks a chat panel from the footer up, adding each part's height to a running total, and keeps
 * that stack consistent when the log is stretched later. init has to succeed before addLockCover
 * or stretch is used, because both work directly on the children it creates. The chat kind, stamp
 * and keyboard calls only pass through to the header or footer, and give a neutral result when
 * that child does not exist.
 */
#include "room/screens/ChatBase.h"

#include "data/Define.h"
#include "data/FileAsync.h"
#include "room/screens/ChatFooter.h"
#include "room/screens/ChatHeader.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/Layout.h"
#include "ui/ModalLayer.h"
#include "ui/MyEditBox.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

#include <limits>

std::vector<std::string> ChatBase::getImageFiles(ChatUtil::ChatPlace place)
{
    std::vector<std::string> files { "Telescopic/General/LineChatFooter.png", MyEditBox::kChatBackground,
        "Telescopic/General/WhiteFrameButtonYellow.png", kLogBgImage, "Telescopic/General/SmallTabLineYellow.png" };
    // The three tab pictures are listed only for a place with a header tag, so other places do not
    // load them.
    if (!ChatHeader::getTag(place).empty()) {
        for (const char* tab : { "Telescopic/General/SmallTabYellow.png", "Telescopic/General/SmallTabButtonYellow.png",
                 "Telescopic/General/SmallTabButtonGry.png" })
            files.push_back(tab);
    }
    return files;
}

ChatBase* ChatBase::create(ChatUtil::ChatPlace place, engine::Node* layer, float logHeight)
{
    auto* panel = new ChatBase();
    return engine::autoreleaseIfInitialised(panel, panel->init(place, layer, logHeight));
}

bool ChatBase::isTutorialDue()
{
    return !UserTutorialData::getEachFlgFromFile(DefineUtil::getDefine().DEF_TUTORIAL_EACH_CHAT0);
}

// The place is tested first, so the saved tutorial flag is read only where the official button is
// shown.
bool ChatBase::isTutorial(ChatUtil::ChatPlace place) { return ChatFooter::isOfficialVisible(place) && isTutorialDue(); }

bool ChatBase::init(ChatUtil::ChatPlace place, engine::Node* layer, float logHeight)
{
    if (!Node::init())
        return false;
    m_place = place;
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    const std::uint8_t kind = ChatHeader::getChatKind(place);
    float height = 0;
    m_footer = ChatFooter::create(place);
    if (!m_footer)
        return false;
    const engine::Size footerSize = m_footer->getContentSize();
    m_footer->setPosition(footerSize.width / 2, footerSize.height / 2);
    addChild(m_footer, 3);
    height += footerSize.height;

    m_logBg = Layout::createSpriteOrEmpty(kLogBgImage);
    m_logBg->setTextureRect({ 0, 0, width, logHeight });
    m_logBg->setContentSize({ width, logHeight });
    // Anchored at its bottom edge, the background rests on the footer and grows upwards, so
    // stretch can resize it without moving it.
    m_logBg->setAnchorPoint({ 0.5f, 0 });
    m_logBg->setPosition(width / 2, height);
    addChild(m_logBg, 1);
    height += logHeight;

    m_header = ChatHeader::create(place, kind);
    if (!m_header)
        return false;
    const engine::Size headerSize = m_header->getContentSize();
    // The header is set 2 units lower than the exact stack and has a higher z-order than the log,
    // so it is drawn over the background's top edge. The total height still counts the header in
    // full.
    m_header->setPosition(headerSize.width / 2, height + headerSize.height / 2 - 2);
    addChild(m_header, 2);
    height += headerSize.height;

    setContentSize({ width, height });
    setAnchorPoint({ 0.5f, 0 });
    // Without a layer no touch is registered here, so the panel then swallows nothing.
    if (layer)
        enableTouch(this, layer, true);
    return true;
}

bool ChatBase::onTouchBegan(engine::Touch* touch, engine::Event* event) { return isTouch(touch, event); }

void ChatBase::addLockCover(int tag)
{
    // A repeated lock adds no second cover, so one removeLockCover is enough however often the
    // chat was locked.
    if (getChildByTag(tag))
        return;
    if (ModalLayer* lock = ModalLayer::create(this, m_footer->getContentSize())) {
        lock->setPosition(m_footer->getPosition());
        lock->setEnable(true, true);
        // The highest z-order keeps the cover over the footer and its siblings, and the tag is how
        // removeLockCover finds it.
        addChild(lock, std::numeric_limits<int>::max(), tag);
    }
}

void ChatBase::stretch(float dy)
{
    if (dy == 0)
        return;
    const engine::Size old = m_logBg->getContentSize();
    // Only the height builds on the old size; the width is taken from the visible screen again.
    // With a 140 high log and dy 30, the log becomes 170 high, and the panel's height and the
    // header's position both rise by 30.
    const engine::Size grown(engine::Director::getInstance()->getVisibleSize().width, old.height + dy);
    m_logBg->setTextureRect({ 0, 0, grown.width, grown.height });
    m_logBg->setContentSize(grown);
    setContentSize({ getContentSize().width, getContentSize().height + dy });
    // The hook runs once the background and panel have their new sizes but before the header
    // moves, so an override must not rely on the header's position.
    onResizeLogBg(old, grown);
    m_header->setPositionY(m_header->getPositionY() + dy);
}

std::uint8_t ChatBase::getChatKind() const { return m_header ? m_header->getChatKind() : 0; }

engine::Node* ChatBase::getStampNode() const { return m_footer ? m_footer->getStampNode() : nullptr; }

void ChatBase::openKeyboard()
{
    if (m_footer)
        m_footer->openKeyboard();
}

void ChatBase::closeKeyboard()
{
    if (m_footer)
        m_footer->closeKeyboard();
}

// The avatar file has one name for all places, so the end of one panel drops it whichever place
// that panel served.
ChatBase::~ChatBase() { FileAsync::getInstance()->dropFile(ChatUtil::kAvatarFile, true); }
