/*
 * Builds the card's three popups and sends the change of a cell. The detail popup only reads a
 * line's conditions and lays them out. The remove and place popups differ in their init, which
 * fills the same four members; from there both go through selectConfirm, which sends those members
 * in one request. A finished request replaces the root scene with a new card screen, so the popup
 * does not update the old one. init must therefore set card, line, cell and uid before the yes
 * button can be tapped.
 */
#include "outfit/screens/StampPopups.h"

#include "outfit/data/EquipStampData.h"
#include "outfit/data/EquipStampRules.h"
#include "outfit/screens/StampTopScene.h"

#include "equip/data/AbilityBase.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/SkillBase.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/requests/EquipStampChangeConnent.h"
#include "equip/screens/EquipThumSources.h"

#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"
#include "ui/Thum.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <new>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

// Adds the label to its parent before returning it, so callers can name it or measure its width to
// place a neighbour.
engine::Label* text(engine::Node* parent, const std::string& value, float size, const engine::Color3B& colour,
    const engine::Vec2& at, const engine::Vec2& anchor)
{
    engine::Label* label = engine::Label::createWithTTF(value, kFont, size);
    label->setColor(colour);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label, 1);
    return label;
}

} // namespace

// ---- The line's detail ----

MyScene* StampDetailScene::scene(engine::Node*, std::uint8_t cardId, std::uint8_t line)
{
    // The layer is tested before init is called on it; namedSceneOver then gets both the layer and
    // the result of its init.
    auto* layer = new (std::nothrow) StampDetailScene();
    return layer ? namedSceneOver(layer, layer->init(cardId, line), "StampDetailScene") : nullptr;
}

bool StampDetailScene::init(std::uint8_t cardId, std::uint8_t line)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    const EquipStampConditionsData conditions = EquipStampData::getEquipStampConditionsData(cardId, line);
    engine::Node* base = nullptr;
    if (!setCentredFrame(PopupBase::createTitlePopupOpen("確認", "閉じる",
                             [this](engine::Ref* sender) { callbackReturn(sender); }),
            base))
        return false;
    // No frame means nothing to lay out, yet init still succeeds and the popup opens without its
    // texts.
    if (!base)
        return true;
    const float w = base->getContentSize().width;
    const float h = base->getContentSize().height;
    const float titleY = h - 80;
    // The three heading rows step down by 30 points: titleY, titleY - 30 and titleY - 60.
    text(base, "[" + std::to_string(line) + "列目]", 14, NamedColor::WHITE, { w / 2, titleY }, { 0.5f, 0.5f })
        ->setName("title");
    engine::Label* bonus
        = text(base, conditions.abilityDetail, 14, NamedColor::YELLOW, { w / 2 + 15, titleY - 30 }, { 0.5f, 0.5f });
    bonus->setName("bonus");
    // Anchored by its right edge to the left edge of the bonus text, whatever that text's length.
    // In a frame 300 wide, a bonus 100 wide is centred at 165 and starts at 115, so this tag ends
    // at 115.
    text(base, "[効果]", 14, NamedColor::WHITE,
        { bonus->getPositionX() - bonus->getContentSize().width / 2, bonus->getPositionY() }, { 1, 0.5f });
    engine::Label* rule = text(
        base, EquipStampRules::unlockRule(line), 14, NamedColor::YELLOW, { w / 2 + 30, titleY - 60 }, { 0.5f, 0.5f });
    rule->setName("rule");
    engine::Label* ruleTitle = text(base, "[解放条件]", 14, NamedColor::WHITE,
        { rule->getPositionX() - rule->getContentSize().width / 2, rule->getPositionY() }, { 1, 0.5f });
    // Hung by its top edge 20 points under the rule's row, so its height of 120 grows downwards.
    engine::Scale9Sprite* strip = Layout::makeBlackBase(engine::Size(270, 120));
    strip->setAnchorPoint({ 0.5f, 1 });
    strip->setPosition(w / 2, ruleTitle->getPositionY() - 20);
    strip->setName("cells");
    base->addChild(strip, 1);
    for (std::uint8_t cell = 1; cell <= 5; ++cell) {
        // Rows go down from the top: cell 1 lies at 95, cell 2 at 75 and cell 5 at 15, which fits
        // five rows into the 120 points of the strip.
        const float y = 95 - 20 * static_cast<float>(cell - 1);
        // A cell without an entry reads as 0 instead of making at() throw; its level then shows as
        // 0以上.
        auto at = [&](const auto& map) { return map.count(cell) ? map.at(cell) : 0; };
        engine::Label* head = text(strip, "[ルモスタ" + std::to_string(cell) + "] レア度:", 10, NamedColor::WHITE, { 6, y },
            { 0, 0.5f });
        // Each value starts from the measured width of its label. The label begins at 6, so width
        // + 8 leaves a gap of two points; the other two columns, from 145 and 210, leave one.
        text(strip, EquipmentData::getRarityName(static_cast<std::uint8_t>(at(conditions.rarity))), 10,
            NamedColor::YELLOW, { head->getContentSize().width + 8, y }, { 0, 0.5f });
        engine::Label* kind = text(strip, "種類:", 10, NamedColor::WHITE, { 145, y }, { 0, 0.5f });
        text(strip,
            EquipmentData::getPartsName(
                static_cast<std::uint8_t>(at(conditions.equipKind)), static_cast<std::uint8_t>(at(conditions.kind))),
            10, NamedColor::YELLOW, { 145 + kind->getContentSize().width + 1, y }, { 0, 0.5f });
        engine::Label* lv = text(strip, "Lv:", 10, NamedColor::WHITE, { 210, y }, { 0, 0.5f });
        // Named lv1 to lv5, so each cell's level label can be told apart.
        text(strip, std::to_string(at(conditions.lv)) + "以上", 10, NamedColor::YELLOW,
            { 210 + lv->getContentSize().width + 1, y }, { 0, 0.5f })
            ->setName("lv" + std::to_string(cell));
    }
    return true;
}

void StampDetailScene::callbackReturn(engine::Ref* sender)
{
    popOnce(sender);
}

// ---- A cell's change ----

void StampChangePopup::selectConfirm()
{
    // One answer, one change: a second tap while the first is on its way sends nothing.
    if (m_sent)
        return;
    // Set before the request is made and not cleared again, so one popup sends at most one change.
    m_sent = true;
    EquipStampChangeConnent* request = EquipStampChangeConnent::create();
    if (!request)
        return;
    // The popup becomes the request's parent, which keeps it alive once this function's local
    // pointer is gone.
    addChild(request, 5000);
    // The uid tells the two popups' requests apart: 0 from the remove popup, the item's own uid
    // from the place popup.
    request->setUid(m_uid);
    request->setCardId(m_cardId);
    request->setLine(m_line);
    request->setSlot(m_cell);
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate([this] { callbackConnectEnd(); });
    // Callbacks are set before connect, so none can be missed. This one captures nothing and
    // leaves for the lobby.
    request->setOnErr([] {
        engine::Director::getInstance()->replaceRootScene(SceneTable::create(SceneTable::Screen::Lobby));
    });
    request->connect();
}

void StampChangePopup::returnScene(engine::Ref* sender)
{
    popOnce(sender);
}

void StampChangePopup::callbackConnectEnd()
{
    // A new card scene is built after the change instead of returning to the selection list, whose
    // current item and marks were read before it.
    engine::Director::getInstance()->replaceRootScene(StampTopScene::scene());
}

MyScene* StampRemoveScene::scene(engine::Node*, std::uint8_t cardId, std::uint8_t line, std::uint8_t cell)
{
    auto* layer = new (std::nothrow) StampRemoveScene();
    return layer ? namedSceneOver(layer, layer->init(cardId, line, cell), "StampRemoveScene") : nullptr;
}

bool StampRemoveScene::init(std::uint8_t cardId, std::uint8_t line, std::uint8_t cell)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_cardId = cardId;
    m_line = line;
    m_cell = cell;
    // Uid 0 is what makes the shared request empty the cell; the other three members only say
    // which cell.
    m_uid = 0;
    engine::Node* base = nullptr;
    // Yes goes to selectConfirm, which leaves the popup open until the request ends; no closes it
    // through returnScene.
    if (!setCentredFrame(PopupBase::createTitlePopupBranchMini("確認", "はい", "いいえ",
                             [this](engine::Ref*) { selectConfirm(); },
                             [this](engine::Ref* sender) { returnScene(sender); }),
            base))
        return false;
    if (base)
        addCentredText(base, "外してもよろしいですか？", 14);
    return true;
}

MyScene* StampSelectCheck::scene(
    engine::Node*, std::uint8_t cardId, std::uint8_t line, std::uint8_t cell, std::uint32_t uid)
{
    auto* layer = new (std::nothrow) StampSelectCheck();
    return layer ? namedSceneOver(layer, layer->init(cardId, line, cell, uid), "StampSelectCheck") : nullptr;
}

bool StampSelectCheck::init(std::uint8_t cardId, std::uint8_t line, std::uint8_t cell, std::uint32_t uid)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_cardId = cardId;
    m_line = line;
    m_cell = cell;
    m_uid = uid;
    // The store is held only for this init. item is a bare pointer obtained from it, so labels
    // take its values now and the buttons work from m_uid, not from item.
    engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::createWithNowAvatar());
    UserEquipment* item = owned ? owned->getData(uid) : nullptr;
    // A record with uid 0 counts as missing, like a null one: init fails before a frame is built.
    if (!item || item->getUId() == 0)
        return false;
    engine::Node* base = nullptr;
    if (!setCentredFrame(PopupBase::createPopupSizeSpecification(engine::Size(300, 330), "確認", "はい",
                             [this](engine::Ref*) { selectConfirm(); }, "いいえ",
                             [this](engine::Ref* sender) { returnScene(sender); }, "", nullptr),
            base))
        return false;
    // The members are already set here, so yes would still send the right change even without the
    // item's details.
    if (!base)
        return true;
    const engine::Vec2 centre(base->getContentSize().width / 2, base->getContentSize().height / 2);
    engine::Scale9Sprite* nameStrip = Layout::makeLightBrownBase(engine::Size(260, 28));
    nameStrip->setPosition(centre + engine::Vec2(0, 90));
    base->addChild(nameStrip, 1);
    engine::Label* name = makeText(item->getEquipmentName(), 12);
    name->setName("name");
    // The middle of the 260 by 28 strip.
    name->setPosition(130, 14);
    nameStrip->addChild(name);
    engine::Scale9Sprite* square = Layout::makeLightBrownBase(engine::Size(63, 63));
    // The square is 63 wide, so it spans -129 to -66 from the centre, its left edge close to that
    // of the name strip at -130.
    square->setPosition(centre + engine::Vec2(-97.5f, 40));
    base->addChild(square, 1);
    if (engine::Sprite* thumb = Thum::makeEquipThum(EquipThumSources::valuesOf(*item), 0, 0)) {
        thumb->setScale(0.95f);
        thumb->setPosition(31.5f, 31.5f);
        square->addChild(thumb);
    }
    const char* titles[] = { "Parts/Equipment/TextAtk.png", "Parts/Equipment/TextDef.png", "Parts/Equipment/TextCost.png" };
    // titles, values and ys are read with the same index and must keep the same order and length.
    const std::int32_t values[] = { item->getAtk(), item->getDef(), item->getCost() };
    const float ys[] = { 62.5f, 40.5f, 18.5f };
    for (int i = 0; i < 3; ++i) {
        engine::Scale9Sprite* strip = Layout::makeSlantBase(engine::Size(190, 18));
        strip->setAnchorPoint({ 0, 0.5f });
        // The strip starts five points right of the square: -97.5 + 31.5 + 5 = -61 from the
        // centre. With its width of 190 it ends at 129, near the name strip's right edge at 130.
        strip->setPosition(square->getPositionX() + 31.5f + 5, centre.y + ys[i]);
        base->addChild(strip, 1);
        // A missing title image leaves out the image only; the number is still drawn.
        if (engine::Sprite* title = Layout::createSpriteOrEmpty(titles[i])) {
            title->setAnchorPoint({ 0, 0.5f });
            title->setPosition(0, 9);
            strip->addChild(title);
        }
        // Right-aligned at 180, so numbers of different lengths end on one line, ten points inside
        // the strip.
        text(strip, std::to_string(values[i]), 12, NamedColor::WHITE, { 180, 9 }, { 1, 0.5f });
    }
    if (engine::Sprite* mount = Layout::createSpriteOrEmpty("Telescopic/General/MountHalfDarkBrownLightBrown.png")) {
        mount->setPosition(centre + engine::Vec2(0, -23));
        base->addChild(mount, 1);
        std::string title = "---";
        std::string detail = "---";
        // A skill goes before an ability. An item whose skill id is set but whose skill record is
        // null falls through to the ability, and with neither the dashes stay.
        if (item->getSkillId() != 0 && item->getSkill()) {
            title = item->getSkill()->getSkillName() + "\u3000Lv" + std::to_string(item->getSkillLv());
            detail = item->getSkill()->getDetail();
        } else if (item->getAbility()) {
            title = item->getAbility()->getAbilityName();
            detail = item->getAbility()->getDetail();
        }
        // Measured from the top middle of the picture, so the negative offsets go down: title at
        // 10 and detail at 30 below the edge.
        const engine::Vec2 middle(mount->getContentSize().width / 2, mount->getContentSize().height);
        engine::Label* skill = makeText(title, 10);
        skill->setName("skill");
        skill->setColor(NamedColor::GREEN);
        skill->setPosition(middle + engine::Vec2(0, -10));
        mount->addChild(skill);
        engine::Label* about = makeText(detail, 10);
        about->setPosition(middle + engine::Vec2(0, -30));
        mount->addChild(about);
    }
    engine::Label* question = makeText("設置してもよろしいですか？", 12);
    question->setPosition(centre + engine::Vec2(0, -75));
    base->addChild(question, 1);
    return true;
}
