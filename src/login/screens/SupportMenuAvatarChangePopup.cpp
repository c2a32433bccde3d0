/*
 * Lists the stored avatar slots and, once the player confirms, opens the change to the chosen one.
 * The list popup loads the slots, makes a panel for each and hands the table one builder per row.
 * A press on a panel passes only the slot id to the check popup, which reads the slot again from
 * storage. Its yes calls the opener registered through setChangeOpener, which has to be set
 * beforehand and is shared by all check popups.
 */
#include "login/screens/SupportMenuAvatarChangePopup.h"

#include "avatar/data/AvatarAppear.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatarBase.h"
#include "core/Str.h"
#include "data/UserData.h"
#include "ui/AvatarInfoLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <any>
#include <cstdio>
#include <utility>

namespace {

// The stored slots that hold an avatar, each with its slot id.
template <class Visit> void forEachAvatarSlot(Visit visit)
{
    // Entries that are not maps and slots with avatar id 0 are passed over. The visitor returns
    // true to go on and false to stop. The slot is held only for its own turn, so a visitor that
    // needs it longer copies the RefPtr, as both popups do.
    for (const auto& [key, value] : AvatarData::readAvatarSlot()) {
        const VariantMap* map = value.getMapIf();
        if (map == nullptr)
            continue;
        const engine::RefPtr<UserAvatarSlot> slot(UserAvatarSlot::create(*map));
        if (slot && slot->getAvatarId() != 0 && !visit(slot))
            return;
    }
}

engine::Label* outlined(const std::string& text, float size)
{
    engine::Label* label = Layout::createDefaultLabel(text, size);
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    return label;
}

SupportMenuAvatarChangeCheckPopup::ChangeOpener& changeOpener()
{
    // Created at the first call, so an opener can be set at any time without depending on the
    // order in which globals are initialised. It stays empty until then.
    static SupportMenuAvatarChangeCheckPopup::ChangeOpener opener;
    return opener;
}

} // namespace

MyScene* SupportMenuAvatarChangePopup::scene()
{
    auto* layer = new SupportMenuAvatarChangePopup();
    MyScene* scene = sceneOver(engine::autoreleaseIfInitialised(layer, layer->init()), getNowSceneRender(), kSceneTag);
    if (scene)
        scene->setName("SupportMenuAvatarChangePopup");
    return scene;
}

bool SupportMenuAvatarChangePopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    forEachAvatarSlot([this](const engine::RefPtr<UserAvatarSlot>& slot) {
        // Keyed by slot id: should two entries carry the same id, the later one replaces the
        // earlier.
        m_slots[slot->getSlotId()] = slot;
        return true;
    });

    PopupBase* frame = PopupBase::create(engine::Size(300, 480), "アバター切り替え", "閉じる",
        [](engine::Ref*) { engine::Director::getInstance()->popScene(); }, "", nullptr, "", nullptr);
    if (frame == nullptr)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size size = base->getContentSize();

    const engine::Size insetSize(0.86f * size.width, size.height - 160);
    engine::Scale9Sprite* inset = Layout::makeInLineFrame(insetSize);
    // The 44 + 20 leaves 64 free above the inset. On a base of 300 by 480 the inset is 258 by 320
    // with its centre at y = 256, so it spans 96 to 416.
    inset->setPosition(size.width / 2, size.height - insetSize.height / 2 - 44 - 20);
    base->addChild(inset);

    // The table builds its rows again as they scroll in and out: each row
    // gets a fresh panel, and the list keeps the one on show.
    std::vector<MyTableViewLayer::MyTableViewCell> cells;
    for (const auto& [slotId, slot] : m_slots) {
        engine::RefPtr<engine::Node> panel(makePanel(*slot));
        const engine::Size cellSize(insetSize.width, panel->getContentSize().height + 8);
        // Taken before the push, so it is the position this panel gets in m_panels.
        const std::size_t index = m_panels.size();
        m_panels.push_back(panel);
        // The row builder runs long after this loop, so it keeps its own hold on the slot.
        const engine::RefPtr<UserAvatarSlot> held = slot;
        cells.push_back({ cellSize, [this, index, held, cellSize](int) {
                             engine::Node* cell = engine::Node::create();
                             cell->setContentSize(cellSize);
                             // A node can have only one parent. If the kept panel still sits in an
                             // older cell, a new one is made; if it is free, as on the first
                             // build, it is used again.
                             engine::Node* shown = m_panels[index]->getParent() ? makePanel(*held) : m_panels[index].get();
                             // Remembers the panel now on show, so the next build of this row
                             // tests the right one. A replaced panel stays alive through the cell
                             // that holds it.
                             m_panels[index] = shown;
                             shown->setPosition(cellSize.width / 2, cellSize.height / 2);
                             cell->addChild(shown);
                             return cell;
                         } });
    }
    // 8 lower than the inset and set 4 up, which leaves a margin of 4 above and below.
    m_table = MyTableViewLayer::create(engine::Size(insetSize.width, insetSize.height - 8), cells);
    if (m_table) {
        m_table->setPosition(0, 4);
        m_table->enableScrollBar(true, 6);
        inset->addChild(m_table);
    }
    return true;
}

engine::Node* SupportMenuAvatarChangePopup::makePanel(const UserAvatarSlot& slot)
{
    // Stays empty for a slot without an appearance, and is passed on like that.
    std::any appearance;
    if (AvatarAppear* appear = slot.getAppear())
        appearance = appear->getAvatarAppearanceData();
    AvatarInfoLayer* panel = AvatarInfoLayer::create(
        0, appearance, slot.getEquipKind(), slot.getRank(), slot.getAvatarName(), slot.getTotalPoint());
    // An empty node stands in for a failed panel, because init reads the content size without a
    // null test; such a row is just the 8 of spacing.
    if (panel == nullptr)
        return engine::Node::create();
    engine::Node* base = panel->getBase() ? panel->getBase() : panel;
    const engine::Size baseSize = base->getContentSize();

    const engine::Size numberSize(28, 16);
    engine::Scale9Sprite* number = Layout::makeBlackBaseCleanness(numberSize);
    number->setPosition(8 + numberSize.width / 2, baseSize.height - numberSize.height / 2 - 4);
    // Used for both texts below. Even "No." with the longest int, -2147483648, needs 14 characters
    // and the end mark, so 16 are enough.
    char text[16];
    std::snprintf(text, sizeof text, "No.%d", slot.getSlotId());
    engine::Label* numberText = outlined(text, 10);
    numberText->setPosition(numberSize.width / 2, numberSize.height / 2);
    number->addChild(numberText);
    base->addChild(number);

    const engine::Size pointSize(84, 18);
    engine::Scale9Sprite* point = Layout::makeBlackBaseCleanness(pointSize);
    point->setPosition(baseSize.width - pointSize.width / 2 - 10, baseSize.height - pointSize.height / 2 - 6);
    if (engine::Sprite* stone = engine::Sprite::create(kPointIcon)) {
        // Half its own width from the left puts the icon's left edge on the edge of the box.
        stone->setPosition(stone->getContentSize().width / 2, pointSize.height / 2);
        point->addChild(stone);
    }
    std::snprintf(text, sizeof text, "%d", static_cast<int>(slot.getPoint()));
    engine::Label* pointText = outlined(text, 10);
    // Anchored at its right edge, so a longer number grows to the left and its end stays 4 from
    // the border.
    pointText->setAnchorPoint(engine::Vec2(1, 0.5f));
    pointText->setPosition(pointSize.width - 4, pointSize.height / 2);
    point->addChild(pointText);
    base->addChild(point);

    // The avatar in use is greyed and returned before a touch node is added, so it cannot be
    // chosen. The match is by avatar id, not by slot id.
    if (slot.getAvatarId() == UserData::getInstance()->getAvatarId()) {
        panel->changeGray();
        if (engine::Sprite* mark = engine::Sprite::create(kInUseMark)) {
            mark->setScale(0.55f);
            mark->setAnchorPoint(engine::Vec2(1, 0));
            mark->setPosition(baseSize.width, 0);
            base->addChild(mark);
        }
        return panel;
    }
    // Copied, so that the callback does not hold on to the slot reference.
    const std::uint8_t slotId = slot.getSlotId();
    TouchNode* touch = TouchNode::addTouchNode(
        panel, [this, slotId](engine::Ref*) { callbackSelect(slotId); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Select);
    if (touch) {
        touch->setScaleFlg(false, 0, 1.2f);
        // The touch is let through so that the table can still scroll when a drag starts on a
        // panel; callbackSelect then drops presses made while it scrolls.
        touch->setSwallowTouch(false);
    }
    return panel;
}

void SupportMenuAvatarChangePopup::callbackSelect(std::uint8_t slotId)
{
    if (m_table && m_table->getScrollFlg())
        return;
    if (MyScene* check = SupportMenuAvatarChangeCheckPopup::scene(slotId))
        engine::Director::getInstance()->pushScene(check);
}

MyScene* SupportMenuAvatarChangeCheckPopup::scene(std::uint8_t slotId)
{
    auto* layer = new SupportMenuAvatarChangeCheckPopup();
    MyScene* scene
        = sceneOver(engine::autoreleaseIfInitialised(layer, layer->init(slotId)), getNowSceneRender(), kSceneTag);
    if (scene)
        scene->setName("SupportMenuAvatarChangeCheckPopup");
    return scene;
}

bool SupportMenuAvatarChangeCheckPopup::init(std::uint8_t slotId)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Looks for the slot by id and stops at the first match. If it is no longer stored, init fails
    // and callbackSelect pushes nothing.
    forEachAvatarSlot([this, slotId](const engine::RefPtr<UserAvatarSlot>& slot) {
        if (slot->getSlotId() != slotId)
            return true;
        m_slot = slot;
        return false;
    });
    if (!m_slot)
        return false;
    addChild(m_slot.get());

    PopupBase* frame = PopupBase::create(engine::Size(300, 245), "確認", "はい",
        [this](engine::Ref*) { callbackYes(); }, "いいえ", [this](engine::Ref*) { callbackNo(); }, "", nullptr);
    if (frame == nullptr)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size size = base->getContentSize();

    char text[256];
    // A name too long for the buffer is cut, and the text is still terminated.
    std::snprintf(text, sizeof text, "No.%d\n%s", slotId, m_slot->getAvatarName().c_str());
    engine::Label* name = Layout::createDefaultLabel(text, 12);
    name->setLineHeight(name->getLineHeight() * 0.8f);
    name->setHorizontalAlignment(engine::TextHAlignment::Center);
    // Read after the line height is changed, since that alters the label's height and both
    // positions below build on it.
    const float nameHeight = name->getContentSize().height;
    name->setPosition(size.width / 2, size.height - nameHeight / 2 - 44 - 20);
    base->addChild(name);

    engine::Label* question = makeText("このアバターに切り替えますか？\n「※切り替えを行うとログインを行います」", 12);
    Str::bracketsConversion(question, "「", "」");
    // Starts 20 below the name, however many lines that takes: with a base 245 high and a name 30
    // high, the name is centred at 166, ends at 151, and the question begins at 131.
    question->setPosition(
        size.width / 2, name->getPositionY() - nameHeight / 2 - 20 - question->getContentSize().height / 2);
    base->addChild(question);
    return true;
}

// A later opener replaces the earlier one, and an empty one turns the yes button off.
void SupportMenuAvatarChangeCheckPopup::setChangeOpener(ChangeOpener opener) { changeOpener() = std::move(opener); }

void SupportMenuAvatarChangeCheckPopup::callbackYes()
{
    // Without an opener the press does nothing and the popup stays open.
    if (!changeOpener())
        return;
    // The opener may return null, in which case nothing is pushed. The new scene goes on top of
    // this popup, which is not popped first.
    if (engine::Scene* change = changeOpener()(m_slot->getSlotId()))
        engine::Director::getInstance()->pushScene(change);
}

void SupportMenuAvatarChangeCheckPopup::callbackNo()
{
    // Uncovers the list popup, where another avatar can be picked.
    engine::Director::getInstance()->popScene();
}
