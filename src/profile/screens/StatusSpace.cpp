/*
 * Swaps a layout's placeholder node for a text label and sets weapon icons beside a label. Both
 * replaceLabel methods find the placeholder by name and share putLabelFor; a missing node gives
 * null and changes nothing.
 */
#include "profile/screens/StatusSpace.h"

#include "ui/Thum.h"

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

// The label takes the place, name and order of `old` under `parent`.
engine::Label* putLabelFor(engine::Node* parent, engine::Node* old, const std::string& name, const std::string& text)
{
    engine::Label* label = engine::Label::createWithTTF(text, StatusInfoSpace::kFont, 9);
    if (!label)
        return nullptr;
    // Anchored at its right edge, the label grows to the left as its text gets longer.
    label->setAnchorPoint({ 1.0f, 0.5f });
    label->setPosition(old->getPosition() + engine::Vec2(0, 1.5f));
    label->setName(name);
    // The order is read before the removal, which may free the old node.
    const int order = old->getLocalZOrder();
    parent->removeChild(old);
    parent->addChild(label, order);
    return label;
}

} // namespace

engine::Label* StatusInfoSpace::replaceLabel(engine::Node* base, const std::string& name, const std::string& text)
{
    engine::Node* old = base ? base->getChildByName(name) : nullptr;
    return old ? putLabelFor(base, old, name, text) : nullptr;
}

void StatusInfoSpace::addSpecialtyIcon(engine::Node* base, engine::Node* label, const std::vector<std::uint8_t>& kinds)
{
    if (!base || !label)
        return;
    const engine::Rect box = label->getBoundingBox();
    // The box is measured as the label stands now, so its text must be final. A label starting at
    // 100 puts the first icon's right edge at 95; a 30-point picture then takes 15, and the next
    // one ends at 80.
    float right = box.getMinX() - 5;
    const float y = label->getPositionY() + 4.5f;
    for (auto kind = kinds.rbegin(); kind != kinds.rend(); ++kind) {
        const std::string path = Thum::getWeaponKindIconPath(*kind);
        if (path.empty() || !engine::FileUtils::getInstance()->isFileExist(path))
            continue;
        engine::Sprite* icon = engine::Sprite::create(path);
        if (!icon)
            continue;
        icon->setScale(0.5f);
        icon->setAnchorPoint({ 1.0f, 0.5f });
        icon->setPosition(right, y);
        base->addChild(icon);
        // A skipped kind does not get here, so it leaves no gap.
        right -= icon->getContentSize().width * 0.5f;
    }
}

engine::Label* StatusNumSpace::replaceLabel(engine::Node* base, const std::string& item, const std::string& text)
{
    engine::Node* holder = base ? base->getChildByName(item) : nullptr;
    engine::Node* old = holder ? holder->getChildByName("num") : nullptr;
    return old ? putLabelFor(holder, old, "num", text) : nullptr;
}
