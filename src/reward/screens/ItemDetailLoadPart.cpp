/*
 * Shows a detail page for a master record that still has to be fetched. The make methods first
 * hand the viewer placeholders with loading icons, and makeChar starts the fetch. When it
 * finishes, onLoadInit builds the real page and puts its nodes into the placeholders already on
 * screen. From then on the make methods pass the real page's own nodes to the viewer.
 */
#include "reward/screens/ItemDetailLoadPart.h"

#include "reward/screens/ItemDetailMasterPages.h"

#include "core/ConnectBase.h"
#include "core/RetainStack.h"
#include "ui/Layout.h"
#include "ui/LoadingIcon.h"

#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

ItemDetailLoadPart* ItemDetailLoadPart::create(
    std::uint32_t detailId, std::uint8_t kind, std::uint32_t id, std::uint16_t level)
{
    auto* page = new ItemDetailLoadPart();
    return engine::autoreleaseIfInitialised(page, page->init(detailId, kind, id, level));
}

bool ItemDetailLoadPart::init(std::uint32_t detailId, std::uint8_t kind, std::uint32_t id, std::uint16_t level)
{
    if (!ItemDetailPart::init(detailId))
        return false;
    setType(Load);
    m_kind = kind;
    m_id = id;
    m_level = level;
    // Handed to makePage together with the fetch; as a child it lives as long as this page.
    m_keep = RetainStack::create();
    addChild(m_keep);
    return true;
}

engine::Node* ItemDetailLoadPart::makeDetailHead(bool viewFlg, bool updateFlg)
{
    // The flags are fixed, here as in onLoadInit, so the real page gets the same ones on later
    // visits as when it was first filled in.
    if (m_realPart)
        return m_realPart->makeDetailHead(false, true);
    (void)viewFlg;
    (void)updateFlg;
    if (!m_head) {
        // The reference keeps the placeholder alive while another page is shown, and a later visit
        // gets the same node back.
        m_head = engine::RefPtr<engine::Node>(engine::Node::create());
        m_head->setContentSize({ engine::Director::getInstance()->getVisibleSize().width, 1 });
    }
    return m_head.get();
}

engine::Node* ItemDetailLoadPart::makeDetailFoot(bool, bool)
{
    if (m_realPart)
        return m_realPart->makeDetailFoot(false, true);
    if (!m_foot) {
        const engine::Size size(engine::Director::getInstance()->getVisibleSize().width, kFootHeight);
        engine::Node* frame = Layout::makeEquipDetailPopup(size);
        m_foot = engine::RefPtr<engine::Node>(frame ? frame : engine::Node::create());
        m_foot->setContentSize(size);
        m_foot->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        // ItemDetailListView asks for the figure before the foot, so makeChar has already settled
        // whether a record can come.
        if (!m_nothingComing && (m_footIcon = LoadingIcon::create())) {
            m_footIcon->setPosition(size.width / 2, size.height / 2);
            m_foot->addChild(m_footIcon, 10, LoadingIcon::kChildName);
        }
    }
    return m_foot.get();
}

engine::Node* ItemDetailLoadPart::makeChar()
{
    if (m_realPart)
        return m_realPart->makeChar();
    // A fetch that exists is not started again, so turning back to this page while it loads sends
    // no second request.
    if (!m_fetch && ItemDetailMasterPages::isKnownKind(m_kind)) {
        m_fetch = ItemDetailMasterPages::makeFetch(m_kind, m_id, m_level);
        if (m_fetch) {
            addChild(m_fetch);
            // The callbacks are in place before connect, so that even an immediate end would find
            // them.
            m_fetch->setOnFinishedUpdate([this] { onLoadInit(); });
            m_fetch->setOnErr([this] {
                m_fetch = nullptr;
                engine::Director::getInstance()->popScene();
            });
            m_fetch->connect();
        }
    }
    // No fetch could start (a kind without a master page, or one not
    // installed): no record will come, so nothing may say it is loading.
    if (!m_fetch) {
        m_nothingComing = true;
        // Needed when the foot was made before the figure and already carries an icon.
        if (m_footIcon)
            m_footIcon->removeFromParent();
        m_footIcon = nullptr;
    }
    if (!m_figure) {
        m_figure = engine::RefPtr<engine::Node>(engine::Node::create());
        m_figure->setContentSize({ kFigureSide, kFigureSide });
        m_figure->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        m_figure->setIgnoreAnchorPointForPosition(false);
        if (!m_nothingComing && (m_figureIcon = LoadingIcon::create())) {
            m_figureIcon->setPosition(kFigureSide / 2, kFigureSide / 2);
            m_figure->addChild(m_figureIcon, 10, LoadingIcon::kChildName);
        }
    }
    return m_figure.get();
}

void ItemDetailLoadPart::fill(engine::Node* placeholder, engine::Node* node, bool centred)
{
    if (!placeholder || !node)
        return;
    const engine::Size size = node->getContentSize();
    placeholder->setContentSize(size);
    if (centred) {
        node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        node->setIgnoreAnchorPointForPosition(false);
        node->setPosition(size.width / 2, size.height / 2);
    }
    placeholder->addChild(node);
}

// Takes the pointer by reference to clear the member at once, while the icon removes itself after
// the fade. A second call then does nothing.
void ItemDetailLoadPart::fadeOut(engine::Node*& icon)
{
    if (!icon)
        return;
    icon->runAction(engine::Sequence::create(engine::FadeOut::create(kIconFadeSeconds), engine::RemoveSelf::create()));
    icon = nullptr;
}

void ItemDetailLoadPart::onLoadInit()
{
    // A repeated finish must not add a second page.
    if (m_realPart)
        return;
    ItemDetailPart* page = ItemDetailMasterPages::makePage(m_kind, 1, m_fetch, m_keep);
    if (!page)
        return;
    // The page becomes a child because m_realPart is a plain pointer and holds no reference.
    addChild(page);
    m_realPart = page;
    fill(m_head.get(), page->makeDetailHead(false, true), true);
    fill(m_foot.get(), page->makeDetailFoot(false, true), true);
    // The figure is not centred: it keeps the anchor and position its page gave it.
    fill(m_figure.get(), page->makeChar(), false);
    fadeOut(m_footIcon);
    fadeOut(m_figureIcon);
}
