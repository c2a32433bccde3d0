/*
 * Implements tappable items and the menu that drives them from touches. The menu hit-tests its
 * children, calls selected() and unselected() as the finger moves, and calls activate() on lift,
 * which runs the item's callback. Sprite items answer these calls by switching which image child
 * is visible, label items by scaling themselves. Menu state and the selected item carry over
 * between touch calls, so move, end and cancel act only after a began call has claimed the touch.
 * Callbacks may remove items or the menu, hence the temporary references around them.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/DumpLine.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

namespace engine {

// --- MenuItem ---

MenuItem* MenuItem::create(const Callback& callback)
{
    auto* item = new MenuItem();
    return autoreleaseIfInitialised(item, item->initWithCallback(callback));
}

bool MenuItem::initWithCallback(const Callback& callback)
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_callback = callback;
    m_enabled = true;
    m_selected = false;
    return true;
}

void MenuItem::activate()
{
    if (!m_enabled || !m_callback)
        return;
    RefPtr<MenuItem> keep(this); // the callback may remove the item
    // Runs a copy, so a callback that calls setCallback() on this item does not destroy the
    // function object while it is executing.
    Callback callback = m_callback;
    callback(this);
}

Rect MenuItem::rect() const
{
    const Size& size = getContentSize();
    Vec2 anchor = getAnchorPoint();
    Vec2 position = getPosition();
    // For example, a 100 by 40 item at (200, 100) with its anchor at (0.5, 0.5) gives origin (150,
    // 80) and size 100 by 40.
    return { position.x - size.width * anchor.x, position.y - size.height * anchor.y, size.width, size.height };
}

void MenuItem::describe(DumpLine& line) const
{
    Node::describe(line);
    if (!m_enabled)
        line.add("enabled", false);
    if (m_selected)
        line.add("selected", true);
}

// --- MenuItemSprite ---

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback)
{
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback)
{
    auto* item = new MenuItemSprite();
    return autoreleaseIfInitialised(item, item->initWithNormalSprite(normal, selected, disabled, callback));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback)
{
    if (!initWithCallback(callback))
        return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (m_normal)
        setContentSize(m_normal->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Swaps one image child. The slot is a reference to the member pointer itself, so the assignment
// below updates m_normal, m_selectedImage or m_disabled. A null image just empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag)
{
    // Setting the same image again must stop here, or it would be added a second time and then
    // removed as the old one.
    if (image == slot)
        return;
    if (image) {
        addChild(image, 0, tag);
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    }
    if (slot)
        removeChild(slot, true);
    slot = image;
    // Must follow the assignment, since visibility is worked out from the slots as they now stand.
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(m_normal, image, kNormalTag);
    // Clearing the normal image keeps the previous content size, and with it the touch area.
    if (m_normal)
        setContentSize(m_normal->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(m_selectedImage, image, kSelectedTag);
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(m_disabled, image, kDisabledTag);
}

void MenuItemSprite::updateImagesVisibility()
{
    bool enabled = isEnabled();
    bool selected = isSelected();
    // The normal image fills in for whichever state has no image of its own. With all three set,
    // an item that is disabled while selected shows just the disabled image, because being
    // disabled outranks being selected.
    if (m_normal)
        m_normal->setVisible(enabled ? !(selected && m_selectedImage) : !m_disabled);
    if (m_selectedImage)
        m_selectedImage->setVisible(enabled && selected);
    if (m_disabled)
        m_disabled->setVisible(!enabled);
}

void MenuItemSprite::selected()
{
    // The base call comes first because updateImagesVisibility() reads the flag it sets;
    // unselected() and setEnabled() keep the same order.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// --- MenuItemImage ---

MenuItemImage* MenuItemImage::create(
    const std::string& normalFile, const std::string& selectedFile, const Callback& callback)
{
    return create(normalFile, selectedFile, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
    const std::string& disabledFile, const Callback& callback)
{
    Sprite* normal = Sprite::create(normalFile);
    if (!normal)
        return nullptr;
    // An empty name, or a file that gives no sprite, leaves that slot null and the normal image
    // stands in for it. Only the normal sprite is required.
    Sprite* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    Sprite* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    auto* item = new MenuItemImage();
    return autoreleaseIfInitialised(item, item->initWithNormalSprite(normal, selected, disabled, callback));
}

// --- MenuItemLabel ---

MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback)
{
    auto* item = new MenuItemLabel();
    if (!item->initWithCallback(callback)) {
        item->release();
        return nullptr;
    }
    item->setCascadeColorEnabled(true);
    item->setCascadeOpacityEnabled(true);
    item->setLabel(label);
    item->autorelease();
    return item;
}

void MenuItemLabel::setLabel(Node* label)
{
    if (label == m_label)
        return;
    if (label) {
        addChild(label);
        label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        setContentSize(label->getContentSize());
    }
    // With a null label the old one is still removed, but the content size stays as it was.
    if (m_label)
        removeChild(m_label, true);
    m_label = label;
}

void MenuItemLabel::setString(const std::string& text)
{
    // Does nothing when the child is null or is not a Label. The content size is refreshed because
    // the menu hit-tests against it.
    if (auto* label = dynamic_cast<Label*>(m_label)) {
        label->setString(text);
        setContentSize(label->getContentSize());
    }
}

void MenuItemLabel::selected()
{
    if (!isEnabled())
        return;
    // The scale is saved only on the first of repeated calls. Otherwise a second call on an item
    // of scale 1 would save 1.2 and grow it to 1.44, and unselected() would no longer return it to
    // 1.
    if (!isSelected())
        m_originalScale = getScale();
    MenuItem::selected();
    setScale(m_originalScale * 1.2f);
}

void MenuItemLabel::unselected()
{
    if (!isEnabled())
        return;
    // Without a preceding selected() the saved scale may be out of date, so the current scale is
    // left alone.
    if (isSelected())
        setScale(m_originalScale);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled)
{
    // Acts only on a real change: disabling twice would otherwise back up the disabled tint as the
    // label's own colour. The base call comes last because this test needs the old flag.
    if (isEnabled() != enabled && m_label) {
        if (!enabled) {
            m_colorBackup = m_label->getColor();
            m_label->setColor(m_disabledColor);
        } else {
            m_label->setColor(m_colorBackup);
        }
    }
    MenuItem::setEnabled(enabled);
}

// --- Menu ---

Menu* Menu::create()
{
    return createWithArray({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items)
{
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithItem(MenuItem* item)
{
    return createWithArray(item ? std::vector<MenuItem*> { item } : std::vector<MenuItem*> {});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    auto* menu = new Menu();
    return autoreleaseIfInitialised(menu, menu->initWithArray(items));
}

bool Menu::init()
{
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    // Qualified, since Menu::init() calls this method and a virtual call would loop.
    if (!Layer::init())
        return false;
    m_enabled = true;
    Size window = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(window);
    setPosition(Vec2(window.width / 2, window.height / 2));
    // Null entries are skipped without using up a z value: {a, null, b} gives a 0 and b 1. Later
    // items lie in front and are hit first.
    int z = 0;
    for (MenuItem* item : items) {
        if (item)
            addChild(item, z++);
    }
    m_selectedItem = nullptr;
    m_state = State::Waiting;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    EventListenerTouchOneByOne* listener = forwardTouchesTo(this, true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    m_touchListener = listener;
    return true;
}

MenuItem* Menu::getItemForTouch(Touch* touch) const
{
    Vec2 location = touch->getLocation();
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Children that are not menu items are allowed, but the cast skips them here.
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled())
            continue;
        // The touch is tested in the item's own space, where its area starts at zero with the
        // unscaled content size. The item's scale is thus covered by the conversion, which rect()
        // would leave out.
        Vec2 local = item->convertToNodeSpace(location);
        Rect area(Vec2::ZERO, item->getContentSize());
        if (area.containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*)
{
    if (m_state != State::Waiting || !m_enabled || !isAncestorsVisible())
        return false;
    m_selectedItem = getItemForTouch(touch);
    if (!m_selectedItem)
        return false;
    // Set only once an item is hit, so a refused touch leaves the menu waiting for the next one.
    m_state = State::TrackingTouch;
    m_selectedItem->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*)
{
    if (m_state != State::TrackingTouch)
        return;
    MenuItem* item = getItemForTouch(touch);
    if (item == m_selectedItem)
        return;
    if (m_selectedItem)
        m_selectedItem->unselected();
    // May become null when the finger leaves the items. Tracking goes on, so sliding back onto an
    // item selects it, while lifting outside activates nothing.
    m_selectedItem = item;
    if (m_selectedItem)
        m_selectedItem->selected();
}

void Menu::onTouchEnded(Touch*, Event*)
{
    // If onTouchCancelled() was called during the touch, the state is already Waiting and the lift
    // activates nothing.
    if (m_state != State::TrackingTouch)
        return;
    // The callback may drop the last other reference to the menu, yet m_state is still written
    // afterwards.
    RefPtr<Menu> keep(this);
    if (m_selectedItem) {
        // Held locally because removeChild() can reset m_selectedItem while the callback runs.
        RefPtr<MenuItem> item(m_selectedItem);
        // Unselecting first restores the item's look before the callback runs. A label item
        // ignores unselected() once disabled, so a callback that disables it would otherwise leave
        // it enlarged.
        item->unselected();
        item->activate();
    }
    // Reset only after the callback, so the menu refuses new touches while it runs. m_selectedItem
    // is not cleared, and getSelectedItem() keeps returning the item until a later touch or its
    // removal.
    m_state = State::Waiting;
}

void Menu::onTouchCancelled(Touch*, Event*)
{
    if (m_state != State::TrackingTouch)
        return;
    if (m_selectedItem)
        m_selectedItem->unselected();
    m_state = State::Waiting;
}

void Menu::removeChild(Node* child, bool cleanup)
{
    // m_selectedItem is a plain pointer, so it must be cleared before the child goes. The state is
    // kept, and a touch in progress can still move on to another item.
    if (child && child == m_selectedItem) {
        m_selectedItem->unselected();
        m_selectedItem = nullptr;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    // Starting at minus one padding cancels the extra one added after the last child. Heights 40,
    // 40 and 20 with padding 5 total 110, so y starts at 55 and the centres land at 35, -10 and
    // -45.
    float height = -padding;
    for (Node* child : getChildren())
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        float h = child->getContentSize().height * child->getScaleY();
        // Places the child's centre, which relies on the middle anchor that menu items are given.
        child->setPosition(Vec2(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    // Same scheme, left to right in child order: widths 100 and 60 with padding 10 total 170, so x
    // starts at -85 and the centres are -35 and 55.
    float width = -padding;
    for (Node* child : getChildren())
        width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : getChildren()) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2, 0));
        x += w + padding;
    }
}

void Menu::describe(DumpLine& line) const
{
    Layer::describe(line);
    if (!m_enabled)
        line.add("enabled", false);
    if (m_state == State::TrackingTouch)
        line.add("tracking", true);
}

} // namespace engine
