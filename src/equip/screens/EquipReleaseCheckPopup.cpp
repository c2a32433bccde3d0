/*
 * Asks a yes or no question whose answer lives in the opener's variable. init refuses a missing
 * pointer, builds the frame and adds the lines; both buttons then end in popOnce, with m_answered
 * recording that a choice was made. The opener puts a nonzero value in before opening and reads it
 * back afterwards.
 */
#include "equip/screens/EquipReleaseCheckPopup.h"

#include "equip/data/EquipReleaseCheck.h"

#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Label.h"
#include "engine/RenderTexture.h"

MyScene* EquipReleaseCheckPopup::scene(
    std::uint32_t* answer, std::int8_t kind, const std::string& actionWord, std::uint8_t cardCell)
{
    auto* popup = new EquipReleaseCheckPopup();
    return namedSceneOver(popup, popup->init(answer, kind, actionWord, cardCell), "EquipReleaseCheckPopup");
}

EquipReleaseCheckPopup* EquipReleaseCheckPopup::create(
    std::uint32_t* answer, std::int8_t kind, const std::string& actionWord, std::uint8_t cardCell)
{
    auto* popup = new EquipReleaseCheckPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init(answer, kind, actionWord, cardCell));
}

bool EquipReleaseCheckPopup::init(
    std::uint32_t* answer, std::int8_t kind, const std::string& actionWord, std::uint8_t cardCell)
{
    // returnScene writes through the pointer without a check, so a null one has to be turned away
    // here.
    if (!answer || !PopupBaseScene::init(nullptr))
        return false;
    m_answer = answer;
    engine::Node* base = nullptr;
    if (!setCentredFrame(PopupBase::createPopupSizeSpecification(engine::Size(300, 200), "確認", "はい",
                             [this](engine::Ref* sender) { selectConfirm(sender); }, "いいえ",
                             [this](engine::Ref* sender) { returnScene(sender); }, "", nullptr),
            base))
        return false;
    // A frame without a base still counts as a built popup; it just shows no lines.
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    const auto lines = EquipReleaseCheck::lines(kind, actionWord, cardCell);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A skipped line leaves its place open, since position and tag come from i: in a base 200
        // high the places are 120, 105 and 90.
        if (lines[i].empty())
            continue;
        engine::Label* label = makeText(lines[i], 12);
        if (i == 2)
            label->setColor(NamedColor::YELLOW);
        label->setPosition(size.width / 2, size.height / 2 + 20 - 15 * static_cast<float>(i));
        base->addChild(label, 1, kLineTag + static_cast<int>(i));
    }
    return true;
}

void EquipReleaseCheckPopup::selectConfirm(engine::Ref* sender)
{
    // Set before closing, so that a later call of returnScene leaves the opener's value alone.
    m_answered = true;
    popOnce(sender);
}

void EquipReleaseCheckPopup::returnScene(engine::Ref* sender)
{
    // The first answer holds: a "いいえ" after the "はい" closed nothing.
    if (!m_answered)
        *m_answer = 0;
    m_answered = true;
    popOnce(sender);
}
