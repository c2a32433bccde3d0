/*
 * Makes a ready-to-use single-line name box: it creates the engine's edit box over a stretched
 * background, applies font, limits and keyboard settings, and adds a pen icon on top.
 */
#include "equip/screens/EquipNameEditBox.h"

#include "ui/Layout.h"

#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

engine::ui::EditBox* EquipNameEditBox::create(
    const engine::Size& size, int maxLength, const std::string& text, engine::ui::EditBoxDelegate* delegate)
{
    constexpr const char* kFont = "FOT-RodinPro-B.otf";
    engine::ui::EditBox* box = engine::ui::EditBox::create(size,
        Layout::makeScale9Sprite(size, engine::Size(46, 44), engine::Vec2(22, 21), engine::Size(1, 1),
            "Telescopic/General/InputNormal.png"));
    if (!box)
        return nullptr;
    box->setFont(kFont, 10);
    box->setPlaceholderFont(kFont, 10);
    box->setFontColor(engine::Color3B::WHITE);
    box->setMaxLength(maxLength);
    box->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    box->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    box->setText(text);
    // Attached after the initial text has been set.
    box->setDelegate(delegate);
    if (engine::Sprite* pen = Layout::createSpriteOrEmpty("Parts/General/PenIcon.png")) {
        // Placed by proportion, so it follows the box size: a width of 200 puts the pen's position
        // at 188.
        pen->setPosition(size.width * 0.94f, size.height / 2);
        box->addChild(pen);
    }
    return box;
}
